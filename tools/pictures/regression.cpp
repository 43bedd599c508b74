// Study pages: the regression.

#include "tools/pictures/pages.h"

#include <QFontMetricsF>
#include <cmath>

namespace vemla::pictures {

namespace {

// The regression-listing key of the consumption equation, read by pages three to five.
const QString kKey = QStringLiteral("CEPF-T2");

// Private consumption on disposable income over the data years, fitted here.
struct Scatter {
    // X and Y are the income and consumption series. x and y hold their values year by year from
    // X's first year, so index i is year X.first + i.
    YearSeries X, Y;
    std::vector<double> x, y;
    // The least-squares line fitted to x and y, carrying the sums and statistics that page two
    // prints.
    LineFit f;
};
// Builds the scatter by reading both series at the years of the income series. Consumption is read
// at the same years, so the two vectors always have the same length.
Scatter scatter(const Economy& e)
{
    Scatter s;
    s.X = e.series(QStringLiteral("YHDF"));
    s.Y = e.series(QStringLiteral("CEPF"));
    for (int yr = s.X.first; yr <= s.X.last(); ++yr) {
        s.x.push_back(s.X.at(yr));
        s.y.push_back(s.Y.at(yr));
    }
    // Fits the line here. Each page that needs it calls scatter again and recomputes the same fit
    // from the same data.
    s.f = FitLine(s.x, s.y);
    return s;
}

// A coefficient with about four significant digits, as the listing gives it.
QString coefText(double v, const Lang& L)
{
    const double a = std::fabs(v);
    // The second argument falls by one per decade of magnitude: 1 from 100 up, 2 from 10, 3 from
    // 1, 4 from 0.1, and 5 below. For example 123.45 gets 1, 2.3456 gets 3 and 0.05 gets 5.
    return L.n(v, a >= 100 ? 1 : a >= 10 ? 2 : a >= 1 ? 3 : a >= 0.1 ? 4 : 5);
}

// The name of a term as a reader writes it: a lag gets its "(t−1)".
QString termName(const Regression::Term& t, const Lang& L)
{
    // The constant is recognised by its symbol, not by its name.
    if (t.symbol == QStringLiteral("CNST"))
        return L.t("vakio", "constant");
    // A five-character name ending in 1, such as CEPF1, is shown as a one-year lag: its first four
    // characters get a t−1 subscript. Other names are returned as they are.
    if (t.name.endsWith(u'1') && t.name.size() == 5)
        return t.name.left(4) + QStringLiteral("<sub>t−1</sub>");
    return t.name;
}

// First page: the income–consumption scatter, the fitted line, each year's residual, and a
// comparison with the listing's own estimate.
QString p1(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const Scatter s = scatter(e);
    // worst is the index of the largest absolute residual, each computed as y − a − b·x. The
    // comparison is strict, so the earliest year wins a tie.
    size_t worst = 0;
    for (size_t i = 0; i < s.x.size(); ++i)
        if (std::fabs(s.y[i] - s.f.a - s.f.b * s.x[i]) > std::fabs(s.y[worst] - s.f.a - s.f.b * s.x[worst]))
            worst = i;
    // The italic e with subscript t is built once because both the formula and the text below use
    // it.
    const QString e_t = it(QStringLiteral("e")) + QStringLiteral("<sub>") + it(QStringLiteral("t")) + QStringLiteral("</sub>");
    double top = Top + 4;
    top += c.text(QRectF(Left, top, 400, 300),
                  para(L.t("<b>Regressioanalyysi</b> etsii aineistoon parhaiten sopivan suoran. Pisteet ovat vuodet %1–%2: "
                           "käytettävissä olevat tulot ja yksityinen kulutus.",
                           "<b>Regression analysis</b> finds the line that fits the data best. The dots are the years "
                           "%1–%2: disposable income and private consumption.")
                           .arg(s.X.first)
                           .arg(s.X.last()))
                      + para(L.t("Pisteen pystysuora etäisyys suorasta on <b>jäännös</b> (residuaali):",
                                 "The vertical distance of a dot from the line is the <b>residual</b>:")),
                  19);
    c.box(QRectF(Left, top, 400, 56));
    c.formula(QRectF(Left, top + 4, 400, 48),
              {F(e_t + QStringLiteral(" = ") + it(QStringLiteral("y")) + QStringLiteral("<sub>") + it(QStringLiteral("t"))
                 + QStringLiteral("</sub> − (") + it(QStringLiteral("a")) + QStringLiteral(" + ") + it(QStringLiteral("b"))
                 + it(QStringLiteral("x")) + QStringLiteral("<sub>") + it(QStringLiteral("t")) + QStringLiteral("</sub>)"))},
              23);
    // Skips the 56-pixel formula box plus 14 pixels.
    top += 70;
    top += c.text(QRectF(Left, top, 400, 400),
                  para(L.t("<b>Pienimmän neliösumman menetelmä</b> valitsee %1:n ja %2:n niin, että jäännösten neliöiden summa "
                           "Σ%3<sup>2</sup> on mahdollisimman pieni. Neliöinti tekee ylä- ja alapuoliset poikkeamat "
                           "samanarvoisiksi ja painottaa suuria poikkeamia.",
                           "<b>Least squares</b> chooses %1 and %2 so that the sum of the squared residuals Σ%3<sup>2</sup> "
                           "is as small as possible. Squaring treats misses above and below alike and weighs large misses "
                           "most.")
                           .arg(it(QStringLiteral("a")), it(QStringLiteral("b")), e_t)),
                  19);
    // Reads the same estimation from the listing under CEPF-T4, whose constant and income
    // coefficients are printed beside the line fitted here so the two can be compared.
    const Regression t4 = e.regression(QStringLiteral("CEPF-T4"), L.en ? 1 : 0);
    c.noteBox(QRectF(Left, top + 6, 400, 0), QString(),
              L.t("Sovitettu suora: %1<br>Suurin jäännös: vuosi %2, %3 mrd.<br>"
                  "Regressiolistauksessa sama estimointi on avaimella CEPF-T4: %4 ja %5.",
                  "Fitted line: %1<br>Largest residual: %2, %3 bn.<br>"
                  "The regression listing has the same estimation under the key CEPF-T4: %4 and %5.")
                  .arg(QStringLiteral("C = ") + L.n(s.f.a, 1) + QStringLiteral(" + ") + L.n(s.f.b, 4) + QStringLiteral("·Y"))
                  .arg(s.X.first + static_cast<int>(worst))
                  .arg(L.s(s.y[worst] - s.f.a - s.f.b * s.x[worst], 1), L.n(t4.coef(QStringLiteral("CNST")), 1),
                       L.n(t4.coef(QStringLiteral("YHDF")), 4)),
              17);

    // Starts the minima and maxima from the first point, so the data must hold at least one year.
    double xmin = s.x[0], xmax = s.x[0], ymin = s.y[0], ymax = s.y[0];
    for (size_t i = 0; i < s.x.size(); ++i) {
        xmin = std::min(xmin, s.x[i]);
        xmax = std::max(xmax, s.x[i]);
        ymin = std::min(ymin, s.y[i]);
        ymax = std::max(ymax, s.y[i]);
    }
    // Both axes get a margin around the data. The upper y limit also covers the fitted line at the
    // right end of the x axis, so the line cannot leave the plot.
    const Scale sx = NiceScale(xmin * 0.95, xmax * 1.03, 6),
                sy = NiceScale(ymin * 0.92, std::max(ymax, s.f.a + s.f.b * sx.hi) * 1.03, 6);
    Chart ch(c, QRectF(450, Top, Right - 450, Bottom - Top - 8), sx, sy,
             L.t("käytettävissä olevat tulot YHDF, mrd", "disposable income YHDF, bn"),
             L.t("yksityinen kulutus CEPF, mrd", "private consumption CEPF, bn"), 15);
    ch.frame();
    // A red vertical segment from each dot to the line shows that year's residual.
    for (size_t i = 0; i < s.x.size(); ++i)
        ch.segment(s.x[i], s.y[i], s.x[i], s.f.a + s.f.b * s.x[i], colour::red, 1.8);
    ch.curve(
        sx.lo, sx.hi, [&](double v) { return s.f.a + s.f.b * v; }, colour::orange, 3);
    ch.dots(s.x, s.y, colour::blue, 5);
    // The year of the largest residual is written at its dot; X.first + worst turns the index back
    // into a year.
    ch.label(s.x[worst], s.y[worst], QString::number(s.X.first + static_cast<int>(worst)), colour::red,
             Qt::AlignBottom | Qt::AlignRight, 14, true);
    ch.legend({{L.t("vuosi", "year"), colour::blue},
               {L.t("regressiosuora", "regression line"), colour::orange},
               {L.t("jäännös", "residual"), colour::red}},
              Chart::TopLeft, 15, {true, false, false});
    return SourceSeries(L);
}

// Second page: the least-squares formulas, with values from the same fit as the first page.
QString p2(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const Scatter s = scatter(e);
    const QString x = it(QStringLiteral("x")), y = it(QStringLiteral("y")), xb = it(QStringLiteral("x̄")),
                  yb = it(QStringLiteral("ȳ"));
    double top = Top + 4;
    top += c.text(QRectF(Left, top, Right - Left, 60),
                  para(L.t("Neliösumman minimi löytyy derivoimalla: tuloksena vasemmalla olevat kaavat. Oikealla sopivuuden ja "
                           "merkitsevyyden mitat.",
                           "The minimum of the sum of squares is found by differentiating: the result is the formulas on the "
                           "left. On the right the measures of fit and of significance.")),
                  19);
    // The left box holds the estimators of b and a; the right box holds R² and the t ratio.
    c.box(QRectF(Left, top, 470, 180));
    c.formula(QRectF(Left, top + 8, 470, 86),
              {F(it(QStringLiteral("b")) + QStringLiteral(" =")),
               Frac(QStringLiteral("Σ(") + x + QStringLiteral(" − ") + xb + QStringLiteral(")(") + y + QStringLiteral(" − ") + yb
                        + QStringLiteral(")"),
                    QStringLiteral("Σ(") + x + QStringLiteral(" − ") + xb + QStringLiteral(")<sup>2</sup>"))},
              24);
    c.formula(QRectF(Left, top + 100, 470, 60),
              {F(it(QStringLiteral("a")) + QStringLiteral(" = ") + yb + QStringLiteral(" − ") + it(QStringLiteral("b"))
                 + QStringLiteral(" · ") + xb)},
              24);
    c.box(QRectF(510, top, Right - 510, 180));
    c.formula(QRectF(510, top + 8, Right - 510, 86),
              {F(QStringLiteral("R<sup>2</sup> = 1 −")),
               Frac(QStringLiteral("Σ") + it(QStringLiteral("e")) + QStringLiteral("<sup>2</sup>"),
                    QStringLiteral("Σ(") + y + QStringLiteral(" − ") + yb + QStringLiteral(")<sup>2</sup>"))},
              24);
    c.formula(QRectF(510, top + 100, Right - 510, 60),
              {F(it(QStringLiteral("t")) + QStringLiteral(" =")),
               Frac(it(QStringLiteral("b")), L.t("keskivirhe(", "std. error(") + it(QStringLiteral("b")) + QStringLiteral(")"))},
              22);
    // Moves past the 180-pixel formula boxes plus a 16-pixel gap.
    top += 196;
    const QString bn = L.t(" mrd", " bn");
    // The rows follow the formulas from the means to b and a, then R² and t. R² is multiplied by
    // 100 for the share sentence. The t row picks its sentence by |t| against 2, so t = −2.4 reads
    // as clearly not zero.
    std::vector<QStringList> rows{
        {L.t("luku", "figure"), L.t("arvo", "value"), L.t("mitä se kertoo", "what it tells")},
        {xb + QStringLiteral(", ") + yb, L.n(s.f.meanX, 1) + QStringLiteral(", ") + L.n(s.f.meanY, 1),
         L.t("tulojen ja kulutuksen keskiarvot, mrd", "the means of income and consumption, bn")},
        {QStringLiteral("Σ(") + x + QStringLiteral(" − ") + xb + QStringLiteral(")(") + y + QStringLiteral(" − ") + yb
             + QStringLiteral(")"),
         L.n(s.f.sxy, 0),
         L.t("yhteisvaihtelu: samaan suuntaan, kun positiivinen", "co-movement: in the same direction when positive")},
        {QStringLiteral("Σ(") + x + QStringLiteral(" − ") + xb + QStringLiteral(")<sup>2</sup>"), L.n(s.f.sxx, 0),
         L.t("tulojen vaihtelu", "the variation of income")},
        {it(QStringLiteral("b")), bold(L.n(s.f.b, 4)),
         L.t("kulutus kasvaa %1%2, kun tulot kasvavat 1%2", "consumption grows %1%2 when income grows 1%2")
             .arg(L.n(s.f.b, 2), bn)},
        {it(QStringLiteral("a")), bold(L.n(s.f.a, 1)),
         L.t("suoran korkeus, kun tulot ovat nolla", "the height of the line at zero income")},
        {QStringLiteral("R<sup>2</sup>"), bold(L.n(s.f.r2, 3)),
         L.t("suora selittää %1 kulutuksen vaihtelusta", "the line explains %1 of the variation of consumption")
             .arg(L.pc(100 * s.f.r2, 0))},
        {it(QStringLiteral("t")) + QStringLiteral(" (") + it(QStringLiteral("b")) + QStringLiteral(")"), bold(L.n(s.f.tB, 1)),
         std::fabs(s.f.tB) >= 2
             ? L.t("yli 2: tulojen vaikutus erottuu selvästi nollasta", "above 2: the income effect is clearly not zero")
             : L.t("alle 2: vaikutus ei erotu selvästi nollasta", "below 2: the effect is not clearly different from zero")}};
    // Index 4 in the last argument is the b row, counting the header as row 0.
    top += c.table(QPointF(Left, top), {230, 170, 550}, rows, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft}, 18, 44, {4});
    // The observation count and year range tie the figures to the scatter of page one.
    c.text(QRectF(Left, top + 12, Right - Left, Bottom - top - 12),
           para(L.t("Luvut on laskettu edellisen sivun aineistosta, %1 havaintoa vuosilta %2–%3.",
                    "The figures are computed from the data of the previous page, %1 observations from %2–%3.")
                    .arg(s.f.n)
                    .arg(s.X.first)
                    .arg(s.X.last())),
           17, colour::muted);
    return SourceSeries(L);
}

// Third page: the listing's own text of the consumption equation, a table of its terms, and its
// statistics.
QString p3(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const Regression r = e.regression(kKey, L.en ? 1 : 0);
    double top = Top + 4;
    top += c.text(QRectF(Left, top, Right - Left, 80),
                  para(L.t("Mallin perusteorian kulutusyhtälö on regressiolistauksessa avaimella %1. Listaus näyttää sen näin:",
                           "The consumption equation of the model's basic theory has the key %1 in the regression listing. "
                           "The listing shows it like this:")
                           .arg(bold(kKey))),
                  19);
    // Shows at most the first eight lines of the listing text, or all of them if the text is
    // shorter.
    QStringList lines = r.text.mid(0, 8);
    // Uses the line spacing of the monospace font at size 14 to size the grey box to the shown
    // lines, with 9 pixels of padding above and below.
    const double lh = QFontMetricsF(Canvas::monoFont(14)).lineSpacing();
    c.box(QRectF(Left, top, Right - Left, lines.size() * lh + 18), QColor(0xf7, 0xf7, 0xf7), QColor(0xcc, 0xcc, 0xcc));
    c.mono(QPointF(Left + 12, top + 9), lines, 14);
    // Moves past the box height plus a 12-pixel gap.
    top += lines.size() * lh + 30;

    std::vector<QStringList> rows{
        {L.t("termi", "term"), L.t("kerroin", "coefficient"), L.t("t-arvo", "t-value"), L.t("tulkinta", "meaning")}};
    // Each term gets a fixed explanation. The constant is found by symbol, any name ending in 1 is
    // read as last year's consumption, and every other term as same-year income.
    for (const Regression::Term& t : r.terms) {
        QString meaning;
        if (t.symbol == QStringLiteral("CNST"))
            meaning = L.t("vakiotermi", "constant term");
        else if (t.name.endsWith(u'1'))
            meaning = L.t("edellisen vuoden kulutus: tottumukset muuttuvat hitaasti",
                          "last year's consumption: habits change slowly");
        else
            meaning = L.t("tulojen vaikutus samana vuonna", "the effect of income in the same year");
        rows.push_back({termName(t, L), coefText(t.coef, L), L.n(t.t, 1), meaning});
    }
    top += c.table(QPointF(Left, top), {150, 130, 100, 570}, rows, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft},
                   17, 34);
    top += 12;
    // The statistics come straight from the listing and are shown with fixed explanations; only
    // their values change with the data.
    std::vector<QStringList> stats{
        {L.t("tunnusluku", "statistic"), L.t("arvo", "value"), L.t("mitä se kertoo", "what it tells")},
        {QStringLiteral("RR = R<sup>2</sup>"), L.n(r.R2, 4),
         L.t("selitysaste: osuus kulutuksen vaihtelusta, jonka yhtälö selittää",
             "share of the variation of consumption that the equation explains")},
        {QStringLiteral("SD"), L.n(r.SD, 1),
         L.t("jäännösten keskihajonta, mrd: tavallinen virhe", "standard deviation of the residuals, bn: a typical miss")},
        {QStringLiteral("DW"), L.n(r.DW, 2),
         L.t("Durbin–Watson: noin 2, jos jäännökset eivät ole autokorreloituneita",
             "Durbin–Watson: about 2 when the residuals are not autocorrelated")},
        {QStringLiteral("F"), L.n(r.F, 1),
         L.t("selittävätkö muuttujat yhdessä mitään (suuri = kyllä)",
             "do the variables explain anything together (large = yes)")}};
    top += c.table(QPointF(Left, top), {150, 130, 670}, stats, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft}, 16, 31);
    c.text(
        QRectF(Left, top + 12, Right - Left, Bottom - top - 12),
        para(L.t(
            "Listauksen termirivillä on etumerkki ja kerroin, muuttuja, t-arvo sekä muuttujan otsikko ja yksikkö. CEPF1 on "
            "edellisen vuoden kulutus, Ro jäännösten autokorrelaatiokerroin, ja F:n perässä suluissa ovat F-testin vapausasteet.",
            "A term line of the listing has the sign and the coefficient, the variable, the t-value and the variable's "
            "heading and unit. CEPF1 is last year's consumption, Ro the autocorrelation of the residuals, and the brackets "
            "after F hold the degrees of freedom of the F test.")),
        17, colour::muted);
    return SourceListing(L);
}

