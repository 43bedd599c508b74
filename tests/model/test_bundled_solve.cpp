// The model on the bundled data set: every theory version solves.
#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "model/equations.h"
#include "model/multipliers.h"
#include "model/session.h"
#include "model/setup.h"
#include "model/simulation.h"
#include "model/solver.h"
#include "model/theoryspread.h"
#include "bundled.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <gtest/gtest.h>

using namespace vemla;

// Every theory version's everyday solve, started from the basic forecast as a theory
// switch starts it: no year at the sweep limit, the data years the observations, and
// the figures a student reads those of the exact solution.
TEST(BundledData, EveryTheoryVersionSolvesToTheExactSolution)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    Session& session = started.session;
    const ModelState start = session.model;
    int versions = 0, atLimit = 0;
    double worstGrowth = 0.0, worstInflation = 0.0, worstUnemployment = 0.0;
    QString worstCode;
    for (const QString& code : AllTheoryCodes(start)) {
        ModelState& m = session.model;
        m = start;
        QString error;
        ASSERT_TRUE(SetTheoryCode(m, code, &error));
        ++versions;
        ModelState exact = m;
        exact.Exact = true;
        const SolveResult r = session.resolve();
        ASSERT_TRUE(r.ok()) << code.toStdString() << ": " << SolveFaultMessage(m, r, QStringLiteral("EN")).toStdString();
        ASSERT_TRUE(Resolve(exact).ok()) << code.toStdString();
        for (int i = 1; i <= m.NNF; ++i)
            for (size_t j = 1; j <= NEndo; ++j)
                ASSERT_TRUE(std::isfinite(m.Z[static_cast<size_t>(i)][j]));
        // The data years are the observations, whatever the theory.
        for (int i = 1; i <= m.NND; ++i)
            ASSERT_EQ(m.Z[static_cast<size_t>(i)], start.YD[static_cast<size_t>(i)]) << code.toStdString() << " " << i;
        bool limit = false;
        for (int i = m.NND + 1; i <= m.NNF; ++i) {
            const auto y = static_cast<size_t>(i);
            EXPECT_LE(m.IterCount[y], 50);
            EXPECT_GE(m.IterCount[y], 2);
            limit = limit || m.IterCount[y] >= 50;
            const double growth = PctChange(m.Z[y - 1][1], m.Z[y][1]) - PctChange(exact.Z[y - 1][1], exact.Z[y][1]);
            const double inflation = PctChange(m.Z[y - 1][15], m.Z[y][15]) - PctChange(exact.Z[y - 1][15], exact.Z[y][15]);
            const double unemployment = m.Z[y][3] - exact.Z[y][3];
            if (std::fabs(growth) > worstGrowth)
                worstCode = code;
            worstGrowth = std::max(worstGrowth, std::fabs(growth));
            worstInflation = std::max(worstInflation, std::fabs(inflation));
            worstUnemployment = std::max(worstUnemployment, std::fabs(unemployment));
        }
        if (limit)
            ++atLimit;
        // GDP growth stays believable in every version.
        for (int i = m.NND + 1; i <= m.NNF; ++i) {
            const auto y = static_cast<size_t>(i);
            const double growth = PctChange(m.Z[y - 1][1], m.Z[y][1]);
            EXPECT_GE(growth, -5.0) << code.toStdString();
            EXPECT_LE(growth, 10.0) << code.toStdString();
        }
    }
    EXPECT_EQ(versions, 720);
    std::printf("versions at the sweep limit: %d of %d; largest distance from the exact solution in points: "
                "GDP growth %.2g (%s), inflation %.2g, unemployment %.2g\n",
                atLimit, versions, worstGrowth, worstCode.toLatin1().constData(), worstInflation, worstUnemployment);
    EXPECT_LE(atLimit, 7); // 1 % of the versions
    EXPECT_LE(worstGrowth, 0.2);
    EXPECT_LE(worstInflation, 0.2);
    EXPECT_LE(worstUnemployment, 0.2);
}

