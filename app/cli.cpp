/*
 * Handles the command line: parseCommandLine turns the arguments into a CommandLine holding at
 * most one error, undecodableInput and enterUndecodableWorkDir deal with work directory paths
 * whose bytes are not UTF-8, helpText and versionText give the fixed texts, and runSolve solves
 * the model without a window. runSolve builds a Session on a stderr sink, starts the model, then
 * in order applies a scenario, solves every theory code or one given code, reruns with a trace,
 * checks for non-finite values and prints either a CSV of every variable or a fixed-width table of
 * the endogenous ones. It returns 0 on success, 2 for an unreadable scenario or a refused theory
 * code, and 1 for every other failure.
 */
#include "app/cli.h"

#include <cmath>

#include "core/helpers.h"
#include "core/textio.h"
#include "core/workdir.h"
#include "forecast/scenario.h"
#include "model/session.h"
#include "model/setup.h"

#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace vemla {

// args[0] is the program's name and is skipped; parsing stops at the first error.
CommandLine parseCommandLine(const QStringList& args)
{
    CommandLine cl;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        // An option's value: there, not empty, and not the next option.
        auto value = [&](const QString& name) -> QString {
            if (i + 1 >= args.size()) {
                cl.error = name + QStringLiteral(" needs a value");
                return QString();
            }
            // Advancing i here keeps the main loop from reading the value again as an option.
            const QString v = args[++i];
            if (v.trimmed().isEmpty())
                cl.error = name + QStringLiteral(" needs a value; it was given an empty one");
            else if (v.startsWith(QStringLiteral("--")))
                cl.error = name + QStringLiteral(" needs a value; '") + v + QStringLiteral("' is the next option");
            return v;
        };
        if (a == QStringLiteral("--help") || a == QStringLiteral("-h"))
            cl.help = true;
        else if (a == QStringLiteral("--version") || a == QStringLiteral("-v"))
            cl.version = true;
        else if (a == QStringLiteral("solve") && i == 1)
            cl.solve = true;
        else if (a == QStringLiteral("--workdir"))
            cl.workDir = value(a);
        else if (a.startsWith(QStringLiteral("--workdir="))) {
            // "--workdir=" is ten characters long, so the value is what follows it.
            cl.workDir = a.mid(10);
            if (cl.workDir.trimmed().isEmpty())
                cl.error = QStringLiteral("--workdir needs a value; it was given an empty one");
        }
        else if (a == QStringLiteral("--lang")) {
            // The value is upper-cased, so "en" is accepted as EN; the language itself is checked
            // after the loop.
            cl.lang = value(a).toUpper();
        } else if (a == QStringLiteral("--theory") && cl.solve)
            cl.theory = value(a);
        else if (a == QStringLiteral("--csv") && cl.solve)
            cl.csv = true;
        else if (a == QStringLiteral("--trace") && cl.solve)
            cl.trace = true;
        else if (a == QStringLiteral("--exact") && cl.solve)
            cl.exact = true;
        else if (a == QStringLiteral("--all-theories") && cl.solve)
            cl.allTheories = true;
        else if (a == QStringLiteral("--scenario"))
            cl.scenario = value(a);
        else if (a == QStringLiteral("--restore"))
            cl.restore = true;
        else if (a == QStringLiteral("--grab") && !cl.solve)
            cl.grabDir = value(a);
        else if (!a.startsWith(u'-') && a.endsWith(QStringLiteral(".vsc"), Qt::CaseInsensitive) && cl.scenario.isEmpty())
            cl.scenario = a; // a scenario file opened from the desktop ("vemla FILE.vsc")
        else
            cl.error = QStringLiteral("unknown option '") + a + QStringLiteral("' (see vemla --help)");
        if (!cl.error.isEmpty())
            return cl;
    }
    // The combination checks run in order and only the first that fails sets the error.
    if (cl.lang != QStringLiteral("SU") && cl.lang != QStringLiteral("EN"))
        cl.error = QStringLiteral("--lang takes SU (Finnish) or EN (English)");
    else if (cl.allTheories && !cl.csv)
        cl.error = QStringLiteral("--all-theories writes CSV only: add --csv");
    else if (!cl.scenario.isEmpty() && (cl.allTheories || !cl.theory.isEmpty()))
        cl.error = QStringLiteral("a scenario holds its own theory code: leave out --theory and --all-theories");
    else if (!cl.scenario.isEmpty() && !cl.grabDir.isEmpty())
        cl.error = QStringLiteral("--grab draws the data set's own forecast: leave out --scenario");
    else if (cl.allTheories && !cl.theory.isEmpty())
        cl.error = QStringLiteral("--all-theories solves every theory code: leave out --theory");
    return cl;
}

