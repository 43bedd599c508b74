// The trend statistics: observation windows, least-squares trends, the summary
// line, displayed values, the chart scale and derived series.
#include "trend/stats.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace vemla;

namespace {

ObsReT series(std::initializer_list<std::pair<int, double>> values, int nDr = 1)
{
    ObsReT r;
    r.Syr = QStringLiteral("TEST");
    r.nDr = nDr;
    r.Unr = QStringLiteral("bn 2000");
    for (const auto& [i, v] : values)
        r.Obs[static_cast<size_t>(i)] = v;
    return r;
}

// Observations from..to growing by `growth` per cent from `start`.
ObsReT growing(int from, int to, double start, double growth)
{
    ObsReT r = series({});
    double v = start;
    for (int i = from; i <= to; ++i, v *= 1 + growth / 100)
        r.Obs[static_cast<size_t>(i)] = v;
    return r;
}

} // namespace

TEST(TrendStats, WindowsOfASeriesWithLeadingZeros)
{
    struct Case {
        int from, to, NN1, NNN, NN25, NN10;
    };
    const Case cases[] = {
        {6, 39, 6, 39, 15, 30},  // zeros before 1976, last value 2009
        {1, 8, 1, 8, 1, 1},      // only 8 observations: both trends cover the whole series
        {1, 33, 1, 33, 9, 24},   // the model's series file
    };
    for (const Case& c : cases) {
        TrendParams p;
        CalculateParametres(growing(c.from, c.to, 100, 2), DisplayMode{}, false, p);
        EXPECT_EQ(p.NN1, c.NN1);
        EXPECT_EQ(p.NNN, c.NNN);
        EXPECT_EQ(p.NN25, c.NN25);
        EXPECT_EQ(p.NN10, c.NN10);
    }
    int NN1 = 0, NNN = 0;
    DefineNN1NNN(series({}), NN1, NNN);
    EXPECT_EQ(NN1, 40);
    EXPECT_EQ(NNN, 40);
}

TEST(TrendStats, LeastSquaresTrend)
{
    const ObsReT r = series({{1, 100}, {2, 110}, {3, 121}});
    double B = 0, C = 0;
    Trend(1, 3, r.Obs, B, C, 2);
    EXPECT_NEAR(std::exp(C), 1.1, 1e-12);
    EXPECT_NEAR(std::exp(B + C), 100, 1e-9);
    Trend(1, 3, r.Obs, B, C, 1);
    EXPECT_DOUBLE_EQ(C, 10.5);
    EXPECT_NEAR(B, 331.0 / 3 - 2 * 10.5, 1e-12); // the mean less the slope times the mean index

    // One observation: no slope, the value (or its logarithm) as the constant.
    Trend(2, 2, r.Obs, B, C, 1);
    EXPECT_EQ(C, 0);
    EXPECT_EQ(B, 110);
    Trend(2, 2, r.Obs, B, C, 2);
    EXPECT_EQ(C, 0);
    EXPECT_DOUBLE_EQ(B, std::log(110.0));

    // An empty range gives zeros; a value <= 0 in an exponential fit leaves B and C.
    Trend(3, 2, r.Obs, B, C, 1);
    EXPECT_EQ(B, 0);
    EXPECT_EQ(C, 0);
    B = 7;
    C = 8;
    Trend(1, 4, r.Obs, B, C, 2);
    EXPECT_EQ(B, 7);
    EXPECT_EQ(C, 8);
}

TEST(TrendStats, TrendSummaryLine)
{
    TrendSummary s;
    // Ten per cent a year over the whole series: both windows show 10.0 %.
    const ObsReT exp10 = growing(1, 39, 100, 10);
    EXPECT_EQ(TrendLine(1971, 15, 39, 1, exp10.Obs, 1970, s), QStringLiteral("ExpTrend: 1985-09 10.0%, 2000-09 10.0%"));
    EXPECT_EQ(s.TrLE25, 2);
    EXPECT_NEAR(s.TrB25, 1.1, 1e-12);
    EXPECT_EQ(s.TrYr25, 1985);
    EXPECT_EQ(s.TrYr10, 2000);
    EXPECT_EQ(s.TrYrEnd, 2009);

    // One negative value: a linear trend with the series' decimals.
    ObsReT lin = series({}, 2);
    for (int i = 1; i <= 33; ++i)
        lin.Obs[static_cast<size_t>(i)] = 2.0 * i;
    lin.Obs[20] = -1;
    const QString text = TrendLine(1971, 9, 33, 2, lin.Obs, 1970, s);
    EXPECT_TRUE(text.startsWith(QStringLiteral("LinTrend: 1979-03 "))) << qPrintable(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral(", 1994-03 2.00"))) << qPrintable(text);
    EXPECT_EQ(s.TrLE25, 1);

    // A series of zeros has no trend.
    EXPECT_EQ(TrendLine(1971, 1, 40, 0, series({}).Obs, 1970, s), QStringLiteral(" "));
}