namespace {

// The largest change one more sweep makes in a solved year, relative to the value
// (ExactFloor for a zero), over the years from the base year on.
double largestFurtherChange(ModelState m)
{
    double most = 0.0;
    for (int i = m.NND + 1; i <= m.NNF; ++i) {
        const auto ui = static_cast<size_t>(i);
        const Row solved = m.Z[ui];
        m.CPY = m.CP[ui]; // the year's correction parameters and level adjustment, as the solver sets them
        EXPECT_TRUE(EvaluateEquationsWithAddFactors(i, m.Path, m.X, m.CPY, m.Z, solved, m.YD, m.Adjust).ok());
        for (size_t j = 1; j <= NEndo; ++j)
            most = std::max(most, std::fabs(m.Z[ui][j] - solved[j]) / std::max(std::fabs(solved[j]), ExactFloor));
        m.Z[ui] = solved;
    }
    return most;
}

size_t exoIndex(const ModelState& m, const char* sym)
{
    for (size_t v = 1; v <= NExo; ++v)
        if (m.XSym[v] == QString::fromLatin1(sym))
            return v;
    ADD_FAILURE() << sym;
    return 1;
}

} // namespace

// The exact solution satisfies every equation of every version to its tolerance,
// and the everyday solve to its own.
TEST(BundledData, TheExactSolutionSatisfiesEveryEquation)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    Session& session = started.session;
    ModelState start = session.model;
    EXPECT_LE(largestFurtherChange(start), SolutionTolerance);
    start.Exact = true;
    double worst = 0.0;
    for (const QString& code : AllTheoryCodes(start)) {
        ModelState m = start;
        QString error;
        ASSERT_TRUE(SetTheoryCode(m, code, &error));
        const SolveResult r = Resolve(m);
        ASSERT_TRUE(r.ok()) << code.toStdString() << ": " << SolveFaultMessage(m, r, QStringLiteral("EN")).toStdString();
        const double change = largestFurtherChange(m);
        EXPECT_LE(change, ExactTolerance) << code.toStdString();
        worst = std::max(worst, change);
        EXPECT_TRUE(YearsAtSweepLimit(m).isEmpty());
    }
    std::printf("exact solution: largest change a further sweep makes, over 720 versions: %.3g\n", worst);
}

// An input that no equation of the version uses moves nothing at all, in the everyday
// solve as in the exact one: the interest rate and the exchange rate enter no
// equation; transfers only the households' income items that no equation reads;
// negotiated wages, under wage theory 2, only wage drift; world demand, under export
// theory 2, nothing.
TEST(BundledData, AnInputNoEquationUsesMovesNothing)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    Session& session = started.session;
    struct Case {
        const char* code;
        const char* input;
        std::vector<int> moves; // the endogenous variables that no equation reads it may move
    };
    const Case cases[] = {
        {"221112", "RINT", {}}, {"221112", "REXP", {}}, {"221112", "GTRC", {55, 56}},
        {"221112", "WNGP", {45}}, {"222112", "QGEF", {}},
    };
    for (const bool exact : {false, true})
        for (const Case& c : cases) {
            ModelState m = session.model;
            m.Exact = exact;
            QString error;
            ASSERT_TRUE(SetTheoryCode(m, QString::fromLatin1(c.code), &error));
            ASSERT_TRUE(Resolve(m).ok());
            ModelState raised = m;
            const size_t v = exoIndex(m, c.input);
            for (int i = m.NND + 1; i <= m.NNF; ++i)
                raised.X[static_cast<size_t>(i)][v] = raised.X[static_cast<size_t>(i)][v] * 1.05 + 1.0;
            ASSERT_TRUE(Resolve(raised).ok());
            for (int i = 1; i <= m.NNF; ++i)
                for (size_t j = 1; j <= NEndo; ++j)
                    if (std::find(c.moves.begin(), c.moves.end(), static_cast<int>(j)) == c.moves.end()) {
                        EXPECT_EQ(raised.Z[static_cast<size_t>(i)][j], m.Z[static_cast<size_t>(i)][j])
                            << c.code << " " << c.input << (exact ? " exact " : " ") << m.ZSym[j].toStdString() << " " << i;
                    }
        }
    const size_t world = exoIndex(session.model, "QGEF");
    // With the world-demand term (221112) the same change moves exports.
    ModelState with = session.model;
    with.Exact = true;
    ModelState withRaised = with;
    for (int i = with.NND + 1; i <= with.NNF; ++i)
        withRaised.X[static_cast<size_t>(i)][world] *= 1.01;
    ASSERT_TRUE(Resolve(with).ok());
    ASSERT_TRUE(Resolve(withRaised).ok());
    EXPECT_GT(withRaised.Z[5][8], with.Z[5][8]); // Z8 XGSF
}

