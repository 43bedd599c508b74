// Study pages: the trend.

#include "tools/pictures/pages.h"

#include <cmath>

namespace vemla::pictures {

namespace {

// GDP volume with its trends; time t = 1 in the first year, as on the trend tab.
struct GdpTrends {
    // The GDP volume series read under the code QGDF; Q.first is its first year, Q.last() its last
    // year, and Q.at(yr) gives the value for a year.
    YearSeries Q;
    // Parallel vectors with one entry per fitted year: the calendar year, its time index t = year
    // − t0, the GDP value, and the natural log of that value.
    std::vector<double> years, t, y, lny;
    // lin is the least-squares line of y on t, and exp is the line of ln y on t; a is the
    // intercept and b the slope in t units.
    LineFit lin, exp;
    // Every fit keeps this value at Q.first − 1, even when it starts later, so t means the same
    // year in every fit.
    int t0 = 0; // the year of t = 0
    // Evaluates the straight trend at any year, including years outside the fitted span, which p5
    // relies on when it extends trends to forecast years.
    double linAt(double year) const { return lin.a + lin.b * (year - t0); }
    // Undoes the log fit, giving e^a · e^(b·t); at t = 0 this is e^a.
    double expAt(double year) const { return std::exp(exp.a + exp.b * (year - t0)); }
    // Annual growth in per cent implied by the log slope: b = 0.03 gives 100 · (e^0.03 − 1) ≈ 3.05
    // per cent, slightly above 100·b.
    double growth() const { return 100 * (std::exp(exp.b) - 1); }
};

// Fits both trends to the same points, from the later of `from` and the series' first year through
// its last year; the default from = 0 always takes the whole series.
GdpTrends gdpTrends(const Economy& e, int from = 0)
{
    GdpTrends g;
    g.Q = e.series(QStringLiteral("QGDF"));
    // Fixing t0 from the series rather than from `from` keeps t comparable across fits: with data
    // from 1975, t0 is 1974, so 1990 has t = 16 whether the fit starts in 1975 or 1990.
    g.t0 = g.Q.first - 1;
    // Each fitted year adds one entry to each of the four vectors, so index i refers to the same
    // year in all of them.
    for (int yr = std::max(g.Q.first, from); yr <= g.Q.last(); ++yr) {
        g.years.push_back(yr);
        g.t.push_back(yr - g.t0);
        g.y.push_back(g.Q.at(yr));
        // The log is taken of each raw value, so the exponential fit is linear regression on these
        // logs.
        g.lny.push_back(std::log(g.Q.at(yr)));
    }
    g.lin = FitLine(g.t, g.y);
    // Fitting a line to ln y gives a constant-percentage trend, which expAt and growth() turn back
    // into levels and rates.
    g.exp = FitLine(g.t, g.lny);
    return g;
}

// Light blue for GDP bars in p1 and p5; the legends reuse it so their swatches match the bars.
const QColor kBar(0x9e, 0xc3, 0xe6);

// The GDP chart of the trend pages: the data from `from` to `to` as bars (as on
// the trend tab) or as dots on a line.
Chart gdpChart(Canvas& c, const QRectF& r, const GdpTrends& g, int from, int to, double lo, double hi, bool bars = true)
{
    // The chart's labels come from this language object, which p1–p5 also use to switch between
    // Finnish and English.
    const Lang& L = c.lang();
    // The y axis is built from lo..hi with about five ticks; its lower end sy.lo may differ from
    // lo, and bars are drawn up from sy.lo.
    const Scale sy = NiceScale(lo, hi, 5);
    Chart ch(c, r, YearScale(from, to, 5), sy, QString(), L.t("BKT, mrd vuoden 2000 hinnoin", "GDP, bn at 2000 prices"), 15);
    ch.frame(false, true);
    // Bar mode only draws the years inside [from, to]; line mode passes every fitted year to the
    // chart.
    if (bars) {
        for (size_t i = 0; i < g.years.size(); ++i)
            if (g.years[i] >= from && g.years[i] <= to)
                ch.bar(g.years[i], sy.lo, g.y[i], 0.7, kBar);
    } else {
        ch.line(g.years, g.y, colour::blue, 1.5);
    }
    return ch;
}

// GDP as a line chart on the right half of the page, on whole five-year spans.
Chart gdpLineChart(Canvas& c, const GdpTrends& g)
{
    // Starting at 0 makes hi the largest GDP value as long as the values are positive.
    double hi = 0;
    for (double v : g.y)
        hi = std::max(hi, v);
    // The x range is widened to multiples of five: first 1975 and last 2012 give 1975–2015, and a
    // last year of 2015 gives 2020, so the end always lies past the data.
    const int from = (g.Q.first / 5) * 5, to = ((g.Q.last() + 5) / 5) * 5;
    // The y floor is 80 per cent of the first year's value, rounded down to a hundred: y[0] = 1234
    // gives 987.2 and then 900.
    const double lo = std::floor(g.y[0] * 0.8 / 100) * 100;
    // The line chart fills the page from x = 480 to Right, with 8 per cent headroom above the
    // highest value.
    return gdpChart(c, QRectF(480, Top, Right - 480, Bottom - Top - 8), g, from, to, lo, hi * 1.08, false);
}

// Introductory page: explanatory text on the left, then GDP bars on the right with the fitted
// exponential trend over them; returns the source line for the page.
QString p1(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const GdpTrends g = gdpTrends(e);
    // top moves down by the height each text block reports, so blocks placed later begin under the
    // earlier ones.
    double top = Top + 4;
    top += c.text(QRectF(Left, top, 380, 620),
                  para(L.t("<b>Aikasarja</b> on saman muuttujan havainnot peräkkäisiltä ajanjaksoilta, esimerkiksi BKT "
                           "vuosittain %1–%2.",
                           "A <b>time series</b> holds the observations of one variable in successive periods, such as "
                           "GDP year by year %1–%2.")
                           .arg(g.Q.first)
                           .arg(g.Q.last()))
                      + para(L.t("Sarjan vaihtelu jaetaan osiin:", "Its movement is split into parts:")) + QStringLiteral("<ul>")
                      + QStringLiteral("<li>") + L.t("<b>trendi</b>: pitkän aikavälin kehitys", "<b>trend</b>: the long-run path")
                      + QStringLiteral("</li><li>")
                      + L.t("<b>suhdannevaihtelu</b>: useamman vuoden noususuhdanteet ja laskut",
                            "<b>cycle</b>: booms and slumps over several years")
                      + QStringLiteral("</li><li>")
                      + L.t("<b>kausivaihtelu</b>: vuodenaikojen toistuva vaihtelu (ei vuosiaineistossa)",
                            "<b>seasonal</b> variation within the year (not in annual data)")
                      + QStringLiteral("</li><li>")
                      + L.t("<b>satunnaisvaihtelu</b>: ennakoimaton loppu", "<b>random</b> variation: the unpredictable rest")
                      + QStringLiteral("</li></ul>")
                      + para(L.t("Trendi on tasainen käyrä, joka sovitetaan havaintoihin pienimmän neliösumman menetelmällä. "
                                 "Seuraavilla sivuilla sovitetaan lineaarinen ja eksponentiaalinen trendi.",
                                 "A trend is a smooth curve fitted to the observations by least squares. The next pages fit a "
                                 "linear and an exponential trend.")),
                  19);
    double lo = g.y[0], hi = g.y[0];
    for (double v : g.y) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    const int from = (g.Q.first / 5) * 5, to = ((g.Q.last() + 5) / 5) * 5;
    // This chart starts its axis at zero, so the bars show full GDP levels, with 12 per cent
    // headroom.
    Chart ch = gdpChart(c, QRectF(430, Top, Right - 430, Bottom - Top - 8), g, from, to, 0, hi * 1.12);
    // The trend is drawn as a curve over the observed years only, evaluated through expAt.
    ch.curve(
        g.Q.first, g.Q.last(), [&](double yr) { return g.expAt(yr); }, colour::orange, 3);
    ch.legend({{L.t("BKT (pylväät)", "GDP (bars)"), kBar}, {L.t("trendi", "trend"), colour::orange}});
    return SourceSeries(L);
}

// Linear-trend page: the model and its least-squares formulas, the fitted coefficients, a note on
// the implied falling percentage growth, and a chart of the data, the line, and each year's
// deviation.
QString p2(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const GdpTrends g = gdpTrends(e);
    // Formula symbols used to build the formula strings below.
    const QString t = it(QStringLiteral("t")), y = it(QStringLiteral("y")), a = it(QStringLiteral("a")),
                  b = it(QStringLiteral("b"));
    const QString tb = it(QStringLiteral("t̄")), yb = it(QStringLiteral("ȳ"));
    double top = Top + 4;
    top += c.text(QRectF(Left, top, 420, 300),
                  para(L.t("Lineaarinen trendi on suora, jossa aika %1 on selittäjä (%1 = 1 vuonna %2):",
                           "A linear trend is a straight line with time %1 as the explanatory variable (%1 = 1 in %2):")
                           .arg(t)
                           .arg(g.Q.first)),
                  19);
    // The frame is 150 high and encloses the two formulas placed at +4 and +54; top then moves
    // down 164, which is the frame plus a 14-pixel gap.
    c.box(QRectF(Left, top, 420, 150));
    c.formula(QRectF(Left, top + 4, 420, 48),
              {F(y + QStringLiteral("<sub>") + t + QStringLiteral("</sub> = ") + a + QStringLiteral(" + ") + b
                 + QStringLiteral(" · ") + t)},
              24);
    c.formula(QRectF(Left, top + 54, 420, 90),
              {F(b + QStringLiteral(" =")),
               Frac(QStringLiteral("Σ(") + t + QStringLiteral(" − ") + tb + QStringLiteral(")(") + y + QStringLiteral(" − ") + yb
                        + QStringLiteral(")"),
                    QStringLiteral("Σ(") + t + QStringLiteral(" − ") + tb + QStringLiteral(")<sup>2</sup>")),
               F(QStringLiteral(", &nbsp;") + a + QStringLiteral(" = ") + yb + QStringLiteral(" − ") + b + tb)},
              20);
    top += 164;
    // The note box is given zero height and reports the height it used, which is added to top.
    top += c.noteBox(
        QRectF(Left, top, 420, 0), L.t("BKT %1–%2", "GDP %1–%2").arg(g.Q.first).arg(g.Q.last()),
        QStringLiteral("%1 = %2 + %3 · %4").arg(y, L.n(g.lin.a, 1), L.n(g.lin.b, 2), t) + QStringLiteral("<br>")
            + L.t("BKT kasvaa trendin mukaan %1 mrd vuodessa.", "By the trend GDP grows by %1 bn a year.").arg(L.n(g.lin.b, 1)),
        18);
    // Trend levels at the first and last year; the fixed annual increase b is then shown as a
    // share of each, so b = 3 on levels 100 and 200 gives 3.0 and 1.5 per cent.
    const double first = g.linAt(g.Q.first), last = g.linAt(g.Q.last());
    c.text(QRectF(Left, top + 14, 420, Bottom - top - 14),
           para(L.t("Sama lisäys on alussa %1 mutta lopussa vain %2 trendin tasosta: lineaarinen trendi olettaa, että "
                    "kasvuvauhti prosentteina hidastuu.",
                    "The same increase is %1 of the trend level at the start but only %2 at the end: a linear trend "
                    "assumes that growth in per cent slows down.")
                    .arg(L.pc(100 * g.lin.b / first, 1), L.pc(100 * g.lin.b / last, 1)))
               + para(L.t("Pienimmän neliösumman suora kulkee aineiston keskeltä: poikkeamien (punaiset) summa on nolla.",
                          "The least-squares line runs through the middle of the data: the deviations (red) sum to zero.")),
           19);

    // The chart uses the shared line layout so p2 and p3 have the same axes.
    Chart ch = gdpLineChart(c, g);
    // For each year, a red segment runs vertically from the observation to the trend value for
    // that year; these are the residuals that sum to zero.
    for (size_t i = 0; i < g.years.size(); ++i)
        ch.segment(g.years[i], g.y[i], g.years[i], g.linAt(g.years[i]), colour::red, 2);
    ch.curve(
        g.Q.first, g.Q.last(), [&](double yr) { return g.linAt(yr); }, colour::green, 3);
    // Drawn after the segments and the trend line.
    ch.dots(g.years, g.y, colour::blue, 4.5);
    ch.legend({{L.t("BKT", "GDP"), colour::blue},
               {L.t("lineaarinen trendi", "linear trend"), colour::green},
               {L.t("poikkeamat trendistä", "deviations from the trend"), colour::red}});
    return SourceSeries(L);
}

// Exponential-trend page: the log-linear model in both forms, the fitted coefficients with the
// growth rate they imply, text on why percentage growth suits GDP, and a chart comparing both
// trends.
QString p3(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const GdpTrends g = gdpTrends(e);
    const QString t = it(QStringLiteral("t")), y = it(QStringLiteral("y")), a = it(QStringLiteral("a")),
                  b = it(QStringLiteral("b"));
    double top = Top + 4;
    top += c.text(QRectF(Left, top, 420, 300),
                  para(L.t("Eksponentiaalinen trendi kasvaa joka vuosi samalla prosentilla. Se sovitetaan logaritmeihin, "
                           "jolloin se on suora:",
                           "An exponential trend grows by the same per cent every year. It is fitted to the logarithms, "
                           "where it is a straight line:")),
                  19);
    // The frame is 104 high and holds two 48-high formulas; top moves down 118 to leave a gap
    // under it.
    c.box(QRectF(Left, top, 420, 104));
    c.formula(QRectF(Left, top + 4, 420, 48),
              {F(QStringLiteral("ln ") + y + QStringLiteral("<sub>") + t + QStringLiteral("</sub> = ") + a + QStringLiteral(" + ")
                 + b + QStringLiteral(" · ") + t)},
              23);
    c.formula(QRectF(Left, top + 52, 420, 48),
              {F(y + QStringLiteral("<sub>") + t + QStringLiteral("</sub> = e<sup>") + a + QStringLiteral("</sup> · e<sup>") + b
                 + t + QStringLiteral("</sup>"))},
              23);
    top += 118;
    // The log coefficients are small, so a and b get three and four decimals, while growth() is
    // shown as a percentage to two decimals.
    top += c.noteBox(QRectF(Left, top, 420, 0), L.t("BKT %1–%2", "GDP %1–%2").arg(g.Q.first).arg(g.Q.last()),
                     QStringLiteral("ln %1 = %2 + %3 · %4").arg(y, L.n(g.exp.a, 3), L.n(g.exp.b, 4), t) + QStringLiteral("<br>")
                         + L.t("Kasvu: (e<sup>%1</sup> − 1) · 100 = <b>%2</b> vuodessa.",
                               "Growth: (e<sup>%1</sup> − 1) · 100 = <b>%2</b> a year.")
                               .arg(L.n(g.exp.b, 4), L.pc(g.growth(), 2)),
                     18);
    // The text is given the italic symbol b rather than its fitted value.
    c.text(QRectF(Left, top + 14, 420, Bottom - top - 14),
           para(L.t("Kulmakerroin %1 on siis likimain kasvuvauhti. BKT:n, hintojen ja palkkojen kaltaiset sarjat kasvavat "
                    "prosentteina, joten niille eksponentiaalinen trendi on yleensä luontevampi. Trendi-välilehti sovittaa "
                    "eksponentiaalisen trendin aina, kun sarjassa ei ole nollia tai negatiivisia arvoja.",
                    "The slope %1 is thus about the growth rate. Series such as GDP, prices and wages grow in per cent, so "
                    "an exponential trend usually suits them better. The trend tab fits an exponential trend whenever the "
                    "series has no zero or negative values.")
                    .arg(b)),
           18);

    Chart ch = gdpLineChart(c, g);
    // The linear trend is drawn dashed and thinner so it reads as the comparison with the
    // exponential trend.
    ch.curve(
        g.Q.first, g.Q.last(), [&](double yr) { return g.linAt(yr); }, colour::green, 2.5, Qt::DashLine);
    ch.curve(
        g.Q.first, g.Q.last(), [&](double yr) { return g.expAt(yr); }, colour::orange, 3.5);
    ch.dots(g.years, g.y, colour::blue, 4.5);
    ch.legend({{L.t("BKT", "GDP"), colour::blue},
               {L.t("eksponentiaalinen trendi", "exponential trend"), colour::orange},
               {L.t("lineaarinen trendi", "linear trend"), colour::green}});
    return SourceSeries(L);
}

// Cycle page: each year's percentage gap from the exponential trend, drawn as bars, with the
// deepest and highest years labelled and named in the text.
QString p4(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const GdpTrends g = gdpTrends(e);
    std::vector<double> gap;
    for (size_t i = 0; i < g.years.size(); ++i)
        gap.push_back(100 * (g.y[i] / g.expAt(g.years[i]) - 1));
    // On ties, min_element and max_element return the first matching year; the iterator offset
    // indexes years because gap follows the same order.
    const auto lowIt = std::min_element(gap.begin(), gap.end()), highIt = std::max_element(gap.begin(), gap.end());
    const int low = static_cast<int>(g.years[static_cast<size_t>(lowIt - gap.begin())]);
    const int high = static_cast<int>(g.years[static_cast<size_t>(highIt - gap.begin())]);

    double top = Top + 4;
    top += c.text(QRectF(Left, top, Right - Left, 120),
                  para(L.t("Kun trendi poistetaan, jäljelle jää <b>suhdannevaihtelu</b>: kuinka monta prosenttia BKT on "
                           "trendinsä ylä- tai alapuolella. Poikkeama on karkea mittari sille, onko talous noususuhdanteessa "
                           "vai laskusuhdanteessa.",
                           "When the trend is taken out, the <b>cycle</b> is left: by how many per cent GDP lies above or "
                           "below its trend. The deviation is a rough measure of whether the economy is in a boom or a "
                           "slump.")),
                  19);
    // The formula frame is shifted 200 to the right of Left and is 550 wide.
    c.box(QRectF(Left + 200, top, 550, 72));
    c.formula(QRectF(Left + 200, top + 4, 550, 64),
              {F(L.t("poikkeama", "deviation") + QStringLiteral(" = 100 · (")),
               Frac(it(QStringLiteral("y")) + QStringLiteral("<sub>") + it(QStringLiteral("t")) + QStringLiteral("</sub>"),
                    L.t("trendi", "trend") + QStringLiteral("<sub>") + it(QStringLiteral("t")) + QStringLiteral("</sub>")),
               F(QStringLiteral("− 1) %"))},
              22);
    top += 84;
    // Pixels kept free under the chart for the closing paragraph.
    const double bottomText = 70;
    // The axis always covers at least −2..2 per cent, so small gaps still get a readable scale; a
    // further 15 per cent margin is added below.
    const double lo = std::min(-2.0, *lowIt), hi = std::max(2.0, *highIt);
    const int from = (g.Q.first / 5) * 5, to = ((g.Q.last() + 5) / 5) * 5;
    Chart ch(c, QRectF(Left, top, Right - Left, Bottom - top - bottomText), YearScale(from, to, 5),
             NiceScale(lo * 1.15, hi * 1.15, 6, true), QString(),
             L.t("BKT:n poikkeama eksponentiaalisesta trendistä, %", "GDP's deviation from its exponential trend, %"), 15);
    ch.frame(false, true);
    for (size_t i = 0; i < g.years.size(); ++i)
        ch.bar(g.years[i], 0, gap[i], 0.7, gap[i] >= 0 ? colour::blue : colour::red);
    // The trough label goes under its bar and the peak label above, each showing the year and the
    // gap.
    ch.label(low, *lowIt, QString::number(low) + QStringLiteral(": ") + L.pc(*lowIt, 1), colour::red, Qt::AlignBottom, 15, true);
    ch.label(high, *highIt, QString::number(high) + QStringLiteral(": ") + L.pc(*highIt, 1), colour::blue, Qt::AlignTop, 15,
             true);
    c.text(QRectF(Left, Bottom - bottomText + 8, Right - Left, bottomText - 8),
           para(L.t("Syvin lasku on vuonna %1 ja korkein huippu vuonna %2. Trendi %3 vuodessa on laskettu koko jaksosta, "
                    "joten poikkeamat ovat keskimäärin noin nolla.",
                    "The deepest slump is in %1 and the highest peak in %2. The trend of %3 a year is fitted to the whole "
                    "period, so the deviations average about zero.")
                    .arg(low)
                    .arg(high)
                    .arg(L.pc(g.growth(), 2))),
           18);
    return SourceSeries(L);
}

// Trend-as-forecast page: growth rates fitted over the whole series, the last 25 years and the
// last 10 years; a two-year trend forecast compared with the model's forecast; and a chart of the
// recent years with both forecasts.
QString p5(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const GdpTrends all = gdpTrends(e);
    const int last = all.Q.last();
    // last − 24 and last − 9 give 25 and 10 years inclusive; a shorter series is cut off at its
    // first year by gdpTrends, even though the period labels still show these start years.
    const GdpTrends t25 = gdpTrends(e, last - 24), t10 = gdpTrends(e, last - 9);
    const int f1 = last + 1, f2 = last + 2;
    // The trend forecast of the trend tab: from the last observation along the 10-year trend.
    auto trendForecast = [&](int k) { return all.Q.at(last) * std::exp(t10.exp.b * k); };

    double top = Top + 4;
    top += c.text(QRectF(Left, top, 400, 500),
                  para(L.t("Trendi riippuu jaksosta, johon se sovitetaan. Trendi-välilehti laskee kaksi trendiä: viimeisten "
                           "25 ja viimeisten 10 vuoden.",
                           "A trend depends on the period it is fitted to. The trend tab fits two: over the last 25 and over "
                           "the last 10 years."))
                      + para(L.t("BKT:n trendikasvu:", "GDP's trend growth:")),
                  19);
    // A header row and then one row per period, each with its span and its growth from growth().
    std::vector<QStringList> rows{{L.t("jakso", "period"), L.t("kasvu / v", "growth a year")},
                                  {QStringLiteral("%1–%2").arg(all.Q.first).arg(last), L.pc(all.growth(), 2)},
                                  {QStringLiteral("%1–%2").arg(last - 24).arg(last), L.pc(t25.growth(), 2)},
                                  {QStringLiteral("%1–%2").arg(last - 9).arg(last), L.pc(t10.growth(), 2)}};
    // Two 200-wide columns with the rates aligned right; the returned height moves top down.
    top += c.table(QPointF(Left, top), {200, 200}, rows, {Qt::AlignLeft, Qt::AlignRight}, 17, 32);
    top += 14;
    // The model forecast for the last data year, m0, is the base for its first growth rate, so
    // both rates are measured within the model's own path.
    const double m1 = e.forecast(QStringLiteral("QGDF"), f1), m2 = e.forecast(QStringLiteral("QGDF"), f2);
    const double m0 = e.forecast(QStringLiteral("QGDF"), last);
    top += c.text(QRectF(Left, top, 400, 400),
                  para(L.t("<b>Trendiennuste</b> jatkaa viimeisestä havainnosta 10 vuoden trendin kasvulla: %1 mrd vuonna %2 ja "
                           "%3 mrd vuonna %4.",
                           "The <b>trend forecast</b> goes on from the last observation at the growth of the 10-year trend: "
                           "%1 bn in %2 and %3 bn in %4.")
                           .arg(L.n(trendForecast(1), 1))
                           .arg(f1)
                           .arg(L.n(trendForecast(2), 1))
                           .arg(f2))
                      + para(L.t("Orso-mallin perusennuste kasvaa %1 ja %2: malli selittää kasvun kysynnällä, hinnoilla ja "
                                 "tarjonnalla eikä vain jatka mennyttä.",
                                 "The Orso model's basic forecast grows by %1 and %2: the model explains growth by demand, "
                                 "prices and supply instead of just carrying the past on.")
                                 .arg(L.pc(100 * (m1 / m0 - 1), 1), L.pc(100 * (m2 / m1 - 1), 1)))
                      + para(L.t("Trendi ei näe käänteitä: se olettaa menneen kasvun jatkuvan, vaikka suhdanne kääntyisi.",
                                 "A trend cannot see turning points: it assumes that past growth goes on even when the cycle "
                                 "turns.")),
                  18);

    // The chart shows the last 15 observed years, followed by the two forecast years.
    const int from = last - 14;
    std::vector<double> yrs, ys;
    // lo starts very high and hi at zero, so the loop's min and max take the first value.
    double lo = 1e300, hi = 0;
    for (int yr = from; yr <= last; ++yr) {
        yrs.push_back(yr);
        ys.push_back(all.Q.at(yr));
        lo = std::min(lo, all.Q.at(yr));
        hi = std::max(hi, all.Q.at(yr));
    }
    // Rescales the model path to start at the observed last level: data 200 and m0 = 210 give
    // 0.952, so m1 = 220 is plotted as about 209.5.
    const double mScale = all.Q.at(last) / m0; // the forecast from the data's last level
    // The top of the scale also covers both forecasts and both trend curves at f2, so no line goes
    // off the chart.
    hi = std::max({hi, trendForecast(2), m2 * mScale, t25.expAt(f2), t10.expAt(f2)});
    const Scale sy = NiceScale(lo * 0.92, hi * 1.04, 5);
    // One spare year is added at each end of the x axis so the edge bars and forecast dots are not
    // cut off.
    Chart ch(c, QRectF(450, Top, Right - 450, Bottom - Top - 8), YearScale(from - 1, f2 + 1, 5), sy, QString(),
             L.t("BKT, mrd vuoden 2000 hinnoin", "GDP, bn at 2000 prices"), 15);
    ch.frame(false, true);
    for (size_t i = 0; i < yrs.size(); ++i)
        ch.bar(yrs[i], sy.lo, ys[i], 0.7, kBar);
    ch.curve(
        from, f2, [&](double yr) { return t25.expAt(yr); }, colour::green, 2.5, Qt::DashLine);
    ch.curve(
        from, f2, [&](double yr) { return t10.expAt(yr); }, colour::orange, 2.5, Qt::DashLine);
    // Each forecast path starts at the last observed value and then joins the two forecast points,
    // which are marked with dots.
    ch.line({static_cast<double>(last), static_cast<double>(f1), static_cast<double>(f2)},
            {all.Q.at(last), trendForecast(1), trendForecast(2)}, colour::orange, 3);
    ch.dots({static_cast<double>(f1), static_cast<double>(f2)}, {trendForecast(1), trendForecast(2)}, colour::orange, 6);
    ch.line({static_cast<double>(last), static_cast<double>(f1), static_cast<double>(f2)},
            {all.Q.at(last), m1 * mScale, m2 * mScale}, colour::purple, 3);
    ch.dots({static_cast<double>(f1), static_cast<double>(f2)}, {m1 * mScale, m2 * mScale}, colour::purple, 6);
    ch.legend({{L.t("BKT", "GDP"), kBar},
               {L.t("25 vuoden trendi", "25-year trend"), colour::green},
               {L.t("10 vuoden trendi ja trendiennuste", "10-year trend and trend forecast"), colour::orange},
               {L.t("mallin perusennuste", "the model's basic forecast"), colour::purple}});
    // This page also cites the forecast source, because it uses the model forecasts.
    return SourceSeries(L) + QStringLiteral(", ") + SourceForecast(L);
}

} // namespace

// The trend study pages in display order, each pairing a Finnish and an English title with the
// function that draws the page and returns its source text.
std::vector<StudyPage> TrendPages()
{
    return {
        {"Aikasarja: trendi ja vaihtelu", "A time series: trend and fluctuation", p1},
        {"Lineaarinen trendi", "A linear trend", p2},
        {"Eksponentiaalinen trendi ja kasvuvauhti", "An exponential trend and the growth rate", p3},
        {"Suhdannevaihtelu: poikkeama trendistä", "The cycle: the deviation from the trend", p4},
        {"Trendi ennusteena", "A trend as a forecast", p5},
    };
}

} // namespace vemla::pictures
