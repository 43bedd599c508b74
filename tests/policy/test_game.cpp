// The policy game's engine: the environment file, the loss, the flow of tries.
#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "core/workdir.h"
#include "policy/game.h"
#include "policy/optimum.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vemla;

namespace {

// The readers' messages are checked in English.
struct EnglishSink : RecordingSink {
    // Set in the constructor so that messages recorded from SetUp onward are already in English.
    EnglishSink() { english = true; }
};

// A started model in a temporary copy of the bundled data, with environment files
// written by the tests.
struct Game : ::testing::Test {
    // Each test gets its own copy of the data, removed with the fixture, so files one test writes
    // or saves never reach another.
    QTemporaryDir dir;
    EnglishSink sink;
    // Members are built in declaration order, so the sink exists before the session takes it; the
    // game is made in SetUp once the model has started.
    Session session{sink};
    std::unique_ptr<PolicyGame> game;
    void SetUp() override
    {
        // Each step is a fatal assertion: if one fails, gtest skips the test body, so no test runs
        // on a half-started session.
        QString error;
        ASSERT_TRUE(seedDirectory(QStringLiteral(VEMLA_DATA_DIR), dir.path(), &error));
        session.WorkDir = dir.path();
        ASSERT_TRUE(session.texts.load(session.textFile()));
        ASSERT_TRUE(session.startModel());
        game = std::make_unique<PolicyGame>(session);
    }
    QString write(const QString& name, const QStringList& lines)
    {
        // The full path is returned because ReadPolData takes a path; a failed write is recorded
        // but does not stop the test.
        const QString path = QDir(dir.path()).filePath(name);
        EXPECT_TRUE(writeTextFileAtomic(path, lines));
        return path;
    }
    // One percent instrument (the first exogenous variable), one level instrument
    // (a tax rate) and two targets.
    QStringList small(const QString& weightLine = QStringLiteral("1 QGDF 2 2 1 1 ; painot"))
    {
        // Counts come first, then two lines per variable led by its category 1 to 4: an
        // instrument's first line gives its upper bounds for years 1 and 2, then its lower bounds,
        // and a target's gives its two yearly targets; the second line gives overshoot weights for
        // both years, then undershoot weights, and ends in a blank.
        const ModelState& m = session.model;
        return {QStringLiteral("Test environment"),
                QStringLiteral("1 ; percent instruments"),
                QStringLiteral("1 ; level instruments"),
                QStringLiteral("1 ; percent targets"),
                QStringLiteral("1 ; level targets"),
                QStringLiteral("1 ") + m.XSym[1] + QStringLiteral(" 5 6 -2 -3"),
                QStringLiteral("1 ") + m.XSym[1] + QStringLiteral(" 1 1 1 1 "),
                QStringLiteral("2 ") + m.XSym[9] + QStringLiteral(" 40 40 10 10"),
                QStringLiteral("2 ") + m.XSym[9] + QStringLiteral(" 1 1 1 1 "),
                QStringLiteral("3 QGDF 3,5 2.5"),
                weightLine,
                QStringLiteral("4 UNMT 8.0 7.5"),
                QStringLiteral("4 UNMT 4 4 1 1 ")};
    }
};

} // namespace