TEST(TrendStats, DisplayedValuesAndScale)
{
    ObsReT r = series({{1, 100}, {2, 104}, {3, 104}});
    DisplayMode pct;
    pct.TreLevel = false;
    EXPECT_TRUE(IsGap(DisplayedValue(r.Obs, 1, 1, pct))); // the first observation has no change
    EXPECT_NEAR(DisplayedValue(r.Obs, 2, 1, pct), 4, 1e-12);
    DisplayMode diff = pct;
    diff.Differenssi = true;
    EXPECT_EQ(DisplayedValue(r.Obs, 2, 1, diff), -4);   // previous minus current
    DisplayMode log;
    log.Logaritmi = true;
    EXPECT_DOUBLE_EQ(DisplayedValue(r.Obs, 2, 1, log), std::log(104.0));

    // The scale takes in zero, the values, both trends and the trend forecast.
    TrendParams p;
    CalculateParametres(growing(1, 33, 100, 5), DisplayMode{}, false, p);
    EXPECT_EQ(p.TreMin, 0);
    const double forecast2 = TrendForecast(p, growing(1, 33, 100, 5).Obs, 2, DisplayMode{});
    EXPECT_NEAR(forecast2, growing(1, 35, 100, 5).Obs[35], 1e-6);
    EXPECT_GE(p.TreMax, forecast2);
    EXPECT_EQ(p.TreDec, 1);
    EXPECT_EQ(p.LE10, 2);

    // A value <= 0 switches logarithms off and fits linearly.
    ObsReT neg = growing(1, 33, 100, 5);
    neg.Obs[30] = -3;
    DisplayMode wantsLog;
    wantsLog.Logaritmi = true;
    CalculateParametres(neg, wantsLog, false, p);
    EXPECT_TRUE(p.logaritmiUnchecked);
    EXPECT_EQ(p.LE25, 1);
    EXPECT_EQ(p.TreMin, -3);
    EXPECT_EQ(p.TreUnit, QStringLiteral("bn 2000")); // the series' own unit in levels

    // Percentage mode: the trend values and the forecast are the windows' means.
    CalculateParametres(growing(1, 33, 100, 5), pct, false, p);
    EXPECT_NEAR(p.Mean10, 5, 1e-9);
    EXPECT_NEAR(TrendForecast(p, r.Obs, 1, pct), 5, 1e-9);
    EXPECT_NEAR(DisplayedTrendValue(p, 25, 12, pct), p.Mean25, 0);
    EXPECT_EQ(p.TreUnit, QStringLiteral("  %         "));
}

TEST(TrendStats, DerivedSeries)
{
    ObsReT a = series({{1, 10}, {2, 20}, {3, 30}, {4, 5}}, 1);
    a.Syr = QStringLiteral("WAGE");
    ObsReT b = series({{1, 2}, {2, 0}, {3, 3}, {4, 7}}, 2);
    b.Syr = QStringLiteral("PRIC");
    const ObsReT q = DerivedSeries(a, b, 3, DerivedOp::Quotient, QStringLiteral("osamäärä"));
    EXPECT_EQ(q.Syr, QStringLiteral("WAG/"));
    EXPECT_EQ(q.nDr, 3);
    EXPECT_EQ(q.Hdr.trimmed(), QStringLiteral("WAGE/PRIC"));
    EXPECT_EQ(q.Hdr.size(), 46);
    EXPECT_EQ(q.Unr, QStringLiteral("osamäärä    "));
    EXPECT_EQ(q.Sor, q.Hdr.left(15));
    EXPECT_EQ(q.Obs[1], 5);
    EXPECT_EQ(q.Obs[2], 9999.9); // a zero divisor
    EXPECT_EQ(q.Obs[4], 7);      // above NNN the second series' value stays
    const ObsReT p = DerivedSeries(a, b, 4, DerivedOp::Product, QStringLiteral("tulo"));
    EXPECT_EQ(p.Syr, QStringLiteral("WAG*"));
    EXPECT_EQ(p.nDr, 1);
    EXPECT_EQ(p.Obs[3], 90);
    EXPECT_EQ(DerivedSeries(a, b, 4, DerivedOp::Sum, QString()).Obs[4], 12);
    EXPECT_EQ(DerivedSeries(a, b, 4, DerivedOp::Difference, QString()).Obs[4], -2);
}

