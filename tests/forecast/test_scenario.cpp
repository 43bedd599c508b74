// Scenario files: the alternative saved and opened again solves to the same numbers
// bit for bit, whatever the session did before; what a work directory cannot take is
// named with its line and nothing changes; a file not of the format is refused at
// its line.
#include "forecast/scenario.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/workdir.h"
#include "model/session.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

struct WorkRun {
    QTemporaryDir dir;
    RecordingSink sink;
    Session session{sink};
    explicit WorkRun(const QString& lang = QStringLiteral("EN"))
    {
        QString error;
        EXPECT_TRUE(seedDirectory(QStringLiteral(VEMLA_DATA_DIR), dir.path(), &error)) << error.toStdString();
        session.WorkDir = dir.path();
        session.setLanguage(lang);
        EXPECT_TRUE(session.startModel());
    }
    ModelState& m() { return session.model; }
    int exo(const char* sym)
    {
        for (int v = 1; v <= NExo; ++v)
            if (m().XSym[static_cast<size_t>(v)].trimmed() == QString::fromLatin1(sym))
                return v;
        ADD_FAILURE() << sym;
        return 1;
    }
    // The scenario of the alternative through its file text, as it would be read.
    Scenario roundTrip()
    {
        QString error;
        const auto s = ParseScenario(ScenarioFileLines(ScenarioOfSession(session)), QStringLiteral("t.vsc"), sink, &error);
        EXPECT_TRUE(s) << error.toStdString();
        return s.value_or(Scenario{});
    }
};

bool sameBits(const ModelArray& a, const ModelArray& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// A student's alternative: a growth, a level, a theory and a correction changed.
// Opened in a fresh session and in one that did other things first (a "Perus", the
// exact solution on and off, other edits), it solves to the same numbers as the
// session that saved it, bit for bit; with the exact solution too.
TEST(Scenario, SavedAndOpenedSolvesToTheSameNumbersBitForBit)
{
    for (const bool exact : {false, true}) {
        WorkRun a;
        ModelState& m = a.m();
        const int y1 = m.NND + 1, y2 = m.NNF;
        ModelRun& run = a.session.run;
        const int growthVar = a.exo("CECF"), levelVar = a.exo("TIRT");
        ASSERT_EQ(m.XTyp[static_cast<size_t>(growthVar)], 1);
        ASSERT_TRUE(run.setAssumptionGrowth(y1, growthVar, 4.25));
        ASSERT_TRUE(run.setAssumption(y2, levelVar, m.X[static_cast<size_t>(y2)][static_cast<size_t>(levelVar)] + 0.7));
        run.cycleTheory(4);
        run.setCorrection(y2, 3, m.CP[static_cast<size_t>(y2)][3] + 0.25);
        ASSERT_TRUE(run.setExact(exact).ok());
        ASSERT_TRUE(run.solve().ok());
        a.session.scenario.title = {QStringLiteral("Kulutus"), QStringLiteral("Consumption")};
        a.session.scenario.description = {QString(), QStringLiteral("Two lines\nof description")};
        const Scenario saved = a.roundTrip();
        EXPECT_EQ(saved.description[1], QStringLiteral("Two lines\nof description"));
        EXPECT_EQ(saved.exact, exact);
        const ModelArray solved = m.Z;

        WorkRun fresh;
        QString error;
        ASSERT_TRUE(ApplyScenario(fresh.session, saved, &error)) << error.toStdString();
        EXPECT_TRUE(sameBits(fresh.m().Z, solved)) << "exact " << exact;
        EXPECT_TRUE(sameBits(fresh.m().X, m.X));
        EXPECT_EQ(fresh.m().theoryCode(), m.theoryCode());
        EXPECT_EQ(fresh.session.scenario.title[1], QStringLiteral("Consumption"));

        // The saving session goes on (another basic forecast, the other setting, more
        // edits) and opens its file again.
        run.storeAsBasic();
        ASSERT_TRUE(run.setExact(!exact).ok());
        ASSERT_TRUE(run.setAssumptionGrowth(y2, growthVar, -3.0));
        ASSERT_TRUE(run.solve().ok());
        ASSERT_TRUE(ApplyScenario(a.session, saved, &error)) << error.toStdString();
        EXPECT_TRUE(sameBits(m.Z, solved)) << "exact " << exact;
        EXPECT_TRUE(ScenarioOfSession(a.session).sameContent(saved));
        EXPECT_TRUE(a.sink.messages.isEmpty()) << a.sink.messages.join(u'\n').toStdString();
    }
}

// Every theory code the Theory menu's ready combinations set (wages 4 among them:
// the equation not in use) is saved and opened again whole, with no problem named.
TEST(Scenario, EveryReadyTheoryCombinationIsOpenedAgain)
{
    WorkRun a(QStringLiteral("SU"));
    for (const auto& preset : TheoryPresets) {
        std::array<int, NTheo> digits{};
        std::copy(preset.begin(), preset.end(), digits.begin());
        a.session.run.setTheories(digits);
        const Scenario saved = a.roundTrip();
        EXPECT_TRUE(ScenarioProblems(a.session, saved, QStringLiteral("t.vsc")).isEmpty()) << saved.theory.toStdString();
        WorkRun fresh;
        QString error;
        ASSERT_TRUE(ApplyScenario(fresh.session, saved, &error)) << error.toStdString();
        EXPECT_EQ(fresh.m().theoryCode(), a.m().theoryCode());
    }
    // A digit no equation and no combination has is named in the user's language.
    Scenario bad = a.roundTrip();
    bad.theory = QStringLiteral("221115");
    const QStringList problems = ScenarioProblems(a.session, bad, QStringLiteral("t.vsc"));
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("teoriakoodin"))) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("tai 4 (yhtälö ei käytössä)"))) << problems[0].toStdString();
}

