// The shipped work directory as the program reads it: the series files and their
// identities, the forecast history, the policy environments and the basic
// forecast they all rest on.
#include "core/helpers.h"
#include "core/messages.h"
#include "core/seriesfile.h"
#include "core/textio.h"
#include "model/equations.h"
#include "model/session.h"
#include "model/solver.h"
#include "bundled.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

using namespace vemla;

namespace {

QString dataFile(const QString& name)
{
    return joinPath(QStringLiteral(VEMLA_DATA_DIR), name);
}

QStringList dataLines(const QString& name)
{
    const auto lines = readTextLines(dataFile(name));
    return lines ? *lines : QStringList();
}

// Variable numbers as the heading files count them.
constexpr int X(int k) { return k; }
constexpr int Z(int k) { return NExo + k; }

// Every series of a series file, read the way the program reads them: the header
// of Vemla71.tre only (read once at start-up), then the file's lines.
struct SeriesSet {
    QStringList symbols;               // symbol of line k of the file's own heading file
    QStringList model;                 // symbol of model variable k (line k of Vemla71.SSU)
    std::map<QString, ObsReT> series;  // by symbol
    std::map<QString, int> seriesNo;   // SeriesNo left by the search
    int firstYear = 0;                 // calendar year of observation 1
    int years = 0;                     // observations that hold data

