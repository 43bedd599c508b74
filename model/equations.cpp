#include "model/equations.h"

#include "core/helpers.h"
#include "model/dual.h"

#include <cmath>
#include <cfenv>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace vemla {

namespace {

// Logarithms and divisions that note a fault instead of letting NaN or infinity
// slip into the solution.
template <bool kChecked>
struct Guard {
    bool logFault = false;
    bool divFault = false;

    template <typename U>
    U ln(const U& a)
    {
        using std::log;
        if constexpr (kChecked)
            if (!(valueOf(a) > 0.0))
                logFault = true;
        return log(a);
    }
    template <typename U, typename V>
    auto div(const U& a, const V& b)
    {
        if constexpr (kChecked)
            if (valueOf(b) == 0.0)
                divFault = true;
        return a / b;
    }
    EquationResult fail(int k) const
    {
        EquationResult r;
        r.variable = k;
        r.fault = logFault ? EquationFault::LogOfNonPositive
                           : (divFault ? EquationFault::DivisionByZero : EquationFault::NotFinite);
        return r;
    }
};

// The logarithm of a value that stays the same from sweep to sweep of a year (an
// exogenous value or a lag), kept with its argument so that the next sweep with
// the same argument takes it from here. Only positive arguments are kept, so a
// logarithm that fails is taken, and fails, every time; the empty cache holds NaN,
// which equals no argument.
struct LogCache {
    double arg = std::numeric_limits<double>::quiet_NaN();
    double value = 0.0;

    double get(double a)
    {
        if (a == arg)
            return value;
        const double v = std::log(a);
        if (a > 0.0) {
            arg = a;
            value = v;
        }
        return v;
    }
};

// Slots of the kept logarithms.
enum LogSlot { LnX4, LnX5, LnX8, LnY8, LnY21, LnY27, NLogSlots };

// The percentage change on plain numbers, duals and reaches: the value is PctChange's.
inline double pct(double a, double b)
{
    return PctChange(a, b);
}
template <int N>
Dual<N> pct(const Dual<N>& a, const Dual<N>& b)
{
    Dual<N> r(PctChange(a.v, b.v));
    if (std::fabs(a.v) <= 1e-14)
        return r; // the fixed 999 of a change from nothing
    const double db = 100.0 / a.v, da = -100.0 * b.v / (a.v * a.v);
    for (int k = 0; k < N; ++k)
        r.d[k] = db * b.d[k] + da * a.d[k];
    return r;
}
inline Reach pct(const Reach& a, const Reach& b)
{
    return {PctChange(a.v, b.v), a.on | b.on};
}

template <typename U>
inline bool finiteValue(const U& a)
{
    return std::isfinite(valueOf(a));
}

} // namespace

// Evaluate one equation into Z(k); stop the sweep on a fault.
#define VEMLA_EQ(k, expr)                                                                                          \
    do {                                                                                                           \
        const T v_ = (expr);                                                                                       \
        if constexpr (kChecked)                                                                                    \
            if (G.logFault || G.divFault || !finiteValue(v_))                                                      \
                return G.fail(k);                                                                                  \
        if constexpr (kPin)                                                                                        \
            (*pinned)[k] = valueOf(v_);                                                                            \
        else                                                                                                       \
            z[k] = v_;                                                                                             \
    } while (false)

// Replace Z(k) by a growth rate over the previous year when correction c is set.
#define VEMLA_CORR(k, c)                                                                                           \
    do {                                                                                                           \
        if (CPY[c] != 0.0)                                                                                         \
            z[k] = (CPY[c] / 100.0 + 1.0) * zm1[k];                                                                \
    } while (false)

// Multiply an estimated equation's value by its add factor.
#define VEMLA_AF(k)                                                                                                \
    do {                                                                                                           \
        if constexpr (kAdd)                                                                                        \
            z[k] *= 1.0 + (*AF)[k];                                                                                \
    } while (false)