// The raw bytes are checked before any conversion: the first argument that is not UTF-8 is
// reported with its index, then the VEMLA_WORKDIR setting; an empty result means everything
// decodes.
QString undecodableInput(const QList<QByteArray>& args, const QByteArray& workDirSetting)
{
    const QString advice = QStringLiteral(": its bytes are not UTF-8, and Vemla reads file names as UTF-8, so it cannot be "
                                          "used as given (nothing was made in its place). Rename the folder, or give a "
                                          "link to it with a UTF-8 name.");
    for (qsizetype i = 1; i < args.size(); ++i)
        if (!isUtf8(args[i]))
            return QStringLiteral("argument %1 '").arg(i) + QString::fromUtf8(args[i]) + u'\'' + advice;
    if (!workDirSetting.isEmpty() && !isUtf8(workDirSetting))
        return QStringLiteral("VEMLA_WORKDIR '") + QString::fromUtf8(workDirSetting) + u'\'' + advice;
    return QString();
}

// A work directory whose path is not UTF-8 is created and entered with its own bytes, and the
// arguments are rewritten so that later code uses ".". The first --workdir argument wins over the
// setting; when there is no path, or it is UTF-8, the function returns true with entered left
// false.
bool enterUndecodableWorkDir(QList<QByteArray>& args, QByteArray workDirSetting, bool* entered, QString* error)
{
    *entered = false;
    // Where the path is: an argument (its index and the prefix kept before it) or
    // the setting.
    qsizetype at = -1;
    QByteArray prefix, path;
    for (qsizetype i = 1; i < args.size(); ++i) {
        // A "--workdir" without a following argument is not taken here, and the search goes on.
        if (args[i] == "--workdir" && i + 1 < args.size()) {
            at = i + 1;
            path = args[i + 1];
            break;
        }
        if (args[i].startsWith("--workdir=")) {
            at = i;
            prefix = "--workdir=";
            path = args[i].mid(10);
            break;
        }
    }
    if (at < 0)
        path = workDirSetting;
    if (path.isEmpty() || isUtf8(path))
        return true;
    // The directory is made with the path's own bytes (its parent must exist, as
    // for any new work directory) and entered.
    if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST) {
        *error = QString::fromUtf8(path) + QStringLiteral(": the work directory cannot be created (")
            + QString::fromLocal8Bit(std::strerror(errno)) + u')';
        return false;
    }
    if (::chdir(path.constData()) != 0) {
        *error = QString::fromUtf8(path) + QStringLiteral(": the work directory cannot be entered (")
            + QString::fromLocal8Bit(std::strerror(errno)) + u')';
        return false;
    }
    // "--workdir X" becomes "--workdir .", "--workdir=X" becomes "--workdir=.", and a path from
    // the setting is replaced by appending "--workdir ." to the arguments.
    if (at >= 0)
        args[at] = prefix + ".";
    else
        args << "--workdir" << ".";
    *entered = true;
    return true;
}