// A gap inside a series (a year a CSV table leaves empty): the trends, the means
// and the scale are those of the years with values, and the summary stays
// exponential.
TEST(TrendStats, GapsAreLeftOutOfTheStatistics)
{
    ObsReT gapped = growing(1, 20, 100, 5);
    const double left = gapped.Obs[12];
    gapped.Obs[12] = GapValue;
    gapped.Obs[1] = GapValue; // a leading gap starts the series later, like a leading zero
    int NN1 = 0, NNN = 0;
    DefineNN1NNN(gapped, NN1, NNN);
    EXPECT_EQ(NN1, 2);
    EXPECT_EQ(NNN, 20);

    // The fit over the years with values is the exact 5 % line, as without the gap.
    double B = 0, C = 0;
    Trend(2, 20, gapped.Obs, B, C, 2);
    EXPECT_NEAR(std::exp(C), 1.05, 1e-12);
    Trend(2, 20, gapped.Obs, B, C, 1);
    EXPECT_TRUE(std::isfinite(B) && std::isfinite(C));
    ObsReT onlyGaps = series({});
    onlyGaps.Obs[3] = onlyGaps.Obs[4] = GapValue;
    Trend(3, 4, onlyGaps.Obs, B, C, 1);
    EXPECT_EQ(B, 0);
    EXPECT_EQ(C, 0);

    TrendSummary s;
    EXPECT_EQ(TrendLine(1971, NN1, NNN, 1, gapped.Obs, 1970, s), QStringLiteral("ExpTrend: 1972-90  5.0%, 1981-90  5.0%"));

    // Percentage changes: the year of the gap and the year after it have none; the
    // means are over the 5 % changes left.
    DisplayMode pct;
    pct.TreLevel = false;
    EXPECT_TRUE(IsGap(DisplayedValue(gapped.Obs, 12, NN1, pct)));
    EXPECT_TRUE(IsGap(DisplayedValue(gapped.Obs, 13, NN1, pct)));
    TrendParams p;
    CalculateParametres(gapped, pct, false, p);
    EXPECT_NEAR(p.Mean10, 5, 1e-9);
    EXPECT_NEAR(p.Mean25, 5, 1e-9); // the first year has no change: it is left out, not counted as 0
    EXPECT_TRUE(std::isfinite(p.TreMax));

    // Levels: the scale ignores the gap; a gap is no reason to leave logarithms.
    DisplayMode levels;
    CalculateParametres(gapped, levels, false, p);
    EXPECT_FALSE(p.logaritmiUnchecked);
    EXPECT_EQ(p.TreMin, 0);
    EXPECT_GE(p.TreMax, gapped.Obs[20]);
    EXPECT_EQ(p.LE10, 2);
    EXPECT_GT(left, 0);
}

// A derived series is a gap wherever either series is, even a quotient by zero.
TEST(TrendStats, DerivedSeriesKeepTheGaps)
{
    ObsReT a = series({{1, 10}, {2, 20}, {3, 30}});
    ObsReT b = series({{1, 2}, {2, 0}, {3, 3}});
    a.Obs[1] = GapValue;
    b.Obs[3] = GapValue;
    for (DerivedOp op : {DerivedOp::Product, DerivedOp::Quotient, DerivedOp::Sum, DerivedOp::Difference}) {
        const ObsReT r = DerivedSeries(a, b, 3, op, QString());
        EXPECT_TRUE(IsGap(r.Obs[1])) << DerivedOpChar(op).toLatin1();
        EXPECT_FALSE(IsGap(r.Obs[2])) << DerivedOpChar(op).toLatin1();
        EXPECT_TRUE(IsGap(r.Obs[3])) << DerivedOpChar(op).toLatin1();
    }
    EXPECT_EQ(DerivedSeries(a, b, 3, DerivedOp::Quotient, QString()).Obs[2], 9999.9);
}
