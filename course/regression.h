#pragma once
// The course's regression panel without its widgets: one estimated equation of the
// regression listing ("VemlaReg-SU.txt" / "-EN.txt") at a time, with its terms and
// coefficients, statistics, residuals, fitted values and the contributions of the
// terms, and the stepping through the equations file and through the theories.
//
// A block of the listing: a key line (":" among its first 9 characters, then the
// key), the dependent variable's line (with ":="), one line per term (column 1 the
// sign, 2-10 the magnitude, "{ * CNST" or "* " and the symbol in columns 13-16, the
// comment from column 20), the statistics line ("{ F": columns 1-23 F, 24-36 R²,
// 37-45 Durbin-Watson, 47-56 standard error, 57- Rho and the period), further
// lines, an empty line, then one row per year: columns 1-4 the year, 19-25 the
// residual, 26-32 the fitted value, then the values of the explanatory terms in
// 7-character fields up to a ":"; a line with an "e" ends the rows.
//
// Contributions: Contrib[n][1] is the constant and Contrib[n][m] adds term m's
// coefficient times its value, so the last column is the fitted value.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vemla {

class MessageSink;

constexpr int MaxRegTerms = 6, MaxRegRows = 40, MaxRegFields = 5;

struct RegTerm {
    QString label;    // columns 1-19
    QString comment;  // column 20 on
    QString symbol;   // columns 13-16, or "CNST"
    double coef = 0;
};

struct RegBlock {
    QString key;
    int keyLine = -1;
    QStringList text;               // the memo: key line, then the lines trimmed up to the empty one
    QString header;                 // the dependent variable's line
    std::vector<RegTerm> terms;     // at most six
    std::array<QString, 5> stats;   // F, R², DW, SD, Rho
    std::array<double, MaxRegTerms + 1> Coef{};
    std::vector<int> years;
    std::vector<double> Resid, Fitted;
    std::vector<std::array<double, MaxRegTerms + 1>> Contrib; // [n][1..NRegCols]
    int NRegCols = 1;
    QString dependent() const { return key.left(4); }
};

// The key of a listing line: the text after a ":" among its first 9 characters,
// else the whole line; trimmed.
QString RegKeyOf(const QString& line);

// Finds and reads the block of a key; false when the listing has no such key.
bool ReadRegBlock(const QStringList& RegLines, const QString& key, MessageSink& sink, RegBlock* out);

// The key of a theory-file line: the text after its first ";", trimmed.
QString TheoKeyOf(const QString& line);

// The regression panel's state: the block shown, the theory group it belongs to,
// the equations-file line last stepped to, the variables of the equation.
class RegressionDisplay {
public:
    explicit RegressionDisplay(MessageSink& sink) : sink_(&sink) {}

    QStringList RegLines, TheoLines, EqLines;

    // Shows the block of a key; false (and nothing changes but the block's absence)
    // when the listing has no such key.
    bool ShowVemlaEquation(const QString& key);
    const RegBlock& block() const { return block_; }
    bool shown() const { return block_.keyLine >= 0; }

    // The theory group of the shown equation: 1-based lines of TheoLines.
    int TheoFirst = 0, TheoLast = 0, TheoCur = 0;
    bool theoryButtonsVisible = true;
    QString theoryText() const;   // lblTeoKu: the short description
    QString theoryCount() const;  // lblTeoKu1n: "2/5"
    bool canTheoryLeft() const { return TheoCur > TheoFirst; }
    bool canTheoryRight() const { return TheoCur < TheoLast; }

    // Stepping through the estimated equations of the equations file; false when
    // there is no such line (nothing changes).
    int EqLine = 0;
    bool btnEqnFst();
    bool btnEqnLeft();
    bool btnEqnRight();
    bool btnEqnLst();
    // Stepping through the theories of the shown equation.
    bool btnEqnL();
    bool btnEqnR();

    // The variables of the equation for the chart panel's own "<" and ">".
    QString EqVars;
    int EqVarCount = 0, EqVarPos = 1;
    QString eqVar(int pos) const { return EqVars.mid(5 * pos - 5, 4); }
    void setEqVars(const QString& key);

    bool RangeToggle = false;

private:
    bool stepTo(int line);
    bool showTheory();

    MessageSink* sink_;
    RegBlock block_;
};

} // namespace vemla
