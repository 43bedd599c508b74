#pragma once
// The forecast workbench without its widgets: the editing state, the texts of the
// two grids (exogenous and endogenous variables), the value editor with its digit
// cursor, the re-solve, "Perus" and "0", theory switching, the correction
// parameters and the clipboard text. The forecast tab and its copy on the course
// tab are two views of one workbench; every operation updates the texts of both
// copies, and the views redraw themselves from here.
//
// Grid columns: 0 name, 1 unit, 2 marker "%" or "$", 3-4 basic forecast of the two
// forecast years, 5-6 the alternative, 7-8 alternative minus basic. Every text is
// written from the session's model state, which the workbench changes only through
// the model run's operations; when the run says it changed, the texts are written
// again, whichever tab changed it.

#include "model/session.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include <QMetaObject>

namespace vemla {

constexpr int GridCols = 9;
using GridRowTexts = std::array<QString, GridCols>;

// The two copies of the workbench.
enum Copy { MainCopy = 0, CourseCopy = 1 };

struct ForecastState {
    int SelVa = 0;
    int SelVaPrev = 0;
    int SelYr = 4;
    double Step = 1.0;
    int DigitPos = 1;
    int HiChar = 0;
    QString FstText, SndText;
    int GridRow = 0, GridCol = 0;
    // Per copy: the arrow buttons and whether the edited year's image is highlighted.
    std::array<bool, 2> leftEnabled{false, false};
    std::array<bool, 2> rightEnabled{false, false};
    std::array<bool, 2> highlighted{false, false};
    // Counter labels.
    QString lblForIte, lblForKierros, lblForSina, lblForClip;
    QString notConverged; // the years at the sweep limit with the note, empty when both converged
    // The checked item of the theory menu: 0 the basic item, 1..9 the presets.
    int checkedPreset = 0;
};

class ForecastWorkbench {
public:
    explicit ForecastWorkbench(Session& session);
    ~ForecastWorkbench();
    ForecastWorkbench(const ForecastWorkbench&) = delete;
    ForecastWorkbench& operator=(const ForecastWorkbench&) = delete;

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    const ForecastState& state() const { return st_; }
    ForecastState& state() { return st_; }

    // Texts of the grids of one copy: exogenous rows 0..33, endogenous rows 0..59.
    const GridRowTexts& exo(Copy c, int row) const { return exo_[c][static_cast<size_t>(row)]; }
    const GridRowTexts& endo(Copy c, int row) const { return endo_[c][static_cast<size_t>(row)]; }

    // Called after every operation so that both views redraw.
    std::function<void()> changed;

    // Start-up: names, units and markers of the grid rows, and the editing state.
    void setUp();
    // Names and units again (language change).
    void PickVariableHdgs();
    // The counter texts in the language now in use.
    void relabel();

    // "0" and "&Aloita alusta": back to the basic assumptions, solved.
    bool ForOrsoMain();
    // Entering the tab: the editor's cursor back to its first place; the state is
    // shown as it stands.
    void enter();
    // "Vemla" / "ORSO": one more try, solved.
    bool resolve(Copy c);
    // "Perus": the alternative becomes the basic forecast.
    void storeAsBasic();
    // The course copy's "0": the basic solution anew from the assumption file.
    bool basicSolutionAnew();

    // Grid clicks.
    void exogenousClick(Copy c, int row, int col);
    void endogenousClick(Copy c, int row, int col);
    // The value editor.
    void cursorLeft(Copy c);
    void cursorRight(Copy c);
    void plusMinus(int sign);

    // Theories.
    void cycleTheory(int k);                   // k = 1..6
    void applyPreset(int item);                // 0 basic, 1..9
    static const std::array<std::array<int, 6>, 10>& presets();
    bool theoryIsBasic(int k) const;

    // Correction parameters.
    bool cPolCheck() const;
    void switchCorrections();

    // The clipboard text of "Clip".
    QStringList clipText();
    // Every row of both grids as CSV (basic, alternative and change of both
    // forecast years, in the row's mode), with the theory code.
    QStringList csvText() const;

    // The value shown in a row: percentage change or level of model year y.
    double exoValue(const ModelArray& A, int v, int y) const;
    double endoValue(const ModelArray& A, int k, int y) const;
    int exoDecimals(int v) const;
    int endoDecimals(int k) const;

    // Row refresh of exogenous variable v / endogenous variable k in both copies.
    void sgrForExoRowOutput(int v);
    void sgrForEndoRowOutput(int k);
    void NumericForOutput();
    // The model run changed (here or on another tab): the counts, both grids and
    // the editor's texts follow.
    void modelChanged();

    // One of the two grids: its display types and decimals, the arrays of the basic
    // forecast and of the alternative, and its texts.
    struct Grid {
        ByteTable& typ;
        const ByteTable& dec;
        const ModelArray& basic;
        const ModelArray& alt;
        bool exogenous;
    };

private:
    void OutputResults();
    Grid exoGrid() const;
    Grid endoGrid() const;
    double gridValue(const Grid& g, const ModelArray& A, int v, int y) const;
    int gridDecimals(const Grid& g, int v) const;
    void setBoth(const Grid& g, int row, int col, const QString& text);
    void rowOutput(const Grid& g, int v);
    void rewriteAlternatives(const Grid& g);
    void toggleMarker(const Grid& g, int row);
    void selectForEditing(int row, int col);
    void computeHiChar();
    void takeValueTexts();
    void counterLabels();
    void setBothExo(int row, int col, const QString& text);
    void setBothEndo(int row, int col, const QString& text);
    void notify();

    Session& session_;
    QMetaObject::Connection listening_;
    ForecastState st_;
    std::array<std::array<GridRowTexts, NExo>, 2> exo_{};
    std::array<std::array<GridRowTexts, NEndo>, 2> endo_{};
};

} // namespace vemla
