#pragma once
// Ordinary least squares with a constant term, by Householder QR.
//
// The regressors are centred on their means before the factorisation, so the
// constant separates from them and the QR works on a far better conditioned
// matrix. The factorisation, the residuals and every sum run in extended
// precision, and the solution is refined with the residuals of each round. The
// normal equations are never formed.
//
// Statistics: coefficients with standard errors and t-values, the residual
// standard error, R squared, F with its degrees of freedom, the Durbin-Watson
// statistic and the first-order autocorrelation of the residuals (Rho), and the
// fitted values and residuals per observation.

#include <QString>
#include <vector>

namespace vemla::est {

struct OlsFit {
    int n = 0;             // observations
    int k = 0;             // regressors, the constant not counted
    // coef[0] is the constant, coef[j] belongs to regressor column j (1..k).
    std::vector<double> coef, stdErr, tValue;
    std::vector<double> fitted, resid;
    double ssResidual = 0.0;
    double ssRegression = 0.0;
    double ssTotal = 0.0;
    double msResidual = 0.0;
    double msRegression = 0.0;
    double residualSd = 0.0; // standard error of the estimate
    double rSquared = 0.0;
    double f = 0.0;
    int dfRegression = 0;    // k
    int dfResidual = 0;      // n - k - 1
    double durbinWatson = 0.0;
    double rho = 0.0;        // sum e(t) e(t-1) / sum e(t)^2
};

enum class OlsFault {
    None,
    TooFewObservations, // n - k - 1 < 1
    ZeroRegressor,      // a column of zeros
    ConstantRegressor,  // a column that never changes: it is the constant again
    Collinear,          // a column is a combination of the others
    ConstantDependent,  // nothing to explain
    PerfectFit,         // no residual variance: the statistics are undefined
    NotFinite,          // an input value or a result is not a finite number
};

struct OlsResult {
    OlsFault fault = OlsFault::None;
    int column = 0;     // the regressor column (1..k) the fault is about, 0 when none
    int row = 0;        // the observation (1..n) the fault is about, 0 when none
    OlsFit fit;
    bool ok() const { return fault == OlsFault::None; }
};

// Regresses y on a constant and the k >= 1 columns of x (x[j] is column j+1,
// each as long as y). The extended-precision form takes data that a double
// cannot hold exactly (decimal fractions such as 0.1) without rounding them
// first.
OlsResult FitOls(const std::vector<double>& y, const std::vector<std::vector<double>>& x);
OlsResult FitOls(const std::vector<long double>& y, const std::vector<std::vector<long double>>& x);

// A short English description of a fault, for messages.
QString OlsFaultText(OlsFault fault);

} // namespace vemla::est