// An alternative with the basic forecast's inputs is the basic forecast, even where a
// solve started from the basic solution would stop a sweep further on (the policy
// game showed tenths of difference in its zero alternative).
TEST(BundledData, AnUnchangedAlternativeIsTheBasicForecast)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    Session& session = started.session;
    ModelState& m = session.model;
    auto sameAsBasic = [&m] {
        for (int i = m.NND + 1; i <= m.NNF; ++i)
            if (m.Z[static_cast<size_t>(i)] != m.YY[static_cast<size_t>(i)])
                return false;
        return true;
    };
    // Started from where the basic solve began, the sweeps stop elsewhere.
    m.YD = m.YY;
    for (int i = m.NND + 1; i <= m.NNF; ++i)
        m.Z[static_cast<size_t>(i)] = m.YD[static_cast<size_t>(i - 1)];
    ASSERT_TRUE(session.resolve().ok());
    EXPECT_TRUE(sameAsBasic());
    m.X[5][1] *= 1.01; // central government consumption
    ASSERT_TRUE(session.resolve().ok());
    EXPECT_FALSE(sameAsBasic());
    m.X[5][1] = m.XX[5][1];
    ASSERT_TRUE(session.resolve().ok());
    EXPECT_TRUE(sameAsBasic());
}

// Turning the exact solution on solves the basic forecast and the alternative
// again; turning it off brings back the sweeps' numbers bit for bit.
TEST(BundledData, TheExactSettingTurnedOnAndOff)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    Session& session = started.session;
    ModelState& m = session.model;
    m.X[5][1] *= 1.01; // central government consumption
    ASSERT_TRUE(session.resolve().ok());
    const ModelState sweeps = m;
    ASSERT_TRUE(session.setExactSolution(true).ok());
    EXPECT_TRUE(m.Exact);
    EXPECT_NEAR(m.YY[5][1], sweeps.YY[5][1], SolutionTolerance * 10 * m.YY[5][1]); // both the solution
    EXPECT_LE(largestFurtherChange(m), ExactTolerance);
    // The basic forecast is the exact solution of the basic assumptions.
    ModelState basic = m;
    basic.X = m.XX;
    basic.Z = m.YY;
    ASSERT_TRUE(Resolve(basic).ok());
    EXPECT_LE(largestFurtherChange(basic), ExactTolerance);
    for (size_t j = 1; j <= NEndo; ++j)
        EXPECT_NEAR(basic.Z[5][j], m.YY[5][j], 1e-8 * std::max(1.0, std::fabs(m.YY[5][j])));
    ASSERT_TRUE(session.setExactSolution(false).ok());
    EXPECT_FALSE(m.Exact);
    EXPECT_EQ(m.YY, sweeps.YY);
    EXPECT_EQ(m.Z, sweeps.Z);
}

