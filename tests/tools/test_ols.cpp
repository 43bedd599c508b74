// Least squares against certified results (the NIST StRD linear-regression
// data sets Norris and Longley) and against faults that must not give numbers.

#include "tools/estimate/ols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

using namespace vemla::est;

namespace {

struct Certified {
    double value = 0.0;
    double sd = std::numeric_limits<double>::quiet_NaN();
};

// The observations are read into extended precision, so that decimal fractions
// such as 0.1 enter the fit as nearly the numbers NIST certified for.
struct Reference {
    std::map<std::string, Certified> certified;
    std::vector<long double> y;
    std::vector<std::vector<long double>> x;
};

// Fixture layout: "#" comments, "certified NAME VALUE [SD]" lines, then "data"
// and one observation per line, y first.
Reference loadReference(const std::string& name)
{
    Reference r;
    std::ifstream in(std::string(VEMLA_TOOLS_FIXTURES) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream s(line);
        if (line == "data") {
            data = true;
            continue;
        }
        if (!data) {
            std::string word, key;
            Certified c;
            s >> word >> key >> c.value;
            if (!(s >> c.sd))
                c.sd = std::numeric_limits<double>::quiet_NaN();
            r.certified[key] = c;
            continue;
        }
        std::vector<long double> row;
        long double v = 0.0L;
        while (s >> v)
            row.push_back(v);
        if (r.x.empty())
            r.x.resize(row.size() - 1);
        r.y.push_back(row[0]);
        for (size_t j = 1; j < row.size(); ++j)
            r.x[j - 1].push_back(row[j]);
    }
    return r;
}

// Log relative error: the number of leading digits in which x agrees with the
// certified value c (NIST's measure), at most 15.
double lre(double x, double c)
{
    const double rel = std::fabs(x - c) / std::fabs(c);
    return rel == 0.0 ? 15.0 : std::min(15.0, -std::log10(rel));
}

// Every certified value of a data set, each at least `digits` digits right.
void checkCertified(const std::string& file, double digits)
{
    const Reference ref = loadReference(file);
    const OlsResult r = FitOls(ref.y, ref.x);
    ASSERT_TRUE(r.ok()) << OlsFaultText(r.fault).toStdString();
    const OlsFit& f = r.fit;
    ASSERT_EQ(f.k, static_cast<int>(ref.x.size()));
    double worst = 15.0;
    auto check = [&](const std::string& key, double got, bool sd) {
        const auto it = ref.certified.find(key);
        ASSERT_NE(it, ref.certified.end()) << key;
        const double want = sd ? it->second.sd : it->second.value;
        const double d = lre(got, want);
        worst = std::min(worst, d);
        EXPECT_GE(d, digits) << file << " " << key << (sd ? " sd" : "") << ": " << got << " against " << want;
    };
    for (int j = 0; j <= f.k; ++j) {
        const std::string key = "b" + std::to_string(j);
        check(key, f.coef[static_cast<size_t>(j)], false);
        check(key, f.stdErr[static_cast<size_t>(j)], true);
    }
    check("residual_sd", f.residualSd, false);
    check("r_squared", f.rSquared, false);
    check("ss_regression", f.ssRegression, false);
    check("ms_regression", f.msRegression, false);
    check("f", f.f, false);
    check("ss_residual", f.ssResidual, false);
    check("ms_residual", f.msResidual, false);
    EXPECT_EQ(f.dfRegression, f.k);
    EXPECT_EQ(f.dfResidual, f.n - f.k - 1);
    ::testing::Test::RecordProperty("worst_digits_" + file, std::to_string(worst));
    std::printf("%s: every certified value to at least %.1f digits\n", file.c_str(), worst);
}

} // namespace

// NIST certifies 15 significant digits. Both sets reach all of them up to the
// rounding of the certified values themselves (at least 14 whole digits).
TEST(OlsCertified, Norris)
{
    checkCertified("norris.txt", 14.0);
}

TEST(OlsCertified, Longley)
{
    checkCertified("longley.txt", 14.0);
}

