/*
 * Regresses y on a constant and k regressors. Sizes are checked first, and a mismatch throws.
 * Faulty data does not throw: non-finite values, too few observations and degenerate columns or y
 * each return an OlsResult carrying only the fault. Otherwise the columns are centred and scaled
 * to unit length, factored by column-pivoting Householder QR in long double, solved and refined.
 * The standard errors then come from the inverse of the triangular factor. The double overload
 * only widens its input and calls the long double one.
 */
#include "tools/estimate/ols.h"

#include <Eigen/Dense>

#include <cmath>
#include <stdexcept>

namespace vemla::est {

namespace {

// The factorisation and the sums run in extended precision; results are rounded
// to double once, at the end.
using Ld = long double;
using MatrixL = Eigen::Matrix<Ld, Eigen::Dynamic, Eigen::Dynamic>;
using VectorL = Eigen::Matrix<Ld, Eigen::Dynamic, 1>;

// A pivot below this fraction of the largest one means the column adds nothing
// the others do not already give (the columns are scaled to unit length first).
constexpr Ld kRankThreshold = 1e-10L;

// Residual variance below this fraction of the total means the equation fits
// exactly, and F and the t-values are not numbers.
constexpr Ld kPerfectFit = 1e-26L;

// The loop runs kRefinements + 1 rounds: the first is the plain solve from zero coefficients, the
// other four are corrections.
constexpr int kRefinements = 4;

// The fit stays default-constructed with empty vectors, so callers must test ok() before reading
// it.
OlsResult failure(OlsFault fault, int column = 0, int row = 0)
{
    OlsResult r;
    r.fault = fault;
    r.column = column;
    r.row = row;
    return r;
}

} // namespace

// The final return is reached only for a value outside the enumerators.
QString OlsFaultText(OlsFault fault)
{
    switch (fault) {
    case OlsFault::None: return QStringLiteral("no fault");
    case OlsFault::TooFewObservations: return QStringLiteral("too few observations for the number of coefficients");
    case OlsFault::ZeroRegressor: return QStringLiteral("a regressor is zero in every observation");
    case OlsFault::ConstantRegressor: return QStringLiteral("a regressor has the same value in every observation");
    case OlsFault::Collinear: return QStringLiteral("a regressor is a linear combination of the others");
    case OlsFault::ConstantDependent: return QStringLiteral("the dependent variable has the same value in every observation");
    case OlsFault::PerfectFit: return QStringLiteral("the equation fits exactly: no residual variance");
    case OlsFault::NotFinite: return QStringLiteral("a value is not a finite number");
    }
    return QString();
}

// Widening double to long double is exact, so this form gives the same fit as passing the values
// already widened.
OlsResult FitOls(const std::vector<double>& y, const std::vector<std::vector<double>>& x)
{
    std::vector<long double> yl(y.begin(), y.end());
    std::vector<std::vector<long double>> xl;
    for (const auto& col : x)
        xl.emplace_back(col.begin(), col.end());
    return FitOls(yl, xl);
}

OlsResult FitOls(const std::vector<long double>& y, const std::vector<std::vector<long double>>& x)
{
    // Length errors throw, while every data problem below returns a fault instead.
    const int n = static_cast<int>(y.size());
    const int k = static_cast<int>(x.size());
    if (k < 1)
        throw std::invalid_argument("FitOls: at least one regressor");
    for (const auto& col : x)
        if (static_cast<int>(col.size()) != n)
            throw std::invalid_argument("FitOls: every regressor column must be as long as y");

    // Non-finite values are checked before anything else. Column 0 means y, so a NaN in x[2][4]
    // reports column 3, row 5.
    for (int i = 0; i < n; ++i) {
        const auto ui = static_cast<size_t>(i);
        if (!std::isfinite(y[ui]))
            return failure(OlsFault::NotFinite, 0, i + 1);
        for (int j = 0; j < k; ++j)
            if (!std::isfinite(x[static_cast<size_t>(j)][ui]))
                return failure(OlsFault::NotFinite, j + 1, i + 1);
    }
    // At least one residual degree of freedom is needed: with k = 3, n must be at least 5.
    if (n - k - 1 < 1)
        return failure(OlsFault::TooFewObservations);

    // The zero test wins over the same-value test, since an all-zero column is also constant. The
    // first faulty column in input order is the one reported.
    for (int j = 0; j < k; ++j) {
        const auto& col = x[static_cast<size_t>(j)];
        bool allZero = true, allSame = true;
        for (int i = 0; i < n; ++i) {
            allZero = allZero && col[static_cast<size_t>(i)] == 0.0L;
            allSame = allSame && col[static_cast<size_t>(i)] == col[0];
        }
        if (allZero)
            return failure(OlsFault::ZeroRegressor, j + 1);
        if (allSame)
            return failure(OlsFault::ConstantRegressor, j + 1);
    }
    {
        bool allSame = true;
        for (int i = 0; i < n; ++i)
            allSame = allSame && y[static_cast<size_t>(i)] == y[0];
        if (allSame)
            return failure(OlsFault::ConstantDependent);
    }

    // Means; the centred data; the centred columns scaled to unit length for the
    // factorisation.
    Ld ym = 0.0L;
    for (int i = 0; i < n; ++i)
        ym += y[static_cast<size_t>(i)];
    // n is at least k + 2 here, so the division is never by zero.
    ym /= n;
    VectorL yc(n);
    for (int i = 0; i < n; ++i)
        yc(i) = y[static_cast<size_t>(i)] - ym;
    VectorL xm = VectorL::Zero(k);
    MatrixL xc(n, k);
    for (int j = 0; j < k; ++j) {
        const auto& col = x[static_cast<size_t>(j)];
        for (int i = 0; i < n; ++i)
            xm(j) += col[static_cast<size_t>(i)];
        xm(j) /= n;
        for (int i = 0; i < n; ++i)
            xc(i, j) = col[static_cast<size_t>(i)] - xm(j);
    }
    // Every centred column has a positive norm because constant columns were rejected above, so
    // the scaling never divides by zero.
    VectorL scale(k);
    MatrixL xs = xc;
    for (int j = 0; j < k; ++j) {
        scale(j) = xs.col(j).norm();
        xs.col(j) /= scale(j);
    }

    Eigen::ColPivHouseholderQR<MatrixL> qr(xs);
    qr.setThreshold(kRankThreshold);
    // The column at position rank() of the pivot order is the first one the factorisation left
    // out. Which column that is depends on the pivoting, not on the input order.
    if (qr.rank() < k) {
        const int dropped = static_cast<int>(qr.colsPermutation().indices()(qr.rank()));
        return failure(OlsFault::Collinear, dropped + 1);
    }

    // Solve, then refine: each round regresses the residuals of the current
    // coefficients (worked out in extended precision from the centred data) and
    // adds the correction. c0 is the constant of the centred equation.
    VectorL b = VectorL::Zero(k);
    Ld c0 = 0.0L;
    VectorL e(n);
    auto residuals = [&]() { e = yc - xc * b - VectorL::Constant(n, c0); };
    // In round 0, b and c0 are zero, so e is yc and its mean is zero up to rounding. The solve
    // runs in scaled coordinates, and dividing by scale turns it back into coefficients of the
    // centred columns. c0 absorbs any residual mean left by rounding.
    for (int round = 0; round <= kRefinements; ++round) {
        residuals();
        const Ld em = e.mean();
        const VectorL ec = e.array() - em;
        b += (qr.solve(ec).array() / scale.array()).matrix();
        c0 += em;
    }
    // Recomputed so that e belongs to the final b and c0, not to those before the last correction.
    residuals();
    // From y = ym + c0 + (x - xm)·b, the constant of the uncentred equation is ym + c0 - xm·b.
    const Ld b0 = ym + c0 - xm.dot(b);

    OlsResult res;
    OlsFit& f = res.fit;
    f.n = n;
    f.k = k;
    f.dfRegression = k;
    f.dfResidual = n - k - 1;

    Ld ssr = 0.0L, sst = 0.0L, ssreg = 0.0L, dw = 0.0L, lag = 0.0L;
    f.fitted.resize(static_cast<size_t>(n));
    f.resid.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Ld fit = y[static_cast<size_t>(i)] - e(i);
        ssr += e(i) * e(i);
        sst += yc(i) * yc(i);
        // The regression sum is taken directly from the centred fitted values (yc - e) rather than
        // as sst - ssr.
        ssreg += (yc(i) - e(i)) * (yc(i) - e(i));
        // The Durbin-Watson and autocorrelation sums pair each residual with the one before, so
        // they have n - 1 terms.
        if (i > 0) {
            dw += (e(i) - e(i - 1)) * (e(i) - e(i - 1));
            lag += e(i) * e(i - 1);
        }
        f.fitted[static_cast<size_t>(i)] = static_cast<double>(fit);
        f.resid[static_cast<size_t>(i)] = static_cast<double>(e(i));
    }
    // sst is positive because a constant y was rejected, so this compares the residual sum against
    // a real scale.
    if (ssr <= kPerfectFit * sst)
        return failure(OlsFault::PerfectFit);