QString helpText()
{
    // Describes the same options parseCommandLine accepts, with the solve-only ones under their
    // own heading.
    return QStringLiteral(
        "Vemla - the Orso model of a national economy, for students and teachers of macroeconomics\n"
        "\n"
        "Usage:\n"
        "  vemla [--workdir DIR] [--lang SU|EN] [--scenario FILE]\n"
        "                                              start the program (needs a display), with\n"
        "                                              the scenario file opened when given\n"
        "  vemla FILE.vsc                              the same as vemla --scenario FILE.vsc\n"
        "  vemla solve [--workdir DIR] [options]       solve the model without a window and print it\n"
        "  vemla --grab DIR [--lang SU|EN]             draw every tab into DIR as PNG pictures and end\n"
        "                                              (works without a display; the log is not written)\n"
        "  vemla --help                                this text\n"
        "  vemla --version                             the program's version\n"
        "\n"
        "Options:\n"
        "  --workdir DIR     the work directory (data files in, logs and reports out). Without it the\n"
        "                    environment variable VEMLA_WORKDIR, else the per-user data directory.\n"
        "                    A new work directory is created and filled with the bundled data set.\n"
        "  --lang SU|EN      language: SU Finnish (the default), EN English\n"
        "  --restore         copy the files missing from the work directory's data set, and bring\n"
        "                    a work directory made by an older version up to date, without\n"
        "                    asking (without it each question is answered on standard input;\n"
        "                    no answer there is no)\n"
        "\n"
        "Options of solve:\n"
        "  --scenario FILE   solve a scenario file (.vsc) saved by the forecast workbench or the\n"
        "                    policy game: its assumptions, theories, corrections and solution\n"
        "                    setting, from the data set's basic forecast; with --exact the exact\n"
        "                    solution whatever the file says. Anything in it this work directory\n"
        "                    cannot take is named with its line, and a question asks on standard\n"
        "                    input whether to solve the rest (no answer there is no)\n"
        "  --theory DDDDDD   the six theory choices, one digit each for consumption, investment,\n"
        "                    exports, imports, prices and wages (for example 221112), then re-solve\n"
        "  --csv             one row per model variable: kind, number, symbol and the values of every\n"
        "                    model year with 17 significant digits, and a last row N,0,SWEEPS with\n"
        "                    the sweeps of each forecast year (50 without --exact: the sweep limit)\n"
        "  --trace           re-solve once more with the solver's diagnostic trace on, and print\n"
        "                    the trace (every sweep, the variable that stopped it) to stderr\n"
        "  --all-theories    with --csv: solve all 720 theory versions, each from the basic forecast,\n"
        "                    one block of rows per version with the theory code first\n"
        "  --exact           solve every year exactly (no variable moves by more than 1e-9 of its\n"
        "                    value in a further sweep), the basic forecast too, instead of stopping\n"
        "                    the sweeps when no variable they read moves by more than 1 %; a year that cannot\n"
        "                    be solved so is an error\n"
        "\n"
        "Without a display, run the window under a virtual one: xvfb-run vemla\n");
}

QString versionText()
{
    return QString::fromLatin1(ProgramVersion) + QStringLiteral(" - Orso model applications (engine 20050403, model 19911011)\n");
}

