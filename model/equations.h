#pragma once
// The Orso model's equation block: one Gauss-Seidel sweep over the 60 equations of
// one model year, in their fixed order, each result written straight into Z so
// that later equations see it.
//
// Notation of the equations (t the model year being solved):
//   X(k) = X[t][k], Xm1(k) = X[t-1][k]; Z(k) = Z[t][k], the newest value;
//   S(44) = Z[t][44] as stored when the sweep starts; Zm1(k) = Z[t-1][k];
//   P(k) = ZPrev[k], the value of the previous sweep; Ym1, Ym2 = YD[t-1], YD[t-2];
//   CP(c) = CPY[c]; g(a, b) = PctChange(a, b).
// A correction parameter c that is not zero replaces its equation's value by
// (CP(c)/100 + 1) * Zm1(k) right after the equation.
// Six equations have alternative theories chosen by Path; a Path value outside an
// equation's table evaluates nothing and leaves Z(k) as it is.

#include "model/modelstate.h"


namespace vemla {

// NotConverged is the exact solution's: a year whose equations it could not satisfy
// to its tolerance.
enum class EquationFault : std::uint8_t { None, LogOfNonPositive, DivisionByZero, NotFinite, NotConverged };

struct EquationResult {
    EquationFault fault = EquationFault::None;
    int variable = 0; // endogenous variable whose equation failed
    bool ok() const { return fault == EquationFault::None; }
};

// Evaluates all 60 equations of model year t (3..6) once. Only row t of Z is
// written. A logarithm of a non-positive number, a division by zero or a result
// that is not finite stops the sweep at that equation: Z keeps the values written
// before it and the result names the equation's variable.
EquationResult EvaluateEquations(int t, const ByteTable& Path, const ModelArray& X, const CorrRow& CPY,
                                 ModelArray& Z, const Row& ZPrev, const ModelArray& YD);

// The same sweep with add factors: the value of each estimated equation k is
// multiplied by (1 + addFactors[k]) right after the equation (before its
// correction). The data generator uses them to give the equations residuals
// while every identity holds exactly.
EquationResult EvaluateEquationsWithAddFactors(int t, const ByteTable& Path, const ModelArray& X, const CorrRow& CPY,
                                               ModelArray& Z, const Row& ZPrev, const ModelArray& YD,
                                               const Row& addFactors);

// The value of every equation of year t with all its inputs at Z[t] (each equation
// evaluated on its own, as if every other value of the year stood at Z[t]), without
// corrections or add factors: values[k] for each equation k, Z[t][k] where Path
// chooses no equation. The level adjustment compares it with the observations.
EquationResult EquationValuesAt(int t, const ByteTable& Path, const ModelArray& X, const ModelArray& Z, const ModelArray& YD,
                               Row& values);

// The sweep of year t started from `start` as the solver's further sweeps start it
// (the stored row and the previous sweep both `start`), with the add factors when
// they are given.
//
// What each value of the sweep depends on, found in one pass on values that carry
// their inputs: bit j of reach[r] is set when out[r] depends on start[j] (read from
// the previous sweep, or a stored value read before its own equation comes).
using SweepReach = std::array<std::uint64_t, MaxSlots + 1>;
EquationResult SweepDependencies(int t, const ByteTable& Path, const ModelArray& X, const CorrRow& CPY, const ModelArray& Z,
                                 const Row& start, const ModelArray& YD, const Row* addFactors, SweepReach& reach);

// The sweep and its derivatives along a few directions, in one pass on dual
// numbers. direction[j] is the direction (0 .. MaxSweepDirections-1) whose
// derivative start[j] is seeded in, or -1; out holds the sweep's values, bit for
// bit those of the plain sweep, and columns[g][r] the derivative of out[r] along
// direction g: the sum of d out[r] / d start[j] over the j seeded in g. Starting
// values whose columns of the Jacobian touch no common row can share a direction,
// so a few directions give a sparse Jacobian whole. Faults as the tested sweep.
constexpr int MaxSweepDirections = 8;
using SweepSeeds = std::array<int, MaxSlots + 1>;
using SweepColumns = std::array<Row, MaxSweepDirections>;
EquationResult SweepDerivatives(int t, const ByteTable& Path, const ModelArray& X, const CorrRow& CPY, const ModelArray& Z,
                                const Row& start, const ModelArray& YD, const Row* addFactors, const SweepSeeds& direction,
                                Row& out, SweepColumns& columns);

// The estimated equations, which take add factors.
inline constexpr std::array<int, 13> EstimatedEquations{8, 44, 26, 21, 2, 36, 15, 13, 27, 31, 5, 9, 18};

// Number of exp() and log() calls a sweep after the first of a year makes with the
// given theory choice (used by the benchmarks to build a comparable baseline).
int TranscendentalCallsPerSweep(const ByteTable& Path);

} // namespace vemla
