/*
 * Computes what the trend charts display from a series' observations. CalculateParametres takes
 * the span of values from DefineNN1NNN, counts and averages the displayed values over the 25- and
 * 10-year windows, fits both trends with Trend and widens the scale to take them in, all into one
 * TrendParams. DisplayedTrendValue and TrendForecast only read that TrendParams, so they give
 * matching results after CalculateParametres has run for the same series and mode. TrendLine fits
 * its own pair of trends for the summary text.
 */
#include "trend/stats.h"

#include "core/helpers.h"

#include <algorithm>
#include <cmath>

namespace vemla {

namespace {

double at(const ObsArT& a, int i)
{
    return a[static_cast<size_t>(i)];
}

QString twoDigitYear(int year)
{
    return ZeroPadInt(((year % 100) + 100) % 100, 2);
}

} // namespace

// Scans in from both ends for a value whose magnitude is above zero. The test !(fabs(x) > 0) is
// true for a zero and for a NaN gap alike, since any comparison with NaN is false.
void DefineNN1NNN(const ObsReT& rec, int& NN1, int& NNN)
{
    NN1 = 1;
    while (!(std::fabs(at(rec.Obs, NN1)) > 0) && NN1 < MaxObs)
        ++NN1;
    NNN = MaxObs;
    while (NNN != NN1 && !(std::fabs(at(rec.Obs, NNN)) > 0))
        --NNN;
}

// The sums cover non-gap years only, so n counts values, not ii - i1 + 1. Example: y = 2, 4, 6 at
// t = 1..3 gives St = 6, Stt = 14, Sy = 12, Sty = 28 and d = 14 - 36/3 = 2. Then C = (28 - 24)/2 =
// 2 and B = 4 - 2*2 = 0, the line y = 2t.
void Trend(int i1, int ii, const ObsArT& A, double& B, double& C, int LE)
{
    if (ii < i1) {
        B = 0;
        C = 0;
        return;
    }
    int count = 0;
    double Sy = 0, Sty = 0, St = 0, Stt = 0;
    for (int t = i1; t <= ii; ++t) {
        double y = at(A, t);
        if (IsGap(y))
            continue;
        ++count;
        St += t;
        Stt += static_cast<double>(t) * t;
        if (LE == 2) {
            // The test returns at once, so one non-positive year ends the whole exponential fit
            // instead of being skipped like a gap.
            if (y <= 0)
                return;
            y = std::log(y);
        }
        Sy += y;
        Sty += t * y;
    }
    if (count == 0) {
        B = 0;
        C = 0;
        return;
    }
    const double n = count;
    const double d = Stt - St * St / n;
    C = std::fabs(d) > 0 ? (Sty - St * Sy / n) / d : 0.0;
    B = Sy / n - C * St / n;
}

QString TrendLine(int Yr1, int NN1, int NNN, int Nd, const ObsArT& X, int Yr0, TrendSummary& summary)
{
    bool allSmall = true;
    for (int i = NN1; i <= NNN; ++i)
        if (std::fabs(at(X, i)) > 0.0001)
            allSmall = false;
    if (allSmall)
        return QStringLiteral(" ");

    // The start moves one year later for each exact zero anywhere in NN1..NNN; gaps never equal 0
    // and do not move it.
    int s = NN1;
    for (int i = NN1; i <= NNN; ++i)
        if (at(X, i) == 0)
            ++s;
    const int s10 = std::max(NNN - 9, s);
    // One non-gap value <= 0 from s on makes both windows linear, since Trend cannot take its
    // logarithm.
    int LE = 2;
    for (int i = s; i <= NNN; ++i)
        if (!IsGap(at(X, i)) && !(at(X, i) > 0))
            LE = 1;

    double B = 0, C = 0;
    // For an exponential trend, a = exp(B) is the trend level in year Yr0 and the shown slope is
    // the yearly growth: C = 0.0227 gives exp(C) = 1.023, that is 2.3%.
    auto shown = [LE](double b, double c, double& a, double& g, double& level, double& slope) {
        if (LE == 1) {
            a = b;
            g = c;
            level = b;
            slope = c;
        } else {
            a = std::exp(b);
            g = std::exp(c);
            level = a;
            slope = (std::exp(c) - 1) * 100;
        }
    };
    double level25 = 0, slope25 = 0, level10 = 0, slope10 = 0;
    Trend(s, NNN, X, B, C, LE);
    shown(B, C, summary.TrA25, summary.TrB25, level25, slope25);
    summary.TrLE25 = LE;
    summary.TrYr25 = Yr0 + s;
    Trend(s10, NNN, X, B, C, LE);
    shown(B, C, summary.TrA10, summary.TrB10, level10, slope10);
    summary.TrLE10 = LE;
    summary.TrYr10 = Yr0 + s10;
    summary.TrYrEnd = NNN + Yr0;

    // Yr1 = 1971, s = 9 and NNN = 33 give the first year 9 + 1971 - 1 = 1979 and the end year 1971
    // + 33 - 1 = 2003, printed as "03".
    const QString y1 = IntStr(s + Yr1 - 1);
    const QString y10 = IntStr(s10 + Yr1 - 1);
    const QString ye = twoDigitYear(Yr1 + NNN - 1);
    if (LE == 1)
        return QStringLiteral("LinTrend: ") + y1 + u'-' + ye + u' ' + FixFmt(4, Nd, slope25) + QStringLiteral(", ") + y10
            + u'-' + ye + u' ' + FixFmt(4, Nd, slope10);
    return QStringLiteral("ExpTrend: ") + y1 + u'-' + ye + u' ' + FixFmt(4, 1, slope25) + QStringLiteral("%, ") + y10 + u'-'
        + ye + u' ' + FixFmt(4, 1, slope10) + u'%';
}

// Logaritmi acts only on levels and Differenssi only on changes. With Differenssi, prev = 100 and
// cur = 105 give -5, and a gap on either side yields NaN through the subtraction.
double DisplayedValue(const ObsArT& obs, int d, int NN1, const DisplayMode& mode)
{
    const double cur = at(obs, d);
    if (mode.TreLevel)
        return mode.Logaritmi ? std::log(cur) : cur;
    // The first year has no year before it: its change is no value, not zero.
    if (d <= NN1)
        return GapValue;
    const double prev = at(obs, d - 1);
    return mode.Differenssi ? prev - cur : PctChange(prev, cur);
}

// Works on a copy of the mode, so turning Logaritmi off here reaches the caller only through
// p.logaritmiUnchecked. With sumChart, NN1 and NNN are used as the caller left them in p.
void CalculateParametres(const ObsReT& rec, const DisplayMode& given, bool sumChart, TrendParams& p)
{
    DisplayMode mode = given;
    if (!sumChart)
        DefineNN1NNN(rec, p.NN1, p.NNN);
    const int NN1 = p.NN1, NNN = p.NNN;
    p.logaritmiUnchecked = false;
    if (!sumChart) {
        for (int d = NN1; d <= NNN; ++d)
            if (at(rec.Obs, d) <= 0)
                p.logaritmiUnchecked = true;
        if (p.logaritmiUnchecked)
            mode.Logaritmi = false;
    }

    p.TreUnit = mode.TreLevel ? rec.Unr : PadStr(QStringLiteral("  %"), 12);
    if (mode.Logaritmi)
        p.TreUnit = PadStr(QStringLiteral(" Log"), 12);
    if (mode.Differenssi)
        p.TreUnit = PadStr(QStringLiteral("Diff"), 12);

    // TreMin and TreMax start at 0 and only widen, so the scale takes in zero: displayed values
    // from 50 to 80 give 0..80.
    p.TreMin = p.TreMax = 0;
    p.LE25 = p.LE10 = 2;
    p.Mean25 = p.Mean10 = 0;
    p.TreDec = mode.TreLevel ? rec.nDr : 1;
    if (!sumChart) {
        if (mode.Logaritmi)
            p.TreDec = 4;
        if (mode.Differenssi)
            p.TreDec = rec.nDr;
    }
    // The windows are the last 25 and 10 years, cut at the first observation: NN1 = 3 and NNN = 40
    // give NN25 = 16 and NN10 = 31.
    p.NN25 = std::max(NNN - 24, NN1);
    p.NN10 = std::max(NNN - 9, NN1);

    // The cumulative and share charts show levels or percentage changes only.
    DisplayMode shownMode = mode;
    if (sumChart)
        shownMode.Logaritmi = shownMode.Differenssi = false;
    // The means are over the years of the window with a value shown.
    int count25 = 0, count10 = 0;
    for (int d = NN1; d <= NNN; ++d) {
        if (IsGap(DisplayedValue(rec.Obs, d, NN1, shownMode)))
            continue;
        count25 += d >= p.NN25;
        count10 += d >= p.NN10;
    }
    auto widen = [&p](double v) {
        if (v < p.TreMin)
            p.TreMin = v;
        if (v > p.TreMax)
            p.TreMax = v;
    };
    for (int d = NN1; d <= NNN; ++d) {
        const double v = DisplayedValue(rec.Obs, d, NN1, shownMode);
        if (IsGap(v))
            continue;
        widen(v);
        if (d >= p.NN25) {
            p.Mean25 += v / count25;
            if (v <= 0)
                p.LE25 = 1;
        }
        if (d >= p.NN10) {
            p.Mean10 += v / count10;
            if (v <= 0)
                p.LE10 = 1;
        }
    }
    // With logarithms shown, the fit is exponential on the raw values, which makes B + C*i a
    // straight line in the logarithms on display.
    if (mode.Logaritmi && !sumChart)
        p.LE25 = p.LE10 = 2;

    // Both fits use the raw observations whatever the mode; the displayed values only chose LE.
    Trend(p.NN25, NNN, rec.Obs, p.B25, p.C25, p.LE25);
    Trend(p.NN10, NNN, rec.Obs, p.B10, p.C10, p.LE10);

    // In logarithm mode outside the sum charts the trends stay out of the scale. Level charts take
    // in both trends at the last year and the two-year forecast; percentage charts take in the
    // means.
    if (!mode.Logaritmi || sumChart) {
        auto trendAt = [](double b, double c, int le, int i) { return le == 2 ? std::exp(b + c * i) : b + c * i; };
        const double last = at(rec.Obs, NNN);
        if (mode.TreLevel) {
            widen(trendAt(p.B10, p.C10, p.LE10, NNN));
            widen(trendAt(p.B25, p.C25, p.LE25, NNN));
            widen(p.LE10 == 2 ? std::exp(std::log(last) + 2 * p.C10) : last + 2 * p.C10);
        } else {
            widen(p.Mean10);
            widen(p.Mean25);
            widen(p.Mean10);
        }
    }
}

double DisplayedTrendValue(const TrendParams& p, int window, int i, const DisplayMode& mode)
{
    const bool w25 = window == 25;
    if (!mode.TreLevel)
        return w25 ? p.Mean25 : p.Mean10;
    const double b = w25 ? p.B25 : p.B10;
    const double c = w25 ? p.C25 : p.C10;
    const int le = w25 ? p.LE25 : p.LE10;
    if (le == 2 && !mode.Logaritmi)
        return std::exp(b + c * i);
    return b + c * i;
}

// Example: last = 100, C10 = 0.05, k = 2 and LE10 = 2 give 100 * exp(0.1), about 110.5. In
// percentage mode both forecast years are the 10-year mean.
double TrendForecast(const TrendParams& p, const ObsArT& obs, int k, const DisplayMode& mode)
{
    if (!mode.TreLevel)
        return p.Mean10;
    const double last = at(obs, p.NNN);
    if (mode.Logaritmi)
        return std::log(last) + k * p.C10;
    if (p.LE10 == 2)
        return std::exp(std::log(last) + k * p.C10);
    return last + k * p.C10;
}

QChar DerivedOpChar(DerivedOp op)
{
    switch (op) {
    case DerivedOp::Product: return u'*';
    case DerivedOp::Quotient: return u'/';
    case DerivedOp::Sum: return u'+';
    case DerivedOp::Difference: return u'-';
    }
    return u'?';
}

// Starting from a copy of B keeps B's values above NNN. The symbol is A's first three characters
// plus the operator, so CEPF divided by another series becomes "CEP/". The source is the first 15
// characters of the padded heading.
ObsReT DerivedSeries(const ObsReT& A, const ObsReT& B, int NNN, DerivedOp op, const QString& unitText)
{
    ObsReT r = B;
    const QChar c = DerivedOpChar(op);
    r.Syr = A.Syr.left(3) + c;
    switch (op) {
    case DerivedOp::Product: r.nDr = std::min(A.nDr, B.nDr); break;
    case DerivedOp::Quotient: r.nDr = 3; break;
    case DerivedOp::Sum:
    case DerivedOp::Difference: r.nDr = std::max(A.nDr, B.nDr); break;
    }
    r.Hdr = PadStr(A.Syr + c + B.Syr, 46);
    r.Unr = PadStr(unitText, 12);
    r.Sor = r.Hdr.left(15);
    for (int i = 1; i <= std::min(NNN, MaxObs); ++i) {
        const auto u = static_cast<size_t>(i);
        const double a = A.Obs[u], b = B.Obs[u];
        if (IsGap(a) || IsGap(b)) {
            r.Obs[u] = GapValue;
            continue;
        }
        switch (op) {
        case DerivedOp::Product: r.Obs[u] = a * b; break;
        case DerivedOp::Quotient: r.Obs[u] = b == 0 ? 9999.9 : a / b; break;
        case DerivedOp::Sum: r.Obs[u] = a + b; break;
        case DerivedOp::Difference: r.Obs[u] = a - b; break;
        }
    }
    return r;
}

} // namespace vemla
