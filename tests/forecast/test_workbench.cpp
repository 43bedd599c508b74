// The forecast workbench's editing rules on the bundled data.
#include "core/helpers.h"
#include "core/messages.h"
#include "forecast/workbench.h"
#include "model/setup.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vemla;

namespace {

struct Workbench : ::testing::Test {
    RecordingSink sink;
    Session session{sink};
    std::unique_ptr<ForecastWorkbench> wb;
    void SetUp() override
    {
        session.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
        ASSERT_TRUE(session.texts.load(session.textFile()));
        ASSERT_TRUE(session.startModel());
        wb = std::make_unique<ForecastWorkbench>(session);
        wb->setUp();
        wb->ForOrsoMain();
    }
    ModelState& m() { return session.model; }
    // The first exogenous row shown in percentage changes with one decimal, and the
    // first shown as a level.
    int row(int typ) const
    {
        for (int v = 1; v <= NExo; ++v)
            if (session.model.XTyp[static_cast<size_t>(v)] == typ && (typ == 1 || session.model.XDec[static_cast<size_t>(v)] == 1))
                return v - 1;
        return -1;
    }
};

} // namespace

TEST_F(Workbench, CursorWalksOverFourDigitsWithItsStep)
{
    const int r = row(1);
    ASSERT_GE(r, 0);
    const ForecastState& st = wb->state();
    wb->exogenousClick(MainCopy, r, 6);
    EXPECT_EQ(st.SelYr, m().NNF);
    EXPECT_EQ(st.Step, 1.0);
    wb->cursorRight(MainCopy);
    EXPECT_EQ(st.DigitPos, 2);
    EXPECT_DOUBLE_EQ(st.Step, 0.1);
    EXPECT_FALSE(st.rightEnabled[MainCopy]);
    EXPECT_TRUE(st.rightEnabled[CourseCopy]); // the other copy's buttons are its own

    wb->exogenousClick(MainCopy, r, 5); // the same variable starts on the units again
    EXPECT_EQ(st.Step, 1.0);
    wb->cursorRight(MainCopy);          // first year, last digit: the tenths it shows
    EXPECT_EQ(st.DigitPos, 2);
    EXPECT_DOUBLE_EQ(st.Step, 0.1);
    wb->exogenousClick(MainCopy, r + 1, 5); // a new variable starts at 1.0
    EXPECT_EQ(st.Step, 1.0);
    wb->cursorRight(MainCopy);
    EXPECT_DOUBLE_EQ(st.Step, 0.1);
    wb->cursorRight(MainCopy); // over to the second year's second-to-last digit
    EXPECT_EQ(st.SelYr, m().NNF);
    EXPECT_EQ(st.DigitPos, 1);
    EXPECT_DOUBLE_EQ(st.Step, 1.0);
    wb->cursorLeft(MainCopy); // back to the first year's second-to-last digit
    EXPECT_EQ(st.SelYr, m().NN2);
    EXPECT_EQ(st.DigitPos, 1);
    EXPECT_DOUBLE_EQ(st.Step, 1.0);
    EXPECT_FALSE(st.leftEnabled[MainCopy]);
    // The highlight marks the units digit of a one-decimal value.
    const QString& T = st.FstText;
    EXPECT_EQ(T[st.HiChar], u'.');
}

TEST_F(Workbench, PlusInPercentageModeKeepsSecondYearGrowth)
{
    const int r = row(1);
    const auto v = static_cast<size_t>(r + 1);
    wb->exogenousClick(MainCopy, r, 5);
    const double growth2 = m().X[5][v] / m().X[4][v];
    // The step starts from the growth rate as the row shows it (one decimal).
    const double pct1 = std::round(PctChange(m().X[3][v], m().X[4][v]) * 10.0) / 10.0;
    wb->plusMinus(+1);
    EXPECT_NEAR(PctChange(m().X[3][v], m().X[4][v]), pct1 + 1.0, 1e-9);
    EXPECT_NEAR(m().X[5][v] / m().X[4][v], growth2, 1e-12);
    EXPECT_EQ(wb->exo(MainCopy, r)[5], NumStr(5, 1, pct1 + 1.0));
    EXPECT_EQ(wb->exo(CourseCopy, r)[5], wb->exo(MainCopy, r)[5]);
}

TEST_F(Workbench, PlusInLevelModeLeavesSecondYearLevel)
{
    const int r = row(2);
    ASSERT_GE(r, 0);
    const auto v = static_cast<size_t>(r + 1);
    wb->exogenousClick(MainCopy, r, 5);
    const double second = m().X[5][v];
    const double scale = std::pow(10.0, wb->exoDecimals(r + 1));
    const double first = std::round(m().X[4][v] * scale) / scale; // as the row shows it
    wb->plusMinus(-1);
    EXPECT_DOUBLE_EQ(m().X[4][v], first - 1.0);
    EXPECT_EQ(m().X[5][v], second);
}

