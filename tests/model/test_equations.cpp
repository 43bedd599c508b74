#include "model/equations.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace vemla;

namespace {

// Inputs of year 4 with every value positive and the basic theories chosen.
struct Sweep {
    ModelArray X{}, Z{}, YD{};
    Row P{};
    CorrRow CPY{};
    ByteTable Path{};

    Sweep()
    {
        for (auto& row : X)
            row.fill(100.0);
        for (auto& row : Z)
            row.fill(100.0);
        for (auto& row : YD)
            row.fill(100.0);
        P.fill(100.0);
        for (int t = 0; t <= MaxYears; ++t)
            X[static_cast<size_t>(t)][18] = 1000.0; // labour force above employment
        Path.fill(1);
        Path[5] = 2;
        Path[26] = 2;
        Path[44] = 2;
        Path[2] = 1;
    }
    EquationResult run(int t = 4) { return EvaluateEquations(t, Path, X, CPY, Z, P, YD); }
    double z(int k, int t = 4) const { return Z[static_cast<size_t>(t)][static_cast<size_t>(k)]; }
};

} // namespace

TEST(Equations, CapitalConsumptionDependsOnItsLagOnly)
{
    Sweep s;
    s.YD[3][18] = 100.0;
    ASSERT_TRUE(s.run().ok());
    EXPECT_DOUBLE_EQ(s.z(18), 107.499);
    s.P.fill(55.0);
    s.X[4][5] = 2.0;
    ASSERT_TRUE(s.run().ok());
    EXPECT_DOUBLE_EQ(s.z(18), 107.499);
}

TEST(Equations, UnemploymentRate)
{
    Sweep s;
    s.X[4][18] = 100.0;
    s.P[21] = 90.0;
    ASSERT_TRUE(s.run().ok());
    EXPECT_DOUBLE_EQ(s.z(3), 10.0);
}

TEST(Equations, CorrectionReplacesEquationAndLaterOnesSeeIt)
{
    Sweep s;
    s.Z[3][1] = 1000.0;
    s.CPY[4] = 2.0;
    ASSERT_TRUE(s.run().ok());
    EXPECT_DOUBLE_EQ(s.z(1), 1.02 * 1000.0);
    EXPECT_DOUBLE_EQ(s.z(32), s.P[2] * 1020.0);
    EXPECT_DOUBLE_EQ(s.z(58), 1020.0 + s.X[4][34]);
}

TEST(Equations, PathOutsideTableLeavesValue)
{
    struct Case {
        int eq;
        int path;
    };
    for (const Case c : {Case{5, 0}, Case{5, 6}, Case{9, 3}, Case{8, 4}, Case{26, 5}, Case{2, 3}}) {
        Sweep s;
        s.Path[static_cast<size_t>(c.eq)] = static_cast<std::uint8_t>(c.path);
        s.Z[4][static_cast<size_t>(c.eq)] = 123.25;
        ASSERT_TRUE(s.run().ok());
        EXPECT_EQ(s.z(c.eq), 123.25) << "equation " << c.eq << " path " << c.path;
    }
}

TEST(Equations, WageWithoutTheoryKeepsStoredValueForPrices)
{
    Sweep s;
    s.Path[44] = 4;
    s.Z[4][44] = 250.0;
    ASSERT_TRUE(s.run().ok());
    EXPECT_EQ(s.z(44), 250.0);
    const double expected13 = std::exp(0.2207 * std::log(s.z(29)) + 0.8322 * std::log(250.0) - 5.947);
    EXPECT_DOUBLE_EQ(s.z(13), expected13);
    const double expected36 =
        std::exp(0.08915 * std::log(s.z(29)) + 0.3458 * std::log(s.X[4][5]) + 0.4394 * std::log(250.0) - 2.981);
    EXPECT_DOUBLE_EQ(s.z(36), expected36);
}

TEST(Equations, WageDriftUsesWageStoredAtSweepStart)
{
    Sweep s;
    s.Z[4][44] = 110.0; // stored before the sweep; Ym1(44) = 100
    s.X[3][8] = 100.0;
    s.X[4][8] = 104.0;
    ASSERT_TRUE(s.run().ok());
    EXPECT_NE(s.z(44), 110.0); // equation 44 came later in the sweep
    EXPECT_NEAR(s.z(45), 10.0 - 4.0, 1e-12);
}

