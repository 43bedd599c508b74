#pragma once
// The Orso model's 60 equations as data, in the order the equation block
// evaluates them, for the model's own listings: the model listing, the equations
// file and the regression listing.
//
// Variables are known by their number in the variable-heading file: exogenous
// X(k) is number k (1..34), endogenous Z(k) is number 34 + k. Symbols and
// headings come from the heading file, never from here.
//
// The coefficients are those of model/equations.cpp, digit for digit. The tests
// check the listings made from this table against EvaluateEquations itself, so a
// coefficient changed in one place and not the other is caught.

#include <QString>
#include <vector>

namespace vemla::est {

constexpr int VarX(int k) { return k; }
constexpr int VarZ(int k) { return 34 + k; }

enum class Form {
    Level,
    Log, // natural logarithms of every variable
    Pct, // percentage changes over the previous year of every variable
};

// One term of an equation: coefficient x variable (in the equation's form) of the
// year `lag` years back. A term without a variable (var 0) is the constant.
struct Term {
    int var = 0;
    int lag = 0;
    double coef = 0.0;
    bool isConstant() const { return var == 0; }
};

// An equation written as a sum of terms (every alternative of a behavioural
// equation is one).
struct Alternative {
    int dependent = 0;       // variable number
    Form form = Form::Level;
    std::vector<Term> terms; // in the model's order, the constant among them
};

enum class EqKind {
    Identity,   // a definition: no coefficients to estimate
    Fixed,      // a sum of terms with coefficients that are not estimated
    Estimated,  // a sum of terms, estimated
    Switchable, // alternative theories, each estimated
};

struct ModelEquation {
    int endo = 0; // Z index 1..60
    EqKind kind = EqKind::Identity;
    // Identity: the formula with variables written X<k> and Z<k>, for example
    // "Z38 / Z21 * 1000"; g(v) is the percentage change of v over the previous year.
    QString formula;
    std::vector<Alternative> alts; // one for Fixed and Estimated, 2..5 for Switchable
};

// The 60 equations in evaluation order.
const std::vector<ModelEquation>& OrsoEquations();

// Number of equations of the model listing: every alternative counts (73).
int ListingEquationCount();

} // namespace vemla::est
