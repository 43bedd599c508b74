/*
 * Turns the SD of each estimated equation's regression block into a proportional residual size,
 * then solves the model many times with normally drawn residuals and summarises the results.
 * ShockSizes feeds SimulateForecast. Each draw copies the model, sets Shocked and fills Shock for
 * the forecast years only. All draws are solved through one shared ExactReuse. The unshocked solve
 * gives the forecast row, and the draws give each figure's mean and quantiles per year.
 */
#include "model/simulation.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/listing.h"
#include "model/equations.h"
#include "model/solver.h"
#include "model/theoryspread.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace vemla {

std::vector<ShockSize> ShockSizes(const ModelState& m, const QStringList& regLines, MessageSink& sink)
{
    std::vector<ShockSize> sizes;
    // ReadRegBlock reports into this separate sink, so for a missing block the user gets only the
    // message below.
    RecordingSink quiet;
    for (const int k : EstimatedEquations) {
        const auto uk = static_cast<size_t>(k);
        ShockSize s;
        s.variable = k;
        // A switchable equation's block is that of its theory, another's "-E".
        int theory = 0;
        // Only an equation listed in TheoEq has a theory. For example, Path 2 gives the key ZSym
        // plus "-T2".
        for (size_t i = 1; i <= NTheo; ++i)
            if (TheoEq[i] == k)
                theory = m.Path[uk];
        s.key = m.ZSym[uk] + (theory > 0 ? QStringLiteral("-T") + IntStr(theory) : QStringLiteral("-E"));
        RegBlock b;
        if (!ReadRegBlock(regLines, s.key, quiet, &b)) {
            sink.message(sink.say(QStringLiteral("Regressiotulosteessa ei ole lohkoa %1: yhtälö saa jäännöksen nollan"),
                                  QStringLiteral("The regression listing has no block %1: its equation gets no residual"))
                             .arg(s.key));
            continue;
        }
        bool ok = false;
        // The statistics line's SD field ("SD   2.74").
        QString field = b.stats[3].trimmed();
        if (field.startsWith(QStringLiteral("SD")))
            field = field.mid(2).trimmed();
        const double sd = StrToRealQuiet(field, &ok);
        // Written as !(sd >= 0) so that a NaN is refused as well as a negative value.
        if (!ok || !(sd >= 0)) {
            sink.message(sink.say(QStringLiteral("Regressiotulosteen lohkossa %1 ei ole luettavaa keskihajontaa (SD)"),
                                  QStringLiteral("The block %1 of the regression listing has no readable SD"))
                             .arg(s.key));
            continue;
        }
        // The dependent variable's form is marked in the header's first five characters. With an
        // SD of 2.74, a '#' block keeps 2.74, a '%' block gives 0.0274, and a level block whose
        // fitted values average 200 in absolute value gives 0.0137.
        const QString dependent = b.header.left(5);
        if (dependent.contains(u'#')) {
            s.sd = sd;
        } else if (dependent.contains(u'%')) {
            s.sd = sd / 100.0;
        } else {
            double level = 0.0;
            for (const double f : b.Fitted)
                level += std::fabs(f);
            level = b.Fitted.empty() ? 0.0 : level / static_cast<double>(b.Fitted.size());
            // With no fitted values, or all of them zero, the equation is still listed but gets a
            // residual of 0.
            s.sd = level > 0 ? sd / level : 0.0;
        }
        sizes.push_back(s);
    }
    return sizes;
}

FanChart SimulateForecast(const ModelState& m, const std::vector<ShockSize>& sizes, int draws, std::uint64_t seed)
{
    FanChart fan;
    ModelState base = m;
    base.Shocked = false;
    // If the unshocked solve fails, the forecast row is NaN, but the draws still run.
    const bool baseOk = Resolve(base).ok();
    for (int y = 0; y < 3; ++y) {
        const auto f = TargetFigures(base, static_cast<size_t>(m.NND + y));
        for (size_t i = 0; i < 4; ++i)
            fan.forecast[i][static_cast<size_t>(y)] = baseOk ? f[i] : std::nan("");
    }
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::array<std::array<std::vector<double>, 3>, 4> values;
    // Every draw is the same model with other residuals: the exact solution learns
    // its structure once for them all.
    ExactReuse reuse;
    for (int d = 0; d < draws; ++d) {
        ModelState s = m;
        s.Shocked = true;
        // Shock is cleared for each draw, and only years NND+1 to NNF get residuals. The solver
        // applies a residual as (1 + Adjust)(1 + shock) - 1.
        s.Shock = ModelArray{};
        for (int i = m.NND + 1; i <= m.NNF; ++i)
            for (const ShockSize& z : sizes)
                s.Shock[static_cast<size_t>(i)][static_cast<size_t>(z.variable)] = z.sd * normal(rng);
        // Failed draws are left out, so each list of values may hold fewer than `draws` entries.
        if (!Resolve(s, reuse).ok()) {
            ++fan.failed;
            continue;
        }
        for (int y = 0; y < 3; ++y) {
            const auto f = TargetFigures(s, static_cast<size_t>(m.NND + y));
            for (size_t i = 0; i < 4; ++i)
                values[i][static_cast<size_t>(y)].push_back(f[i]);
        }
        ++fan.draws;
    }
    for (size_t i = 0; i < 4; ++i)
        for (size_t y = 0; y < 3; ++y) {
            std::vector<double>& v = values[i][y];
            // If every draw failed, mean and q keep their zero values.
            if (v.empty())
                continue;
            std::sort(v.begin(), v.end());
            double sum = 0.0;
            for (const double x : v)
                sum += x;
            fan.mean[i][y] = sum / static_cast<double>(v.size());
            for (size_t l = 0; l < FanChart::Levels.size(); ++l) {
                // The quantile by linear interpolation between the order statistics.
                const double at = FanChart::Levels[l] * static_cast<double>(v.size() - 1);
                const auto lo = static_cast<size_t>(std::floor(at));
                const size_t hi = std::min(lo + 1, v.size() - 1);
                fan.q[i][y][l] = v[lo] + (at - static_cast<double>(lo)) * (v[hi] - v[lo]);
            }
        }
    return fan;
}

} // namespace vemla
