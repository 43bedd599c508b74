// Study pages: the derivative.

#include "tools/pictures/pages.h"

#include <cmath>

namespace vemla::pictures {

namespace {

// Draws the slope page from the consumption regression "CEPF-T4": the coefficient under CNST is
// the intercept a and the one under YHDF is the slope b, so C = a + b·Y. The latest year of the
// YHDF series gives the point (y1, c1) where the average propensity c1/y1 is measured. The
// returned string names the series and listing sources.
QString p1(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    // The second argument follows the page language, 1 for English and 0 otherwise, so both
    // language versions read the same equation.
    const Regression r = e.regression(QStringLiteral("CEPF-T4"), L.en ? 1 : 0);
    const double a = r.modelCoef(QStringLiteral("CNST")), b = r.modelCoef(QStringLiteral("YHDF"));
    const YearSeries Y = e.series(QStringLiteral("YHDF"));
    const int last = Y.last();
    // c1 is the fitted consumption at the last year's income, not the observed one. So c1/y1 =
    // a/y1 + b, which exceeds b exactly when a is positive, as the text claims.
    const double y1 = Y.at(last), c1 = a + b * y1;

    // y is the running top edge of the left column; each c.text call returns the height it used,
    // which pushes the next block down.
    double y = Top + 4;
    y += c.text(QRectF(Left, y, 420, 300),
                para(L.t("Suoran jyrkkyys on sen <b>kulmakerroin</b>: kuinka paljon %1 muuttuu, kun %2 muuttuu "
                         "yhdellä.",
                         "The steepness of a line is its <b>slope</b>: how much %1 changes when %2 changes by one.")
                         .arg(it(QStringLiteral("y")), it(QStringLiteral("x")))),
                19);
    c.box(QRectF(Left, y, 420, 84));
    c.formula(QRectF(Left, y + 4, 420, 76),
              {F(it(QStringLiteral("b")) + QStringLiteral(" =")),
               Frac(QStringLiteral("Δ") + it(QStringLiteral("y")), QStringLiteral("Δ") + it(QStringLiteral("x"))),
               F(QStringLiteral("=")),
               Frac(it(QStringLiteral("y")) + QStringLiteral("<sub>2</sub> − ") + it(QStringLiteral("y"))
                        + QStringLiteral("<sub>1</sub>"),
                    it(QStringLiteral("x")) + QStringLiteral("<sub>2</sub> − ") + it(QStringLiteral("x"))
                        + QStringLiteral("<sub>1</sub>"))},
              24);
    // Skips the 84-high formula box plus a 14-unit gap; this is fixed, not measured, so changing
    // the box height needs this step changed too.
    y += 98;
    y += c.text(
        QRectF(Left, y, 420, 400),
        para(L.t("Kulutusfunktion %1 kulmakerroin on <b>rajataipumus kuluttaa</b>: jokaisesta tulojen "
                 "lisämiljardista menee kulutukseen %2 miljardia, loput säästetään.",
                 "The slope of the consumption function %1 is the <b>marginal propensity to consume</b>: of an "
                 "extra billion of income %2 billion is consumed, the rest is saved.")
                 .arg(QStringLiteral("C = ") + L.n(a, 2) + QStringLiteral(" + ") + L.n(b, 4) + QStringLiteral("·Y"), L.n(b, 2)))
            + para(L.t("<b>Keskimääräinen</b> kulutusalttius on kulutuksen ja tulojen suhde %1, origosta "
                       "pisteeseen piirretyn suoran kulmakerroin. Vuoden %2 tuloilla se on %3, enemmän kuin "
                       "rajataipumus, koska vakiotermi on positiivinen. Pienillä tuloilla ero on suurempi.",
                       "The <b>average</b> propensity to consume is the ratio %1, the slope of a line from the "
                       "origin to the point. At the income of %2 it is %3, more than the marginal propensity, "
                       "because the constant is positive. At low incomes the difference is larger.")
                       .arg(it(QStringLiteral("C")) + QStringLiteral("/") + it(QStringLiteral("Y")))
                       .arg(last)
                       .arg(L.n(c1 / y1, 3))),
        19);

    // The axes run slightly past the latest point, 15% on income and 20% on consumption, so the
    // blue dot and its label stay inside the plot.
    const Scale sx = NiceScale(0, y1 * 1.15, 6), sy = NiceScale(0, c1 * 1.2, 6);
    Chart ch(c, QRectF(480, Top, Right - 480, Bottom - Top - 8), sx, sy, L.t("tulot Y, mrd", "income Y, bn"),
             L.t("kulutus C, mrd", "consumption C, bn"), 15);
    ch.frame();
    ch.curve(
        0, sx.hi, [&](double v) { return a + b * v; }, colour::orange, 3);
    // The low-income point sits at 0.8 of one x step, far left of the latest year. There a/Y is
    // large, so its C/Y is visibly higher than at y1, which illustrates the "larger at low
    // incomes" sentence.
    const double yLow = sx.step * 0.8, cLow = a + b * yLow;
    // Ray from the origin through (y1, c1): its slope is c1/y1, so at x = sx.hi its height is
    // c1/y1·sx.hi.
    ch.segment(0, 0, sx.hi, c1 / y1 * sx.hi, colour::blue, 2, Qt::DashLine);
    // Ray through the low point, drawn up to the top of the y scale rather than the right edge,
    // because its steeper slope cLow/yLow would leave the plot first. The x end is where slope·x
    // equals sy.hi.
    ch.segment(0, 0, sy.hi * yLow / cLow, sy.hi, colour::purple, 2, Qt::DashLine);
    ch.dots({yLow}, {cLow}, colour::purple, 6);
    ch.label(yLow, cLow, QStringLiteral("C/Y = ") + L.n(cLow / yLow, 3), colour::purple, Qt::AlignLeft | Qt::AlignTop, 14, true);
    // The slope triangle starts 2.5 x steps left of the latest income and is one step wide. Its
    // rise is b·dY, so the ΔC label equals the slope times ΔY; for example, with a step of 20 and
    // b = 0.6, ΔC = 12.0.
    const double dY = sx.step, x0 = y1 - 2.5 * sx.step;
    // Horizontal leg at height C(x0), from x0 to x0 + dY.
    ch.segment(x0, a + b * x0, x0 + dY, a + b * x0, colour::green, 2.5);
    // Vertical leg at x0 + dY, rising from C(x0) to C(x0 + dY), which closes the triangle under
    // the orange line.
    ch.segment(x0 + dY, a + b * x0, x0 + dY, a + b * (x0 + dY), colour::green, 2.5);
    ch.label(x0 + dY / 2, a + b * x0, QStringLiteral("ΔY = ") + L.n(dY, 0), colour::green, Qt::AlignBottom, 15, true);
    ch.label(x0 + dY, a + b * (x0 + dY / 2), QStringLiteral("ΔC = ") + L.n(b * dY, 1), colour::green, Qt::AlignRight, 15, true);
    ch.dots({y1}, {c1}, colour::blue, 6);
    ch.label(y1, c1, QString::number(last) + QStringLiteral(": C/Y = ") + L.n(c1 / y1, 3), colour::blue,
             Qt::AlignLeft | Qt::AlignTop, 14, true);
    ch.legend({{L.t("kulutusfunktio, kulmakerroin ", "consumption function, slope ") + L.n(b, 3), colour::orange},
               {L.t("suora origosta pisteeseen", "line from the origin to a point"), colour::blue}});
    return SourceSeries(L) + QStringLiteral(", ") + SourceListing(L);
}

// Shows the derivative as the limit of secant slopes for Q = 10·√L at L = 4, in both a table and a
// chart. It uses no Economy data and returns an empty string instead of a source credit.
QString p2(Canvas& c, const Economy&)
{
    const Lang& L = c.lang();
    // Production function used by the table, the curve and the secants; its derivative is 5/√L,
    // which appears below as the literal 5.0 / std::sqrt(x0).
    auto Q = [](double l) { return 10.0 * std::sqrt(l); };
    // Point of tangency: Q(4) = 20, and the tangent slope is 5/√4 = 2.5.
    const double x0 = 4;
    // Secant steps, largest first, so the table rows approach the limit from above. Traced: h = 12
    // gives (Q(16) − 20)/12 = 20/12 ≈ 1.667; h = 5 gives (30 − 20)/5 = 2.000; h = 1.5 gives
    // (Q(5.5) − 20)/1.5 ≈ 2.301.
    const std::vector<std::pair<double, QColor>> secants{{12, colour::purple}, {5, colour::green}, {1.5, colour::red}};

    double y = Top + 4;
    y += c.text(QRectF(Left, y, 430, 300),
                para(L.t("Käyrän jyrkkyys vaihtelee kohdasta toiseen. <b>Derivaatta</b> %1 on käyrän jyrkkyys "
                         "kohdassa %2: pisteeseen piirretyn <b>tangentin</b> kulmakerroin.",
                         "The steepness of a curve varies from point to point. The <b>derivative</b> %1 is the "
                         "steepness at %2: the slope of the <b>tangent</b> drawn at the point.")
                         .arg(it(QStringLiteral("f′")) + QStringLiteral("(") + it(QStringLiteral("x")) + QStringLiteral(")"),
                              it(QStringLiteral("x"))))
                    + para(L.t("Se saadaan sekanttien kulmakertoimista, kun väli %1 kutistuu kohti nollaa:",
                               "It is what the slopes of the secants approach as the step %1 shrinks towards zero:")
                               .arg(it(QStringLiteral("h")))),
                19);
    c.box(QRectF(Left, y, 430, 86));
    c.formula(QRectF(Left, y + 4, 430, 78),
              {F(it(QStringLiteral("f′")) + QStringLiteral("(") + it(QStringLiteral("x")) + QStringLiteral(") = lim<sub>")
                 + it(QStringLiteral("h")) + QStringLiteral("→0</sub>")),
               Frac(it(QStringLiteral("f")) + QStringLiteral("(") + it(QStringLiteral("x")) + QStringLiteral(" + ")
                        + it(QStringLiteral("h")) + QStringLiteral(") − ") + it(QStringLiteral("f")) + QStringLiteral("(")
                        + it(QStringLiteral("x")) + QStringLiteral(")"),
                    it(QStringLiteral("h")))},
              23);
    // Fixed advance past the 86-high formula box plus a 14-unit gap, matching the box drawn above.
    y += 100;
    y += c.text(
        QRectF(Left, y, 430, 200),
        para(L.t("Esimerkki: tuotantofunktio %1, jossa %2 on työpanos. Derivaatta on <b>työn rajatuottavuus</b>: "
                 "lisätuotos yhdestä lisätyöntekijästä. Se pienenee, kun %2 kasvaa.",
                 "Example: a production function %1, where %2 is labour input. The derivative is the "
                 "<b>marginal product of labour</b>: the extra output of one more worker. It falls as %2 grows.")
                 .arg(it(QStringLiteral("Q")) + QStringLiteral(" = 10·√") + it(QStringLiteral("L")), it(QStringLiteral("L")))),
        19);
    // Header row first; each secant then adds one row, so the limit row added after the loop has
    // index 4.
    std::vector<QStringList> rows{{it(QStringLiteral("h")), L.t("sekantin kulmakerroin", "slope of the secant")}};
    for (const auto& [h, col] : secants)
        rows.push_back({coloured(L.n(h, 1), col), L.n((Q(x0 + h) - Q(x0)) / h, 3)});
    // Final row shows the exact tangent slope, 2.500, rather than a further secant. The trailing
    // {4} passed to c.table is the index of this row.
    rows.push_back({QStringLiteral("→ 0"), bold(L.n(5.0 / std::sqrt(x0), 3) + L.t(" = tangentti", " = tangent"))});
    c.table(QPointF(Left, y + 4), {110, 300}, rows, {Qt::AlignCenter, Qt::AlignRight}, 17, 32, {4});

    // Fixed scales: L runs from 0 to 20 and Q from 0 to 50, which covers Q(20) ≈ 44.7.
    const Scale sx = NiceScale(0, 20, 4), sy = NiceScale(0, 50, 5);
    Chart ch(c, QRectF(500, Top, Right - 500, Bottom - Top - 8), sx, sy, L.t("työpanos L", "labour input L"),
             L.t("tuotos Q", "output Q"), 15);
    ch.frame();
    ch.curve(0, 20, Q, colour::blue, 3.5);
    for (const auto& [h, col] : secants) {
        // Same slope value as the matching table row, so the dashed lines agree with the numbers
        // on the left.
        const double s = (Q(x0 + h) - Q(x0)) / h;
        // Each secant is drawn from L = 1 to 3 past its far point, capped at 20. It passes through
        // (4, 20) and its dot at (x0 + h, Q(x0 + h)); for h = 12 the end is min(20, 19) = 19.
        ch.curve(
            1, std::min(20.0, x0 + h + 3), [&, s](double v) { return Q(x0) + s * (v - x0); }, col, 1.8, Qt::DashLine);
        ch.dots({x0 + h}, {Q(x0 + h)}, col, 5);
    }
    // Analytic derivative 5/√L at L = 4, giving 2.5; the same value as the table's last row.
    const double slope = 5.0 / std::sqrt(x0);
    // The tangent line through (4, 20) is drawn across L from 0 to 14, longer than any secant, so
    // it stands out.
    ch.curve(
        0, 14, [&](double v) { return Q(x0) + slope * (v - x0); }, colour::orange, 3);
    ch.dots({x0}, {Q(x0)}, colour::orange, 7);
    ch.label(x0, Q(x0), QStringLiteral("L = 4, Q = 20"), colour::orange, Qt::AlignRight | Qt::AlignBottom, 15, true);
    // The legend uses green for all secants even though each secant has its own colour.
    ch.legend({{QStringLiteral("Q = 10·√L"), colour::blue},
               {L.t("tangentti, kulmakerroin ", "tangent, slope ") + L.n(slope, 1), colour::orange},
               {L.t("sekantit", "secants"), colour::green}},
              Chart::BottomRight);
    return QString();
}

// Lays out a table of common derivative rules with economic examples, then two note boxes on
// partial derivatives and on zero derivatives at extremes. It reads no Economy data and returns an
// empty string.
QString p3(Canvas& c, const Economy&)
{
    const Lang& L = c.lang();
    // Italic symbol strings shared by the table cells and the notes.
    const QString x = it(QStringLiteral("x")), a = it(QStringLiteral("a")), b = it(QStringLiteral("b")),
                  n = it(QStringLiteral("n")), t = it(QStringLiteral("t")), g = it(QStringLiteral("g"));
    std::vector<QStringList> rows{
        {L.t("funktio", "function"), L.t("derivaatta", "derivative"), L.t("esimerkki", "example")},
        {a, QStringLiteral("0"), L.t("autonominen kulutus ei riipu tuloista", "autonomous consumption: no income effect")},
        {a + QStringLiteral(" + ") + b + QStringLiteral("·") + x, b,
         L.t("rajataipumus kuluttaa", "marginal propensity to consume")},
        {x + QStringLiteral("<sup>") + n + QStringLiteral("</sup>"),
         n + QStringLiteral("·") + x + QStringLiteral("<sup>") + n + QStringLiteral("−1</sup>"),
         L.t("kustannus %1<sup>2</sup> kasvaa nopeudella 2%1", "a cost %1<sup>2</sup> rises at the rate 2%1")},
        {QStringLiteral("10·√") + x, QStringLiteral("5 / √") + x, L.t("työn rajatuottavuus", "marginal product of labour")},
        {QStringLiteral("e<sup>") + g + t + QStringLiteral("</sup>"),
         g + QStringLiteral("·e<sup>") + g + t + QStringLiteral("</sup>"), L.t("kasvu nopeudella %1", "growth at the rate %1")},
        {QStringLiteral("ln ") + x, QStringLiteral("1 / ") + x,
         L.t("d ln %1 = d%1 / %1: suhteellinen muutos", "d ln %1 = d%1 / %1: the relative change").arg(x)},
        {it(QStringLiteral("f")) + QStringLiteral("(") + x + QStringLiteral(") + ") + it(QStringLiteral("h"))
             + QStringLiteral("(") + x + QStringLiteral(")"),
         it(QStringLiteral("f′")) + QStringLiteral(" + ") + it(QStringLiteral("h′")),
         L.t("summan derivaatta", "derivative of a sum")},
        {it(QStringLiteral("f")) + QStringLiteral("(") + it(QStringLiteral("u")) + QStringLiteral("(") + x + QStringLiteral("))"),
         it(QStringLiteral("f′")) + QStringLiteral("(") + it(QStringLiteral("u")) + QStringLiteral(")·")
             + it(QStringLiteral("u′")) + QStringLiteral("(") + x + QStringLiteral(")"),
         L.t("ketjusääntö", "chain rule")},
    };
    // Rows are indexed with the header at 0, so row 3 is xⁿ and row 5 is e^(gt). Their example
    // texts contain %1 and are filled here, so reordering or inserting rows must update these two
    // indices.
    rows[3][2] = rows[3][2].arg(x);
    rows[5][2] = rows[5][2].arg(g);
    double y = Top + 4;
    y += c.text(QRectF(Left, y, Right - Left, 80),
                para(L.t("Derivaattaa ei tarvitse laskea raja-arvona joka kerta: tavallisimmille funktioille on "
                         "valmiit säännöt.",
                         "The derivative need not be found as a limit every time: the common functions have ready "
                         "rules.")),
                19);
    // c.table returns its drawn height, which positions the first note box below it.
    const double th
        = c.table(QPointF(Left + 20, y + 4), {200, 200, 510}, rows, {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft}, 19, 40);
    y += th + 22;
    // The first note's height is added to y. The second note is placed 14 units below it and is
    // the last block, so its height is not kept.
    y += c.noteBox(QRectF(Left + 20, y, 910, 0), L.t("Usean muuttujan funktio", "A function of several variables"),
                   L.t("Osittaisderivaatta ∂%1/∂%2 on derivaatta %2:n suhteen, kun muut muuttujat pidetään vakioina. "
                       "Esimerkiksi mallin kulutusyhtälössä ∂C/∂Y on tulojen vaikutus kulutukseen, kun edellisen vuoden "
                       "kulutus ei muutu.",
                       "The partial derivative ∂%1/∂%2 is the derivative with respect to %2 while the other variables are "
                       "held fixed. In the model's consumption equation, for example, ∂C/∂Y is the effect of income on "
                       "consumption while last year's consumption stays as it was.")
                       .arg(it(QStringLiteral("f")), x),
                   18);
    c.noteBox(QRectF(Left + 20, y + 14, 910, 0), L.t("Huippu ja pohja", "Top and bottom"),
              L.t("Funktion huipussa tai pohjalla derivaatta on nolla. Tappiofunktion (%1&nbsp;−&nbsp;%2)<sup>2</sup> derivaatta "
                  "2(%1&nbsp;−&nbsp;%2) on nolla juuri tavoitteessa %1&nbsp;=&nbsp;%2: tappio on siinä pienimmillään.",
                  "At the top or the bottom of a function the derivative is zero. The derivative of the loss function "
                  "(%1 − %2)² is 2(%1 − %2), zero exactly at the target %1 = %2, where the loss is smallest.")
                  .arg(it(QStringLiteral("y")), it(QStringLiteral("y")) + QStringLiteral("*")),
              18);
    return QString();
}

// Compares five consumption theories. It reads regressions "CEPF-T1" to "CEPF-T5" and derives for
// each the short-run propensity b (YHDF coefficient), the lag weight c (CEPF1 coefficient) and the
// long-run propensity b/(1 − c). It then shows them in a table and a paired bar chart, and lists
// the theory names under the chart.
QString p4(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    // One row of the comparison; lag stays 0 when a regression has no CEPF1 term only if modelCoef
    // returns 0 for it, which this code does not check.
    struct Theory {
        QString name;
        double shortRun = 0, longRun = 0, lag = 0;
    };
    std::vector<Theory> th;
    for (int k = 1; k <= 5; ++k) {
        const Regression r = e.regression(QStringLiteral("CEPF-T") + QString::number(k), L.en ? 1 : 0);
        Theory t;
        // Keeps the text after the first colon, then repeats this on the remainder, so the text
        // after the second colon remains. When no colon is left, indexOf gives −1 and mid(0) keeps
        // the whole string.
        t.name = r.theory.mid(r.theory.indexOf(u':') + 1).trimmed();
        t.name = t.name.mid(t.name.indexOf(u':') + 1).trimmed();
        t.shortRun = r.modelCoef(QStringLiteral("YHDF"));
        t.lag = r.modelCoef(QStringLiteral("CEPF1"));
        // Steady state C = a + c·C + b·Y gives dC/dY = b/(1 − c); for example b = 0.3 and c = 0.6
        // give 0.75. When c is 1 or more there is no finite steady state, and 0 is stored instead.
        t.longRun = t.lag < 1 ? t.shortRun / (1 - t.lag) : 0;
        th.push_back(t);
    }
    // One-based theory number compared with k + 1 below. It is also passed as the highlighted
    // table row, since the header is row 0 and theory k sits in row k.
    const int basicTheory = e.basic.Path[5];

    double y = Top + 4;
    y += c.text(QRectF(Left, y, 440, 300),
                para(L.t("Mallin kulutusteorioissa kulutus voi riippua myös edellisen vuoden kulutuksesta:",
                         "In some of the model's consumption theories consumption also depends on last year's "
                         "consumption:")),
                19);
    c.box(QRectF(Left, y, 440, 56));
    c.formula(QRectF(Left, y + 4, 440, 48),
              {F(it(QStringLiteral("C")) + QStringLiteral("<sub>") + it(QStringLiteral("t")) + QStringLiteral("</sub> = ")
                 + it(QStringLiteral("a")) + QStringLiteral(" + ") + it(QStringLiteral("c")) + QStringLiteral("·")
                 + it(QStringLiteral("C")) + QStringLiteral("<sub>") + it(QStringLiteral("t")) + QStringLiteral("−1</sub> + ")
                 + it(QStringLiteral("b")) + QStringLiteral("·") + it(QStringLiteral("Y")) + QStringLiteral("<sub>")
                 + it(QStringLiteral("t")) + QStringLiteral("</sub>"))},
              22);
    // Fixed advance past the 56-high equation box plus a 14-unit gap.
    y += 70;
    y += c.text(
        QRectF(Left, y, 440, 400),
        para(L.t("<b>Lyhyen aikavälin</b> rajataipumus on derivaatta ∂%1/∂%2&nbsp;=&nbsp;%3: tulojen vaikutus samana vuonna.",
                 "The <b>short-run</b> marginal propensity is the derivative ∂%1/∂%2 = %3: the effect of income in "
                 "the same year.")
                 .arg(it(QStringLiteral("C")), it(QStringLiteral("Y")), it(QStringLiteral("b"))))
            + para(
                L.t("<b>Pitkällä aikavälillä</b> kulutus asettuu, %1&nbsp;=&nbsp;%2, ja derivaatta on %3&nbsp;/&nbsp;(1&nbsp;−&nbsp;%4): "
                    "tulojen muutos vaikuttaa vähitellen täysin.",
                    "In the <b>long run</b> consumption settles, %1&nbsp;=&nbsp;%2, and the derivative is %3&nbsp;/&nbsp;(1&nbsp;−&nbsp;%4): "
                    "a change of income has its full effect little by little.")
                    .arg(it(QStringLiteral("C")) + QStringLiteral("<sub>") + it(QStringLiteral("t")) + QStringLiteral("</sub>"),
                         it(QStringLiteral("C")) + QStringLiteral("<sub>") + it(QStringLiteral("t")) + QStringLiteral("−1</sub>"),
                         it(QStringLiteral("b")), it(QStringLiteral("c")))),
        19);
    std::vector<QStringList> rows{{L.t("teoria", "theory"), QStringLiteral("b"), QStringLiteral("c"), L.t("pitkä", "long run")}};
    for (size_t k = 0; k < th.size(); ++k)
        rows.push_back(
            {QString::number(k + 1) + (static_cast<int>(k) + 1 == basicTheory ? L.t(" (perus)", " (basic)") : QString()),
             L.n(th[k].shortRun, 3), L.n(th[k].lag, 3), L.n(th[k].longRun, 3)});
    c.table(QPointF(Left, y + 2), {140, 95, 95, 110}, rows, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight}, 17,
            30, {basicTheory});

