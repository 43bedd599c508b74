#pragma once
// The numbers behind the trend charts: first and last observation of a series,
// least-squares trends (linear, or exponential fitted to the logarithms), the
// values on display (levels, logarithms, percentage changes, differences), the
// scale a chart must show, the two-year trend forecast and derived series.
//
// Observations are indexed 1..40; observation i belongs to the year Yr0 + i. The
// time variable of every trend is the index itself, so a trend y = B + C*i has its
// constant in the year Yr0 (1970 for the model's series file).
//
// A series of a series file starts and ends where its values do: the years before
// its first and after its last observation hold zeros. A CSV table can also leave a
// year out inside a series: that gap is NaN (IsGap). The first and last observation
// are never gaps; trends, means and the scale are taken over the years that have
// values; a displayed value next to a gap (a change from a gap) is a gap too.
//
// Trend(i1, ii): ordinary least squares of y on t over t = i1..ii,
//   d = Stt - St^2/n,  C = (Sty - St*Sy/n) / d,  B = Sy/n - C*St/n,
// with y = A[t] (linear, LE = 1) or y = ln A[t] (exponential, LE = 2). The trend
// value at i is B + C*i or exp(B + C*i); an exponential trend grows by
// (exp(C) - 1) * 100 per cent a year.

#include "core/seriesfile.h"

#include <QString>
#include <array>
#include <cmath>
#include <limits>

namespace vemla {

using ObsArT = std::array<double, MaxObs + 1>; // 1-based

// A year without a value (an empty cell of a CSV table).
inline bool IsGap(double v)
{
    return std::isnan(v);
}
inline constexpr double GapValue = std::numeric_limits<double>::quiet_NaN();

// First and last observation that is neither zero nor a gap; a series of zeros and
// gaps gives 40 and 40.
void DefineNN1NNN(const ObsReT& rec, int& NN1, int& NNN);

// Least-squares trend of A over the years of i1..ii that are not gaps, in form LE
// (1 linear, 2 exponential). An empty range (or one of gaps only) gives B = C = 0. A
// value <= 0 in an exponential fit leaves B and C as they were.
void Trend(int i1, int ii, const ObsArT& A, double& B, double& C, int LE);

// What the trend summary leaves for the clipboard text.
struct TrendSummary {
    double TrA25 = 0, TrB25 = 0, TrA10 = 0, TrB10 = 0;
    int TrLE25 = 1, TrLE10 = 1;
    int TrYr25 = 0, TrYr10 = 0, TrYrEnd = 0;
};

// The one-line trend summary of X over NN1..NNN ("ExpTrend: 1979-03  2.3%, ..." or
// "LinTrend: ..."); a single blank for a series of zeros. Yr1 is the year of
// observation 1, Nd the series' decimals, Yr0 the year before observation 1.
QString TrendLine(int Yr1, int NN1, int NNN, int Nd, const ObsArT& X, int Yr0, TrendSummary& summary);

// How the values of a chart are shown.
struct DisplayMode {
    bool TreLevel = true;     // levels; false: percentage changes
    bool Logaritmi = false;   // levels as natural logarithms
    bool Differenssi = false; // instead of percentage changes: previous minus current
};

// The trend state of the series last prepared for a chart.
struct TrendParams {
    int NN1 = 40, NNN = 40, NN25 = 40, NN10 = 40;
    double B25 = 0, C25 = 0, B10 = 0, C10 = 0;
    int LE25 = 2, LE10 = 2;
    double Mean25 = 0, Mean10 = 0;
    double TreMin = 0, TreMax = 0;
    int TreDec = 0;
    QString TreUnit;
    bool logaritmiUnchecked = false; // the series has a value <= 0: "Logaritmi" goes off
};

// The value shown for observation d of a series prepared with these first and last
// observations.
double DisplayedValue(const ObsArT& obs, int d, int NN1, const DisplayMode& mode);

// Sets the trend state of a series: windows, display statistics, both trends and
// the scale. `sumChart`: the variant of the cumulative and share charts, where
// logarithms and differences change only the unit text and the scale always takes
// in the trend values and the forecast. B and C keep the values they had in `p`
// where an exponential fit meets a value <= 0.
void CalculateParametres(const ObsReT& rec, const DisplayMode& mode, bool sumChart, TrendParams& p);

// The trend value of a window (25 or 10 observations) at index i, as displayed:
// the window's mean in percentage mode, B + C*i while logarithms are shown.
double DisplayedTrendValue(const TrendParams& p, int window, int i, const DisplayMode& mode);

// The trend forecast k (1 or 2) years after the last observation: it starts from
// the last observation and follows the 10-observation trend's slope.
double TrendForecast(const TrendParams& p, const ObsArT& obs, int k, const DisplayMode& mode);

// Derived series of two series: A*B, A/B (9999.9 where B is 0), A+B and A-B, for
// observations 1..NNN, a gap where either is a gap; observations above NNN keep B's
// values. unitText is the unit the result gets (the text of its kind).
enum class DerivedOp { Product, Quotient, Sum, Difference };
ObsReT DerivedSeries(const ObsReT& A, const ObsReT& B, int NNN, DerivedOp op, const QString& unitText);
QChar DerivedOpChar(DerivedOp op);

} // namespace vemla
