/*
 * Implements the fuzz targets: a static table of named targets, each with the shipped files its
 * input stands for and a run function that feeds the input to one of the program's readers and
 * then drives the matching workbench through its buttons and views, with loops capped by
 * kMaxSteps. Work directories come from workDir, created once per target under one temporary root
 * and seeded from ShippedDataDir, and shipped bytes and lines are cached per process. Targets that
 * need a started model keep a static StartedSession and call fresh() before each input to restore
 * its model and diagnostics. Several run functions catch FatalError as an ordinary end of the
 * input.
 */
#include "fuzz/harness.h"

#include "accounts/table.h"
#include "core/helpers.h"
#include "core/messages.h"
#include "core/seriesfile.h"
#include "core/textfile.h"
#include "core/textio.h"
#include "core/workdir.h"
#include "course/course.h"
#include "course/regression.h"
#include "equations/chart.h"
#include "equations/viewer.h"
#include "forecast/scenario.h"
#include "forecast/workbench.h"
#include "history/chart.h"
#include "history/history.h"
#include "model/session.h"
#include "model/setup.h"
#include "policy/game.h"
#include "trend/csvtable.h"
#include "trend/stats.h"
#include "trend/workbench.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

#ifndef VEMLA_FUZZ_DATA_DIR
// Fallback when the build does not define the data directory: ShippedDataDir then returns this
// empty string.
#define VEMLA_FUZZ_DATA_DIR ""
#endif

namespace vemla::fuzz {

namespace {

// Loops over what a file holds stop here, so that one input stays quick.
constexpr int kMaxSteps = 200;

// Takes every message as the window would, and keeps none.
class QuietSink : public MessageSink {
public:
    // Counting makes each message's text be read in full; nothing in this file reads the count.
    void message(const QString& text) override { chars += text.size(); }
    // A fatal message is only counted like any other; the sink does not stop the run.
    void fatal(const QString& text) override { chars += text.size(); }
    qsizetype chars = 0;
};

// Set-up failures are thrown as std::runtime_error, not FatalError, so the targets' catch clauses
// let them through and they end the run instead of passing as an ordinary outcome.
[[noreturn]] void setUpFailed(const QString& what)
{
    throw std::runtime_error(("fuzz set-up: " + what).toStdString());
}

// A work directory per target, seeded with the shipped data set once per process.
QString workDir(const char* target)
{
    // One temporary root per process; it is removed with every target directory under it when this
    // static is destroyed at exit.
    static QTemporaryDir root;
    // Maps a target name to its directory, so seeding runs once per target; later calls return the
    // same path even after inputs have overwritten files in it.
    static std::map<QString, QString> dirs;
    const QString name = QString::fromLatin1(target);
    const auto it = dirs.find(name);
    if (it != dirs.end())
        return it->second;
    if (!root.isValid())
        setUpFailed(QStringLiteral("no temporary directory"));
    const QString dir = QDir(root.path()).filePath(name);
    QString error;
    // The directory must exist before seedDirectory copies the shipped set into it; either failure
    // aborts set-up with the error text seedDirectory filled in.
    if (!QDir().mkpath(dir) || !seedDirectory(ShippedDataDir(), dir, &error))
        setUpFailed(dir + QStringLiteral(": ") + error);
    dirs[name] = dir;
    return dir;
}

// Truncate makes a shorter input replace rather than overlay the previous file; a short write is a
// set-up failure, since the reader would then see other bytes than the fuzzer gave.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        setUpFailed(path + QStringLiteral(": ") + f.errorString());
}

// Each shipped file is read from disk once and then served from the cache, because placeChosenFile
// writes the unchosen files again on every input.
QByteArray shippedBytes(const QString& name)
{
    static std::map<QString, QByteArray> cache;
    const auto it = cache.find(name);
    if (it != cache.end())
        return it->second;
    QFile f(QDir(ShippedDataDir()).filePath(name));
    if (!f.open(QIODevice::ReadOnly))
        setUpFailed(f.fileName() + QStringLiteral(" cannot be read"));
    return cache[name] = f.readAll();
}

// Uses the program's decodeText and splitLines, so line-based readers get the input as they would
// get a file read from disk.
QStringList linesOf(const QByteArray& bytes)
{
    return splitLines(decodeText(bytes));
}

// Cached per name on top of shippedBytes, for targets that hand lines rather than files to their
// reader.
QStringList shippedLines(const QString& name)
{
    static std::map<QString, QStringList> cache;
    const auto it = cache.find(name);
    if (it != cache.end())
        return it->second;
    return cache[name] = linesOf(shippedBytes(name));
}

// The input of a choosing target: the chosen file of the work directory gets the
// rest of the input, the others are the shipped files again. -1 for an empty input.
int placeChosenFile(const Target& t, const QString& dir, const QByteArray& input)
{
    if (input.isEmpty())
        return -1;
    // The byte is read unsigned, so 128 to 255 cannot give a negative index. Example: for the four
    // setup files a first byte of 6 gives 6 % 4 = 2, AssVemla.txt, and bytes from index 1 on
    // become its contents.
    const int chosen = static_cast<unsigned char>(input[0]) % static_cast<int>(t.files.size());
    // Every listed file is rewritten on each input, because an earlier input may have replaced any
    // of them in this shared directory.
    for (int i = 0; i < t.files.size(); ++i) {
        const QString path = QDir(dir).filePath(t.files[i]);
        // A listed file that is not shipped is removed when not chosen, so a file left by an
        // earlier input cannot linger.
        if (i == chosen)
            writeFile(path, input.mid(1));
        else if (QFile::exists(QDir(ShippedDataDir()).filePath(t.files[i])))
            writeFile(path, shippedBytes(t.files[i]));
        else
            QFile::remove(path);
    }
    return chosen;
}

// Gives a run function its own file list; a name missing from Targets() is a set-up failure.
const Target& self(const char* name)
{
    const Target* t = FindTarget(QString::fromLatin1(name));
    if (!t)
        setUpFailed(QString::fromLatin1(name));
    return *t;
}

// A session started on the shipped data set in its own work directory, once per
// process; every input starts again from the state it had after start-up.
struct StartedSession {
    // Declared before the session so it is built first and exists when the session takes it.
    QuietSink sink;
    Session session{sink};
    // Copies of the model and diagnostics taken right after start-up; fresh() puts them back
    // before every input.
    ModelState model;
    Diagnostics diag;

