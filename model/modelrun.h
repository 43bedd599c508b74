#pragma once
// The model state of one run as one object. It holds, in the session's ModelState:
//   - the basic forecast: its assumptions XX, solution YY, corrections CPB, theories
//     (BasicTheo, BasicTheoCode) and number BasicNo;
//   - the alternative that every tab works on: assumptions X, corrections CP,
//     theories Path, solution Z and the try number TryNo.
// Everything that changes them goes through the operations below. Each operation
// leaves the state consistent (the basic forecast is only ever changed as a whole,
// by "Perus" or by a new basic forecast from the assumption file) and then tells the
// listeners once through `changed`. The views read the state and redraw from it when
// told (or when their tab is entered, if hidden); they keep no copies of it.
//
// Edits of assumptions, theories and corrections do not solve the model: the user
// asks for that. The figures shown are those of the last solve, whose theory code is
// `solvedTheoryCode`.

#include "model/modelstate.h"
#include "model/setup.h"
#include "model/solver.h"

#include <QObject>
#include <QString>

namespace vemla {

class Session;
class MessageSink;

// Why variable v cannot take this level in model year `year` (see
// ModelRun::assumptionRefusal), with the sink's language; empty when it can.
QString AssumptionRefusal(const ModelState& s, const MessageSink& sink, int year, int v, double level);

class ModelRun : public QObject {
    Q_OBJECT
public:
    explicit ModelRun(Session& session);

    const ModelState& state() const;

    // Several operations that the listeners hear of once, when the last batch ends.
    class Batch {
    public:
        explicit Batch(ModelRun& run) : run_(run) { ++run_.batchDepth_; }
        ~Batch() { run_.endBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ModelRun& run_;
    };

    // Assumptions of the alternative: the level of exogenous variable v (1..34) in
    // model year `year`. A value the variable cannot take is refused (see
    // assumptionRefusal): the message goes to the session's sink, the value before
    // stays, and the result is false.
    bool setAssumption(int year, int v, double level);
    // The growth rate of variable v in `year` over the year before, in per cent. A
    // year before the last forecast year keeps the growth of the year after it, so
    // changing the first forecast year leaves the second year's growth as it was.
    bool setAssumptionGrowth(int year, int v, double pct);
    // Why variable v cannot take this level in `year`, in the language in use; empty
    // when it can. A variable whose level has a sign (one followed as a growth rate:
    // an output, a price, a population) cannot reach zero or change its sign; a rate
    // in per cent stays within 0-100.
    QString assumptionRefusal(int year, int v, double level) const;
    // Every assumption of the forecast years back to the basic forecast's.
    void assumptionsToBasic();

    // Theories of the alternative: equation k (1..6) of the theory code.
    void setTheory(int k, int choice);
    void cycleTheory(int k);
    // The six digits of a theory code, a choice without an equation allowed.
    void setTheories(const std::array<int, NTheo>& digits);
    // The basic forecast's theories.
    void theoriesToBasic();

    // Correction parameters of the alternative: parameter j (1..14) in model year `year`.
    void setCorrection(int year, int j, double value);
    // Every correction parameter of the forecast's three years to 0.
    void clearCorrections();
    // The basic forecast's correction parameters back.
    void correctionsToBasic();
    // In use, they go; not in use, the basic forecast's come back.
    void switchCorrections();
    bool correctionsInUse() const;

    // Solves the alternative as it stands (GetSolution and LevelCorrection).
    SolveResult solve();
    // One more try: the try number goes up and the alternative is solved.
    SolveResult newTry();
    // The try number back to 0 (a new game mode).
    void resetTries();
    // "0": the assumptions back to the basic forecast's, solved. Theories and
    // corrections have their own controls and stay.
    SolveResult resetToBasic();
    // "Perus": the alternative becomes the basic forecast (a new number).
    void storeAsBasic();
    // The basic forecast anew from the assumption file, solved; the alternative is
    // the new basic forecast's assumptions with the theories in use.
    BasicSolutionResult basicFromFile();
    // The basic forecast anew from the data set alone, as a fresh start of the program
    // makes it: the assumption file's assumptions, corrections and theories solved
    // with the sweeps from the data, whatever was solved before; the alternative is
    // that basic forecast. A scenario starts from here, so that it solves to the same
    // numbers in any window and on the command line.
    BasicSolutionResult basicFromDataSet();
    // The exact solution on or off: the basic forecast and the alternative solved
    // again under the new setting.
    SolveResult setExact(bool on);

    // Goes up with every solve of the alternative: a listener that keeps figures
    // of a solution (the game's loss) knows when there is a new one.
    int solutionNo() const { return solutionNo_; }
    // The theory code the alternative's figures were solved with.
    QString solvedTheoryCode() const;
    // The years of the last solve that stopped at the sweep limit, as a sentence in
    // the language in use with the advice to switch on the exact solution; empty when
    // every year converged.
    QString sweepLimitNote() const;

    // Tells the listeners that the state changed (also after a change made outside
    // the operations, such as a new work directory's start-up).
    void notify();

Q_SIGNALS:
    void changed();

private:
    ModelState& m();
    void endBatch();
    void touched();
    SolveResult solved(const SolveResult& r);

    Session& session_;
    int batchDepth_ = 0;
    bool pending_ = false;
    QString solvedCode_;
    int solutionNo_ = 0;
};

} // namespace vemla
