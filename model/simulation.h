#pragma once
// Shock uncertainty: the forecast's spread when the estimated equations get normal
// residuals of the size their regressions show. Each draw gives every estimated
// equation a residual in each forecast year and is solved; the quantiles of the
// draws make the fan chart of GDP growth, inflation, unemployment and the trade
// balance.

#include "model/modelstate.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace vemla {

class MessageSink;

// The residual size of an estimated equation as a proportion of its value (the
// standard deviation of a multiplicative residual).
struct ShockSize {
    int variable = 0;   // the endogenous variable of the equation
    QString key;        // its block in the regression listing, "CEPF-T2"
    double sd = 0.0;
};

// The residual sizes of the model's estimated equations under its current theories,
// from the SD of each block of the regression listing: a log equation's SD is
// already proportional, a percentage-change equation's is in points (divided by
// 100), a level equation's is divided by the mean of its fitted values. An
// equation without a block gets no residual (and the sink is told).
std::vector<ShockSize> ShockSizes(const ModelState& m, const QStringList& regLines, MessageSink& sink);

// The quantiles 5, 25, 50, 75 and 95 % of each figure (GDP growth, inflation, the
// unemployment rate, the trade balance) in the base year and the two forecast years.
struct FanChart {
    static constexpr std::array<double, 5> Levels{0.05, 0.25, 0.5, 0.75, 0.95};
    std::array<std::array<std::array<double, 5>, 3>, 4> q{}; // [figure][year 0..2][level]
    std::array<std::array<double, 3>, 4> forecast{};          // the model's own forecast
    std::array<std::array<double, 3>, 4> mean{};              // the mean of the draws
    int draws = 0;
    int failed = 0; // draws whose solve failed (left out)
};

// `draws` draws of the residuals from a generator seeded with `seed`, each solved
// from the model's solution with its solution setting.
FanChart SimulateForecast(const ModelState& m, const std::vector<ShockSize>& sizes, int draws, std::uint64_t seed);

} // namespace vemla