    // Starting is done once; texts that fail to load or a model that fails to start is a set-up
    // failure, not an input's outcome.
    explicit StartedSession(const char* target)
    {
        session.WorkDir = workDir(target);
        if (!session.texts.load(session.textFile()) || !session.startModel())
            setUpFailed(QStringLiteral("the shipped model does not start"));
        model = session.model;
        diag = session.diag;
    }
    // Only the model, diagnostics and log are reset; other session state and any files an input
    // wrote into WorkDir stay, which is why the choosing targets call placeChosenFile first.
    Session& fresh()
    {
        session.model = model;
        session.diag = diag;
        session.LogLines.clear();
        return session;
    }
};

// The charts paint text: a window-less application gives them their fonts.
void ensureGuiApplication()
{
    // An application that already exists is used as it is; otherwise one is made once per process.
    if (QCoreApplication::instance())
        return;
    // The offscreen platform plugin lets a GUI application start with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "vemla-fuzz";
    static char* argv[] = {name, nullptr};
    // Allocated and never deleted, so it lives for the whole process; argc and argv are static
    // because QGuiApplication keeps references to them.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// ---------------------------------------------------------------------------
// The targets

// What the trend graphics make of a series.
void trendOf(const ObsReT& rec, const ObsReT& other, int firstYear)
{
    // DefineNN1NNN fills NN1 and NNN from the record; TrendLine and DerivedSeries below use them.
    int NN1 = 0, NNN = 0;
    DefineNN1NNN(rec, NN1, NNN);
    // A firstYear of zero or less falls back to 1970; firstYear 1971 also gives yr0 = 1970.
    const int yr0 = firstYear > 0 ? firstYear - 1 : 1970;
    // The three low bits of variant set TreLevel, Logaritmi and Differenssi, so the eight passes
    // cover every combination; variant 5 (binary 101) gives TreLevel false, Logaritmi false,
    // Differenssi true.
    for (int variant = 0; variant < 8; ++variant) {
        DisplayMode mode;
        mode.TreLevel = (variant & 1) == 0;
        mode.Logaritmi = (variant & 2) != 0;
        mode.Differenssi = (variant & 4) != 0;
        TrendParams p;
        // The third argument is true only for variant 3, so that flag is tried in a single
        // combination.
        CalculateParametres(rec, mode, variant == 3, p);
        for (int d = p.NN1; d <= p.NNN; ++d) {
            DisplayedValue(rec.Obs, d, p.NN1, mode);
            DisplayedTrendValue(p, 25, d, mode);
            DisplayedTrendValue(p, 10, d, mode);
        }
        TrendForecast(p, rec.Obs, 1, mode);
        TrendForecast(p, rec.Obs, 2, mode);
    }
    TrendSummary summary;
    TrendLine(firstYear, NN1, NNN, rec.nDr, rec.Obs, yr0, summary);
    // Each derived operation combines the series with the one found before it; for the first
    // series that other record is default-constructed.
    for (DerivedOp op : {DerivedOp::Product, DerivedOp::Quotient, DerivedOp::Sum, DerivedOp::Difference})
        DerivedSeries(rec, other, NNN, op, QStringLiteral("unit"));
}

// A series file, and the same bytes as a heading file.
void runSeriesFile(const QByteArray& input)
{
    // The input is written as Fuzz.tre and later read again from the same path as a heading file.
    const QString path = QDir(workDir("seriesfile")).filePath(QStringLiteral("Fuzz.tre"));
    writeFile(path, input);
    QuietSink sink;
    SeriesFile f(sink);
    if (!f.load(path))
        return;
    // Only the opening read is guarded; a FatalError there ends this input.
    try {
        f.ReadTreFileBegin();
    } catch (const FatalError&) {
        return; // the program ends with the message
    }
    // Two fixed symbols, then the distinct four-character prefixes of the file's lines, up to 40
    // symbols in all.
    QStringList symbols{QStringLiteral("QGDF"), QStringLiteral("NONE")};
    for (const QString& line : f.TreLines) {
        if (symbols.size() >= 40)
            break;
        // A prefix counts only if trimming leaves four characters, so lines shorter than four or
        // with blanks at either end are not used.
        if (line.left(4).trimmed().size() == 4 && !symbols.contains(line.left(4)))
            symbols << line.left(4);
    }
    // Each found record becomes the other series for the next one, so from the second found symbol
    // on the derived series combine two read series.
    ObsReT previous;
    for (const QString& sym : symbols) {
        ObsReT rec;
        // Symbols that are not found are skipped and do not replace the previous record.
        if (f.GetOneTreVariable(sym, rec) != TreFind::Found)
            continue;
        trendOf(rec, previous, f.FirstYear);
        previous = rec;
    }

    // The same bytes are loaded as headings; every collected symbol's heading is asked for, and
    // the heading lines go to PickVariableHdgs on an empty model state.
    if (!f.loadHeadings(path))
        return;
    for (const QString& sym : symbols)
        f.GetHeading(sym);
    ModelState m;
    PickVariableHdgs(m, f.HdgLines);
}

// The text file of a language: every text number it holds, and one beyond.
void runTextFile(const QByteArray& input)
{
    const QString path = QDir(workDir("textfile")).filePath(QStringLiteral("Vemla.SSU"));
    writeFile(path, input);
    QuietSink sink;
    TextFile t(sink);
    if (!t.load(path))
        return;
    // Asks for every number up to the line count, capped at 400, and two past it: with 10 lines,
    // numbers 0 to 11.
    const int n = static_cast<int>(std::min<qsizetype>(t.BlurbLines.size(), 400));
    for (int i = 0; i <= n + 1; ++i)
        t.GetBlurb(i);
}

// The assumption file's lines.
void runAssumptions(const QByteArray& input)
{
    QuietSink sink;
    QString error;
    // The decoded lines are parsed directly, without a file; a failed parse ends the input.
    const auto a = ParseAssumptionLines(linesOf(input), sink, &error);
    if (!a)
        return;
    // Every value of every exogenous assumption goes through AssumedValue, with 100.0 as the
    // second argument.
    for (const ExoAssumption& e : a->exo)
        for (double v : e.values)
            AssumedValue(e.typ, 100.0, v);
}

// The model's start-up from a work directory with one of its files replaced, then
// what the forecast workbench does with the model.
void runSetup(const QByteArray& input)
{
    const QString dir = workDir("setup");
    // An empty input chooses no file and ends the run.
    if (placeChosenFile(self("setup"), dir, input) < 0)
        return;
    QuietSink sink;
    // A new Session for each input rather than a StartedSession, since start-up from the replaced
    // file is what this target runs.
    Session s(sink);
    s.WorkDir = dir;
    // Text loading, start-up, the theory steps and the workbench are all inside the try, so a
    // FatalError from any of them ends the input.
    try {
        if (!s.texts.load(s.textFile()) || !s.startModel())
            return;
        ModelState& m = s.model;
        AllTheoryCodes(m);
        // Each theory 1 to NTheo is cycled once before ResetTheories.
        for (int k = 1; k <= NTheo; ++k)
            CycleTheory(m, k);
        ResetTheories(m);
        ForecastWorkbench w(s);
        w.setUp();
        w.ForOrsoMain();
        w.clipText();
        w.csvText();
    } catch (const FatalError&) {
        // The program ends with the message.
    }
}

// A policy environment loaded and played, or a saved result continued.
void runPolicy(const QByteArray& input)
{
    // The session starts once in the policy directory; placeChosenFile then rewrites that
    // directory before fresh() restores the model.
    static StartedSession started("policy");
    const int chosen = placeChosenFile(self("policy"), started.session.WorkDir, input);
    if (chosen < 0)
        return;
    Session& s = started.fresh();
    PolicyGame game(s);
    try {
        if (!game.PolOrsoMain())
            return;
        // The last file, polenv01.old, is the saved result: with six files, choice 5 continues it
        // and choices 0 to 4 load environments 1 to 5.
        const int environments = static_cast<int>(self("policy").files.size()) - 1;
        if (chosen == environments) {
            game.continueResult();
            game.reportText(QStringLiteral("env"), QStringLiteral("mode"));
            return;
        }
        if (!game.LoadNewPolEnvironment(chosen + 1))
            return;
        // Each of the env.nExSc instruments is selected, raised, moved right and lowered.
        for (int i = 1; i <= game.env.nExSc; ++i) {
            game.selectInstrument(i);
            game.plusMinus(+1);
            game.cursorRight();
            game.plusMinus(-1);
        }
        game.PolHaveAnotherTry();
        game.restoreBest();
        game.ToggleEasyDifficult(false);
        game.StartNewMode();
        game.UpdateLog();
        game.reportText(QStringLiteral("env"), QStringLiteral("mode"));
        game.saveResult(QStringLiteral("env"));
    } catch (const FatalError&) {
    }
}

// The regression panel over a regression listing, a theory file and an equations
// file, one of them from the input: every equation stepped to, every theory of it.
void runRegression(const QByteArray& input)
{
    const Target& t = self("regression");
    // Nothing is written to disk here: the choice byte picks which line list gets the input, and
    // the others get the cached shipped lines.
    if (input.isEmpty())
        return;
    const int chosen = static_cast<unsigned char>(input[0]) % static_cast<int>(t.files.size());
    QuietSink sink;
    RegressionDisplay rd(sink);
    // The order matches the files of the regression target: listing, theory file, equations file;
    // a choice byte of 4 gives 4 % 3 = 1, the theory file.
    QStringList* lists[] = {&rd.RegLines, &rd.TheoLines, &rd.EqLines};
    for (int i = 0; i < t.files.size(); ++i)
        *lists[i] = i == chosen ? linesOf(input.mid(1)) : shippedLines(t.files[i]);

    // Visits each equation variable up to EqVarCount, capped at kMaxSteps, then asks for the
    // current theory text and count.
    auto visit = [&rd] {
        for (int pos = 1; pos <= std::min(rd.EqVarCount, kMaxSteps); ++pos)
            rd.eqVar(pos);
        rd.theoryText();
        rd.theoryCount();
    };
    // Every equation of the equations file, and the theories of each group once.
    std::vector<int> groupsWalked;
    int steps = 0;
    // Starts at the first equation and steps right while btnEqnRight reports a move, at most
    // kMaxSteps times.
    for (bool on = rd.btnEqnFst(); on && steps < kMaxSteps; on = rd.btnEqnRight(), ++steps) {
        visit();
        // A group already walked, keyed by TheoFirst, is not walked again.
        if (std::find(groupsWalked.begin(), groupsWalked.end(), rd.TheoFirst) != groupsWalked.end())
            continue;
        groupsWalked.push_back(rd.TheoFirst);
        // Up to ten btnEqnR then up to ten btnEqnL presses, visiting after each press that reports
        // a move.
        for (int k = 0; k < 10 && rd.btnEqnR(); ++k)
            visit();
        for (int k = 0; k < 10 && rd.btnEqnL(); ++k)
            visit();
    }
    // The last equation and one step left are pressed too, without a visit.
    rd.btnEqnLst();
    rd.btnEqnLeft();
    // Keys the equations file does not name: every key line of the listing.
    steps = 0;
    // Lines with a colon in their first nine characters are taken as key lines; the counter rises
    // only on those, so at most kMaxSteps - 1 of them are shown.
    for (const QString& line : rd.RegLines)
        if (line.left(9).contains(u':') && ++steps < kMaxSteps) {
            const QString key = RegKeyOf(line);
            // shown() is checked first, so block() is read only when something is shown; a key
            // already on view is not shown again.
            if (rd.shown() && rd.block().key == key)
                continue;
            rd.ShowVemlaEquation(key);
            visit();
        }
}

// A course file paged through forwards, backwards, and by its sections.
void runCourse(const QByteArray& input)
{
    // The name follows the kur*.txt pattern of the course files.
    const QString path = QDir(workDir("course")).filePath(QStringLiteral("kurFuzz-SU.txt"));
    writeFile(path, input);
    CourseBrowser b;
    if (!b.open(path))
        return;
    // Forward to the end, jump to the last page, then back to the start, each walk capped at
    // kMaxSteps.
    for (int k = 0; k < kMaxSteps && b.canForward(); ++k)
        b.next();
    b.last();
    for (int k = 0; k < kMaxSteps && b.canBack(); ++k)
        b.previous();
    b.first();
    // Each section, at most kMaxSteps of them, is opened and stepped one page forward and back.
    for (int i = 0; i < std::min<qsizetype>(b.sections().size(), kMaxSteps); ++i) {
        b.section(i);
        b.next();
        b.previous();
    }
}

// A model listing in the equations viewer: every equation displayed over the
// shipped series, the viewer's buttons, and the chart of each equation they show.
void runEquations(const QByteArray& input)
{
    ensureGuiApplication();
    static QuietSink dataSink;
    // The shipped series and headings are loaded once per process and shared by every input; only
    // the listing comes from the input.
    static const auto series = [] {
        auto f = std::make_unique<SeriesFile>(dataSink);
        const QString dir = ShippedDataDir();
        if (!f->load(QDir(dir).filePath(QStringLiteral("Vemla71.tre")))
            || !f->loadHeadings(QDir(dir).filePath(QStringLiteral("Vemla71.SSU"))))
            setUpFailed(QStringLiteral("the shipped series"));
        f->ReadTreFileBegin();
        return f;
    }();
    static const auto texts = [] {
        auto t = std::make_unique<TextFile>(dataSink);
        if (!t->load(QDir(ShippedDataDir()).filePath(QStringLiteral("Vemla.SSU"))))
            setUpFailed(QStringLiteral("the shipped texts"));
        return t;
    }();

    QuietSink sink;
    EquationsViewer v(sink);
    // The input, decoded into lines, is the model listing.
    v.load(linesOf(input));
    EqData data;
    // Same year fallback as trendOf: 1970 when FirstYear is not positive.
    data.yr0 = series->FirstYear > 0 ? series->FirstYear - 1 : 1970;
    data.series = [](const QString& symbol) {
        // The shipped series do not change: each is looked up once per process.
        static std::map<QString, ObsReT> found;
        const auto it = found.find(symbol);
        if (it != found.end())
            return it->second;
        ObsReT rec;
        series->GetOneTreVariable(symbol, rec);
        return found[symbol] = rec;
    };
    // Headings drop their first five characters.
    data.heading = [](const QString& symbol) { return series->GetHeading(symbol).mid(5); };
    data.text = [](int n) { return texts->GetBlurb(n); };
    // Every equation header, capped at kMaxSteps, is parsed from the listing and displayed, with
    // no chart.
    const size_t n = std::min<size_t>(v.headers().size(), kMaxSteps);
    for (size_t i = 0; i < n; ++i) {
        const ParsedEquation eq = ParseEquation(v.listing(), v.headers()[i], sink);
        DisplayEquation(eq, data, QStringLiteral("Vemla"));
    }
    // Paints the chart of the viewer's current equation, if it has one.
    auto shown = [&] {
        if (const EqHeader* h = v.current())
            paintEquationChart(DisplayEquation(ParseEquation(v.listing(), *h, sink), data, QStringLiteral("Vemla")));
    };
    shown();
    v.btnYhtEnd();
    shown();
    // btnYhtLft is pressed until it reports no move or kMaxSteps presses are made.
    for (int k = 0; k < kMaxSteps && v.btnYhtLft(); ++k) {
    }
    shown();
    v.btnYhtBeg();
    for (int k = 0; k < kMaxSteps && v.btnYhtRgt(); ++k) {
    }
    // btnYhtKttMaar is pressed twice, with the chart painted after each press.
    v.btnYhtKttMaar();
    shown();
    v.btnYhtKttMaar();
    shown();
}

// An accounts layout over the shipped model: every view, the report and the CSV.
void runAccounts(const QByteArray& input)
{
    static StartedSession started("accounts");
    Session& s = started.fresh();
    AccountsTable t;
    // The input gives the layout's lines; the started model supplies the heading lines and the
    // state the views read.
    t.setUp(linesOf(input), s.series.HdgLines, s.model);
    for (AccountView view : {AccountView::Level, AccountView::Structure, AccountView::Percent})
        t.output(view, s.model);
    t.report(s.model, QStringLiteral("stamp"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString()});
    t.csv(s.model);
}

// The forecast history with one of its three files replaced: every variable's
// chart table with its picture, and every year's grid.
void runHistory(const QByteArray& input)
{
    ensureGuiApplication();
    static QuietSink textSink;
    // The shipped texts are loaded once and copied into each session, so they are not read again
    // per input.
    static const TextFile texts = [] {
        TextFile t(textSink);
        if (!t.load(QDir(ShippedDataDir()).filePath(QStringLiteral("Vemla.SSU"))))
            setUpFailed(QStringLiteral("the shipped texts"));
        return t;
    }();
    const QString dir = workDir("history");
    if (placeChosenFile(self("history"), dir, input) < 0)
        return;
    QuietSink sink;
    // A new session for each input and no model is started; the history workbench loads its files
    // from the chosen directory.
    Session s(sink);
    s.WorkDir = dir;
    s.texts = texts;
    HistoryWorkbench h(s);
    try {
        if (!h.load())
            return;
        // Every variable 1 to HisVarCount is selected and its table painted with paintHistory's
        // default size and ratio.
        for (int j = 1; j <= HisVarCount; ++j) {
            h.HisSel = j;
            paintHistory(h, h.ShowHisGraphs());
        }
        h.btnHisProsClick();
        paintHistory(h, h.ShowHisGraphs());
        h.btnHisVuosiClick();
        // Years from HisFirst to four past HisLast + HisExtra, so the grid is also asked for years
        // beyond its data.
        for (int k = HisFirst; k <= HisLast + HisExtra + 4; ++k) {
            h.HisYear = k;
            h.gridClipText();
        }
    } catch (const FatalError&) {
    }
}

// The trend workbench on a work directory whose series file or heading file is
// the input: every kind of chart, the variables stepped through, the texts.
// The trend workbench's clipboard texts and pictures go nowhere.
void keepClipboard(TrendWorkbench& wb)
{
    // Empty callbacks replace the clipboard ones, so the system clipboard is never touched.
    wb.copyText = [](const QString&) {};
    wb.copyImage = [](const QImage&) {};
}

// Chooses lines of the variable list (clamped to it) and draws them.
auto picker(TrendWorkbench& wb)
{
    return [&wb](std::initializer_list<int> lines) {
        const int n = static_cast<int>(wb.variableList().size());
        for (int line : lines)
            wb.lbxContentsClick(std::clamp(line, 1, std::max(n, 1)));
        wb.btnTreContentsClick();
    };
}

void runTrend(const QByteArray& input)
{
    ensureGuiApplication();
    static StartedSession started("trend");
    // The chosen file is written into the started session's directory before fresh() and before
    // the workbench starts.
    if (placeChosenFile(self("trend"), started.session.WorkDir, input) < 0)
        return;
    Session& s = started.fresh();
    TrendWorkbench wb(s);
    keepClipboard(wb);
    try {
        if (!wb.TrendiMain())
            return;
        // The list size after TrendiMain sets the lines picked below; with n = 7, n / 2 is 3.
        const int n = static_cast<int>(wb.variableList().size());
        const auto pick = picker(wb);
        wb.btnTreT25Click();
        wb.btnTreT10Click();
        wb.btnTreEnnuClick();
        for (int k = 0; k < 3; ++k)
            wb.btnTreForeClick();
        wb.btnTreEofClick();
        wb.btnTreBackClick();
        wb.btnTreProLevClick();
        wb.mnuDifferenssiClick();
        wb.btnTreProLevClick();
        wb.mnuLogaritmiClick();
        wb.mnuLineClick();
        wb.btnTreBeginClick();
        wb.mnuLin2Click();
        pick({1, n});
        wb.mnuCumuClick(3);
        pick({1, 2, n});
        wb.mnuSharesClick(3);
        pick({2, n / 2, n});
        wb.mnuScatterClick();
        pick({n / 2, n});
        wb.btnTreScatterClick();
        wb.mnuOrigoClick(true);
        wb.mnuToolClick(DrawTool::LineToOrigin);
        wb.imgKurvoMouseDown(600, 150);
        wb.mnuToolClick(DrawTool::Trend);
        wb.mnuHistogramClick();
        wb.mnuDerivedClick(DerivedOp::Quotient);
        pick({1, n});
        // The click positions scale with the slot width: with SlotW 20 they are x = 190 and x =
        // 390.
        const ChartGeometry& g = wb.geometry(KurvoImage);
        wb.imgKurvoMouseDown(9 * g.SlotW + 10, 100);
        wb.imgKurvoMouseDown(19 * g.SlotW + 10, 300);
        wb.clipTextLines();
        wb.TrendsToClipboard();
        wb.formattedLines(u',');
    } catch (const FatalError&) {
    }
}

// A scenario file (*.vsc): read, checked against the work directory, applied and
// solved, and written back.
void runScenario(const QByteArray& input)
{
    static StartedSession started("scenario");
    Session& s = started.fresh();
    // The scenario is written next to the started session's files, which ScenarioProblems checks
    // it against.
    const QString path = QDir(s.WorkDir).filePath(QStringLiteral("Fuzz.vsc"));
    writeFile(path, input);
    try {
        QString error;
        const std::optional<Scenario> sc = ReadScenarioFile(path, s.sink(), &error);
        if (!sc)
            return;
        // ApplyScenario runs whatever ScenarioProblems finds, and the session's state is then
        // turned back into scenario file lines.
        ScenarioProblems(s, *sc, path);
        ApplyScenario(s, *sc, &error);
        ScenarioFileLines(ScenarioOfSession(s, sc->environment, sc->easy));
    } catch (const FatalError&) {
    }
}

// A teacher's CSV table in the trend graphics: every chart type over its series.
void runCsvTable(const QByteArray& input)
{
    ensureGuiApplication();
    static StartedSession started("csvtable");
    Session& s = started.fresh();
    // Written as Fuzz.csv in the csvtable directory; if openCsvFile fails, the input ends there.
    const QString path = QDir(s.WorkDir).filePath(QStringLiteral("Fuzz.csv"));
    writeFile(path, input);
    TrendWorkbench wb(s);
    keepClipboard(wb);
    try {
        if (!wb.openCsvFile(path))
            return;
        const int n = static_cast<int>(wb.variableList().size());
        const auto pick = picker(wb);
        wb.btnTreT25Click();
        wb.btnTreT10Click();
        wb.btnTreForeClick();
        wb.btnTreProLevClick();
        wb.mnuLogaritmiClick();
        wb.mnuLineClick();
        wb.mnuLin2Click();
        pick({1, n});
        wb.mnuCumuClick(2);
        pick({1, n});
        wb.mnuSharesClick(2);
        pick({1, n});
        wb.mnuScatterClick();
        pick({1, n});
        wb.mnuHistogramClick();
        wb.mnuDerivedClick(DerivedOp::Quotient);
        pick({1, n});
        wb.clipTextLines();
        wb.formattedLines(u';');
    } catch (const FatalError&) {
    }
}

} // namespace

QString ShippedDataDir()
{
    return QStringLiteral(VEMLA_FUZZ_DATA_DIR);
}

const std::vector<Target>& Targets()
{
    // Within a files list, the order is the order of the choice byte. csvtable lists no files, so
    // SeedsOf gives it no seeds.
    static const std::vector<Target> targets{
        {"seriesfile", "a series file (Vemla71.tre, Orso61.tre) and a heading file (Vemla71.SSU), with the trend statistics",
         false, {QStringLiteral("Vemla71.tre"), QStringLiteral("Orso61.tre"), QStringLiteral("Vemla71.SSU"), QStringLiteral("Orso61.SEN")},
         runSeriesFile},
        {"textfile", "a text-number file (Vemla.SSU, Vemla.SEN)",
         false, {QStringLiteral("Vemla.SSU"), QStringLiteral("Vemla.SEN")},
         runTextFile},
        {"assumptions", "the assumption file (AssVemla.txt)", false, {QStringLiteral("AssVemla.txt")}, runAssumptions},
        {"setup", "the model's start-up from a work directory: series, headings, assumptions or theories",
         true, {QStringLiteral("Vemla71.tre"), QStringLiteral("Vemla71.SSU"), QStringLiteral("AssVemla.txt"), QStringLiteral("orsothe.sSU")},
         runSetup},
        {"policy", "a policy environment (polenv0N.DAT) played, or a saved result (polenv01.old) continued",
         true, {QStringLiteral("polenv01.DAT"), QStringLiteral("polenv02.DAT"), QStringLiteral("polenv03.DAT"),
          QStringLiteral("polenv04.DAT"), QStringLiteral("polenv05.DAT"), QStringLiteral("polenv01.old")},
         runPolicy},
        {"regression", "the regression panel: regression listing, theory file or equations file",
         true, {QStringLiteral("VemlaReg-SU.txt"), QStringLiteral("orsothe.sSU"), QStringLiteral("Vemla71-yhtalot.txt")},
         runRegression},
        {"course", "a course file (kur*.txt)",
         false, {QStringLiteral("kurVemla-SU.txt"), QStringLiteral("kurTrendi-EN.txt"), QStringLiteral("kurKierto-SU.txt")},
         runCourse},
        {"equations", "the model listing in the equations viewer, with its charts (VemlaPM-SU.pas)",
         false, {QStringLiteral("VemlaPM-SU.pas"), QStringLiteral("VemlaPM-EN.pas")}, runEquations},
        {"accounts", "the national accounts layout (Tilit-SU.txt)",
         false, {QStringLiteral("Tilit-SU.txt"), QStringLiteral("Tilit-EN.txt")}, runAccounts},
        {"history", "the forecast history with its pictures: hisorso.dat, Orso61.tre or Orso61.SSU",
         true, {QStringLiteral("hisorso.dat"), QStringLiteral("Orso61.tre"), QStringLiteral("Orso61.SSU")}, runHistory},
        {"trend", "the trend graphics' charts over a series file or its heading file (Vemla71.tre, Vemla71.SSU)",
         true, {QStringLiteral("Vemla71.tre"), QStringLiteral("Vemla71.SSU")}, runTrend},
        {"scenario", "a scenario file (*.vsc) opened, solved and saved again",
         false, {QStringLiteral("Valtion-kulutus.vsc"), QStringLiteral("Vientimarkkinat.vsc"), QStringLiteral("Palkkaratkaisu.vsc")},
         runScenario},
        {"csvtable", "a teacher's CSV table charted in the trend graphics", false, {}, runCsvTable},
    };
    return targets;
}

// Linear search by name; the pointer points into the static table and stays valid for the whole
// process.
const Target* FindTarget(const QString& name)
{
    for (const Target& t : Targets())
        if (name == QLatin1String(t.name))
            return &t;
    return nullptr;
}

std::vector<Seed> SeedsOf(const Target& target, const QString& dataDir)
{
    std::vector<Seed> seeds;
    for (int i = 0; i < target.files.size(); ++i) {
        QFile f(QDir(dataDir).filePath(target.files[i]));
        // Files missing from dataDir are skipped, so a target can have fewer seeds than files.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = f.readAll();
        // The file's index is prepended as the choice byte, so the seed maps back to the same
        // file: index 2 of 4 gives 2 % 4 = 2.
        if (target.chooses)
            bytes.prepend(static_cast<char>(i));
        seeds.push_back({target.files[i], bytes});
    }
    return seeds;
}

} // namespace vemla::fuzz