TEST_F(Workbench, NoVariableChosenGivesTheMessage)
{
    wb->state().SelVa = 0;
    wb->plusMinus(+1);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0], session.texts.GetBlurb(64));
}

TEST_F(Workbench, SelectingLeavesTheValueAndAStepStartsFromTheShownOne)
{
    const int r = row(1);
    const auto v = static_cast<size_t>(r + 1);
    m().X[4][v] = m().X[3][v] * 1.0123456; // 1.23456 %, shown as 1.2
    wb->sgrForExoRowOutput(r + 1);
    const double before = m().X[4][v];
    wb->exogenousClick(MainCopy, r, 5);
    EXPECT_EQ(m().X[4][v], before); // a click only chooses
    wb->plusMinus(+1);
    EXPECT_NEAR(m().X[4][v], m().X[3][v] * 1.022, 1e-12);
}

TEST_F(Workbench, ResolveCountsTriesAndPerusZeroesTheChanges)
{
    const int before = m().TryNo;
    wb->resolve(MainCopy);
    EXPECT_EQ(m().TryNo, before + 1);
    EXPECT_EQ(wb->state().lblForKierros, IntStr(m().BasicNo) + u'.' + IntStr(m().TryNo));
    EXPECT_TRUE(wb->state().lblForSina.endsWith(u'.' + IntStr(m().TryNo)));
    const int r = row(1);
    wb->exogenousClick(MainCopy, r, 5);
    wb->plusMinus(+1);
    wb->resolve(MainCopy);
    wb->storeAsBasic();
    EXPECT_EQ(m().TryNo, 0);
    for (int i = 0; i < NExo; ++i)
        for (int c : {7, 8}) {
            bool ok = false;
            EXPECT_EQ(StrToRealQuiet(wb->exo(MainCopy, i)[static_cast<size_t>(c)].trimmed(), &ok), 0.0) << i;
        }
    for (int i = 0; i < NEndo; ++i)
        for (int c : {7, 8}) {
            bool ok = false;
            EXPECT_EQ(StrToRealQuiet(wb->endo(MainCopy, i)[static_cast<size_t>(c)].trimmed(), &ok), 0.0) << i;
        }
}

TEST_F(Workbench, LargeValuesLoseTheirDecimals)
{
    const int r = row(2);
    const auto v = static_cast<size_t>(r + 1);
    m().XDec[v] = 2;
    m().XX[4][v] = 123.45;
    m().X[4][v] = 123.45;
    m().XX[5][v] = 12.34;
    m().X[5][v] = 123.4;
    wb->sgrForExoRowOutput(r + 1);
    const GridRowTexts& cells = wb->exo(MainCopy, r);
    EXPECT_EQ(cells[3], QStringLiteral("  123"));
    EXPECT_EQ(cells[5], QStringLiteral("  123"));
    EXPECT_EQ(cells[7], QStringLiteral("    0"));
    EXPECT_EQ(cells[4], QStringLiteral(" 12.34"));
    EXPECT_EQ(cells[6], QStringLiteral("  123"));
    EXPECT_EQ(cells[8], QStringLiteral("  111"));
}

// A level of 100 or more: edited, its row keeps its decimals, and the highlighted
// digit is the one "+" and "-" change, place by place.
TEST_F(Workbench, AThreeDigitLevelKeepsItsDecimalsWhileEdited)
{
    int r = -1; // a level that is no rate in per cent
    for (int v = 1; v <= NExo && r < 0; ++v)
        if (m().XTyp[static_cast<size_t>(v)] == 2 && m().XHdg[static_cast<size_t>(v)].unit.trimmed() != QStringLiteral("%"))
            r = v - 1;
    ASSERT_GE(r, 0);
    const auto v = static_cast<size_t>(r + 1);
    m().XDec[v] = 1;
    m().X[4][v] = m().XX[4][v] = 236.1;
    m().X[5][v] = m().XX[5][v] = 240.2;
    wb->NumericForOutput();
    EXPECT_EQ(wb->exo(MainCopy, r)[5].trimmed(), QStringLiteral("236")); // not edited: no decimals
    wb->exogenousClick(MainCopy, r, 5);
    const ForecastState& st = wb->state();
    auto highlighted = [&st] { return st.FstText[st.HiChar - 1]; };
    EXPECT_EQ(wb->exo(MainCopy, r)[5].trimmed(), QStringLiteral("236.1"));
    EXPECT_EQ(highlighted(), u'6');
    wb->plusMinus(+1);
    EXPECT_EQ(wb->exo(MainCopy, r)[5].trimmed(), QStringLiteral("237.1"));
    EXPECT_EQ(wb->exo(MainCopy, r)[6].trimmed(), QStringLiteral("240.2"));
    EXPECT_EQ(highlighted(), u'7');
    wb->cursorRight(MainCopy);
    wb->plusMinus(+1);
    EXPECT_EQ(wb->exo(MainCopy, r)[5].trimmed(), QStringLiteral("237.2"));
    EXPECT_EQ(highlighted(), u'2');
    // Another row chosen: this one drops its decimals again.
    wb->exogenousClick(MainCopy, row(1), 5);
    EXPECT_EQ(wb->exo(MainCopy, r)[5].trimmed(), QStringLiteral("237"));
}