TEST_F(Game, ReadsBoundsTargetsAndWeights)
{
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("t.DAT"), small())));
    const PolicyEnvironment& e = game->env;
    // One instrument of each kind gives nExSc 2, one target of each kind gives nEnSc 2, and nVaSc
    // counts all four rows.
    EXPECT_EQ(e.nExSc, 2);
    EXPECT_EQ(e.nEnSc, 2);
    EXPECT_EQ(e.nVaSc, 4);
    // B is indexed by year, row, then 1 for the upper and 2 for the lower bound, so 5 6 -2 -3 fill
    // years 1 and 2 upper, then years 1 and 2 lower.
    EXPECT_EQ(e.B[1][1][1], 5);
    EXPECT_EQ(e.B[2][1][1], 6);
    EXPECT_EQ(e.B[1][1][2], -2);
    EXPECT_EQ(e.B[2][1][2], -3);
    EXPECT_DOUBLE_EQ(e.T[1][3], 3.5); // "," as the decimal separator
    EXPECT_DOUBLE_EQ(e.T[2][3], 2.5);
    // W follows the same order with 1 for overshoot and 2 for undershoot: 2 2 1 1 gives 2 above
    // and 1 below in each year.
    EXPECT_EQ(e.W[1][3][1], 2);
    EXPECT_EQ(e.W[2][3][2], 1);
    EXPECT_EQ(e.VaIdx[1], 1);
    EXPECT_EQ(e.VaIdx[3], 1); // QGDF is endogenous 1
    EXPECT_EQ(e.VaIdx[4], 3); // UNMT
    // An instrument's target is its own value: an untouched instrument costs nothing.
    const ModelState& m = session.model;
    // A percent instrument's target is the percent change from X row 3 to row 4; a level
    // instrument's year-2 target is its X row 5 value.
    EXPECT_DOUBLE_EQ(e.T[1][1], PctChange(m.X[3][1], m.X[4][1]));
    EXPECT_DOUBLE_EQ(e.T[2][2], m.X[5][9]);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(Game, LastWeightNeedsItsBlank)
{
    // Without the trailing blank the last number, year 2's undershoot weight, is not read and
    // stays 0, while the number before it is read.
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("t.DAT"), small(QStringLiteral("1 QGDF 2 2 1 1")))));
    EXPECT_EQ(game->env.W[1][3][2], 1);
    EXPECT_EQ(game->env.W[2][3][2], 0);
}

TEST_F(Game, BadLinesAreRefusedWithTheirLineAndTheOldEnvironmentStays)
{
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("good.DAT"), small())));
    struct Case {
        int line;        // 0-based line to replace
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {9, "3 ZZZZ 1 1", "bad.DAT, line 10: \"ZZZZ\" is not a variable of the model"},
        {5, "1 QGDF 5 6 -2 -3", "bad.DAT, line 6: QGDF cannot be an instrument: the model solves it"},
        {11, "4 TDRT 8.0 7.5", "bad.DAT, line 12: TDRT cannot be a target: it is an exogenous variable"},
        {1, "1 percent instruments", "bad.DAT, line 2: a count (a whole number) followed by \";\" was expected"},
        {2, "x ; level instruments", "bad.DAT, line 3: a count (a whole number) followed by \";\" was expected"},
    };
    for (const Case& c : cases) {
        QStringList lines = small();
        lines[c.line] = QString::fromUtf8(c.text);
        sink.clear();
        EXPECT_FALSE(game->ReadPolData(write(QStringLiteral("bad.DAT"), lines))) << c.text;
        ASSERT_EQ(sink.messages.size(), 1) << c.text;
        // endsWith pins only the file name, line and text, not whatever comes before them.
        EXPECT_TRUE(sink.messages[0].endsWith(QString::fromUtf8(c.message))) << sink.messages[0].toStdString();
    }
    // A file of garbage has no counts: no empty game.
    sink.clear();
    // Two lines with no count line are refused with one message rather than read as an empty game.
    EXPECT_FALSE(game->ReadPolData(write(QStringLiteral("garbage.DAT"), {QStringLiteral("\x01\x02"), QStringLiteral("??")})));
    EXPECT_EQ(sink.messages.size(), 1);
    QStringList none = small();
    none[1] = QStringLiteral("0 ; percent instruments");
    none[2] = QStringLiteral("0 ; level instruments");
    EXPECT_FALSE(game->ReadPolData(write(QStringLiteral("none.DAT"), none)));
    EXPECT_TRUE(sink.messages.last().endsWith(QStringLiteral("the game needs at least one instrument")));
    // After every refusal the file name and counts are still good.DAT's: a failed read leaves the
    // loaded environment in place.
    EXPECT_TRUE(game->PolEnvFile.endsWith(QStringLiteral("good.DAT")));
    EXPECT_EQ(game->env.nVaSc, 4);
}

TEST_F(Game, OverLongOrShortFilesAreRefusedAndTheOldEnvironmentStays)
{
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("good.DAT"), small())));
    QStringList tooMany = small();
    tooMany[1] = QStringLiteral("11 ; percent instruments");
    EXPECT_FALSE(game->ReadPolData(write(QStringLiteral("many.DAT"), tooMany)));
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.messages.last().contains(QStringLiteral("many.DAT, line 3")));
    QStringList targets = small();
    targets[4] = QStringLiteral("4 ; level targets");
    EXPECT_FALSE(game->ReadPolData(write(QStringLiteral("targets.DAT"), targets)));
    EXPECT_TRUE(sink.messages.last().contains(QStringLiteral("targets.DAT, line 5")));
    QStringList shortFile = small();
    shortFile.removeLast();
    EXPECT_FALSE(game->ReadPolData(write(QStringLiteral("short.DAT"), shortFile)));
    EXPECT_TRUE(sink.messages.last().contains(QStringLiteral("short.DAT")));
    EXPECT_EQ(game->env.nVaSc, 4);
    EXPECT_TRUE(game->PolEnvFile.endsWith(QStringLiteral("good.DAT")));
}