namespace {

// Writes the text as UTF-8 to standard output with no newline added.
void out(const QString& s)
{
    std::fputs(s.toUtf8().constData(), stdout);
}

// "%.17g" gives 17 significant digits, enough for a double to be read back to the same value.
QString g17(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return QString::fromLatin1(buf);
}

// One column per model year 1..NNF, named by calendar year, with a theory column first when theory
// blocks are written.
QString csvHeader(const ModelState& m, bool withTheory)
{
    QString s = withTheory ? QStringLiteral("theory,") : QString();
    s += QStringLiteral("kind,number,symbol");
    for (int i = 1; i <= m.NNF; ++i)
        s += u',' + IntStr(m.calendarYear(i));
    return s + u'\n';
}

// Writes the exogenous variables, then the endogenous ones, one row each across years 1..NNF, then
// the sweep row; the prefix starts every row.
QString csvRows(const ModelState& m, const QString& theoryPrefix)
{
    QString s;
    for (int v = 1; v <= NExo; ++v) {
        s += theoryPrefix + QStringLiteral("X,") + IntStr(v) + u',' + m.XSym[static_cast<size_t>(v)];
        for (int i = 1; i <= m.NNF; ++i)
            s += u',' + g17(m.X[static_cast<size_t>(i)][static_cast<size_t>(v)]);
        s += u'\n';
    }
    for (int k = 1; k <= NEndo; ++k) {
        s += theoryPrefix + QStringLiteral("Z,") + IntStr(k) + u',' + m.ZSym[static_cast<size_t>(k)];
        for (int i = 1; i <= m.NNF; ++i)
            s += u',' + g17(m.Z[static_cast<size_t>(i)][static_cast<size_t>(k)]);
        s += u'\n';
    }
    // The sweeps each year took (0 for the data years, which are the observations);
    // 50 or more without the exact solution: the year stopped at the sweep limit.
    s += theoryPrefix + QStringLiteral("N,0,SWEEPS");
    for (int i = 1; i <= m.NNF; ++i)
        s += u',' + IntStr(i > m.NND ? m.IterCount[static_cast<size_t>(i)] : 0);
    s += u'\n';
    return s;
}

// Shows the endogenous variables for the years NND, NN2 and NNF, then the percentage changes NND
// to NN2 and NN2 to NNF, labelled by their later year.
QString table(const ModelState& m)
{
    const auto nnd = static_cast<size_t>(m.NND), nn2 = static_cast<size_t>(m.NN2), nnf = static_cast<size_t>(m.NNF);
    QString s;
    s += QStringLiteral("Orso model, theory ") + m.theoryCode() + QStringLiteral(", forecast ") + IntStr(m.BasicNo)
        + u'.' + IntStr(m.TryNo) + u'\n';
    s += QStringLiteral("Sym  Heading                               ") + IntStrW(m.calendarYear(m.NND), 12)
        + IntStrW(m.calendarYear(m.NN2), 12) + IntStrW(m.calendarYear(m.NNF), 12) + QStringLiteral("     %")
        + IntStr(m.calendarYear(m.NN2)) + QStringLiteral("     %") + IntStr(m.calendarYear(m.NNF)) + u'\n';
    for (size_t k = 1; k <= NEndo; ++k) {
        // Each variable gets one decimal more than its ZDec; ZDec 1 gives two decimals.
        const int dec = m.ZDec[k] + 1;
        s += PadStr(m.ZSym[k], 4) + u' ' + PadStr(m.ZHdg[k].name, 37) + FixFmt(12, dec, m.Z[nnd][k])
            + FixFmt(12, dec, m.Z[nn2][k]) + FixFmt(12, dec, m.Z[nnf][k])
            + FixFmt(10, 2, PctChange(m.Z[nnd][k], m.Z[nn2][k])) + FixFmt(10, 2, PctChange(m.Z[nn2][k], m.Z[nnf][k]))
            + u'\n';
    }
    // The sweep counts of the two forecast years close the table.
    s += QStringLiteral("Iterations: ") + IntStr(m.IterCount[nn2]) + QStringLiteral(" (") + IntStr(m.calendarYear(m.NN2))
        + QStringLiteral("), ") + IntStr(m.IterCount[nnf]) + QStringLiteral(" (") + IntStr(m.calendarYear(m.NNF))
        + QStringLiteral(")\n");
    return s;
}

} // namespace

QString SolutionCsv(const ModelState& m)
{
    return csvHeader(m, false) + csvRows(m, QString());
}

// Years are scanned in order, exogenous before endogenous within a year; the first non-finite
// value is named as "symbol year", and an empty result means all are finite.
QString FirstNonFiniteValue(const ModelState& m)
{
    for (int i = 1; i <= m.NNF; ++i) {
        const auto ui = static_cast<size_t>(i);
        for (size_t v = 1; v <= NExo; ++v)
            if (!std::isfinite(m.X[ui][v]))
                return m.XSym[v] + u' ' + IntStr(m.calendarYear(i));
        for (size_t k = 1; k <= NEndo; ++k)
            if (!std::isfinite(m.Z[ui][k]))
                return m.ZSym[k] + u' ' + IntStr(m.calendarYear(i));
    }
    return QString();
}

