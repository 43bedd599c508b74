// The forecast history: scoring, the chart view's table, the year view, a history
// file with a year missing, and the bundled history.
#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "core/workdir.h"
#include "history/history.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

// A work directory with texts, a long series file whose nine history variables
// grow by given changes, and a history file with given forecasts.
struct Fixture {
    QTemporaryDir dir;
    RecordingSink sink;
    Session session{sink};
    std::unique_ptr<HistoryWorkbench> h;

    // outcome(j, k): the series value of variable j in observation k.
    void write(const std::function<double(int, int)>& outcome, const std::function<double(int, int, int)>& forecast,
               int missingYear = 0)
    {
        for (const char* f : {"Vemla.SSU", "Vemla.SEN"})
            QFile::copy(QStringLiteral(VEMLA_DATA_DIR "/") + QString::fromLatin1(f), QDir(dir.path()).filePath(QString::fromLatin1(f)));
        QStringList hdg, tre{QStringLiteral("Long"), QStringLiteral("38"), QStringLiteral("1961"), QStringLiteral("Tunn"), QString()};
        for (int i = 1; i <= 70; ++i) {
            int j = 0;
            for (int v = 1; v <= HisVarCount; ++v)
                if (HisVar[static_cast<size_t>(v)] == i)
                    j = v;
            const QString sym = j ? QStringLiteral("HIS%1").arg(j) : QStringLiteral("V%1").arg(i, 3, 10, QChar(u'0'));
            hdg << sym + QStringLiteral("%    Variable ") + sym;
            if (!j)
                continue;
            tre << sym + QStringLiteral(" 1 ") + PadStr(QStringLiteral("Variable ") + sym, 46) + PadStr(QStringLiteral("unit"), 12);
            for (int line = 0; line < 4; ++line) {
                QString text;
                for (int c = 1; c <= 10; ++c)
                    text += FixFmt(7, 0, outcome(j, line * 10 + c) * 10);
                tre << text;
            }
        }
        QStringList his{QStringLiteral("h1"), QStringLiteral("h2"), QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5")};
        for (int k = HisFirst; k <= 42; ++k) {
            if (k == missingYear)
                continue;
            his << QStringLiteral("==== %1").arg(1960 + k) << QStringLiteral("forecasts")
                << QStringLiteral("Ennustevuosi     %1         10/xx   9/xx   8/xx  Orso").arg(1960 + k);
            for (int j = 1; j <= HisVarCount; ++j) {
                QString line = PadStr(QStringLiteral("HIS%1 variable").arg(j), 28);
                for (int l = 1; l <= 3; ++l)
                    line += FixFmt(7, 1, forecast(k, j, l));
                his << line;
            }
        }
        EXPECT_TRUE(writeTextFileAtomic(QDir(dir.path()).filePath(QStringLiteral("Orso61.tre")), tre));
        EXPECT_TRUE(writeTextFileAtomic(QDir(dir.path()).filePath(QStringLiteral("Orso61.SEN")), hdg));
        EXPECT_TRUE(writeTextFileAtomic(QDir(dir.path()).filePath(QStringLiteral("hisorso.dat")), his));
        session.WorkDir = dir.path();
        session.Lang = QStringLiteral("EN");
        session.texts.load(session.textFile());
        h = std::make_unique<HistoryWorkbench>(session);
        EXPECT_TRUE(h->load());
    }
};

// Levels growing 2 % a year from 100.
double steady(int, int k)
{
    return 100 * std::pow(1.02, k - 1);
}

} // namespace

