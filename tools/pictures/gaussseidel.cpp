// Study pages: the Gauss-Seidel method.

#include "tools/pictures/pages.h"

#include "model/solver.h"

#include <cmath>

namespace vemla::pictures {

namespace {

// The small example: C = a + b·Y, Y = C + G, solved by sweeps from last year's values.
struct SmallModel {
    // These values put the fixed point at Y = (40 + 60) / (1 − 0.75) = 400 and C = 340. Each
    // Gauss-Seidel sweep multiplies the error of Y by b.
    double a = 40, b = 0.75, G = 60;
    // The start lies below the solution with C0 = Y0 − G, so it already satisfies Y = C + G and
    // only the consumption equation is off at the start.
    double C0 = 260, Y0 = 320;
    // This closed form comes from substituting C = a + b·Y into Y = C + G and requires b ≠ 1. The
    // pages compare the sweeps against it.
    double solution() const { return (a + G) / (1 - b); }
    // One sweep's result: the new C and Y, and their percentage changes against the values the
    // sweep started from.
    struct Row {
        double C, Y, dC, dY;
    };
    // Sweeps until neither variable moved by more than 1 % (at most `limit`).
    std::vector<Row> sweeps(int limit = 60) const
    {
        std::vector<Row> rows;
        double C = C0, Y = Y0;
        for (int k = 1; k <= limit; ++k) {
            // This is the Gauss-Seidel order. c uses the previous sweep's Y, but y uses the c just
            // computed, so a new consumption reaches income in the same sweep. From the start, c =
            // 40 + 0.75·320 = 280 and y = 340, so the error of Y falls from 80 to 60, a factor of
            // b.
            const double c = a + b * Y, y = c + G;
            // Changes are relative to the values entering the sweep, so C and Y must not be zero.
            // The first row has dC = 100·20/260 ≈ 7.7 and dY = 100·20/320 = 6.25.
            const Row r{c, y, 100 * (c - C) / C, 100 * (y - Y) / Y};
            rows.push_back(r);
            C = c;
            Y = y;
            // The test runs after the row is stored, so the sweep that meets the rule is the last
            // row. C and Y move by the same amount, but C is smaller, so dC decides. With the
            // defaults, sweep 7 still changes C by about 1.1 % and sweep 8 by about 0.8 %, giving
            // eight rows with Y ≈ 392.
            if (std::fabs(r.dC) <= 1 && std::fabs(r.dY) <= 1)
                break;
        }
        // A limit below 1 leaves the vector empty. Callers that take back() rely on the limit of
        // 60 or 200 to get at least one row.
        return rows;
    }
    // The same with every equation taking the values of the sweep before (Jacobi):
    // the number of sweeps the 1 % rule needs.
    int jacobiSweeps(int limit = 200) const
    {
        double C = C0, Y = Y0;
        for (int k = 1; k <= limit; ++k) {
            // This is the Jacobi order: y uses the old C, so a new c reaches Y only one sweep
            // later. The two errors trade places each sweep and shrink by b only every second
            // sweep, about √0.75 ≈ 0.87 per sweep, so this takes more sweeps than sweeps().
            const double c = a + b * Y, y = C + G;
            // The test applies the same 1 % rule as sweeps(), written as a product with absolute
            // values so it needs no division. It is evaluated against the old values before C and
            // Y are overwritten.
            const bool done = std::fabs(c - C) <= 0.01 * std::fabs(C) && std::fabs(y - Y) <= 0.01 * std::fabs(Y);
            C = c;
            Y = y;
            if (done)
                return k;
        }
        // Hitting the limit returns limit itself, which looks the same as meeting the rule on the
        // last allowed sweep.
        return limit;
    }
};

// The first page states the two-equation model, solves it by substitution and draws the circular
// dependence between C and Y. The Economy argument is not used.
QString p1(Canvas& c, const Economy&)
{
    const Lang& L = c.lang();
    const SmallModel m;
    const QString C = it(QStringLiteral("C")), Y = it(QStringLiteral("Y")), G = it(QStringLiteral("G"));
    // Each c.text call returns a height that is added to top, so the blocks stack downward in call
    // order. Resizing one block moves every later block.
    double top = Top + 4;
    top += c.text(QRectF(Left, top, 470, 300),
                  para(L.t("Mallin yhtälöt riippuvat toisistaan. Pienin esimerkki: kulutus riippuu tuloista, ja tulot "
                           "(kokonaistuotanto) riippuvat kulutuksesta:",
                           "The equations of a model depend on each other. The smallest example: consumption depends on "
                           "income, and income (total output) depends on consumption:")),
                  19);
    // The frame is 140 high and holds the three formulas at offsets 6, 48 and 90, each 40 high.
    // The later step of 154 is the frame plus a 14-pixel gap.
    c.box(QRectF(Left, top, 470, 140));
    c.formula(QRectF(Left, top + 6, 470, 40),
              {F(C + QStringLiteral(" = ") + L.n(m.a, 0) + QStringLiteral(" + ") + L.n(m.b, 2) + QStringLiteral(" · ") + Y)}, 24);
    c.formula(QRectF(Left, top + 48, 470, 40), {F(Y + QStringLiteral(" = ") + C + QStringLiteral(" + ") + G)}, 24);
    c.formula(QRectF(Left, top + 90, 470, 40),
              {F(G + QStringLiteral(" = ") + L.n(m.G, 0) + L.t(" (julkinen kysyntä, annettu)", " (public demand, given)"))}, 22);
    top += 154;
    top += c.text(QRectF(Left, top, 470, 400),
                  para(L.t("Kahden yhtälön ryhmä ratkeaa sijoittamalla:", "Two equations are solved by substitution:")), 19);
    // This shows Y = (40 + 60)/(1 − 0.75) = 400 and C = Y − G = 340. Both numbers come from
    // solution(), so they follow any change to the fields.
    c.formula(QRectF(Left, top, 470, 70),
              {F(Y + QStringLiteral(" =")),
               Frac(L.n(m.a, 0) + QStringLiteral(" + ") + L.n(m.G, 0), QStringLiteral("1 − ") + L.n(m.b, 2)),
               F(QStringLiteral("= ") + L.n(m.solution(), 0) + QStringLiteral(", &nbsp;") + C + QStringLiteral(" = ")
                 + L.n(m.solution() - m.G, 0))},
              23, colour::band);
    top += 84;
    c.text(QRectF(Left, top, 470, Bottom - top),
           para(L.t("Orso-mallissa on 60 yhtälöä, joista moni on epälineaarinen (logaritmeja, suhdelukuja). Sijoittaminen "
                    "käsin ei onnistu. Malli ratkaistaan siksi <b>iteroimalla</b>: yhtälöt lasketaan kerta toisensa jälkeen, "
                    "kunnes arvot eivät enää muutu.",
                    "The Orso model has 60 equations, many of them non-linear (logarithms, ratios). Substitution by hand is "
                    "out of the question. The model is therefore solved by <b>iteration</b>: the equations are computed "
                    "again and again until the values no longer change.")),
           19);

    // The loop: income → consumption → income.
    const QPointF cc(745, Top + 170), cy(745, Top + 430);
    // The lambda draws a white-filled circle of radius 62, with the symbol in its upper half and
    // the name in its lower half. save() and restore() keep the pen and brush from carrying over
    // to later drawing on the painter.
    auto node = [&](const QPointF& at, const QString& sym, const QString& name, const QColor& col) {
        c.p().save();
        c.p().setPen(QPen(col, 3));
        c.p().setBrush(QColor(255, 255, 255));
        c.p().drawEllipse(at, 62, 62);
        c.p().restore();
        c.plain(QRectF(at.x() - 60, at.y() - 40, 120, 44), sym, 36, col, Qt::AlignCenter, true, true);
        c.plain(QRectF(at.x() - 80, at.y() + 4, 160, 30), name, 15, colour::ink, Qt::AlignCenter);
    };
    // The arrows run between points 58 to the side of the centres and 30 above or below them, near
    // the circles' rims. They are drawn before the nodes, so the white circles cover their ends.
    // The orange arrow on the right runs from Y up to C; the blue one on the left runs from C down
    // to Y.
    c.arrow(QPointF(cy.x() + 58, cy.y() - 30), QPointF(cc.x() + 58, cc.y() + 30), colour::orange, 3, 16);
    c.arrow(QPointF(cc.x() - 58, cc.y() + 30), QPointF(cy.x() - 58, cy.y() - 30), colour::blue, 3, 16);
    c.text(QRectF(cc.x() + 68, (cc.y() + cy.y()) / 2 - 40, Right - cc.x() - 68, 80),
           bold(L.t("kulutusfunktio", "consumption function")), 16, colour::orange, Qt::AlignHCenter | Qt::AlignVCenter);
    c.text(QRectF(520, (cc.y() + cy.y()) / 2 - 40, cc.x() - 68 - 520, 80), bold(L.t("kysyntä = tuotanto", "demand = output")), 16,
           colour::blue, Qt::AlignHCenter | Qt::AlignVCenter);
    node(cc, QStringLiteral("C"), L.t("kulutus", "consumption"), colour::band);
    node(cy, QStringLiteral("Y"), L.t("tulot", "income"), colour::band);
    // The G arrow ends 66 below Y's centre, just outside the radius of 62.
    c.arrow(QPointF(cy.x(), cy.y() + 150), QPointF(cy.x(), cy.y() + 66), colour::muted, 3, 14);
    c.plain(QRectF(cy.x() - 100, cy.y() + 150, 200, 30), L.t("G annettu", "G given"), 16, colour::muted, Qt::AlignCenter, true);
    c.plain(QRectF(560, Top + 20, 400, 40), L.t("Kehä: kumpikin riippuu toisesta", "A loop: each depends on the other"), 18,
            colour::band, Qt::AlignCenter, true);
    // This page returns an empty string, whereas the model pages further down return
    // SourceForecast(L).
    return QString();
}

// The second page lists the method's steps and reports how far the 1 % rule stops from the exact
// solution. It compares this with the Jacobi count and shows every sweep in a table and in a chart
// of Y.
QString p2(Canvas& c, const Economy&)
{
    const Lang& L = c.lang();
    const SmallModel m;
    const auto rows = m.sweeps();
    double top = Top + 4;
    top += c.text(
        QRectF(Left, top, 440, 500),
        QStringLiteral("<ol>") + QStringLiteral("<li>")
            + L.t("<b>Alkuarvaus</b>: edellisen vuoden arvot, %1 = %2 ja %3 = %4.",
                  "<b>Start</b> from last year's values, %1 = %2 and %3 = %4.")
                  .arg(it(QStringLiteral("C")), L.n(m.C0, 0), it(QStringLiteral("Y")), L.n(m.Y0, 0))
            + QStringLiteral("</li><li>")
            + L.t("<b>Kierros</b>: lasketaan yhtälöt järjestyksessä ja käytetään heti uusinta arvoa: ensin %1 edellisestä "
                  "%2:stä, sitten %2 juuri lasketusta %1:stä.",
                  "<b>Sweep</b>: compute the equations in order, each with the newest values: first %1 from the last %2, "
                  "then %2 from the %1 just computed.")
                  .arg(it(QStringLiteral("C")), it(QStringLiteral("Y")))
            + QStringLiteral("</li><li>")
            + L.t("<b>Lopetussääntö</b>: kun mikään muuttuja ei muutu kierroksella yli 1 %, ratkaisu on valmis. "
                  "Muuten uusi kierros.",
                  "<b>Stopping rule</b>: when no variable changes by more than 1% in a sweep, the solution is ready. "
                  "Otherwise sweep again.")
            + QStringLiteral("</li></ol>")
            + para(L.t("Tämä on <b>Gauss–Seidel-menetelmä</b>. Uusimman arvon käyttö heti nopeuttaa suppenemista.",
                       "This is the <b>Gauss–Seidel method</b>. Using the newest value at once makes it converge "
                       "faster.")),
        19);
    // back() needs at least one row, which the default limit of 60 guarantees.
    const SmallModel::Row& lastRow = rows.back();
    // The remaining error is in per cent of the exact solution. With the defaults it is (400 −
    // 392)/400 ≈ 2 %, about three times the last sweep's change of Y, as the next page's b/(1 − b)
    // = 3 says.
    top += c.noteBox(QRectF(Left, top + 6, 440, 0), QString(),
                     L.t("%1 kierroksen jälkeen %2 = %3. Tarkka ratkaisu on %4: 1 %:n sääntö jättää vielä %5 virhettä.",
                         "After %1 sweeps %2 = %3. The exact solution is %4: the 1% rule still leaves an error of %5.")
                         .arg(rows.size())
                         .arg(it(QStringLiteral("Y")), L.n(lastRow.Y, 1), L.n(m.solution(), 0),
                              L.pc(100 * (m.solution() - lastRow.Y) / m.solution(), 1)),
                     17);
    c.noteBox(QRectF(Left, top + 20, 440, 0), L.t("Vertailu: Jacobin menetelmä", "For comparison: the Jacobi method"),
              L.t("Jos kierros laskisi molemmat yhtälöt edellisen kierroksen arvoista, uusi %1 ehtisi vaikuttaa %2:hen vasta "
                  "seuraavalla kierroksella. Samaan 1 %:n sääntöön tarvittaisiin %3 kierrosta.",
                  "If a sweep computed both equations from the values of the sweep before, a new %1 would reach %2 only in "
                  "the next sweep. The same 1% rule would then take %3 sweeps.")
                  .arg(it(QStringLiteral("C")), it(QStringLiteral("Y")))
                  .arg(m.jacobiSweeps()),
              17, colour::box, colour::boxLine);

    // The table has a header, a row "0" for the start values with empty change cells, and one row
    // per sweep. Its size is rows.size() + 2, so its last index is the final sweep's row.
    std::vector<QStringList> table{{L.t("kierros", "sweep"), it(QStringLiteral("C")), it(QStringLiteral("Y")),
                                    L.t("muutos C", "change C"), L.t("muutos Y", "change Y")}};
    table.push_back({QStringLiteral("0"), L.n(m.C0, 1), L.n(m.Y0, 1), QString(), QString()});
    for (size_t k = 0; k < rows.size(); ++k)
        table.push_back({QString::number(k + 1), L.n(rows[k].C, 1), L.n(rows[k].Y, 1), L.pc(rows[k].dC, 2), L.pc(rows[k].dY, 2)});
    // The returned table height decides where the chart below it begins.
    const double th = c.table(QPointF(500, Top + 4), {80, 90, 90, 110, 110}, table,
                              {Qt::AlignCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight}, 17, 30,
                              {static_cast<int>(table.size()) - 1});

    // Sweep 0 at Y0 is prepended so the curve starts at the initial guess.
    std::vector<double> ks{0}, ys{m.Y0};
    for (size_t k = 0; k < rows.size(); ++k) {
        ks.push_back(static_cast<double>(k) + 1);
        ys.push_back(rows[k].Y);
    }
    const double ctop = Top + 14 + th;
    // x runs to rows.size() + 1 so the last point is not drawn on the frame. y spans Y0 − 10 to
    // solution + 10 (310 to 410 with the defaults), keeping both the start and the dashed solution
    // line inside.
    Chart ch(c, QRectF(500, ctop, Right - 500, Bottom - ctop), Scale{0, static_cast<double>(rows.size()) + 1, 1, 0},
             NiceScale(m.Y0 - 10, m.solution() + 10, 4), L.t("kierros", "sweep"), QStringLiteral("Y"), 14);
    ch.frame();
    ch.segment(0, m.solution(), static_cast<double>(rows.size()) + 1, m.solution(), colour::orange, 2, Qt::DashLine);
    ch.label(0, m.solution(), L.t("ratkaisu %1", "solution %1").arg(L.n(m.solution(), 0)), colour::orange,
             Qt::AlignRight | Qt::AlignBottom, 14, true);
    ch.line(ks, ys, colour::blue, 2.5);
    ch.dots(ks, ys, colour::blue, 4.5);
    return QString();
}

// The third page runs the small model for three values of b and plots how the error falls. It
// tabulates the sweeps and the error left, then describes the damping the full model uses.
QString p3(Canvas& c, const Economy&)
{
    const Lang& L = c.lang();
    // Each b comes with its colour, and the table, chart lines and stop labels take their colours
    // from here. The legend at the end repeats the three values as literals and must be kept in
    // step with this list.
    const std::vector<std::pair<double, QColor>> bs{{0.5, colour::green}, {0.75, colour::blue}, {0.9, colour::red}};
    struct Run {
        std::vector<double> k, err;
        int stop = 0;
        double left = 0;
    };
    std::vector<Run> runs;
    for (const auto& [b, col] : bs) {
        SmallModel m;
        m.b = b;
        // a is reset so that (a + G)/(1 − b) = 400 for every b: b = 0.5 gives a = 140, and b = 0.9
        // gives a = −20. All runs therefore share the solution 400 and the start error.
        m.a = 400 * (1 - b) - m.G;
        Run r;
        r.k.push_back(0);
        // The error is in per cent of 400. The start value 320 gives 20 %, the top of the chart's
        // y scale.
        r.err.push_back(100 * (400 - m.Y0) / 400);
        const auto rows = m.sweeps(200);
        for (size_t k = 0; k < rows.size(); ++k) {
            r.k.push_back(static_cast<double>(k) + 1);
            r.err.push_back(100 * (400 - rows[k].Y) / 400);
        }
        // stop counts the sweeps performed, including the one that met the rule; left is the error
        // remaining after that sweep.
        r.stop = static_cast<int>(rows.size());
        r.left = r.err.back();
        runs.push_back(r);
    }
    const QString b = it(QStringLiteral("b"));
    double top = Top + 4;
    top += c.text(
        QRectF(Left, top, 420, 400),
        para(L.t("Esimerkissä jokainen kierros kertoo ratkaisun virheen luvulla %1: virhe pienenee kuin %1<sup>%2</sup>. "
                 "Mitä lähempänä ykköstä %1 on, sitä hitaammin iterointi suppenee. Jos kerroin olisi 1 tai enemmän, "
                 "arvot eivät asettuisi lainkaan.",
                 "In the example every sweep multiplies the error of the solution by %1: the error shrinks like "
                 "%1<sup>%2</sup>. The closer %1 is to one, the slower the sweeps converge. With a factor of 1 or more "
                 "the values would never settle.")
                 .arg(b, it(QStringLiteral("k"))))
            + para(L.t("Hidas suppeneminen on myös epätarkka: kun kierros muuttaa arvoja enää alle 1 %, ratkaisusta "
                       "voi puuttua vielä %1/(1 − %1) kertaa niin paljon.",
                       "Slow convergence is also inexact: when a sweep changes the values by less than 1%, the solution "
                       "may still be %1/(1 − %1) times as far away.")
                       .arg(b)),
        19);
    std::vector<QStringList> rows{{it(QStringLiteral("b")), L.t("kierroksia", "sweeps"), L.t("virhe lopussa", "error left")}};
    for (size_t i = 0; i < bs.size(); ++i)
        rows.push_back({coloured(L.n(bs[i].first, 2), bs[i].second), QString::number(runs[i].stop), L.pc(runs[i].left, 1)});
    top += c.table(QPointF(Left, top + 4), {110, 140, 170}, rows, {Qt::AlignCenter, Qt::AlignRight, Qt::AlignRight}, 17, 32);
    // SweepLimit and SweepDamping come from the solver header, so the text follows their values.
    // The damping is printed as a whole percentage.
    c.text(QRectF(Left, top + 18, 420, Bottom - top - 18),
           para(L.t("Orso-mallin kehissä (kulutus–tulot–verot, palkat–hinnat, vienti–tuotanto) kerroin voi olla lähellä "
                    "−1:tä: virhe vaihtaa merkkiään ja heiluu puolelta toiselle. Siksi Vemla vaimentaa kierroksia: seuraava "
                    "kierros alkaa %2 % matkasta edellisen kierroksen alkuarvoista sen tuloksiin. Heilahdukset pienenevät "
                    "nopeasti, ja vuosi ratkeaa enimmäismäärän (%1 kierrosta) sisällä.",
                    "In the loops of the Orso model (consumption–income–taxes, wages–prices, exports–output) the factor can "
                    "be close to −1: the error changes its sign and swings from side to side. So Vemla damps the sweeps: "
                    "the next sweep starts %2 % of the way from where the last one started to what it gave. The swings "
                    "die out fast, and a year is solved within the limit of %1 sweeps.")
                    .arg(SweepLimit)
                    .arg(static_cast<int>(std::lround(100 * SweepDamping)))),
           18);

    // The longest run sets the x range, so every run's stop marker fits inside the chart.
    int longest = 0;
    for (const Run& r : runs)
        longest = std::max(longest, r.stop);
    Chart ch(c, QRectF(480, Top, Right - 480, Bottom - Top - 8), NiceScale(0, longest + 1, 6), Scale{0, 20, 5, 0},
             L.t("kierros", "sweep"), L.t("virhe: etäisyys ratkaisusta, % ", "error: distance from the solution, %"), 15);
    ch.frame();
    // Each run gets its error line, a larger dot at its final sweep and a "stop" label there, all
    // in its colour from bs.
    for (size_t i = 0; i < runs.size(); ++i) {
        ch.line(runs[i].k, runs[i].err, bs[i].second, 2.8);
        ch.dots({runs[i].k.back()}, {runs[i].err.back()}, bs[i].second, 6);
        ch.label(runs[i].k.back(), runs[i].err.back(), L.t("seis", "stop"), bs[i].second, Qt::AlignTop | Qt::AlignRight, 14,
                 true);
    }
    ch.legend({{QStringLiteral("b = ") + L.n(0.5, 2), colour::green},
               {QStringLiteral("b = ") + L.n(0.75, 2), colour::blue},
               {QStringLiteral("b = ") + L.n(0.9, 2), colour::red}},
              Chart::TopRight);
    return QString();
}

// The symbols of the variables followed on the model pages.
struct Followed {
    // The symbol is looked up with endoIndex to find the variable's position in a model Row.
    const char* sym;
    const char* fi;
    const char* en;
    // The number of decimals used when the value is printed in the sweep table.
    int decimals;
    QColor col;
};
// The vector is built once, on the first call. Its order sets the column order of the sweep table
// and the line and legend order of the index chart.
const std::vector<Followed>& followed()
{
    static const std::vector<Followed> f{{"QGDF", "BKT", "GDP", 1, colour::blue},
                                         {"CEPF", "kulutus", "consumption", 1, colour::green},
                                         {"QGDP", "hinnat", "prices", 4, colour::orange},
                                         {"UNMT", "työttömyys", "unemployment", 2, colour::purple}};
    return f;
}

// The fourth page shows the full model's sweeps for e.sweepYear, from e.sweepStart through each
// stored Sweep to the level-corrected forecast. It names the variables that changed most at the
// end and needs at least one stored sweep, since sw.back() is read.
QString p4(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const auto& sw = e.sweeps;
    const int n = static_cast<int>(sw.size());
    // As many sweeps as the page holds: the first ones and the last six.
    const int capacity = static_cast<int>((Bottom - Top - 10) / 30) - 4;
    std::vector<int> shown;
    // If all sweeps fit without the ellipsis row (n ≤ capacity + 1), every sweep is shown.
    // Otherwise the page shows the first capacity − 6 and the last six, capacity rows in all:
    // capacity 20 with n = 30 shows sweeps 1–14 and 25–30.
    for (int k = 1; k <= n; ++k)
        if (n <= capacity + 1 || k <= capacity - 6 || k > n - 6)
            shown.push_back(k);
    auto sym = [&](int j) { return e.basic.ZSym[static_cast<size_t>(j)].trimmed(); };
    // The variables that had the largest change in the last sweeps.
    QStringList lastLargest, named;
    // This scans the last six sweeps, or all of them if there are fewer, and keeps each
    // largest-change variable once, in order of first appearance.
    for (int k = std::max(1, n - 5); k <= n; ++k)
        if (!lastLargest.contains(sym(sw[static_cast<size_t>(k - 1)].largestVar)))
            lastLargest << sym(sw[static_cast<size_t>(k - 1)].largestVar);
    for (const QString& v : lastLargest)
        named << v + QStringLiteral(" (") + e.heading(v, L.en ? 1 : 0, true) + QStringLiteral(")");

    double top = Top + 4;
    top += c.text(
        QRectF(Left, top, 290, 640),
        para(L.t("Vuosi %1 ratkaistaan kuin esimerkki vuoden %2 havainnoista; kierros laskee 60 yhtälöä järjestyksessä. "
                 "Estimoidut yhtälöt saavat vakiokorjauksen, oman jäännöksensä vuodelta %2.",
                 "Year %1 is solved like the example from the observed %2; a sweep computes the 60 equations in order. "
                 "The estimated equations carry a constant adjustment, their own residual of %2.")
                 .arg(e.sweepYear)
                 .arg(e.sweepYear - 1))
            + para(L.t("Taulukossa BKT, yksityinen kulutus (mrd), BKT:n hintaindeksi, työttömyysaste ja kierroksen suurin "
                       "muutos.",
                       "The table shows GDP, private consumption (bn), the GDP price index, the unemployment rate and "
                       "the largest change of the sweep.")
                   + QStringLiteral(" ")
                   + (sw.back().passed ? L.t("Ratkaisu valmistuu %1 kierroksella.", "The solution is ready after %1 sweeps.")
                                       : L.t("Iterointi pysähtyy kierrosrajaan (%1 kierrosta) ennen kuin sääntö täyttyy.",
                                             "The sweeps stop at the limit (%1 sweeps) before the rule is met."))
                         .arg(n))
            + para(L.t("Vaimennus %2 %. Lopussa suurimmat muutokset: %1.",
                       "Damping %2 %. The largest changes at the end: %1.")
                       .arg(named.join(QStringLiteral(", ")))
                       .arg(static_cast<int>(std::lround(100 * SweepDamping))))
            + para(L.t("Tasokorjauksen kierrokset vievät vuoden siitä mallin ratkaisuun (7 numeroa): perusennusteessa "
                       "kaikkiaan %1 kierrosta vuonna %2 ja %3 vuonna %4 (vemla solve). ForVemlan laskurit näyttävät "
                       "vaihtoehtosi kierrokset perusennusteesta alkaen.",
                       "The level correction's sweeps carry the year on to the model's solution (7 digits): %1 sweeps in "
                       "%2 and %3 in %4 in all for the basic forecast (vemla solve). The ForVemla counters show your "
                       "alternative's sweeps from the basic forecast.")
                       .arg(e.basic.IterCount[static_cast<size_t>(e.basic.NND + 1)])
                       .arg(e.basic.calendarYear(e.basic.NND + 1))
                       .arg(e.basic.IterCount[static_cast<size_t>(e.basic.NNF)])
                       .arg(e.basic.calendarYear(e.basic.NNF))),
        18);

    // The header has the sweep, one column per followed variable and the largest change, six
    // columns to match the six widths given to c.table.
    std::vector<QStringList> table{{L.t("kierros", "sweep")}};
    for (const Followed& f : followed())
        table[0] << L.t(f.fi, f.en);
    table[0] << L.t("suurin muutos", "largest change");
    // The lambda builds a table row from a full model Row by picking each followed variable by its
    // index.
    auto row = [&](const QString& head, const Row& z, const QString& tail) {
        QStringList r{head};
        for (const Followed& f : followed())
            r << L.n(z[static_cast<size_t>(e.endoIndex(QString::fromLatin1(f.sym)))], f.decimals);
        r << tail;
        table.push_back(r);
    };
    row(QStringLiteral("0"), e.sweepStart, QString());
    int prev = 0;
    for (int k : shown) {
        // A jump in k means sweeps were skipped, so an ellipsis row goes in first. prev starts at
        // 0, so sweep 1 never gets one.
        if (k != prev + 1) {
            QStringList gap{QStringLiteral("…")};
            // With the leading cell, the loop's size() + 1 passes give size() + 2 cells, the same
            // count as the header.
            for (size_t i = 0; i <= followed().size(); ++i)
                gap << QStringLiteral("…");
            table.push_back(gap);
        }
        const Sweep& s = sw[static_cast<size_t>(k - 1)];
        row(QString::number(k), s.z,
            L.pc(s.largestChange, s.largestChange < 10 ? 2 : 0) + QStringLiteral(" ") + sym(s.largestVar));
        prev = k;
    }
    // This is the index of the last sweep row, taken before the forecast row is added, and it is
    // passed to c.table in its row-list argument.
    const int last = static_cast<int>(table.size()) - 1;
    // Only the followed variables are filled in, and the row lambda reads nothing else, so the
    // zeros elsewhere never appear.
    Row basicRow{};
    for (const Followed& f : followed()) {
        const int j = e.endoIndex(QString::fromLatin1(f.sym));
        basicRow[static_cast<size_t>(j)] = e.forecast(QString::fromLatin1(f.sym), e.sweepYear);
    }
    row(L.t("ennuste", "forecast"), basicRow, L.t("tasokorjattu", "level-corrected"));
    c.table(QPointF(338, Top + 4), {70, 85, 125, 80, 135, 145}, table,
            {Qt::AlignCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight}, 15,
            std::min(30.0, (Bottom - Top - 10) / static_cast<double>(table.size())), {last});
    return SourceForecast(L);
}

// The fifth page draws two charts of the same sweeps. One shows each followed variable as an index
// of its final-sweep value; the other shows each sweep's largest change on a log scale against the
// 1 % line.
QString p5(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const auto& sw = e.sweeps;
    const int n = static_cast<int>(sw.size());
    std::vector<double> ks, largest;
    for (int k = 1; k <= n; ++k) {
        ks.push_back(k);
        // The floor of 0.01 keeps zero changes off the logarithmic scale.
        largest.push_back(std::max(0.01, sw[static_cast<size_t>(k - 1)].largestChange));
    }
    double top = Top + 4;
    top += c.text(QRectF(Left, top, Right - Left, 100),
                  para(L.t("Vasemmalla neljän muuttujan polku kierros kierrokselta, indeksinä: lopullinen ratkaisu = 100. "
                           "Työttömyysaste heilahtelee eniten, koska työttömät ovat työvoiman ja työllisten pieni erotus. "
                           "Oikealla kierroksen suurin muutos logaritmisella asteikolla: iterointi päättyy, kun se on alle 1 %.",
                           "Left: the path of four variables sweep by sweep, as an index: the final solution = 100. The "
                           "unemployment rate swings most, because the unemployed are a small difference of the labour force "
                           "and employment. Right: the largest change of each sweep on a logarithmic scale: the sweeps end "
                           "when it falls below 1%.")),
                  18);
    // The last sweep is the reference, so every line ends exactly at 100. Its values are divided
    // by, so they must be nonzero.
    const Row& fin = sw.back().z;
    // Starting both bounds at 100 keeps 100 inside the y range.
    double lo = 100, hi = 100;
    std::vector<std::vector<double>> idx;
    for (const Followed& f : followed()) {
        const auto j = static_cast<size_t>(e.endoIndex(QString::fromLatin1(f.sym)));
        // Point 0 comes from sweepStart, so each line has n + 1 points, matched by k0.
        std::vector<double> v{100 * e.sweepStart[j] / fin[j]};
        for (int k = 1; k <= n; ++k)
            v.push_back(100 * sw[static_cast<size_t>(k - 1)].z[j] / fin[j]);
        for (double x : v) {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        idx.push_back(v);
    }
    std::vector<double> k0{0};
    k0.insert(k0.end(), ks.begin(), ks.end());
    const Scale sx = NiceScale(0, n, 5);
    // The y range is clipped to 80–125 so one large swing does not flatten the other lines.
    Chart a(c, QRectF(Left, top + 4, 460, Bottom - top - 8), sx, NiceScale(std::max(lo, 80.0), std::min(hi, 125.0), 5),
            L.t("kierros", "sweep"), L.t("indeksi, ratkaisu = 100", "index, solution = 100"), 15);
    a.frame();
    for (size_t i = 0; i < idx.size(); ++i)
        a.line(k0, idx[i], followed()[i].col, 2.5);
    std::vector<std::pair<QString, QColor>> leg;
    for (const Followed& f : followed())
        leg.push_back({L.t(f.fi, f.en), f.col});
    a.legend(leg, Chart::BottomRight);

    // max_element needs at least one sweep. The log axis then runs from 0.1 up to the largest
    // change.
    const double maxLargest = *std::max_element(largest.begin(), largest.end());
    Chart b(c, QRectF(520, top + 4, Right - 520, Bottom - top - 8), sx, LogScale(0.1, maxLargest), L.t("kierros", "sweep"),
            L.t("suurin muutos, % (log.)", "largest change, % (log)"), 15);
    b.frame();
    b.segment(sx.lo, 1, sx.hi, 1, colour::red, 2, Qt::DashLine);
    b.label(sx.lo, 1, L.pc(1, 0), colour::red, Qt::AlignRight | Qt::AlignTop, 15, true);
    b.line(ks, largest, colour::band, 2);
    b.dots(ks, largest, colour::band, 4);
    // The final sweep's dot is drawn again in red, marking where the sweeps stopped.
    b.dots({ks.back()}, {largest.back()}, colour::red, 6);
    return SourceForecast(L);
}

} // namespace

// The pages come in reading order, each with a Finnish title, an English title and the function
// that draws it.
std::vector<StudyPage> GaussSeidelPages()
{
    return {
        {"Yhtälöryhmä: kulutus ja tulot", "Simultaneous equations: consumption and income", p1},
        {"Gauss–Seidel kierros kierrokselta", "Gauss–Seidel sweep by sweep", p2},
        {"Miksi iterointi suppenee?", "Why do the sweeps converge?", p3},
        {"Orso-malli: ennustevuoden ratkaisu", "The Orso model: solving a forecast year", p4},
        {"Mallin kierrokset kuvina", "The model's sweeps in pictures", p5},
    };
}

} // namespace vemla::pictures