// A multiplier is the difference of two exact solves; the decomposition's rows add
// up to the alternative minus the basic forecast.
TEST(BundledData, MultipliersAndTheDecomposition)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    Session& session = started.session;
    const ModelState& m = session.model;
    const std::vector<EffectRow> rows = Multipliers(m, 5);
    ASSERT_EQ(rows.size(), static_cast<size_t>(NExo));
    for (const EffectRow& r : rows)
        EXPECT_TRUE(r.ok) << r.variable;
    // Central government consumption (X1, growth in %) and the direct tax rate (a
    // rate: one point).
    for (const size_t v : {size_t{1}, exoIndex(m, "TDRT")}) {
        ModelState base = m, raised = m;
        base.Exact = raised.Exact = true;
        for (size_t i = 4; i <= 5; ++i)
            raised.X[i][v] = v == 1 ? raised.X[i][v] * 1.01 : raised.X[i][v] + 1.0;
        ASSERT_TRUE(Resolve(base).ok());
        ASSERT_TRUE(Resolve(raised).ok());
        const EffectRow& r = rows[v - 1];
        EXPECT_EQ(r.at(Measure::Gdp, 2), PctChange(base.Z[5][1], raised.Z[5][1]));
        EXPECT_EQ(r.at(Measure::Unemployment, 1), raised.Z[4][3] - base.Z[4][3]);
        EXPECT_EQ(r.at(Measure::Picked, 1), PctChange(base.Z[4][5], raised.Z[4][5]));
    }
    EXPECT_GT(rows[0].at(Measure::Gdp, 1), 0.0); // public consumption raises GDP
    EXPECT_LT(rows[exoIndex(m, "TDRT") - 1].at(Measure::Gdp, 1), 0.0); // a higher tax lowers it

    // Two assumptions and a theory changed.
    ModelState& alt = session.model;
    alt.X[4][1] *= 1.03;
    alt.X[5][exoIndex(alt, "TDRT")] += 2.0;
    QString error;
    ASSERT_TRUE(SetTheoryCode(alt, QStringLiteral("321112"), &error));
    const std::vector<EffectRow> parts = Decomposition(alt, 1);
    ASSERT_EQ(parts.size(), 5u); // X1, TDRT, theories, interaction, total
    EXPECT_EQ(parts[0].variable, 1);
    EXPECT_EQ(parts[2].kind, EffectRow::Theories);
    EXPECT_EQ(parts[3].kind, EffectRow::Interaction);
    EXPECT_EQ(parts[4].kind, EffectRow::Total);
    for (size_t j = 0; j < parts[4].effect.size(); ++j) {
        double sum = 0.0;
        for (size_t p = 0; p + 1 < parts.size(); ++p)
            sum += parts[p].effect[j];
        EXPECT_NEAR(sum, parts[4].effect[j], 1e-12 * std::max(1.0, std::fabs(parts[4].effect[j]))) << j;
    }
    // The total is the exact alternative against the exact basic forecast.
    ModelState exactAlt = alt;
    exactAlt.Exact = true;
    ASSERT_TRUE(Resolve(exactAlt).ok());
    ModelState exactBasic = session.model;
    exactBasic.Exact = true;
    exactBasic.X = alt.XX;
    exactBasic.Z = alt.YY;
    ASSERT_TRUE(SetTheoryCode(exactBasic, alt.BasicTheoCode, &error));
    ASSERT_TRUE(Resolve(exactBasic).ok());
    EXPECT_EQ(parts[4].at(Measure::Gdp, 2), PctChange(exactBasic.Z[5][1], exactAlt.Z[5][1]));
}

