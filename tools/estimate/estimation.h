#pragma once
// Estimating one equation of the Orso model from the series file: the series of
// the model's variables, each term in its equation's form (level, logarithm or
// percentage change, of the year or one or two years back), the estimation
// period, and the least-squares fit.

#include "tools/estimate/ols.h"
#include "tools/estimate/orso.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vemla::est {

constexpr int NVars = 94;       // variables of the heading file
constexpr int MaxObsCount = 40; // observations a series file can hold

// The 94 model variables' series, numbered as in the heading file.
struct SeriesData {
    QString treFile;
    int firstYear = 0;
    int nObs = 0;
    std::array<QString, NVars + 1> sym{};
    std::array<std::array<double, MaxObsCount + 1>, NVars + 1> obs{}; // [var][1..nObs]
    int year(int obsIndex) const { return firstYear + obsIndex - 1; }
    // Variable number of a symbol, 0 when the heading file does not have it.
    int varOf(const QString& symbol) const;
};

// Reads the series of every variable named in the heading lines (line k names
// variable k). A symbol missing from the series file is an error.
bool LoadSeriesData(const QString& treFile, const QStringList& headingLines, SeriesData* out, QString* error);

// A term in the listings' notation: the symbol, then "#" for a logarithm or "%"
// for a percentage change, then the lag in years when there is one ("XGSF#1",
// "KSTF2", "QGDP%1"). The constant is "CNST".
QString TermToken(const SeriesData& d, int var, Form form, int lag);
QString TermToken(const SeriesData& d, const Term& term, Form form);

// The value entering a regression: variable `var` in the given form, `lag` years
// before observation i. False, with the reason and its year, when it cannot be had
// (a logarithm of a value that is not positive, a percentage change from zero, a
// year before the series begins).
bool TermValue(const SeriesData& d, int var, Form form, int lag, int i, double* value, QString* why);

struct Estimate {
    QString key;
    Alternative alt;
    std::vector<Term> regressors; // the terms other than the constant, in the model's order
    double modelConstant = 0.0;   // the model's constant (0 when the equation has none)
    int firstObs = 0, lastObs = 0;
    std::vector<double> y;              // the dependent variable in the equation's form
    std::vector<std::vector<double>> x; // one column per regressor
    OlsFit fit;
    int firstYear(const SeriesData& d) const { return d.year(firstObs); }
    int lastYear(const SeriesData& d) const { return d.year(lastObs); }
};

// Estimates one equation over the longest period the series allow (every lag and
// change available, up to the last observation). False, with a message that names
// the equation's key and the year or term at fault, when it cannot be estimated.
bool EstimateAlternative(const Alternative& alt, const QString& key, const SeriesData& d, Estimate* out, QString* error);

} // namespace vemla::est
