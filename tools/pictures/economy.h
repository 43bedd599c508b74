#pragma once
// What the study pictures take from a work directory: series of the series file,
// the basic forecast, the sweeps of one forecast year, an estimated equation of the
// regression listings and the policy game's loss in its first environment. Read at
// run time, so that a remade economy remakes the pictures.

#include "model/modelstate.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vemla::pictures {

// An annual series: value of year first + k at v[k].
struct YearSeries {
    QString sym;
    int first = 0;
    std::vector<double> v;
    int last() const { return first + static_cast<int>(v.size()) - 1; }
    double at(int year) const { return v.at(static_cast<size_t>(year - first)); }
    bool empty() const { return v.empty(); }
};

// Least squares of y on x: y = a + b·x, with the statistics a first course meets.
struct LineFit {
    double a = 0, b = 0; // constant and slope
    double meanX = 0, meanY = 0;
    double sxx = 0, sxy = 0; // sums of (x - x̄)², (x - x̄)(y - ȳ)
    double sse = 0, sst = 0; // sums of squared residuals and of squared deviations of y
    double r2 = 0;
    double seB = 0, tB = 0; // standard error and t-value of the slope
    int n = 0;
};
LineFit FitLine(const std::vector<double>& x, const std::vector<double>& y);

// One sweep of the Gauss-Seidel iteration of a model year: the endogenous values
// after it, and the largest change from the sweep before (percent) with its
// variable.
struct Sweep {
    Row z{};
    double largestChange = 0;
    int largestVar = 0;
    bool passed = false; // every variable moved by 1 % or less
};

// One estimated equation of a regression listing.
struct Regression {
    QString key, dependent;
    struct Term {
        QString symbol; // "CNST" for the constant
        QString name; // as the listing writes it: "CNST", "CEPF1" (a lag), "YHDF"
        double coef = 0;
        double t = 0;
    };
    std::vector<Term> terms;
    double F = 0, R2 = 0, DW = 0, SD = 0;
    QString period; // "1972-2003"
    std::vector<double> modelCoefs; // the model's own coefficients, in the order of the terms
    // The model's coefficient of a term (by its listing name), 0 when it has none.
    double modelCoef(const QString& name) const;
    double coef(const QString& name) const;
    double tValue(const QString& name) const;
    std::vector<int> years;
    std::vector<double> actual, fitted, resid;
    QString theory; // the listing's theory line, "Theory 2/5: ..."
    QStringList text; // the block's lines up to the year rows, as the listing has them
};

// One target of the policy game in one environment, for the two forecast years.
struct PolicyTarget {
    QString sym;
    double target[3]{}, outcome[3]{}, over[3]{}, under[3]{}, loss[3]{};
};

struct Economy {
    QString dir;
    int baseYear = 0; // the last data year (2003)
    ModelState basic; // the basic forecast, level-corrected
    int sweepYear = 0; // the calendar year whose sweeps are kept
    std::vector<Sweep> sweeps; // sweep 1.. of that year from the year before's values
    Row sweepStart{}; // the values the sweeps start from
    // An equation of the Finnish (lang 0) or English (1) regression listing; a key
    // that ends a theory group may carry the group's ";". No terms when missing.
    Regression regression(const QString& key, int lang) const;
    // The multiplier: both forecast years solved to full accuracy (no 1 % rule, no
    // level correction) from the basic forecast, without and with a rise in central
    // government consumption (CECF) of shockSize billion in both years; rows 1 and 2
    // are the forecast years.
    double shockSize = 0;
    std::array<Row, 3> shockBase{}, shockAlt{};
    std::vector<PolicyTarget> targets; // environment 1, the basic forecast
    QString environment[2]; // its name in Finnish and in English, as the game's menu has it
    double basicLoss = 0;

    // Loads everything; false with *error when a file is missing or does not read.
    bool load(const QString& workDir, QString* error);

    YearSeries series(const QString& sym) const;
    // A variable of the basic forecast (endogenous) in a calendar year of the model window.
    double forecast(const QString& sym, int year) const;
    // An exogenous variable of the basic forecast in a calendar year.
    double assumption(const QString& sym, int year) const;
    int endoIndex(const QString& sym) const;
    // A variable's heading in Finnish (lang 0) or English (1), as the heading files
    // have it; in running text (`inText`) with a small first letter unless it is an
    // abbreviation.
    QString heading(const QString& sym, int lang, bool inText = false) const;
    int exoIndex(const QString& sym) const;

private:
    QStringList regLines_[2];
    QStringList hdgLines_[2];
    std::vector<YearSeries> all_;
};

} // namespace vemla::pictures