namespace {

// The values of one year's sweep in numbers of type T: doubles, or duals and
// reaches that carry what the values depend on.
template <typename T>
using Values = std::array<T, MaxSlots + 1>;

// Not inlined, so that no floating-point operation of the sweep moves past the
// test of the exception flags that follows it. On doubles it is the plain sweep;
// on duals and reaches every value is worked out in the same order, so it is the
// same number.
//
// With kPin every equation's value goes to *pinned instead of Z, so each equation
// is evaluated with every input at the values the sweep starts from (the base
// year's observations, for its level adjustment).
template <typename T, bool kAdd, bool kChecked, bool kPin = false>
[[gnu::noinline]] EquationResult evaluate(int t, const ByteTable& Path, const ModelArray& Xa, const CorrRow& CPY,
                                          const Row& zm1, Values<T>& z, const Values<T>& P, const ModelArray& YD,
                                          const Row* AF, Row* pinned = nullptr)
{
    using std::exp;
    const auto ut = static_cast<size_t>(t);
    const Row& x = Xa[ut];
    const Row& xm1 = Xa[ut - 1];
    const Row& ym1 = YD[ut - 1];
    const Row& ym2 = YD[ut - 2];
    const T S44 = z[44];
    Guard<kChecked> G;
    // PctChange works in extended precision, whose flags the quick test below does
    // not read; the untested sweep asks for the tested one when a change is not
    // finite.
    bool changeNotFinite = false;
    auto g = [&changeNotFinite](const auto& a, const auto& b) {
        const T r = pct(T(a), T(b));
        if constexpr (!kChecked)
            if (!finiteValue(r))
                changeNotFinite = true;
        return r;
    };
    auto ln = [&G](const T& a) { return G.ln(a); };
    // Logarithms of exogenous values and lags; the tested sweep takes them afresh.
    thread_local std::array<LogCache, NLogSlots> kept;
    auto lnk = [&G](LogSlot s, double a) {
        if constexpr (kChecked)
            return G.ln(a);
        else
            return kept[s].get(a);
    };
    auto dv = [&G](const auto& a, const auto& b) { return T(G.div(a, b)); };
    // Logarithms used by several equations are taken once, at their first use;
    // their arguments do not change later in the sweep. The import price's is a kept
    // one.
    T lnZ29{}, lnZ44{};
    bool haveZ29 = false, haveZ44 = false;
    auto lnz29 = [&]() { if (!haveZ29) { lnZ29 = G.ln(z[29]); haveZ29 = true; } return lnZ29; };
    auto lnz44 = [&]() { if (!haveZ44) { lnZ44 = G.ln(z[44]); haveZ44 = true; } return lnZ44; };
    auto lnx5 = [&]() { return lnk(LnX5, x[5]); };

    VEMLA_EQ(10, P[15] * P[11]);
    VEMLA_EQ(11, P[5] + P[7]);
    VEMLA_CORR(11, 1);
    VEMLA_EQ(12, P[7] * P[13]);
    VEMLA_EQ(7, x[2] + x[1]);
    VEMLA_CORR(7, 2);
    VEMLA_EQ(14, z[10] - z[12]);
    VEMLA_EQ(16, z[12] - x[14]);
    VEMLA_EQ(17, dv(x[11], P[15]));
    VEMLA_CORR(17, 3);
    VEMLA_EQ(1, x[17] + z[11] + P[26] + x[12] + P[23]);
    VEMLA_CORR(1, 4);
    VEMLA_EQ(19, P[32] - z[10] - P[25] - x[22] - P[22]);
    VEMLA_CORR(19, 5);
    VEMLA_EQ(20, P[21] - x[19]);
    VEMLA_CORR(20, 6);
    VEMLA_EQ(22, P[47] - P[30]);
    VEMLA_EQ(23, P[8] - P[9]);
    VEMLA_EQ(24, P[25] - x[21]);
    VEMLA_EQ(25, P[27] * P[26]);
    VEMLA_EQ(6, P[26] - x[3]);
    VEMLA_CORR(6, 7);
    VEMLA_EQ(29, dv(P[38], P[21]) * 1000.0);
    VEMLA_EQ(30, P[9] * x[5]);
    VEMLA_EQ(32, P[2] * z[1]);
    VEMLA_EQ(33, z[32] - x[28] - P[31] - P[43] + x[13] - P[18] - x[16]);
    VEMLA_CORR(33, 8);
    VEMLA_EQ(34, P[37] + x[23]);
    VEMLA_EQ(35, dv(z[34], P[36]));
    VEMLA_EQ(37, z[32] - P[40] + x[25]);
    VEMLA_EQ(38, z[35] - x[24]);
    VEMLA_EQ(39, x[9] * P[59] / 100.0);
    VEMLA_EQ(40, x[10] * z[32] / 100.0);
    VEMLA_EQ(55, x[20] + z[12] + x[21]);
    VEMLA_EQ(56, z[55] - z[39] - z[40] - x[29]);
    VEMLA_EQ(41, dv(P[46], z[35]));
    VEMLA_EQ(42, x[18] - P[21]);
    VEMLA_EQ(3, dv(z[42], x[18]) * 100.0);
    VEMLA_EQ(43, P[44] * z[20] / 1000.0);
    VEMLA_EQ(45, g(ym1[44], S44) - g(xm1[8], x[8]));
    VEMLA_CORR(45, 9);
    VEMLA_EQ(46, z[43] + x[28]);
    VEMLA_EQ(49, P[18] + P[51]);
    VEMLA_EQ(50, x[15] + P[52]);
    VEMLA_EQ(51, x[27] + z[10]);
    VEMLA_EQ(52, dv(z[51], P[15]));
    VEMLA_CORR(52, 10);
    VEMLA_EQ(53, z[51] - z[39]);
    VEMLA_EQ(54, dv(z[53], P[15]));
    VEMLA_EQ(57, z[32] + x[33]);
    VEMLA_EQ(58, z[1] + x[34]);
    VEMLA_EQ(59, z[51] - x[31]);
    VEMLA_EQ(60, z[58] - x[15]);
    VEMLA_EQ(47, x[6] * P[8]);
    VEMLA_EQ(48, dv(x[6], z[41]));
    VEMLA_EQ(4, dv(z[22], z[32]) * 100.0);
    VEMLA_EQ(18, 0.9916 * ym1[18] + 8.339);
    VEMLA_AF(18);

    // Exports.
    switch (Path[8]) {
    case 1: VEMLA_EQ(8, exp(1.06 * ln(z[48]) + 2.366 * lnk(LnX4, x[4]) - 7.897)); break;
    case 2: VEMLA_EQ(8, 1.057 * ym1[8] - 89.71 + 1.96 * z[3] + 19.43 * z[48]); break;
    case 3: VEMLA_EQ(8, exp(0.5122 * ln(z[48]) + 0.6208 * lnk(LnX4, x[4]) + 0.7723 * lnk(LnY8, ym1[8]) - 2.539)); break;
    default: break;
    }
    VEMLA_AF(8);
    VEMLA_CORR(8, 11);

    // Wages.
    switch (Path[44]) {
    case 1:
        VEMLA_EQ(44, exp(0.1916 * lnk(LnX8, x[8]) + 0.03302 * lnz29() + 1.14 * ln(P[2]) + 5.159 - 0.01878 * ln(z[42])));
        break;
    case 2: VEMLA_EQ(44, exp(0.1055 * lnz29() + 1.295 * ln(P[2]) + 4.959 - 0.01576 * ln(z[42]))); break;
    case 3: VEMLA_EQ(44, exp(0.00046 * lnz29() + 0.146 * lnk(LnX8, x[8]) + 1.192 * ln(P[2]) + 5.319)); break;
    default: break;
    }
    VEMLA_AF(44);

    // Fixed investment.
    switch (Path[26]) {
    case 1: VEMLA_EQ(26, 0.1322 * z[35] + 55.04 + 5.543 * ym1[28] - 5.855 * ym2[28] + 3.247 * xm1[7]); break;
    case 2: VEMLA_EQ(26, 0.114 * z[35] + 49.86 + 6.293 * ym1[28] - 6.504 * ym2[28]); break;
    case 3: VEMLA_EQ(26, 0.1921 * ym1[35] + 183.1 - 0.6466 * ym2[28] + 5.376 * xm1[7]); break;
    case 4: VEMLA_EQ(26, 0.167 * ym1[35] + 204.2 - 0.5273 * ym2[28]); break;
    default: break;
    }
    VEMLA_AF(26);
    VEMLA_CORR(26, 12);

    VEMLA_EQ(28, 0.973 * ym1[28] + 0.1157 * z[26]);
    VEMLA_EQ(21, exp(0.3282 * ln(z[35]) + 0.7029 * lnk(LnY21, ym1[21]) + 2.214 - 0.3785 * ln(z[28])));
    VEMLA_AF(21);
    VEMLA_CORR(21, 13);

    // GDP price level.
    switch (Path[2]) {
    case 1: VEMLA_EQ(2, exp(0.1213 * lnz29() + 0.1962 * lnx5() + 0.6053 * lnz44() - 4.082)); break;
    case 2:
        VEMLA_EQ(2, ym1[2]
                        + ym1[2]
                              * (0.187 * g(xm1[5], x[5]) + 0.4267 * g(ym1[44], z[44]) + 0.1689 * g(ym2[2], ym1[2])
                                 + 0.9911 - 0.2194 * g(ym1[29], z[29]))
                              / 100.0);
        break;
    default: break;
    }
    VEMLA_AF(2);

    VEMLA_EQ(36, exp(0.08915 * lnz29() + 0.3458 * lnx5() + 0.4394 * lnz44() - 2.981));
    VEMLA_AF(36);
    VEMLA_EQ(15, exp(0.3393 * lnz29() + 0.3331 * lnx5() + 0.4394 * lnz44() - 4.503));
    VEMLA_AF(15);
    VEMLA_EQ(13, exp(0.2207 * lnz29() + 0.8322 * lnz44() - 5.947));
    VEMLA_AF(13);
    VEMLA_EQ(27, exp(0.1071 * lnx5() + 0.1561 * lnz44() + 0.6621 * lnk(LnY27, ym1[27]) - 0.8539));
    VEMLA_AF(27);
    VEMLA_EQ(31, ym1[31]
                     + ym1[31]
                           * (2.38 * g(ym1[36], z[36]) + 1.741 * g(ym1[35], z[35]) + 8.645
                              - 2.349 * g(ym1[44], z[44]))
                           / 100.0);
    VEMLA_AF(31);
    VEMLA_CORR(31, 14);

    // Private consumption.
    switch (Path[5]) {
    case 1: VEMLA_EQ(5, 0.6067 * ym1[5] + 13.32 + 0.287 * z[54] + 0.3549 * z[17]); break;
    case 2: VEMLA_EQ(5, 0.6654 * ym1[5] + 3.29 + 0.2829 * z[54]); break;
    case 3: VEMLA_EQ(5, 0.5803 * ym1[5] + 0.73 + 0.3409 * z[54] + 1.209 * z[3]); break;
    case 4: VEMLA_EQ(5, 0.7533 * z[54] + 45.14); break;
    case 5: VEMLA_EQ(5, 0.7452 * z[54] + 15.94 + 4.462 * z[3]); break;
    default: break;
    }
    VEMLA_AF(5);

    // Imports.
    switch (Path[9]) {
    case 1: VEMLA_EQ(9, 0.6762 * ym1[9] - 91.43 + 0.182 * z[1]); break;
    case 2: VEMLA_EQ(9, 0.5389 * z[1] - 242.2 - 49.92 * x[5]); break;
    default: break;
    }
    VEMLA_AF(9);

    if (changeNotFinite)
        return EquationResult{EquationFault::NotFinite, 0};
    return {};
}

// The sweep runs first without a test after every equation. A logarithm of a
// non-positive number, a division by zero or a result too large for a double
// raises the processor's invalid, divide-by-zero or overflow flag, so a sweep that
// leaves these flags clear had no fault. When one is set, the year's row is put
// back and the sweep runs again with every equation tested, which stops at the
// faulty equation with Z holding the values written before it. A percentage change
// that is not finite (worked in extended precision, whose flags are not read here)
// asks for the tested sweep too.
//
// The flags of the double-precision unit: read and cleared directly where the
// processor has SSE, through <cfenv> elsewhere. Flags are only cleared when a
// fault left them set.
#if defined(__SSE2__)
constexpr unsigned kFaultFlags = _MM_EXCEPT_INVALID | _MM_EXCEPT_DIV_ZERO | _MM_EXCEPT_OVERFLOW;
inline unsigned raisedFlags() { return _mm_getcsr() & kFaultFlags; }
inline void clearFlags() { _mm_setcsr(_mm_getcsr() & ~kFaultFlags); }
#else
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
inline int raisedFlags() { return std::fetestexcept(kFaultFlags); }
inline void clearFlags() { std::feclearexcept(kFaultFlags); }
#endif

template <bool kAdd>
EquationResult sweep(int t, const ByteTable& Path, const ModelArray& X, const CorrRow& CPY, ModelArray& Z,
                     const Row& ZPrev, const ModelArray& YD, const Row* AF)
{
    const auto ut = static_cast<size_t>(t);
    double saved[NEndo + 1];
    std::memcpy(saved, Z[ut].data(), sizeof saved);
    if (raisedFlags() != 0)
        clearFlags();
    const EquationResult quick = evaluate<double, kAdd, false>(t, Path, X, CPY, Z[ut - 1], Z[ut], ZPrev, YD, AF);
    if (quick.ok() && raisedFlags() == 0)
        return {};
    clearFlags();
    std::memcpy(Z[ut].data(), saved, sizeof saved);
    const EquationResult r = evaluate<double, kAdd, true>(t, Path, X, CPY, Z[ut - 1], Z[ut], ZPrev, YD, AF);
    clearFlags();
    return r;
}

} // namespace

