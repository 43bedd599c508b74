// Study pages: the elasticity.

#include "tools/pictures/pages.h"

#include <cmath>

namespace vemla::pictures {

namespace {

// The definition page. It uses no model data and its source text is empty. The left column, 440
// wide, stacks text, a formula box, a table and an example. The right side draws a demand curve
// with the same example points. top grows by each block's returned height.
QString p1(Canvas& c, const Economy&)
{
    const Lang& L = c.lang();
    const QString x = it(QStringLiteral("x")), y = it(QStringLiteral("y"));
    double top = Top + 4;
    top += c.text(QRectF(Left, top, 440, 300),
                  para(L.t("<b>Jousto</b> kertoo, kuinka monta prosenttia %1 muuttuu, kun %2 muuttuu yhden prosentin.",
                           "The <b>elasticity</b> tells by how many per cent %1 changes when %2 changes by one per cent.")
                           .arg(y, x)),
                  19);
    // The box is 150 high and holds two formula rows, 70 high at offset 6 and 68 high at offset
    // 76. top then moves 164 past it, which is the box plus a gap of 14.
    c.box(QRectF(Left, top, 440, 150));
    c.formula(QRectF(Left, top + 6, 440, 70),
              {F(QStringLiteral("ε =")),
               Frac(QStringLiteral("Δ") + y + QStringLiteral(" / ") + y, QStringLiteral("Δ") + x + QStringLiteral(" / ") + x),
               F(QStringLiteral("=")), Frac(QStringLiteral("Δ") + y, QStringLiteral("Δ") + x), F(QStringLiteral("·")),
               Frac(x, y)},
              23);
    c.formula(QRectF(Left, top + 76, 440, 68),
              {F(QStringLiteral("ε =")), Frac(QStringLiteral("d") + y, QStringLiteral("d") + x), F(QStringLiteral("·")),
               Frac(x, y), F(L.t("(pienet muutokset)", "(small changes)"))},
              22);
    top += 164;
    top += c.text(QRectF(Left, top, 440, 300),
                  para(L.t("Jousto ei riipu yksiköistä: sama luku, mitattiinpa %1 euroina tai tonneina.",
                           "The elasticity does not depend on units: the same number whether %1 is measured in euros "
                           "or in tonnes.")
                           .arg(x)),
                  19);
    // The cells are rich text, so ">" and "<" are written as entities.
    std::vector<QStringList> rows{
        {QStringLiteral("|ε|"), L.t("nimitys", "name")},
        {QStringLiteral("&gt; 1"), L.t("joustava: %1 reagoi voimakkaasti", "elastic: %1 reacts strongly").arg(y)},
        {QStringLiteral("= 1"), L.t("yksikköjousto: sama prosentti", "unit elastic: the same per cent")},
        {QStringLiteral("&lt; 1"), L.t("joustamaton: %1 reagoi vähän", "inelastic: %1 reacts little").arg(y)}};
    // The table is drawn 4 below top, and its height plus a gap of 22 moves top down to the
    // example box.
    top += c.table(QPointF(Left, top + 4), {80, 360}, rows, {Qt::AlignCenter, Qt::AlignLeft}, 17, 32) + 22;
    c.noteBox(QRectF(Left, top, 440, 0), L.t("Esimerkki: tulojousto", "Example: the income elasticity"),
              L.t("Tulot kasvavat 2 % ja kulutus 1,5 %. Kulutuksen tulojousto on 1,5 % / 2 % = <b>0,75</b>.",
                  "Income grows by 2% and consumption by 1.5%. The income elasticity of consumption is 1.5% / 2% = "
                  "<b>0.75</b>."),
              17);

    // A demand curve with two points.
    auto Qd = [](double p) { return 150 - 5 * p; };
    // With Q = 150 − 5P, the prices 7..16 give quantities 115..70, exactly the x range 70..115. P
    // is drawn on the vertical axis, from 6 to 16 with ticks every 2.
    Chart ch(c, QRectF(500, Top, Right - 500, 420), Scale{70, 115, 5, 0}, Scale{6, 16, 2, 0},
             L.t("kysytty määrä Q", "quantity demanded Q"), L.t("hinta P", "price P"), 15);
    ch.frame();
    // P on the vertical axis: the demand curve as points (Q(P), P).
    std::vector<double> qs, ps;
    // A step of 0.5 gives 19 points along the straight demand line.
    for (double p = 7; p <= 16; p += 0.5) {
        qs.push_back(Qd(p));
        ps.push_back(p);
    }
    ch.line(qs, ps, colour::blue, 3);
    // The two green legs form a step from A (Q 100, P 10) up to price 12 and across to B (Q 90, P
    // 12). The vertical leg is ΔP and the horizontal leg is ΔQ.
    ch.segment(Qd(10), 10, Qd(10), 12, colour::green, 2.5);
    ch.segment(Qd(10), 12, Qd(12), 12, colour::green, 2.5);
    ch.dots({Qd(10), Qd(12)}, {10, 12}, colour::orange, 7);
    ch.label(Qd(10), 10, QStringLiteral("A"), colour::orange, Qt::AlignRight | Qt::AlignTop, 17, true);
    ch.label(Qd(12), 12, QStringLiteral("B"), colour::orange, Qt::AlignLeft | Qt::AlignBottom, 17, true);
    // Each change label sits at the middle of its leg: P 11 on the vertical leg and Q 95 on the
    // horizontal one.
    ch.label(Qd(10), 11, QStringLiteral("ΔP = +2"), colour::green, Qt::AlignRight, 15, true);
    ch.label((Qd(10) + Qd(12)) / 2, 12, QStringLiteral("ΔQ = −10"), colour::green, Qt::AlignTop, 15, true);
    ch.label(Qd(15.5), 15.5, L.t("kysyntä", "demand"), colour::blue, Qt::AlignRight, 15, true);
    // Its figures come from the same curve: 10 → 12 is +20 %, 100 → 90 is −10 %, and −10 / 20 =
    // −0.5.
    c.noteBox(QRectF(500, Top + 434, Right - 500, 0),
              L.t("Esimerkki: kysynnän hintajousto", "Example: the price elasticity of demand"),
              L.t("Hinta nousee 10:stä 12:een (+20 %), ja kysytty määrä laskee 100:sta 90:een (−10 %).<br>"
                  "ε = −10 % / +20 % = <b>−0,5</b>: kysyntä on joustamatonta.",
                  "The price rises from 10 to 12 (+20%) and the quantity demanded falls from 100 to 90 (−10%).<br>"
                  "ε = −10% / +20% = <b>−0.5</b>: demand is inelastic."),
              17);
    return QString();
}

// Uses the model's own coefficients of consumption theory CEPF-T4. They are always taken from the
// Finnish listing, because only numbers are needed. Income is the last data year of YHDF. ε =
// bY/(a + bY). Example: a = 10, b = 0.5 and Y = 100 give C = 60 and ε = 50/60 ≈ 0.833.
QString p2(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const Regression r = e.regression(QStringLiteral("CEPF-T4"), 0);
    const double a = r.modelCoef(QStringLiteral("CNST")), b = r.modelCoef(QStringLiteral("YHDF"));
    const YearSeries Y = e.series(QStringLiteral("YHDF"));
    const int last = Y.last();
    const double y1 = Y.at(last), c1 = a + b * y1, eps = b * y1 / c1;

    double top = Top + 4;
    top += c.text(
        QRectF(Left, top, 450, 300),
        para(L.t("Lineaarisen funktion %1 jousto muuttuu pisteestä toiseen, vaikka kulmakerroin pysyy samana:",
                 "The elasticity of a linear function %1 changes from point to point although the slope stays the "
                 "same:")
                 .arg(nb(it(QStringLiteral("C")) + QStringLiteral(" = ") + it(QStringLiteral("a")) + QStringLiteral(" + ")
                         + it(QStringLiteral("b")) + QStringLiteral("·") + it(QStringLiteral("Y"))))),
        19);
    c.box(QRectF(Left, top, 450, 80));
    c.formula(QRectF(Left, top + 4, 450, 72),
              {F(QStringLiteral("ε = ") + it(QStringLiteral("b")) + QStringLiteral(" ·")),
               Frac(it(QStringLiteral("Y")), it(QStringLiteral("C"))), F(QStringLiteral("=")),
               Frac(it(QStringLiteral("b")) + it(QStringLiteral("Y")),
                    it(QStringLiteral("a")) + QStringLiteral(" + ") + it(QStringLiteral("b")) + it(QStringLiteral("Y")))},
              23);
    top += 94;
    // The figures are formatted by L.n and L.pc, which record each one as a quoted figure so a
    // test can recompute them. L.pc(eps, 2) states the response to a 1 % rise in income.
    top += c.noteBox(QRectF(Left, top, 450, 0),
                     L.t("Mallin kulutusfunktio vuonna %1", "The model's consumption function in %1").arg(last),
                     L.t("%1<br>Tulot %2 mrd → kulutus %3 mrd<br>ε = %4 · %2 / %3 = <b>%5</b><br>"
                         "Kun tulot kasvavat 1 %, kulutus kasvaa %6.",
                         "%1<br>Income %2 bn → consumption %3 bn<br>ε = %4 · %2 / %3 = <b>%5</b><br>"
                         "When income grows by 1%, consumption grows by %6.")
                         .arg(QStringLiteral("C = ") + L.n(a, 2) + QStringLiteral(" + ") + L.n(b, 4) + QStringLiteral("·Y"),
                              L.n(y1, 1), L.n(c1, 1), L.n(b, 4), L.n(eps, 3), L.pc(eps, 2)),
                     17);
    c.text(QRectF(Left, top + 14, 450, Bottom - top - 14),
           para(L.t("Koska vakiotermi %1 on positiivinen, jousto on alle 1: kulutus kasvaa prosentteina hitaammin kuin "
                    "tulot, ja kulutuksen osuus tuloista pienenee tulojen kasvaessa. Suurilla tuloilla jousto lähestyy "
                    "ykköstä.",
                    "Because the constant %1 is positive, the elasticity is below 1: consumption grows more slowly than "
                    "income in per cent, and the share of consumption in income falls as income grows. At high incomes "
                    "the elasticity approaches one.")
                    .arg(it(QStringLiteral("a")))),
           19);

    // The income axis runs to 1.3 times the last income, so the curve continues past the data
    // point toward ε = 1.
    const Scale sx = NiceScale(0, y1 * 1.3, 6);
    Chart ch(c, QRectF(520, Top, Right - 520, Bottom - Top - 8), sx, Scale{0.7, 1.0, 0.05, 2},
             L.t("tulot Y, mrd", "income Y, bn"), L.t("tulojousto ε", "income elasticity ε"), 15);
    ch.frame();
    // The curve starts where ε = 0.7, the bottom of the y scale. Solving bx/(a + bx) = 0.7 gives x
    // = 0.7a/(0.3b), for example 46.7 when a = 10 and b = 0.5. The + 1 keeps the start just inside
    // the plot.
    ch.curve(
        0.7 * a / (0.3 * b) + 1, sx.hi, [&](double v) { return b * v / (a + b * v); }, colour::orange, 3);
    // The dashed line at ε = 1 is the value the curve approaches as income grows.
    ch.segment(sx.lo, 1, sx.hi, 1, colour::muted, 1.5, Qt::DashLine);
    ch.dots({y1}, {eps}, colour::blue, 6);
    ch.label(y1, eps, QString::number(last) + QStringLiteral(": ε = ") + L.n(eps, 3), colour::blue,
             Qt::AlignBottom | Qt::AlignRight, 15, true);
    ch.label(sx.hi, 1, L.t("ε = 1", "ε = 1"), colour::muted, Qt::AlignLeft | Qt::AlignBottom, 14);
    return SourceSeries(L) + QStringLiteral(", ") + SourceListing(L);
}

// The constant-elasticity page. The left chart shows y = x^ε in levels and the right chart shows
// the same functions in logs, for ε = 0.5, 1 and 2. Each ε keeps one colour on both charts. No
// model data is used.
QString p3(Canvas& c, const Economy&)
{
    const Lang& L = c.lang();
    const QString x = it(QStringLiteral("x")), y = it(QStringLiteral("y")), A = it(QStringLiteral("A"));
    double top = Top + 4;
    top += c.text(QRectF(Left, top, Right - Left, 100),
                  para(L.t("Kun funktio on muotoa %1, sen jousto on kaikkialla sama ε. Logaritmi tekee siitä lineaarisen: "
                           "log-log-yhtälön kerroin <b>on</b> jousto.",
                           "When a function has the form %1, its elasticity is the same ε everywhere. The logarithm makes it "
                           "linear: the coefficient of a log-log equation <b>is</b> the elasticity.")
                           .arg(nb(y + QStringLiteral(" = ") + A + QStringLiteral("·") + x + QStringLiteral("<sup>ε</sup>")))),
                  19);
    c.box(QRectF(Left + 150, top, 650, 60));
    c.formula(QRectF(Left + 150, top + 4, 650, 52),
              {F(y + QStringLiteral(" = ") + A + QStringLiteral("·") + x + QStringLiteral("<sup>ε</sup> &nbsp; ⇔ &nbsp; ln ") + y
                 + QStringLiteral(" = ln ") + A + QStringLiteral(" + ε · ln ") + x)},
              24);
    top += 74;

    const std::vector<std::pair<double, QColor>> es{{0.5, colour::blue}, {1.0, colour::green}, {2.0, colour::orange}};
    const double h = Bottom - top - 84;
    // With A = 1, the x range 0..3 and the y range 0..9 let the steepest curve, x², end at the top
    // corner (3² = 9).
    Chart a(c, QRectF(Left, top, 450, h), NiceScale(0, 3, 6), NiceScale(0, 9, 3), QStringLiteral("x"), QStringLiteral("y"), 15);
    a.frame();
    for (const auto& [ep, col] : es)
        a.curve(
            0, 3, [ep = ep](double v) { return std::pow(v, ep); }, col, 3);
    // L.n writes 0.5 with a decimal comma in Finnish, while the integer elasticities are plain
    // text.
    a.legend({{QStringLiteral("ε = ") + L.n(0.5, 1), colour::blue},
              {QStringLiteral("ε = 1"), colour::green},
              {QStringLiteral("ε = 2"), colour::orange}});
    // In logs each function is the line ln y = ε·ln x through the origin, so its slope is ε.
    Chart b(c, QRectF(520, top, Right - 520, h), Scale{-1.5, 1.5, 0.5, 1}, Scale{-2, 2, 1, 0}, QStringLiteral("ln x"),
            QStringLiteral("ln y"), 15);
    b.frame();
    for (const auto& [ep, col] : es)
        b.curve(
            -1.5, 1.5, [ep = ep](double v) { return ep * v; }, col, 3);
    b.legend({{L.t("kulmakerroin ", "slope ") + L.n(0.5, 1), colour::blue},
              {L.t("kulmakerroin 1", "slope 1"), colour::green},
              {L.t("kulmakerroin 2", "slope 2"), colour::orange}},
             Chart::BottomRight);
    c.text(
        QRectF(Left, Bottom - 70, Right - Left, 70),
        para(
            L.t("Vasemmalla %1 = %2<sup>ε</sup> tasoina, oikealla samat funktiot logaritmeina: suoria, joiden kulmakerroin on ε. "
                "Koska logaritmin muutos on likimain suhteellinen muutos, Δln %1 ≈ ε · Δln %2: prosenttimuutos kertaa jousto.",
                "Left: %1 = %2<sup>ε</sup> in levels; right: the same functions in logarithms, straight lines with the slope ε. "
                "Since the change of a logarithm is about the relative change, Δln %1 ≈ ε · Δln %2: the per cent change times "
                "the elasticity.")
                .arg(y, x)),
        18);
    return QString();
}

// The export equation of the model (export theory 1) with its coefficients read from the listing.
struct ExportEquation {
    // The constant and the elasticities of XPUC and QGEF, in that order.
    double k = 0, eX = 0, eQ = 0;
};
// Reads the model's own coefficients of export theory XGSF-T1 from the Finnish listing, by the
// listing's names "XPUC#" and "QGEF#". A missing term gives 0.
ExportEquation exportEquation(const Economy& e)
{
    const Regression r = e.regression(QStringLiteral("XGSF-T1"), 0);
    return {r.modelCoef(QStringLiteral("CNST")), r.modelCoef(QStringLiteral("XPUC#")), r.modelCoef(QStringLiteral("QGEF#"))};
}

// The constant is written last, with its sign as a separate operator and its absolute value, so a
// negative constant reads "− 1,234" rather than "+ −1,234".
std::vector<Term> exportFormula(const Lang& L, const ExportEquation& q)
{
    return {F(QStringLiteral("ln XGSF = ") + L.n(q.eX, 3) + QStringLiteral(" · ln XPUC + ") + L.n(q.eQ, 3)
              + QStringLiteral(" · ln QGEF ") + (q.k < 0 ? QStringLiteral("− ") : QStringLiteral("+ "))
              + L.n(std::fabs(q.k), 3))};
}

// Contrasts the model's coefficients (q) with the listing's own estimates (est). The estimates are
// read in the picture's language. The chart compares actual exports with the equation's value in
// each data year.
QString p4(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const ExportEquation q = exportEquation(e);
    const Regression est = e.regression(QStringLiteral("XGSF-T1"), L.en ? 1 : 0);
    double top = Top + 4;
    top += c.text(QRectF(Left, top, Right - Left, 100),
                  para(L.t("Mallin vientiyhtälö (vientiteoria 1) on log-log-muotoinen, joten sen kertoimet ovat joustoja:",
                           "The model's export equation (export theory 1) is in log-log form, so its coefficients are "
                           "elasticities:")),
                  19);
    c.box(QRectF(Left, top, Right - Left, 62));
    c.formula(QRectF(Left, top + 4, Right - Left, 54), exportFormula(L, q), 25, colour::band);
    top += 78;
    std::vector<QStringList> rows{
        {L.t("muuttuja", "variable"), L.t("jousto", "elasticity"), L.t("tulkinta", "meaning")},
        {L.t("XPUC: vientihinnat / yksikkötyökustannukset", "XPUC: export prices / unit labour costs"), L.n(q.eX, 3),
         L.t("hintakilpailukyky +1 % → vienti +%1", "price competitiveness +1% → exports +%1").arg(L.pc(q.eX, 2))},
        {L.t("QGEF: OECD-maiden tuotanto", "QGEF: output of the OECD countries"), L.n(q.eQ, 3),
         L.t("vientimarkkinat +1 % → vienti +%1", "export markets +1% → exports +%1").arg(L.pc(q.eQ, 2))}};
    top += c.table(QPointF(Left, top), {390, 100, 460}, rows, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft}, 16, 40);
    top += 16;
    c.text(QRectF(Left, top, 450, Bottom - top),
           para(L.t("Molemmat joustot ovat yli 1: vienti reagoi voimakkaasti. Maailmankaupan jousto %1 on suuri, koska "
                    "pienen avotalouden vienti kasvaa markkinoitaan nopeammin, kun kauppa laajenee.",
                    "Both elasticities are above 1: exports react strongly. The world-demand elasticity of %1 is large "
                    "because a small open economy's exports grow faster than its markets as trade expands.")
                    .arg(L.n(q.eQ, 3)))
               + para(L.t("Regressiolistaus estimoi saman yhtälön aineistosta: joustot %1 ja %2 (t-arvot %3 ja %4). "
                          "Malli käyttää omia kertoimiaan.",
                          "The regression listing estimates the same equation from the data: elasticities %1 and %2 "
                          "(t-values %3 and %4). The model uses its own coefficients.")
                          .arg(L.n(est.coef(QStringLiteral("XPUC#")), 3), L.n(est.coef(QStringLiteral("QGEF#")), 3),
                               L.n(est.tValue(QStringLiteral("XPUC#")), 1), L.n(est.tValue(QStringLiteral("QGEF#")), 1)))
               + para(L.t("Oikealla yhtälön arvo kunkin vuoden XPUC:lla ja QGEF:llä; ero toteutuneeseen vientiin on yhtälön "
                          "jäännös.",
                          "On the right the equation's value with each year's XPUC and QGEF; the gap to actual exports is the "
                          "equation's residual.")),
           18);

