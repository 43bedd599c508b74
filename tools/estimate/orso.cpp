/*
 * Holds the Orso model's equations as a table built once. Helpers make three kinds of entry:
 * identities stored as formula text, single-alternative equations (Fixed or Estimated), and
 * switchable equations holding several alternatives. build() pushes 46 identities and then 14
 * behavioural equations, 60 in all, in evaluation order. OrsoEquations() keeps the table in a
 * function-local static, and ListingEquationCount() counts its listing entries.
 */
#include "tools/estimate/orso.h"

namespace vemla::est {

namespace {

// Short forms for the variable numbers: X(4) is 4, Z(18) is 52.
constexpr int X(int k) { return VarX(k); }
constexpr int Z(int k) { return VarZ(k); }

// The argument order (variable, coefficient, lag) differs from Term's field order (var, lag,
// coef). The lag defaults to the current year.
Term t(int var, double coef, int lag = 0) { return Term{var, lag, coef}; }
// Variable 0 marks the constant, as Term::isConstant() tests.
Term cnst(double coef) { return Term{0, 0, coef}; }

// An identity has no alternatives, only its formula text.
ModelEquation identity(int k, const char* formula)
{
    ModelEquation e;
    e.endo = k;
    e.kind = EqKind::Identity;
    e.formula = QString::fromLatin1(formula);
    return e;
}

// The single alternative's dependent is always Z(k) of the same equation.
ModelEquation single(EqKind kind, int k, Form form, std::vector<Term> terms)
{
    ModelEquation e;
    e.endo = k;
    e.kind = kind;
    e.alts.push_back(Alternative{Z(k), form, std::move(terms)});
    return e;
}

// Each alternative is given whole, with its own dependent, form and terms.
ModelEquation switchable(int k, std::vector<Alternative> alts)
{
    ModelEquation e;
    e.endo = k;
    e.kind = EqKind::Switchable;
    e.alts = std::move(alts);
    return e;
}

// The push order is the evaluation order, and every caller relies on it: the identities come
// first, then the behavioural equations.
std::vector<ModelEquation> build()
{
    std::vector<ModelEquation> m;
    m.push_back(identity(10, "Z15 * Z11"));
    m.push_back(identity(11, "Z5 + Z7"));
    m.push_back(identity(12, "Z7 * Z13"));
    m.push_back(identity(7, "X2 + X1"));
    m.push_back(identity(14, "Z10 - Z12"));
    m.push_back(identity(16, "Z12 - X14"));
    m.push_back(identity(17, "X11 / Z15"));
    m.push_back(identity(1, "X17 + Z11 + Z26 + X12 + Z23"));
    m.push_back(identity(19, "Z32 - Z10 - Z25 - X22 - Z22"));
    m.push_back(identity(20, "Z21 - X19"));
    m.push_back(identity(22, "Z47 - Z30"));
    m.push_back(identity(23, "Z8 - Z9"));
    m.push_back(identity(24, "Z25 - X21"));
    m.push_back(identity(25, "Z27 * Z26"));
    m.push_back(identity(6, "Z26 - X3"));
    m.push_back(identity(29, "Z38 / Z21 * 1000"));
    m.push_back(identity(30, "Z9 * X5"));
    m.push_back(identity(32, "Z2 * Z1"));
    m.push_back(identity(33, "Z32 - X28 - Z31 - Z43 + X13 - Z18 - X16"));
    m.push_back(identity(34, "Z37 + X23"));
    m.push_back(identity(35, "Z34 / Z36"));
    m.push_back(identity(37, "Z32 - Z40 + X25"));
    m.push_back(identity(38, "Z35 - X24"));
    m.push_back(identity(39, "X9 * Z59 / 100"));
    m.push_back(identity(40, "X10 * Z32 / 100"));
    m.push_back(identity(55, "X20 + Z12 + X21"));
    m.push_back(identity(56, "Z55 - Z39 - Z40 - X29"));
    m.push_back(identity(41, "Z46 / Z35"));
    m.push_back(identity(42, "X18 - Z21"));
    m.push_back(identity(3, "Z42 / X18 * 100"));
    m.push_back(identity(43, "Z44 * Z20 / 1000"));
    // g() is the percentage change over the previous year, so this is the difference of the two
    // growth rates.
    m.push_back(identity(45, "g(Z44) - g(X8)"));
    m.push_back(identity(46, "Z43 + X28"));
    m.push_back(identity(49, "Z18 + Z51"));
    m.push_back(identity(50, "X15 + Z52"));
    m.push_back(identity(51, "X27 + Z10"));
    m.push_back(identity(52, "Z51 / Z15"));
    m.push_back(identity(53, "Z51 - Z39"));
    m.push_back(identity(54, "Z53 / Z15"));
    m.push_back(identity(57, "Z32 + X33"));
    m.push_back(identity(58, "Z1 + X34"));
    m.push_back(identity(59, "Z51 - X31"));
    m.push_back(identity(60, "Z58 - X15"));
    m.push_back(identity(47, "X6 * Z8"));
    m.push_back(identity(48, "X6 / Z41"));
    m.push_back(identity(4, "Z22 / Z32 * 100"));

    // In level form this reads Z18(t) = 0.9916·Z18(t-1) + 8.339.
    m.push_back(single(EqKind::Estimated, 18, Form::Level, {t(Z(18), 0.9916, 1), cnst(8.339)}));

    // Exports.
    m.push_back(switchable(8, {
        {Z(8), Form::Log, {t(Z(48), 1.06), t(X(4), 2.366), cnst(-7.897)}},
        {Z(8), Form::Level, {t(Z(8), 1.057, 1), cnst(-89.71), t(Z(3), 1.96), t(Z(48), 19.43)}},
        {Z(8), Form::Log, {t(Z(48), 0.5122), t(X(4), 0.6208), t(Z(8), 0.7723, 1), cnst(-2.539)}},
    }));
    // Wages.
    m.push_back(switchable(44, {
        {Z(44), Form::Log, {t(X(8), 0.1916), t(Z(29), 0.03302), t(Z(2), 1.14), cnst(5.159), t(Z(42), -0.01878)}},
        {Z(44), Form::Log, {t(Z(29), 0.1055), t(Z(2), 1.295), cnst(4.959), t(Z(42), -0.01576)}},
        {Z(44), Form::Log, {t(Z(29), 0.00046), t(X(8), 0.146), t(Z(2), 1.192), cnst(5.319)}},
    }));
    // Fixed investment.
    m.push_back(switchable(26, {
        {Z(26), Form::Level, {t(Z(35), 0.1322), cnst(55.04), t(Z(28), 5.543, 1), t(Z(28), -5.855, 2), t(X(7), 3.247, 1)}},
        {Z(26), Form::Level, {t(Z(35), 0.114), cnst(49.86), t(Z(28), 6.293, 1), t(Z(28), -6.504, 2)}},
        {Z(26), Form::Level, {t(Z(35), 0.1921, 1), cnst(183.1), t(Z(28), -0.6466, 2), t(X(7), 5.376, 1)}},
        {Z(26), Form::Level, {t(Z(35), 0.167, 1), cnst(204.2), t(Z(28), -0.5273, 2)}},
    }));
    // Fixed has no constant term here: Z28(t) = 0.973·Z28(t-1) + 0.1157·Z26(t). It uses the Z26
    // just computed by the equation before it.
    m.push_back(single(EqKind::Fixed, 28, Form::Level, {t(Z(28), 0.973, 1), t(Z(26), 0.1157)}));
    // In Log form every variable, the dependent included, enters as its natural logarithm: ln Z21
    // = 0.3282 ln Z35 + 0.7029 ln Z21(t-1) + 2.214 - 0.3785 ln Z28.
    m.push_back(single(EqKind::Estimated, 21, Form::Log,
                       {t(Z(35), 0.3282), t(Z(21), 0.7029, 1), cnst(2.214), t(Z(28), -0.3785)}));
    // GDP price level.
    m.push_back(switchable(2, {
        {Z(2), Form::Log, {t(Z(29), 0.1213), t(X(5), 0.1962), t(Z(44), 0.6053), cnst(-4.082)}},
        {Z(2), Form::Pct, {t(X(5), 0.187), t(Z(44), 0.4267), t(Z(2), 0.1689, 1), cnst(0.9911), t(Z(29), -0.2194)}},
    }));
    m.push_back(single(EqKind::Estimated, 36, Form::Log,
                       {t(Z(29), 0.08915), t(X(5), 0.3458), t(Z(44), 0.4394), cnst(-2.981)}));
    m.push_back(single(EqKind::Estimated, 15, Form::Log,
                       {t(Z(29), 0.3393), t(X(5), 0.3331), t(Z(44), 0.4394), cnst(-4.503)}));
    m.push_back(single(EqKind::Estimated, 13, Form::Log, {t(Z(29), 0.2207), t(Z(44), 0.8322), cnst(-5.947)}));
    m.push_back(single(EqKind::Estimated, 27, Form::Log,
                       {t(X(5), 0.1071), t(Z(44), 0.1561), t(Z(27), 0.6621, 1), cnst(-0.8539)}));
    // In Pct form each term is a percentage change over the previous year, the dependent's
    // included.
    m.push_back(single(EqKind::Estimated, 31, Form::Pct,
                       {t(Z(36), 2.38), t(Z(35), 1.741), cnst(8.645), t(Z(44), -2.349)}));
    // Private consumption.
    m.push_back(switchable(5, {
        {Z(5), Form::Level, {t(Z(5), 0.6067, 1), cnst(13.32), t(Z(54), 0.287), t(Z(17), 0.3549)}},
        {Z(5), Form::Level, {t(Z(5), 0.6654, 1), cnst(3.29), t(Z(54), 0.2829)}},
        {Z(5), Form::Level, {t(Z(5), 0.5803, 1), cnst(0.73), t(Z(54), 0.3409), t(Z(3), 1.209)}},
        {Z(5), Form::Level, {t(Z(54), 0.7533), cnst(45.14)}},
        {Z(5), Form::Level, {t(Z(54), 0.7452), cnst(15.94), t(Z(3), 4.462)}},
    }));
    // Imports.
    m.push_back(switchable(9, {
        {Z(9), Form::Level, {t(Z(9), 0.6762, 1), cnst(-91.43), t(Z(1), 0.182)}},
        {Z(9), Form::Level, {t(Z(1), 0.5389), cnst(-242.2), t(X(5), -49.92)}},
    }));
    return m;
}

} // namespace

// The table is built on the first call only, and that initialisation is thread-safe since C++11.
// The returned reference stays valid for the whole program.
const std::vector<ModelEquation>& OrsoEquations()
{
    static const std::vector<ModelEquation> m = build();
    return m;
}

// The 54 identities and single equations count 1 each. The six switchable equations add their 3 +
// 3 + 4 + 2 + 5 + 2 = 19 alternatives, giving 73.
int ListingEquationCount()
{
    int n = 0;
    for (const ModelEquation& e : OrsoEquations())
        n += e.kind == EqKind::Switchable ? static_cast<int>(e.alts.size()) : 1;
    return n;
}

} // namespace vemla::est
