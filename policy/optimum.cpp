#include "policy/optimum.h"

#include "model/solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vemla {

bool EvaluatePolicy(const ModelState& start, const PolicyEnvironment& env, bool easy, const std::vector<double>& u,
                    double* loss, GameYears* S)
{
    ModelState m = start;
    // Year 1 before year 2: a growth rate of year 1 moves the level year 2 grows from.
    for (int i = 1; i <= env.nExSc; ++i)
        for (int y = 1; y <= 2; ++y)
            SetInstrument(m, env, y, i, u[static_cast<size_t>(2 * (i - 1) + y - 1)]);
    if (!Resolve(m).ok()) {
        *loss = std::numeric_limits<double>::infinity();
        return false;
    }
    *S = GameValues(m, env);
    *loss = GameLoss(env, *S, easy);
    if (!std::isfinite(*loss))
        *loss = std::numeric_limits<double>::infinity();
    return std::isfinite(*loss);
}

PolicyOptimum FindPolicyOptimum(const ModelState& start, const PolicyEnvironment& env, bool easy, int budget)
{
    PolicyOptimum best;
    const int n = 2 * env.nExSc;
    if (n <= 0)
        return best;
    // The bounds of each coordinate, the start within them, the first step a quarter
    // of the range.
    const GameYears now = GameValues(start, env);
    std::vector<double> lo(static_cast<size_t>(n)), hi(static_cast<size_t>(n)), u(static_cast<size_t>(n)),
        step(static_cast<size_t>(n));
    for (int i = 1; i <= env.nExSc; ++i)
        for (int y = 1; y <= 2; ++y) {
            const auto c = static_cast<size_t>(2 * (i - 1) + y - 1);
            const auto uy = static_cast<size_t>(y), ui = static_cast<size_t>(i);
            lo[c] = std::min(env.B[uy][ui][2], env.B[uy][ui][1]);
            hi[c] = std::max(env.B[uy][ui][2], env.B[uy][ui][1]);
            u[c] = std::clamp(now[uy][ui], lo[c], hi[c]);
            step[c] = (hi[c] - lo[c]) / 4.0;
        }
    double loss = 0.0;
    GameYears S{};
    best.ok = EvaluatePolicy(start, env, easy, u, &loss, &S);
    best.solves = 1;
    if (!best.ok)
        return best;
    best.loss = loss;
    best.S = S;
    // The smallest step worth taking: a thousandth of the range (a hundredth of a
    // point for the usual bounds of a few points).
    auto fine = [&](size_t c) { return std::max((hi[c] - lo[c]) * 1e-3, 1e-6); };
    while (best.solves < budget) {
        bool moved = false;
        for (size_t c = 0; c < static_cast<size_t>(n) && best.solves < budget; ++c) {
            if (step[c] < fine(c))
                continue;
            for (const double dir : {1.0, -1.0}) {
                std::vector<double> v = u;
                v[c] = std::clamp(u[c] + dir * step[c], lo[c], hi[c]);
                if (v[c] == u[c])
                    continue;
                ++best.solves;
                if (EvaluatePolicy(start, env, easy, v, &loss, &S) && loss < best.loss) {
                    u = v;
                    best.loss = loss;
                    best.S = S;
                    moved = true;
                    step[c] *= 2.0; // a good direction: try a longer step next time
                    break;
                }
            }
        }
        if (!moved) {
            bool any = false;
            for (size_t c = 0; c < static_cast<size_t>(n); ++c) {
                step[c] *= 0.5;
                any = any || step[c] >= fine(c);
            }
            if (!any)
                break;
        }
    }
    return best;
}

} // namespace vemla
