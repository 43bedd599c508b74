// Start-up and re-solves on a small work directory made for the tests.
#include "core/messages.h"
#include "model/session.h"
#include "core/textio.h"
#include "model/setup.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

// The readers' messages are checked in English.
struct EnglishSink : RecordingSink {
    EnglishSink() { english = true; }
};

struct Started : ::testing::Test {
    EnglishSink sink;
    Session session{sink};
    void SetUp() override
    {
        session.WorkDir = QStringLiteral(VEMLA_TEST_FIXTURES "/workdir");
        ASSERT_TRUE(session.startModel()) << sink.messages.join(u'\n').toStdString();
    }
};

} // namespace

TEST_F(Started, BasicSolutionIsStoredAndBelowTheSweepLimits)
{
    const ModelState& m = session.model;
    EXPECT_TRUE(m.BasicDone);
    EXPECT_EQ(m.BasicNo, 1);
    EXPECT_EQ(m.TryNo, 0);
    EXPECT_EQ(m.theoryCode(), QStringLiteral("221112"));
    EXPECT_EQ(m.IterCount[static_cast<size_t>(m.NND)], 0); // the base year is the observed one
    for (int i = m.NND + 1; i <= m.NNF; ++i) {
        EXPECT_GE(m.IterCount[static_cast<size_t>(i)], 2);
        EXPECT_LT(m.IterCount[static_cast<size_t>(i)], 50) << "year " << i;
    }
    for (size_t j = 1; j <= NEndo; ++j)
        for (int i = 1; i <= m.NNF; ++i) {
            EXPECT_TRUE(std::isfinite(m.Z[static_cast<size_t>(i)][j]));
            EXPECT_EQ(m.YY[static_cast<size_t>(i)][j], m.Z[static_cast<size_t>(i)][j]);
        }
    EXPECT_TRUE(session.LogLines.contains(QStringLiteral("[trace] BasicSolution: before the correction parameters")));
    EXPECT_FALSE(m.TheoLabel[1].isEmpty());
    EXPECT_TRUE(m.TheoLabel[1].startsWith(QStringLiteral("(2) 2/5 ")));
}

// The base year is the observed one, and each estimated equation takes the add
// factor that makes it give its observed base-year value from the observed inputs.
TEST_F(Started, TheLevelAdjustmentReproducesTheBaseYear)
{
    ModelState& m = session.model;
    ASSERT_TRUE(GetSolution(m, m.NND, m.NNF, 1).ok());
    ASSERT_TRUE(LevelCorrection(m, 1).ok());
    const auto nnd = static_cast<size_t>(m.NND);
    EXPECT_EQ(m.Z[nnd], m.YD[nnd]);
    Row values{};
    ASSERT_TRUE(EquationValuesAt(m.NND, m.Path, m.X, m.Z, m.YD, values).ok());
    for (const int k : EstimatedEquations) {
        const auto uk = static_cast<size_t>(k);
        EXPECT_NEAR(values[uk] * (1.0 + m.Adjust[uk]), m.YD[nnd][uk], 1e-12 * std::fabs(m.YD[nnd][uk])) << k;
    }
    // Only the estimated equations are adjusted: the identities hold as they are.
    for (size_t j = 1; j <= NEndo; ++j)
        if (std::find(EstimatedEquations.begin(), EstimatedEquations.end(), static_cast<int>(j)) == EstimatedEquations.end()) {
            EXPECT_EQ(m.Adjust[j], 0.0) << j;
        }
    for (int i = m.NND + 1; i <= m.NNF; ++i) {
        EXPECT_GE(m.IterCount[static_cast<size_t>(i)], 2);
        EXPECT_LE(m.IterCount[static_cast<size_t>(i)], 50);
    }
}