// A growth typed by hand (no saved level) is a growth on the year before, and the
// year after keeps its own growth, as the workbench's editor does it.
TEST(Scenario, AGrowthWrittenByHandIsAGrowthOnTheYearBefore)
{
    WorkRun r;
    ModelState& m = r.m();
    const int v = r.exo("CECF");
    const auto uv = static_cast<size_t>(v), y1 = static_cast<size_t>(m.NND + 1), y2 = static_cast<size_t>(m.NNF);
    const double secondGrowth = PctChange(m.XA[y1][uv], m.XA[y2][uv]);
    QString error;
    const auto s = ParseScenario({QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("[assumptions]"),
                                  QStringLiteral("cecf %1 = 2,5%").arg(m.calendarYear(m.NND + 1))},
                                 QStringLiteral("hand.vsc"), r.sink, &error);
    ASSERT_TRUE(s) << error.toStdString();
    ASSERT_TRUE(ApplyScenario(r.session, *s, &error)) << error.toStdString();
    EXPECT_NEAR(PctChange(m.X[y1 - 1][uv], m.X[y1][uv]), 2.5, 1e-12);
    EXPECT_NEAR(PctChange(m.X[y1][uv], m.X[y2][uv]), secondGrowth, 1e-9);
    // Before the file named a theory, the data set's is used.
    EXPECT_EQ(m.theoryCode(), m.BasicTheoCode);
}