TEST(History, ScoringSharesPointsAmongTheClosest)
{
    struct Case {
        std::array<double, 4> errors, points;
    };
    const Case cases[] = {
        {{0, 0.5, 0.5, 1.0}, {0, 0.5, 0.5, 0}},
        {{0, 1.0, 1.0, 1.0}, {0, 1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {{0, 0.3, 0.0, 0.1}, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto p = ScoreErrors(c.errors);
        for (int l = 1; l <= 3; ++l)
            EXPECT_DOUBLE_EQ(p[static_cast<size_t>(l)], c.points[static_cast<size_t>(l)]);
    }
}

TEST(History, ChartTableAndYearView)
{
    Fixture f;
    // Variable 1 jumps by 180 % in 1980 and falls by 75 % in 1981; ORSO hits the
    // outcome, ETLA and VVM tie elsewhere.
    auto outcome = [](int j, int k) {
        if (j == 1 && k >= 20)
            return k >= 21 ? 100.0 : 400.0;
        return steady(j, k);
    };
    f.write(outcome, [&](int k, int j, int l) {
        if (HisLevelVariable(j))
            return l == 1 ? outcome(j, k) : outcome(j, k) + 1;
        const double a = PctChange(outcome(j, k - 1), outcome(j, k));
        return l == 1 ? std::round(a * 10) / 10 : 9.9;
    });
    HistoryWorkbench& h = *f.h;
    const auto t = h.ShowHisGraphs();
    ASSERT_EQ(t.clip.size(), 2 + 20 + 2 + 2);
    // 1980: +180 % shown as >99; 1981: -75 % within range.
    EXPECT_TRUE(t.clip[2 + 3].contains(QStringLiteral("  >99"))) << qPrintable(t.clip[5]);
    EXPECT_TRUE(t.clip[2 + 4].contains(QStringLiteral("  -75"))) << qPrintable(t.clip[6]);
    // The forecasts: 9.9 with its decimal, 10.0 would lose it.
    EXPECT_TRUE(t.clip[2].endsWith(QStringLiteral("   9.9   9.9"))) << qPrintable(t.clip[2]);
    // ORSO is within 0.05 of every outcome, ETLA and VVM tie far off.
    EXPECT_DOUBLE_EQ(t.VarPts[1], 20);
    EXPECT_DOUBLE_EQ(t.VarPts[2], t.VarPts[3]);
    EXPECT_DOUBLE_EQ(t.VarPts[1] + t.VarPts[2] + t.VarPts[3], 20);
    EXPECT_DOUBLE_EQ(t.AllPts[1] + t.AllPts[2] + t.AllPts[3], 9 * 20);
    EXPECT_FALSE(t.level);
    EXPECT_EQ(h.clipLabel, QStringLiteral("T-HIS1"));

    // Variables 3 and 4: levels always, "%" disabled; an exact hit wins.
    h.HisSel = 3;
    EXPECT_FALSE(h.percentEnabled());
    h.btnHisProsClick();
    EXPECT_FALSE(h.userLevel);
    const auto t3 = h.ShowHisGraphs();
    EXPECT_TRUE(t3.level);
    EXPECT_DOUBLE_EQ(t3.VarPts[1], 20);
    h.HisSel = 1;
    h.btnHisProsClick();
    EXPECT_TRUE(h.ShowHisGraphs().level);

    // The year view of a further year: no outcome, no points of its own.
    h.btnHisVuosiClick();
    EXPECT_EQ(h.HisYear, HisLast + HisExtra);
    auto g = h.ShowHisGridData();
    EXPECT_TRUE(g[2][4].isEmpty());
    EXPECT_EQ(g[11][1].trimmed(), QStringLiteral("0.0"));
    EXPECT_TRUE(g[1][0].contains(QStringLiteral("1998")));
    h.HisYear = 20;
    g = h.ShowHisGridData();
    EXPECT_EQ(g[3][4].trimmed(), QStringLiteral("2.0"));     // variable 2, a percent change
    EXPECT_FALSE(g[4][4].trimmed().isEmpty());                // variable 3, a level
    const QStringList text = h.gridClipText();
    EXPECT_EQ(text.size(), 13);
    EXPECT_EQ(h.clipLabel, QStringLiteral("T-1980")); // the calendar year
    EXPECT_TRUE(f.sink.messages.isEmpty()) << f.sink.messages.join(u'\n').toStdString();
}

TEST(History, MissingYearIsNamedAndTheRestIsShown)
{
    Fixture f;
    f.write(steady, [](int, int, int l) { return 1.0 * l; }, 25);
    const auto t = f.h->ShowHisGraphs();
    ASSERT_EQ(f.sink.messages.size(), 1);
    EXPECT_TRUE(f.sink.messages[0].contains(QStringLiteral("hisorso.dat")));
    EXPECT_TRUE(f.sink.messages[0].contains(QStringLiteral("1985")));
    // 19 years scored, the missing one gives no points.
    EXPECT_DOUBLE_EQ(t.VarPts[1] + t.VarPts[2] + t.VarPts[3], 19);
    f.h->HisYear = 25;
    const auto g = f.h->ShowHisGridData();
    EXPECT_TRUE(g[2][1].isEmpty());
}

TEST(History, FaultyFilesAreNamedAndTheTabGoesOn)
{
    Fixture f;
    f.write(steady, [](int, int, int l) { return 1.0 * l; });
    // A forecast that does not read names its file and line.
    const QString his = QDir(f.dir.path()).filePath(QStringLiteral("hisorso.dat"));
    auto lines = readTextLines(his);
    ASSERT_TRUE(lines);
    const qsizetype heading = lines->indexOf(QStringLiteral("Ennustevuosi     %1         10/xx   9/xx   8/xx  Orso").arg(1960 + HisFirst));
    ASSERT_GE(heading, 0);
    QString& first = (*lines)[heading + 1]; // HIS1's forecasts
    first = first.left(28) + QStringLiteral("    abc") + first.mid(35);
    ASSERT_TRUE(writeTextFileAtomic(his, *lines));
    ASSERT_TRUE(f.h->load());
    f.sink.clear();
    f.h->ShowHisGraphs();
    ASSERT_FALSE(f.sink.messages.isEmpty());
    EXPECT_EQ(f.sink.messages[0], his + QStringLiteral(", rivi %1: Virheellinen abc").arg(heading + 2));
    // A series file whose first year is no year, and a missing heading file, are
    // said; the tab does not end the program.
    const QString tre = QDir(f.dir.path()).filePath(QStringLiteral("Orso61.tre"));
    auto series = readTextLines(tre);
    ASSERT_TRUE(series);
    (*series)[2] = QStringLiteral("19611");
    ASSERT_TRUE(writeTextFileAtomic(tre, *series));
    f.sink.clear();
    EXPECT_FALSE(f.h->load());
    ASSERT_EQ(f.sink.messages.size(), 1);
    EXPECT_EQ(f.sink.messages[0], tre + QStringLiteral(", rivi 3: ensimmäisen vuoden pitää olla 1000–9962, ei 19611"));
    EXPECT_TRUE(f.sink.fatals.isEmpty());
    ASSERT_TRUE(QFile::remove(QDir(f.dir.path()).filePath(QStringLiteral("Orso61.SEN"))));
    f.sink.clear();
    EXPECT_FALSE(f.h->load());
    ASSERT_EQ(f.sink.messages.size(), 1);
    EXPECT_TRUE(f.sink.messages[0].endsWith(QStringLiteral("Orso61.SEN: tiedostoa ei ole tai sitä ei voi lukea")));
}

TEST(History, BundledHistoryHasNoForegoneWinner)
{
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(seedDirectory(QStringLiteral(VEMLA_DATA_DIR), dir.path(), &error));
    RecordingSink sink;
    Session session(sink);
    session.WorkDir = dir.path();
    ASSERT_TRUE(session.texts.load(session.textFile()));
    HistoryWorkbench h(session);
    ASSERT_TRUE(h.load());
    const auto t = h.ShowHisGraphs();
    const double all = t.AllPts[1] + t.AllPts[2] + t.AllPts[3];
    EXPECT_DOUBLE_EQ(all, 9 * 20);
    for (int l = 1; l <= 3; ++l)
        EXPECT_GT(t.AllPts[static_cast<size_t>(l)], all / 6) << "forecaster " << l;
    // Each forecaster wins some years of each variable.
    for (int j = 1; j <= HisVarCount; ++j) {
        h.HisSel = j;
        const auto v = h.ShowHisGraphs();
        for (int l = 1; l <= 3; ++l)
            EXPECT_GT(v.VarPts[static_cast<size_t>(l)], 0) << "variable " << j << ", forecaster " << l;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}
