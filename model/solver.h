#pragma once
// The model solver: Gauss-Seidel iteration year by year, then the level
// correction to the last observed year.
//
// A year has converged when no endogenous variable moved by more than 1 % between
// two sweeps: for j = 1..60, d = |PctChange(ZPrev[j], Z[i][j])|, taken as 0 when
// |Z[i][j]| <= 1e-10 or when it is the guard value 999 of a zero base. A sweep limit
// (30 in GetSolution, 50 in all with LevelCorrection, which does not reset the
// counts) ends a year that has not converged; its last sweep is kept.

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
bool ScanConvergence(const Row& z, const Row& zprev, int* stopAt, double* change);

// The exact solution's tolerance: a year is solved when one more sweep changes no
// variable by more than ExactTolerance of its value (or ExactFloor, for a value
// that is zero).
constexpr double ExactTolerance = 1e-9;
constexpr double ExactFloor = 1e-12;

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