// What the work directory cannot take: each named with the file, the line and the
// variable. ApplyScenario leaves those lines out; the window and the command line
// apply nothing unless the user agrees.
TEST(Scenario, ProblemsNameTheFileTheLineAndTheVariable)
{
    WorkRun r;
    const QString y1 = QString::number(r.m().calendarYear(r.m().NND + 1));
    const QStringList lines{
        QStringLiteral("[scenario]"),
        QStringLiteral("format = 1"),
        QStringLiteral("data = 1999 0123456789abcdef"),
        QStringLiteral("theory = 291111"),
        QStringLiteral("[assumptions]"),
        QStringLiteral("ZZZZ %1 = 3 %").arg(y1),
        QStringLiteral("CECF 1990 = 3 %"),
        QStringLiteral("CECF %1 = -150 %").arg(y1),
        QStringLiteral("[corrections]"),
        QStringLiteral("QQQQ %1 = 1").arg(y1),
    };
    QString error;
    const auto s = ParseScenario(lines, QStringLiteral("class.vsc"), r.sink, &error);
    ASSERT_TRUE(s) << error.toStdString();
    const QStringList problems = ScenarioProblems(r.session, *s, QStringLiteral("class.vsc"));
    const struct {
        int line;
        const char* names;
    } expected[] = {{3, "another data set"}, {4, "291111"}, {6, "ZZZZ"}, {7, "CECF 1990"}, {8, "CECF"}, {10, "QQQQ"}};
    ASSERT_EQ(problems.size(), static_cast<qsizetype>(std::size(expected))) << problems.join(u'\n').toStdString();
    for (size_t i = 0; i < std::size(expected); ++i) {
        const QString& p = problems[static_cast<qsizetype>(i)];
        EXPECT_TRUE(p.startsWith(QStringLiteral("class.vsc, line %1: ").arg(expected[i].line))) << p.toStdString();
        EXPECT_TRUE(p.contains(QString::fromLatin1(expected[i].names))) << p.toStdString();
    }
    // Applied, the rest goes in and the named lines are left out.
    const ModelArray before = r.m().XA;
    ASSERT_TRUE(ApplyScenario(r.session, *s, &error)) << error.toStdString();
    EXPECT_TRUE(sameBits(r.m().X, before));
    EXPECT_EQ(r.m().theoryCode(), r.m().BasicTheoCode);
}

// A file not of the format is refused at its line, in the user's language.
TEST(Scenario, AFileNotOfTheFormatIsRefusedAtItsLine)
{
    WorkRun r;
    const struct {
        QStringList lines;
        int line;
        const char* says;
    } cases[] = {
        {{QStringLiteral("title = x")}, 1, "before the first section"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 2")}, 2, "newer program"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("colour = red")}, 3, "unknown key"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("theory = 1"), QStringLiteral("theory = 2")}, 4, "repeated"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("solution = fast")}, 3, "sweeps"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("[forecast]")}, 3, "unknown section"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("[assumptions]"), QStringLiteral("CECF = 3")}, 4, "symbol and a year"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("[assumptions]"), QStringLiteral("CECF 2004 = 3x")}, 4, "not a number"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("[assumptions]"), QStringLiteral("CECF 2004 = 3 % level")}, 4, "after the value"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("[assumptions]"), QStringLiteral("CECF 2004 3")}, 4, "key = value"},
        {{QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("[policy]"), QStringLiteral("mode = hard")}, 4, "easy or difficult"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(ParseScenario(c.lines, QStringLiteral("bad.vsc"), r.sink, &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("bad.vsc, line %1: ").arg(c.line))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.says))) << error.toStdString();
    }
    QString error;
    EXPECT_FALSE(ParseScenario({QStringLiteral("# nothing")}, QStringLiteral("empty.vsc"), r.sink, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("not a Vemla scenario"))) << error.toStdString();
    r.sink.english = false;
    EXPECT_FALSE(ParseScenario({QStringLiteral("[scenario]"), QStringLiteral("format = 1"), QStringLiteral("x")},
                               QStringLiteral("bad.vsc"), r.sink, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("bad.vsc, rivi 3: "))) << error.toStdString();
}