EquationResult EvaluateEquations(int t, const ByteTable& Path, const ModelArray& X, const CorrRow& CPY, ModelArray& Z,
                                 const Row& ZPrev, const ModelArray& YD)
{
    return sweep<false>(t, Path, X, CPY, Z, ZPrev, YD, nullptr);
}

EquationResult EvaluateEquationsWithAddFactors(int t, const ByteTable& Path, const ModelArray& X, const CorrRow& CPY,
                                               ModelArray& Z, const Row& ZPrev, const ModelArray& YD,
                                               const Row& addFactors)
{
    return sweep<true>(t, Path, X, CPY, Z, ZPrev, YD, &addFactors);
}

EquationResult SweepDependencies(int t, const ByteTable& Path, const ModelArray& X, const CorrRow& CPY, const ModelArray& Z,
                                 const Row& start, const ModelArray& YD, const Row* addFactors, SweepReach& reach)
{
    const auto ut = static_cast<size_t>(t);
    Values<Reach> z{};
    for (size_t j = 1; j <= NEndo; ++j)
        z[j] = Reach(start[j], std::uint64_t{1} << j);
    const Values<Reach> P = z;
    const EquationResult r = addFactors
        ? evaluate<Reach, true, true>(t, Path, X, CPY, Z[ut - 1], z, P, YD, addFactors)
        : evaluate<Reach, false, true>(t, Path, X, CPY, Z[ut - 1], z, P, YD, nullptr);
    for (size_t j = 0; j <= MaxSlots; ++j)
        reach[j] = j >= 1 && j <= NEndo ? z[j].on : 0;
    return r;
}