TEST_F(Workbench, MarkerToggleShowsLevelsThenChanges)
{
    const int r = row(1);
    const auto v = static_cast<size_t>(r + 1);
    const GridRowTexts pct = wb->exo(MainCopy, r);
    wb->exogenousClick(MainCopy, r, 2);
    EXPECT_EQ(wb->exo(MainCopy, r)[2], QStringLiteral("$"));
    EXPECT_EQ(wb->exo(CourseCopy, r)[2], QStringLiteral("$"));
    EXPECT_EQ(wb->exo(MainCopy, r)[3], NumStr(5, m().XDec[v], m().XX[4][v]));
    wb->exogenousClick(MainCopy, r, 2);
    EXPECT_EQ(wb->exo(MainCopy, r)[2], QStringLiteral("%"));
    EXPECT_EQ(wb->exo(MainCopy, r)[3], pct[3]);
}

TEST_F(Workbench, PresetsAndTheoryCycling)
{
    wb->applyPreset(5);
    EXPECT_EQ(m().theoryCode(), QStringLiteral("221214"));
    EXPECT_EQ(wb->state().checkedPreset, 5);
    wb->applyPreset(0);
    EXPECT_EQ(m().theoryCode(), QStringLiteral("221112"));
    EXPECT_EQ(wb->state().checkedPreset, 0);
    // Imports have two theories: two clicks return to the first.
    wb->cycleTheory(4);
    EXPECT_EQ(m().Path[9], 2);
    EXPECT_FALSE(wb->theoryIsBasic(4));
    EXPECT_TRUE(m().TheoLabel[4].startsWith(QStringLiteral("(1) 2/2 ")));
    wb->cycleTheory(4);
    EXPECT_EQ(m().Path[9], 1);
    EXPECT_TRUE(wb->theoryIsBasic(4));
}

TEST_F(Workbench, CorrectionSwitchZeroesAndRestores)
{
    ASSERT_TRUE(wb->cPolCheck()); // the bundled assumptions use one
    const CorrArray basic = m().CP;
    wb->switchCorrections();
    EXPECT_FALSE(wb->cPolCheck());
    for (int y = 3; y <= 5; ++y)
        for (size_t j = 1; j <= NCorr; ++j)
            EXPECT_EQ(m().CP[static_cast<size_t>(y)][j], 0.0);
    wb->switchCorrections();
    EXPECT_TRUE(wb->cPolCheck());
    EXPECT_EQ(m().CP, basic);
}

TEST_F(Workbench, ClipTextHasItsParts)
{
    const QStringList L = wb->clipText();
    EXPECT_TRUE(L[0].startsWith(session.texts.GetBlurb(184) + QStringLiteral("  (221112)  ")));
    EXPECT_TRUE(L[1].endsWith(QStringLiteral(" 2003 2004 2005")));
    EXPECT_EQ(L[1].size(), 59 + 15);
    const int exoHead = static_cast<int>(L.indexOf(PadStr(session.texts.GetBlurb(38), 44) + QStringLiteral("  2004  2005  2004  2005  2004  2005")));
    ASSERT_GT(exoHead, 1);
    EXPECT_EQ(exoHead, 2 + 1); // one correction parameter is in use
    EXPECT_TRUE(L[exoHead + 1].endsWith(u' ' + m().XSym[1]));
    EXPECT_TRUE(L[exoHead + 9].endsWith(u' ' + m().XSym[9]));
    EXPECT_TRUE(L[exoHead + 10].startsWith(PadStr(session.texts.GetBlurb(42), 44)));
    EXPECT_TRUE(L[exoHead + 18].endsWith(u' ' + m().ZSym[8]));
    EXPECT_EQ(L[exoHead + 19], QStringLiteral(" "));
    EXPECT_EQ(L[exoHead + 20], session.texts.GetBlurb(108) + QStringLiteral("221112)"));
    EXPECT_EQ(L.size(), exoHead + 21 + 6);
    EXPECT_TRUE(L.last().startsWith(QStringLiteral("44.2 ")));
    // With the corrections off only their heading remains.
    wb->switchCorrections();
    const QStringList L2 = wb->clipText();
    EXPECT_TRUE(L2[2].startsWith(PadStr(session.texts.GetBlurb(38), 44)));
}

