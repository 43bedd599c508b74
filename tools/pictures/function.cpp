// Study pages: the function.

#include "tools/pictures/pages.h"

#include <cmath>

namespace vemla::pictures {

namespace {

// The model's Keynesian consumption function (theory 4): C = a + b·Y.
struct ConsumptionFunction {
    // These are the intercept a and slope b of the line C = a + b·Y. Both start at zero, so a
    // default-built value gives a flat line at zero.
    double a = 0, b = 0;
};
// Reads both coefficients from the regression stored under "CEPF-T4", with 0 as its second
// argument. The coefficient named CNST becomes the intercept and the one named YHDF the slope. p1
// and p2 both call this, so their formulas, table and graph show the same numbers.
ConsumptionFunction keynesian(const Economy& e)
{
    const Regression r = e.regression(QStringLiteral("CEPF-T4"), 0);
    return {r.modelCoef(QStringLiteral("CNST")), r.modelCoef(QStringLiteral("YHDF"))};
}

// First page. It explains what a function is, shows the consumption formula with its estimated
// coefficients, and draws the function as a box with Y going in and C coming out. It then
// tabulates C at round income levels plus the last data year, and compares the fitted value in
// that year with actual consumption.
QString p1(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const ConsumptionFunction f = keynesian(e);
    const YearSeries Y = e.series(QStringLiteral("YHDF")), C = e.series(QStringLiteral("CEPF"));
    // This is the last year of the income series. The table's final row and the note both read Y
    // and C in this year, so fitted and actual consumption are compared for the same year.
    const int last = Y.last();

    // y is the running vertical position in the left column. Each c.text call returns an amount
    // that is added to y, so the next block starts below the previous one.
    double y = Top + 4;
    y += c.text(QRectF(Left, y, 500, 300),
                para(L.t("Funktio %1 kertoo, minkä arvon %2 saa, kun %3 tunnetaan: jokaista %3:n arvoa vastaa "
                         "täsmälleen yksi %2:n arvo.",
                         "A function %1 tells which value %2 takes when %3 is known: each value of %3 gives "
                         "exactly one value of %2.")
                         .arg(it(QStringLiteral("y")) + QStringLiteral(" = ") + it(QStringLiteral("f")) + QStringLiteral("(")
                                  + it(QStringLiteral("x")) + QStringLiteral(")"),
                              it(QStringLiteral("y")), it(QStringLiteral("x"))))
                    + para(L.t("%1 on <b>selittävä</b> muuttuja, %2 <b>selitettävä</b> muuttuja.",
                               "%1 is the <b>explanatory</b> variable, %2 the <b>dependent</b> one.")
                               .arg(it(QStringLiteral("x")), it(QStringLiteral("y"))))
                    + para(L.t("Taloustieteessä funktio kuvaa riippuvuutta: kulutus riippuu tuloista, vienti "
                               "maailmankaupasta ja hintakilpailukyvystä, tuonti tuotannosta.",
                               "In economics a function describes a dependence: consumption depends on income, "
                               "exports on world trade and price competitiveness, imports on output."))
                    + para(L.t("Orso-mallin 60 yhtälöä ovat funktioita. Yksi niistä on yksinkertainen "
                               "<b>kulutusfunktio</b> (mallin kulutusteoria 4):",
                               "The 60 equations of the Orso model are functions. One of them is a simple "
                               "<b>consumption function</b> (the model's consumption theory 4):")),
                18);
    // The framed box is 112 high and holds two formulas, each 46 high: the general one at y+10 and
    // the numeric one at y+58.
    c.box(QRectF(Left, y + 4, 500, 112));
    c.formula(QRectF(Left, y + 10, 500, 46),
              {F(it(QStringLiteral("C")) + QStringLiteral(" = ") + it(QStringLiteral("a")) + QStringLiteral(" + ")
                 + it(QStringLiteral("b")) + QStringLiteral(" · ") + it(QStringLiteral("Y")))},
              26);
    // The intercept is printed with 2 decimals and the slope with 4, so small slope values still
    // show their significant digits.
    c.formula(QRectF(Left, y + 58, 500, 46),
              {F(QStringLiteral("CEPF = ") + L.n(f.a, 2) + QStringLiteral(" + ") + L.n(f.b, 4) + QStringLiteral(" · YHDF"))}, 24,
              colour::band);
    // 130 is the 4-unit gap above the box, plus the box height of 112, plus a 14-unit margin below
    // it.
    y += 130;
    // A height of Bottom − y lets the variable definitions run down to the page bottom. Their
    // returned height moves y so the closing paragraph can start 18 below.
    y += c.text(QRectF(Left, y, 500, Bottom - y),
                L.t("%1 = yksityinen kulutus (CEPF), %2 = kotitalouksien käytettävissä olevat tulot välittömien verojen "
                    "jälkeen (YHDF), molemmat miljardeina vuoden 2000 hinnoin.",
                    "%1 = private consumption (CEPF), %2 = the households' disposable income after direct taxes (YHDF), "
                    "both in billions at 2000 prices.")
                    .arg(it(QStringLiteral("C")), it(QStringLiteral("Y"))),
                16, colour::muted);
    // This paragraph is placed at y+18 and its height is not added to y, because nothing in the
    // left column follows it.
    c.text(QRectF(Left, y + 18, 500, Bottom - y - 18),
           para(L.t("Saman funktion voi esittää kolmella tavalla: <b>kaavana</b> (yllä), <b>taulukkona</b> (oikealla) "
                    "ja <b>kuvaajana</b> (seuraava sivu).",
                    "The same function can be shown in three ways: as a <b>formula</b> (above), as a <b>table</b> "
                    "(right) and as a <b>graph</b> (next page).")),
           18);

    // The function as a machine: Y in, C out.
    const double mx = 560, my = Top + 10;
    // The right column is anchored at (mx, my). The box f spans x offsets 150–270, with an arrow
    // in from the Y label on the left and an arrow out to the C label on the right. A caption line
    // sits 74 below the top.
    c.box(QRectF(mx + 150, my, 120, 70), colour::box, colour::band);
    c.plain(QRectF(mx + 150, my, 120, 70), QStringLiteral("f"), 34, colour::band, Qt::AlignCenter, false, true);
    c.arrow(QPointF(mx + 30, my + 35), QPointF(mx + 145, my + 35), colour::blue, 3, 14);
    c.arrow(QPointF(mx + 275, my + 35), QPointF(mx + 390, my + 35), colour::orange, 3, 14);
    c.plain(QRectF(mx - 10, my, 50, 70), QStringLiteral("Y"), 26, colour::blue, Qt::AlignCenter, true, true);
    c.plain(QRectF(mx + 390, my, 40, 70), QStringLiteral("C"), 26, colour::orange, Qt::AlignCenter, true, true);
    c.plain(QRectF(mx, my + 74, 420, 24), L.t("tulot sisään, kulutus ulos", "income in, consumption out"), 15, colour::muted,
            Qt::AlignCenter);

    // A table of values, the last row the last data year.
    std::vector<QStringList> rows{{L.t("tulot Y", "income Y"), L.t("kulutus C = f(Y)", "consumption C = f(Y)")}};
    // The table step is one fifth of last-year income, rounded to the nearest hundred. Example:
    // income 1234 gives 1234/5 = 246.8, then /100 = 2.468, which rounds to 2, so the step is 200
    // and the rows are 200, 400, 600, 800, then 1234.
    const double step = std::round(Y.at(last) / 5 / 100.0) * 100.0;
    // Rows k = 1..4 evaluate a + b·k·step. Income is shown with no decimals and consumption with
    // one.
    for (int k = 1; k <= 4; ++k)
        rows.push_back({L.n(k * step, 0), L.n(f.a + f.b * k * step, 1)});
    // The final row uses the actual income of the last year and adds that year in brackets, so the
    // function is shown applied to real data.
    rows.push_back({L.n(Y.at(last), 1) + QStringLiteral(" (") + QString::number(last) + QStringLiteral(")"),
                    L.n(f.a + f.b * Y.at(last), 1)});
    // The table has two right-aligned columns, 190 and 210 wide. Its returned height th places the
    // note box 16 below it.
    const double th = c.table(QPointF(mx + 20, my + 116), {190, 210}, rows, {Qt::AlignRight, Qt::AlignRight}, 17, 34, {5});
    const double fy = my + 116 + th + 16;
    // The note is given a zero-height rectangle. It lists the year, its income, the fitted value a
    // + b·Y and the actual consumption from the series, so the gap between fitted and observed
    // values can be read off.
    c.noteBox(QRectF(mx + 20, fy, 400, 0), QString(),
              L.t("Vuonna %1 tulot olivat %2 mrd. Funktio antaa kulutukseksi %3 mrd; toteutunut kulutus oli %4 mrd.",
                  "In %1 income was %2 bn. The function gives consumption of %3 bn; actual consumption was %4 bn.")
                  .arg(last)
                  .arg(L.n(Y.at(last), 1), L.n(f.a + f.b * Y.at(last), 1), L.n(C.at(last), 1)),
              16);
    // The returned text names the series and listing sources. p2 ends the same way and p5 uses the
    // forecast source instead of the series one, while p3 and p4 return only the series source.
    return SourceSeries(L) + QStringLiteral(", ") + SourceListing(L);
}

// Second page. It plots every year's income–consumption pair as dots over the fitted line, marks
// the intercept, draws a slope triangle, and highlights the year lying furthest below the line.
QString p2(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const ConsumptionFunction f = keynesian(e);
    const YearSeries Y = e.series(QStringLiteral("YHDF")), C = e.series(QStringLiteral("CEPF"));
    // The maxima start at zero and only grow, so they set the upper ends of both axes, whose lower
    // ends are fixed at zero.
    double yMax = 0, cMax = 0;
    for (double v : Y.v)
        yMax = std::max(yMax, v);
    for (double v : C.v)
        cMax = std::max(cMax, v);
    // The year whose consumption lies furthest below the function.
    int gapYear = Y.first;
    // gap starts at zero, so only years below the line (negative residuals) can be chosen. If no
    // year lies below it, gapYear stays the first year and the text reports a shortfall of 0.
    double gap = 0;
    for (int yr = Y.first; yr <= Y.last(); ++yr) {
        // The residual is actual consumption minus the function's value in the same year. Because
        // C is read by Y's years, it must hold values for every year in Y's range.
        const double d = C.at(yr) - (f.a + f.b * Y.at(yr));
        // The strict < keeps the earliest year when residuals tie. For example, residuals −3, −7,
        // −7 pick the second year.
        if (d < gap) {
            gap = d;
            gapYear = yr;
        }
    }

    // The left text column is 370 wide, clear of the chart, which starts at x = 420.
    double y = Top + 4;
    y += c.text(QRectF(Left, y, 370, 600),
                para(L.t("Lineaarisen funktion %1 kuvaaja on <b>suora</b>.",
                         "The graph of a linear function %1 is a "
                         "<b>straight line</b>.")
                         .arg(nb(it(QStringLiteral("C")) + QStringLiteral(" = ") + it(QStringLiteral("a")) + QStringLiteral(" + ")
                                 + it(QStringLiteral("b")) + QStringLiteral("·") + it(QStringLiteral("Y")))))
                    + para(L.t("<b>Vakiotermi</b> %1 on kohta, jossa suora leikkaa pystyakselin: kulutus silloin, kun "
                               "tulot ovat nolla (autonominen kulutus).",
                               "The <b>constant</b> %1 is where the line meets the vertical axis: consumption when "
                               "income is zero (autonomous consumption).")
                               .arg(it(QStringLiteral("a")) + QStringLiteral(" = ") + L.n(f.a, 2)))
                    + para(L.t("<b>Kulmakerroin</b> %1 kertoo, kuinka paljon %2 muuttuu, kun %3 kasvaa yhdellä "
                               "yksiköllä: %1 = Δ%2 / Δ%3.",
                               "The <b>slope</b> %1 tells how much %2 changes when %3 grows by one unit: "
                               "%1 = Δ%2 / Δ%3.")
                               .arg(it(QStringLiteral("b")), it(QStringLiteral("C")), it(QStringLiteral("Y"))))
                    + para(L.t("Pisteet ovat toteutuneet vuodet %1–%2. Kauimpana suoran alapuolella on vuosi %3: "
                               "kulutus jäi %4 mrd funktion arvosta, kun kotitaloudet säästivät tuloistaan "
                               "tavallista enemmän.",
                               "The dots are the actual years %1–%2. Furthest below the line lies %3: consumption "
                               "was %4 bn short of the function, as households saved more of their income than "
                               "usual.")
                               .arg(Y.first)
                               .arg(Y.last())
                               .arg(gapYear)
                               .arg(L.n(-gap, 1))),
                19);

    // The horizontal axis runs to 5% beyond the largest income and the vertical axis to 15% beyond
    // the largest consumption. This leaves headroom above the highest dot.
    const Scale sx = NiceScale(0, yMax * 1.05, 8), sy = NiceScale(0, cMax * 1.15, 6);
    Chart ch(c, QRectF(420, Top, Right - 420, Bottom - Top - 8), sx, sy,
             L.t("käytettävissä olevat tulot Y, mrd", "disposable income Y, bn"),
             L.t("yksityinen kulutus C, mrd", "private consumption C, bn"), 15);
    ch.frame();
    // Y.v and C.v are copied into vectors of doubles for dots, which pairs income and consumption
    // by position.
    ch.dots(std::vector<double>(Y.v.begin(), Y.v.end()), std::vector<double>(C.v.begin(), C.v.end()), colour::blue, 4.5);
    // The line runs from 0 to the axis top, so it meets the vertical axis exactly at a.
    ch.curve(
        0, sx.hi, [&](double x) { return f.a + f.b * x; }, colour::orange, 3);
    // The constant and a slope triangle.
    ch.dots({0}, {f.a}, colour::orange, 6);
    // The intercept label is placed 0.3 of a tick step to the right of the axis.
    ch.label(sx.step * 0.3, f.a, QStringLiteral("a = ") + L.n(f.a, 2), colour::orange, Qt::AlignRight, 15, true);
    // The triangle starts one tick step along the axis and spans two steps. Example: a step of 100
    // gives Y from 100 to 300, so ΔY = 200 and ΔC = b·200.
    const double y0 = sx.step, dY = sx.step * 2;
    // The horizontal leg lies at the height of the line at y0.
    ch.segment(y0, f.a + f.b * y0, y0 + dY, f.a + f.b * y0, colour::green, 2.5);
    // The vertical leg rises to the line at y0 + dY; its length b·dY is the ΔC in the label.
    ch.segment(y0 + dY, f.a + f.b * y0, y0 + dY, f.a + f.b * (y0 + dY), colour::green, 2.5);
    ch.label(y0 + dY / 2, f.a + f.b * y0, QStringLiteral("ΔY = ") + L.n(dY, 0), colour::green, Qt::AlignBottom, 15, true);
    ch.label(y0 + dY, f.a + f.b * (y0 + dY / 2), QStringLiteral("ΔC = ") + L.n(f.b * dY, 1), colour::green, Qt::AlignRight, 15,
             true);
    // The label writes b as ΔC / ΔY. Since ΔC was computed as f.b·dY, the quotient reproduces f.b.
    // It sits 10% into the triangle, just above the line.
    ch.label(y0 + dY * 0.1, f.a + f.b * (y0 + dY * 1.1),
             QStringLiteral("b = ") + L.n(f.b * dY, 1) + QStringLiteral(" / ") + L.n(dY, 0) + QStringLiteral(" = ") + L.n(f.b, 4),
             colour::green, Qt::AlignTop, 15, true);
    // A red dot and the year number mark the year found by the residual loop.
    ch.dots({Y.at(gapYear)}, {C.at(gapYear)}, colour::red, 6);
    ch.label(Y.at(gapYear), C.at(gapYear), QString::number(gapYear), colour::red, Qt::AlignBottom, 14, true);
    // The legend has two entries, the dots and the fitted line with its numeric equation, placed
    // at the top left.
    ch.legend(
        {{L.t("toteutunut vuosi", "actual year"), colour::blue},
         {QStringLiteral("C = ") + L.n(f.a, 2) + QStringLiteral(" + ") + L.n(f.b, 4) + QStringLiteral("·Y"), colour::orange}},
        Chart::TopLeft, 15, {true, false});
    return SourceSeries(L) + QStringLiteral(", ") + SourceListing(L);
}

// Third page. It presents exponential growth, works out the average growth rate of GDP from the
// data, and charts three fixed growth rates with their doubling times.
QString p3(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const YearSeries Q = e.series(QStringLiteral("QGDF"));
    // This is the number of yearly steps, not the number of years: 1975–2010 gives 35.
    const int n = Q.last() - Q.first;
    // The average compound annual rate uses only the first and last levels: g = (last/first)^(1/n)
    // − 1. Example: 100 to 200 over n = 35 gives 2^(1/35) − 1 ≈ 0.0200.
    const double g = std::pow(Q.at(Q.last()) / Q.at(Q.first), 1.0 / n) - 1.0;

    double y = Top + 4;
    y += c.text(QRectF(Left, y, 430, 250),
                para(L.t("Kun suure kasvaa joka vuosi samalla <b>prosenttimäärällä</b> %1, se kasvaa "
                         "eksponentiaalisesti:",
                         "When a quantity grows by the same <b>percentage</b> %1 every year, it grows "
                         "exponentially:")
                         .arg(it(QStringLiteral("g")))),
                18);
    // The 104-high box holds two formula lines, at y+6 and y+54: the compound form and the
    // continuous form with r = ln(1+g). y then moves 118 to clear it.
    c.box(QRectF(Left, y, 430, 104));
    c.formula(QRectF(Left, y + 6, 430, 46),
              {F(it(QStringLiteral("y")) + QStringLiteral("<sub>") + it(QStringLiteral("t")) + QStringLiteral("</sub> = ")
                 + it(QStringLiteral("y")) + QStringLiteral("<sub>0</sub> · (1 + ") + it(QStringLiteral("g"))
                 + QStringLiteral(")<sup>") + it(QStringLiteral("t")) + QStringLiteral("</sup>"))},
              24);
    c.formula(QRectF(Left, y + 54, 430, 44),
              {F(QStringLiteral("= ") + it(QStringLiteral("y")) + QStringLiteral("<sub>0</sub> · ") + it(QStringLiteral("e"))
                 + QStringLiteral("<sup>") + it(QStringLiteral("r")) + QStringLiteral(" ") + it(QStringLiteral("t"))
                 + QStringLiteral("</sup>, &nbsp;") + it(QStringLiteral("r")) + QStringLiteral(" = ln(1 + ")
                 + it(QStringLiteral("g")) + QStringLiteral(")"))},
              22);
    y += 118;
    y += c.text(QRectF(Left, y, 430, 200),
                para(L.t("Kasvu kiihtyy tasoissa, vaikka prosentti pysyy samana: joka vuosi lisäys lasketaan "
                         "edellisen vuoden suuremmasta tasosta.",
                         "Growth speeds up in levels although the percentage stays the same: each year's increase "
                         "is taken on the larger level of the year before."))
                    + para(L.t("<b>Nyrkkisääntö:</b> kun kasvu on %1 prosenttia vuodessa, taso kaksinkertaistuu "
                               "noin 70 / %1 vuodessa.",
                               "<b>Rule of 70:</b> at %1 per cent a year the level doubles in about 70 / %1 years.")
                               .arg(it(QStringLiteral("p")))),
                18);
    // The note shows the first and last GDP levels, n, g as a percentage with 2 decimals, and the
    // exact doubling time ln 2 / ln(1+g) in whole years. For g = 0.02 that is 0.6931/0.0198 ≈ 35.
    c.noteBox(QRectF(Left, y + 6, 430, 0), L.t("Esimerkki aineistosta", "An example from the data"),
              L.t("BKT oli %1 mrd vuonna %2 ja %3 mrd vuonna %4. Keskimääräinen kasvu:<br>"
                  "(%3 / %1)<sup>1/%5</sup> − 1 = <b>%6</b> vuodessa.<br>"
                  "Tällä vauhdilla BKT kaksinkertaistuu noin %7 vuodessa.",
                  "GDP was %1 bn in %2 and %3 bn in %4. Average growth:<br>"
                  "(%3 / %1)<sup>1/%5</sup> − 1 = <b>%6</b> a year.<br>"
                  "At this pace GDP doubles in about %7 years.")
                  .arg(L.n(Q.at(Q.first), 1))
                  .arg(Q.first)
                  .arg(L.n(Q.at(Q.last()), 1))
                  .arg(Q.last())
                  .arg(n)
                  .arg(L.pc(100 * g, 2), L.n(std::log(2.0) / std::log(1 + g), 0)),
              17);

    // The axes are fixed at 0–40 years and levels up to 1100, which covers the fastest curve's end
    // value of 100·1.06^40 ≈ 1029.
    const Scale sx = NiceScale(0, 40, 8), sy = NiceScale(0, 1100, 5);
    Chart ch(c, QRectF(490, Top, Right - 490, Bottom - Top - 8), sx, sy, L.t("vuosia t", "years t"),
             L.t("taso, alussa 100", "level, 100 at the start"), 15);
    ch.frame();
    // There are three fixed rates, and each curve starts at level 100.
    const std::vector<std::pair<double, QColor>> rates{{0.02, colour::blue}, {0.04, colour::green}, {0.06, colour::orange}};
    for (const auto& [rate, col] : rates) {
        ch.curve(
            0, 40, [rate](double t) { return 100 * std::pow(1 + rate, t); }, col, 3);
        // This is the exact doubling time for each rate: 2% gives 35.0, 4% gives 17.7 and 6% gives
        // 11.9 years. A dashed drop line and a dot mark it on level 200.
        const double dbl = std::log(2.0) / std::log(1 + rate);
        ch.segment(dbl, 0, dbl, 200, col, 1.2, Qt::DashLine);
        ch.dots({dbl}, {200}, col, 4.5);
    }
    // A dashed horizontal line at 200, twice the starting level, runs across the whole 40-year
    // axis.
    ch.segment(0, 200, 40, 200, colour::muted, 1.2, Qt::DashLine);
    ch.label(0.3, 200, L.t("kaksinkertainen taso", "level doubled"), colour::muted, Qt::AlignRight | Qt::AlignTop, 14);
    // The legend texts are fixed strings whose 35, 18 and 12 are the rounded doubling times for
    // these three rates. Changing the rates list needs new legend text.
    ch.legend({{QStringLiteral("g = ") + L.pc(2, 0) + L.t(": kaksinkertaistuu 35 v", ": doubles in 35 y"), colour::blue},
               {QStringLiteral("g = ") + L.pc(4, 0) + L.t(": 18 v", ": 18 y"), colour::green},
               {QStringLiteral("g = ") + L.pc(6, 0) + L.t(": 12 v", ": 12 y"), colour::orange}});
    return SourceSeries(L);
}

// Fourth page. It gives the rules of the natural logarithm, a chart of ln x with its points (1, 0)
// and (e, 1), and a chart of ln GDP by year. A dashed chord on that chart has the average log
// growth as its slope.
QString p4(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const YearSeries Q = e.series(QStringLiteral("QGDF"));

    double y = Top + 4;
    y += c.text(QRectF(Left, y, Right - Left, 80),
                para(L.t("Luonnollinen logaritmi ln %1 on eksponenttifunktion käänteisfunktio: jos %2 = e<sup>%1</sup>, "
                         "niin %1 = ln %2 (e ≈ 2,718). Logaritmi on määritelty vain positiivisille luvuille.",
                         "The natural logarithm ln %1 is the inverse of the exponential function: if %2 = e<sup>%1</sup>, "
                         "then %1 = ln %2 (e ≈ 2.718). The logarithm is defined for positive numbers only.")
                         .arg(it(QStringLiteral("x")), it(QStringLiteral("y")))),
                18);
    // The rules.
    const double ry = y + 4;
    c.box(QRectF(Left, ry, 330, 250));
    c.plain(QRectF(Left + 14, ry + 8, 300, 26), L.t("Laskusäännöt", "Rules"), 18, colour::band, Qt::AlignLeft, true);
    // Short names make the rule strings below read like formulas; yy avoids the layout variable y.
    const QString x = it(QStringLiteral("x")), yy = it(QStringLiteral("y")), b = it(QStringLiteral("b"));
    const QStringList rules{QStringLiteral("ln(%1·%2) = ln %1 + ln %2").arg(x, yy),
                            QStringLiteral("ln(%1 / %2) = ln %1 − ln %2").arg(x, yy),
                            QStringLiteral("ln(%1<sup>%2</sup>) = %2 · ln %1").arg(x, b),
                            QStringLiteral("ln 1 = 0, &nbsp;ln e = 1"), QStringLiteral("Δln %1 ≈ Δ%1 / %1").arg(x)};
    // Each rule is one run, spaced 38 apart from 44 below the box top. The fifth rule lands at
    // ry+196, inside the 250-high box.
    for (int k = 0; k < rules.size(); ++k)
        c.run(QPointF(Left + 20, ry + 44 + k * 38), rules[k], 19);
    const YearSeries Qs = e.series(QStringLiteral("QGDF"));
    // Average log growth is (ln last − ln first) divided by the years between them. For example, a
    // doubling over 35 years gives 0.6931/35 ≈ 0.0198, shown as about 2.0 % per the rule Δln x ≈
    // Δx/x.
    const double sl = (std::log(Qs.at(Qs.last())) - std::log(Qs.at(Qs.first))) / (Qs.last() - Qs.first);
    // This text fills the space from ry+262, just under the rules box, down to the page bottom.
    c.text(QRectF(Left, ry + 262, 330, Bottom - ry - 262),
           para(L.t("Viimeinen sääntö on taloustieteilijän työkalu: logaritmin muutos on likimain suhteellinen "
                    "muutos. Kun ln %1 kasvaa 0,02:lla, %1 kasvaa noin 2 %.",
                    "The last rule is the economist's tool: the change of a logarithm is about the relative change. "
                    "When ln %1 grows by 0.02, %1 grows by about 2%.")
                    .arg(x))
               + para(L.t("Oikealla BKT:n logaritmi %1–%2: lähes suora viiva, jonka kulmakerroin %3 on "
                          "keskimääräinen kasvu, noin %4 vuodessa.",
                          "On the right the logarithm of GDP %1–%2: almost a straight line, whose slope %3 is the "
                          "average growth, about %4 a year.")
                          .arg(Qs.first)
                          .arg(Qs.last())
                          .arg(L.n(sl, 4), L.pc(100 * sl, 1))),
           17);

    // ln x.
    Chart a(c, QRectF(380, ry, 280, Bottom - ry - 8), NiceScale(0, 8, 4), Scale{-2, 3, 1, 0}, QStringLiteral("x"),
            QStringLiteral("ln x"), 15);
    a.frame();
    // The curve starts at 0.1 because ln is undefined at zero and unbounded near it.
    a.curve(
        0.1, 8, [](double v) { return std::log(v); }, colour::blue, 3);
    // The orange dots mark ln 1 = 0 and ln e = 1, from the rules box.
    a.dots({1, std::exp(1.0)}, {0, 1}, colour::orange, 5);
    a.label(1, 0, QStringLiteral("(1, 0)"), colour::orange, Qt::AlignBottom | Qt::AlignRight, 14, true);
    a.label(std::exp(1.0), 1, QStringLiteral("(e, 1)"), colour::orange, Qt::AlignTop | Qt::AlignLeft, 14, true);

    // ln GDP over the years: nearly a straight line.
    std::vector<double> xs, ys;
    // The loop adds one point per year from first to last. ln needs every GDP value to be
    // positive.
    for (int yr = Q.first; yr <= Q.last(); ++yr) {
        xs.push_back(yr);
        ys.push_back(std::log(Q.at(yr)));
    }
    // The vertical range is the lowest and highest log, padded by 0.05 on each side.
    const double lo = *std::min_element(ys.begin(), ys.end()), hi = *std::max_element(ys.begin(), ys.end());
    // Integer division rounds the axis ends to multiples of five: a first year of 1976 becomes
    // 1975, and a last year of 2012 becomes (2016/5)·5 = 2015. A year already on a multiple stays
    // put (2010 stays 2010).
    const int first5 = (Q.first / 5) * 5, last5 = ((Q.last() + 4) / 5) * 5;
    Chart g(c, QRectF(690, ry, Right - 690, Bottom - ry - 8), YearScale(first5, last5, 10), NiceScale(lo - 0.05, hi + 0.05, 5),
            QString(), L.t("ln BKT", "ln GDP"), 15);
    g.frame();
    g.line(xs, ys, colour::blue, 3);
    // This is the chord slope between the first and last points. It equals sl above, since both
    // use the same end points of the same series.
    const double slope = (ys.back() - ys.front()) / (xs.back() - xs.front());
    // The dashed chord joins the two end points; the closeness of the yearly line to it shows how
    // straight that line is.
    g.segment(xs.front(), ys.front(), xs.back(), ys.back(), colour::orange, 2, Qt::DashLine);
    g.legend({{L.t("ln BKT", "ln GDP"), colour::blue}, {L.t("kulmakerroin ", "slope ") + L.n(slope, 4), colour::orange}});
    return SourceSeries(L);
}

// Fifth page. It shows the two-variable export function as a product of powers, with two curves of
// exports against OECD output: one at the base year's XPUC and one 20% lower. An arrow shows the
// shift between them.
QString p5(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    // The coefficients come from regression "XGSF-T1" with argument 0: CNST, plus XPUC# and QGEF#,
    // which serve as the exponents of the two variables.
    const Regression r = e.regression(QStringLiteral("XGSF-T1"), 0);
    const double k0 = r.modelCoef(QStringLiteral("CNST")), eX = r.modelCoef(QStringLiteral("XPUC#")),
                 eQ = r.modelCoef(QStringLiteral("QGEF#"));
    const int base = e.baseYear;
    // These are the base-year values, XPUC from e.forecast and QGEF from e.assumption. They fix
    // the blue curve and the marked point.
    const double xpuc = e.forecast(QStringLiteral("XPUC"), base), qgef = e.assumption(QStringLiteral("QGEF"), base);
    // This turns the log-linear equation back into levels: exp(k0 + eX·ln x + eQ·ln q) = e^k0 ·
    // x^eX · q^eQ, the form shown in the formula. Both x and q must be positive.
    auto exports = [&](double x, double q) { return std::exp(k0 + eX * std::log(x) + eQ * std::log(q)); };

    double y = Top + 4;
    y += c.text(QRectF(Left, y, 400, 300),
                para(L.t("Usein selitettävä riippuu monesta muuttujasta. Mallin vientiyhtälö (vientiteoria 1) on "
                         "kahden muuttujan funktio:",
                         "Often the dependent variable depends on several variables. The model's export equation "
                         "(export theory 1) is a function of two variables:")),
                18);
    c.box(QRectF(Left, y, 400, 104));
    c.formula(QRectF(Left, y + 4, 400, 48),
              {F(QStringLiteral("XGSF = ") + it(QStringLiteral("f")) + QStringLiteral("(XPUC, QGEF)"))}, 24);
    c.formula(QRectF(Left, y + 52, 400, 46),
              {F(QStringLiteral("= e<sup>") + L.n(k0, 3) + QStringLiteral("</sup>·XPUC<sup>") + L.n(eX, 3)
                 + QStringLiteral("</sup>·QGEF<sup>") + L.n(eQ, 3) + QStringLiteral("</sup>"))},
              21, colour::band);
    y += 118;
    y += c.text(QRectF(Left, y, 400, 400),
                para(L.t("XGSF = viennin määrä, XPUC = vientihinnat suhteessa yksikkötyökustannuksiin "
                         "(hintakilpailukyky), QGEF = OECD-maiden tuotanto (vientimarkkinat).",
                         "XGSF = volume of exports, XPUC = export prices relative to unit labour costs (price "
                         "competitiveness), QGEF = output of the OECD countries (export markets)."))
                    + para(L.t("Kuvaaja piirretään yksi muuttuja kerrallaan ja toinen pidetään vakiona "
                               "(<i>ceteris paribus</i>). Kumpikin käyrä näyttää viennin maailmankaupan funktiona; "
                               "kun XPUC muuttuu, koko käyrä siirtyy.",
                               "A graph shows one variable at a time while the other is held fixed (<i>ceteris "
                               "paribus</i>). Each curve shows exports as a function of world demand; when XPUC "
                               "changes, the whole curve shifts."))
                    + para(L.t("Mallissa on 60 tällaista funktiota, jotka riippuvat toisistaan. Ne ratkaistaan "
                               "yhdessä (ks. Gauss-Seidel).",
                               "The model has 60 such functions, which depend on each other. They are solved "
                               "together (see Gauss-Seidel).")),
                18);

    const YearSeries Q = e.series(QStringLiteral("QGEF"));
    // Both bounds are seeded with the first value, so only data values can become the minimum or
    // maximum. The series must not be empty.
    double qlo = Q.v.front(), qhi = Q.v.front();
    for (double v : Q.v) {
        qlo = std::min(qlo, v);
        qhi = std::max(qhi, v);
    }
    // This is the weaker-competitiveness case, 20% below base. Because exports is a product of
    // powers, the orange curve equals the blue one times 0.8^eX at every q; for eX = 0.5 that
    // factor is about 0.894.
    const double xLow = xpuc * 0.8;
    // The x axis runs from 10% below the lowest to 8% above the highest QGEF.
    const Scale sx = NiceScale(qlo * 0.9, qhi * 1.08, 6);
    // The y axis reaches 10% above the blue curve's value at the right end of the x axis.
    const Scale sy = NiceScale(0, exports(xpuc, sx.hi) * 1.1, 6);
    Chart ch(c, QRectF(460, Top, Right - 460, Bottom - Top - 8), sx, sy,
             L.t("OECD-maiden tuotanto QGEF, 100 mrd $", "OECD output QGEF, 100 bn $"),
             L.t("vienti XGSF, mrd", "exports XGSF, bn"), 15);
    ch.frame();
    ch.curve(
        sx.lo, sx.hi, [&](double q) { return exports(xpuc, q); }, colour::blue, 3);
    ch.curve(
        sx.lo, sx.hi, [&](double q) { return exports(xLow, q); }, colour::orange, 3);
    ch.dots({qgef}, {exports(xpuc, qgef)}, colour::blue, 6);
    ch.label(qgef, exports(xpuc, qgef), QString::number(base), colour::blue, Qt::AlignLeft | Qt::AlignTop, 14, true);
    // The arrow sits 88% of the way across the x axis.
    const double qa = sx.lo + (sx.hi - sx.lo) * 0.88;
    // c.arrow works in page coordinates, so ch.at converts both chart points. The end moves 4 up
    // (y grows downward on the page), so the tip stops short of the orange curve.
    c.arrow(ch.at(qa, exports(xpuc, qa)), ch.at(qa, exports(xLow, qa)) + QPointF(0, -4), colour::muted, 2, 11);
    // The label sits halfway between the two curves at the arrow's x.
    ch.label(qa, (exports(xpuc, qa) + exports(xLow, qa)) / 2, L.t("XPUC −20 %", "XPUC −20%"), colour::muted, Qt::AlignLeft, 14,
             true);
    // The legend shows the base XPUC and xLow to 2 decimals, tagging the first with the base year.
    ch.legend({{QStringLiteral("XPUC = ") + L.n(xpuc, 2) + QStringLiteral(" (") + QString::number(base) + QStringLiteral(")"),
                colour::blue},
               {QStringLiteral("XPUC = ") + L.n(xLow, 2) + L.t(" (20 % heikompi)", " (20% weaker)"), colour::orange}});
    // The page cites the forecast and listing sources, since it uses forecast and assumption
    // values alongside series.
    return SourceForecast(L) + QStringLiteral(", ") + SourceListing(L);
}

} // namespace

// Returns the five study pages in display order, each with a Finnish title, an English title and
// the function that draws it. The page functions sit in an unnamed namespace, so this list is
// their only route out of the file.
std::vector<StudyPage> FunctionPages()
{
    return {
        {"Funktio: sääntö, joka liittää muuttujat", "A function: a rule that links variables", p1},
        {"Lineaarinen funktio ja sen kuvaaja", "A linear function and its graph", p2},
        {"Eksponenttifunktio: tasainen kasvu", "The exponential function: steady growth", p3},
        {"Logaritmifunktio", "The logarithmic function", p4},
        {"Usean muuttujan funktio", "A function of several variables", p5},
    };
}

} // namespace vemla::pictures