TEST_F(Game, AsymmetricLoss)
{
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("t.DAT"), small())));
    PolicyGame& g = *game;
    g.SaveXZ(); // instruments at their own values
    g.env.W[1][3][2] = 3; // undershoot
    g.env.W[1][3][1] = 1; // overshoot
    g.env.T[1][3] = 2;
    // Year 2 of the first target and both years of the second are put exactly on target, so only
    // year 1 of the first target can cost anything.
    g.env.T[2][3] = g.S[2][3] = 0;
    g.env.T[1][4] = g.S[1][4];
    g.env.T[2][4] = g.S[2][4];
    g.S[1][3] = 1;
    // S=1 is 1 below the target 2: with the undershoot weight that is 3·1² = 3.
    g.LossValueCalculation();
    EXPECT_DOUBLE_EQ(g.LosS, 3.0);
    g.S[1][3] = 3;
    // S=3 is 1 above: with the overshoot weight that is 1·1² = 1; analysis[1] shows year 1, year 2
    // and their sum for the first target.
    g.LossValueCalculation();
    EXPECT_DOUBLE_EQ(g.LosS, 1.0);
    EXPECT_EQ(g.analysis[1], QStringLiteral(" 1.0+ 0.0= 1.0"));
    // Easy mode: a moved instrument costs nothing in LosS but is summed in LosX.
    g.S[1][1] = g.env.T[1][1] + 2;
    // A move of 2 with weight 1 gives LosX = 1·2² = 4, so misses are squared; in easy mode LosS
    // leaves it out and the split label is empty.
    g.LossValueCalculation();
    EXPECT_DOUBLE_EQ(g.LosX, 4.0);
    EXPECT_DOUBLE_EQ(g.LosS, 1.0);
    EXPECT_EQ(g.lblITLoss(), QString());
    g.EasyMode = false;
    // In difficult mode LosS adds LosX to the target loss: 4 + 1 = 5, shown split as 4.0 and 1.0.
    g.LossValueCalculation();
    EXPECT_DOUBLE_EQ(g.LosS, 5.0);
    EXPECT_EQ(g.lblITLoss(), QStringLiteral(" 4.0+ 1.0"));
}

TEST_F(Game, BestTryAndDisplayThresholds)
{
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("t.DAT"), small())));
    PolicyGame& g = *game;
    g.LosT = 999;
    g.LosS = 4.0;
    g.S[1][3] = 1.5;
    // 4.0 is below LosT, so it becomes the best and S is copied to SMin.
    g.UpdateLossMinimum();
    EXPECT_EQ(g.LosT, 4.0);
    g.S[1][3] = 2.5; // an equal loss does not replace the best
    g.UpdateLossMinimum();
    EXPECT_EQ(g.SMin[1][3], 1.5);
    // Called twice to show that returning to the best can be repeated and restores both S and
    // LosS.
    g.ReturnLossMinimum();
    g.ReturnLossMinimum();
    EXPECT_EQ(g.S[1][3], 1.5);
    EXPECT_EQ(g.LosS, g.LosT);
    struct Case {
        double losS, losT;
        const char* s;
        const char* t;
    };
    // 9.95 shows as 9.9 but 9.96 as 10, so one decimal gives way to none between them; the minimum
    // keeps two decimals below 10 and one from there.
    for (const Case c : {Case{9.95, 9.95, "9.9", "min 9.95"}, Case{9.96, 9.96, " 10", "min 10.0"},
                         Case{0.5, 123.4, "0.5", "min 123.4"}}) {
        g.LosS = c.losS;
        g.LosT = c.losT;
        EXPECT_EQ(g.lblLosS(), QString::fromLatin1(c.s));
        EXPECT_EQ(g.lblMinS(), QString::fromLatin1(c.t));
    }
}