    // Exports and the equation's values over the data years, on a logarithmic scale.
    const YearSeries X = e.series(QStringLiteral("XGSF")), P = e.series(QStringLiteral("XPUC")),
                     Q = e.series(QStringLiteral("QGEF"));
    // Evaluates exp(k + eX·ln XPUC + eQ·ln QGEF) over the years of XGSF. XPUC and QGEF are read by
    // year with vector::at, so both must cover every year of XGSF.
    std::vector<double> yrs, act, eq;
    for (int yr = X.first; yr <= X.last(); ++yr) {
        yrs.push_back(yr);
        act.push_back(X.at(yr));
        eq.push_back(std::exp(q.k + q.eX * std::log(P.at(yr)) + q.eQ * std::log(Q.at(yr))));
    }
    // Starts from the first year, which needs at least one year of data. The range then takes in
    // both the actual values and the equation's values.
    double lo = act[0], hi = act[0];
    for (size_t i = 0; i < act.size(); ++i) {
        lo = std::min({lo, act[i], eq[i]});
        hi = std::max({hi, act[i], eq[i]});
    }
    // Rounds the first year down and the last year up to multiples of 5, for example 1972..2003 →
    // 1970..2005. The ticks fall every 10 years.
    const int first5 = (X.first / 5) * 5, last5 = ((X.last() + 4) / 5) * 5;
    // The value scale is padded 10 % below the smallest value and above the largest.
    Chart ch(c, QRectF(500, top, Right - 500, Bottom - top - 4), YearScale(first5, last5, 10), NiceScale(lo * 0.9, hi * 1.1, 4),
             QString(), L.t("vienti XGSF, mrd", "exports XGSF, bn"), 14);
    ch.frame();
    ch.line(yrs, act, colour::blue, 2.5);
    ch.line(yrs, eq, colour::orange, 2.5, Qt::DashLine);
    ch.legend({{L.t("toteutunut", "actual"), colour::blue}, {L.t("yhtälön arvo", "the equation"), colour::orange}},
              Chart::TopLeft, 14);
    return SourceSeries(L) + QStringLiteral(", ") + SourceListing(L);
}

// Splits the first forecast year's export growth into elasticity × growth of XPUC and QGEF. It
// compares the linear approximation, the exact value from the logs and the basic forecast's own
// growth. y0 is the last data year and y1 the first forecast year.
QString p5(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const ExportEquation q = exportEquation(e);
    const int y0 = e.baseYear, y1 = y0 + 1;
    // QGEF is an exogenous assumption, while XPUC and XGSF are forecast variables. Each growth is
    // a percentage from y0 to y1.
    const double gQ = 100 * (e.assumption(QStringLiteral("QGEF"), y1) / e.assumption(QStringLiteral("QGEF"), y0) - 1);
    const double gX = 100 * (e.forecast(QStringLiteral("XPUC"), y1) / e.forecast(QStringLiteral("XPUC"), y0) - 1);
    const double gE = 100 * (e.forecast(QStringLiteral("XGSF"), y1) / e.forecast(QStringLiteral("XGSF"), y0) - 1);
    // Each contribution is elasticity × percentage growth; for example eX = 1.2 and gX = 2 give
    // 2.4 points.
    const double cX = q.eX * gX, cQ = q.eQ * gQ;
    // The exact growth is (1 + gX/100)^eX·(1 + gQ/100)^eQ − 1. Example: both elasticities 1 and
    // both growths 10 % give 21 %, against 20 % from the approximation.
    const double exact = 100 * (std::exp(q.eX * std::log(1 + gX / 100) + q.eQ * std::log(1 + gQ / 100)) - 1);

    double top = Top + 4;
    top += c.text(QRectF(Left, top, 460, 300),
                  para(L.t("Log-log-yhtälön muutoksille pätee likimain: viennin kasvu ≈ jousto × XPUC:n muutos + jousto × "
                           "QGEF:n muutos (prosentteina).",
                           "For the changes of a log-log equation, approximately: export growth ≈ elasticity × change of "
                           "XPUC + elasticity × change of QGEF (in per cent).")),
                  19);
    c.box(QRectF(Left, top, 480, 56));
    c.formula(QRectF(Left, top + 4, 480, 48),
              {F(QStringLiteral("Δln XGSF = ") + L.n(q.eX, 3) + QStringLiteral("·Δln XPUC + ") + L.n(q.eQ, 3)
                 + QStringLiteral("·Δln QGEF"))},
              19);
    top += 70;
    std::vector<QStringList> rows{{L.t("vuonna %1", "in %1").arg(y1), L.t("muutos", "change"), L.t("× jousto", "× elasticity")},
                                  {L.t("XPUC (perusennuste)", "XPUC (basic forecast)"), L.pc(gX, 2), L.pc(cX, 2)},
                                  {L.t("QGEF (oletus)", "QGEF (assumption)"), L.pc(gQ, 2), L.pc(cQ, 2)},
                                  {bold(L.t("vienti, likiarvo", "exports, approx.")), QString(), bold(L.pc(cX + cQ, 2))},
                                  {L.t("tarkasti logaritmeista", "exactly, from the logs"), QString(), L.pc(exact, 2)},
                                  {L.t("mallin perusennuste", "the model's basic forecast"), QString(), L.pc(gE, 2)}};
    // Counting the heading as row 0, the highlighted row 3 is the approximate sum.
    top += c.table(QPointF(Left, top), {230, 110, 120}, rows, {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight}, 17, 34, {3});
    // Path[8] equal to 1 means the basic forecast uses export theory 1, the equation shown here.
    // Otherwise the text says the figures may differ. Within 0.05 points the text calls them the
    // same; beyond that it puts the gap down to the 1 % accuracy of the sweeps.
    const bool basicTheory = e.basic.Path[8] == 1;
    QString model;
    if (!basicTheory)
        model = L.t("Perusennusteessa on toinen vientiteoria, joten mallin luku voi poiketa laskelmasta.",
                    "The basic forecast uses another export theory, so the model's figure may differ from the calculation.");
    else if (std::fabs(exact - gE) < 0.05)
        model = L.t("Mallin perusennuste antaa saman luvun, koska se käyttää juuri tätä vientiyhtälöä (vientiteoria 1).",
                    "The model's basic forecast gives the same figure, because it uses exactly this export equation (export "
                    "theory 1).");
    else
        model = L.t("Mallin luku on lähellä laskelmaa, koska se käyttää tätä vientiyhtälöä (vientiteoria 1); ero syntyy "
                    "iteroinnin 1 %:n tarkkuudesta.",
                    "The model's figure is close to the calculation, because it uses this export equation (export theory 1); "
                    "the difference comes from the 1% accuracy of its sweeps.");
    // The shares are each contribution over their sum; for example contributions of 1 and 3 give
    // 25 % and 75 %.
    c.text(QRectF(Left, top + 14, 460, Bottom - top - 14),
           para(L.t("Vientimarkkinoiden kasvu selittää %1 ja hintakilpailukyky %2 viennin kasvusta. Likiarvo poikkeaa tarkasta "
                    "luvusta, koska logaritmin muutos on vain likimain prosenttimuutos.",
                    "Growth of the export markets explains %1 and price competitiveness %2 of export growth. The approximation "
                    "differs from the exact figure because a change of a logarithm is only about the per cent change.")
                    .arg(L.pc(100 * cQ / (cX + cQ), 0), L.pc(100 * cX / (cX + cQ), 0)))
               + para(model),
           18);

    // Zero is included in both bounds, so every bar starts on the zero line. The model's growth
    // also counts toward the top, and 25 % headroom leaves room for the value labels.
    const double hi = std::max({cX, cQ, cX + cQ, gE, 0.0}), lo = std::min({cX, cQ, 0.0});
    // The x range 0.4..4.6 places the four bars at 1..4, each 0.6 wide, with margins at the ends.
    Chart ch(c, QRectF(540, Top, Right - 540, Bottom - Top - 8), Scale{0.4, 4.6, 1, 0}, NiceScale(lo, hi * 1.25, 5, true),
             QString(), L.t("vaikutus viennin kasvuun, %-yks.", "effect on export growth, %-points"), 15);
    // The frame has no x grid and no x ticks, because the bars are named under the plot instead.
    ch.frame(false, true, false);
    const std::vector<std::pair<double, QColor>> bars{
        {cX, colour::green}, {cQ, colour::blue}, {cX + cQ, colour::orange}, {gE, colour::muted}};
    const QStringList names{L.t("XPUC", "XPUC"), L.t("QGEF", "QGEF"), L.t("summa", "sum"), L.t("malli", "model")};
    for (size_t k = 0; k < bars.size(); ++k) {
        const double xx = static_cast<double>(k) + 1;
        ch.bar(xx, 0, bars[k].first, 0.6, bars[k].second);
        // A positive bar is labelled at its top and a negative bar at the zero line.
        ch.label(xx, std::max(bars[k].first, 0.0), L.n(bars[k].first, 2), bars[k].second, Qt::AlignTop, 15, true);
        // Each name is centred under its bar: the bar's pixel position ±60 gives a 120-wide box
        // just below the plot.
        c.plain(QRectF(ch.px(xx) - 60, ch.plot().bottom() + 6, 120, 22), names[static_cast<qsizetype>(k)], 15, colour::ink,
                Qt::AlignCenter, true);
    }
    return SourceForecast(L) + QStringLiteral(", ") + SourceListing(L);
}

} // namespace

// The order of the list is the order of the pages. Each entry holds the Finnish title, the English
// title and the function that draws the page and returns its source text.
std::vector<StudyPage> ElasticityPages()
{
    return {
        {"Jousto: prosenttimuutosten suhde", "Elasticity: a ratio of per cent changes", p1},
        {"Lineaarisen funktion jousto", "The elasticity of a linear function", p2},
        {"Log-log-yhtälö: vakiojousto", "The log-log equation: a constant elasticity", p3},
        {"Mallin vientiyhtälön joustot", "The elasticities of the model's export equation", p4},
        {"Esimerkki: viennin kasvu ennusteessa", "Example: export growth in the forecast", p5},
    };
}

} // namespace vemla::pictures
