#pragma once
// The policy game without its widgets. An environment (polenv0N.DAT) names up to
// ten instruments (exogenous variables) and four targets (endogenous variables)
// with target values, loss weights and instrument bounds. The user moves the
// instruments for the two forecast years, the model is solved, and the try is
// scored with an asymmetric quadratic loss:
//   loss = sum over years y and game variables i of W[y,i,o]·(S[y,i] − T[y,i])²,
// with o the overshoot weight when S > T and the undershoot weight when S < T.
// An instrument's T is its own value when the environment was read, so only moved
// instruments cost anything, and in the easy mode they cost nothing.
//
// Game variables are numbered in four groups: instruments held as percentage
// changes, instruments held as levels, targets as percentage changes, targets as
// levels. Game year 1 is model year NNF−1, game year 2 model year NNF.

#include "model/session.h"

#include <QString>
#include <QStringList>
#include <array>

#include <QMetaObject>

namespace vemla {

constexpr int MaxGameVariables = 14;
constexpr int MaxInstruments = 10;
constexpr int MaxTargets = 4;

using GameYears = std::array<std::array<double, MaxGameVariables + 1>, 3>;                        // [y][i]
using GameWeights = std::array<std::array<std::array<double, 3>, MaxGameVariables + 1>, 3>;       // [y][i][j]

// Before the first environment is read the counts are zero: no rows to show and
// nothing indexed beyond the tables.
struct PolicyEnvironment {
    int nExPr = 0, nExLe = 0, nExSc = 0, nEnPr = 0, nEnLe = 0, nEnSc = 0, nVaSc = 0;
    std::array<int, 19> VaIdx{};
    std::array<QString, MaxGameVariables + 1> Sym{};
    GameYears T{};
    GameWeights W{}; // [y][i][1] overshoot, [y][i][2] undershoot
    GameWeights B{}; // [y][i][1] upper bound, [y][i][2] lower bound
};

// The game values of an environment in the model's solution: each instrument and
// target in both forecast years, as a growth rate (%) or a level by its group.
GameYears GameValues(const ModelState& m, const PolicyEnvironment& env);
// The loss of game variable i in year y at the given value: its weight times the
// squared distance from its target (the overshoot or the undershoot weight).
double GameItemLoss(const PolicyEnvironment& env, int y, int i, double value);
// The loss of the game values: the targets' alone in the easy mode, the
// instruments' too in the difficult one.
double GameLoss(const PolicyEnvironment& env, const GameYears& S, bool easy);
// Sets instrument i (1..nExSc) of year y to a game value in the model's assumptions.
void SetInstrument(ModelState& m, const PolicyEnvironment& env, int y, int i, double value);

class PolicyGame {
public:
    explicit PolicyGame(Session& session);
    ~PolicyGame();
    PolicyGame(const PolicyGame&) = delete;
    PolicyGame& operator=(const PolicyGame&) = delete;

    // Reads an environment file. A file that cannot be read, whose counts exceed
    // 10 instruments, 4 targets or 14 game variables, or that is shorter than its
    // counts require is refused with a message naming the file and the line; the
    // environment in force stays.
    bool ReadPolData(const QString& path);
    void SaveXZ();
    void LossValueCalculation();
    void UpdateLossMinimum();
    void ReturnLossMinimum();
    void UpdateOptimumPath();
    void ReturnOptimumPath();

    // Game flow.
    bool PolOrsoMain();
    bool BasicPolAlternatives();
    bool PolHaveAnotherTry();
    bool LoadNewPolEnvironment(int env);
    // "Aloita alusta": a fresh game from the basic forecast in the environment in
    // play (its file read again; "Annan itse" stays the user's own, on the file its
    // targets were set from), so that its saved result can be continued.
    bool startAgain();
    // The texts of the last solve's counts and note again, in the language now in use.
    void relabel() { iterationLabels(); }
    void ToggleEasyDifficult(bool easy);
    bool StartNewMode();
    void restoreBest(); // a click on the best loss

    // The value editor.
    void selectInstrument(int k);
    // Own-targets mode: target t (1..4) into the value editor.
    void selectTarget(int t);
    void cursorLeft();
    void cursorRight();
    void plusMinus(int sign);
    void UpdateXcXZ(int y, int i);

    // The saved result (environment file name + "old").
    QString resultFile() const;
    bool saveResult(const QString& environmentCaption);
    bool continueResult();

    // Texts of the loss labels, the log line and the report.
    QString lblLosS() const;
    QString lblMinS() const;
    QString lblITLoss() const;
    int lossDirection() const; // +1 rose, 0 same or no try yet, −1 fell
    int triesInEnvironment = 0;
    void UpdateLog();
    QStringList reportText(const QString& environmentCaption, const QString& modeCaption) const;
    static QString exponentText(double v);

    int group(int i) const;
    double instrumentBasic(int y, int i) const;

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    // The caption of environment e (1..5, 6 own targets).
    QString environmentCaption(int e) const;

    // Shows view v (0 the game values, 1..5 as `view`): the rows and the editor show,
    // and "+" and "-" edit, what it names.
    void setView(int v);

    // What the tab shows (shared by the tab and its course copy).
    int view = 0;               // 0 game values, 1 targets, 2 undershoot weights, 3 overshoot weights, 4 lower and 5 upper bounds
    bool numbersShown = true;   // the number panel, or the bar chart
    bool analysisShown = false; // the loss analysis of both years
    QString ccText;             // what was last copied: "T-", "G-" or "L-" with environment and try
    PolicyEnvironment env;
    int iEnv = 1;
    QString PolEnvFile;
    double LosS = 999, LosSPrev = 999, LosT = 999, LosX = 0, LosZ = 0;
    std::array<double, MaxGameVariables + 1> LosV{}, LosVMin{};
    std::array<double, 3> LosY{};
    GameYears S{}, SMin{};
    std::array<int, 7> PathMin{};
    std::array<QString, 3> analysis; // the loss analysis of years 1 and 2
    bool EasyMode = true;
    int SelVa = 0, SelYr = 1, DigitPos = 1, HiChar = 0, SelTarget = 0;
    double Step = 1.0;
    QString FstText, SndText;
    std::array<std::array<double, MaxInstruments + 1>, 3> XDisp{};
    bool PolStarted = false;
    bool leftEnabled = false, rightEnabled = false, tryEnabled = false;
    QString lblIterations;
    QString notConverged; // the years at the sweep limit with the note, empty when both converged

    // The model run changed (here or on another tab): the instrument values follow
    // the assumptions and, after a new solution, the targets, the loss and the
    // counts follow it. The best try and the tries of the environment stay.
    void modelChanged();
    // The instrument values of S (an optimum) become the next try: set, solved and
    // scored like a try of the student's.
    bool playInstruments(const GameYears& values);

private:
    // The instrument rows show the game's current values.
    void showInstrumentValues();
    // The value of year y, game variable i that the view in use shows (a target, a
    // weight or a bound), or none in the game values' view.
    double* viewed(int y, int i);
    void computeHiChar();
    void editorTexts();
    void buttonsAfterMove();
    void LossOutput();
    // A solve's fault as a message; a solution updates the game's values at once.
    bool solved(const SolveResult& r);
    bool freshGame();
    void computeLoss();
    void iterationLabels(); // lblIterations and notConverged of the last solve

    Session& session_;
    QMetaObject::Connection listening_;
    int scoredSolution_ = -1; // the run's solution the loss was computed from
};

} // namespace vemla