TEST_F(Started, TheoryChangeResolvesAndTraceIsWritten)
{
    ModelState& m = session.model;
    QString error;
    ASSERT_TRUE(SetTheoryCode(m, QStringLiteral("222112"), &error));
    session.diag.Dbg = true;
    const SolveResult r = session.resolve();
    ASSERT_TRUE(r.ok()) << SolveFaultMessage(m, r, QStringLiteral("EN")).toStdString();
    const QStringList& T = session.diag.TraceLines;
    ASSERT_GT(T.size(), 10);
    EXPECT_TRUE(T[0].endsWith(QStringLiteral(", Vemla, OutputEquations, , ") + session.TimeStamp));
    EXPECT_EQ(T[1], QStringLiteral("Path: 2:2:2:1:1:2:"));
    EXPECT_EQ(T[2], QStringLiteral("Yrb=2003, Yrl=2003, NS1=3, NSN=5, NND=3, NNF=5"));
    EXPECT_TRUE(T.contains(QStringLiteral("Eksogeeniset (X[i,j]-)XX[i,j]")));
    EXPECT_TRUE(T.contains(QStringLiteral("Endogeeniset Z[i,j]-YY[i,j]")));
}

TEST_F(Started, FloatingPointFaultIsReportedNotHidden)
{
    ModelState& m = session.model;
    for (int i = m.NND + 1; i <= m.NNF; ++i)
        m.X[static_cast<size_t>(i)][18] = 0.0; // no labour force in the forecast years
    const SolveResult r = session.resolve();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.year, m.NND + 1);
    const QString text = SolveFaultMessage(m, r, QStringLiteral("EN"));
    EXPECT_TRUE(text.contains(QStringLiteral("2004"))) << text.toStdString();
    EXPECT_TRUE(text.contains(m.ZSym[static_cast<size_t>(r.variable)]));
    // The input that led to it is named with its value and where it comes from.
    EXPECT_TRUE(text.contains(QStringLiteral("It comes from LFOT (X18) 2004 = 0, an assumption of the forecast")))
        << text.toStdString();
}

// A zero in the series file is named as the value of the series file it is.
TEST_F(Started, AFaultFromTheDataNamesTheValue)
{
    ModelState& m = session.model;
    m.X[static_cast<size_t>(m.NND)][4] = 0.0; // world demand of the base year
    const SolveResult r = session.resolve();
    ASSERT_FALSE(r.ok());
    const QString fi = FaultInput(m, r, QStringLiteral("SU"));
    EXPECT_EQ(fi, QStringLiteral(" Syy on QGEF (X4) 2003 = 0, sarjatiedoston Vemla71.tre arvo.")) << fi.toStdString();
    // A fault that comes from a value the sweep made, not from an input: a labour
    // force smaller than employment makes the number of unemployed negative, and
    // the message names it with its value.
    {
        ModelState& f = session.model;
        f = m;
        f.X[static_cast<size_t>(f.NND)][4] = f.X[static_cast<size_t>(f.NND - 1)][4];
        for (int i = f.NND + 1; i <= f.NNF; ++i)
            f.X[static_cast<size_t>(i)][18] = 1.0; // a thousand persons
        const SolveResult lf = session.resolve();
        ASSERT_FALSE(lf.ok());
        const QString text = FaultInput(f, lf, QStringLiteral("EN"));
        EXPECT_TRUE(text.contains(QStringLiteral("turned zero or negative before it: "))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("UNMN (Z42) = -"))) << text.toStdString();
    }
    // A fault no input explains says nothing more.
    SolveResult other = r;
    other.year = 1;
    EXPECT_TRUE(FaultInput(m, other, QStringLiteral("EN")).isEmpty());
}

TEST(StartModel, MissingHeadingFileIsFatal)
{
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(VEMLA_TEST_FIXTURES "/workdir/Vemla71.tre"), dir.filePath(QStringLiteral("Vemla71.tre")));
    EnglishSink sink;
    Session s(sink);
    s.WorkDir = dir.path();
    EXPECT_THROW(s.startModel(), FatalError);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(sink.fatals.value(0).endsWith(QStringLiteral("Vemla71.SSU: the file does not exist or cannot be read")));
}