EquationResult SweepDerivatives(int t, const ByteTable& Path, const ModelArray& X, const CorrRow& CPY, const ModelArray& Z,
                                const Row& start, const ModelArray& YD, const Row* addFactors, const SweepSeeds& direction,
                                Row& out, SweepColumns& columns)
{
    using D = Dual<MaxSweepDirections>;
    const auto ut = static_cast<size_t>(t);
    Values<D> z;
    for (size_t j = 0; j <= MaxSlots; ++j) {
        z[j] = D(start[j]);
        if (const int g = direction[j]; g >= 0 && g < MaxSweepDirections)
            z[j].d[static_cast<size_t>(g)] = 1.0;
    }
    const Values<D> P = z;
    const EquationResult r = addFactors ? evaluate<D, true, true>(t, Path, X, CPY, Z[ut - 1], z, P, YD, addFactors)
                                        : evaluate<D, false, true>(t, Path, X, CPY, Z[ut - 1], z, P, YD, nullptr);
    out = start;
    for (size_t j = 1; j <= NEndo; ++j) {
        out[j] = z[j].v;
        for (size_t g = 0; g < MaxSweepDirections; ++g)
            columns[g][j] = z[j].d[g];
    }
    return r;
}

EquationResult EquationValuesAt(int t, const ByteTable& Path, const ModelArray& X, const ModelArray& Z, const ModelArray& YD,
                               Row& values)
{
    const auto ut = static_cast<size_t>(t);
    Values<double> z = Z[ut];
    const Values<double> P = Z[ut];
    const CorrRow none{};
    values = Z[ut];
    const EquationResult r = evaluate<double, false, true, true>(t, Path, X, none, Z[ut - 1], z, P, YD, nullptr, &values);
    clearFlags();
    return r;
}

#undef VEMLA_EQ
#undef VEMLA_CORR
#undef VEMLA_AF

int TranscendentalCallsPerSweep(const ByteTable& Path)
{
    // A sweep after the first of a year takes the logarithms of exogenous values and
    // lags from the kept ones. What it still calls: employment (an exp and two
    // logs), the four price equations (four exps), the shared logarithms of
    // productivity and wages, then the theories chosen.
    int n = 3 + 4 + 2;
    n += (Path[8] == 1 || Path[8] == 3) ? 2 : 0;
    n += (Path[44] == 1 || Path[44] == 2) ? 3 : (Path[44] == 3 ? 2 : 0);
    n += Path[2] == 1 ? 1 : 0;
    return n;
}

} // namespace vemla
