#pragma once
// The engine's shared state for one run of the program: the work directory and
// language, the text file, the series file, the model, diagnostics and the program
// log. Every workbench gets the session it works on; there are no globals.

#include "core/messages.h"
#include "core/seriesfile.h"
#include "core/textfile.h"
#include "model/modelrun.h"
#include "model/modelstate.h"
#include "model/setup.h"
#include "model/solver.h"

#include <QString>
#include <QStringList>

namespace vemla {

class Session {
public:
    explicit Session(MessageSink& sink);

    MessageSink& sink() { return *sink_; }
    const MessageSink& sink() const { return *sink_; }

    // WorkDir joined with a file name.
    QString path(const QString& fileName) const;
    QString treFile() const { return path(QStringLiteral("Vemla71.tre")); }
    QString headingFile() const { return SeriesFile::headingFileFor(treFile(), Lang); }
    QString theoryFile() const { return path(QStringLiteral("orsothe.s") + Lang); }
    QString assumptionFile() const { return path(QStringLiteral("AssVemla.txt")); }
    QString textFile() const { return path(QStringLiteral("Vemla.S") + Lang); }

    void setLanguage(const QString& lang);

    // The model's part of start-up: the series and heading files, the file header,
    // the basic solution with its level-corrected re-solve, the theory file and its
    // labels, then the alternative stored as the basic forecast (BasicNo 1).
    // Returns false when start-up cannot go on; the reason went to the sink. A
    // missing heading or theory file is fatal (FatalError is thrown).
    bool startModel();

    // Loads the series and heading files of the model again (a tab change does).
    bool reloadSeries();

    // GetSolution(NND, NNF, 1) and LevelCorrection(1), with the trace while Dbg is on.
    SolveResult resolve();
    // The basic solution anew from the assumption file.
    BasicSolutionResult basicSolution();

    // "Perus": the alternative becomes the basic forecast.
    void storeAsBasic();
    // The basic forecast anew from the data set as a fresh start makes it (the exact
    // solution off, the sweeps started from the data, no shocks), stored as the basic
    // forecast and the alternative.
    BasicSolutionResult freshBasicForecast();

    // The exact solution on or off. The basic forecast is solved again under the new
    // setting, from its own assumptions and theories, and then the alternative, so
    // that the two stay comparable; turned off again, the basic forecast the sweeps
    // gave comes back unchanged. A failed solve leaves the setting as it was.
    SolveResult setExactSolution(bool on);

    SolverTrace solverTrace();

    // The program log holds lines for the user, in the language in use, and trace
    // lines for whoever looks into a run, marked as such.
    static QString traceLine(const QString& text) { return QStringLiteral("[trace] ") + text; }

    QString WorkDir;
    QString Lang = QStringLiteral("SU");
    int LangNo = 1;
    QString TimeStamp;
    TextFile texts;
    SeriesFile series;
    // The model state of the run. Read it anywhere; change it through `run`, whose
    // operations keep it consistent and tell the listeners.
    ModelState model;
    ModelRun run{*this};
    Diagnostics diag;
    QStringList LogLines;
    // The scenario the alternative belongs to: its file (empty before it is saved or
    // when none was opened), its title and description in Finnish [0] and English [1].
    struct ScenarioName {
        QString file;
        std::array<QString, 2> title, description;
    } scenario;

private:
    MessageSink* sink_;
    // The sweeps' basic forecast while the exact solution is on, and its number.
    ModelArray sweepBasic_{};
    int sweepBasicNo_ = -1;
};

} // namespace vemla
