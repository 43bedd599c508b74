#pragma once
// The forecast history: the Orso model's past forecasts against ETLA's and VVM's
// and against the outcomes of the long series file ("Orso61.tre"), for nine fixed
// variables, scored year by year.
//
// History file "hisorso.dat": five header lines, then a block of 12 lines per year
// index k = 17, 18, ... (observation k of the long series is the year 1960 + k):
// two heading lines, a column-heading line (forecast year in characters 17-21,
// captions in 29-35, 36-42, 43-49, 50-56), then the nine variables with the
// forecasts of ORSO, ETLA and VVM in characters 29-35, 36-42 and 43-49.
//
// A block is found by the year on its column-heading line, so a block missing from
// the file costs only its year (with a message naming the file and the year).
//
// Scoring of variable j in year k: the forecaster (or forecasters, tied) with the
// smallest absolute error against the outcome share one point. Variables 3 and 4
// (unemployment rate, trade balance) are compared as levels, the others as
// percentage changes.

#include "core/seriesfile.h"
#include "model/session.h"

#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

namespace vemla {

constexpr int HisFirst = 17, HisLast = 36, HisExtra = 2, HisVarCount = 9;
inline constexpr std::array<int, HisVarCount + 1> HisVar{0, 49, 67, 57, 48, 31, 35, 3, 43, 45};

inline bool HisLevelVariable(int j) { return j == 3 || j == 4; }

// Points of the three forecasters (1..3) for one error each: 1/n to each of the n
// smallest, 0 to the others.
std::array<double, 4> ScoreErrors(const std::array<double, 4>& errors);

// A piece of a table line in its colour: black, the forecasters' own colours
// (ORSO red, ETLA blue, VVM green), or purple for a forecast that won points.
enum class HisColour { Black, Orso, Etla, Vvm, Winner };
struct HisText {
    QString text;
    HisColour colour = HisColour::Black;
};
using HisLine = std::vector<HisText>;

class HistoryWorkbench {
public:
    explicit HistoryWorkbench(Session& session) : session_(session), series_(session.sink()) {}

    // The long series, its headings and the history file; false when the long
    // heading file or the history file is missing (then the tab has nothing to show).
    bool load();
    bool loaded() const { return loaded_; }

    // The forecast of forecaster l for variable j in year k; false when the file has
    // no block for the year (the sink has been told once, with the file and the year).
    bool forecast(int k, int j, int l, double* value);
    double outcome(int k, int j) const;
    // Points of the three forecasters for variable j in outcome year k.
    std::array<double, 4> score(int k, int j);

    // The chart view's table: colour pieces per line, and its clipboard text.
    struct Table {
        std::vector<HisLine> lines;
        QStringList clip;
        std::array<double, 4> VarPts{}, AllPts{};
        std::vector<std::array<double, 4>> HisPoints; // [k - HisFirst][l]
        bool level = true;                            // what the chart shows
    };
    Table ShowHisGraphs();

    // The year view's grid: 13 rows of 5 cells.
    std::array<std::array<QString, 5>, 13> ShowHisGridData();
    QStringList gridClipText();

    const ObsReT& selected() const { return rec_[static_cast<size_t>(HisSel)]; }
    const ObsReT& seriesOf(int j) const { return rec_[static_cast<size_t>(j)]; }
    QString headingLine(int j) const;

    // Buttons.
    void btnHisPrevClick();
    void btnHisNextClick();
    void btnHisProsClick();
    void btnHisKuvioClick();
    void btnHisVuosiClick();
    bool canPrev() const;
    bool canNext() const;
    bool percentEnabled() const { return chartView && !HisLevelVariable(HisSel); }

    int HisSel = 1;
    int HisYear = HisLast + HisExtra;
    bool chartView = true;
    bool userLevel = false;  // the user's choice of levels over changes
    QString clipLabel;
    bool clipYellow = false;

private:
    QString blockLine(int k, int offset) const; // empty when the block is missing
    QString text(int n) const { return session_.texts.GetBlurb(n); }

    Session& session_;
    SeriesFile series_;
    QStringList HisLines;
    QString hisFile_;
    std::array<ObsReT, HisVarCount + 1> rec_{};
    std::vector<int> reportedMissing_;
    std::map<int, int> blockOf_; // year -> line of its block's column headings
    bool loaded_ = false;
};

} // namespace vemla