// Every version's figures, the user's own among them as a direct solve gives them,
// and the means by theory of each equation.
TEST(BundledData, TheAssumptionsUnderEveryTheoryVersion)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    Session& session = started.session;
    ModelState& m = session.model;
    m.X[5][1] *= 1.02;
    const TheorySpread s = SolveAllTheories(m);
    ASSERT_EQ(s.versions.size(), 720u);
    ASSERT_GE(s.own, 0);
    EXPECT_EQ(s.versions[static_cast<size_t>(s.own)].code, m.theoryCode());
    ModelState own = m;
    ASSERT_TRUE(Resolve(own).ok());
    const VersionResult& v = s.versions[static_cast<size_t>(s.own)];
    EXPECT_EQ(v.figure[1], PctChange(own.Z[4][1], own.Z[5][1])); // GDP growth, year 2
    EXPECT_EQ(v.figure[4], own.Z[4][3]);                         // unemployment, year 1
    int solved = 0, limit = 0;
    double sum = 0.0;
    int n = 0;
    for (const VersionResult& r : s.versions) {
        solved += r.ok ? 1 : 0;
        limit += r.atLimit ? 1 : 0;
        if (r.ok && r.code[0] == u'3') { // consumption theory 3
            sum += r.figure[2];
            ++n;
        }
    }
    EXPECT_EQ(solved, 720);
    EXPECT_LE(limit, 7); // the everyday solve converges in all but 1 % of the versions
    ASSERT_EQ(n, 144);
    EXPECT_NEAR(s.meanByDigit[0][3][2], sum / n, 1e-12);
    for (const auto& e : s.swing)
        for (const double w : e)
            EXPECT_GE(w, 0.0);
    // The exact solution: no version at the sweep limit.
    m.Exact = true;
    const TheorySpread exact = SolveAllTheories(m);
    for (const VersionResult& r : exact.versions) {
        EXPECT_TRUE(r.ok) << r.code.toStdString();
        EXPECT_FALSE(r.atLimit) << r.code.toStdString();
    }
}

// The stochastic simulation: the residual sizes come from the regression listing;
// with every size 0 the fan is the forecast; small residuals leave the mean of the
// draws within its Monte Carlo error of the forecast; a seed gives the same fan.
TEST(BundledData, TheFanChartOfTheForecast)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    Session& session = started.session;
    const ModelState& m = session.model;
    const auto listing = readTextLines(session.path(QStringLiteral("VemlaReg-SU.txt")));
    ASSERT_TRUE(listing);
    const std::vector<ShockSize> sizes = ShockSizes(m, *listing, started.sink);
    EXPECT_TRUE(started.sink.messages.isEmpty()) << started.sink.messages.join(u'\n').toStdString();
    ASSERT_EQ(sizes.size(), EstimatedEquations.size());
    for (const ShockSize& z : sizes) {
        EXPECT_GT(z.sd, 0.0) << z.key.toStdString();
        EXPECT_LT(z.sd, 0.2) << z.key.toStdString();
    }
    EXPECT_EQ(sizes[10].key, QStringLiteral("CEPF-T2")); // consumption, basic theory 2

    std::vector<ShockSize> none = sizes;
    for (ShockSize& z : none)
        z.sd = 0.0;
    const FanChart flat = SimulateForecast(m, none, 20, 1);
    EXPECT_EQ(flat.draws, 20);
    for (size_t f = 0; f < 4; ++f)
        for (size_t y = 0; y < 3; ++y)
            for (const double q : flat.q[f][y])
                EXPECT_EQ(q, flat.forecast[f][y]) << f << " " << y;

    // Exact solves: a sweep that stops at the one percent rule leaves an error of a
    // few hundredths in unemployment, as large as the Monte Carlo error here.
    ASSERT_TRUE(session.setExactSolution(true).ok());
    std::vector<ShockSize> small = sizes;
    for (ShockSize& z : small)
        z.sd *= 0.1;
    const FanChart fan = SimulateForecast(m, small, 500, 7);
    EXPECT_EQ(fan.draws + fan.failed, 500);
    for (size_t f = 0; f < 4; ++f)
        for (size_t y = 1; y < 3; ++y) {
            const double spread = (fan.q[f][y][4] - fan.q[f][y][0]) / 3.29; // about one standard deviation
            EXPECT_GT(spread, 0.0);
            EXPECT_NEAR(fan.mean[f][y], fan.forecast[f][y], 4.0 * spread / std::sqrt(500.0) + 1e-9) << f << " " << y;
            EXPECT_LE(fan.q[f][y][0], fan.q[f][y][2]);
            EXPECT_LE(fan.q[f][y][2], fan.q[f][y][4]);
        }
    const FanChart again = SimulateForecast(m, small, 500, 7);
    EXPECT_EQ(again.q, fan.q);
}

