/*
 * Measures how the forecast responds to changes by solving copies of the model with the exact
 * solution forced on, then comparing the last two model years against a base solution. Multipliers
 * raises one exogenous variable at a time from the current state. Decomposition starts from the
 * basic forecast and applies each change of the alternative alone. The interaction row is derived
 * as the total less the sum of the single rows. The ModelState passed in is only copied, and
 * effects lays each result out as ten numbers, two per measure.
 */
#include "model/multipliers.h"

#include "core/helpers.h"
#include "model/setup.h"
#include "model/solver.h"

namespace vemla {

namespace {

// The endogenous variables of the four fixed measures.
constexpr int kGdp = 1, kPrices = 2, kUnemployment = 3, kTradeBalance = 4;

// A unit whose text, with leading blanks removed, begins with % marks a rate, whose changes are
// taken in points rather than per cent.
bool isRateUnit(const QString& unit)
{
    return unit.trimmed().startsWith(u'%');
}

// The measures of a solution against a base solution.
std::array<double, 2 * MeasureCount> effects(const ModelState& base, const ModelState& m, int picked)
{
    // Years 1 and 2 map to model years NNF-1 and NNF (4 and 5 when NNF is 5). Each measure fills
    // slot 2*measure plus the year less one, so unemployment's second year lands in e[5].
    std::array<double, 2 * MeasureCount> e{};
    const bool pickedRate = isRateUnit(m.ZHdg[static_cast<size_t>(picked)].unit);
    for (int year = 1; year <= 2; ++year) {
        const auto r = static_cast<size_t>(m.NNF - 2 + year);
        auto pct = [&](int k) { return PctChange(base.Z[r][static_cast<size_t>(k)], m.Z[r][static_cast<size_t>(k)]); };
        auto pts = [&](int k) { return m.Z[r][static_cast<size_t>(k)] - base.Z[r][static_cast<size_t>(k)]; };
        const auto y = static_cast<size_t>(year - 1);
        e[0 + y] = pct(kGdp);
        e[2 + y] = pct(kPrices);
        e[4 + y] = pts(kUnemployment);
        e[6 + y] = pts(kTradeBalance);
        e[8 + y] = pickedRate ? pts(picked) : pct(picked);
    }
    return e;
}

ModelState exactCopy(const ModelState& m)
{
    ModelState c = m;
    // Forced on in every copy, so the base and the changed solutions are solved under the same
    // setting whatever the caller's state holds.
    c.Exact = true;
    return c;
}

} // namespace

bool IsRateVariable(const GridHeading& heading)
{
    return isRateUnit(heading.unit);
}

std::vector<EffectRow> Multipliers(const ModelState& m, int picked)
{
    std::vector<EffectRow> rows;
    ModelState base = exactCopy(m);
    // The base is solved once. If it fails, every row is marked not ok even where its own solve
    // succeeds.
    const bool baseOk = Resolve(base).ok();
    for (int v = 1; v <= NExo; ++v) {
        EffectRow row;
        row.variable = v;
        ModelState raised = exactCopy(m);
        const auto uv = static_cast<size_t>(v);
        for (int i = m.NNF - 1; i <= m.NNF; ++i) {
            double& x = raised.X[static_cast<size_t>(i)][uv];
            // Only the last two model years are raised: a rate by one point (4.0 becomes 5.0), any
            // other variable by 1 % (200 becomes 202).
            x = IsRateVariable(m.XHdg[uv]) ? x + 1.0 : x * 1.01;
        }
        row.ok = baseOk && Resolve(raised).ok();
        if (row.ok)
            row.effect = effects(base, raised, picked);
        rows.push_back(row);
    }
    return rows;
}

std::vector<EffectRow> Decomposition(const ModelState& m, int picked)
{
    // The basic forecast: the basic assumptions, theories and corrections.
    ModelState basic = exactCopy(BasicForecastState(m));
    // basic stays unsolved as the starting copy of every single-change row; solvedBasic is the
    // reference they are all measured against.
    ModelState solvedBasic = basic;
    const bool basicOk = Resolve(solvedBasic).ok();
    ModelState total = exactCopy(m);
    const bool totalOk = basicOk && Resolve(total).ok();

    std::vector<EffectRow> rows;
    auto add = [&](EffectRow::Kind kind, int v, ModelState changed) {
        EffectRow row;
        row.kind = kind;
        row.variable = v;
        row.ok = basicOk && Resolve(changed).ok();
        if (row.ok)
            row.effect = effects(solvedBasic, changed, picked);
        rows.push_back(row);
    };
    for (int v = 1; v <= NExo; ++v) {
        const auto uv = static_cast<size_t>(v);
        bool changed = false;
        for (int i = m.NND + 1; i <= m.NNF; ++i)
            changed = changed || m.X[static_cast<size_t>(i)][uv] != m.XX[static_cast<size_t>(i)][uv];
        if (!changed)
            continue;
        ModelState one = basic;
        for (int i = m.NND + 1; i <= m.NNF; ++i)
            one.X[static_cast<size_t>(i)][uv] = m.X[static_cast<size_t>(i)][uv];
        add(EffectRow::Exogenous, v, one);
    }
    if (m.theoryCode() != m.BasicTheoCode && !m.BasicTheoCode.isEmpty()) {
        ModelState one = basic;
        one.Path = m.Path;
        add(EffectRow::Theories, 0, one);
    }
    // Whole correction arrays are compared, data years included.
    if (m.CP != m.CPB) {
        ModelState one = basic;
        one.CP = m.CP;
        add(EffectRow::Corrections, 0, one);
    }
    EffectRow sum;
    sum.kind = EffectRow::Total;
    sum.ok = totalOk;
    if (totalOk)
        sum.effect = effects(solvedBasic, total, picked);
    EffectRow interaction;
    interaction.kind = EffectRow::Interaction;
    interaction.ok = totalOk;
    // The interaction starts as the total and loses each single row's effect, so the rows plus the
    // interaction add up to the total. It is ok only when the total and every row solved.
    interaction.effect = sum.effect;
    for (const EffectRow& r : rows) {
        interaction.ok = interaction.ok && r.ok;
        for (size_t j = 0; j < r.effect.size(); ++j)
            interaction.effect[j] -= r.effect[j];
    }
    rows.push_back(interaction);
    rows.push_back(sum);
    return rows;
}

} // namespace vemla
