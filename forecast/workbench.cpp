/*
 * Keeps the texts of both grid copies in step with the session's model state and drives the
 * digit-by-digit value editor. Every cell text is derived from the model through a Grid view
 * (display types, decimals, basic and alternative arrays), and setBoth writes it into the main and
 * the course copy alike. Solves, assumption and theory changes go through the model run, whose
 * changed signal lands in modelChanged; that rewrites the counters, all rows and the editor's
 * texts, then calls the changed callback. The editor's state (selected row and year, step, digit
 * place, highlighted character) lives in st_, and a value must be chosen through a grid click
 * before plusMinus changes anything.
 */
#include "forecast/workbench.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "model/setup.h"

#include <cmath>
#include <cstdio>

namespace vemla {

// The lambda captures this, so the connection is kept in listening_ and cut in the destructor;
// otherwise a later changed signal would call modelChanged on a destroyed workbench.
ForecastWorkbench::ForecastWorkbench(Session& session) : session_(session)
{
    listening_ = QObject::connect(&session_.run, &ModelRun::changed, [this] { modelChanged(); });
}

ForecastWorkbench::~ForecastWorkbench()
{
    QObject::disconnect(listening_);
}

void ForecastWorkbench::notify()
{
    // changed stays empty until a view installs it, and calling an empty std::function throws
    // std::bad_function_call.
    if (changed)
        changed();
}

const std::array<std::array<int, 6>, 10>& ForecastWorkbench::presets()
{
    return TheoryPresets;
}

// The Grid refers to the model's own tables, so a marker toggled through typ changes the model's
// display type; for the exogenous grid basic is XX and the alternative X.
ForecastWorkbench::Grid ForecastWorkbench::exoGrid() const
{
    ModelState& m = session_.model;
    return {m.XTyp, m.XDec, m.XX, m.X, true};
}

ForecastWorkbench::Grid ForecastWorkbench::endoGrid() const
{
    ModelState& m = session_.model;
    return {m.ZTyp, m.ZDec, m.YY, m.Z, false};
}

// Percentage change (type 1) or level of variable v in model year y.
double ForecastWorkbench::gridValue(const Grid& g, const ModelArray& A, int v, int y) const
{
    const auto uv = static_cast<size_t>(v), uy = static_cast<size_t>(y);
    // Type 1 shows growth from the year before, so y must be at least 1; any other type shows the
    // level as stored.
    if (g.typ[uv] == 1)
        return PctChange(A[uy - 1][uv], A[uy][uv]);
    return A[uy][uv];
}

int ForecastWorkbench::gridDecimals(const Grid& g, int v) const
{
    // Percentages always get one decimal: a level row with 3 decimals switched to % shows 1.
    return g.typ[static_cast<size_t>(v)] == 1 ? 1 : g.dec[static_cast<size_t>(v)];
}

double ForecastWorkbench::exoValue(const ModelArray& A, int v, int y) const
{
    return gridValue(exoGrid(), A, v, y);
}

double ForecastWorkbench::endoValue(const ModelArray& A, int k, int y) const
{
    return gridValue(endoGrid(), A, k, y);
}

int ForecastWorkbench::exoDecimals(int v) const
{
    return gridDecimals(exoGrid(), v);
}

int ForecastWorkbench::endoDecimals(int k) const
{
    return gridDecimals(endoGrid(), k);
}

void ForecastWorkbench::setBoth(const Grid& g, int row, int col, const QString& text)
{
    if (g.exogenous)
        setBothExo(row, col, text);
    else
        setBothEndo(row, col, text);
}

void ForecastWorkbench::setBothExo(int row, int col, const QString& text)
{
    // Both copies get the same text, which keeps the main tab and the course tab identical.
    for (auto& copy : exo_)
        copy[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
}

void ForecastWorkbench::setBothEndo(int row, int col, const QString& text)
{
    for (auto& copy : endo_)
        copy[static_cast<size_t>(row)][static_cast<size_t>(col)] = text;
}

void ForecastWorkbench::PickVariableHdgs()
{
    const ModelState& m = session_.model;
    // Variables are numbered from 1 in the model tables and rows from 0 in the grid, so variable v
    // lands in row v-1.
    for (int v = 1; v <= NExo; ++v) {
        setBothExo(v - 1, 0, m.XHdg[static_cast<size_t>(v)].name);
        setBothExo(v - 1, 1, m.XHdg[static_cast<size_t>(v)].unit);
    }
    for (int k = 1; k <= NEndo; ++k) {
        setBothEndo(k - 1, 0, m.ZHdg[static_cast<size_t>(k)].name);
        setBothEndo(k - 1, 1, m.ZHdg[static_cast<size_t>(k)].unit);
    }
}

void ForecastWorkbench::setUp()
{
    const ModelState& m = session_.model;
    PickVariableHdgs();
    for (int v = 1; v <= NExo; ++v)
        setBothExo(v - 1, 2, m.XHdg[static_cast<size_t>(v)].mark);
    for (int k = 1; k <= NEndo; ++k)
        setBothEndo(k - 1, 2, m.ZHdg[static_cast<size_t>(k)].mark);
    // The editor starts on the first variable, the first forecast year and its first digit place;
    // nothing is highlighted yet, so no row keeps its decimals.
    st_.DigitPos = 1;
    st_.SelYr = m.NN2;
    st_.SelVa = 1;
    counterLabels();
    NumericForOutput();
    // Must follow NumericForOutput, because the editor's texts are copied from columns 5 and 6 of
    // the selected row.
    takeValueTexts();
    notify();
}

void ForecastWorkbench::relabel()
{
    counterLabels();
}

void ForecastWorkbench::counterLabels()
{
    const ModelState& m = session_.model;
    // Iteration counts of the two solved years, two characters wide each, with the blurb appended
    // when Exact is set.
    st_.lblForIte = IntStrW(m.IterCount[static_cast<size_t>(m.NN2)], 2) + u' '
        + IntStrW(m.IterCount[static_cast<size_t>(m.NNF)], 2);
    if (m.Exact)
        st_.lblForIte += u' ' + session_.texts.GetBlurb(331);
    // Basic forecast number and try number joined by a point, e.g. 3.2.
    st_.lblForKierros = IntStr(m.BasicNo) + u'.' + IntStr(m.TryNo);
    // "You" and the try, once there is a try of the basic forecast in hand.
    st_.lblForSina = m.TryNo > 0 ? session_.texts.GetBlurb(174) + u' ' + IntStrW(m.BasicNo, 4) + u'.' + IntStr(m.TryNo)
                                 : QString();
    st_.notConverged = session_.run.sweepLimitNote();
}

// Columns 3..8 of a row: decimals 0 where the basic value is above 99.99, and for
// the alternative also where it is above 99.99. The forecast tab writes the
// endogenous alternative as a plain fixed-point text.
void ForecastWorkbench::rowOutput(const Grid& g, int v)
{
    const ModelState& m = session_.model;
    const int row = v - 1;
    for (int k = 1; k <= 2; ++k) {
        // k 1 and 2 give model years NNF-1 and NNF, written to columns 3/4 (basic), 5/6
        // (alternative) and 7/8 (change).
        const int y = m.NNF - 2 + k;
        int d = gridDecimals(g, v);
        // Values above 99.99 drop their decimals to fit, except in the row being
        // edited, whose digits the editor steps through.
        const bool edited = g.exogenous && v == st_.SelVa && (st_.highlighted[MainCopy] || st_.highlighted[CourseCopy]);
        const double b = gridValue(g, g.basic, v, y);
        if (std::fabs(b) > 99.99 && !edited)
            d = 0;
        setBoth(g, row, 2 + k, NumStr(5, d, b));
        const double a = gridValue(g, g.alt, v, y);
        // d already carries the basic value's rule, so d2 is 0 when either value is above 99.99:
        // basic 50.0 and alternative 150.0 at 1 decimal give 50.0 but 150 and a change of 100.
        const int d2 = std::fabs(a) > 99.99 && !edited ? 0 : d;
        if (g.exogenous) {
            setBoth(g, row, 4 + k, NumStr(5, d2, a));
        } else {
            const auto r = static_cast<size_t>(row), c = static_cast<size_t>(4 + k);
            // The main copy's endogenous alternative is FixFmt and the course copy's NumStr, so
            // only here can the two copies differ in text.
            endo_[MainCopy][r][c] = FixFmt(5, d2, a);
            endo_[CourseCopy][r][c] = NumStr(5, d2, a);
        }
        setBoth(g, row, 6 + k, NumStr(5, d2, a - b));
    }
}

void ForecastWorkbench::sgrForExoRowOutput(int v)
{
    rowOutput(exoGrid(), v);
}

void ForecastWorkbench::sgrForEndoRowOutput(int k)
{
    rowOutput(endoGrid(), k);
}

void ForecastWorkbench::NumericForOutput()
{
    for (int v = 1; v <= NExo; ++v)
        sgrForExoRowOutput(v);
    for (int k = 1; k <= NEndo; ++k)
        sgrForEndoRowOutput(k);
}

// Columns 5..8 of every row of a grid from the alternative and the basic forecast:
// decimals 0 when the basic value is above 99.99.
void ForecastWorkbench::rewriteAlternatives(const Grid& g)
{
    const ModelState& m = session_.model;
    const int rows = g.exogenous ? NExo : NEndo;
    for (int v = 1; v <= rows; ++v)
        for (int k = 1; k <= 2; ++k) {
            const int y = m.NNF - 2 + k;
            const double b = gridValue(g, g.basic, v, y);
            // Only the basic value decides the decimals here and no row is treated as edited, so
            // an alternative above 99.99 keeps its decimals while its basic value is below; both
            // copies get the same NumStr text.
            const int d = std::fabs(b) > 99.99 ? 0 : gridDecimals(g, v);
            const double a = gridValue(g, g.alt, v, y);
            setBoth(g, v - 1, 4 + k, NumStr(5, d, a));
            setBoth(g, v - 1, 6 + k, NumStr(5, d, a - b));
        }
}

void ForecastWorkbench::OutputResults()
{
    const ModelState& m = session_.model;
    rewriteAlternatives(endoGrid());
    if (!session_.diag.Dbg)
        return;
    // The grid dump of the diagnostics.
    const TextFile& t = session_.texts;
    QStringList& T = session_.diag.TraceLines;
    T.clear();
    T << QStringLiteral("Vemla  ") + session_.TimeStamp;
    T << t.GetBlurb(34);
    // 58 blank columns, then the two forecast years three times, over the basic, alternative and
    // change columns.
    QString years = QString(58, u' ');
    for (int i = 0; i < 3; ++i)
        years += IntStrW(m.calendarYear(m.NN2), 6) + IntStrW(m.calendarYear(m.NNF), 6);
    T << years;
    // Each dump line: the number two wide, the symbol, then the nine cells of the main copy, each
    // followed by a space.
    auto dumpRow = [&T](int j, const QString& sym, const GridRowTexts& cells) {
        QString line = IntStrW(j, 2) + u' ' + sym + u' ' + cells[0] + u' ';
        for (int c = 1; c <= 8; ++c)
            line += cells[static_cast<size_t>(c)] + u' ';
        line += u' '; // the ninth, empty cell
        T << line;
    };
    for (int j = 1; j <= NExo; ++j)
        dumpRow(j, m.XSym[static_cast<size_t>(j)], exo_[MainCopy][static_cast<size_t>(j - 1)]);
    T << QStringLiteral(" ");
    T << t.GetBlurb(42);
    for (int j = 1; j <= NEndo; ++j)
        dumpRow(j, m.ZSym[static_cast<size_t>(j)], endo_[MainCopy][static_cast<size_t>(j - 1)]);
    T << years;
}

void ForecastWorkbench::modelChanged()
{
    counterLabels();
    NumericForOutput();
    // The editor's texts and highlight follow only while an exogenous row is selected; SelVa 0
    // means none has been chosen.
    if (st_.SelVa >= 1 && st_.SelVa <= NExo) {
        takeValueTexts();
        computeHiChar();
    }
    notify();
}

void ForecastWorkbench::takeValueTexts()
{
    // SelVa 0 reads row 0 rather than row -1; FstText is column 5 (the first year's alternative),
    // SndText column 6.
    const int row = std::max(st_.SelVa, 1) - 1;
    st_.FstText = exo_[MainCopy][static_cast<size_t>(row)][5];
    st_.SndText = exo_[MainCopy][static_cast<size_t>(row)][6];
}

bool ForecastWorkbench::ForOrsoMain()
{
    ModelState& m = session_.model;
    ModelRun::Batch batch(session_.run);
    // The editor is reset before the solve so that, with nothing highlighted, every row is
    // rewritten in its usual 99.99 form.
    st_.DigitPos = 1;
    st_.SelYr = m.NN2;
    st_.highlighted = {false, false};
    const SolveResult r = session_.run.resetToBasic();
    // A failed solve is reported through the session's sink with the model's fault text, and false
    // is returned to the caller.
    if (!r.ok()) {
        session_.sink().message(SolveFaultMessage(m, r, session_.Lang));
        return false;
    }
    return true;
}

void ForecastWorkbench::enter()
{
    // Only the digit place is reset; Step keeps its value, so the highlighted character is
    // recomputed from the current step and texts.
    st_.DigitPos = 1;
    computeHiChar();
    notify();
}

bool ForecastWorkbench::resolve(Copy)
{
    ModelState& m = session_.model;
    const SolveResult r = session_.run.newTry();
    if (!r.ok()) {
        session_.sink().message(SolveFaultMessage(m, r, session_.Lang));
        return false;
    }
    // On success OutputResults rewrites the endogenous alternative and change columns and, in
    // debug mode, the trace dump.
    OutputResults();
    return true;
}

void ForecastWorkbench::storeAsBasic()
{
    session_.run.storeAsBasic();
}

bool ForecastWorkbench::basicSolutionAnew()
{
    ModelRun::Batch batch(session_.run);
    st_.highlighted = {false, false};
    const BasicSolutionResult r = session_.run.basicFromFile();
    // Two failures are told apart: an error text from reading the assumption file, then a fault of
    // the solve itself.
    if (!r.error.isEmpty()) {
        session_.sink().message(r.error);
        return false;
    }
    if (!r.solve.ok()) {
        session_.sink().message(SolveFaultMessage(session_.model, r.solve, session_.Lang));
        return false;
    }
    return true;
}

void ForecastWorkbench::exogenousClick(Copy, int row, int col)
{
    // The click position is recorded even for a row outside the grid, which then returns without
    // notifying.
    st_.GridRow = row;
    st_.GridCol = col;
    if (row < 0 || row >= NExo)
        return;
    // Column 2 toggles the marker, 5 and 6 (the alternative of the two years) choose the value for
    // editing; any other column only notifies.
    if (col == 2)
        toggleMarker(exoGrid(), row);
    else if (col == 5 || col == 6)
        selectForEditing(row, col);
    notify();
}

void ForecastWorkbench::endogenousClick(Copy, int row, int col)
{
    st_.GridRow = row;
    st_.GridCol = col;
    if (row >= 0 && row < NEndo && col == 2)
        toggleMarker(endoGrid(), row);
    notify();
}

// The marker of a row switches between "%" and "$", and columns 3..8 are written
// again in the new mode (no 99.99 rule).
void ForecastWorkbench::toggleMarker(const Grid& g, int row)
{
    // No notify here; exogenousClick and endogenousClick notify after it returns.
    const ModelState& m = session_.model;
    const int v = row + 1;
    auto& typ = g.typ[static_cast<size_t>(v)];
    // Type 1 becomes 2 and any other type becomes 1; the change goes into the model's own table
    // through the Grid reference.
    typ = typ == 1 ? 2 : 1;
    setBoth(g, row, 2, typ == 1 ? QStringLiteral("%") : QStringLiteral("$"));
    // Decimals are taken after the flip, so a % row gets 1 decimal and a level row its table's
    // count.
    const int d = gridDecimals(g, v);
    for (int k = 1; k <= 2; ++k) {
        const int y = m.NNF - 2 + k;
        const double b = gridValue(g, g.basic, v, y), a = gridValue(g, g.alt, v, y);
        setBoth(g, row, 2 + k, NumStr(5, d, b));
        setBoth(g, row, 4 + k, NumStr(5, d, a));
        setBoth(g, row, 6 + k, NumStr(5, d, a - b));
    }
    if (g.exogenous && v == st_.SelVa) {
        // The edited row changed its decimals: the cursor goes back to its first
        // place and the step to the new last digit, so "+" and "-" work at once.
        takeValueTexts();
        const int dec = m.XTyp[static_cast<size_t>(v)] == 1 ? 1 : m.XDec[static_cast<size_t>(v)];
        st_.DigitPos = 1;
        // A level with 2 decimals gets step 0.1, one with 3 or more 0.01, and one shown as % or
        // with fewer than 2 decimals 1.0.
        st_.Step = dec >= 3 ? 0.01 : (dec == 2 ? 0.1 : 1.0);
        const bool first = st_.SelYr == m.NN2;
        // Left is disabled only in the first year, where the cursor is already at its first place.
        st_.leftEnabled = {!first, !first};
        st_.rightEnabled = {true, true};
        computeHiChar();
        st_.highlighted = {true, true};
    }
}

void ForecastWorkbench::selectForEditing(int row, int col)
{
    const ModelState& m = session_.model;
    st_.DigitPos = 1;
    // SelVa moves before the previous row is refreshed, so that row no longer counts as edited and
    // gets its 99.99 form back.
    st_.SelVaPrev = st_.SelVa;
    st_.SelVa = row + 1;
    const int v = st_.SelVa;
    const auto uv = static_cast<size_t>(v);
    // The cursor starts on the units (the tenths of a value with two decimals, the
    // hundredths of one with three).
    const int d = m.XTyp[uv] == 1 ? 1 : m.XDec[uv];
    // Only exactly three decimals give 0.01; two give 0.1, any other count 1.0.
    st_.Step = d == 3 ? 0.01 : (d == 2 ? 0.1 : 1.0);
    // The edited row shows its decimals, the one left goes back to its usual form.
    st_.highlighted = {true, true};
    if (st_.SelVaPrev >= 1 && st_.SelVaPrev <= NExo && st_.SelVaPrev != v)
        sgrForExoRowOutput(st_.SelVaPrev);
    sgrForExoRowOutput(v);
    // The model's assumptions are the values; the cells only show them.
    takeValueTexts();
    // Column 5 edits the first year, where the cursor cannot go further left; column 6 edits the
    // second, from which left steps back into the first.
    if (col == 5) {
        st_.SelYr = m.NN2;
        st_.leftEnabled = {false, false};
        st_.rightEnabled = {true, true};
    } else {
        st_.SelYr = m.NNF;
        st_.leftEnabled = {true, true};
        st_.rightEnabled = {true, true};
    }
    computeHiChar();
    st_.highlighted = {true, true};
}

void ForecastWorkbench::computeHiChar()
{
    // The highlighted digit is the one "+" and "-" change: the digit of the step's
    // place (units, tenths, ...) counted from the decimal point.
    const QString& T = st_.SelYr == session_.model.NN2 ? st_.FstText : st_.SndText;
    // The point is searched as '.' then ','; a text with neither is taken as all integer digits.
    qsizetype point = T.indexOf(u'.');
    if (point < 0)
        point = T.indexOf(u',');
    if (point < 0)
        point = T.size();
    // place is the step's power of ten: 1 gives 0, 0.1 gives -1, 10 gives 1; the sign of Step is
    // ignored, and the floor of 1e-6 keeps log10 away from zero.
    const int place = static_cast<int>(std::lround(std::log10(std::max(std::fabs(st_.Step), 1e-6))));
    // With 12.34 (point at 2): step 1 gives index 1, the 2; step 0.1 gives index 3, the 3; step 10
    // gives index 0, the 1.
    const qsizetype at = place >= 0 ? point - 1 - place : point - place; // 0-based
    st_.HiChar = static_cast<int>(at) + 1;
}

void ForecastWorkbench::cursorLeft(Copy c)
{
    const ModelState& m = session_.model;
    st_.leftEnabled[c] = true;
    st_.rightEnabled[c] = true;
    // The cursor has two places per year, in the order first year 1, 2, second year 1, 2; both
    // places 1 share one step, so leaving place 1 of the second year for place 1 of the first
    // leaves Step unchanged.
    --st_.DigitPos;
    if (st_.SelYr == m.NN2) {
        if (st_.DigitPos >= 1)
            st_.Step *= 10.0;
        else
            st_.DigitPos = 1;
    } else if (st_.SelYr == m.NNF) {
        if (st_.DigitPos >= 1) {
            st_.Step *= 10.0;
        } else {
            st_.SelYr = m.NN2;
            st_.DigitPos = 1;
        }
    }
    if (st_.DigitPos == 1 && st_.SelYr == m.NN2)
        st_.leftEnabled[c] = false;
    computeHiChar();
    st_.highlighted[c] = true;
    notify();
}

void ForecastWorkbench::cursorRight(Copy c)
{
    const ModelState& m = session_.model;
    st_.leftEnabled[c] = true;
    st_.rightEnabled[c] = true;
    ++st_.DigitPos;
    if (st_.SelYr == m.NN2) {
        // Right from place 2 of the first year goes to place 1 of the second, undoing the division
        // made at place 2.
        if (st_.DigitPos > 2) {
            st_.DigitPos = 1;
            st_.SelYr = m.NNF;
            st_.Step *= 10.0;
        } else {
            st_.Step /= 10.0;
        }
    } else if (st_.SelYr == m.NNF) {
        // At place 2 of the second year the cursor stays and the right arrow is disabled.
        if (st_.DigitPos > 2)
            st_.DigitPos = 2;
        else
            st_.Step /= 10.0;
        if (st_.DigitPos == 2)
            st_.rightEnabled[c] = false;
    }
    computeHiChar();
    st_.highlighted[c] = true;
    notify();
}

void ForecastWorkbench::plusMinus(int sign)
{
    // The sign is kept in Step itself and persists; cursor moves scale it by 10 with the sign
    // kept, and computeHiChar uses its absolute value.
    st_.Step = sign >= 0 ? std::fabs(st_.Step) : -std::fabs(st_.Step);
    if (st_.SelVa < 1) {
        session_.sink().info(session_.texts.GetBlurb(64));
        return;
    }
    // Before a cell is chosen for editing there is nothing to change.
    if (!st_.highlighted[MainCopy] && !st_.highlighted[CourseCopy])
        return;
    const ModelState& m = session_.model;
    const int v = st_.SelVa, y = st_.SelYr;
    ModelRun::Batch batch(session_.run);
    st_.highlighted = {true, true};
    // The step is taken from the value as the row shows it, so what the row then
    // shows is what the model gets (0.27 % shown as 0.3 becomes 1.3 on "+").
    const double scale = std::pow(10.0, exoDecimals(v));
    // A level shown with 2 decimals, 1234.567, becomes 1234.57, and with step -0.1 the model gets
    // 1234.47.
    const double shown = std::round(exoValue(m.X, v, y) * scale) / scale;
    // Rows shown in % are set as growth rates, all others as levels.
    const bool taken = m.XTyp[static_cast<size_t>(v)] == 1 ? session_.run.setAssumptionGrowth(y, v, shown + st_.Step)
                                                              : session_.run.setAssumption(y, v, shown + st_.Step);
    if (!taken)
        notify(); // refused with its message: the row shows the value before
}

bool ForecastWorkbench::theoryIsBasic(int k) const
{
    const ModelState& m = session_.model;
    // TheoEq maps theory k to its equation; the theory is basic when that equation's path equals
    // the stored basic choice.
    return m.Path[static_cast<size_t>(TheoEq[static_cast<size_t>(k)])] == m.BasicTheo[static_cast<size_t>(k)];
}

void ForecastWorkbench::cycleTheory(int k)
{
    st_.checkedPreset = -1; // the choice is no longer one of the menu's combinations
    session_.run.cycleTheory(k);
}

void ForecastWorkbench::applyPreset(int item)
{
    // Items outside 0..9 are ignored and leave the checked item as it was.
    if (item < 0 || item > 9)
        return;
    st_.checkedPreset = item;
    // The first entry is the basic forecast's theories, whatever "Perus" made them.
    if (item == 0)
        session_.run.theoriesToBasic();
    else
        session_.run.setTheories(presets()[static_cast<size_t>(item)]);
}

bool ForecastWorkbench::cPolCheck() const
{
    return session_.run.correctionsInUse();
}

void ForecastWorkbench::switchCorrections()
{
    session_.run.switchCorrections();
}

QStringList ForecastWorkbench::clipText()
{
    const ModelState& m = session_.model;
    const TextFile& t = session_.texts;
    QStringList L;
    // The theories the figures were solved with.
    const QString code = session_.run.solvedTheoryCode();
    // lblForClip is stored in the state as well, which is why clipText is not const.
    st_.lblForClip = IntStrW(m.BasicNo, 4) + u'.' + IntStr(m.TryNo);
    L << t.GetBlurb(184) + QStringLiteral("  (") + code + QStringLiteral(")  ") + st_.lblForClip + QStringLiteral("  ")
            + session_.TimeStamp;
    if (!st_.notConverged.isEmpty())
        L << QStringLiteral("!! ") + st_.notConverged;
    // The three years NNF-2 to NNF head the correction table.
    QString corrHead = PadStr(PadStr(t.GetBlurb(125), 41), 59);
    for (int y = m.NNF - 2; y <= m.NNF; ++y)
        corrHead += IntStrW(m.calendarYear(y), 5);
    L << corrHead;
    for (int j = 1; j <= NCorr; ++j) {
        const auto uj = static_cast<size_t>(j);
        bool used = false;
        for (int y = m.NNF - 2; y <= m.NNF; ++y)
            used = used || m.CP[static_cast<size_t>(y)][uj] != 0.0;
        const QString heading = session_.series.GetHeading(m.CPSym[uj]);
        // A correction is listed only when it is non-zero in one of the three years and its
        // heading exists and starts with the same four characters as its symbol.
        if (!used || heading.isEmpty() || heading.left(4) != m.CPSym[uj].left(4))
            continue;
        QString line = heading;
        for (int y = m.NNF - 2; y <= m.NNF; ++y)
            line += FixFmt(5, 1, m.CP[static_cast<size_t>(y)][uj]);
        L << line + u' ' + m.CPSym[uj];
    }
    QString exoHead = PadStr(t.GetBlurb(38), 44);
    for (int i = 0; i < 3; ++i)
        exoHead += IntStrW(m.calendarYear(m.NN2), 6) + IntStrW(m.calendarYear(m.NNF), 6);
    L << exoHead;
    auto row = [](const GridRowTexts& cells, const QString& sym) {
        QString line = PadStr(cells[0], 33);
        for (int c = 1; c <= 8; ++c)
            line += cells[static_cast<size_t>(c)];
        return line + u' ' + sym;
    };
    // Only the first nine exogenous and eight endogenous rows of the main copy go to the
    // clipboard, each as the name padded to 33, cells 1..8 and the symbol.
    for (int r = 0; r < 9; ++r)
        L << row(exo_[MainCopy][static_cast<size_t>(r)], m.XSym[static_cast<size_t>(r + 1)]);
    L << PadStr(t.GetBlurb(42), 44) + PadStr(t.GetBlurb(150), 14) + PadStr(t.GetBlurb(174), 12)
            + PadStr(t.GetBlurb(120), 13);
    for (int r = 0; r < 8; ++r)
        L << row(endo_[MainCopy][static_cast<size_t>(r)], m.ZSym[static_cast<size_t>(r + 1)]);
    L << QStringLiteral(" ");
    QString basic;
    for (size_t k = 1; k <= NTheo; ++k)
        basic += IntStr(m.BasicTheo[k]);
    L << t.GetBlurb(108) + basic + u')';
    for (size_t k = 1; k <= NTheo; ++k) {
        const auto e = static_cast<size_t>(TheoEq[k]);
        // A theory code of exactly NTheo digits gives the solved choice; otherwise the equation's
        // current path is used.
        const int choice = code.size() == NTheo ? code[static_cast<qsizetype>(k - 1)].digitValue() : m.Path[e];
        // The description is line TheoOffset[k]+choice counted from 1: offset 12 and choice 3 give
        // TheoLines[14]; an index out of range gives an empty text.
        const int line = m.TheoOffset[k] + choice;
        L << IntStrW(TheoEq[k], 2) + u'.' + IntStr(choice) + u' '
                + (line >= 1 && line <= m.TheoLines.size() ? m.TheoLines[line - 1] : QString());
    }
    return L;
}

QStringList ForecastWorkbench::csvText() const
{
    const ModelState& m = session_.model;
    // Full precision with %.10g, and the non-finite mark instead of inf or nan.
    auto num = [](double v) {
        if (!std::isfinite(v))
            return NonFiniteMark();
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.10g", v);
        return QString::fromLatin1(buf);
    };
    // Names and units are trimmed and quoted, with inner quotes doubled as CSV requires.
    auto quoted = [](QString s) {
        s = s.trimmed();
        s.replace(u'"', QStringLiteral("\"\""));
        return u'"' + s + u'"';
    };
    const QString y1 = IntStr(m.calendarYear(m.NN2)), y2 = IntStr(m.calendarYear(m.NNF));
    QStringList L;
    L << QStringLiteral("theory,") + session_.run.solvedTheoryCode() + QStringLiteral(",basic theory,") + [&m] {
        QString s;
        for (size_t k = 1; k <= NTheo; ++k)
            s += IntStr(m.BasicTheo[k]);
        return s;
    }() + QStringLiteral(",forecast,") + IntStr(m.BasicNo) + u'.' + IntStr(m.TryNo);
    L << QStringLiteral("kind,number,symbol,name,unit,mode,basic ") + y1 + QStringLiteral(",basic ") + y2
            + QStringLiteral(",alternative ") + y1 + QStringLiteral(",alternative ") + y2 + QStringLiteral(",change ") + y1
            + QStringLiteral(",change ") + y2;
    // Changes are computed from the unrounded values, so their last digits can differ from the
    // rounded texts of grid columns 7 and 8.
    auto line = [&](const QString& kind, int n, const QString& sym, const GridHeading& h, bool pct, double b1, double b2,
                    double a1, double a2) {
        L << kind + u',' + IntStr(n) + u',' + sym + u',' + quoted(h.name) + u',' + quoted(h.unit) + u','
                + (pct ? QStringLiteral("%") : QStringLiteral("level")) + u',' + num(b1) + u',' + num(b2) + u','
                + num(a1) + u',' + num(a2) + u',' + num(a1 - b1) + u',' + num(a2 - b2);
    };
    // Every row of both grids is written from the model arrays rather than the grid texts, in the
    // row's current mode.
    for (int v = 1; v <= NExo; ++v) {
        const auto uv = static_cast<size_t>(v);
        line(QStringLiteral("X"), v, m.XSym[uv], m.XHdg[uv], m.XTyp[uv] == 1, exoValue(m.XX, v, m.NN2),
             exoValue(m.XX, v, m.NNF), exoValue(m.X, v, m.NN2), exoValue(m.X, v, m.NNF));
    }
    for (int k = 1; k <= NEndo; ++k) {
        const auto uk = static_cast<size_t>(k);
        line(QStringLiteral("Z"), k, m.ZSym[uk], m.ZHdg[uk], m.ZTyp[uk] == 1, endoValue(m.YY, k, m.NN2),
             endoValue(m.YY, k, m.NNF), endoValue(m.Z, k, m.NN2), endoValue(m.Z, k, m.NNF));
    }
    return L;
}

} // namespace vemla
