// Study pages: the loss function.

#include "tools/pictures/pages.h"

#include <cmath>

namespace vemla::pictures {

namespace {

// Maps the four policy-game symbols to a full axis or table label in the page's language. Any
// other symbol comes back unchanged, so an unknown target still gets a readable, if raw, name.
QString targetName(const QString& sym, const Lang& L)
{
    if (sym == QStringLiteral("QGDF"))
        return L.t("BKT:n kasvu, %", "GDP growth, %");
    if (sym == QStringLiteral("QGDP"))
        return L.t("inflaatio (BKT:n hinnat), %", "inflation (GDP prices), %");
    if (sym == QStringLiteral("UNMT"))
        return L.t("työttömyysaste, %", "unemployment rate, %");
    if (sym == QStringLiteral("FBAC"))
        return L.t("kauppatase, % BKT:sta", "trade balance, % of GDP");
    return sym;
}

// Maps the same four symbols as targetName to the short noun used inside sentences and bar
// captions. Unknown symbols again fall through as the symbol itself.
QString shortName(const QString& sym, const Lang& L)
{
    if (sym == QStringLiteral("QGDF"))
        return L.t("kasvu", "growth");
    if (sym == QStringLiteral("QGDP"))
        return L.t("inflaatio", "inflation");
    if (sym == QStringLiteral("UNMT"))
        return L.t("työttömyys", "unemployment");
    if (sym == QStringLiteral("FBAC"))
        return L.t("kauppatase", "trade balance");
    return sym;
}

// Returns the weighted squared miss. A positive miss takes the over weight, a zero or negative
// miss the under weight, and at the target both give zero. Example: y = 8, target = 7, over = 2,
// under = 1 gives d = 1 and loss 2; y = 6 gives d = −1 and loss 1.
double asymLoss(double y, double target, double over, double under)
{
    const double d = y - target;
    return (d > 0 ? over : under) * d * d;
}

// Searches the targets linearly by symbol. When none matches it returns the first target instead
// of null, so callers get nullptr only when the economy has no targets at all.
const PolicyTarget* findTarget(const Economy& e, const char* sym)
{
    for (const PolicyTarget& t : e.targets)
        if (t.sym == QLatin1String(sym))
            return &t;
    return e.targets.empty() ? nullptr : &e.targets.front();
}

// First page: the plain symmetric quadratic loss. Its target of 3 is fixed here rather than read
// from the economy, which is why the economy argument is unnamed and the page returns an empty
// source string.
QString p1(Canvas& c, const Economy&)
{
    const Lang& L = c.lang();
    const double target = 3;
    const QString y = it(QStringLiteral("y")), ys = it(QStringLiteral("y")) + QStringLiteral("*");
    // Each text block is placed at the running top, and the value it returns is added to top so
    // the next block stacks below it.
    double top = Top + 4;
    top += c.text(QRectF(Left, top, 420, 300),
                  para(L.t("Talouspolitiikalla on <b>tavoitteita</b>: esimerkiksi 3 %:n talouskasvu. <b>Tappiofunktio</b> "
                           "mittaa, kuinka paljon poikkeama tavoitteesta haittaa. Tavallisin on neliöllinen tappio:",
                           "Economic policy has <b>targets</b>, such as growth of 3%. A <b>loss function</b> measures how "
                           "much a miss of the target hurts. The most common is the quadratic loss:")),
                  19);
    c.box(QRectF(Left, top, 420, 60));
    c.formula(
        QRectF(Left, top + 4, 420, 52),
        {F(it(QStringLiteral("L")) + QStringLiteral(" = (") + y + QStringLiteral(" − ") + ys + QStringLiteral(")<sup>2</sup>"))},
        26);
    // Steps past the 60-pixel formula box plus a 14-pixel gap. The box has a fixed height, so top
    // is advanced by hand rather than from a returned value.
    top += 74;
    top += c.text(QRectF(Left, top, 420, 300),
                  para(L.t("%1 on toteutunut arvo ja %2 tavoite. Tappio on nolla vain tavoitteessa ja kasvaa poikkeaman "
                           "neliönä: kaksinkertainen virhe maksaa nelinkertaisesti.",
                           "%1 is the outcome and %2 the target. The loss is zero only at the target and grows with the square "
                           "of the miss: a miss twice as large costs four times as much.")
                           .arg(y, ys)),
                  19);
    std::vector<QStringList> rows{{L.t("poikkeama", "miss"), L.t("tappio", "loss")}};
    // The three example misses give losses 0.25, 1 and 4, the doubling-quadruples rule the text
    // states. The chart below marks the same three values, so the table and the dots agree.
    for (double d : {0.5, 1.0, 2.0})
        rows.push_back({L.n(d, 1) + L.t(" %-yks.", " points"), L.n(d * d, 2)});
    top += c.table(QPointF(Left, top + 4), {200, 120}, rows, {Qt::AlignLeft, Qt::AlignRight}, 17, 32);
    c.text(QRectF(Left, top + 16, 420, Bottom - top - 16),
           para(L.t("Neliöllinen tappio on symmetrinen: liian nopea ja liian hidas kasvu maksavat saman verran.",
                    "The quadratic loss is symmetric: growth too fast and too slow cost the same.")),
           18);

    // The x axis 0–6 is centred on the target of 3. The y axis ends at 9, which is exactly the
    // loss at either edge, (0 − 3)² = (6 − 3)² = 9, so the whole parabola fits.
    Chart ch(c, QRectF(480, Top, Right - 480, Bottom - Top - 8), Scale{0, 6, 1, 0}, Scale{0, 9, 1, 0},
             L.t("talouskasvu y, %", "growth y, %"), L.t("tappio L", "loss L"), 15);
    ch.frame();
    ch.curve(
        0, 6, [&](double v) { return (v - target) * (v - target); }, colour::red, 3.5);
    ch.segment(target, 0, target, 9, colour::green, 2, Qt::DashLine);
    ch.label(target, 8.6, L.t("tavoite y* = 3", "target y* = 3"), colour::green, Qt::AlignRight, 15, true);
    // Each miss is marked on both sides of the target at the same height to show the symmetry.
    // Only the right-hand dot carries a value label, so each number is printed once.
    for (double d : {0.5, 1.0, 2.0}) {
        ch.dots({target + d}, {d * d}, colour::band, 6);
        ch.label(target + d, d * d, L.n(d * d, 2), colour::band, Qt::AlignRight | Qt::AlignBottom, 15, true);
        ch.dots({target - d}, {d * d}, colour::band, 6);
    }
    return QString();
}

// Second page: the asymmetric loss, using the unemployment target's values from the economy. Index
// 1 of the target arrays is the year after the base year, matching y1.
QString p2(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    // If UNMT is absent, findTarget falls back to the first target, so the page still draws using
    // whatever target comes first.
    const PolicyTarget* t = findTarget(e, "UNMT");
    const int y1 = e.baseYear + 1;
    const double T = t->target[1], wo = t->over[1], wu = t->under[1], S = t->outcome[1];
    const QString y = it(QStringLiteral("y")), ys = it(QStringLiteral("y")) + QStringLiteral("*");
    double top = Top + 4;
    top += c.text(QRectF(Left, top, 440, 300),
                  para(L.t("Usein poikkeama toiseen suuntaan on pahempi kuin toiseen. Silloin ylitykselle ja alitukselle "
                           "annetaan eri painot:",
                           "Often a miss in one direction is worse than in the other. Then overshooting and undershooting get "
                           "different weights:")),
                  19);
    c.box(QRectF(Left, top, 440, 100));
    c.formula(QRectF(Left, top + 4, 440, 44),
              {F(it(QStringLiteral("L")) + QStringLiteral(" = ") + it(QStringLiteral("w")) + QStringLiteral("<sub>+</sub> (") + y
                 + QStringLiteral(" − ") + ys + QStringLiteral(")<sup>2</sup>, &nbsp;") + L.t("kun ", "if ") + y
                 + QStringLiteral(" &gt; ") + ys)},
              21);
    c.formula(QRectF(Left, top + 50, 440, 44),
              {F(it(QStringLiteral("L")) + QStringLiteral(" = ") + it(QStringLiteral("w")) + QStringLiteral("<sub>−</sub> (") + y
                 + QStringLiteral(" − ") + ys + QStringLiteral(")<sup>2</sup>, &nbsp;") + L.t("kun ", "if ") + y
                 + QStringLiteral(" &lt; ") + ys)},
              21);
    // Moves past the 100-pixel box that holds both formula lines, plus a 14-pixel gap.
    top += 114;
    // The "times as bad" figure is wo / wu, so this text expects a nonzero under weight.
    top += c.text(QRectF(Left, top, 440, 400),
                  para(L.t("Politiikkapelin ympäristössä 1 (%1) työttömyysasteen tavoite vuonna %2 on %3. Ylitys maksaa "
                           "painolla %4 ja alitus painolla %5: liian korkea työttömyys on %6 kertaa niin paha kuin yhtä paljon "
                           "liian matala.",
                           "In environment 1 of the policy game (%1) the unemployment target for %2 is %3. Overshooting costs "
                           "with the weight %4 and undershooting with %5: unemployment too high is %6 times as bad as the same "
                           "amount too low.")
                           .arg(e.environment[L.en ? 1 : 0])
                           .arg(y1)
                           .arg(L.pc(T, 1), L.n(wo, 1), L.n(wu, 1), L.n(wo / wu, 1))),
                  19);
    // The weight shown is over when the forecast is above the target and under otherwise. This is
    // the same rule asymLoss applies, so the printed product matches the loss value beside it.
    c.noteBox(QRectF(Left, top + 6, 440, 0), L.t("Perusennuste", "The basic forecast"),
              L.t("Työttömyysaste %1 → poikkeama %2 %-yks.<br>Tappio = %3 · (%2)<sup>2</sup> = <b>%4</b>",
                  "Unemployment rate %1 → miss %2 points<br>Loss = %3 · (%2)<sup>2</sup> = <b>%4</b>")
                  .arg(L.pc(S, 2), L.s(S - T, 2), L.n(S > T ? wo : wu, 1), L.n(asymLoss(S, T, wo, wu), 3)),
              17);

    // The chart spans 2.5 percentage points on either side of the target.
    const double span = 2.5;
    // The loss axis is set from 60% of the overshoot loss at the right edge, before NiceScale
    // rounds it; for example wo = 2 gives 2 · 2.5² · 0.6 = 7.5.
    const Scale sy = NiceScale(0, wo * span * span * 0.6, 5);
    Chart ch(c, QRectF(500, Top, Right - 500, Bottom - Top - 8), Scale{T - span, T + span, 1, 0}, sy,
             L.t("työttömyysaste, %", "unemployment rate, %"), L.t("tappio", "loss"), 15);
    ch.frame();
    // The curve is split at the target so the under branch is blue and the over branch red. Both
    // halves evaluate the same asymLoss.
    ch.curve(
        T - span, T, [&](double v) { return asymLoss(v, T, wo, wu); }, colour::blue, 3.5);
    ch.curve(
        T, T + span, [&](double v) { return asymLoss(v, T, wo, wu); }, colour::red, 3.5);
    ch.segment(T, 0, T, sy.hi, colour::green, 2, Qt::DashLine);
    ch.label(T, sy.hi * 0.95, L.t("tavoite ", "target ") + L.n(T, 1), colour::green, Qt::AlignRight, 15, true);
    // The branch labels sit on the curves at 0.55 and 0.7 of the span from the target, and on
    // opposite sides, so the two texts stay apart.
    ch.label(T + span * 0.55, asymLoss(T + span * 0.55, T, wo, wu), L.t("ylitys: paino ", "above: weight ") + L.n(wo, 1),
             colour::red, Qt::AlignLeft, 15, true);
    ch.label(T - span * 0.7, asymLoss(T - span * 0.7, T, wo, wu), L.t("alitus: paino ", "below: weight ") + L.n(wu, 1),
             colour::blue, Qt::AlignTop | Qt::AlignRight, 15, true);
    // The forecast dot uses the same asymLoss value as the note box, so the reader can match the
    // number to the point.
    ch.dots({S}, {asymLoss(S, T, wo, wu)}, colour::band, 7);
    ch.label(S, asymLoss(S, T, wo, wu), L.t("perusennuste", "basic forecast"), colour::band, Qt::AlignRight, 14, true);
    return SourcePolicy(L);
}

// Third page: the total-loss formula and a table with one row per target. The table shows targets
// for both years but weights only for year one.
QString p3(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const int y1 = e.baseYear + 1, y2 = y1 + 1;
    double top = Top + 4;
    top += c.text(QRectF(Left, top, Right - Left, 100),
                  para(L.t("Politiikkapelissä on neljä tavoitetta kahtena vuonna. Kokonaistappio on painotettujen neliöiden "
                           "summa yli tavoitteiden %1 ja vuosien %2:",
                           "The policy game has four targets in two years. The total loss is the sum of the weighted squares "
                           "over the targets %1 and the years %2:")
                           .arg(it(QStringLiteral("i")), it(QStringLiteral("t")))),
                  19);
    c.box(QRectF(Left + 180, top, 590, 64));
    c.formula(QRectF(Left + 180, top + 4, 590, 56),
              {F(it(QStringLiteral("L")) + QStringLiteral(" = Σ<sub>") + it(QStringLiteral("t")) + QStringLiteral("</sub> Σ<sub>")
                 + it(QStringLiteral("i")) + QStringLiteral("</sub> ") + it(QStringLiteral("w")) + QStringLiteral("<sub>")
                 + it(QStringLiteral("it")) + QStringLiteral("</sub> (") + it(QStringLiteral("y")) + QStringLiteral("<sub>")
                 + it(QStringLiteral("it")) + QStringLiteral("</sub> − ") + it(QStringLiteral("y")) + QStringLiteral("*<sub>")
                 + it(QStringLiteral("it")) + QStringLiteral("</sub>)<sup>2</sup>"))},
              25);
    top += 80;
    std::vector<QStringList> rows{{L.t("tavoite", "target"), QString::number(y1), QString::number(y2),
                                   L.t("paino, ylitys", "weight above"), L.t("paino, alitus", "weight below")}};
    QStringList notes;
    // Each target adds one table row. When its two weights differ it also adds one sentence saying
    // which direction costs more and by how many times; equal weights add no sentence.
    for (const PolicyTarget& t : e.targets) {
        rows.push_back({targetName(t.sym, L), L.n(t.target[1], 1), L.n(t.target[2], 1), L.n(t.over[1], 1), L.n(t.under[1], 1)});
        // Finnish needs the comparative of each target's own adjective.
        const bool rate = t.sym == QStringLiteral("QGDF") || t.sym == QStringLiteral("QGDP");
        const bool balance = t.sym == QStringLiteral("FBAC");
        // In Finnish the comparative depends on the target: growth and inflation take
        // faster/slower, the trade balance stronger/weaker, and unemployment higher/lower. In
        // English all targets use above/below.
        const QString high = L.en ? QStringLiteral("above")
            : rate                ? QStringLiteral("nopeampi")
            : balance             ? QStringLiteral("vahvempi")
                                  : QStringLiteral("korkeampi");
        const QString low = L.en ? QStringLiteral("below")
            : rate               ? QStringLiteral("hitaampi")
            : balance            ? QStringLiteral("heikompi")
                                 : QStringLiteral("matalampi");
        // Divides the larger weight by the smaller. The denominator is floored at 1e-9 so a zero
        // weight cannot divide by zero.
        const double ratio = std::max(t.over[1], t.under[1]) / std::max(1e-9, std::min(t.over[1], t.under[1]));
        // Whole ratios get 0 as the second argument and others get 1. Weights 3 and 1.5 give ratio
        // 2 and 0; weights 1 and 0.4 give ratio 2.5 and 1.
        const QString times = L.n(ratio, std::fabs(ratio - std::round(ratio)) < 1e-9 ? 0 : 1);
        // The heavier direction fills the first placeholder, so the sentence always starts from
        // the costlier side and names the lighter side last.
        if (t.over[1] > t.under[1])
            notes << L.t("tavoitetta %1 %2 maksaa %3 kertaa niin paljon kuin yhtä paljon %4",
                         "%2 %1 its target costs %3 times as much as the same amount %4")
                         .arg(high, shortName(t.sym, L), times, low);
        else if (t.under[1] > t.over[1])
            notes << L.t("tavoitetta %1 %2 maksaa %3 kertaa niin paljon kuin yhtä paljon %4",
                         "%2 %1 its target costs %3 times as much as the same amount %4")
                         .arg(low, shortName(t.sym, L), times, high);
    }
    top += c.table(QPointF(Left + 40, top), {330, 110, 110, 170, 170}, rows,
                   {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight}, 18, 42);
    top += 16;
    // The notes are joined into an HTML unordered list, placed between the two paragraphs of the
    // closing text.
    QString list = QStringLiteral("<ul>");
    for (const QString& n : notes)
        list += QStringLiteral("<li>") + n + QStringLiteral("</li>");
    list += QStringLiteral("</ul>");
    c.text(QRectF(Left + 40, top, Right - Left - 80, Bottom - top),
           para(L.t("Ympäristön 1 (%1) painot kertovat päättäjän arvostukset:",
                    "The weights of environment 1 (%1) tell the "
                    "policy maker's values:")
                    .arg(e.environment[L.en ? 1 : 0]))
               + list
               + para(L.t("Painot ja tavoitteet ovat tiedostossa polenv01.DAT; muut ympäristöt painottavat toisin.",
                          "The weights and targets are in the file polenv01.DAT; the other environments weigh differently.")),
           19);
    return SourcePolicy(L);
}

// Fourth page: the basic forecast's loss item by item, two rows per target, then the total and a
// stacked bar per target.
QString p4(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const int y1 = e.baseYear + 1;
    double top = Top + 4;
    top += c.text(
        QRectF(Left, top, Right - Left, 80),
        para(L.t("Perusennuste arvioituna ympäristön 1 tavoitteilla (helppo peli: vain tavoitteiden poikkeamat maksavat):",
                 "The basic forecast scored by the targets of environment 1 (easy game: only the misses of the targets "
                 "cost):")),
        19);
    std::vector<QStringList> rows{{L.t("tavoite", "target"), L.t("vuosi", "year"), L.t("tavoite", "target"),
                                   L.t("ennuste", "forecast"), L.t("poikkeama", "miss"), L.t("paino", "weight"),
                                   L.t("tappio", "loss")}};
    double total = 0;
    for (const PolicyTarget& t : e.targets)
        for (int y = 1; y <= 2; ++y) {
            const auto uy = static_cast<size_t>(y);
            // The miss is used only for display and to pick the weight column. The loss column and
            // the total read the stored loss values rather than recomputing them.
            const double d = t.outcome[uy] - t.target[uy];
            rows.push_back({y == 1 ? shortName(t.sym, L) : QString(), QString::number(e.baseYear + y), L.n(t.target[uy], 1),
                            L.n(t.outcome[uy], 2), L.s(d, 2), L.n(d > 0 ? t.over[uy] : t.under[uy], 1), L.n(t.loss[uy], 3)});
            total += t.loss[uy];
        }
    rows.push_back({bold(L.t("yhteensä", "total")), QString(), QString(), QString(), QString(), QString(), bold(L.n(total, 2))});
    // Row height is capped at 40. Otherwise the space left after reserving 110 pixels for the
    // closing text is shared among all rows. The last argument passes the index of the total row.
    const double th = c.table(
        QPointF(Left, top), {145, 65, 85, 95, 115, 75, 85}, rows,
        {Qt::AlignLeft, Qt::AlignCenter, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight}, 17,
        std::min(40.0, (Bottom - top - 110) / static_cast<double>(rows.size())), {static_cast<int>(rows.size()) - 1});
    // The biggest item.
    const PolicyTarget* worst = &e.targets.front();
    // Scans for the single largest stored loss over both years, starting from the first target's
    // year one. The comparison is strict, so on a tie the earlier target or year wins.
    int worstYear = 1;
    for (const PolicyTarget& t : e.targets)
        for (int y = 1; y <= 2; ++y)
            if (t.loss[static_cast<size_t>(y)] > worst->loss[static_cast<size_t>(worstYear)]) {
                worst = &t;
                worstYear = y;
            }
    c.text(QRectF(Left, top + th + 14, 665, Bottom - top - th - 14),
           para(L.t("Suurin erä on %1 vuonna %2. Peli alkaa tästä tappiosta %3; pelaajan tehtävä on painaa se "
                    "mahdollisimman pieneksi ohjauskeinoja muuttamalla.",
                    "The largest item is %1 in %2. The game starts from this loss of %3; the player's task is to push it as "
                    "low as possible by moving the instruments.")
                    .arg(shortName(worst->sym, L))
                    .arg(e.baseYear + worstYear)
                    .arg(L.n(total, 2))),
           18);

    // Contributions by target, both years stacked.
    double hi = 0;
    // hi is the largest two-year sum. The axis goes to 1.2 times it to leave room for the value
    // label on top of each bar.
    for (const PolicyTarget& t : e.targets)
        hi = std::max(hi, t.loss[1] + t.loss[2]);
    const double n = static_cast<double>(e.targets.size());
    // The x axis runs from 0.4 to n + 0.6, so bars centred at 1..n with width 0.6 fit inside with
    // equal margins.
    Chart ch(c, QRectF(720, top, Right - 720, Bottom - top - 8), Scale{0.4, n + 0.6, 1, 0}, NiceScale(0, hi * 1.2, 5), QString(),
             L.t("tappio", "loss"), 14);
    ch.frame(false, true, false);
    for (size_t i = 0; i < e.targets.size(); ++i) {
        const PolicyTarget& t = e.targets[i];
        const double x = static_cast<double>(i) + 1;
        ch.bar(x, 0, t.loss[1], 0.6, colour::blue);
        // The second year's bar starts where the first ends, so each bar's full height is the
        // target's two-year total.
        ch.bar(x, t.loss[1], t.loss[1] + t.loss[2], 0.6, colour::orange);
        ch.label(x, t.loss[1] + t.loss[2], L.n(t.loss[1] + t.loss[2], 2), colour::ink, Qt::AlignTop, 13, true);
        // The symbol is placed under its bar, using the chart's x mapping to pixels so it centres
        // on the bar.
        c.plain(QRectF(ch.px(x) - 40, ch.plot().bottom() + 4, 80, 20), t.sym, 13, colour::ink, Qt::AlignCenter, true);
    }
    ch.legend({{QString::number(y1), colour::blue}, {QString::number(y1 + 1), colour::orange}}, Chart::TopRight, 14);
    return SourcePolicy(L);
}

// Fifth page: a small chart per target for year one only, laid out in a two-by-two grid.
QString p5(Canvas& c, const Economy& e)
{
    const Lang& L = c.lang();
    const int y1 = e.baseYear + 1;
    double top = Top + 4;
    top += c.text(QRectF(Left, top, Right - Left, 100),
                  para(L.t("Vuoden %1 neljä tappiofunktiota ja perusennusteen kohta niillä. Ohjauskeinot (verot, julkiset menot, "
                           "palkat) liikuttavat kaikkia tavoitteita yhtä aikaa: kun kasvua nopeutetaan, työttömyys laskee, mutta "
                           "inflaatio kiihtyy ja kauppatase heikkenee. Siksi kaikkiin tavoitteisiin ei päästä; paras politiikka "
                           "tasapainottaa poikkeamat painojen mukaan.",
                           "The four loss functions of %1 and where the basic forecast lies on them. The instruments (taxes, "
                           "public spending, wages) move all targets at once: faster growth lowers unemployment but raises "
                           "inflation and weakens the trade balance. So not every target can be met; the best policy balances "
                           "the misses by their weights.")
                           .arg(y1)),
                  18);
    // Each cell is half the body width less the 30-pixel column gap, and half the height left
    // under the text less 20 pixels.
    const double w = (Right - Left - 30) / 2, h = (Bottom - top - 20) / 2;
    // At most four cells are drawn, since the grid has room for four, even if there are more
    // targets.
    for (size_t i = 0; i < e.targets.size() && i < 4; ++i) {
        const PolicyTarget& t = e.targets[i];
        // The column comes from i % 2 and the row from i / 2; for example i = 3 gives column 1,
        // row 1, the lower right cell.
        const double x0 = Left + (i % 2) * (w + 30), y0 = top + 8 + (i / 2) * (h + 10);
        const double T = t.target[1], S = t.outcome[1];
        // The span is at least 1.5, or 1.6 times the forecast's miss if that is larger, so the
        // forecast always lies inside the axis; a miss of 2 gives a span of 3.2.
        const double span = std::max(1.5, std::fabs(S - T) * 1.6);
        // ymax is the loss at whichever edge is higher, so both branches fit. It also sets the top
        // of the target line and the height of its label.
        const double ymax = std::max(asymLoss(T + span, T, t.over[1], t.under[1]), asymLoss(T - span, T, t.over[1], t.under[1]));
        Chart ch(c, QRectF(x0, y0, w, h), NiceScale(T - span, T + span, 6), NiceScale(0, ymax, 4), targetName(t.sym, L),
                 L.t("tappio", "loss"), 14);
        ch.frame();
        ch.curve(
            T - span, T, [&](double v) { return asymLoss(v, T, t.over[1], t.under[1]); }, colour::blue, 3);
        ch.curve(
            T, T + span, [&](double v) { return asymLoss(v, T, t.over[1], t.under[1]); }, colour::red, 3);
        ch.segment(T, 0, T, ymax, colour::green, 1.8, Qt::DashLine);
        const double Ls = asymLoss(S, T, t.over[1], t.under[1]);
        ch.dots({S}, {Ls}, colour::band, 6);
        // The forecast label is aligned towards the side of the target on which the forecast lies.
        const Qt::Alignment side = S > T ? Qt::AlignRight : Qt::AlignLeft;
        ch.label(S, Ls, L.n(S, 2) + QStringLiteral(" → ") + L.n(Ls, 2), colour::band, side | Qt::AlignTop, 14, true);
        ch.label(T, ymax, L.t("tavoite ", "target ") + L.n(T, 1), colour::green, Qt::AlignBottom | Qt::AlignRight, 13, true);
    }
    return SourcePolicy(L);
}

} // namespace

// Lists the five loss pages in viewing order, each with its Finnish and English title and the
// function that draws it.
std::vector<StudyPage> LossPages()
{
    return {
        {"Tappiofunktio: kuinka kaukana tavoitteesta?", "A loss function: how far from the target?", p1},
        {"Epäsymmetrinen tappio", "An asymmetric loss", p2},
        {"Monta tavoitetta: politiikkapelin tappio", "Several targets: the loss of the policy game", p3},
        {"Esimerkki: perusennusteen tappio", "Example: the loss of the basic forecast", p4},
        {"Tavoitteiden väliset valinnat", "Trade-offs between the targets", p5},
    };
}

} // namespace vemla::pictures