TEST_F(Game, AnEnvironmentWithoutTargetsIsRefused)
{
    QStringList lines = small();
    lines[3] = QStringLiteral("0 ; percent targets");
    lines[4] = QStringLiteral("0 ; level targets");
    EXPECT_FALSE(game->ReadPolData(write(QStringLiteral("t.DAT"), lines)));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].endsWith(QStringLiteral("t.DAT, line 5: the game needs at least one target")));
}

TEST_F(Game, PlusOnAPercentInstrumentKeepsTheSecondYearGrowth)
{
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("polenv01.DAT"), small())));
    PolicyGame& g = *game;
    ModelState& m = session.model;
    g.SaveXZ();
    g.S[1][1] = 2.0;
    // UpdateXcXZ puts the game value of 2 percent into the model, giving the year-2 growth that
    // the plus must keep.
    g.UpdateXcXZ(1, 1);
    const double growth2 = m.X[5][1] / m.X[4][1];
    g.selectInstrument(1);
    g.cursorRight(); // tenths
    EXPECT_DOUBLE_EQ(g.Step, 0.1);
    g.plusMinus(+1);
    EXPECT_NEAR(g.S[1][1], 2.1, 1e-12);
    EXPECT_EQ(g.FstText, QStringLiteral("  2.10"));
    // Year 1 is rebuilt from row 3 with the new 2.1 percent, and year 2 moves by the same ratio,
    // so its growth is unchanged.
    EXPECT_NEAR(m.X[4][1], (1.0 + 2.1 / 100.0) * m.X[3][1], 1e-9);
    EXPECT_NEAR(m.X[5][1] / m.X[4][1], growth2, 1e-12);
    // A level instrument raised in year 2 changes only that year.
    g.selectInstrument(2);
    const double year1 = m.X[4][9];
    g.SelYr = 2;
    g.DigitPos = 1;
    g.Step = 1.0;
    // Year 2 is selected at the units, so the level instrument rises by 1 in year 2 only.
    g.plusMinus(+1);
    EXPECT_EQ(m.X[4][9], year1);
    EXPECT_DOUBLE_EQ(m.X[5][9], g.S[2][2]);
}

TEST_F(Game, BoundsStopTheInstrument)
{
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("t.DAT"), small())));
    PolicyGame& g = *game;
    g.selectInstrument(1);
    g.S[1][1] = 4.5;
    g.Step = 1.0;
    g.DigitPos = 1;
    g.SelYr = 1;
    // 4.5 + 1 would pass year 1's upper bound 5, so the value stops at 5 and the message lists the
    // upper bounds of both years.
    g.plusMinus(+1);
    EXPECT_EQ(g.S[1][1], 5.0);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages.last(), session.texts.GetBlurb(273) + QStringLiteral(": 5.0,6.0"));
    g.S[2][1] = -2.5;
    g.SelYr = 2;
    // -2.5 - 1 would pass year 2's lower bound -3, so the value stops at -3 and the message lists
    // both lower bounds.
    g.plusMinus(-1);
    EXPECT_EQ(g.S[2][1], -3.0);
    EXPECT_EQ(sink.messages.last(), session.texts.GetBlurb(23) + QStringLiteral(": -2.0,-3.0"));
    // A blank row cannot be chosen.
    g.selectInstrument(7);
    EXPECT_EQ(g.SelVa, 1);
}

TEST_F(Game, CursorWalksSixPlaces)
{
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("t.DAT"), small())));
    PolicyGame& g = *game;
    g.selectInstrument(1);
    // Each year has three places, units, tenths and hundredths, with Step 1, 0.1 and 0.01; the
    // units of year 1 are the leftmost place, so left is off.
    EXPECT_FALSE(g.leftEnabled);
    g.cursorRight();
    g.cursorRight();
    EXPECT_EQ(g.DigitPos, 3);
    EXPECT_DOUBLE_EQ(g.Step, 0.01);
    g.cursorRight(); // from the hundredths of year 1 to the units of year 2
    EXPECT_EQ(g.SelYr, 2);
    EXPECT_EQ(g.DigitPos, 1);
    EXPECT_EQ(g.Step, 1.0);
    g.cursorLeft(); // back to the units of year 1, not its hundredths
    EXPECT_EQ(g.SelYr, 1);
    EXPECT_EQ(g.DigitPos, 1);
    EXPECT_EQ(g.Step, 1.0);
    EXPECT_FALSE(g.leftEnabled);
}