// The sweep's derivatives from one pass on dual numbers: the values are the plain
// sweep's bit for bit, the torn variables are those a perturbation moves anything
// with, and every derivative agrees with a finite difference.
TEST(BundledData, TheSweepsDerivativesAgreeWithFiniteDifferences)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    for (const char* code : {"221112", "111111", "543223", "231212", "322123"}) {
        ModelState m = started.session.model;
        QString error;
        ASSERT_TRUE(SetTheoryCode(m, QString::fromLatin1(code), &error)) << code;
        const int t = 5;
        const Row start = m.Z[static_cast<size_t>(t)];
        auto sweepAt = [&m, t](const Row& z) {
            ModelState c = m;
            c.Z[static_cast<size_t>(t)] = z;
            EXPECT_TRUE(EvaluateEquations(t, c.Path, c.X, c.CPY, c.Z, z, c.YD).ok());
            return c.Z[static_cast<size_t>(t)];
        };
        const Row plain = sweepAt(start);
        SweepReach reach{};
        ASSERT_TRUE(SweepDependencies(t, m.Path, m.X, m.CPY, m.Z, start, m.YD, nullptr, reach).ok());
        // Each starting value in a direction of its own: the whole Jacobian, column by column.
        for (int first = 1; first <= NEndo; first += MaxSweepDirections) {
            SweepSeeds seeds;
            seeds.fill(-1);
            for (int j = first; j < first + MaxSweepDirections && j <= NEndo; ++j)
                seeds[static_cast<size_t>(j)] = j - first;
            Row out{};
            SweepColumns columns{};
            ASSERT_TRUE(SweepDerivatives(t, m.Path, m.X, m.CPY, m.Z, start, m.YD, nullptr, seeds, out, columns).ok());
            for (size_t r = 1; r <= NEndo; ++r)
                ASSERT_EQ(out[r], plain[r]) << code << " " << r; // bit for bit
            for (int j = first; j < first + MaxSweepDirections && j <= NEndo; ++j) {
                const auto uj = static_cast<size_t>(j);
                Row shifted = start;
                const double h = 1e-6 * std::max(std::fabs(start[uj]), 1e-3);
                shifted[uj] += h;
                const Row up = sweepAt(shifted);
                shifted[uj] = start[uj] - h;
                const Row down = sweepAt(shifted);
                for (size_t r = 1; r <= NEndo; ++r) {
                    const double fd = (up[r] - down[r]) / (2.0 * h);
                    const double ad = columns[static_cast<size_t>(j - first)][r];
                    EXPECT_NEAR(ad, fd, 1e-6 * std::max(1.0, std::fabs(fd))) << code << " d" << m.ZSym[r].toStdString()
                                                                              << "/d" << m.ZSym[uj].toStdString();
                    // What a value depends on is what moves it.
                    if (fd != 0.0) {
                        EXPECT_TRUE((reach[r] >> j) & 1) << code << " " << r << " " << j;
                    }
                }
            }
        }
    }
}

