#pragma once
// Model uncertainty: the user's assumptions solved under every theory version. For
// GDP growth, inflation, the unemployment rate and the trade balance in both
// forecast years, the value each version gives, and how much each equation's
// theory choice moves it (the mean of the versions by the equation's digit).

#include "model/modelstate.h"

#include <QString>
#include <array>
#include <vector>

namespace vemla {

// The four target figures of a solution in model year r: GDP growth (%),
// inflation (%), the unemployment rate (%) and the trade balance (% of GDP).
std::array<double, 4> TargetFigures(const ModelState& m, size_t r);

// The spread's figures: the four target figures in forecast year 1 and 2, figure
// 2*f + year - 1.
constexpr int SpreadFigures = 8;

struct VersionResult {
    QString code;                                 // the theory code, "221112"
    bool ok = false;                              // solved (a failed solve has no figures)
    bool atLimit = false;                         // a year stopped at the sweep limit
    std::array<double, SpreadFigures> figure{};
};

struct TheorySpread {
    std::vector<VersionResult> versions; // every version in AllTheoryCodes order
    int own = -1;                        // the index of the model's own version
    // meanByDigit[e][d][f]: the mean of figure f over the solved versions whose
    // switchable equation e (0..5) has theory d (1..5).
    std::array<std::array<std::array<double, SpreadFigures>, 6>, NTheo> meanByDigit{};
    // The largest minus the smallest of those means: how far equation e's choice
    // moves figure f.
    std::array<std::array<double, SpreadFigures>, NTheo> swing{};
};

// Solves the model's assumptions under all theory versions, each from the model's
// current solution, with its solution setting (the exact solution when on).
TheorySpread SolveAllTheories(const ModelState& m);

} // namespace vemla
