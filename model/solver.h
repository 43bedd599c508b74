#pragma once
// The model solver: the base year's level adjustment, then damped Gauss-Seidel
// sweeps year by year, then the level correction's sweeps to the sweep limit.
//
// Model years 1..NND are data years and show the observations; NND is the base
// year (2003), NND+1..NNF the forecast years (2004, 2005).
//
// The level adjustment (GetSolution, before any sweep). Z[NND] := the observed
// values YD[NND]. Every equation k of the base year is evaluated once with all its
// inputs at their observed values and without corrections (EquationValuesAt), giving
// E[k]. For each estimated equation k (EstimatedEquations: the six switchable ones
// with the theory chosen, and seven more) the add factor is
//     Adjust[k] = YD[NND][k] / E[k] - 1
// (0 when that ratio is not a positive finite number). In every forecast year the
// estimated equation's value is multiplied by 1 + Adjust[k] right after the
// equation, before its correction parameter (which, when set, replaces the value).
// For an equation in logarithms this is the constant adjustment of its intercept by
// the base year's residual. So every theory version reproduces the observed base
// year, the forecast starts from it, and the identities hold in every year as the
// sweeps leave them. In the stochastic simulation the factor of year i is
// (1 + Adjust[k]) (1 + Shock[i][k]) - 1.
//
// A forecast year i is solved by sweeps from a start s (GetSolution: the basic
// solution YY[i] once there is one, else the solution of the year before; the level
// correction: the solution GetSolution found). Each sweep evaluates the 60 equations
// in their order from Z[i] := s and ZPrev := s, giving o. Only the variables a sweep
// reads from its start (R: those read as the previous sweep's value, or before their
// own equation; found by SweepDependencies for the theories and corrections in use)
// can move a sweep's result; the others it works out afresh.
//   - The 1 % rule: for j in R, d = |PctChange(s[j], o[j])|, taken as 0 when
//     |o[j]| <= 1e-10 or when it is the guard value 999 of a zero base. When every d
//     is at most 1.0 the year has converged: Z[i][j] := s[j] for j in R, o[j] for the
//     others (a further sweep from the solution moves nothing the sweeps read by more
//     than 1 %, and a re-solve with the same inputs from it gives it back bit for bit).
//   - Otherwise, at the sweep limit (30 sweeps in GetSolution, 50 with those of the
//     level correction, which does not reset the counts) the year keeps o.
//   - Otherwise the next start is s + SweepDamping (o - s), for every variable.
// IterCount[i] counts the sweeps of year i in GetSolution and LevelCorrection (with
// the exact solution also its further sweeps and Newton steps); IterCount[NND] is 0.
// YD[i] := Z[i] after each forecast year, in both routines, so the next year's lags
// are the year as printed.
//
// LevelCorrection sets Z[NND] to the observations again and solves each forecast
// year on from Z[i] with the limit 50, so a year that converged in GetSolution takes
// one sweep there and a year that reached 30 sweeps goes on.

#include "model/equations.h"

#include <memory>
#include "model/modelstate.h"

namespace vemla {

// What a solve ended with. A floating-point fault stops the solve: Z keeps what
// was written so far, and the fault names the variable and the model year.
struct SolveResult {
    EquationFault fault = EquationFault::None;
    int variable = 0;
    int year = 0;
    bool ok() const { return fault == EquationFault::None; }
};

// Where the solver's diagnostic trace goes while Dbg is on.
struct SolverTrace {
    Diagnostics* diag = nullptr;
    const QStringList* HdgLines = nullptr;
    QString WorkDir;
    QString TimeStamp;
    bool active() const { return diag && diag->Dbg; }
};

SolveResult GetSolution(ModelState& m, int NS1, int NSN, int iBC, const SolverTrace* trace = nullptr);
SolveResult LevelCorrection(ModelState& m, int iBC, const SolverTrace* trace = nullptr);

// The re-solve every workbench uses: GetSolution(NND, NNF, 1), then LevelCorrection(1).
SolveResult Resolve(ModelState& m, const SolverTrace* trace = nullptr);

// What the exact solution learns of the model's structure (the variables its
// Newton steps work on, the pattern and factorisation of their Jacobian), kept
// over a run of solves of closely related versions (all theory versions, an
// optimum's search, a fan chart's draws) so that each need not learn it anew.
// The results stay solutions to the exact tolerance; what is reused only saves
// work. One object per run of solves, used by one thread at a time.
class ExactReuse {
public:
    ExactReuse();
    ~ExactReuse();
    ExactReuse(const ExactReuse&) = delete;
    ExactReuse& operator=(const ExactReuse&) = delete;

private:
    friend SolveResult Resolve(ModelState& m, ExactReuse& reuse);
    struct State;
    std::unique_ptr<State> state_;
};
SolveResult Resolve(ModelState& m, ExactReuse& reuse);

// The convergence scan of one year: returns true when all 60 variables passed;
// *stopAt is the variable where it stopped (60 when all passed) and *change its
// change in percent (0 where the test counts it as 0).
// Only the variables whose bit is set in `tested` (bit j for variable j) are looked at.
bool ScanConvergence(const Row& z, const Row& zprev, int* stopAt, double* change,
                     std::uint64_t tested = ~std::uint64_t{0});

// The share of a sweep's change that the next sweep starts from: the sweeps' slowest
// modes oscillate (eigenvalues near -1), and damping them makes the 1 % rule meet
// the solution within the limits.
constexpr double SweepDamping = 0.85;

// The exact solution's tolerance: a year is solved when one more sweep changes no
// variable by more than ExactTolerance of its value (or ExactFloor, for a value
// that is zero).
constexpr double ExactTolerance = 1e-9;
// The everyday solve's: the level correction carries each forecast year on from
// where the 1 % rule stopped until no variable the sweeps read moves by more than
// this share of its value in a further sweep, seven digits, more than any figure
// on the screen shows.
constexpr double SolutionTolerance = 1e-7;
constexpr double ExactFloor = 1e-12;

// The variables a sweep of forecast year i reads from the values it starts from
// (bit j for variable j), with the theories, the year's corrections (CPY) and add
// factors (AFY) of m: the ones the 1 % rule looks at.
std::uint64_t SweepReadSet(const ModelState& m, int i);
// Sets CPY and AFY for forecast year i as the solver does (the year's corrections,
// the level adjustment and, when shocked, the year's residuals).
void PrepareYear(ModelState& m, int i);

// The sweep limit of a year solved and level-corrected: a year whose count reached
// it did not converge.
constexpr int SweepLimit = 50;
// The calendar years of the two forecast years that stopped at the sweep limit, as
// " 2004 2005", empty when both converged (always with the exact solution, which
// goes on from where the sweeps stop).
QString YearsAtSweepLimit(const ModelState& m);

// A readable message for a failed solve, in the language given ("SU" or "EN").
// Where a zero or negative input (a value of the series file, an assumption or the
// year before's solution) led to the fault, the message names it and its value.
QString SolveFaultMessage(const ModelState& m, const SolveResult& r, const QString& lang);
// That part alone: " It comes from HWEC (X11) 2003 = 0, a value of the series file
// Vemla71.tre." or empty when no such input takes the fault away.
QString FaultInput(const ModelState& m, const SolveResult& r, const QString& lang);

} // namespace vemla