// A case small enough to work out by hand: y = 1 3 2 5 4 on x = 1..5.
TEST(Ols, HandWorkedStatistics)
{
    const OlsResult r = FitOls(std::vector<double>{1, 3, 2, 5, 4}, std::vector<std::vector<double>>{{1, 2, 3, 4, 5}});
    ASSERT_TRUE(r.ok());
    const OlsFit& f = r.fit;
    EXPECT_NEAR(f.coef[0], 0.6, 1e-14);
    EXPECT_NEAR(f.coef[1], 0.8, 1e-14);
    const double e[] = {-0.4, 0.8, -1.0, 1.2, -0.6};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(f.resid[i], e[i], 1e-14);
        EXPECT_NEAR(f.fitted[i], 0.6 + 0.8 * static_cast<double>(i + 1), 1e-14);
    }
    EXPECT_NEAR(f.ssResidual, 3.6, 1e-13);
    EXPECT_NEAR(f.rSquared, 0.64, 1e-14);
    EXPECT_NEAR(f.f, 6.4 / 1.2, 1e-13);
    EXPECT_NEAR(f.residualSd, std::sqrt(1.2), 1e-14);
    EXPECT_NEAR(f.durbinWatson, 12.76 / 3.6, 1e-14);
    EXPECT_NEAR(f.rho, -3.04 / 3.6, 1e-14);
    EXPECT_NEAR(f.stdErr[1], std::sqrt(1.2 / 10.0), 1e-14);
    EXPECT_NEAR(f.tValue[1], 0.8 / std::sqrt(0.12), 1e-13);
    EXPECT_NEAR(f.stdErr[0], std::sqrt(1.2 * (1.0 / 5.0 + 9.0 / 10.0)), 1e-14);
}

// Data that cannot be estimated give a fault that names the column or row, never
// numbers.
TEST(Ols, FaultsInsteadOfNumbers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::vector<double> y;
        std::vector<std::vector<double>> x;
        OlsFault fault;
        int column;
        int row;
    };
    const Case cases[] = {
        {"as many coefficients as observations", {1, 2}, {{1, 3}}, OlsFault::TooFewObservations, 0, 0},
        {"no degree of freedom left", {1, 2, 4}, {{1, 3, 2}, {2, 1, 1}}, OlsFault::TooFewObservations, 0, 0},
        {"a regressor of zeros", {1, 2, 4, 3}, {{1, 3, 2, 5}, {0, 0, 0, 0}}, OlsFault::ZeroRegressor, 2, 0},
        {"a regressor that never changes", {1, 2, 4, 3}, {{7, 7, 7, 7}, {1, 3, 2, 5}}, OlsFault::ConstantRegressor, 1, 0},
        {"a regressor twice", {1, 2, 4, 3, 6}, {{1, 3, 2, 5, 4}, {2, 6, 4, 10, 8}}, OlsFault::Collinear, 0, 0},
        {"a sum of the others and the constant", {1, 2, 4, 3, 6, 5},
         {{1, 3, 2, 5, 4, 7}, {2, 1, 1, 3, 5, 2}, {4, 5, 4, 9, 10, 10}}, OlsFault::Collinear, 0, 0},
        {"nothing to explain", {3, 3, 3, 3}, {{1, 3, 2, 5}}, OlsFault::ConstantDependent, 0, 0},
        {"an exact fit", {3, 7, 5, 11}, {{1, 3, 2, 5}}, OlsFault::PerfectFit, 0, 0},
        {"a missing value", {1, 2, nan, 3}, {{1, 3, 2, 5}}, OlsFault::NotFinite, 0, 3},
        {"an infinite regressor", {1, 2, 4, 3}, {{1, 3, HUGE_VAL, 5}}, OlsFault::NotFinite, 1, 3},
    };
    for (const Case& c : cases) {
        const OlsResult r = FitOls(c.y, c.x);
        EXPECT_EQ(r.fault, c.fault) << c.what;
        if (c.column > 0) {
            EXPECT_EQ(r.column, c.column) << c.what;
        }
        if (c.fault == OlsFault::Collinear) {
            EXPECT_GE(r.column, 1) << c.what;
        }
        EXPECT_EQ(r.row, c.row) << c.what;
        EXPECT_TRUE(r.fit.coef.empty()) << c.what;
    }
}

// Shifting a regressor by a large constant changes only the constant term: the
// centring keeps the other coefficients to the last digits.
TEST(Ols, LargeOffsetsDoNotCostDigits)
{
    const std::vector<double> y{2.1, 3.9, 6.2, 7.8, 10.1, 12.2, 13.8};
    std::vector<double> x{1, 2, 3, 4, 5, 6, 7};
    const OlsResult a = FitOls(y, {x});
    for (double& v : x)
        v += 1e9;
    const OlsResult b = FitOls(y, {x});
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_NEAR(b.fit.coef[1], a.fit.coef[1], 1e-15 * std::fabs(a.fit.coef[1]) * 8);
    EXPECT_NEAR(b.fit.coef[0] + 1e9 * b.fit.coef[1], a.fit.coef[0], 1e-5);
    EXPECT_NEAR(b.fit.tValue[1], a.fit.tValue[1], 1e-12 * std::fabs(a.fit.tValue[1]));
    EXPECT_NEAR(b.fit.rSquared, a.fit.rSquared, 1e-15);
}
