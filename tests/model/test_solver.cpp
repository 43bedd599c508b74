/*
 * Checks ScanConvergence on two rows that are equal everywhere but one variable, so that variable
 * alone decides convergence, and checks the stop index and the change reported.
 */
#include "model/solver.h"

#include <gtest/gtest.h>

using namespace vemla;

namespace {

struct ScanCase {
    double prev, now;
    bool converged;
};

class ConvergenceScan : public ::testing::TestWithParam<ScanCase> {};

} // namespace

TEST_P(ConvergenceScan, OneVariableDecides)
{
    const ScanCase c = GetParam();
    Row z{}, zp{};
    z.fill(50.0);
    zp.fill(50.0);
    z[17] = c.now;
    zp[17] = c.prev;
    int stop = 0;
    double d = -1;
    EXPECT_EQ(ScanConvergence(z, zp, &stop, &d), c.converged);
    // A failing variable stops the scan at its own index 17; when every variable passes, the scan
    // reports 60, the last index.
    EXPECT_EQ(stop, c.converged ? 60 : 17);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ConvergenceScan,
    ::testing::Values(ScanCase{100.0, 101.0, true},      // exactly one percent passes
                      ScanCase{100.0, 101.0001, false},  // more does not
                      ScanCase{100.0, 98.99, false}, ScanCase{-100.0, -101.0, true},
                      ScanCase{5.0, 5e-11, true},        // a value below 1e-10 never blocks
                      ScanCase{0.0, 5.0, true},          // nor a zero previous value (999)
                      ScanCase{1e-15, 7.0, true}, ScanCase{1e-12, 7.0, false}));

TEST(ConvergenceScan, ReportsLastVariableWhenAllPass)
{
    Row z{}, zp{};
    z.fill(10.0);
    zp.fill(10.0);
    z[60] = 10.05;
    int stop = 0;
    double d = 0;
    EXPECT_TRUE(ScanConvergence(z, zp, &stop, &d));
    EXPECT_EQ(stop, 60);
    // Going from 10 to 10.05 is a 0.5 percent change: it passes, and d reports it in percent.
    EXPECT_NEAR(d, 0.5, 1e-12);
}
