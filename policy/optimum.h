#pragma once
// The policy game's optimum: the instrument values within their bounds that give the
// lowest loss under the theories, mode and solution setting of a model. The search
// works on copies of the model; the game and the model are never changed by it.

#include "policy/game.h"

#include <vector>

namespace vemla {

struct PolicyOptimum {
    bool ok = false;  // false when the model cannot be solved at the starting values
    double loss = 0.0;
    GameYears S{};    // the game values at the optimum: instruments and targets, both years
    int solves = 0;   // model solves the search took
};

// Coordinate search with shrinking steps over the instruments of both forecast
// years, from the values the model holds, each step kept within the environment's
// bounds; at most `budget` solves. A solve that fails counts as an infinite loss.
PolicyOptimum FindPolicyOptimum(const ModelState& start, const PolicyEnvironment& env, bool easy, int budget = 2000);

// The loss and game values of the model with the instruments set to u (u[2*(i-1)+y-1]
// is instrument i in year y); false when the solve fails.
bool EvaluatePolicy(const ModelState& start, const PolicyEnvironment& env, bool easy, const std::vector<double>& u,
                    double* loss, GameYears* S);

} // namespace vemla