TEST_F(Game, ModeSwitchTwiceReturnsToTheZeroAlternative)
{
    // Before the two switches, one raised instrument and one try move the game away from its
    // start.
    ASSERT_TRUE(game->PolOrsoMain());
    PolicyGame& g = *game;
    ModelState& m = session.model;
    g.selectInstrument(1);
    g.plusMinus(+1);
    ASSERT_TRUE(g.PolHaveAnotherTry());
    g.ToggleEasyDifficult(false);
    ASSERT_TRUE(g.StartNewMode());
    g.ToggleEasyDifficult(true);
    ASSERT_TRUE(g.StartNewMode());
    // Rows NND to NNF of X equal XX again, the best loss equals the current one and the try count
    // is back to 0.
    for (int r = m.NND; r <= m.NNF; ++r)
        EXPECT_EQ(m.X[static_cast<size_t>(r)], m.XX[static_cast<size_t>(r)]);
    EXPECT_EQ(g.LosT, g.LosS);
    EXPECT_EQ(g.lossDirection(), 0);
    EXPECT_EQ(m.TryNo, 0);
}

TEST_F(Game, SaveAndContinueToFifteenDigits)
{
    ASSERT_TRUE(game->PolOrsoMain());
    PolicyGame& g = *game;
    ModelState& m = session.model;
    g.selectInstrument(1);
    g.plusMinus(+1);
    const int k = g.env.VaIdx[1];
    const double y1 = m.X[4][static_cast<size_t>(k)], y2 = m.X[5][static_cast<size_t>(k)];
    ASSERT_TRUE(g.saveResult(QStringLiteral("VVM:n ennuste")));
    const auto saved = readTextLines(g.resultFile());
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(g.resultFile().endsWith(QStringLiteral("polenv01.old")));
    EXPECT_EQ(saved->at(0), QStringLiteral("1 VVM:n ennuste"));
    // Each value takes 23 characters: a sign or blank, one digit, the point, 14 decimals, E, the
    // exponent's sign and 4 digits.
    EXPECT_EQ(saved->at(1).size(), 23);
    EXPECT_EQ(PolicyGame::exponentText(-1234.5), QStringLiteral("-1.23450000000000E+0003"));
    EXPECT_EQ(PolicyGame::exponentText(0.05), QStringLiteral(" 5.00000000000000E-0002"));
    ASSERT_TRUE(g.PolOrsoMain()); // a new game from the basic values
    ASSERT_TRUE(g.continueResult());
    // Fifteen significant digits bring the values back within a relative 1e-14.
    EXPECT_NEAR(m.X[4][static_cast<size_t>(k)], y1, std::fabs(y1) * 1e-14);
    EXPECT_NEAR(m.X[5][static_cast<size_t>(k)], y2, std::fabs(y2) * 1e-14);
    // The saved values are a try of the alternative: the basic forecast stays.
    EXPECT_NE(m.XX[4][static_cast<size_t>(k)], m.X[4][static_cast<size_t>(k)]);
    // After a fresh game, continuing the saved result counts as the first try in the environment.
    EXPECT_EQ(g.triesInEnvironment, 1);
}

// "Aloita alusta" starts the game again in the environment in play, from the basic
// forecast, and that environment's saved result can be continued.
TEST_F(Game, StartingAgainKeepsTheEnvironment)
{
    PolicyGame& g = *game;
    ModelState& m = session.model;
    // Environment 3 is loaded after the start, so the try, the saved result and the new start all
    // belong to it.
    ASSERT_TRUE(g.PolOrsoMain());
    ASSERT_TRUE(g.LoadNewPolEnvironment(3));
    g.selectInstrument(1);
    g.plusMinus(+1);
    ASSERT_TRUE(g.PolHaveAnotherTry());
    const int k = g.env.VaIdx[1];
    const double tried = m.X[4][static_cast<size_t>(k)];
    ASSERT_TRUE(g.saveResult(g.environmentCaption(3)));
    ASSERT_TRUE(g.startAgain());
    EXPECT_EQ(g.iEnv, 3);
    EXPECT_TRUE(g.PolEnvFile.endsWith(QStringLiteral("polenv03.DAT")));
    EXPECT_EQ(m.X[4][static_cast<size_t>(k)], m.XX[4][static_cast<size_t>(k)]);
    ASSERT_TRUE(g.continueResult());
    EXPECT_NEAR(m.X[4][static_cast<size_t>(k)], tried, std::fabs(tried) * 1e-14);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join(u'\n').toStdString();
    // The user's own targets ("Annan itse") go on from the same environment's file.
    g.iEnv = 6;
    ASSERT_TRUE(g.startAgain());
    EXPECT_EQ(g.iEnv, 6);
    EXPECT_TRUE(g.PolEnvFile.endsWith(QStringLiteral("polenv03.DAT")));
}

