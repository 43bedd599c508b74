// Speed of the model on the bundled data: one start-up, one re-solve, one sweep,
// all 720 theory versions, and a baseline of the exp and log calls one sweep makes.

#include "core/messages.h"
#include "core/textio.h"
#include "model/equations.h"
#include "model/session.h"
#include "model/setup.h"
#include "model/solver.h"
#include "model/simulation.h"
#include "model/theoryspread.h"
#include "policy/game.h"
#include "policy/optimum.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace vemla;

namespace {

struct Started {
    RecordingSink sink;
    Session session{sink};
    Started()
    {
        session.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
        if (!session.startModel())
            throw std::runtime_error("the bundled data do not start");
    }
};

Started& started()
{
    static auto s = std::make_unique<Started>();
    return *s;
}

void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        RecordingSink sink;
        Session s(sink);
        s.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
        benchmark::DoNotOptimize(s.startModel());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_Resolve(benchmark::State& state)
{
    const ModelState start = started().session.model;
    ModelState m = start;
    for (auto _ : state) {
        m.Z = start.Z;
        m.YD = start.YD;
        benchmark::DoNotOptimize(Resolve(m));
    }
    state.counters["sweeps"] = m.IterCount[3] + m.IterCount[4] + m.IterCount[5];
}
BENCHMARK(BM_Resolve)->Unit(benchmark::kMicrosecond);

// All 720 versions, with the sweeps' 1 % rule (argument 0) and with the exact
// solution (1); `solved` counts the versions that solved.
void BM_AllTheories(benchmark::State& state)
{
    ModelState start = started().session.model;
    start.Exact = state.range(0) != 0;
    ModelState m = start;
    const QStringList codes = AllTheoryCodes(start);
    int solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (const QString& code : codes) {
            m.Z = start.Z;
            m.YD = start.YD;
            m.CPY = start.CPY;
            QString error;
            SetTheoryCode(m, code, &error);
            solved += Resolve(m).ok() ? 1 : 0;
        }
        benchmark::DoNotOptimize(solved);
    }
    state.counters["solved"] = solved;
}
BENCHMARK(BM_AllTheories)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The exact solution: one re-solve of the basic forecast with public consumption
// raised by 1 %; exact_steps counts the further sweeps and steps the exact solution
// took in the forecast years.
void BM_ResolveExact(benchmark::State& state)
{
    ModelState start = started().session.model;
    start.Exact = true;
    for (size_t i = 4; i <= 5; ++i)
        start.X[i][1] *= 1.01;
    ModelState m = start;
    for (auto _ : state) {
        m.Z = start.Z;
        m.YD = start.YD;
        benchmark::DoNotOptimize(Resolve(m));
    }
    state.counters["sweeps"] = m.IterCount[3] + m.IterCount[4] + m.IterCount[5];
    state.counters["exact_steps"] = m.ExactSteps[3] + m.ExactSteps[4] + m.ExactSteps[5];
}
BENCHMARK(BM_ResolveExact)->Unit(benchmark::kMicrosecond);


// The policy game's optimum in each of the five environments (easy mode), with the
// sweeps' 1 % rule (argument 0) and with the exact solution (1).
void BM_PolicyOptimum(benchmark::State& state)
{
    const int environment = static_cast<int>(state.range(0));
    const bool exact = state.range(1) != 0;
    Started& s = started();
    PolicyGame game(s.session);
    if (!game.ReadPolData(s.session.path(QStringLiteral("polenv0%1.DAT").arg(environment))))
        throw std::runtime_error("no environment");
    ModelState m = s.session.model;
    m.Exact = exact;
    PolicyOptimum o;
    for (auto _ : state) {
        o = FindPolicyOptimum(m, game.env, true);
        benchmark::DoNotOptimize(o.solves);
    }
    state.SetLabel(QStringLiteral("loss %1").arg(o.loss, 0, 'g', 3).toStdString());
    state.counters["solves"] = o.solves;
}
BENCHMARK(BM_PolicyOptimum)->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})->Unit(benchmark::kMillisecond);