TEST_F(Workbench, CsvHasEveryRow)
{
    const QStringList csv = wb->csvText();
    EXPECT_EQ(csv.size(), 2 + NExo + NEndo);
    EXPECT_TRUE(csv[0].startsWith(QStringLiteral("theory,221112,")));
    EXPECT_TRUE(csv[2].startsWith(QStringLiteral("X,1,") + m().XSym[1] + u','));
    EXPECT_TRUE(csv.last().startsWith(QStringLiteral("Z,60,")));
    // A failed solution's value that is not a number is written as the mark.
    m().Z[static_cast<size_t>(m().NNF)][60] = std::numeric_limits<double>::quiet_NaN();
    const QStringList marked = wb->csvText();
    EXPECT_TRUE(marked.last().contains(QStringLiteral(",###,")));
    EXPECT_FALSE(marked.join(u'\n').contains(
        QRegularExpression(QStringLiteral(",-?(nan|inf)"), QRegularExpression::CaseInsensitiveOption)));
}

// After the marker of the edited row is toggled the cursor and the step follow the
// row's new decimals, so "+" changes the value at once.
TEST_F(Workbench, MarkerToggleResetsTheCursorAndTheStep)
{
    const int r = row(2); // a level row
    ASSERT_GE(r, 0);
    wb->exogenousClick(MainCopy, r, 5);
    wb->cursorRight(MainCopy);
    ASSERT_NE(wb->state().DigitPos, 1);
    wb->exogenousClick(MainCopy, r, 2); // "$" to "%"
    EXPECT_EQ(m().XTyp[static_cast<size_t>(r + 1)], 1);
    EXPECT_EQ(wb->state().DigitPos, 1);
    EXPECT_EQ(wb->state().Step, 1.0);
    EXPECT_TRUE(wb->state().highlighted[MainCopy]);
    EXPECT_GT(wb->state().HiChar, 0);
    const QString before = wb->exo(MainCopy, r)[5];
    wb->plusMinus(+1);
    EXPECT_NE(wb->exo(MainCopy, r)[5], before);
}

// "+" before a cell is chosen changes nothing.
TEST_F(Workbench, PlusBeforeAChoiceChangesNothing)
{
    ASSERT_EQ(wb->state().SelVa, 1);
    const double x = m().X[4][1];
    wb->plusMinus(+1);
    EXPECT_EQ(m().X[4][1], x);
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A solve with nothing edited changes nothing: an assumption the grid shows rounded
// (0.27 % as 0.3) keeps its value, and the differences from the basic forecast read
// zero. An edited variable is what the grid shows (selecting it rounds it), and the
// others keep their values.
TEST_F(Workbench, UneditedAssumptionsKeepTheirValues)
{
    const int pct = row(1), level = row(2);
    ASSERT_GE(pct, 0);
    ASSERT_GE(level, 0);
    const auto v = static_cast<size_t>(pct + 1), w = static_cast<size_t>(level + 1);
    m().X[4][v] = m().X[3][v] * 1.0027;
    m().X[5][v] = m().X[4][v] * 1.01234;
    m().X[4][w] = 35.54;
    m().X[5][w] = 38.76;
    // These assumptions solved are the basic forecast.
    ASSERT_TRUE(session.resolve().ok());
    session.storeAsBasic();
    wb->NumericForOutput();
    const ModelArray before = m().X;
    wb->resolve(MainCopy);
    EXPECT_EQ(m().X, before);
    for (int i = 0; i < NEndo; ++i)
        for (int c : {7, 8}) {
            bool ok = false;
            EXPECT_EQ(StrToRealQuiet(wb->endo(MainCopy, i)[static_cast<size_t>(c)].trimmed(), &ok), 0.0) << i;
        }

    wb->exogenousClick(MainCopy, pct, 5);
    wb->plusMinus(+1);
    wb->resolve(MainCopy);
    EXPECT_NEAR(m().X[4][v] / m().X[3][v], 1.013, 1e-12);
    EXPECT_NEAR(m().X[5][v] / m().X[4][v], 1.01234, 1e-12); // the second year keeps its growth
    EXPECT_EQ(m().X[4][w], 35.54);
    EXPECT_EQ(m().X[5][w], 38.76);
}
