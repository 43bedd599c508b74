#pragma once
// The course's regression panel without its widgets: one estimated equation of the
// regression listing at a time (read by core/listing.h), with its terms and
// coefficients, statistics, residuals, fitted values and the contributions of the
// terms, and the stepping through the equations file and through the theories.

#include "core/listing.h"

#include <QString>
#include <QStringList>

namespace vemla {

class MessageSink;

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