TEST(StartModel, SeriesWithoutDecimalsStopsStartUp)
{
    QTemporaryDir dir;
    for (const char* name : {"Vemla71.SSU", "AssVemla.txt", "orsothe.sSU"})
        QFile::copy(QStringLiteral(VEMLA_TEST_FIXTURES "/workdir/") + QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)));
    auto lines = readTextLines(QStringLiteral(VEMLA_TEST_FIXTURES "/workdir/Vemla71.tre"));
    ASSERT_TRUE(lines.has_value());
    for (QString& line : *lines)
        if (line.startsWith(QStringLiteral("QGDF ")))
            line = QStringLiteral("QGDF");
    ASSERT_TRUE(writeTextFileAtomic(dir.filePath(QStringLiteral("Vemla71.tre")), *lines));
    EnglishSink sink;
    Session s(sink);
    s.WorkDir = dir.path();
    EXPECT_FALSE(s.startModel());
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_TRUE(sink.messages[0].startsWith(s.treFile() + QStringLiteral(", line ")));
    EXPECT_TRUE(sink.messages[0].endsWith(QStringLiteral(": the line of QGDF ends before column 6, its number of decimals")));
    EXPECT_EQ(sink.messages[1], s.treFile() + QStringLiteral(": the model cannot start from this series file"));
}

TEST(StartModel, AssumptionFileOutOfStepWithTheHeadingsStopsStartUp)
{
    struct Case {
        const char* what;
        int line;            // 0-based line of AssVemla.txt to change
        bool insertBlank;    // a blank line before it, else its symbol replaced
        const char* message; // the end of the last message
    };
    const Case cases[] = {
        {"blank line", 19, true, "was expected, with its symbol in columns 1-4"},
        {"other symbol", 19, false, "both files list the variables in the model's order"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const char* name : {"Vemla71.SSU", "Vemla71.tre", "orsothe.sSU"})
            QFile::copy(QStringLiteral(VEMLA_TEST_FIXTURES "/workdir/") + QString::fromLatin1(name),
                        dir.filePath(QString::fromLatin1(name)));
        auto lines = readTextLines(QStringLiteral(VEMLA_TEST_FIXTURES "/workdir/AssVemla.txt"));
        ASSERT_TRUE(lines.has_value());
        if (c.insertBlank)
            lines->insert(c.line, QString());
        else
            (*lines)[c.line] = QStringLiteral("ZZZZ") + lines->at(c.line).mid(4);
        ASSERT_TRUE(writeTextFileAtomic(dir.filePath(QStringLiteral("AssVemla.txt")), *lines));
        EnglishSink sink;
        Session s(sink);
        s.WorkDir = dir.path();
        EXPECT_FALSE(s.startModel()) << c.what;
        ASSERT_FALSE(sink.messages.isEmpty()) << c.what;
        EXPECT_TRUE(sink.messages.last().contains(QStringLiteral("AssVemla.txt"))) << c.what;
        EXPECT_TRUE(sink.messages.last().endsWith(QString::fromUtf8(c.message))) << sink.messages.last().toStdString();
    }
}

// A heading file whose line names another variable than the assumption file's is
// said at the heading file's line, with what was expected there.
TEST(StartModel, ADamagedHeadingFileIsNamedWithItsLine)
{
    QTemporaryDir dir;
    for (const char* name : {"Vemla71.tre", "AssVemla.txt", "orsothe.sSU"})
        QFile::copy(QStringLiteral(VEMLA_TEST_FIXTURES "/workdir/") + QString::fromLatin1(name), dir.filePath(QString::fromLatin1(name)));
    auto lines = readTextLines(QStringLiteral(VEMLA_TEST_FIXTURES "/workdir/Vemla71.SSU"));
    ASSERT_TRUE(lines.has_value() && !lines->isEmpty());
    const QString first = lines->at(0).left(4);
    (*lines)[0] = QStringLiteral("XXXX") + lines->at(0).mid(4);
    ASSERT_TRUE(writeTextFileAtomic(dir.filePath(QStringLiteral("Vemla71.SSU")), *lines));
    EnglishSink sink;
    Session s(sink);
    s.WorkDir = dir.path();
    EXPECT_FALSE(s.startModel());
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages[0], s.headingFile() + QStringLiteral(", line 1: the line should hold the model's variable 1, ") + first
                                    + QStringLiteral(" (as AssVemla.txt has it), but it holds \"XXXX\"; both files list the "
                                                     "variables in the model's order"));
}