    double value(int var, int obs) const { return series.at(model.at(var - 1)).Obs[static_cast<size_t>(obs)]; }
    int decimals(int var) const { return series.at(model.at(var - 1)).nDr; }
};

SeriesSet readSeries(const QString& treName, const QString& headingName, int firstYear, int years)
{
    RecordingSink sink;
    SeriesFile file(sink);
    SeriesSet set;
    set.firstYear = firstYear;
    set.years = years;
    for (const QString& line : dataLines(QStringLiteral("Vemla71.SSU")))
        set.model << line.left(4);
    if (!file.load(dataFile(QStringLiteral("Vemla71.tre"))))
        return set;
    file.ReadTreFileBegin();
    if (!file.load(dataFile(treName)) || !file.loadHeadings(dataFile(headingName)))
        return set;
    for (const QString& line : file.HdgLines) {
        const QString sym = line.left(4);
        set.symbols << sym;
        ObsReT rec;
        if (file.GetOneTreVariable(sym, rec) == TreFind::Found) {
            set.series[sym] = rec;
            set.seriesNo[sym] = file.SeriesNo;
        }
    }
    return set;
}

const SeriesSet& modelSeries()
{
    static const SeriesSet s = readSeries(QStringLiteral("Vemla71.tre"), QStringLiteral("Vemla71.SSU"), 1971, 33);
    return s;
}

const SeriesSet& longSeries()
{
    static const SeriesSet s = readSeries(QStringLiteral("Orso61.tre"), QStringLiteral("Orso61.SSU"), 1961, 36);
    return s;
}

// Items that are changes, balances or net amounts and may be zero or negative.
const std::set<QString> kSignFree{
    QStringLiteral("KPRT"), // profitability margin, negative in a slump
    QStringLiteral("ISTF"), QStringLiteral("ISTC"), // change in inventories
    QStringLiteral("YOTC"), // other operating income, net
    QStringLiteral("QSDF"), QStringLiteral("QSDC"), // statistical discrepancy
    QStringLiteral("YRFC"), QStringLiteral("YRWC"), QStringLiteral("YRWF"), // net income from abroad
    QStringLiteral("SNNC"), // net saving
    QStringLiteral("FBAC"), QStringLiteral("FBTC"), QStringLiteral("FBTF"), // trade balances
    QStringLiteral("WDRT"), // wage drift
    QStringLiteral("GDEC"), // public deficit
};

// The model's identities that use only values of one year.
using Values = std::vector<double>;
struct Identity {
    const char* what;
    int lhs;
    std::vector<int> in;
    double (*rhs)(const Values&);
};

const std::vector<Identity>& identities()
{
    static const std::vector<Identity> table{
        {"Z1 = X17 + Z11 + Z26 + X12 + Z23", Z(1), {X(17), Z(11), Z(26), X(12), Z(23)},
         [](const Values& v) { return v[0] + v[1] + v[2] + v[3] + v[4]; }},
        {"Z3 = Z42 / X18 * 100", Z(3), {Z(42), X(18)}, [](const Values& v) { return v[0] / v[1] * 100.0; }},
        {"Z4 = Z22 / Z32 * 100", Z(4), {Z(22), Z(32)}, [](const Values& v) { return v[0] / v[1] * 100.0; }},
        {"Z6 = Z26 - X3", Z(6), {Z(26), X(3)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z7 = X1 + X2", Z(7), {X(1), X(2)}, [](const Values& v) { return v[0] + v[1]; }},
        {"Z10 = Z15 * Z11", Z(10), {Z(15), Z(11)}, [](const Values& v) { return v[0] * v[1]; }},
        {"Z11 = Z5 + Z7", Z(11), {Z(5), Z(7)}, [](const Values& v) { return v[0] + v[1]; }},
        {"Z12 = Z7 * Z13", Z(12), {Z(7), Z(13)}, [](const Values& v) { return v[0] * v[1]; }},
        {"Z14 = Z10 - Z12", Z(14), {Z(10), Z(12)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z16 = Z12 - X14", Z(16), {Z(12), X(14)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z17 = X11 / Z15", Z(17), {X(11), Z(15)}, [](const Values& v) { return v[0] / v[1]; }},
        {"Z19 = Z32 - Z10 - Z25 - X22 - Z22", Z(19), {Z(32), Z(10), Z(25), X(22), Z(22)},
         [](const Values& v) { return v[0] - v[1] - v[2] - v[3] - v[4]; }},
        {"Z20 = Z21 - X19", Z(20), {Z(21), X(19)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z22 = Z47 - Z30", Z(22), {Z(47), Z(30)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z23 = Z8 - Z9", Z(23), {Z(8), Z(9)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z24 = Z25 - X21", Z(24), {Z(25), X(21)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z25 = Z27 * Z26", Z(25), {Z(27), Z(26)}, [](const Values& v) { return v[0] * v[1]; }},
        {"Z29 = Z38 / Z21 * 1000", Z(29), {Z(38), Z(21)}, [](const Values& v) { return v[0] / v[1] * 1000.0; }},
        {"Z30 = Z9 * X5", Z(30), {Z(9), X(5)}, [](const Values& v) { return v[0] * v[1]; }},
        {"Z32 = Z2 * Z1", Z(32), {Z(2), Z(1)}, [](const Values& v) { return v[0] * v[1]; }},
        {"Z33 = Z32 - X28 - Z31 - Z43 + X13 - Z18 - X16", Z(33),
         {Z(32), X(28), Z(31), Z(43), X(13), Z(18), X(16)},
         [](const Values& v) { return v[0] - v[1] - v[2] - v[3] + v[4] - v[5] - v[6]; }},
        {"Z34 = Z37 + X23", Z(34), {Z(37), X(23)}, [](const Values& v) { return v[0] + v[1]; }},
        {"Z35 = Z34 / Z36", Z(35), {Z(34), Z(36)}, [](const Values& v) { return v[0] / v[1]; }},
        {"Z37 = Z32 - Z40 + X25", Z(37), {Z(32), Z(40), X(25)}, [](const Values& v) { return v[0] - v[1] + v[2]; }},
        {"Z38 = Z35 - X24", Z(38), {Z(35), X(24)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z39 = X9 * Z59 / 100", Z(39), {X(9), Z(59)}, [](const Values& v) { return v[0] * v[1] / 100.0; }},
        {"Z40 = X10 * Z32 / 100", Z(40), {X(10), Z(32)}, [](const Values& v) { return v[0] * v[1] / 100.0; }},
        {"Z41 = Z46 / Z35", Z(41), {Z(46), Z(35)}, [](const Values& v) { return v[0] / v[1]; }},
        {"Z42 = X18 - Z21", Z(42), {X(18), Z(21)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z43 = Z44 * Z20 / 1000", Z(43), {Z(44), Z(20)}, [](const Values& v) { return v[0] * v[1] / 1000.0; }},
        {"Z46 = Z43 + X28", Z(46), {Z(43), X(28)}, [](const Values& v) { return v[0] + v[1]; }},
        {"Z47 = X6 * Z8", Z(47), {X(6), Z(8)}, [](const Values& v) { return v[0] * v[1]; }},
        {"Z48 = X6 / Z41", Z(48), {X(6), Z(41)}, [](const Values& v) { return v[0] / v[1]; }},
        {"Z49 = Z18 + Z51", Z(49), {Z(18), Z(51)}, [](const Values& v) { return v[0] + v[1]; }},
        {"Z50 = X15 + Z52", Z(50), {X(15), Z(52)}, [](const Values& v) { return v[0] + v[1]; }},
        {"Z51 = X27 + Z10", Z(51), {X(27), Z(10)}, [](const Values& v) { return v[0] + v[1]; }},
        {"Z52 = Z51 / Z15", Z(52), {Z(51), Z(15)}, [](const Values& v) { return v[0] / v[1]; }},
        {"Z53 = Z51 - Z39", Z(53), {Z(51), Z(39)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z54 = Z53 / Z15", Z(54), {Z(53), Z(15)}, [](const Values& v) { return v[0] / v[1]; }},
        {"Z55 = X20 + Z12 + X21", Z(55), {X(20), Z(12), X(21)}, [](const Values& v) { return v[0] + v[1] + v[2]; }},
        {"Z56 = Z55 - Z39 - Z40 - X29", Z(56), {Z(55), Z(39), Z(40), X(29)},
         [](const Values& v) { return v[0] - v[1] - v[2] - v[3]; }},
        {"Z57 = Z32 + X33", Z(57), {Z(32), X(33)}, [](const Values& v) { return v[0] + v[1]; }},
        {"Z58 = Z1 + X34", Z(58), {Z(1), X(34)}, [](const Values& v) { return v[0] + v[1]; }},
        {"Z59 = Z51 - X31", Z(59), {Z(51), X(31)}, [](const Values& v) { return v[0] - v[1]; }},
        {"Z60 = Z58 - X15", Z(60), {Z(58), X(15)}, [](const Values& v) { return v[0] - v[1]; }},
    };
    return table;
}

// How far an identity may miss when every stored value is rounded to its
// decimals: half a unit of the left side plus the first-order effect of half a
// unit in each input.
double roundingTolerance(const SeriesSet& s, const Identity& id, const Values& in)
{
    double tol = 0.5 * std::pow(10.0, -s.decimals(id.lhs));
    const double at = id.rhs(in);
    for (size_t i = 0; i < in.size(); ++i) {
        Values moved = in;
        moved[i] += 0.5 * std::pow(10.0, -s.decimals(id.in[i]));
        tol += std::fabs(id.rhs(moved) - at);
    }
    return tol * 1.001 + 1e-9;
}

struct SeriesFileCase {
    const char* name;
    const SeriesSet& (*set)();
};
const SeriesFileCase kSeriesFiles[] = {{"Vemla71.tre", modelSeries}, {"Orso61.tre", longSeries}};

// The nine history variables: their line in the history heading files and their symbol.
struct HistoryVariable {
    int line;
    const char* sym;
    bool level;
};
const HistoryVariable kHistory[9] = {{49, "QGDF", false}, {67, "QGDP", false}, {57, "UNMT", true},
                                     {48, "FBAC", true},  {31, "CEPF", false}, {35, "IFTF", false},
                                     {3, "XGSF", false},  {43, "MGSF", false}, {45, "WAVC", false}};
constexpr int kHisFirst = 17, kHisLast = 36, kHisExtra = 2, kHisLastBlock = 42;

// Line (0-based) of history variable j (1..9) for year index k.
qsizetype historyLine(int k, int j)
{
    return 12 * (k - kHisFirst) + 7 + j;
}

double historyOutcome(const ObsReT& s, bool level, int k)
{
    return level ? s.Obs[static_cast<size_t>(k)] : PctChange(s.Obs[static_cast<size_t>(k - 1)], s.Obs[static_cast<size_t>(k)]);
}

} // namespace

// ---------------------------------------------------------------------------
// Series files

TEST(BundledSeries, EverySeriesIsFoundAndCountedOnItsHeadingLine)
{
    for (const SeriesFileCase& f : kSeriesFiles) {
        const SeriesSet& s = f.set();
        ASSERT_EQ(s.symbols.size(), NExo + NEndo) << f.name;
        for (int v = 1; v <= NExo + NEndo; ++v) {
            const QString sym = s.symbols[v - 1];
            ASSERT_TRUE(s.series.count(sym)) << f.name << ": " << sym.toStdString();
            EXPECT_EQ(s.seriesNo.at(sym), v) << f.name << ": " << sym.toStdString();
        }
    }
}

TEST(BundledSeries, LevelsAndPricesArePositiveInEveryDataYear)
{
    for (const SeriesFileCase& f : kSeriesFiles) {
        const SeriesSet& s = f.set();
        ASSERT_EQ(s.series.size(), static_cast<size_t>(NExo + NEndo)) << f.name;
        for (const auto& [sym, rec] : s.series) {
            if (kSignFree.count(sym))
                continue;
            for (int k = 1; k <= s.years; ++k)
                EXPECT_GT(rec.Obs[static_cast<size_t>(k)], 0.0)
                    << f.name << ": " << sym.toStdString() << " in " << s.firstYear + k - 1;
        }
    }
}

// What a teacher reads off the accounts and the trend charts: shares of GDP in
// believable ranges that move with the cycle, prices and wages without odd falls,
// every index of base 2000 at 1 there, terms of trade without wild swings.
TEST(BundledSeries, SharesPricesAndWagesAsATeacherExpects)
{
    const SeriesSet& s = modelSeries();
    auto obs = [&](const char* sym) -> const auto& { return s.series.at(QString::fromLatin1(sym)).Obs; };
    const auto& gdp = obs("QGDC");
    const auto& gdpVolume = obs("QGDF");
    auto share = [&](const char* sym, int k) { return 100.0 * obs(sym)[static_cast<size_t>(k)] / gdp[static_cast<size_t>(k)]; };
    auto growth = [&](const char* sym, int k) { const auto& o = obs(sym); return PctChange(o[static_cast<size_t>(k - 1)], o[static_cast<size_t>(k)]); };
    double lowDiscrepancy = 1e9, highDiscrepancy = -1e9;
    std::vector<double> deficit, unemployment;
    for (int k = 1; k <= s.years; ++k) {
        const int year = s.firstYear + k - 1;
        const double q = share("QSDC", k);
        EXPECT_LE(std::fabs(q), 2.0) << "discrepancy in " << year;
        lowDiscrepancy = std::min(lowDiscrepancy, q);
        highDiscrepancy = std::max(highDiscrepancy, q);
        EXPECT_LE(std::fabs(share("ISTC", k)), 3.0) << "inventories at current prices in " << year;
        EXPECT_LE(std::fabs(100.0 * obs("ISTF")[static_cast<size_t>(k)] / gdpVolume[static_cast<size_t>(k)]), 3.0)
            << "inventories in volume in " << year;
        EXPECT_GT(share("YOSC", k), 10.0) << "operating surplus in " << year;
        EXPECT_LT(share("YOSC", k), 45.0) << "operating surplus in " << year;
        EXPECT_LE(std::fabs(share("YOTC", k)), 6.0) << "other operating income in " << year;
        EXPECT_GT(share("YENC", k), 0.0) << "entrepreneurial income in " << year;
        deficit.push_back(share("GDEC", k));
        unemployment.push_back(obs("UNMT")[static_cast<size_t>(k)]);
    }
    EXPECT_GT(highDiscrepancy - lowDiscrepancy, 0.5) << "the discrepancy is all but constant";
    // The public deficit (GDEC, positive is a deficit) moves with unemployment: a
    // deficit in the slump, a surplus in the boom before it.
    EXPECT_GT(deficit[1993 - 1971], 0.0);
    EXPECT_LT(deficit[1989 - 1971], 0.0);
    const auto n = static_cast<double>(deficit.size());
    double md = 0.0, mu = 0.0;
    for (size_t i = 0; i < deficit.size(); ++i) {
        md += deficit[i] / n;
        mu += unemployment[i] / n;
    }
    double cov = 0.0, vd = 0.0, vu = 0.0;
    for (size_t i = 0; i < deficit.size(); ++i) {
        cov += (deficit[i] - md) * (unemployment[i] - mu);
        vd += (deficit[i] - md) * (deficit[i] - md);
        vu += (unemployment[i] - mu) * (unemployment[i] - mu);
    }
    EXPECT_GT(cov / std::sqrt(vd * vu), 0.5) << "correlation of the deficit with unemployment";

    int deflatorFalls = 0;
    for (int k = 2; k <= s.years; ++k) {
        const int year = s.firstYear + k - 1;
        const double p = growth("QGDP", k);
        if (p < 0.0) {
            ++deflatorFalls;
            EXPECT_GE(p, -2.0) << "GDP deflator in " << year;
        }
        EXPECT_GE(growth("WAVC", k), -1.0) << "average wage in " << year;
        EXPECT_GE(growth("WNGP", k), 0.0) << "negotiated wage index in " << year;
    }
    EXPECT_LE(deflatorFalls, 1);

    // Every index whose unit is "2000=1" is 1 in 2000.
    const QStringList headings = dataLines(QStringLiteral("Vemla71.SEN"));
    int indices = 0;
    for (const QString& line : headings)
        if (line.contains(QStringLiteral("2000=1"))) {
            ++indices;
            const QString sym = line.left(4);
            EXPECT_NEAR(s.series.at(sym).Obs[static_cast<size_t>(2000 - s.firstYear + 1)], 1.0, 0.005) << sym.toStdString();
        }
    EXPECT_GE(indices, 8);

    // The terms of trade move by at most a fifth over any five years.
    const auto& xp = obs("XGSP");
    const auto& mp = obs("MGSP");
    for (int k = 6; k <= s.years; ++k) {
        const auto u = static_cast<size_t>(k);
        EXPECT_LE(std::fabs(PctChange(xp[u - 5] / mp[u - 5], xp[u] / mp[u])), 20.0) << "terms of trade to " << s.firstYear + k - 1;
    }
}

// The story a teacher tells with the GDP chart: a deep slump over 1991-93 with
// unemployment near 16 %, and no other fall of GDP without a cause in world demand
// (the oil-price shocks of the 1970s and 1981 are years world demand fell or stood
// still). The volume discrepancy, an item of the expenditure side, moves by under
// 1.5 points of GDP a year up to 2000, so that it makes no growth of its own.
TEST(BundledSeries, GrowthHasACauseInTheStory)
{
    const SeriesSet& s = modelSeries();
    auto obs = [&](const char* sym) -> const auto& { return s.series.at(QString::fromLatin1(sym)).Obs; };
    auto growth = [&](const char* sym, int k) { const auto& o = obs(sym); return PctChange(o[static_cast<size_t>(k - 1)], o[static_cast<size_t>(k)]); };
    auto at = [&](int year) { return year - s.firstYear + 1; };
    EXPECT_LT(growth("QGDF", at(1991)), -2.0);
    EXPECT_LT(growth("QGDF", at(1992)), 0.5);
    EXPECT_LT(growth("QGDF", at(1993)), 2.0);
    EXPECT_GE(obs("UNMT")[static_cast<size_t>(at(1993))], 14.5);
    for (int k = 2; k <= s.years; ++k) {
        const int year = s.firstYear + k - 1;
        if (year < 1991 || year > 1993) {
            EXPECT_TRUE(growth("QGDF", k) >= 0.0 || growth("QGEF", k) < 1.0) << "GDP falls in " << year;
        }
        if (year <= 2000) {
            const double share = 100.0 * obs("QSDF")[static_cast<size_t>(k)] / obs("QGDF")[static_cast<size_t>(k)];
            const double before = 100.0 * obs("QSDF")[static_cast<size_t>(k - 1)] / obs("QGDF")[static_cast<size_t>(k - 1)];
            EXPECT_LT(std::fabs(share - before), 1.5) << "volume discrepancy in " << year;
        }
    }
}

TEST(BundledSeries, IdentitiesHoldToTheRoundingOfTheFile)
{
    for (const SeriesFileCase& f : kSeriesFiles) {
        const SeriesSet& s = f.set();
        ASSERT_EQ(s.series.size(), static_cast<size_t>(NExo + NEndo)) << f.name;
        QStringList misses;
        for (const Identity& id : identities())
            for (int k = 1; k <= s.years; ++k) {
                Values in;
                for (int var : id.in)
                    in.push_back(s.value(var, k));
                const double lhs = s.value(id.lhs, k), rhs = id.rhs(in);
                const double tol = roundingTolerance(s, id, in);
                if (std::fabs(lhs - rhs) > tol)
                    misses << QStringLiteral("%1 in %2: %3 against %4 (tolerance %5)")
                                  .arg(QString::fromLatin1(id.what))
                                  .arg(s.firstYear + k - 1)
                                  .arg(lhs, 0, 'f', 3)
                                  .arg(rhs, 0, 'f', 3)
                                  .arg(tol, 0, 'f', 3);
            }
        EXPECT_TRUE(misses.isEmpty()) << f.name << ", " << misses.size() << " misses:\n"
                                      << misses.mid(0, 25).join(u'\n').toStdString();
    }
}

TEST(BundledSeries, LongSeriesAreTheModelSeriesWhereTheyOverlap)
{
    const SeriesSet& m = modelSeries();
    const SeriesSet& l = longSeries();
    ASSERT_EQ(m.series.size(), static_cast<size_t>(NExo + NEndo));
    for (const QString& sym : m.symbols) {
        ASSERT_TRUE(l.series.count(sym)) << sym.toStdString();
        const ObsReT& a = m.series.at(sym);
        const ObsReT& b = l.series.at(sym);
        EXPECT_EQ(a.nDr, b.nDr) << sym.toStdString();
        for (int year = 1971; year <= 1996; ++year)
            EXPECT_EQ(a.Obs[static_cast<size_t>(year - 1970)], b.Obs[static_cast<size_t>(year - 1960)])
                << sym.toStdString() << " in " << year;
    }
}

// ---------------------------------------------------------------------------
// Forecast history

TEST(ForecastHistory, LongSeriesFileFitsTheModelFilesHeader)
{
    // The program reads only the header of Vemla71.tre; the long series file must
    // have the same number of observation lines per series, and its own header
    // describes it for any reader that looks.
    RecordingSink sink;
    SeriesFile model(sink), history(sink);
    ASSERT_TRUE(model.load(dataFile(QStringLiteral("Vemla71.tre"))));
    ASSERT_TRUE(history.load(dataFile(QStringLiteral("Orso61.tre"))));
    model.ReadTreFileBegin();
    history.ReadTreFileBegin();
    EXPECT_EQ(history.NObsLines, model.NObsLines);
    EXPECT_EQ(history.FirstYear, 1961); // observation k is the year 1960 + k
    EXPECT_EQ(history.NObs, kHisLast);
    EXPECT_TRUE(sink.fatals.isEmpty());
}

TEST(ForecastHistory, HeadingFilesHoldTheNineVariablesOnTheirLines)
{
    const QStringList model = dataLines(QStringLiteral("Vemla71.SSU"));
    std::map<QString, QChar> marks;
    for (const QString& line : model)
        marks[line.left(4)] = line.at(4);
    const QStringList su = dataLines(QStringLiteral("Orso61.SSU"));
    const QStringList en = dataLines(QStringLiteral("Orso61.SEN"));
    ASSERT_EQ(su.size(), NExo + NEndo);
    ASSERT_EQ(en.size(), NExo + NEndo);
    std::set<QString> seen;
    for (qsizetype i = 0; i < su.size(); ++i) {
        const QString sym = su[i].left(4);
        EXPECT_EQ(en[i].left(5).toStdString(), su[i].left(5).toStdString()) << "line " << i + 1;
        ASSERT_TRUE(marks.count(sym)) << sym.toStdString();
        EXPECT_EQ(su[i].at(4).unicode(), marks[sym].unicode()) << sym.toStdString();
        seen.insert(sym);
        // The history shows columns 10-55 as the heading and 62-73 as the unit.
        EXPECT_TRUE(su[i].mid(5, 4).trimmed().isEmpty()) << sym.toStdString();
        EXPECT_FALSE(su[i].mid(9, 46).trimmed().isEmpty()) << sym.toStdString();
        EXPECT_FALSE(en[i].mid(9, 46).trimmed().isEmpty()) << sym.toStdString();
        EXPECT_FALSE(su[i].mid(61, 12).trimmed().isEmpty()) << sym.toStdString();
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(NExo + NEndo));
    for (const HistoryVariable& h : kHistory) {
        EXPECT_EQ(su[h.line - 1].left(4).toStdString(), h.sym) << "line " << h.line;
        EXPECT_EQ(en[h.line - 1].left(4).toStdString(), h.sym) << "line " << h.line;
    }
}

TEST(ForecastHistory, OutcomesRunFrom1976To1996AndStopThere)
{
    const SeriesSet& s = longSeries();
    for (const HistoryVariable& h : kHistory) {
        ASSERT_TRUE(s.series.count(QString::fromLatin1(h.sym))) << h.sym;
        const ObsReT& rec = s.series.at(QString::fromLatin1(h.sym));
        for (int k = kHisFirst - 1; k <= kHisLast; ++k)
            EXPECT_NE(rec.Obs[static_cast<size_t>(k)], 0.0) << h.sym << " " << 1960 + k;
        for (int k = kHisLast + 1; k <= MaxObs; ++k)
            EXPECT_EQ(rec.Obs[static_cast<size_t>(k)], 0.0) << h.sym << " " << 1960 + k;
    }
}

TEST(ForecastHistory, OneBlockPerYearWithThreeForecastsOfNineVariables)
{
    const QStringList his = dataLines(QStringLiteral("hisorso.dat"));
    ASSERT_GE(his.size(), historyLine(kHisLastBlock, 9) + 1);
    for (int k = kHisFirst; k <= kHisLastBlock; ++k) {
        const bool forecast = k <= kHisLast + kHisExtra;
        const QString& captions = his[historyLine(k, 0)]; // the column-heading line
        EXPECT_EQ(captions.mid(16, 5).trimmed().toStdString(), std::to_string(1960 + k));
        for (int j = 1; j <= 9; ++j) {
            const QString& line = his[historyLine(k, j)];
            EXPECT_EQ(line.left(4).toStdString(), kHistory[j - 1].sym) << 1960 + k;
            for (int l = 0; l < 3; ++l) {
                const QString field = line.mid(28 + 7 * l, 7);
                if (!forecast) {
                    EXPECT_TRUE(field.trimmed().isEmpty()) << 1960 + k << " variable " << j;
                    continue;
                }
                bool ok = false;
                StrToRealQuiet(field.trimmed(), &ok);
                EXPECT_TRUE(ok) << 1960 + k << " variable " << j << " '" << field.toStdString() << "'";
                EXPECT_EQ(field.size(), 7);
                EXPECT_LE(field.trimmed().size(), 5);
                EXPECT_NE(field.back(), u' ') << "right-aligned: " << field.toStdString();
            }
        }
    }
}

TEST(ForecastHistory, ScoringIsNoForegoneConclusion)
{
    const QStringList his = dataLines(QStringLiteral("hisorso.dat"));
    ASSERT_GE(his.size(), historyLine(kHisLast, 9) + 1);
    const SeriesSet& s = longSeries();
    std::array<double, 3> all{};
    std::array<int, 3> leads{};
    for (int j = 1; j <= 9; ++j) {
        const HistoryVariable& h = kHistory[j - 1];
        ASSERT_TRUE(s.series.count(QString::fromLatin1(h.sym))) << h.sym;
        const ObsReT& rec = s.series.at(QString::fromLatin1(h.sym));
        std::array<double, 3> points{};
        for (int k = kHisFirst; k <= kHisLast; ++k) {
            const double a = historyOutcome(rec, h.level, k);
            std::array<double, 3> e{};
            for (int l = 0; l < 3; ++l) {
                bool ok = false;
                const double f = StrToRealQuiet(his[historyLine(k, j)].mid(28 + 7 * l, 7).trimmed(), &ok);
                e[static_cast<size_t>(l)] = std::fabs(f - a);
                // Forecasts follow the outcomes: no wild misses.
                EXPECT_LT(e[static_cast<size_t>(l)], h.level ? 4.0 : 15.0) << h.sym << " " << 1960 + k;
            }
            const double m = std::min({e[0], e[1], e[2]});
            const auto winners = std::count(e.begin(), e.end(), m);
            for (size_t l = 0; l < 3; ++l)
                if (e[l] == m)
                    points[l] += 1.0 / static_cast<double>(winners);
        }
        const double best = std::max({points[0], points[1], points[2]});
        for (size_t l = 0; l < 3; ++l) {
            all[l] += points[l];
            if (points[l] == best)
                ++leads[l];
        }
    }
    const double total = all[0] + all[1] + all[2];
    EXPECT_NEAR(total, 9.0 * (kHisLast - kHisFirst + 1), 1e-9);
    for (size_t l = 0; l < 3; ++l) {
        EXPECT_GT(all[l], 0.25 * total) << "forecaster " << l + 1;
        EXPECT_LT(all[l], 0.42 * total) << "forecaster " << l + 1;
        EXPECT_GE(leads[l], 1) << "forecaster " << l + 1 << " is best on no variable";
    }
}

// ---------------------------------------------------------------------------
// Policy environments
//
// The engine has no reader of the environment files yet; this is the smallest
// reader that follows the file's layout, enough to check the shipped files.

namespace {

struct GameVariable {
    QString sym;
    int k = 0;              // exogenous or endogenous model number
    bool instrument = false;
    bool percent = false;
    int upper[3]{}, lower[3]{}; // years 1, 2
    double target[3]{};
    double over[3]{}, under[3]{};
};

struct Environment {
    int nExPr = 0, nExLe = 0, nEnPr = 0, nEnLe = 0;
    std::vector<GameVariable> vars;
    QStringList problems;
};

// The text of a line before its first ";", trimmed, as a whole number.
int countBeforeComment(const QString& line, QStringList& problems)
{
    const qsizetype sc = line.indexOf(u';');
    if (sc < 0)
        problems << QStringLiteral("count line without ';' (reads as 0): ") + line;
    long long n = 0;
    if (!parseInteger(line.left(sc < 0 ? 0 : sc).trimmed(), &n))
        problems << QStringLiteral("count does not read: ") + line;
    return static_cast<int>(n);
}

Environment readEnvironment(const QString& name, const QStringList& headings)
{
    Environment env;
    const QStringList lines = dataLines(name);
    if (lines.size() < 5) {
        env.problems << QStringLiteral("too short");
        return env;
    }
    env.nExPr = countBeforeComment(lines[1], env.problems);
    env.nExLe = countBeforeComment(lines[2], env.problems);
    env.nEnPr = countBeforeComment(lines[3], env.problems);
    env.nEnLe = countBeforeComment(lines[4], env.problems);
    const int nExSc = env.nExPr + env.nExLe;
    const int nVaSc = nExSc + env.nEnPr + env.nEnLe;
    qsizetype at = 5;
    for (int i = 1; i <= nVaSc; ++i) {
        if (at + 1 >= lines.size()) {
            env.problems << QStringLiteral("file ends before game variable %1").arg(i);
            break;
        }
        GameVariable g;
        g.instrument = i <= nExSc;
        g.percent = i <= env.nExPr || (i > nExSc && i <= nExSc + env.nEnPr);
        QString rest = lines[at++].trimmed();
        rest = rest.mid(rest.indexOf(u' ') + 1).trimmed();
        g.sym = rest.left(4);
        qsizetype p = 0;
        for (qsizetype h = 0; h < headings.size() && p == 0; ++h)
            if (headings[h].left(4) == g.sym)
                p = h + 1;
        if (p == 0)
            env.problems << QStringLiteral("%1 is not in the heading file").arg(g.sym);
        if (g.instrument != (p <= NExo))
            env.problems << QStringLiteral("%1 is in the wrong part of the heading file").arg(g.sym);
        g.k = p <= NExo ? static_cast<int>(p) : static_cast<int>(p) - NExo;
        const QStringList f = rest.mid(rest.indexOf(u' ') + 1).simplified().split(u' ');
        // The last bound and the last target run to the end of the line.
        if (f.size() != (g.instrument ? 4 : 2))
            env.problems << QStringLiteral("%1: %2 numbers after the symbol").arg(g.sym).arg(f.size());
        if (g.instrument) {
            long long b[4]{};
            for (int n = 0; n < 4 && n < f.size(); ++n)
                if (!parseInteger(f[n], &b[n]))
                    env.problems << QStringLiteral("%1: bounds must be whole numbers").arg(g.sym);
            g.upper[1] = static_cast<int>(b[0]);
            g.upper[2] = static_cast<int>(b[1]);
            g.lower[1] = static_cast<int>(b[2]);
            g.lower[2] = static_cast<int>(b[3]);
        } else {
            bool ok1 = false, ok2 = false;
            g.target[1] = f.size() > 0 ? StrToRealQuiet(f[0], &ok1) : 0.0;
            g.target[2] = f.size() > 1 ? StrToRealQuiet(f[1], &ok2) : 0.0;
            if (!ok1 || !ok2)
                env.problems << QStringLiteral("%1: targets do not read").arg(g.sym);
        }
        // Weight line: trimmed, the running number cut off, five characters
        // skipped, then four weights, each ending at the next blank; a line that
        // ends right after a weight gives that weight as 0.
        QString w = lines[at++].trimmed();
        w = w.mid(w.indexOf(u' ') + 1);
        if (w.left(4) != g.sym || w.mid(4, 1) != QStringLiteral(" "))
            env.problems << QStringLiteral("%1: the weight line does not hold the symbol and one blank").arg(g.sym);
        w = w.mid(5).trimmed();
        double weights[4]{};
        qsizetype pos = 0;
        for (double& x : weights) {
            while (pos < w.size() && w[pos] == u' ')
                ++pos;
            const qsizetype end = w.indexOf(u' ', pos);
            if (end < 0) {
                env.problems << QStringLiteral("%1: a weight ends the line and reads as 0").arg(g.sym);
                break;
            }
            bool ok = false;
            x = StrToRealQuiet(w.mid(pos, end - pos), &ok);
            if (!ok || x < 0.0)
                env.problems << QStringLiteral("%1: '%2' is no weight").arg(g.sym, w.mid(pos, end - pos));
            pos = end;
        }
        g.over[1] = weights[0];
        g.over[2] = weights[1];
        g.under[1] = weights[2];
        g.under[2] = weights[3];
        env.vars.push_back(g);
    }
    return env;
}

// The game value of a variable in game year y (model year NNF - 2 + y).
double gameValue(const ModelState& m, const GameVariable& g, int y)
{
    const auto r = static_cast<size_t>(m.NNF - 2 + y);
    const auto k = static_cast<size_t>(g.k);
    const ModelArray& a = g.instrument ? m.X : m.Z;
    return g.percent ? PctChange(a[r - 1][k], a[r][k]) : a[r][k];
}

// Writes an instrument's game value of year y into the exogenous table as the
// game does: a percentage change keeps the second year's growth when the first
// year moves.
void setInstrument(ModelState& m, const GameVariable& g, int y, double v)
{
    const auto r = static_cast<size_t>(m.NNF - 2 + y);
    const auto k = static_cast<size_t>(g.k);
    const auto nnf = static_cast<size_t>(m.NNF);
    if (!g.percent) {
        m.X[r][k] = v;
        return;
    }
    const double q = m.X[nnf][k] / m.X[nnf - 1][k];
    m.X[r][k] = (1.0 + v / 100.0) * m.X[r - 1][k];
    if (y == 1)
        m.X[nnf][k] = q * m.X[nnf - 1][k];
}

// The loss of the targets (the easy mode's loss).
double targetLoss(const ModelState& m, const Environment& env)
{
    double loss = 0.0;
    for (const GameVariable& g : env.vars) {
        if (g.instrument)
            continue;
        for (int y = 1; y <= 2; ++y) {
            const double d = gameValue(m, g, y) - g.target[y];
            loss += (d > 0.0 ? g.over[y] : g.under[y]) * d * d;
        }
    }
    return loss;
}

struct EnvironmentCase {
    const char* file;
    int percentInstruments, levelInstruments;
    // A policy within the bounds that reaches the targets: game values of each
    // instrument in file order, year 1 then year 2.
    std::vector<double> policy;
};
const EnvironmentCase kEnvironments[] = {
    {"polenv01.DAT", 4, 1, {10, 1.25, 4, 4, 1, 1, 3.5, 3.5, 12.5, 12.5}},
    {"polenv02.DAT", 4, 1, {3.5, 3.5, 11, 1.25, 4, 4, 1.5, 1.5, 13, 13}},
    {"polenv03.DAT", 4, 1, {2, 2, 8, -1.75, 1, 1, 0, 0, 14, 14}},
    {"polenv04.DAT", 5, 1, {3, 3, 0, 4, -2, 4, 3, 3, 1, 1, 13.5, 13.5}},
    {"polenv05.DAT", 4, 1, {13, 3.25, 5, 5, 5, 5, 2, 2, 12.6, 12.6}},
};

} // namespace

TEST(PolicyEnvironments, FilesReadWithTheCountsTheGameAllows)
{
    const QStringList headings = dataLines(QStringLiteral("Vemla71.SSU"));
    const char* targets[] = {"QGDF", "QGDP", "UNMT", "FBAC"};
    for (const EnvironmentCase& c : kEnvironments) {
        const Environment env = readEnvironment(QString::fromLatin1(c.file), headings);
        EXPECT_TRUE(env.problems.isEmpty()) << c.file << ":\n" << env.problems.join(u'\n').toStdString();
        EXPECT_EQ(env.nExPr, c.percentInstruments) << c.file;
        EXPECT_EQ(env.nExLe, c.levelInstruments) << c.file;
        EXPECT_EQ(env.nEnPr, 2) << c.file;
        EXPECT_EQ(env.nEnLe, 2) << c.file;
        EXPECT_LE(env.nExPr + env.nExLe, 10) << c.file;
        ASSERT_EQ(env.vars.size(), static_cast<size_t>(env.nExPr + env.nExLe + 4)) << c.file;
        std::set<QString> instruments;
        for (size_t i = 0; i < env.vars.size(); ++i) {
            const GameVariable& g = env.vars[i];
            if (g.instrument) {
                EXPECT_TRUE(instruments.insert(g.sym).second) << c.file << ": " << g.sym.toStdString() << " twice";
                for (int y = 1; y <= 2; ++y)
                    EXPECT_LT(g.lower[y], g.upper[y]) << c.file << ": " << g.sym.toStdString();
            } else {
                EXPECT_EQ(g.sym.toStdString(), targets[i - (env.vars.size() - 4)]) << c.file;
            }
        }
        // Overshooting unemployment costs more than undershooting it.
        const GameVariable& u = env.vars[env.vars.size() - 2];
        for (int y = 1; y <= 2; ++y)
            EXPECT_GT(u.over[y], u.under[y]) << c.file;
    }
}

TEST(PolicyEnvironments, TargetsAreReachableButNotByTheBasicForecast)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.sink.messages.join(u'\n').toStdString();
    const ModelState basic = s.session.model;
    const QStringList headings = dataLines(QStringLiteral("Vemla71.SSU"));
    // Each environment on its own, so that one broken file does not hide the others.
    auto check = [&](const EnvironmentCase& c) {
        const Environment env = readEnvironment(QString::fromLatin1(c.file), headings);
        ASSERT_TRUE(env.problems.isEmpty()) << c.file;
        // The zero alternative: the basic forecast's instruments lie within the
        // bounds, and its targets miss.
        for (const GameVariable& g : env.vars)
            if (g.instrument)
                for (int y = 1; y <= 2; ++y) {
                    const double v = gameValue(basic, g, y);
                    EXPECT_GE(v, g.lower[y]) << c.file << ": " << g.sym.toStdString() << " year " << y;
                    EXPECT_LE(v, g.upper[y]) << c.file << ": " << g.sym.toStdString() << " year " << y;
                }
        const double zero = targetLoss(basic, env);
        EXPECT_GT(zero, 1.0) << c.file;

        // A policy within the bounds brings the loss close to nothing.
        ModelState& m = s.session.model;
        m = basic;
        size_t n = 0;
        for (const GameVariable& g : env.vars)
            if (g.instrument)
                for (int y = 1; y <= 2; ++y) {
                    ASSERT_LT(n, c.policy.size()) << c.file;
                    const double v = c.policy[n++];
                    EXPECT_GE(v, g.lower[y]) << c.file << ": " << g.sym.toStdString();
                    EXPECT_LE(v, g.upper[y]) << c.file << ": " << g.sym.toStdString();
                    setInstrument(m, g, y, v);
                }
        EXPECT_EQ(n, c.policy.size()) << c.file;
        const SolveResult r = s.session.resolve();
        ASSERT_TRUE(r.ok()) << c.file;
        for (int i = m.NND + 1; i <= m.NNF; ++i)
            EXPECT_LT(m.IterCount[static_cast<size_t>(i)], 50) << c.file << " year " << i;
        const double reached = targetLoss(m, env);
        // What the policy reaches, for whoever sets the targets anew after remaking
        // the data: the targets are these values, rounded.
        std::string outcome;
        for (const GameVariable& g : env.vars)
            if (!g.instrument)
                outcome += QStringLiteral(" %1 %2 %3").arg(g.sym).arg(gameValue(m, g, 1), 0, 'f', 2).arg(gameValue(m, g, 2), 0, 'f', 2).toStdString();
        std::printf("%s: the policy reaches%s (loss %.4f, the zero alternative's %.2f)\n", c.file, outcome.c_str(), reached, zero);
        EXPECT_LT(reached, 0.1 * zero) << c.file << ": zero alternative " << zero << "; the policy reaches" << outcome;
    };
    for (const EnvironmentCase& c : kEnvironments)
        check(c);
}

// Every instrument moves at least one target by a tenth (the game shows targets
// with one decimal) somewhere within its bounds, in the basic theories: an
// instrument that only enters the public deficit teaches a student nothing in a
// game scored on growth, prices, unemployment and the trade balance.
TEST(PolicyEnvironments, EveryInstrumentMovesATarget)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.sink.messages.join(u'\n').toStdString();
    // Exact solves: a sweep that stops at the one percent rule leaves a few
    // hundredths of noise in the targets, as large as a small instrument's effect.
    ASSERT_TRUE(s.session.setExactSolution(true).ok());
    const ModelState basic = s.session.model;
    const QStringList headings = dataLines(QStringLiteral("Vemla71.SSU"));
    for (const EnvironmentCase& c : kEnvironments) {
        const Environment env = readEnvironment(QString::fromLatin1(c.file), headings);
        ASSERT_TRUE(env.problems.isEmpty()) << c.file;
        for (const GameVariable& g : env.vars) {
            if (!g.instrument)
                continue;
            double largest = 0.0;
            for (const bool up : {true, false}) {
                ModelState& m = s.session.model;
                m = basic;
                for (int y = 1; y <= 2; ++y)
                    setInstrument(m, g, y, up ? g.upper[y] : g.lower[y]);
                ASSERT_TRUE(s.session.resolve().ok()) << c.file << ": " << g.sym.toStdString();
                for (const GameVariable& t : env.vars)
                    if (!t.instrument)
                        for (int y = 1; y <= 2; ++y)
                            largest = std::max(largest, std::fabs(gameValue(m, t, y) - gameValue(basic, t, y)));
            }
            EXPECT_GE(largest, 0.1) << c.file << ": " << g.sym.toStdString() << " moves no target, at most " << largest;
        }
    }
    s.session.model = basic;
    ASSERT_TRUE(s.session.setExactSolution(false).ok());
}

// No environment rewards a response of the model that has the other sign than a
// textbook's: raising an instrument from the basic forecast moves the price target
// the way a first course teaches (spending, public jobs and wages, world demand and
// foreign prices raise prices; a higher income tax rate lowers them). The indirect
// tax rate and subsidies, whose price effects in this model run the other way (the
// Vemla course's "What the Orso model leaves out"), are no instruments of the game.
TEST(PolicyEnvironments, InstrumentsMovePricesTheTextbooksWay)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.sink.messages.join(u'\n').toStdString();
    ASSERT_TRUE(s.session.setExactSolution(true).ok());
    const ModelState basic = s.session.model;
    const QStringList headings = dataLines(QStringLiteral("Vemla71.SSU"));
    const std::map<QString, int> textbook{{QStringLiteral("CECF"), 1}, {QStringLiteral("CELF"), 1}, {QStringLiteral("EPUT"), 1},
                                          {QStringLiteral("WPUC"), 1}, {QStringLiteral("QGEF"), 1}, {QStringLiteral("XGSP"), 1},
                                          {QStringLiteral("MGSP"), 1}, {QStringLiteral("TDRT"), -1}, {QStringLiteral("TIRT"), 1},
                                          {QStringLiteral("TSUC"), -1}};
    for (const EnvironmentCase& c : kEnvironments) {
        const Environment env = readEnvironment(QString::fromLatin1(c.file), headings);
        ASSERT_TRUE(env.problems.isEmpty()) << c.file;
        const GameVariable* prices = nullptr;
        for (const GameVariable& g : env.vars)
            if (!g.instrument && g.sym == QStringLiteral("QGDP"))
                prices = &g;
        ASSERT_TRUE(prices) << c.file;
        for (const GameVariable& g : env.vars) {
            if (!g.instrument)
                continue;
            ASSERT_TRUE(textbook.count(g.sym)) << c.file << ": " << g.sym.toStdString() << " has no textbook sign here";
            ModelState& m = s.session.model;
            m = basic;
            // One step up in the first forecast year: a point of a rate, a per cent
            // more of a percentage instrument.
            setInstrument(m, g, 1, gameValue(basic, g, 1) + 1.0);
            ASSERT_TRUE(s.session.resolve().ok()) << c.file << ": " << g.sym.toStdString();
            const double move = gameValue(m, *prices, 1) - gameValue(basic, *prices, 1);
            // The public wage bill is not household income here: it works through
            // the unit labour cost and lowers price growth by a hair, too little to
            // serve against the price target (the game's help page says so).
            if (g.sym == QStringLiteral("WPUC"))
                EXPECT_LT(std::fabs(move), 0.05) << c.file << ": WPUC moves price growth by " << move;
            else
                EXPECT_GT(move * textbook.at(g.sym), 0.0) << c.file << ": " << g.sym.toStdString() << " moves price growth by " << move;
        }
    }
    s.session.model = basic;
    ASSERT_TRUE(s.session.setExactSolution(false).ok());
}

// ---------------------------------------------------------------------------
// The basic forecast

TEST(BasicForecast, IsBelievableInBothForecastYears)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.sink.messages.join(u'\n').toStdString();
    const ModelState& m = s.session.model;
    for (int i = m.NND + 1; i <= m.NNF; ++i) {
        const auto r = static_cast<size_t>(i);
        const int year = m.calendarYear(i);
        const double growth = PctChange(m.Z[r - 1][1], m.Z[r][1]);
        const double inflation = PctChange(m.Z[r - 1][2], m.Z[r][2]);
        EXPECT_GE(growth, 1.0) << year;
        EXPECT_LE(growth, 5.0) << year;
        EXPECT_GE(inflation, 0.0) << year;
        EXPECT_LE(inflation, 5.0) << year;
        EXPECT_GE(m.Z[r][3], 4.0) << year;
        EXPECT_LE(m.Z[r][3], 15.0) << year;
        EXPECT_GE(m.Z[r][4], -5.0) << year;
        EXPECT_LE(m.Z[r][4], 10.0) << year;
    }
}

// The assumptions of the forecast years are ordinary: the labour force grows by
// less than 2 % a year and no assumption given as a percentage change moves by
// more than 12 %.
TEST(BasicForecast, AssumptionsWithinOrdinaryRanges)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.sink.messages.join(u'\n').toStdString();
    const ModelState& m = s.session.model;
    for (int i = m.NND + 1; i <= m.NNF; ++i) {
        const auto r = static_cast<size_t>(i);
        const int year = m.calendarYear(i);
        for (size_t v = 1; v <= NExo; ++v) {
            const double growth = PctChange(m.X[r - 1][v], m.X[r][v]);
            if (m.XTyp[v] == 1) {
                EXPECT_LE(std::fabs(growth), 12.0) << m.XSym[v].toStdString() << " in " << year;
            }
            if (m.XSym[v] == QStringLiteral("LFOT")) {
                EXPECT_LT(growth, 2.0) << "labour force in " << year;
            }
        }
    }
}

TEST(BasicForecast, LevelCorrectionFactorsStayWithinTenPercent)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.sink.messages.join(u'\n').toStdString();
    ModelState m = s.session.model;
    ASSERT_TRUE(GetSolution(m, m.NND, m.NNF, 1).ok());
    const auto nnd = static_cast<size_t>(m.NND);
    // A variable with a correction in the forecast is solved in the base year with
    // the correction left from the last forecast year, not by its equation, so its
    // factor says nothing about how the data meet the equations (YENC: its
    // correction of 3.5 % against a rise of a quarter in the data's base year).
    std::set<QString> corrected;
    for (size_t c = 1; c <= NCorr; ++c)
        for (int i = m.NND + 1; i <= m.NNF; ++i)
            if (m.CP[static_cast<size_t>(i)][c] != 0.0)
                corrected.insert(m.CPSym[c]);
    for (size_t j = 1; j <= NEndo; ++j) {
        if (m.YD[nnd][j] == 0.0 || corrected.count(m.ZSym[j]))
            continue;
        const double f = m.Z[nnd][j] / m.YD[nnd][j];
        EXPECT_GT(f, 0.9) << m.ZSym[j].toStdString();
        EXPECT_LT(f, 1.1) << m.ZSym[j].toStdString();
    }
}

// The rules a teacher reads in the years a student sees (1996-2005), in the slump
// of 1991-93, in the wage data and in the theories' agreement, as one table: what
// each rule finds broken must be among the years it has given way in, where a rule
// of higher rank or the model's fixed equations leave no room (data/README.md,
// "The years a student sees").
TEST(BundledSeries, TheYearsAStudentSeesKeepTheTeachersRules)
{
    Started s;
    ASSERT_TRUE(s.ok) << s.sink.messages.join(u'\n').toStdString();
    const ModelState& m = s.session.model;
    const SeriesSet& data = modelSeries();
    // A value of the data (up to 2003) or of the basic forecast (2004-2005).
    auto v = [&](const char* sym, int year) {
        const QString name = QString::fromLatin1(sym);
        if (year <= 2003)
            return data.series.at(name).Obs[static_cast<size_t>(year - data.firstYear + 1)];
        for (int i = m.NND + 1; i <= m.NNF; ++i)
            if (m.calendarYear(i) == year) {
                const auto r = static_cast<size_t>(i);
                for (size_t k = 1; k <= NEndo; ++k)
                    if (m.ZSym[k].trimmed() == name)
                        return m.Z[r][k];
                for (size_t k = 1; k <= NExo; ++k)
                    if (m.XSym[k].trimmed() == name)
                        return m.X[r][k];
            }
        ADD_FAILURE() << sym << " " << year;
        return 0.0;
    };
    auto growth = [&](const char* sym, int year) { return PctChange(v(sym, year - 1), v(sym, year)); };
    auto share = [&](const char* sym, int year) { return 100.0 * v(sym, year) / v("QGDC", year); };
    auto everyYear = [](const std::function<bool(int)>& broken) {
        std::vector<int> years;
        for (int y = 1996; y <= 2005; ++y)
            if (broken(y))
                years.push_back(y);
        return years;
    };
    // The basic wage equation's unemployment term, re-estimated (its t-value).
    const QString listing = readTextLines(dataFile(QStringLiteral("VemlaReg-EN.txt"))).value_or(QStringList{}).join(u'\n');
    const qsizetype block = listing.indexOf(QStringLiteral("Key:   WAVC-T2"));
    ASSERT_GE(block, 0);
    const qsizetype term = listing.indexOf(QStringLiteral("UNMN#"), block);
    const double phillipsT = listing.mid(listing.indexOf(u'{', term) + 1, 12).simplified().section(u' ', 0, 0).toDouble();
    // The exogenous series given as percentage changes, but world demand and the
    // foreign prices.
    std::vector<QString> steady;
    for (size_t k = 1; k <= NExo; ++k) {
        const QString sym = m.XSym[k].trimmed();
        if (m.XTyp[k] == 1 && sym != QStringLiteral("QGEF") && sym != QStringLiteral("MGSP") && sym != QStringLiteral("XGSP"))
            steady.push_back(sym);
    }

    struct Rule {
        const char* what;
        std::function<std::vector<int>()> broken; // the years that break it (0: the rule as a whole)
        std::set<int> givenWay;                    // where it gives way
    };
    const Rule rules[] = {
        {"subsidies at most 3 % of GDP", [&] { return everyYear([&](int y) { return share("TSUC", y) > 3.0; }); }, {}},
        // The GDP deflator's jumps of 1996 and 1999 come from the volume discrepancy
        // and import prices the fit of the agreement leaves.
        {"GDP deflator rises 0-5 %", [&] { return everyYear([&](int y) { return growth("QGDP", y) < 0.0 || growth("QGDP", y) > 5.0; }); }, {1996, 1999}},
        {"consumer prices rise 0-5 %", [&] { return everyYear([&](int y) { return growth("CETP", y) < 0.0 || growth("CETP", y) > 5.0; }); }, {1997}},
        {"average wage rises 1-8 %", [&] { return everyYear([&](int y) { return growth("WAVC", y) < 1.0 || growth("WAVC", y) > 8.0; }); }, {}},
        {"long rate above inflation in all but two years", [&] {
             const std::vector<int> years = everyYear([&](int y) { return v("RINT", y) <= std::max(growth("QGDP", y), growth("CETP", y)); });
             return years.size() > 2 ? years : std::vector<int>{};
         }, {}},
        {"exogenous series move under 12 % a year, the labour force under 2 %", [&] {
             return everyYear([&](int y) {
                 for (const QString& sym : steady)
                     if (std::fabs(growth(sym.toLatin1().constData(), y)) > (sym == QStringLiteral("LFOT") ? 2.0 : 12.0))
                         return true;
                 return false;
             });
         }, {2003}},
        {"net saving within 6 % of GDP", [&] { return everyYear([&](int y) { return std::fabs(share("SNNC", y)) > 6.0; }); }, {}},
        {"unemployment does not rise at growth above 3 %, nor fall at growth below 1 %", [&] {
             return everyYear([&](int y) {
                 const double g = growth("QGDF", y), du = v("UNMT", y) - v("UNMT", y - 1);
                 return (g > 3.0 && du > 0.0) || (g < 1.0 && du < 0.0);
             });
         }, {1996}},
        {"imports fall in the slump", [&] {
             const bool fall = growth("MGSF", 1991) < 0.0 || growth("MGSF", 1992) < 0.0 || growth("MGSF", 1993) < 0.0;
             return fall ? std::vector<int>{} : std::vector<int>{0};
         }, {}},
        {"the slump's deficit comes from taxes and transfers", [&] {
             auto rise = [&](const char* sym) { return share(sym, 1993) - share(sym, 1990); };
             const double deficit = rise("GDEC"), taxes = -(rise("TDIC") + rise("TINC")), transfers = rise("GTRC"), other = -rise("GORC");
             const bool ok = taxes + transfers >= 0.5 * deficit && other <= taxes + transfers;
             return ok ? std::vector<int>{} : std::vector<int>{0};
         }, {}},
        // t <= -2 gives way to the rule that no t-value of the basic regressions
        // reaches 100: the price term's t grows as the wage shocks shrink, and so
        // does this one, about 60 times more slowly.
        {"a Phillips curve in the wage data (t <= -1.5)", [&] { return phillipsT <= -1.5 ? std::vector<int>{} : std::vector<int>{0}; }, {}},
    };
    for (const Rule& rule : rules)
        for (int year : rule.broken())
            EXPECT_TRUE(rule.givenWay.count(year)) << rule.what << (year ? " in " + std::to_string(year) : std::string());

    // On the data of 2003, every alternative theory's own variable (one sweep from
    // the data, no corrections) lies within 10 % of the data, prices and wages
    // within 4 %. Investment theory 4 gives way (up to 15 %): it meets the basic
    // theory only at a factor income that pinning would bend the last years to.
    {
        const auto t = static_cast<size_t>(m.NND);
        for (size_t e = 1; e <= NTheo; ++e) {
            const auto k = static_cast<size_t>(TheoEq[e]);
            for (int d = 1; d <= m.nAlt[k]; ++d) {
                ByteTable path = m.Path;
                path[k] = static_cast<std::uint8_t>(d);
                ModelArray z = m.YD;
                ASSERT_TRUE(EvaluateEquations(m.NND, path, m.X, CorrRow{}, z, m.YD[t], m.YD).ok());
                const double off = 100.0 * (z[t][k] / m.YD[t][k] - 1.0);
                std::printf("%s theory %d in 2003: %+.2f %% against the data\n", m.ZSym[k].trimmed().toLatin1().constData(), d, off);
                if (d != m.Path[k]) {
                    const double bound = k == 2 || k == 44 ? 4.0 : k == 26 && d == 4 ? 15.0 : 10.0;
                    EXPECT_LE(std::fabs(off), bound) << m.ZSym[k].toStdString() << " theory " << d << " in 2003";
                }
            }
        }
    }

    // Switched alone, every alternative theory starts from the observed base year
    // (the level adjustment carries its own base-year residual into the forecast),
    // and its own variable's growth stays within 10 points of the basic forecast's.
    // Price theory 2 is a growth equation: its residual of 2003 goes on in every
    // year's growth, which puts it furthest from the basic forecast.
    ModelState& run = s.session.model;
    const ModelState basic = run;
    const QString code = basic.theoryCode();
    for (size_t e = 1; e <= NTheo; ++e) {
        const auto k = static_cast<size_t>(TheoEq[e]);
        for (int d = 1; d <= basic.nAlt[k]; ++d) {
            if (d == basic.Path[k])
                continue;
            run = basic;
            QString alt = code;
            alt[static_cast<qsizetype>(e - 1)] = QChar(u'0' + d);
            QString error;
            ASSERT_TRUE(SetTheoryCode(run, alt, &error)) << error.toStdString();
            ASSERT_TRUE(s.session.resolve().ok()) << alt.toStdString();
            EXPECT_EQ(run.Z[static_cast<size_t>(run.NND)], run.YD[static_cast<size_t>(run.NND)]) << alt.toStdString();
            for (int i = run.NND + 1; i <= run.NNF; ++i) {
                const auto r = static_cast<size_t>(i);
                const double own = PctChange(run.Z[r - 1][k], run.Z[r][k]), base = PctChange(basic.Z[r - 1][k], basic.Z[r][k]);
                std::printf("%s theory %d in %d: %+.2f points of growth against the basic forecast\n", basic.ZSym[k].trimmed().toLatin1().constData(), d,
                            run.calendarYear(i), own - base);
                EXPECT_LE(std::fabs(own - base), 10.0) << basic.ZSym[k].toStdString() << " theory " << d << " in " << run.calendarYear(i);
            }
        }
    }
}