// Fourth page: actual and fitted consumption over the listing's years, the residual bars below on
// the same year axis, and a text on the Durbin–Watson value.
QString p4(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const Regression r = e.regression(kKey, L.en ? 1 : 0);
    // The years are copied to doubles for the chart calls that take x values.
    std::vector<double> yrs;
    for (int y : r.years)
        yrs.push_back(y);
    // Counts adjacent year pairs whose residuals lie on the same side of zero, both positive or
    // both zero or below. With residuals +1, +2, −1 the count is 1 of 2 pairs.
    int positiveRuns = 0; // residuals that keep the sign of the year before
    for (size_t i = 1; i < r.resid.size(); ++i)
        if ((r.resid[i] > 0) == (r.resid[i - 1] > 0))
            ++positiveRuns;
    // lo and hi cover both actual and fitted values, so neither line leaves the upper chart. rmax
    // is the largest residual in absolute value.
    double lo = r.actual[0], hi = r.actual[0], rmax = 0;
    for (size_t i = 0; i < r.actual.size(); ++i) {
        lo = std::min({lo, r.actual[i], r.fitted[i]});
        hi = std::max({hi, r.actual[i], r.fitted[i]});
        rmax = std::max(rmax, std::fabs(r.resid[i]));
    }
    // The year axis is widened to multiples of five: years 1963 to 1998 give 1960 to 2000, and a
    // last year of 2000 gives 2005.
    const int from = (r.years.front() / 5) * 5, to = ((r.years.back() + 5) / 5) * 5;
    const double textW = 330;
    // Both charts use the same year scale and width, so each residual bar sits under its year on
    // the line chart.
    Chart top(c, QRectF(Left + textW + 20, Top, Right - Left - textW - 20, 360), YearScale(from, to, 5),
              NiceScale(lo * 0.95, hi * 1.03, 5), QString(), L.t("yksityinen kulutus, mrd", "private consumption, bn"), 15);
    top.frame(false, true);
    top.line(yrs, r.actual, colour::blue, 3);
    top.line(yrs, r.fitted, colour::orange, 2.5, Qt::DashLine);
    top.legend({{L.t("toteutunut CEPF", "actual CEPF"), colour::blue},
                {L.t("yhtälön sovite", "fitted by the equation"), colour::orange}});
    // The residual axis is symmetric around zero at ±1.1 times rmax, so the largest bar in either
    // direction fits.
    Chart bottom(c, QRectF(Left + textW + 20, Top + 372, Right - Left - textW - 20, Bottom - Top - 380), YearScale(from, to, 5),
                 NiceScale(-rmax * 1.1, rmax * 1.1, 4, true), QString(),
                 L.t("jäännös = toteutunut − sovite, mrd", "residual = actual − fitted, bn"), 15);
    bottom.frame(false, true);
    // Residuals at or above zero are blue, those below zero red.
    for (size_t i = 0; i < r.resid.size(); ++i)
        bottom.bar(yrs[i], 0, r.resid[i], 0.7, r.resid[i] >= 0 ? colour::blue : colour::red);

    QString dw;
    // Below 1.5 the text reports positive autocorrelation and cites the same-sign count out of the
    // number of year pairs. From 1.5 to 2.5 it counts as close to 2.
    if (r.DW < 1.5)
        dw = L.t("DW = %1 on selvästi alle 2: jäännökset ovat <b>positiivisesti autokorreloituneita</b>. Ne tulevat jaksoina, "
                 "saman merkkisinä useita vuosia peräkkäin (merkki säilyy edellisestä vuodesta %2 kertaa %3 vuodesta). Yhtälöstä puuttuu jotain, mikä vaihtelee "
                 "suhdanteiden mukana.",
                 "DW = %1 is well below 2: the residuals are <b>positively autocorrelated</b>. They come in runs, with the same "
                 "sign several years in a row (the sign stays %2 times out of %3). The equation misses something that moves "
                 "with the business cycle.")
                 .arg(L.n(r.DW, 2))
                 .arg(positiveRuns)
                 .arg(r.resid.size() - 1);
    else if (r.DW <= 2.5)
        dw = L.t("DW = %1 on lähellä kahta: jäännöksissä ei näy autokorrelaatiota.",
                 "DW = %1 is close to 2: the residuals show no autocorrelation.")
                 .arg(L.n(r.DW, 2));
    // With the dependent variable's own lag among the explanatory terms the statistic
    // leans towards 2 and can hide autocorrelation: the page says so.
    bool laggedDependent = false;
    // A term named as the dependent variable plus "1", such as CEPF1 for CEPF, marks the dependent
    // variable's own lag.
    for (const Regression::Term& term : r.terms)
        laggedDependent = laggedDependent || term.name == r.dependent + u'1';
    // With such a lag among the terms and DW of at least 1.5, the text becomes the warning that DW
    // leans towards 2.
    if (laggedDependent && r.DW >= 1.5)
        dw = L.t("DW = %1 on lähellä kahta. Selittäjänä on kuitenkin selitettävän oma viive (%2): silloin DW on "
                 "harhainen kohti kahta eikä yksin osoita, ettei autokorrelaatiota ole (Durbinin h-testi on tähän oikea).",
                 "DW = %1 is close to 2. But the dependent variable's own lag (%2) is an explanatory term: then DW is biased "
                 "towards 2 and does not by itself show that there is no autocorrelation (Durbin's h test is the one for this).")
                 .arg(L.n(r.DW, 2), r.dependent + u'1');
    else
        dw = L.t("DW = %1 on yli 2: jäännökset vaihtavat merkkiä tavallista useammin (negatiivinen autokorrelaatio).",
                 "DW = %1 is above 2: the residuals change sign more often than chance would have it (negative "
                 "autocorrelation).")
                 .arg(L.n(r.DW, 2));
    // The three paragraphs fill the left text column beside the two charts.
    c.text(QRectF(Left, Top + 4, textW, Bottom - Top - 4),
           para(L.t("Yhtälön <b>sovite</b> on sen arvo kunkin vuoden selittäjillä. Listaus antaa sovitteen ja jäännöksen "
                    "vuosittain; toteutunut arvo on niiden summa.",
                    "The <b>fitted value</b> is the equation's value with each year's explanatory variables. The listing "
                    "gives the fitted value and the residual year by year; the actual value is their sum."))
               + para(L.t("Sovite seuraa kulutusta tarkasti (%1), koska edellisen vuoden kulutus on selittäjänä.",
                          "The fit follows consumption closely (%1), because last year's consumption is among "
                          "the explanatory variables.")
                          .arg(nb(QStringLiteral("R<sup>2</sup> = ") + L.n(r.R2, 3))))
               + para(dw),
           18);
    return SourceListing(L);
}

