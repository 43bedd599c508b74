#pragma once
// Model set-up: the assumption file, the model's data years from the series file,
// the basic solution, the theory file and the six theory labels.
//
// Assumption file layout (each data line upper-cased and cut before its first ";"):
//   preamble up to the first line with "@", then to the next "@", then to the
//   next line holding ";";
//   34 exogenous lines: symbol in columns 1-4, free text from column 6 to the first
//   ",", then "%" (percentage changes) or "$" (absolute changes); two characters
//   after the marker the values of the base year and the two forecast years, each
//   followed by ",";
//   lines up to the next "@";
//   60 endogenous lines: symbol, text, marker, a value, optionally ", nAlt, Path";
//   lines up to the next line holding ";" and one column-caption line;
//   14 correction-parameter lines: symbol, from column 6 three values each
//   followed by ",".

#include "model/modelstate.h"
#include "model/solver.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vemla {

class MessageSink;
class SeriesFile;

struct ExoAssumption {
    QString sym;
    int typ = 1;                     // 1 percentage changes, 2 absolute changes
    std::array<double, 3> values{};  // base year, first and second forecast year
};

struct EndoAssumption {
    QString sym;
    int typ = 2;
    int nAlt = 1;
    int path = 1;
};

struct CorrAssumption {
    QString sym;
    std::array<double, 3> values{};
};

struct AssumptionFile {
    std::array<ExoAssumption, NExo + 1> exo{};
    std::array<EndoAssumption, NEndo + 1> endo{};
    std::array<CorrAssumption, NCorr + 1> corr{};
};

// The change marker of an assumption line: the first "%" after the first comma from
// column 6 gives *typ 1, otherwise the first "$" gives 2. Returns the marker's
// index, or -1 when the line has neither.
qsizetype FindAssumptionMarker(const QString& line, int* typ);

// An exogenous value of a forecast year from the year before and the assumption:
// a percentage change (typ 1), an absolute change (typ 2), else the value itself.
double AssumedValue(int typ, double previous, double assumption);

// Parses the lines of an assumption file. Values that do not read are reported
// ("Virheellinen " + text) and read as 0. Returns std::nullopt with *error set when
// the file is shorter than its structure.
// Messages about values that do not read name the file (fileName) and the line.
std::optional<AssumptionFile> ParseAssumptionLines(const QStringList& lines, MessageSink& sink, QString* error,
                                                   const QString& fileName = QStringLiteral("AssVemla.txt"));

// Fills X, XX, YD, Z and YY of the data years, the forecast rows of X and the
// display decimals, from the series file and the assumptions read into X.
// Returns false when a series' heading line lacks a usable decimals column (the
// reader has said so); the caller decides how to end.
bool PickVariableValues(ModelState& m, SeriesFile& series, Diagnostics& diag, MessageSink& sink);

// Forecast-grid headings from the heading file: name = columns 6-42, unit =
// columns 42-51, mark = column 5.
void PickVariableHdgs(ModelState& m, const QStringList& HdgLines);

struct BasicSolutionContext {
    MessageSink* sink = nullptr;
    SeriesFile* series = nullptr;
    Diagnostics* diag = nullptr;
    QStringList* LogLines = nullptr;
    const SolverTrace* trace = nullptr;
};

struct BasicSolutionResult {
    bool ok = false;
    QString error;        // the file could not be used (missing, too short)
    SolveResult solve;    // a floating-point fault of the solve
};

// Reads the assumption file, fills every table, solves, keeps the basic solution
// (YY, BasicDone) and re-solves with level correction.
BasicSolutionResult BasicSolution(ModelState& m, const QString& assumptionFile, const BasicSolutionContext& ctx);

// Loads the theory file into TheoLines; a missing file is fatal.
void LoadTheory(ModelState& m, const QString& fileName, MessageSink& sink);

// The six theory labels: "(" basic ") " path "/" nAlt " " description; also
// TheoOffset and TheoCode.
void FillForTheoryLabels(ModelState& m);

// The next theory of switchable equation k (1..6), back to the first after the
// last; the labels and TheoCode follow.
void CycleTheory(ModelState& m, int k);
// Every switchable equation back to the basic solution's theory.
void ResetTheories(ModelState& m);
// Exogenous variable v (1..34) in model year `year` set to grow by pct % over the
// year before. A year before the last forecast year keeps the growth of the year
// after it, so changing the first forecast year leaves the second year's growth.
void SetGrowth(ModelState& m, int year, int v, double pct);

// Every theory version of the model: the six-digit codes of all combinations of
// the switchable equations' alternatives, the last equation's digit changing fastest.
QStringList AllTheoryCodes(const ModelState& m);

// Sets the six theory choices from a code of six digits in the order of TheoEq.
// A digit is one of the equation's alternatives, or one that a ready combination of
// the Theory menu sets (wages 4: no equation, the stored value is kept); anything
// else is refused.
bool SetTheoryCode(ModelState& m, const QString& code, QString* error);
// Why SetTheoryCode would refuse a code, in the sink's language (English without
// one); empty when it takes it.
QString TheoryCodeRefusal(const ModelState& m, const QString& code, const MessageSink* sink = nullptr);

// The model with the basic forecast's assumptions, theories and correction
// parameters, started from the basic solution: solving it gives the basic forecast
// again (under the model's solution setting).
ModelState BasicForecastState(const ModelState& m);

} // namespace vemla
