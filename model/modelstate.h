#pragma once
// The state of the Orso model shared by every workbench: the model arrays, the
// variable tables read from the assumption file, theory choices and correction
// parameters, and the model-window counters.
//
// Model year i (1..6) is calendar year Yrb - NND + i: years 1..NND are data years,
// NND+1..NNF the forecast years. Arrays are 1-based as the model numbers them:
// exogenous variables 1..34, endogenous 1..60; slot 0 is never used.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace vemla {

constexpr int MaxYears = 6;
constexpr int MaxSlots = 100;
constexpr int NExo = 34;
constexpr int NEndo = 60;
constexpr int NCorr = 14;
constexpr int NTheo = 6;

using Row = std::array<double, MaxSlots + 1>;
using ModelArray = std::array<Row, MaxYears + 1>;
using CorrRow = std::array<double, 16>;          // 1..15
using CorrArray = std::array<CorrRow, MaxYears + 1>;
using ByteTable = std::array<std::uint8_t, MaxSlots + 1>;
using SymTable = std::array<QString, MaxSlots + 1>;

// The endogenous equations that have alternative theories, in the order of the
// digits of a theory code: consumption, investment, exports, imports, prices, wages.
inline constexpr std::array<int, NTheo + 1> TheoEq{0, 5, 26, 8, 9, 2, 44};
// How many alternative theories the model's equations hold for each of them.
inline constexpr std::array<int, NTheo + 1> TheoAlternatives{0, 5, 4, 3, 2, 2, 3};
// The ready combinations of the theory menu (0 the basic one, 1..9). A digit beyond
// an equation's alternatives (wages 4) has no equation: the stored value is kept.
inline constexpr std::array<std::array<int, NTheo>, 10> TheoryPresets{{
    {2, 2, 1, 1, 1, 2}, {2, 2, 1, 2, 1, 1}, {2, 2, 2, 2, 1, 1}, {2, 2, 1, 2, 2, 1}, {2, 2, 1, 1, 2, 1},
    {2, 2, 1, 2, 1, 4}, {2, 2, 2, 1, 1, 1}, {2, 2, 1, 2, 2, 4}, {2, 2, 2, 2, 2, 1}, {2, 2, 2, 2, 1, 4},
}};

// Headings of one forecast-grid row: name, unit and the kind mark of the heading file.
struct GridHeading {
    QString name;
    QString unit;
    QString mark;
};

struct ModelState {
    // Model window.
    int NND = 3, nFY = 2, NNF = 5;
    int NN1 = 3, NN2 = 4, NN3 = 3, NNP = 4, NNL = 3, NNN = 33;
    int Yr0 = 1970, Yrl = 2003, Yrb = 2003, Yrf = 2005;

    // Model arrays.
    ModelArray X{}, XX{}, Z{}, YY{}, YD{};
    CorrArray CP{}, CPB{};
    // The data set's own assumptions and correction parameters, as the assumption
    // file gives them (the basic forecast's may since have been replaced by "Perus"):
    // a scenario is what the user changed from these.
    ModelArray XA{};
    CorrArray CPA{};
    CorrRow CPY{};
    Row ZPrev{};

    // Variable tables.
    SymTable XSym{}, ZSym{};
    ByteTable XTyp{}, ZTyp{}, XDec{}, ZDec{}, nAlt{}, Path{};
    std::array<QString, NCorr + 1> CPSym{};
    std::array<std::uint8_t, NCorr + 1> CPDec{};

    // Theory choice.
    std::array<int, NTheo + 1> BasicTheo{}, TheoCode{}, TheoOffset{};
    QStringList TheoLines;
    std::array<QString, NTheo + 1> TheoLabel{}; // the six theory label texts

    // Solver.
    std::array<int, MaxYears + 1> IterCount{};
    bool BasicDone = false;
    // The exact solution: each year is solved on from where the sweeps stop until
    // no variable changes by more than ExactTolerance (relative) in a further sweep.
    // Off, every number is what the sweeps give.
    bool Exact = false;
    // The further sweeps and Newton steps the exact solution took, by year.
    std::array<int, MaxYears + 1> ExactSteps{};
    // Residuals of the estimated equations, by year: with Shocked on, the value of
    // estimated equation k in year i is multiplied by 1 + Shock[i][k] (the stochastic
    // simulation's draws). Off, the equations are as estimated.
    bool Shocked = false;
    ModelArray Shock{};
    // The level adjustment: the add factor of each estimated equation (its relative
    // residual in the base year, the observations over what the equation gives from
    // the observed inputs, less one), carried into the forecast years so that every
    // theory version starts from the observed base year. Set by each solve.
    Row Adjust{};
    // The add factors of the year being solved: the level adjustment, and the
    // year's residuals when Shocked (as CPY holds the year's corrections).
    Row AFY{};

    // Forecast-grid headings (rows are variables 1..34 and 1..60).
    std::array<GridHeading, MaxSlots + 1> XHdg{}, ZHdg{};

    // Forecast counters: number of the basic forecast and of the try within it.
    int BasicNo = 0;
    int TryNo = 0;
    // The theory code the basic forecast was solved with ("Perus" keeps the current one).
    QString BasicTheoCode;
    // The description of a theory row whose choice has no equation (a preset can
    // choose one): the equation keeps its stored value.
    QString HeldValueText = QStringLiteral("arvo pysyy ennallaan");

    int calendarYear(int modelYear) const { return Yrb - NND + modelYear; }
    // The six theory digits of the current choice as a code such as "221112".
    QString theoryCode() const;
};

// Diagnostics shared by the solver, the forecast output and the environment reader.
struct Diagnostics {
    bool Dbg = true;
    QStringList TraceLines;
};

} // namespace vemla