// Fifth page: t-values, the estimates beside the model's coefficients, the long-run income effect,
// and a bar chart of |t| per term.
QString p5(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const Regression r = e.regression(kKey, L.en ? 1 : 0);
    // Looks up, by symbol, the estimates of the lag and income coefficients and the coefficients
    // the model itself uses.
    const double lag = r.coef(QStringLiteral("CEPF1")), inc = r.coef(QStringLiteral("YHDF"));
    const double mLag = r.modelCoef(QStringLiteral("CEPF1")), mInc = r.modelCoef(QStringLiteral("YHDF"));
    double top = Top + 4;
    top += c.text(QRectF(Left, top, 440, 400),
                  para(L.t("<b>t-arvo</b> on kerroin jaettuna keskivirheellään: kuinka monen keskivirheen päässä nollasta "
                           "kerroin on. Nyrkkisääntö: jos |t| &gt; 2, kerroin poikkeaa nollasta tilastollisesti merkitsevästi "
                           "(noin 5 %:n riskillä).",
                           "The <b>t-value</b> is the coefficient divided by its standard error: how many standard errors the "
                           "coefficient lies from zero. Rule of thumb: if |t| &gt; 2, the coefficient differs significantly "
                           "from zero (at about 5% risk)."))
                      + para(L.t("Korkea R<sup>2</sup> ei yksin todista yhtälöä oikeaksi: kasvavat aikasarjat korreloivat "
                                 "aina keskenään. Katso myös t-arvoja ja jäännöksiä.",
                                 "A high R<sup>2</sup> alone does not prove an equation right: growing time series always "
                                 "correlate. Look at the t-values and the residuals too.")),
                  19);
    top += 6;
    std::vector<QStringList> rows{{L.t("kerroin", "coefficient"), L.t("estimaatti", "estimate"), L.t("malli", "model")}};
    // Model coefficients are matched to terms by position; a term beyond the end of the model list
    // gets an empty cell.
    for (size_t i = 0; i < r.terms.size(); ++i)
        rows.push_back({termName(r.terms[i], L), coefText(r.terms[i].coef, L),
                        i < r.modelCoefs.size() ? coefText(r.modelCoefs[i], L) : QString()});
    // The long-run income effect inc / (1 − lag) is shown only when both lag coefficients are
    // below 1, so the divisor stays positive. For example inc = 0.3 and lag = 0.6 give 0.75.
    const bool lagIn = lag < 1 && mLag < 1;
    if (lagIn)
        rows.push_back(
            {L.t("pitkän ajan tulovaikutus", "long-run income effect"), L.n(inc / (1 - lag), 3), L.n(mInc / (1 - mLag), 3)});
    // The last argument marks the long-run row when it is present and passes −1 otherwise.
    top += c.table(QPointF(Left, top), {210, 115, 115}, rows, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight}, 16, 32,
                   {lagIn ? static_cast<int>(rows.size()) - 1 : -1});
    QString weak;
    // Every non-constant term with |t| under 2 adds its own paragraph. If none qualifies, only the
    // closing paragraph is drawn.
    for (const Regression::Term& t : r.terms)
        if (t.symbol != QStringLiteral("CNST") && std::fabs(t.t) < 2)
            weak += para(L.t("Muuttujan %1 t-arvo %2 jää alle kahden: sen vaikutus ei erotu aineistossa selvästi nollasta.",
                             "The t-value of %1, %2, stays below two: its effect is not clearly different from zero in the "
                             "data.")
                             .arg(termName(t, L), L.n(t.t, 1)));
    c.text(
        QRectF(Left, top + 10, 440, Bottom - top - 10),
        weak
            + para(L.t("Malli ei käytä estimaatteja sellaisenaan: sen kertoimet ovat mallin rakentajan valinta, ja listaus "
                       "kertoo, kuinka kaukana aineiston estimaateista ne ovat.",
                       "The model does not take the estimates as they are: its coefficients are the model builder's choice, and "
                       "the listing tells how far they are from the estimates of the data.")),
        17, colour::muted);

    // |t| of each term with the line at 2.
    double tmax = 2.5;
    // tmax starts at 2.5 so the |t| = 2 line stays inside the axis even when every t-value is
    // small.
    for (const Regression::Term& t : r.terms)
        tmax = std::max(tmax, std::fabs(t.t));
    const double n = static_cast<double>(r.terms.size());
    Chart ch(c, QRectF(510, Top, Right - 510, Bottom - Top - 8), Scale{0.4, n + 0.6, 1, 0}, NiceScale(0, tmax * 1.15, 5),
             QString(), L.t("t-arvon itseisarvo |t|", "absolute t-value |t|"), 15);
    ch.frame(false, true, false);
    // The dashed line at |t| = 2 spans the full x range of the bars.
    ch.segment(0.4, 2, n + 0.6, 2, colour::red, 2, Qt::DashLine);
    ch.label(0.4, 2, QStringLiteral("|t| = 2"), colour::red, Qt::AlignRight | Qt::AlignTop, 15, true);
    for (size_t i = 0; i < r.terms.size(); ++i) {
        const double x = static_cast<double>(i) + 1, v = std::fabs(r.terms[i].t);
        // Bars at or above 2 are blue, weaker ones muted.
        ch.bar(x, 0, v, 0.55, v >= 2 ? colour::blue : colour::muted);
        // The bar's pixel height is py(0) − py(v). Above 30 pixels the value goes inside the bar
        // in white, otherwise above it in the muted colour. The label shows the signed t while the
        // bar shows |t|.
        if (ch.py(0) - ch.py(v) > 30)
            ch.label(x, v, L.n(r.terms[i].t, 1), Qt::white, Qt::AlignBottom, 15, true);
        else
            ch.label(x, v, L.n(r.terms[i].t, 1), colour::muted, Qt::AlignTop, 15, true);
        // The term name is centred under its bar by subtracting half its rendered width from the
        // bar's pixel x.
        c.run(QPointF(ch.px(x) - Canvas::runSize(termName(r.terms[i], L), 15).width() / 2, ch.plot().bottom() + 6),
              termName(r.terms[i], L), 15);
    }
    return SourceListing(L);
}

} // namespace

// Lists the five regression pages in viewing order, with their Finnish and English titles and
// drawing functions.
std::vector<StudyPage> RegressionPages()
{
    return {
        {"Regressiosuora ja jäännökset", "The regression line and the residuals", p1},
        {"Pienimmän neliösumman kaavat", "The least-squares formulas", p2},
        {"Mallin kulutusyhtälö regressiolistauksessa", "The model's consumption equation in the listing", p3},
        {"Sovite ja jäännökset vuosittain", "Fitted values and residuals year by year", p4},
        {"Tulosten tulkinta: t-arvot ja mallin kertoimet", "Reading the results: t-values and the model", p5},
    };
}

} // namespace vemla::pictures