// The example scenarios of the data set are made on it, open without a problem and
// change what their descriptions say.
TEST(Scenario, TheShippedExamplesFitTheShippedData)
{
    WorkRun r;
    const QStringList files = QDir(QStringLiteral(VEMLA_DATA_DIR)).entryList({QStringLiteral("*.vsc")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 3);
    for (const QString& f : files) {
        QString error;
        const auto s = ReadScenarioFile(r.session.path(f), r.sink, &error);
        ASSERT_TRUE(s) << error.toStdString();
        EXPECT_TRUE(ScenarioProblems(r.session, *s, f).isEmpty()) << ScenarioProblems(r.session, *s, f).join(u'\n').toStdString();
        for (size_t l = 0; l < 2; ++l) {
            EXPECT_FALSE(s->title[l].isEmpty()) << f.toStdString();
            EXPECT_FALSE(s->description[l].isEmpty()) << f.toStdString();
        }
        ASSERT_TRUE(ApplyScenario(r.session, *s, &error)) << error.toStdString();
        EXPECT_FALSE(s->assumptions.empty()) << f.toStdString();
    }
}

// What the examples' descriptions tell the student to look for is what the model
// gives: the alternative against the basic forecast, 2004 and 2005.
TEST(Scenario, TheExamplesShowWhatTheirDescriptionsSay)
{
    WorkRun r;
    ModelState& m = r.m();
    auto open = [&](const char* file) {
        QString error;
        const auto s = ReadScenarioFile(r.session.path(QString::fromLatin1(file)), r.sink, &error);
        ASSERT_TRUE(s) << error.toStdString();
        ASSERT_TRUE(ApplyScenario(r.session, *s, &error)) << error.toStdString();
    };
    auto z = [&](const char* sym, const ModelArray& a, int year) {
        for (size_t k = 1; k <= NEndo; ++k)
            if (m.ZSym[k].trimmed() == QString::fromLatin1(sym))
                return a[static_cast<size_t>(year - m.calendarYear(0))][k];
        ADD_FAILURE() << sym;
        return 0.0;
    };
    auto change = [&](const char* sym, int year) { return z(sym, m.Z, year) - z(sym, m.YY, year); };
    auto growth = [&](const char* sym, const ModelArray& a, int year) { return PctChange(z(sym, a, year - 1), z(sym, a, year)); };
    auto growthChange = [&](const char* sym, int year) { return growth(sym, m.Z, year) - growth(sym, m.YY, year); };

    open("Valtion-kulutus.vsc");
    // GDP rises about as much as public consumption in the first year, more in the
    // second; unemployment and the deficit's change are smaller than the spending's.
    for (int y : {2004, 2005}) {
        const double spending = change("CEGF", y);
        EXPECT_GT(change("QGDF", y), 0.8 * spending) << y;
        EXPECT_LT(change("UNMT", y), 0.0) << y;
        EXPECT_GT(change("MGSF", y), 0.0) << y;
        EXPECT_LT(std::fabs(change("GDEC", y)), change("CEGC", y)) << y;
    }
    EXPECT_GT(change("QGDF", 2005) / change("CEGF", 2005), change("QGDF", 2004) / change("CEGF", 2004));

    open("Vientimarkkinat.vsc");
    for (int y : {2004, 2005}) {
        EXPECT_LT(growthChange("XGSF", y), -2.0) << y;
        EXPECT_LT(growthChange("QGDF", y), -0.5) << y;
        EXPECT_GT(change("UNMT", y), 0.2) << y;
        EXPECT_LT(change("FBAC", y), -0.5) << y;
        EXPECT_LT(std::fabs(growthChange("CEPF", y)), 0.2) << y;
        EXPECT_LT(growthChange("QGDP", y), 0.0) << y;
        EXPECT_LT(growthChange("WAVC", y), 0.0) << y;
    }

    open("Palkkaratkaisu.vsc");
    // Under the basic wage theory the drift takes the settlement: the average wage
    // grows as before, within what the sweeps' 1 % test leaves.
    EXPECT_LT(std::fabs(growthChange("WAVC", 2004)), 0.1);
    EXPECT_LT(change("WDRT", 2004), -2.0);
    // Under wage theory 1 average wages, prices and unemployment rise; exports and GDP fall.
    const ModelArray before = m.Z;
    r.session.run.setTheory(6, 1);
    ASSERT_TRUE(r.session.run.solve().ok());
    auto against = [&](const char* sym, int year) { return growth(sym, m.Z, year) - growth(sym, before, year); };
    EXPECT_GT(against("WAVC", 2004), 1.0);
    EXPECT_GT(against("QGDP", 2004), 0.3);
    EXPECT_LT(against("XGSF", 2004), -0.5);
    EXPECT_LT(against("QGDF", 2004), -0.2);
    EXPECT_GT(z("UNMT", m.Z, 2004), z("UNMT", before, 2004));
}