    const Ld s2 = ssr / f.dfResidual;

    // Covariances from the triangular factor: (Xs'Xs)^-1 = P R^-1 R^-T P'.
    const int p = static_cast<int>(qr.matrixQR().cols());
    const MatrixL r = qr.matrixQR().topLeftCorner(p, p).template triangularView<Eigen::Upper>();
    const MatrixL rinv = r.template triangularView<Eigen::Upper>().solve(MatrixL::Identity(p, p));
    const auto& perm = qr.colsPermutation().indices();
    VectorL varB(k);
    VectorL w(k); // the means in the factor's column order and scale
    for (int i = 0; i < k; ++i) {
        const int j = static_cast<int>(perm(i));
        w(i) = xm(j) / scale(j);
    }
    for (int i = 0; i < k; ++i) {
        const int j = static_cast<int>(perm(i));
        // Row i of R^-1 holds the permuted column perm(i). Its squared norm is the diagonal
        // element of (R'R)^-1, and dividing by scale² undoes the unit-length scaling.
        varB(j) = rinv.row(i).squaredNorm() / (scale(j) * scale(j)) * s2;
    }
    // xm'(Xc'Xc)^-1 xm equals the squared norm of R^-T w, with w the means permuted and scaled as
    // the factor's columns are.
    const VectorL v = rinv.transpose() * w;
    // The 1/n term is the variance of the mean of y. It adds to the slopes' part because centred
    // slopes are uncorrelated with the mean.
    const Ld varB0 = s2 * (1.0L / n + v.squaredNorm());

