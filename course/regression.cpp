/*
 * Keeps the regression panel's state without widgets. ShowVemlaEquation reads a key's block from
 * RegLines and then finds the key's theory group in TheoLines. stepTo moves to a line of EqLines,
 * rebuilds EqVars and shows that line's key. The four equation buttons move only to lines without
 * '='. btnEqnL and btnEqnR move TheoCur inside the group and show the theory through showTheory.
 * TheoFirst, TheoLast and TheoCur are 1-based line numbers, and 0 means there is no group.
 */
#include "course/regression.h"

#include "core/helpers.h"
#include "core/messages.h"

namespace vemla {

bool RegressionDisplay::ShowVemlaEquation(const QString& key)
{
    RegBlock b;
    // The block is read into a local, so on failure block_ and the theory fields keep their
    // previous values.
    if (!ReadRegBlock(RegLines, key, *sink_, &b))
        return false;
    block_ = b;
    // The theory group: from the first theory of the dependent variable to the line
    // whose key ends the group with ";".
    TheoFirst = TheoLast = TheoCur = 0;
    // The first four characters of the key are the dependent variable. The first theory whose key
    // starts with them opens the group.
    const QString dep = key.left(4);
    for (int i = 0; i < TheoLines.size(); ++i)
        if (TheoKeyOf(TheoLines[i]).startsWith(dep)) {
            TheoFirst = i + 1;
            break;
        }
    if (TheoFirst > 0) {
        TheoLast = TheoFirst;
        while (!TheoKeyOf(TheoLines[TheoLast - 1]).contains(u';') && TheoLast < TheoLines.size())
            ++TheoLast;
        // If the key appears more than once in the group, the last matching line becomes TheoCur.
        for (int i = TheoFirst; i <= TheoLast; ++i)
            if (TheoKeyOf(TheoLines[i - 1]) == key.trimmed())
                TheoCur = i;
        if (TheoCur == 0)
            TheoFirst = TheoLast = 0; // not one of the theories: no group
    }
    return true;
}

QString RegressionDisplay::theoryText() const
{
    if (TheoCur < 1 || TheoCur > TheoLines.size())
        return QString();
    const QString& l = TheoLines[TheoCur - 1];
    // indexOf gives -1 when the line has no ';', and left(-1) returns the whole line.
    return l.left(l.indexOf(u';'));
}

QString RegressionDisplay::theoryCount() const
{
    if (TheoCur < 1)
        return QStringLiteral("1/1");
    // For example, TheoFirst=3, TheoCur=4 and TheoLast=5 give "2/3".
    return IntStr(TheoCur - TheoFirst + 1) + u'/' + IntStr(TheoLast - TheoFirst + 1);
}

bool RegressionDisplay::stepTo(int line)
{
    if (line < 1 || line > EqLines.size())
        return false;
    EqLine = line;
    // The key is the line's first word, with repeated spaces skipped.
    const QString key = EqLines[line - 1].section(u' ', 0, 0, QString::SectionSkipEmpty);
    theoryButtonsVisible = false;
    setEqVars(EqLines[line - 1]);
    // The result is ignored, so the step counts even when RegLines has no block for the key.
    // EqLine and EqVars have already moved.
    ShowVemlaEquation(key);
    return true;
}

bool RegressionDisplay::btnEqnFst()
{
    // Lines containing '=' are skipped, so each of these buttons stops only on lines without '='.
    for (int i = 1; i <= EqLines.size(); ++i)
        if (!EqLines[i - 1].contains(u'='))
            return stepTo(i);
    return false;
}

bool RegressionDisplay::btnEqnLeft()
{
    for (int i = EqLine - 1; i >= 1; --i)
        if (!EqLines[i - 1].contains(u'='))
            return stepTo(i);
    return false;
}

bool RegressionDisplay::btnEqnRight()
{
    for (int i = EqLine + 1; i <= EqLines.size(); ++i)
        if (!EqLines[i - 1].contains(u'='))
            return stepTo(i);
    return false;
}

bool RegressionDisplay::btnEqnLst()
{
    for (int i = static_cast<int>(EqLines.size()); i >= 1; --i)
        if (!EqLines[i - 1].contains(u'='))
            return stepTo(i);
    return false;
}

void RegressionDisplay::setEqVars(const QString& key)
{
    // EqVars is a run of five-character cells "SYMB:". For example, "ABCD XYZ1 CNST EFGH2" gives
    // "ABCD:XYZ1:EFGH:". CNST, repeats and words shorter than four characters are left out.
    EqVars = key.left(4) + u':';
    const QStringList words = key.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString w = words[i];
        if (w.size() >= 4 && w.left(4) != QStringLiteral("CNST") && !EqVars.contains(w.left(4) + u':'))
            EqVars += w.left(4) + u':';
    }
    // Each cell is five characters, so the count is the length divided by 5, which is 3 in the
    // example above.
    EqVarCount = static_cast<int>(EqVars.size() / 5);
    EqVarPos = 1;
}

bool RegressionDisplay::showTheory()
{
    // QStringList::value gives an empty string when TheoCur is out of range.
    const QString key = TheoKeyOf(TheoLines.value(TheoCur - 1));
    // The variables come from the model listing's terms of the key, where the
    // equations file has them; else only the dependent variable.
    QString withTerms = key;
    // When several lines of EqLines start with the key, the last one wins.
    for (const QString& l : EqLines)
        if (l.section(u' ', 0, 0, QString::SectionSkipEmpty) == key)
            withTerms = l;
    setEqVars(withTerms);
    theoryButtonsVisible = true;
    return ShowVemlaEquation(key);
}

bool RegressionDisplay::btnEqnL()
{
    if (!canTheoryLeft())
        return false;
    --TheoCur;
    return showTheory();
}

bool RegressionDisplay::btnEqnR()
{
    if (!canTheoryRight())
        return false;
    ++TheoCur;
    return showTheory();
}

} // namespace vemla