TEST_F(Game, SavedResultsHoldOnlyNumbers)
{
    ASSERT_TRUE(game->PolOrsoMain());
    PolicyGame& g = *game;
    ModelState& m = session.model;
    const auto k = static_cast<size_t>(g.env.VaIdx[1]);
    ASSERT_TRUE(g.saveResult(QStringLiteral("good")));
    const auto good = readTextLines(g.resultFile());
    // A value that is not a finite number is not saved: the old file stays.
    m.X[5][k] = std::numeric_limits<double>::infinity();
    sink.clear();
    EXPECT_FALSE(g.saveResult(QStringLiteral("bad")));
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].endsWith(QStringLiteral(": the value of the instrument ") + m.XSym[k]
                                          + QStringLiteral(" is not a finite number; the result was not saved")));
    EXPECT_EQ(readTextLines(g.resultFile()), good);
    // "nan" and "inf" in a saved file are refused with their line; the value stays.
    ASSERT_TRUE(g.PolOrsoMain());
    // The new game starts from the basic values, so X no longer holds the infinity set above when
    // the bad file is read.
    const double before = m.X[4][k];
    QStringList lines = *good;
    lines[1] = QStringLiteral("nan");
    lines[2] = QStringLiteral("-inf");
    ASSERT_TRUE(writeTextFileAtomic(g.resultFile(), lines));
    sink.clear();
    g.continueResult();
    ASSERT_GE(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[0].endsWith(QStringLiteral("polenv01.old, line 2: Virheellinen nan")));
    EXPECT_TRUE(sink.messages[1].endsWith(QStringLiteral("polenv01.old, line 3: Virheellinen -inf")));
    EXPECT_EQ(m.X[4][k], before);
    EXPECT_TRUE(std::isfinite(m.X[5][k]));
}

// The optimum of a small environment, with the exact solution, beats the best point
// of a grid over its two instruments (the same value in both years), keeps every
// bound and leaves the game as it was.
TEST_F(Game, TheOptimumBeatsAGridAndKeepsItsBounds)
{
    ASSERT_TRUE(game->ReadPolData(write(QStringLiteral("t.DAT"), small())));
    const PolicyEnvironment& e = game->env;
    // The search works on a copy with the exact solution switched on, and the session's own model
    // is compared with that copy afterwards.
    ModelState start = session.model;
    start.Exact = true;
    const PolicyOptimum o = FindPolicyOptimum(start, e, true);
    ASSERT_TRUE(o.ok);
    double gridBest = std::numeric_limits<double>::infinity();
    GameYears S{};
    // 21 by 21 points: the first instrument from -2 to 5 in steps of 0.35, the second from 10 to
    // 40 in steps of 1.5, 441 evaluations in all.
    for (int a = 0; a <= 20; ++a)
        for (int b = 0; b <= 20; ++b) {
            const double v1 = -2.0 + a * 7.0 / 20, v2 = 10.0 + b * 30.0 / 20; // within both years' bounds
            double loss = 0;
            if (EvaluatePolicy(start, e, true, {v1, v1, v2, v2}, &loss, &S))
                gridBest = std::min(gridBest, loss);
        }
    ASSERT_TRUE(std::isfinite(gridBest));
    // The optimum must be at least as good as the best grid point and take no more than 2000
    // solves.
    EXPECT_LE(o.loss, gridBest);
    EXPECT_LE(o.solves, 2000);
    for (int i = 1; i <= e.nExSc; ++i)
        for (int y = 1; y <= 2; ++y) {
            const auto ui = static_cast<size_t>(i), uy = static_cast<size_t>(y);
            // Index 2 of B is the lower and 1 the upper bound, each checked with 1e-9 of slack for
            // rounding.
            EXPECT_GE(o.S[uy][ui], e.B[uy][ui][2] - 1e-9) << i << " " << y;
            EXPECT_LE(o.S[uy][ui], e.B[uy][ui][1] + 1e-9) << i << " " << y;
        }
    // The loss reported is the loss of the values reported.
    EXPECT_DOUBLE_EQ(GameLoss(e, o.S, true), o.loss);
    // X and Z of the session still equal the copy's, so the search leaves the game's model as it
    // was.
    EXPECT_EQ(session.model.X, start.X);
    EXPECT_EQ(session.model.Z, start.Z);
}

