#include "model/solver.h"

#include "core/helpers.h"
#include "core/textio.h"

#include <Eigen/Dense>
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <vector>

namespace vemla {

namespace {

constexpr int kLimitGetSolution = 30;
constexpr int kLimitLevelCorrection = 50;

QString fmt72(double v)
{
    return FixFmt(7, 2, v);
}

QString pathDigits(const ModelState& m)
{
    QString s;
    for (int k = 1; k <= NTheo; ++k)
        s += IntStr(m.Path[static_cast<size_t>(TheoEq[static_cast<size_t>(k)])]) + u':';
    return s;
}

QString yrbLine(const ModelState& m, int NS1, int NSN)
{
    return QStringLiteral("Yrb=2003, Yrl=") + IntStr(m.Yrl) + QStringLiteral(", NS1=") + IntStr(NS1)
        + QStringLiteral(", NSN=") + IntStr(NSN) + QStringLiteral(", NND=") + IntStr(m.NND) + QStringLiteral(", NNF=")
        + IntStr(m.NNF);
}

QString hdgLine(const SolverTrace& t, int line)
{
    if (!t.HdgLines || line < 1 || line > t.HdgLines->size())
        return QString();
    return t.HdgLines->at(line - 1);
}

// Trace line written after every sweep while Dbg is on.
void traceSweep(const ModelState& m, const SolverTrace& t, int i, int j, double d)
{
    const auto ui = static_cast<size_t>(i);
    const auto uj = static_cast<size_t>(j);
    t.diag->TraceLines << IntStrW(i, 2) + IntStrW(j, 3) + u' ' + m.ZSym[uj] + fmt72(m.YD[ui][uj])
            + fmt72(m.Z[ui][uj]) + fmt72(d);
}

// One sweep of year i with the year's add factors (the level adjustment, and the
// year's residuals when the model is shocked).
EquationResult sweep(ModelState& m, int i, const Row& previous)
{
    return EvaluateEquationsWithAddFactors(i, m.Path, m.X, m.CPY, m.Z, previous, m.YD, m.AFY);
}

// The add factors of forecast year i: the level adjustment, times the year's
// residuals when the model is shocked.
void yearFactors(ModelState& m, int i)
{
    m.AFY = m.Adjust;
    if (m.Shocked) {
        const Row& shock = m.Shock[static_cast<size_t>(i)];
        for (size_t k = 1; k <= NEndo; ++k)
            m.AFY[k] = (1.0 + m.Adjust[k]) * (1.0 + shock[k]) - 1.0;
    }
}

} // namespace

void PrepareYear(ModelState& m, int i)
{
    m.CPY = m.CP[static_cast<size_t>(i)];
    yearFactors(m, i);
}

namespace {

// The level adjustment: the base year takes its observed values, and each
// estimated equation the add factor that makes it give its observed value from the
// observed values of its inputs.
SolveResult adjustToBaseYear(ModelState& m)
{
    const auto nnd = static_cast<size_t>(m.NND);
    for (size_t j = 1; j <= NEndo; ++j)
        m.Z[nnd][j] = m.YD[nnd][j];
    m.Adjust = Row{};
    Row values{};
    if (const EquationResult e = EquationValuesAt(m.NND, m.Path, m.X, m.Z, m.YD, values); !e.ok())
        return SolveResult{e.fault, e.variable, m.NND};
    for (const int k : EstimatedEquations) {
        const auto uk = static_cast<size_t>(k);
        const double ratio = m.YD[nnd][uk] / values[uk];
        // An equation that gives zero, or the other sign, cannot be scaled to the
        // observation: it keeps its own level.
        if (std::isfinite(ratio) && ratio > 0.0)
            m.Adjust[uk] = ratio - 1.0;
    }
    return {};
}

// One sweep of year i started from z (the stored values and the previous sweep's
// both z): its result in out.
EquationResult sweepFrom(ModelState& m, int i, const Row& z, Row& out)
{
    const auto ui = static_cast<size_t>(i);
    m.Z[ui] = z;
    const EquationResult e = sweep(m, i, z);
    out = m.Z[ui];
    return e;
}

// The tolerance a year is solved to: a further sweep from the solution may move
// each variable the sweeps read (bit j of `tested`) by at most rel of its value
// (ExactFloor for a value that is zero). The variables no equation reads are worked
// out afresh by every sweep, so their change says nothing of convergence.
struct Tolerance {
    double rel = ExactTolerance;
    std::uint64_t tested = ~std::uint64_t{0};
    bool has(size_t j) const { return (tested & (std::uint64_t{1} << j)) != 0; }
    double allowed(double v) const { return std::max(rel * std::fabs(v), ExactFloor); }
};

// The largest change from z to out that the tolerance does not allow, as a
// multiple of the tolerance (<= 1: z is the solution); *worst its variable.
double exactResidual(const Row& z, const Row& out, int* worst, const Tolerance& tol)
{
    double most = 0.0;
    for (size_t j = 1; j <= NEndo; ++j) {
        if (!tol.has(j))
            continue;
        const double r = std::fabs(out[j] - z[j]) / tol.allowed(z[j]);
        if (!(r <= most)) { // a NaN counts as the worst
            most = r;
            *worst = static_cast<int>(j);
        }
    }
    return most;
}

// exactResidual(z, out) <= 1, without working the multiples out.
bool withinTolerance(const Row& z, const Row& out, const Tolerance& tol)
{
    for (size_t j = 1; j <= NEndo; ++j)
        if (tol.has(j) && !(std::fabs(out[j] - z[j]) <= tol.allowed(z[j])))
            return false;
    return true;
}

// exactResidual over the given variables only.
// A Newton step that cuts the torn variables' change to less than this share of
// what it was keeps the Jacobian for the next; a slower one asks for a new one.
constexpr double kNewtonCut = 0.3;

double tornResidual(const std::vector<int>& torn, const Row& z, const Row& out, const Tolerance& tol)
{
    double most = 0.0;
    for (const int v : torn) {
        const auto j = static_cast<size_t>(v);
        const double r = std::fabs(out[j] - z[j]) / tol.allowed(z[j]);
        if (!(r <= most))
            most = r;
    }
    return most;
}

// What the exact solution's Newton steps keep from year to year within one solve.
// A sweep reads only a few of the values it starts from (those used before their
// own equation comes, and the previous sweep's): the others it overwrites. The
// solution is therefore the fixed point of those few, and of them only the ones on
// a loop (the "torn" variables) need the Newton steps; the sweeps settle the rest.
// Which they are, and which moves which, one pass on values that carry their
// inputs tells. The Jacobian of the torn variables is sparse: columns that touch
// no common row share a direction,
// and one pass on dual numbers along those few directions gives it whole. Its
// factorisation is kept while each step cuts the change well (kNewtonCut), and
// serves the next years while the pattern stays the same.
// What the pattern of a sweep's dependencies depends on: the theories and which
// corrections are set.
struct PatternKey {
    std::array<std::uint8_t, NTheo + 1> path{};
    std::uint32_t corrections = 0;
    bool operator==(const PatternKey&) const = default;
};

PatternKey patternOf(const ModelState& m)
{
    PatternKey key;
    for (size_t k = 1; k <= NTheo; ++k)
        key.path[k] = m.Path[static_cast<size_t>(TheoEq[k])];
    for (size_t c = 1; c <= NCorr; ++c)
        if (m.CPY[c] != 0.0)
            key.corrections |= std::uint32_t{1} << c;
    return key;
}

using NewtonMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, NEndo, NEndo>;
using NewtonVector = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, NEndo, 1>;
struct ExactState {
    // What the pattern depends on: the theories and which corrections are set.
    PatternKey pattern;
    bool patterned = false;
    SweepReach reach{};                        // what each value of the sweep depends on
    std::vector<int> torn;                     // variables on a loop of the sweep (1-based)
    SweepSeeds seeds{};                        // the dual direction of each torn variable, -1 elsewhere
    bool seeded = false;                       // the torn columns fit the dual directions
    std::vector<std::pair<Eigen::Index, Eigen::Index>> entries; // (row, column) of the Jacobian's nonzeros
    Eigen::PartialPivLU<NewtonMatrix> lu;      // of I - d sweep_torn / d z_torn
    bool have = false;
    // The variables the sweeps read (readSet), for these theories and corrections.
    PatternKey readPattern;
    bool readKnown = false;
    std::uint64_t read = 0;
};

// The torn variables of a sweep and the directions their columns of the Jacobian
// share: a column joins the first direction none of whose columns touch its rows.
void tear(ExactState& xs)
{
    // Of the variables the sweep reads, those on a loop (a variable that moves,
    // through others, itself) are the ones Newton must solve for together; the
    // rest the sweeps settle: a value that depends on no loop, or on which no loop
    // depends, comes right within a sweep or two of the loop's.
    auto bits = [](std::uint64_t set, auto&& each) {
        for (; set != 0; set &= set - 1)
            each(static_cast<size_t>(std::countr_zero(set)));
    };
    std::array<std::uint64_t, MaxSlots + 1> moves{}; // moves[c]: the variables c moves
    std::uint64_t read = 0;
    for (size_t r = 1; r <= NEndo; ++r) {
        read |= xs.reach[r];
        bits(xs.reach[r], [&](size_t c) { moves[c] |= std::uint64_t{1} << r; });
    }
    // Everything each read variable moves, directly or through others.
    xs.torn.clear();
    bits(read, [&](size_t c) {
        std::uint64_t all = moves[c], grown = 0;
        while (grown != all) {
            const std::uint64_t fresh = all & ~grown;
            grown = all;
            bits(fresh, [&](size_t k) { all |= moves[k]; });
        }
        if (all & (std::uint64_t{1} << c))
            xs.torn.push_back(static_cast<int>(c));
    });
    std::uint64_t tornRows = 0;
    for (const int v : xs.torn)
        tornRows |= std::uint64_t{1} << v;
    std::array<Eigen::Index, MaxSlots + 1> at{}; // a torn variable's place among them
    for (size_t p = 0; p < xs.torn.size(); ++p)
        at[static_cast<size_t>(xs.torn[p])] = static_cast<Eigen::Index>(p);
    xs.entries.clear();
    for (const int r : xs.torn)
        bits(xs.reach[static_cast<size_t>(r)] & tornRows,
             [&](size_t c) { xs.entries.emplace_back(at[static_cast<size_t>(r)], at[c]); });
    // The directions: a column joins the first one none of whose columns touch its rows.
    std::array<std::uint64_t, MaxSweepDirections> rowsOf{};
    int used = 0;
    xs.seeds.fill(-1);
    xs.seeded = true;
    for (const int c : xs.torn) {
        const std::uint64_t rows = moves[static_cast<size_t>(c)] & tornRows;
        int g = 0;
        while (g < used && (rowsOf[static_cast<size_t>(g)] & rows) != 0)
            ++g;
        if (g == MaxSweepDirections) {
            xs.seeded = false;
            return;
        }
        used = std::max(used, g + 1);
        rowsOf[static_cast<size_t>(g)] |= rows;
        xs.seeds[static_cast<size_t>(c)] = g;
    }
}

// The exact solution of year i from where the sweeps stopped: more sweeps while
// they contract fast, else Newton steps on the torn variables, z = sweep(z).
SolveResult solveYearExactly(ModelState& m, int i, ExactState& xs, const Tolerance& tol, int limit, bool firstIsRepeat)
{
    const auto ui = static_cast<size_t>(i);
    Row z = m.ZPrev, out{};
    int worst = 1;
    auto fault = [&](const EquationResult& e) { return SolveResult{e.fault, e.variable, i}; };
    // The values kept are those that passed the test: a further sweep from them
    // moves no variable the sweeps read by more than the tolerance; the others
    // take what that sweep gave them.
    auto done = [&] {
        for (size_t j = 1; j <= NEndo; ++j)
            if (!tol.has(j))
                z[j] = out[j];
        m.Z[ui] = z;
        m.ZPrev = z;
        return SolveResult{};
    };
    // Every sweep counts among the year's sweeps, but for a first one that repeats
    // the sweep the 1 % rule has just counted.
    auto swept = [&](bool repeat) {
        if (!repeat)
            ++m.IterCount[ui];
    };
    swept(firstIsRepeat);
    if (const EquationResult e = sweepFrom(m, i, z, out); !e.ok())
        return fault(e);
    double residual = exactResidual(z, out, &worst, tol);
    // More sweeps while they contract well enough to reach the tolerance soon.
    for (int k = 0; k < 80 && residual > 1.0 && m.IterCount[ui] < limit; ++k) {
        z = out;
        ++m.ExactSteps[ui];
        swept(false);
        if (const EquationResult e = sweepFrom(m, i, z, out); !e.ok())
            return fault(e);
        const double next = exactResidual(z, out, &worst, tol);
        const double ratio = next / residual;
        residual = next;
        // At this rate the sweeps still left: give up on them when too many.
        if (residual > 1.0 && !(ratio < 0.9 && std::log(residual) / -std::log(ratio) < 80 - k))
            break;
    }
    if (residual <= 1.0)
        return done();

    const Row* shocks = &m.AFY;
    // The torn variables of this year; another pattern than the last year's wants
    // a new Jacobian.
    // The pattern depends only on the theories and on which corrections are set:
    // found again when one of them differs from the last year's.
    const PatternKey pattern = patternOf(m);
    if (!xs.patterned || !(pattern == xs.pattern)) {
        SweepReach reach{};
        if (const EquationResult e = SweepDependencies(i, m.Path, m.X, m.CPY, m.Z, z, m.YD, shocks, reach); !e.ok())
            return fault(e);
        xs.pattern = pattern;
        xs.patterned = true;
        if (reach != xs.reach || xs.torn.empty()) {
            xs.reach = reach;
            tear(xs);
            xs.have = false;
        }
    }
    const auto n = static_cast<Eigen::Index>(xs.torn.size());
    auto tornAt = [&xs](Eigen::Index r) { return static_cast<size_t>(xs.torn[static_cast<size_t>(r)]); };
    residual = tornResidual(xs.torn, z, out, tol);
    NewtonMatrix A(n, n);
    NewtonVector f(n), dz(n);
    Row moved{};
    SweepColumns columns{};
    bool fresh = xs.have;
    for (int s = 0; s < 20 && m.IterCount[ui] < limit; ++s) {
        ++m.ExactSteps[ui];
        swept(false);
        if (!fresh && n > 0) {
            if (xs.seeded) {
                // d sweep / d z of the torn variables, in one pass on dual numbers.
                if (const EquationResult e = SweepDerivatives(i, m.Path, m.X, m.CPY, m.Z, z, m.YD, shocks, xs.seeds, moved, columns);
                    !e.ok())
                    return fault(e);
                // Each entry is the derivative along its column's direction, at the
                // rows the column touches; the rest of I - J is the identity.
                A.setIdentity();
                for (const auto& [r, c] : xs.entries) {
                    const size_t vr = tornAt(r), vc = tornAt(c);
                    A(r, c) -= columns[static_cast<size_t>(xs.seeds[vc])][vr];
                }
            } else {
                // More directions than the duals carry: one perturbed sweep a column.
                Row shifted{};
                for (Eigen::Index c = 0; c < n; ++c) {
                    const size_t vc = tornAt(c);
                    const double h = 1e-7 * std::max(std::fabs(z[vc]), 1e-3);
                    shifted = z;
                    shifted[vc] += h;
                    if (const EquationResult e = sweepFrom(m, i, shifted, moved); !e.ok())
                        return fault(e);
                    for (Eigen::Index r = 0; r < n; ++r)
                        A(r, c) = (r == c ? 1.0 : 0.0) - (moved[tornAt(r)] - out[tornAt(r)]) / h;
                }
            }
            // A variable whose sweep value is its own (no equation) stays as it is.
            for (Eigen::Index r = 0; r < n; ++r)
                if (A.row(r).cwiseAbs().maxCoeff() < 1e-12)
                    A(r, r) = 1.0;
            xs.lu.compute(A);
            xs.have = fresh = true;
        }
        for (Eigen::Index r = 0; r < n; ++r)
            f(r) = out[tornAt(r)] - z[tornAt(r)];
        if (n > 0)
            dz = xs.lu.solve(f);
        if (!dz.allFinite())
            break;
        // The torn variables take the Newton step, the others the sweep's values.
        Row next = out;
        for (Eigen::Index r = 0; r < n; ++r)
            next[tornAt(r)] = z[tornAt(r)] + dz(r);
        z = next;
        if (const EquationResult e = sweepFrom(m, i, z, out); !e.ok())
            return fault(e);
        if (withinTolerance(z, out, tol))
            return done();
        // A step that did not cut the torn variables' change well gets a new
        // Jacobian next time. (The others follow one sweep behind.)
        const double now = tornResidual(xs.torn, z, out, tol);
        if (!(now < kNewtonCut * residual))
            fresh = false;
        residual = now;
    }
    exactResidual(z, out, &worst, tol);
    m.Z[ui] = out;
    m.ZPrev = z;
    return SolveResult{EquationFault::NotConverged, worst, i};
}

// The variables a sweep of year i reads (bit j for variable j): those it takes
// from the values it starts from. The others it works out afresh from them, so
// their starting values never matter. Which they are depends only on the theories
// and on which corrections are set.
std::uint64_t readSet(const ModelState& m, int i, ExactState& xs)
{
    const PatternKey pattern = patternOf(m);
    if (xs.readKnown && pattern == xs.readPattern)
        return xs.read;
    SweepReach reach{};
    std::uint64_t read = 0;
    if (SweepDependencies(i, m.Path, m.X, m.CPY, m.Z, m.ZPrev, m.YD, &m.AFY, reach).ok()) {
        for (size_t r = 1; r <= NEndo; ++r)
            read |= reach[r];
    } else {
        read = ~std::uint64_t{0}; // the sweep itself will name the fault
    }
    xs.readPattern = pattern;
    xs.readKnown = true;
    xs.read = read;
    return read;
}

// One year: damped sweeps from ZPrev until the 1 % rule passes or the limit is reached.
SolveResult solveYear(ModelState& m, int i, int limit, const SolverTrace* trace, ExactState& xs)
{
    const auto ui = static_cast<size_t>(i);
    const std::uint64_t read = readSet(m, i, xs);
    for (;;) {
        ++m.IterCount[ui];
        // Every sweep starts from ZPrev, also the value of Z it reads before its
        // equation (the wage drift reads the wage so).
        for (size_t j = 1; j <= NEndo; ++j)
            m.Z[ui][j] = m.ZPrev[j];
        const EquationResult e = sweep(m, i, m.ZPrev);
        if (!e.ok())
            return SolveResult{e.fault, e.variable, i};
        int stopAt = 0;
        double d = 0.0;
        const bool converged = ScanConvergence(m.Z[ui], m.ZPrev, &stopAt, &d, read);
        if (trace && trace->active())
            traceSweep(m, *trace, i, stopAt, d);
        if (converged) {
            // The values the sweep started from passed the test: they are the
            // year's solution, and the variables no equation reads take what the
            // sweep gave them from it.
            for (size_t j = 1; j <= NEndo; ++j)
                if (read & (std::uint64_t{1} << j))
                    m.Z[ui][j] = m.ZPrev[j];
            return m.Exact ? solveYearExactly(m, i, xs, Tolerance{ExactTolerance, read}, INT_MAX, true) : SolveResult{};
        }
        // At the limit the year keeps its last sweep.
        if (m.IterCount[ui] >= limit)
            return m.Exact ? solveYearExactly(m, i, xs, Tolerance{ExactTolerance, read}, INT_MAX, true) : SolveResult{};
        // The next sweep starts SweepDamping of the way from this start to what the sweep gave.
        for (size_t j = 1; j <= NEndo; ++j)
            m.ZPrev[j] += SweepDamping * (m.Z[ui][j] - m.ZPrev[j]);
    }
}

// The level correction's sweeps of year i, from ZPrev: on to the solution, to
// SolutionTolerance (ExactTolerance with the exact solution), more sweeps while they
// contract fast and else Newton steps on the variables of the sweeps' loops, within
// the sweep limit of both routines together. A year that does not get there keeps
// its last sweep and counts as at the limit; with the exact solution it is a fault.
SolveResult finishYear(ModelState& m, int i, const SolverTrace* trace, ExactState& xs)
{
    const auto ui = static_cast<size_t>(i);
    const std::uint64_t read = readSet(m, i, xs);
    const Tolerance tol{m.Exact ? ExactTolerance : SolutionTolerance, read};
    const SolveResult r = solveYearExactly(m, i, xs, tol, m.Exact ? INT_MAX : kLimitLevelCorrection, false);
    if (trace && trace->active()) {
        int stopAt = 0;
        double d = 0.0;
        ScanConvergence(m.Z[ui], m.ZPrev, &stopAt, &d, read);
        traceSweep(m, *trace, i, stopAt, d);
    }
    if (r.fault == EquationFault::NotConverged && !m.Exact) {
        m.IterCount[ui] = std::max(m.IterCount[ui], kLimitLevelCorrection);
        return {};
    }
    return r;
}

} // namespace

bool ScanConvergence(const Row& z, const Row& zprev, int* stopAt, double* change, std::uint64_t tested)
{
    auto exactChange = [](double old, double v) {
        if (std::fabs(v) <= 1e-10)
            return 0.0;
        const double d = std::fabs(PctChange(old, v));
        return d == 999.0 ? 0.0 : d;
    };
    for (size_t j = 1; j <= NEndo; ++j) {
        if (!(tested & (std::uint64_t{1} << j)))
            continue;
        const double v = z[j];
        const double old = zprev[j];
        const double a = std::fabs(old);
        // A quick look in double precision settles all but the changes close to one
        // percent; those get the exact PctChange.
        if (std::fabs(v) <= 1e-10 || a <= 1e-14 || std::fabs(v - old) < 0.0099 * a)
            continue;
        const double d = exactChange(old, v);
        if (d > 1.0) {
            *stopAt = static_cast<int>(j);
            *change = d;
            return false;
        }
    }
    // Every variable passed: the scan ends at the last one, whose change the trace shows.
    *stopAt = NEndo;
    *change = exactChange(zprev[NEndo], z[NEndo]);
    return true;
}

namespace {

SolveResult getSolution(ModelState& m, int NS1, int NSN, const SolverTrace* trace, ExactState& xs)
{
    const bool tracing = trace && trace->active();
    if (tracing) {
        QStringList& T = trace->diag->TraceLines;
        T.clear();
        T << joinPath(trace->WorkDir, QStringLiteral("SolCheck.txt")) + QStringLiteral(", Vemla, OutputEquations, , ")
                + trace->TimeStamp;
        T << QStringLiteral("Path: ") + pathDigits(m);
        T << yrbLine(m, NS1, NSN);
    }
    for (int i = 1; i <= NSN; ++i) {
        m.IterCount[static_cast<size_t>(i)] = 0;
        m.ExactSteps[static_cast<size_t>(i)] = 0;
    }
    // The data years are the observations; the base year gives the level adjustment.
    if (const SolveResult r = adjustToBaseYear(m); !r.ok())
        return r;
    for (int i = NS1; i <= NSN; ++i) {
        const auto ui = static_cast<size_t>(i);
        if (i <= m.NND) {
            for (size_t j = 1; j <= NEndo; ++j)
                m.Z[ui][j] = m.YD[ui][j];
        } else {
            for (size_t j = 1; j <= NEndo; ++j)
                m.ZPrev[j] = m.BasicDone ? m.YY[ui][j] : m.Z[ui - 1][j];
            PrepareYear(m, i);
            const SolveResult r = solveYear(m, i, kLimitGetSolution, trace, xs);
            if (!r.ok())
                return r;
            m.YD[ui] = m.Z[ui];
        }
        if (tracing) {
            trace->diag->TraceLines << IntStr(m.IterCount[ui]) + QStringLiteral(" iterations, year ")
                    + IntStr(2003 - NS1 + i);
            trace->diag->TraceLines << QStringLiteral(" ");
        }
    }
    if (tracing) {
        QStringList& T = trace->diag->TraceLines;
        T << QStringLiteral("Vemla: GetSolution  ") + trace->TimeStamp;
        QString ite = QStringLiteral("Ite :");
        for (int j = 1; j <= NSN; ++j)
            ite += IntStr(m.IterCount[static_cast<size_t>(j)]) + u':';
        T << ite + QStringLiteral(" - Path: ") + pathDigits(m);
        T << yrbLine(m, NS1, NSN);
        T << QStringLiteral("Eksogeeniset (X[i,j]-)XX[i,j]");
        for (int j = 1; j <= NExo; ++j) {
            const auto uj = static_cast<size_t>(j);
            QString line = m.XSym[uj];
            for (int k = 1; k <= NSN; ++k)
                line += FixFmt(7, m.XDec[uj], m.XX[static_cast<size_t>(k)][uj]);
            T << line + u' ' + hdgLine(*trace, j);
        }
        T << QStringLiteral("Endogeeniset (Z[i,j]-)YY[i,j]");
        for (int j = 1; j <= NEndo; ++j) {
            const auto uj = static_cast<size_t>(j);
            QString line = m.ZSym[uj];
            for (int k = 1; k <= NSN; ++k)
                line += FixFmt(7, m.ZDec[uj], m.YY[static_cast<size_t>(k)][uj]);
            T << line + u' ' + hdgLine(*trace, NExo + j);
        }
    }
    return {};
}

SolveResult levelCorrection(ModelState& m, const SolverTrace* trace, ExactState& xs)
{
    const auto nnd = static_cast<size_t>(m.NND);
    for (size_t j = 1; j <= NEndo; ++j)
        m.Z[nnd][j] = m.YD[nnd][j];
    // Each forecast year solved on from the solution just found, under the sweep
    // limit of both routines together; a year that converged takes one sweep to
    // confirm it. The next year's lags are the year as printed.
    for (int i = m.NND + 1; i <= m.NNF; ++i) {
        const auto ui = static_cast<size_t>(i);
        for (size_t j = 1; j <= NEndo; ++j)
            m.ZPrev[j] = m.Z[ui][j];
        PrepareYear(m, i);
        const SolveResult r = finishYear(m, i, trace, xs);
        if (!r.ok())
            return r;
        m.YD[ui] = m.Z[ui];
    }
    if (trace && trace->active()) {
        QStringList& T = trace->diag->TraceLines;
        T << QStringLiteral("  ");
        QString ite = QStringLiteral("Vemla: LevelCorrection Ite :");
        for (int j = 1; j <= m.NNF; ++j)
            ite += IntStr(m.IterCount[static_cast<size_t>(j)]) + u':';
        T << ite + QStringLiteral("  ") + trace->TimeStamp;
        T << QStringLiteral("Eksogeeniset X[i,j]-XX[i,j]");
        for (int j = 1; j <= NExo; ++j) {
            const auto uj = static_cast<size_t>(j);
            bool differs = false;
            for (int k = 1; k <= m.NNF; ++k)
                differs = differs || m.X[static_cast<size_t>(k)][uj] != m.XX[static_cast<size_t>(k)][uj];
            if (!differs)
                continue;
            QString line = m.XSym[uj];
            for (int k = 1; k <= m.NNF; ++k)
                line += FixFmt(7, m.XDec[uj], m.X[static_cast<size_t>(k)][uj] - m.XX[static_cast<size_t>(k)][uj]);
            T << line + u' ' + hdgLine(*trace, j);
        }
        T << QStringLiteral("Endogeeniset Z[i,j]-YY[i,j]");
        for (int j = 1; j <= NEndo; ++j) {
            const auto uj = static_cast<size_t>(j);
            QString line = m.ZSym[uj];
            for (int k = 1; k <= m.NNF; ++k)
                line += FixFmt(7, m.ZDec[uj], m.Z[static_cast<size_t>(k)][uj] - m.YY[static_cast<size_t>(k)][uj]);
            T << line + u' ' + hdgLine(*trace, NExo + j);
        }
    }
    return {};
}

} // namespace

SolveResult GetSolution(ModelState& m, int NS1, int NSN, int /*iBC*/, const SolverTrace* trace)
{
    ExactState xs;
    return getSolution(m, NS1, NSN, trace, xs);
}

SolveResult LevelCorrection(ModelState& m, int /*iBC*/, const SolverTrace* trace)
{
    ExactState xs;
    return levelCorrection(m, trace, xs);
}

struct ExactReuse::State {
    ExactState xs;
};

ExactReuse::ExactReuse() : state_(std::make_unique<State>()) {}
ExactReuse::~ExactReuse() = default;

SolveResult Resolve(ModelState& m, ExactReuse& reuse)
{
    ExactState& xs = reuse.state_->xs;
    const SolveResult r = getSolution(m, m.NND, m.NNF, nullptr, xs);
    if (!r.ok())
        return r;
    return levelCorrection(m, nullptr, xs);
}

SolveResult Resolve(ModelState& m, const SolverTrace* trace)
{
    ExactState xs;
    const SolveResult r = getSolution(m, m.NND, m.NNF, trace, xs);
    if (!r.ok())
        return r;
    return levelCorrection(m, trace, xs);
}

std::uint64_t SweepReadSet(const ModelState& m, int i)
{
    ExactState xs;
    return readSet(m, i, xs);
}

QString YearsAtSweepLimit(const ModelState& m)
{
    QString years;
    if (m.Exact)
        return years; // the exact solution went on where the sweeps stopped
    for (int y = m.NNF - 1; y <= m.NNF; ++y)
        if (m.IterCount[static_cast<size_t>(y)] >= SweepLimit)
            years += u' ' + QString::number(m.calendarYear(y));
    return years;
}

QString FaultInput(const ModelState& m, const SolveResult& r, const QString& lang)
{
    const bool en = lang == QStringLiteral("EN");
    const int t = r.year;
    if (t < 3 || t > m.NNF || r.variable < 1 || r.variable > NEndo)
        return QString();
    // The failing sweep again, from the values the solve stopped with: the fault
    // must be there to be explained. Z gets what the sweep wrote before it.
    const auto ut = static_cast<size_t>(t);
    const Row& start = m.Z[ut];
    auto faultsHere = [&](const ModelArray& X, const ModelArray& YD, ModelArray& Z) {
        Z = m.Z;
        const EquationResult e = EvaluateEquations(t, m.Path, X, m.CPY, Z, start, YD);
        return !e.ok() && e.variable == r.variable;
    };
    ModelArray swept{};
    if (!faultsHere(m.X, m.YD, swept))
        return QString();
    // The inputs that are zero or negative (what a logarithm or a division fails
    // on): the one whose replacement by a positive value takes the fault away led
    // to it. Exogenous values of the year and the year before, and the lags of the
    // endogenous values.
    struct Candidate {
        bool exogenous;
        int year, var;
    };
    std::vector<Candidate> candidates;
    for (int y = t; y >= t - 1; --y)
        for (int j = 1; j <= NExo; ++j)
            if (!(m.X[static_cast<size_t>(y)][static_cast<size_t>(j)] > 0.0))
                candidates.push_back({true, y, j});
    for (int y = t - 1; y >= t - 2; --y)
        for (int j = 1; j <= NEndo; ++j)
            if (!(m.YD[static_cast<size_t>(y)][static_cast<size_t>(j)] > 0.0))
                candidates.push_back({false, y, j});
    ModelArray Z{};
    for (const Candidate& k : candidates) {
        ModelArray X = m.X, YD = m.YD;
        double& v = (k.exogenous ? X : YD)[static_cast<size_t>(k.year)][static_cast<size_t>(k.var)];
        const double was = v;
        v = was < 0.0 ? -was : 1.0;
        if (faultsHere(X, YD, Z))
            continue;
        const QString sym = k.exogenous ? m.XSym[static_cast<size_t>(k.var)] : m.ZSym[static_cast<size_t>(k.var)];
        const QString name = sym + (k.exogenous ? QStringLiteral(" (X") : QStringLiteral(" (Z")) + IntStr(k.var)
            + QStringLiteral(") ") + IntStr(m.calendarYear(k.year)) + QStringLiteral(" = ") + QString::number(was);
        QString where;
        if (k.year <= m.NND)
            where = en ? QStringLiteral("a value of the series file Vemla71.tre") : QStringLiteral("sarjatiedoston Vemla71.tre arvo");
        else if (k.exogenous)
            where = en ? QStringLiteral("an assumption of the forecast (AssVemla.txt, or as changed on the forecast tab)")
                       : QStringLiteral("ennusteen oletus (AssVemla.txt tai ennustevälilehdellä muutettu)");
        else
            where = en ? QStringLiteral("the solution of the year before") : QStringLiteral("edellisen vuoden ratkaisu");
        return en ? QStringLiteral(" It comes from ") + name + QStringLiteral(", ") + where + u'.'
                  : QStringLiteral(" Syy on ") + name + QStringLiteral(", ") + where + u'.';
    }
    // No input alone explains it: the values the failing sweep made zero or negative
    // before the fault (positive the year before), which the equation may have used.
    QStringList turned;
    for (int j = 1; j <= NEndo && turned.size() < 5; ++j) {
        const auto uj = static_cast<size_t>(j);
        const double v = swept[ut][uj];
        if (j != r.variable && (!std::isfinite(v) || v <= 0.0) && m.YD[ut - 1][uj] > 0.0)
            turned << m.ZSym[uj] + QStringLiteral(" (Z") + IntStr(j) + QStringLiteral(") = ") + QString::number(v, 'g', 6);
    }
    if (turned.isEmpty())
        return QString();
    return en ? QStringLiteral(" Values of the year that turned zero or negative before it: ") + turned.join(QStringLiteral(", ")) + u'.'
              : QStringLiteral(" Vuoden arvot, jotka muuttuivat nollaksi tai negatiivisiksi ennen sitä: ")
            + turned.join(QStringLiteral(", ")) + u'.';
}

QString SolveFaultMessage(const ModelState& m, const SolveResult& r, const QString& lang)
{
    const bool en = lang == QStringLiteral("EN");
    const QString sym = m.ZSym[static_cast<size_t>(r.variable)];
    QString what;
    switch (r.fault) {
    case EquationFault::LogOfNonPositive:
        what = en ? QStringLiteral("logarithm of a number that is not positive")
                  : QStringLiteral("logaritmi luvusta, joka ei ole positiivinen");
        break;
    case EquationFault::DivisionByZero:
        what = en ? QStringLiteral("division by zero") : QStringLiteral("jako nollalla");
        break;
    case EquationFault::NotFinite:
        what = en ? QStringLiteral("the value is not a finite number") : QStringLiteral("arvo ei ole äärellinen luku");
        break;
    case EquationFault::NotConverged:
        what = en ? QStringLiteral("the exact solution did not converge (this theory version has no solution near the "
                                   "data, or the equations move it too far)")
                  : QStringLiteral("tarkka ratkaisu ei supennut (tällä teoriaversiolla ei ole ratkaisua lähellä "
                                   "aineistoa, tai yhtälöt vievät sen liian kauas)");
        break;
    case EquationFault::None:
        return QString();
    }
    const QString eq = QStringLiteral("Z(") + IntStr(r.variable) + QStringLiteral(") ") + sym;
    // Where a value of the data or an assumption led to the fault, it is named.
    const QString input = r.fault == EquationFault::NotConverged ? QString() : FaultInput(m, r, lang);
    if (en)
        return QStringLiteral("The model cannot be solved: equation ") + eq + QStringLiteral(", year ")
            + IntStr(m.calendarYear(r.year)) + QStringLiteral(": ") + what + u'.' + input
            + QStringLiteral(" Values that are not finite numbers show as ") + NonFiniteMark() + u'.';
    return QStringLiteral("Mallia ei voi ratkaista: yhtälö ") + eq + QStringLiteral(", vuosi ")
        + IntStr(m.calendarYear(r.year)) + QStringLiteral(": ") + what + u'.' + input
        + QStringLiteral(" Arvot, jotka eivät ole äärellisiä lukuja, näkyvät merkkinä ") + NonFiniteMark() + u'.';
}

} // namespace vemla