    // The y axis is fixed at 0 to 1.2, so a long-run value above 1.2 would run past the plot.
    const Scale sy{0, 1.2, 0.2, 1};
    // The x scale from 0.4 to 5.6 centres the five theories at x = 1 to 5 with half a unit of
    // margin on each side. The plot is 130 units shorter than on other pages to leave room for the
    // name list below.
    Chart ch(c, QRectF(500, Top, Right - 500, Bottom - Top - 130), Scale{0.4, 5.6, 1, 0}, sy,
             L.t("kulutusteoria", "consumption theory"), L.t("rajataipumus kuluttaa", "marginal propensity to consume"), 15);
    ch.frame(false, true);
    for (size_t k = 0; k < th.size(); ++k) {
        const double x = static_cast<double>(k) + 1;
        // Bars sit 0.18 either side of the theory position and are 0.33 wide, so each pair has a
        // gap of 0.03 between the bars.
        ch.bar(x - 0.18, 0, th[k].shortRun, 0.33, colour::blue);
        ch.bar(x + 0.18, 0, th[k].longRun, 0.33, colour::orange);
        ch.label(x - 0.18, th[k].shortRun, L.n(th[k].shortRun, 2), colour::blue, Qt::AlignTop, 12, true);
        ch.label(x + 0.18, th[k].longRun, L.n(th[k].longRun, 2), colour::orange, Qt::AlignTop, 12, true);
    }
    ch.legend({{L.t("lyhyt aikaväli b", "short run b"), colour::blue},
               {L.t("pitkä aikaväli b/(1 − c)", "long run b/(1 − c)"), colour::orange}});
    // Numbered theory names, one per line, written in muted text under the chart in the space left
    // by its shorter height.
    QString names;
    for (size_t k = 0; k < th.size(); ++k)
        names += QString::number(k + 1) + QStringLiteral(" ") + th[k].name + QStringLiteral("<br>");
    c.text(QRectF(520, Bottom - 116, Right - 520, 116), names, 15, colour::muted);
    return SourceListing(L);
}

// Builds the multiplier page. The textbook value 1/(1 − b) comes from the "CEPF-T4" YHDF
// coefficient. It is compared with the model's own response, taken as the difference between the
// shocked and baseline solutions in the first two years after the base year, for GDP and its
// demand parts.
QString p5(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    // Always reads version 0 of the regression, whatever the page language.
    const Regression r4 = e.regression(QStringLiteral("CEPF-T4"), 0);
    const double b = r4.modelCoef(QStringLiteral("YHDF"));
    const int y1 = e.baseYear + 1;
    // Change of a variable from the baseline solution. The index y counts years from the base
    // year, so y = 1 is baseYear + 1, matching y1 and the axis labels below.
    auto d = [&](const char* sym, int y) {
        const auto k = static_cast<size_t>(e.endoIndex(QString::fromLatin1(sym)));
        return e.shockAlt[static_cast<size_t>(y)][k] - e.shockBase[static_cast<size_t>(y)][k];
    };
    // Size of the public consumption increase. Dividing a GDP change by it gives the model
    // multiplier; for example, a GDP rise of 0.6 bn from a 1 bn shock is a multiplier of 0.60.
    const double G = e.shockSize;

    double y = Top + 4;
    y += c.text(
        QRectF(Left, y, 440, 300),
        para(L.t("Yksinkertaisessa mallissa %1 ja %2. Sijoittamalla saadaan %3, ja derivaatta julkisen "
                 "kulutuksen %4 suhteen on <b>kerroin</b>:",
                 "In a simple model %1 and %2. Substituting gives %3, and the derivative with respect to public "
                 "consumption %4 is the <b>multiplier</b>:")
                 .arg(nb(it(QStringLiteral("Y")) + QStringLiteral(" = ") + it(QStringLiteral("C")) + QStringLiteral(" + ")
                         + it(QStringLiteral("G"))),
                      nb(it(QStringLiteral("C")) + QStringLiteral(" = ") + it(QStringLiteral("a")) + QStringLiteral(" + ")
                         + it(QStringLiteral("b")) + QStringLiteral("·") + it(QStringLiteral("Y"))),
                      nb(it(QStringLiteral("Y")) + QStringLiteral(" = (") + it(QStringLiteral("a")) + QStringLiteral(" + ")
                         + it(QStringLiteral("G")) + QStringLiteral(") / (1 − ") + it(QStringLiteral("b")) + QStringLiteral(")")),
                      it(QStringLiteral("G")))),
        19);
    c.box(QRectF(Left, y, 440, 80));
    c.formula(QRectF(Left, y + 4, 440, 72),
              {Frac(QStringLiteral("d") + it(QStringLiteral("Y")), QStringLiteral("d") + it(QStringLiteral("G"))),
               F(QStringLiteral("=")), Frac(QStringLiteral("1"), QStringLiteral("1 − ") + it(QStringLiteral("b"))),
               F(QStringLiteral("=")), Frac(QStringLiteral("1"), QStringLiteral("1 − ") + L.n(b, 4)),
               F(QStringLiteral("= ") + L.n(1 / (1 - b), 2))},
              22);
    // Fixed advance past the 80-high formula box plus a 14-unit gap.
    y += 94;
    y += c.text(QRectF(Left, y, 440, 400),
                para(L.t("Orso-mallissa kerroin on paljon pienempi. Kun valtion kulutusta lisätään %1 mrd vuosina %2 ja "
                         "%3, BKT kasvaa %4 ja %5 mrd: kerroin on %6 ja %7.",
                         "In the Orso model the multiplier is much smaller. When central government consumption is raised "
                         "by %1 bn in %2 and %3, GDP grows by %4 and %5 bn: a multiplier of %6 and %7.")
                         .arg(L.n(G, 0))
                         .arg(y1)
                         .arg(y1 + 1)
                         .arg(L.n(d("QGDF", 1), 1), L.n(d("QGDF", 2), 1), L.n(d("QGDF", 1) / G, 2), L.n(d("QGDF", 2) / G, 2)))
                    + para(L.t("Osa kysynnästä vuotaa tuontiin, osa tuloista veroihin ja säästöön, ja perusteorian "
                               "kulutus reagoi tuloihin viiveellä.",
                               "Part of the demand leaks into imports, part of the income into taxes and saving, and "
                               "consumption in the basic theory responds to income with a lag.")),
                19);
    // Picks which explanation follows the note: a second-year GDP effect larger than the first
    // year's uses the slow-response text, otherwise the rising-prices text. Both name the second
    // year.
    const bool grows = d("QGDF", 2) > d("QGDF", 1);
    c.noteBox(QRectF(Left, y + 10, 440, 0), L.t("Miten mallin kerroin lasketaan", "How the model's multiplier is found"),
              L.t("Malli ratkaistaan kahdesti, ilman lisäystä ja sen kanssa, ja muutosten suhde ΔBKT / ΔG on derivaatan "
                  "likiarvo.",
                  "The model is solved twice, without and with the rise, and the ratio of the changes ΔGDP / ΔG "
                  "approximates the derivative.")
                  + QStringLiteral(" ")
                  + (grows ? L.t("Vuoden %1 kerroin on suurempi, koska kulutus ja investoinnit ehtivät reagoida.",
                                 "The multiplier of %1 is larger, because consumption and investment have had time to "
                                 "respond.")
                           : L.t("Vuoden %1 kerroin on pienempi: hinnat ja palkat ehtivät nousta ja heikentää kysyntää.",
                                 "The multiplier of %1 is smaller: prices and wages have had time to rise and weaken "
                                 "demand."))
                        .arg(y1 + 1),
              16);

    struct Item {
        const char* sym;
        const char* fi;
        const char* en;
        QColor col;
    };
    // Bar order and colours for each year group; the same list builds the legend, so the two
    // always match.
    const std::vector<Item> items{{"CEGF", "julkinen kulutus", "public consumption", colour::muted},
                                  {"QGDF", "BKT", "GDP", colour::blue},
                                  {"CEPF", "yksityinen kulutus", "private consumption", colour::green},
                                  {"IFTF", "investoinnit", "investment", colour::purple},
                                  {"MGSF", "tuonti", "imports", colour::red}};
    // Starts from the shock size so the scale at least covers the public consumption bar. The 1.6
    // factor below leaves headroom above the tallest bar for its value label.
    double hi = G;
    for (const Item& it2 : items)
        for (int yy = 1; yy <= 2; ++yy)
            hi = std::max(hi, d(it2.sym, yy));
    Chart ch(c, QRectF(500, Top, Right - 500, Bottom - Top - 8), Scale{0.4, 2.6, 1, 0}, NiceScale(0, hi * 1.6, 5), QString(),
             L.t("muutos perusennusteesta, mrd", "change from the basic forecast, bn"), 15);
    ch.frame(false, true, false);
    // Each year group spans 0.8 of a unit, split evenly among the five items: w = 0.16.
    const double w = 0.8 / items.size();
    for (int yy = 1; yy <= 2; ++yy) {
        for (size_t k = 0; k < items.size(); ++k) {
            // Centres group yy on x = yy. For yy = 1, item 0 is at 1 − 0.4 + 0.08 = 0.68 and item
            // 4 at 1.32. Each bar is 0.85·w wide, which leaves a small gap between neighbours.
            const double x = yy - 0.4 + w * (k + 0.5);
            const double v = d(items[k].sym, yy);
            ch.bar(x, 0, v, w * 0.85, items[k].col);
            // Value labels sit at the bar top, or at the axis for a negative change, so a falling
            // item's label is not drawn below zero.
            ch.label(x, std::max(v, 0.0), L.n(v, 1), items[k].col, Qt::AlignTop, 13, true);
        }
        // The year caption is centred under each group, just below the plot area. It is drawn on
        // the canvas because the chart is built with no x-axis title.
        c.plain(QRectF(ch.px(yy) - 60, ch.plot().bottom() + 6, 120, 22), QString::number(e.baseYear + yy), 16, colour::ink,
                Qt::AlignCenter, true);
    }
    std::vector<std::pair<QString, QColor>> leg;
    for (const Item& it2 : items)
        leg.push_back({L.t(it2.fi, it2.en), it2.col});
    ch.legend(leg, Chart::TopRight);
    return SourceForecast(L) + QStringLiteral(", ") + SourceListing(L);
}

} // namespace

// Returns the derivative pages in display order, each with a Finnish title, an English title and
// the function that draws it.
std::vector<StudyPage> DerivativePages()
{
    return {
        {"Kulmakerroin: muutos jaettuna muutoksella", "The slope: change divided by change", p1},
        {"Derivaatta: käyrän jyrkkyys pisteessä", "The derivative: the slope of a curve at a point", p2},
        {"Derivoimissääntöjä", "Rules of differentiation", p3},
        {"Rajataipumus kuluttaa mallin teorioissa", "The marginal propensity to consume in the model", p4},
        {"Kerroin derivaattana", "The multiplier as a derivative", p5},
    };
}

} // namespace vemla::pictures