// An assumption a variable cannot take is refused with a message naming it and the
// year, and the value before stays: a level followed as a growth rate keeps its
// sign and is never zero, a rate in per cent stays within 0-100; balances may turn.
TEST(BundledData, AnAssumptionAVariableCannotTakeIsRefused)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    Session& session = started.session;
    session.sink().english = true;
    const ModelState& m = session.model;
    auto index = [&m](const char* symbol) {
        for (int v = 1; v <= NExo; ++v)
            if (m.XSym[static_cast<size_t>(v)] == QLatin1String(symbol))
                return v;
        return 0;
    };
    struct Case {
        const char* symbol;
        bool growth;   // a growth rate in per cent, else a level
        double value;
        bool taken;
    };
    const Case cases[] = {
        {"CECF", true, -107.0, false}, // central government consumption below zero
        {"CECF", true, -100.0, false}, // exactly zero
        {"CECF", true, -50.0, true},
        {"CECF", false, -5.0, false},
        {"TDRT", false, 120.0, false}, // a tax rate above 100 %
        {"TDRT", false, -1.0, false},
        {"TDRT", false, 30.0, true},
        {"ISTF", false, -5.0, true},   // the change in inventories may be negative
        {"YOTC", false, 10.0, false},  // a negative level may not turn positive
        {"YOTC", false, -70.0, true},
    };
    for (const Case& c : cases) {
        const int v = index(c.symbol);
        ASSERT_GT(v, 0) << c.symbol;
        const int year = m.NNF;
        const double before = m.X[static_cast<size_t>(year)][static_cast<size_t>(v)];
        int told = 0;
        const auto listening = QObject::connect(&session.run, &ModelRun::changed, [&told] { ++told; });
        started.sink.clear();
        const bool taken = c.growth ? session.run.setAssumptionGrowth(year, v, c.value) : session.run.setAssumption(year, v, c.value);
        QObject::disconnect(listening);
        EXPECT_EQ(taken, c.taken) << c.symbol << " " << c.value;
        EXPECT_EQ(told, c.taken ? 1 : 0) << c.symbol;
        if (c.taken) {
            EXPECT_TRUE(started.sink.messages.isEmpty()) << c.symbol;
        } else {
            EXPECT_EQ(m.X[static_cast<size_t>(year)][static_cast<size_t>(v)], before) << c.symbol;
            ASSERT_EQ(started.sink.messages.size(), 1) << c.symbol;
            EXPECT_TRUE(started.sink.messages[0].startsWith(QString::fromLatin1(c.symbol))) << c.symbol;
            EXPECT_TRUE(started.sink.messages[0].contains(QString::number(m.calendarYear(year)))) << c.symbol;
        }
    }
}

// The printed path solves the model year after year, everyday and exact: each year
// with its own corrections and level adjustment and the printed year before as its
// lag, so a further sweep moves nothing beyond the tolerance, with corrections set too.
TEST(BundledData, ThePrintedPathSolvesTheModelYearAfterYear)
{
    Started started;
    ASSERT_TRUE(started.ok) << started.sink.messages.join(u'\n').toStdString();
    for (const int run : {0, 1, 2, 3}) {
        const bool corrected = (run & 1) != 0, exact = (run & 2) != 0;
        const double tolerance = exact ? ExactTolerance : SolutionTolerance;
        ModelState m = started.session.model;
        m.Exact = exact;
        if (corrected)
            for (int i = m.NND + 1; i <= m.NNF; ++i)
                m.CP[static_cast<size_t>(i)][11] = 2.0; // export volume grows 2 % a year
        // Twice: a solve begins where the last one ended, with its last year's
        // corrections still set.
        ASSERT_TRUE(Resolve(m).ok());
        ASSERT_TRUE(Resolve(m).ok());
        ModelState check = m;
        for (int i = m.NND + 1; i <= m.NNF; ++i)
            check.YD[static_cast<size_t>(i)] = m.Z[static_cast<size_t>(i)]; // the printed years as lags
        for (int i = m.NND + 1; i <= m.NNF; ++i) {
            const auto ui = static_cast<size_t>(i);
            const Row printed = m.Z[ui];
            check.CPY = m.CP[ui];
            ASSERT_TRUE(EvaluateEquationsWithAddFactors(i, check.Path, check.X, check.CPY, check.Z, printed, check.YD, m.Adjust).ok());
            for (size_t j = 1; j <= NEndo; ++j)
                EXPECT_LE(std::fabs(check.Z[ui][j] - printed[j]), std::max(tolerance * std::fabs(printed[j]), ExactFloor))
                    << (exact ? "exact " : "") << (corrected ? "corrected " : "") << m.ZSym[j].toStdString() << " " << i;
            check.Z[ui] = printed;
        }
    }
}
