#pragma once
// What moves the forecast: the effect of each exogenous variable (multipliers), and
// the difference between the alternative and the basic forecast taken apart into
// the contributions of the assumptions changed. Every solve is the exact solution
// under the model's current theories, on copies of the model.

#include "model/modelstate.h"

#include <QString>
#include <array>
#include <vector>

namespace vemla {

// The measures of an effect, each in both forecast years: GDP volume (%), the GDP
// price (%), the unemployment rate (points), the trade balance (points of GDP) and
// one endogenous variable the user picks (%, or points for a rate).
enum class Measure { Gdp, Prices, Unemployment, TradeBalance, Picked };
constexpr int MeasureCount = 5;

struct EffectRow {
    enum Kind { Exogenous, Theories, Corrections, Interaction, Total } kind = Exogenous;
    int variable = 0;                           // the exogenous variable (1..34) of an Exogenous row
    bool ok = true;                             // false when a solve failed
    std::array<double, 2 * MeasureCount> effect{}; // [2*measure + year - 1], year 1 or 2
    double at(Measure m, int year) const { return effect[static_cast<size_t>(2 * static_cast<int>(m) + year - 1)]; }
};

// An exogenous variable measured in points (a rate: its unit starts with "%"), not
// in percent.
bool IsRateVariable(const GridHeading& heading);

// The effect of raising each exogenous variable by 1 % (1 point for a rate) in both
// forecast years, from the model's current assumptions and theories; `picked` is
// the endogenous variable (1..60) of the last measure.
std::vector<EffectRow> Multipliers(const ModelState& m, int picked);

// The alternative minus the basic forecast, taken apart: one row per exogenous
// variable the alternative changed, one for the theories and one for the
// correction parameters where they differ, each solved alone from the basic
// forecast; then the interaction (what the changes do together beyond their sum)
// and the total. The rows add up to the total.
std::vector<EffectRow> Decomposition(const ModelState& m, int picked);

} // namespace vemla