// The all-theories window's solve: every version from the user's assumptions, with
// the 1 % rule (0) and the exact solution (1).
void BM_SolveAllTheories(benchmark::State& state)
{
    ModelState m = started().session.model;
    m.Exact = state.range(0) != 0;
    for (auto _ : state) {
        const TheorySpread s = SolveAllTheories(m);
        benchmark::DoNotOptimize(s.own);
    }
}
BENCHMARK(BM_SolveAllTheories)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The fan chart: 500 draws of the residuals, each solved.
void BM_FanChart(benchmark::State& state)
{
    ModelState m = started().session.model;
    m.Exact = state.range(0) != 0;
    RecordingSink sink;
    const auto listing = readTextLines(started().session.path(QStringLiteral("VemlaReg-SU.txt")));
    const std::vector<ShockSize> sizes = ShockSizes(m, listing.value_or(QStringList{}), sink);
    for (auto _ : state) {
        const FanChart fan = SimulateForecast(m, sizes, 500, 1);
        benchmark::DoNotOptimize(fan.draws);
    }
}
BENCHMARK(BM_FanChart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One sweep (the 60 equations of the first forecast year, basic theories).
void BM_Sweep(benchmark::State& state)
{
    ModelState m = started().session.model;
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluateEquations(4, m.Path, m.X, m.CPY, m.Z, m.ZPrev, m.YD));
    state.counters["exp_log_calls"] = TranscendentalCallsPerSweep(m.Path);
}
BENCHMARK(BM_Sweep);

// The sweep's derivatives with respect to the values it reads, in one pass on dual
// numbers (what the exact solution's Newton steps use), and finding those values.
void BM_SweepDerivatives(benchmark::State& state)
{
    ModelState m = started().session.model;
    const Row start = m.Z[4];
    SweepSeeds seeds;
    seeds.fill(-1);
    for (size_t j = 1; j <= NEndo; ++j)
        seeds[j] = static_cast<int>(j % MaxSweepDirections);
    Row out{};
    SweepColumns columns{};
    for (auto _ : state)
        benchmark::DoNotOptimize(SweepDerivatives(4, m.Path, m.X, m.CPY, m.Z, start, m.YD, nullptr, seeds, out, columns));
    state.counters["directions"] = MaxSweepDirections;
}
BENCHMARK(BM_SweepDerivatives);

void BM_SweepDependencies(benchmark::State& state)
{
    ModelState m = started().session.model;
    const Row start = m.Z[4];
    SweepReach reach{};
    for (auto _ : state)
        benchmark::DoNotOptimize(SweepDependencies(4, m.Path, m.X, m.CPY, m.Z, start, m.YD, nullptr, reach));
}
BENCHMARK(BM_SweepDependencies);

// The convergence test that follows each sweep.
void BM_ConvergenceTest(benchmark::State& state)
{
    ModelState m = started().session.model;
    for (auto _ : state) {
        int stop = 0;
        double d = 0;
        benchmark::DoNotOptimize(ScanConvergence(m.Z[4], m.YY[4], &stop, &d));
    }
}
BENCHMARK(BM_ConvergenceTest);

// The same number of exp and log calls as one sweep, on values like the model's.
void BM_SweepExpLogBaseline(benchmark::State& state)
{
    const int calls = TranscendentalCallsPerSweep(started().session.model.Path);
    double x = 1.2345;
    for (auto _ : state) {
        double acc = 0;
        for (int i = 0; i < calls; i += 2) {
            acc += std::log(x + i);
            acc += std::exp(0.001 * acc);
        }
        benchmark::DoNotOptimize(acc);
        x += 1e-9;
    }
    state.counters["exp_log_calls"] = calls;
}
BENCHMARK(BM_SweepExpLogBaseline);

} // namespace

BENCHMARK_MAIN();