TEST(Equations, TheoryAlternativesMatchTheirFormulas)
{
    Sweep s;
    s.Path[5] = 4;
    s.Path[9] = 2;
    s.Path[26] = 4;
    s.YD[3][35] = 500.0;
    s.YD[2][28] = 300.0;
    ASSERT_TRUE(s.run().ok());
    EXPECT_DOUBLE_EQ(s.z(5), 0.7533 * s.z(54) + 45.14);
    EXPECT_DOUBLE_EQ(s.z(9), 0.5389 * s.z(1) - 242.2 - 49.92 * s.X[4][5]);
    EXPECT_DOUBLE_EQ(s.z(26), 0.167 * 500.0 + 204.2 - 0.5273 * 300.0);
}

TEST(Equations, FaultStopsAtTheEquationAndNamesIt)
{
    Sweep s;
    s.X[4][5] = 0.0; // import price zero: the price equations take its logarithm
    const double before36 = s.z(36);
    const EquationResult r = s.run();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault, EquationFault::LogOfNonPositive);
    EXPECT_EQ(r.variable, 2); // the GDP price level (theory 1) is the first to take it
    EXPECT_EQ(s.z(36), before36);  // not reached
    EXPECT_TRUE(std::isfinite(s.z(28)));

    Sweep d;
    d.X[4][18] = 0.0; // no labour force
    const EquationResult r2 = d.run();
    ASSERT_FALSE(r2.ok());
    EXPECT_EQ(r2.fault, EquationFault::DivisionByZero);
    EXPECT_EQ(r2.variable, 3);
}

// A sweep runs untested first and again, tested, only when a floating-point flag
// shows a fault; logarithms of exogenous values and lags are kept from sweep to
// sweep. Each case first makes sound sweeps (so the logarithms are kept), then
// breaks one input and expects the fault at the right equation, with Z as the
// tested sweep leaves it.
TEST(Equations, FaultsAreFoundAfterKeptLogarithmsAndHiddenResults)
{
    struct Case {
        const char* what;
        std::function<void(Sweep&)> breakIt;
        EquationFault fault;
        int variable;
    };
    const std::vector<Case> cases{
        {"world demand zero after sweeps that kept its logarithm", [](Sweep& s) { s.X[4][4] = 0.0; },
         EquationFault::LogOfNonPositive, 8},
        {"negative lagged employment under a correction of employment",
         [](Sweep& s) {
             s.YD[3][21] = -5.0;
             s.CPY[13] = 2.0;
         },
         EquationFault::LogOfNonPositive, 21},
        {"zero factor income: unit labour cost infinite, exports finite again",
         [](Sweep& s) {
             s.P[37] = 0.0;
             s.X[4][23] = 0.0;
         },
         EquationFault::DivisionByZero, 41},
        {"a change too large for a double under a correction of the wage drift",
         [](Sweep& s) {
             s.X[3][8] = 2e-14;
             s.X[4][8] = 1e300;
             s.CPY[9] = 1.0;
         },
         EquationFault::NotFinite, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sweep s;
        ASSERT_TRUE(s.run().ok());
        ASSERT_TRUE(s.run().ok());
        c.breakIt(s);
        const EquationResult r = s.run();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_EQ(r.variable, c.variable);
        for (int k = 1; k <= NEndo; ++k)
            EXPECT_TRUE(std::isfinite(s.z(k))) << "Z" << k;
        EXPECT_EQ(s.run().variable, c.variable) << "the same fault again";
    }

    // The kept logarithms start empty in every thread: a first sweep whose argument
    // happens to be what an empty cache might hold still fails.
    for (const double bad : {-1.0, 0.0}) {
        EquationResult first;
        std::thread([&first, bad] {
            Sweep s;
            s.X[4][4] = bad;
            first = s.run();
        }).join();
        EXPECT_EQ(first.fault, EquationFault::LogOfNonPositive) << bad;
        EXPECT_EQ(first.variable, 8) << bad;
    }

    // A sound sweep after a fault gives what it gave before the fault.
    Sweep a, b;
    ASSERT_TRUE(a.run().ok());
    b.X[4][4] = 0.0;
    ASSERT_FALSE(b.run().ok());
    b = Sweep();
    ASSERT_TRUE(b.run().ok());
    for (int k = 1; k <= NEndo; ++k)
        EXPECT_EQ(a.z(k), b.z(k)) << "Z" << k;
}