    f.coef.resize(static_cast<size_t>(k + 1));
    f.stdErr.resize(static_cast<size_t>(k + 1));
    f.tValue.resize(static_cast<size_t>(k + 1));
    f.coef[0] = static_cast<double>(b0);
    f.stdErr[0] = static_cast<double>(std::sqrt(varB0));
    f.tValue[0] = static_cast<double>(b0 / std::sqrt(varB0));
    for (int j = 0; j < k; ++j) {
        const auto u = static_cast<size_t>(j + 1);
        f.coef[u] = static_cast<double>(b(j));
        f.stdErr[u] = static_cast<double>(std::sqrt(varB(j)));
        f.tValue[u] = static_cast<double>(b(j) / std::sqrt(varB(j)));
    }
    f.ssResidual = static_cast<double>(ssr);
    f.ssTotal = static_cast<double>(sst);
    f.ssRegression = static_cast<double>(ssreg);
    f.msResidual = static_cast<double>(s2);
    f.msRegression = static_cast<double>(ssreg / k);
    f.residualSd = static_cast<double>(std::sqrt(s2));
    f.rSquared = static_cast<double>(ssreg / sst);
    // F is the mean square of the regression over the residual mean square, with k and n - k - 1
    // degrees of freedom.
    f.f = static_cast<double>((ssreg / k) / s2);
    f.durbinWatson = static_cast<double>(dw / ssr);
    f.rho = static_cast<double>(lag / ssr);

    // A long double result too large for a double turns infinite when rounded, and this check
    // returns NotFinite for it.
    auto finite = [](double a) { return std::isfinite(a); };
    bool allFinite = finite(f.f) && finite(f.rSquared) && finite(f.durbinWatson) && finite(f.rho) && finite(f.residualSd);
    for (int j = 0; j <= k; ++j) {
        const auto u = static_cast<size_t>(j);
        allFinite = allFinite && finite(f.coef[u]) && finite(f.stdErr[u]) && finite(f.tValue[u]);
    }
    if (!allFinite)
        return failure(OlsFault::NotFinite);
    return res;
}

} // namespace vemla::est