TEST_F(Game, LogLinesAndReport)
{
    ASSERT_TRUE(game->PolOrsoMain());
    PolicyGame& g = *game;
    // The log is emptied and TryNo set to 0, so the try below is the first one logged and its line
    // starts with 1.001.
    session.LogLines.clear();
    session.model.TryNo = 0;
    g.selectInstrument(1);
    g.plusMinus(+1);
    ASSERT_TRUE(g.PolHaveAnotherTry());
    const QStringList& log = session.LogLines;
    const qsizetype header = log.indexOf(QStringLiteral(" Ite    LosS=QGDF+QGDP+UNMR+FBAR<Instruments - zero alternative"));
    ASSERT_GE(header, 0);
    const QString easyLine = log.last();
    // In easy mode the line holds LosS in a field of 6 with one decimal and names the moved
    // instrument.
    EXPECT_TRUE(easyLine.startsWith(QStringLiteral(" 1.001") + FixFmt(6, 1, g.LosS)));
    EXPECT_TRUE(easyLine.contains(u' ' + session.model.XSym[static_cast<size_t>(g.env.VaIdx[1])]));
    g.ToggleEasyDifficult(false);
    ASSERT_TRUE(g.StartNewMode());
    ASSERT_TRUE(g.PolHaveAnotherTry());
    // Difficult mode has its own header and fields of 5 for LosX, LosZ and LosS.
    EXPECT_TRUE(log.contains(QStringLiteral(" Ite   LosX+LosZ=LosS=QGDF+QGDP+UNMR+FBAR<Instruments - zero alternative")));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral(" 1.001") + FixFmt(5, 1, g.LosX) + FixFmt(5, 1, g.LosZ)
                                      + FixFmt(5, 1, g.LosS)));
    const QStringList report = g.reportText(QStringLiteral("VVM:n ennuste"), QStringLiteral("Vaikea"));
    // Three heading lines, one line per instrument, two more, one per target and a final summary
    // line that starts with '@'.
    EXPECT_EQ(report.size(), 3 + g.env.nExSc + 2 + g.env.nEnSc + 1);
    const QString last = report.last();
    EXPECT_TRUE(last.startsWith(u'@'));
    EXPECT_TRUE(last.contains(QStringLiteral(" 1:001 V T:")));
    // The summary holds LosS with two decimals after " L=".
    EXPECT_TRUE(last.contains(QStringLiteral(" L=") + FixFmt(5, 2, g.LosS) + QStringLiteral(" (=")));
    // In Finnish the log's header is Finnish; the scoring's own lines are marked trace.
    sink.english = false;
    g.ToggleEasyDifficult(true);
    ASSERT_TRUE(g.StartNewMode());
    ASSERT_TRUE(g.PolHaveAnotherTry());
    EXPECT_TRUE(log.contains(QStringLiteral(" Ite    LosS=QGDF+QGDP+UNMR+FBAR<Instrumentit - 0-vaihtoehto")));
    for (const QString& line : log) {
        if (line.contains(QStringLiteral("LosT="))) {
            EXPECT_TRUE(line.startsWith(QStringLiteral("[trace] "))) << line.toStdString();
        }
    }
}

TEST_F(Game, EveryBundledEnvironmentReads)
{
    // Environments 1 to 5 are the bundled ones; each must load, keep within the limits and start
    // with its best loss equal to its current loss.
    for (int e = 1; e <= 5; ++e) {
        ASSERT_TRUE(game->LoadNewPolEnvironment(e)) << e;
        EXPECT_LE(game->env.nExSc, MaxInstruments);
        EXPECT_EQ(game->env.nEnSc, MaxTargets);
        EXPECT_GT(game->LosS, 0.0) << "environment " << e << ": the basic forecast should miss the targets";
        EXPECT_EQ(game->LosT, game->LosS);
    }
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.messages.join(u'\n').toStdString();
}