int runSolve(const CommandLine& cl)
{
    StderrSink sink;
    // --restore answers the sink's work directory questions with yes.
    sink.yesToAll = cl.restore;
    Session session(sink);
    // With workDirIsCurrent set, "." is used as the work directory; otherwise the given path goes
    // through resolveWorkDir.
    session.WorkDir = cl.workDirIsCurrent ? QStringLiteral(".") : resolveWorkDir(cl.workDir);
    session.setLanguage(cl.lang);
    if (!ensureWorkDir(session.WorkDir, sink))
        return 1;
    // With a scenario the exact setting is not taken from here but written into the scenario
    // below, so the file's own setting can be overridden.
    session.model.Exact = cl.exact && cl.scenario.isEmpty();
    try {
        if (!session.startModel())
            return 1;
        ModelState& m = session.model;
        if (!cl.scenario.isEmpty()) {
            QString error;
            // A scenario that cannot be read ends the run with status 2.
            std::optional<Scenario> sc = ReadScenarioFile(cl.scenario, sink, &error);
            if (!sc) {
                sink.message(error);
                return 2;
            }
            // Every problem is listed before the single question whether to solve the rest.
            const QStringList problems = ScenarioProblems(session, *sc, cl.scenario);
            if (!problems.isEmpty()) {
                for (const QString& p : problems)
                    sink.message(p);
                // --restore answers the work directory's questions, not this one, and
                // no option answers it: a sink of its own asks it.
                StderrSink asker;
                asker.english = sink.english;
                asker.yesOption.clear();
                if (!asker.confirm(sink.say(QStringLiteral("Ratkaistaanko skenaarion muu osa?"),
                                            QStringLiteral("Solve the rest of the scenario?"))))
                    return 1;
            }
            // --exact overrides whatever solution setting the scenario holds.
            if (cl.exact)
                sc->exact = true;
            if (!ApplyScenario(session, *sc, &error)) {
                sink.message(error);
                return 1;
            }
        }
        if (cl.allTheories) {
            // Each theory code starts from this copy, so one version's solution does not carry
            // into the next; the header is printed once before any block.
            const ModelState start = m;
            QString text = csvHeader(m, true);
            out(text);
            int failures = 0;
            for (const QString& digits : AllTheoryCodes(start)) {
                m = start;
                QString error;
                SetTheoryCode(m, digits, &error);
                const SolveResult r = session.resolve();
                // A failed solve or a non-finite value is reported and counted, its block is left
                // out and the loop goes on; any failure makes the exit status 1.
                const QString bad = r.ok() ? FirstNonFiniteValue(m) : QString();
                if (!r.ok()) {
                    sink.message(digits + QStringLiteral(": ") + SolveFaultMessage(m, r, session.Lang));
                    ++failures;
                } else if (!bad.isEmpty()) {
                    sink.message(digits + QStringLiteral(": the solution of ") + bad + QStringLiteral(" is not a number"));
                    ++failures;
                } else {
                    out(csvRows(m, digits + u','));
                }
            }
            return failures == 0 ? 0 : 1;
        }
        if (!cl.theory.isEmpty()) {
            QString error;
            // A code SetTheoryCode refuses ends the run with status 2 and TheoryCodeRefusal's
            // text.
            if (!SetTheoryCode(m, cl.theory, &error)) {
                sink.message(TheoryCodeRefusal(m, cl.theory, &sink));
                return 2;
            }
            FillForTheoryLabels(m);
            const SolveResult r = session.resolve();
            if (!r.ok()) {
                sink.message(SolveFaultMessage(m, r, session.Lang));
                return 1;
            }
        }
        if (cl.trace) {
            // The diagnostic flag is turned on for one more solve; its trace lines go to stderr
            // even when that solve fails, before the fault message.
            session.diag.Dbg = true;
            const SolveResult r = session.resolve();
            for (const QString& line : session.diag.TraceLines)
                std::fprintf(stderr, "%s\n", line.toUtf8().constData());
            if (!r.ok()) {
                sink.message(SolveFaultMessage(m, r, session.Lang));
                return 1;
            }
        }
        // This check covers every path that reaches it: plain, scenario, theory code and trace.
        if (const QString bad = FirstNonFiniteValue(m); !bad.isEmpty()) {
            sink.message(QStringLiteral("the solution of ") + bad + QStringLiteral(" is not a number"));
            return 1;
        }
        // --csv prints every variable in full precision; without it the fixed-width endogenous
        // table is printed.
        out(cl.csv ? SolutionCsv(m) : table(m));
    } catch (const FatalError&) {
        // A FatalError thrown anywhere in the solve ends the run with status 1.
        return 1;
    }
    return 0;
}

} // namespace vemla
