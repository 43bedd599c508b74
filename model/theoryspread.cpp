/*
 * Solves a copy of the model under every theory code and records four target figures for each of
 * the two forecast years per code. It then averages those figures by the theory digit that each
 * switchable equation takes. Each code is solved on its own copy, so the caller's model stays as
 * it was, and one reuse object is shared across the codes in AllTheoryCodes order. A failed solve
 * stays in the list with ok false and adds nothing to the means.
 */
#include "model/theoryspread.h"

#include "core/helpers.h"
#include "model/setup.h"
#include "model/solver.h"

#include <algorithm>
#include <limits>

namespace vemla {

std::array<double, 4> TargetFigures(const ModelState& m, size_t r)
{
    // Row r is compared with row r-1: the first two Z columns are taken as percent change and the
    // next two as levels, in that order.
    return {PctChange(m.Z[r - 1][1], m.Z[r][1]), PctChange(m.Z[r - 1][2], m.Z[r][2]), m.Z[r][3], m.Z[r][4]};
}

TheorySpread SolveAllTheories(const ModelState& m)
{
    TheorySpread s;
    const QString own = m.theoryCode();
    const QStringList codes = AllTheoryCodes(m);
    s.versions.reserve(static_cast<size_t>(codes.size()));
    // For each equation e and theory digit d, these hold the running sum of each figure and how
    // many solved versions had that digit; the mean loop starts at digit 1, so slot 0 is never
    // read.
    std::array<std::array<std::array<double, SpreadFigures>, 6>, NTheo> sum{};
    std::array<std::array<int, 6>, NTheo> count{};
    // Neighbouring versions share most of their structure: the exact solution learns
    // it once for the run.
    ExactReuse reuse;
    for (const QString& code : codes) {
        VersionResult v;
        v.code = code;
        ModelState c = m;
        QString error;
        // The user's own version as a direct solve gives it (reuse only saves work,
        // but the Newton steps it saves end within the tolerance elsewhere).
        if (SetTheoryCode(c, code, &error) && (code == own ? Resolve(c) : Resolve(c, reuse)).ok()) {
            v.ok = true;
            v.atLimit = !YearsAtSweepLimit(c).isEmpty();
            for (int year = 1; year <= 2; ++year) {
                // Year 1 reads model row NNF-1 and year 2 reads row NNF. Figure i of year y goes
                // to index 2*i + y - 1, so GDP growth sits at 0 and 1 and inflation at 2 and 3.
                const auto r = static_cast<size_t>(c.NNF - 2 + year);
                const auto y = static_cast<size_t>(year - 1);
                const std::array<double, 4> f = TargetFigures(c, r);
                for (size_t i = 0; i < 4; ++i)
                    v.figure[2 * i + y] = f[i];
            }
            for (size_t e = 0; e < NTheo; ++e) {
                // Character e of the code is equation e's digit: for "221112", equation 3 counts
                // toward digit 1.
                const auto d = static_cast<size_t>(code[static_cast<qsizetype>(e)].unicode() - u'0');
                ++count[e][d];
                for (size_t f = 0; f < SpreadFigures; ++f)
                    sum[e][d][f] += v.figure[f];
            }
        }
        // The own index is set whether or not that version solved.
        if (code == own)
            s.own = static_cast<int>(s.versions.size());
        s.versions.push_back(v);
    }
    for (size_t e = 0; e < NTheo; ++e)
        for (size_t f = 0; f < SpreadFigures; ++f) {
            // Starts as an empty range, so the first counted mean sets both ends.
            double lo = std::numeric_limits<double>::infinity(), hi = -lo;
            for (size_t d = 1; d < 6; ++d) {
                if (count[e][d] == 0)
                    continue;
                const double mean = sum[e][d][f] / count[e][d];
                s.meanByDigit[e][d][f] = mean;
                lo = std::min(lo, mean);
                hi = std::max(hi, mean);
            }
            // If no version solved for equation e, lo stays infinite above hi and the swing is 0;
            // means of 1.2, 0.8 and 1.5 give a swing of 0.7.
            s.swing[e][f] = hi >= lo ? hi - lo : 0.0;
        }
    return s;
}

} // namespace vemla
