#pragma once
// The program's command-line face: options, --help, --version and the headless
// "solve" command.

#include <QString>
#include <QStringList>

namespace vemla {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool solve = false;
    bool csv = false;
    bool allTheories = false;
    bool trace = false;
    bool exact = false; // the exact solution instead of the sweeps' 1 % rule
    bool restore = false; // copy missing files of the data set without asking
    QString workDir;
    // The work directory's path is not UTF-8: the program runs inside it (it is the
    // current directory) and names every file relative to it.
    bool workDirIsCurrent = false;
    QString lang = QStringLiteral("SU");
    QString theory;
    QString grabDir;
    QString scenario; // a scenario file to open (the window) or to solve (solve)
    QString error; // a usage error; the program prints it and exits with 2
};

CommandLine parseCommandLine(const QStringList& args);
// The message for the first of the program's arguments (or the VEMLA_WORKDIR
// setting) whose bytes are not UTF-8: file names are read as UTF-8, so such a path
// cannot be used as given. Empty when every one is UTF-8.
QString undecodableInput(const QList<QByteArray>& args, const QByteArray& workDirSetting);

// A work directory given (--workdir DIR, --workdir=DIR, else VEMLA_WORKDIR) by a
// path whose bytes are not UTF-8 cannot be opened by name through Qt, which reads
// file names as UTF-8: it is made (when missing) and entered with the path's own
// bytes, and its argument becomes ".". Returns false with the reason in *error
// when it can be neither made nor entered; *entered tells whether it was.
bool enterUndecodableWorkDir(QList<QByteArray>& args, QByteArray workDirSetting, bool* entered, QString* error);
QString helpText();
QString versionText();

struct ModelState;

// The first value of the solution that is not a finite number, as "SYM year"; empty
// when there is none. A solve that leaves one prints a message, not the value.
QString FirstNonFiniteValue(const ModelState& m);

// The solution as "vemla solve --csv" prints it: a header line, then one row per
// model variable with every model year's value in 17 significant digits.
QString SolutionCsv(const ModelState& m);

// Runs "vemla solve"; returns the process exit code.
int runSolve(const CommandLine& cl);

} // namespace vemla
