/*
 * Carries out the session's work on the model: loading the model's series and heading files,
 * building the basic forecast from the assumption file, storing the alternative as the basic
 * forecast and switching the exact solution. startModel runs its steps in a fixed order: series,
 * file header, headings, basic solution, theory file, labels, storeAsBasic, then notify.
 * freshBasicForecast repeats the basic build while putting back whatever series file was loaded
 * before. setExactSolution keeps the sweeps' basic forecast, so switching back for the same basic
 * forecast needs no solve.
 */
#include "model/session.h"

#include "core/helpers.h"
#include "core/textio.h"
#include "model/setup.h"

namespace vemla {

Session::Session(MessageSink& sink) : texts(sink), series(sink), sink_(&sink) {}

QString Session::path(const QString& fileName) const
{
    return joinPath(WorkDir, fileName);
}

void Session::setLanguage(const QString& lang)
{
    Lang = lang;
    const qsizetype i = LanguageCodes().indexOf(lang);
    // An unknown language counts as the first; otherwise LangNo is the code's position in the
    // list, counted from 1.
    LangNo = i < 0 ? 1 : static_cast<int>(i) + 1;
    if (sink_)
        sink_->english = lang == QStringLiteral("EN");
}

SolverTrace Session::solverTrace()
{
    // The trace holds pointers into this session's diagnostics and heading lines, so it is usable
    // only while the session lives.
    SolverTrace t;
    t.diag = &diag;
    t.HdgLines = &series.HdgLines;
    t.WorkDir = WorkDir;
    t.TimeStamp = TimeStamp;
    return t;
}

bool Session::reloadSeries()
{
    if (!series.load(treFile())) {
        sink_->message(treFile() + sink_->cannotRead());
        return false;
    }
    if (!series.loadHeadings(headingFile())) {
        sink_->message(headingFile() + sink_->cannotRead());
        return false;
    }
    return true;
}

bool Session::startModel()
{
    // Stamped once per run: a later start-up keeps the first stamp.
    if (TimeStamp.isEmpty())
        TimeStamp = DateTimeStamp();
    if (!series.load(treFile())) {
        sink_->message(treFile() + sink_->cannotRead());
        return false;
    }
    series.ReadTreFileBegin();
    const QString hdg = headingFile();
    if (!series.loadHeadings(hdg)) {
        Fatal(*sink_, hdg + sink_->cannotRead());
    }
    // Both counters start at zero, so storeAsBasic below numbers this first basic forecast 1.
    model.BasicNo = 0;
    model.TryNo = 0;
    const BasicSolutionResult r = basicSolution();
    if (!r.error.isEmpty()) {
        sink_->message(r.error);
        return false;
    }
    if (!r.solve.ok()) {
        sink_->message(SolveFaultMessage(model, r.solve, Lang));
        return false;
    }
    LoadTheory(model, theoryFile(), *sink_);
    FillForTheoryLabels(model);
    storeAsBasic();
    run.notify();
    return true;
}

SolveResult Session::resolve()
{
    const SolverTrace t = solverTrace();
    return Resolve(model, &t);
}

BasicSolutionResult Session::basicSolution()
{
    const SolverTrace t = solverTrace();
    BasicSolutionContext ctx;
    ctx.sink = sink_;
    ctx.series = &series;
    ctx.diag = &diag;
    ctx.LogLines = &LogLines;
    ctx.trace = &t;
    return BasicSolution(model, assumptionFile(), ctx);
}

void Session::storeAsBasic()
{
    ModelState& m = model;
    ++m.BasicNo;
    m.TryNo = 0;
    // BasicTheo is taken before the labels are filled, since each label shows the basic theory in
    // parentheses.
    m.BasicTheoCode = m.theoryCode();
    for (size_t k = 1; k <= NTheo; ++k)
        m.BasicTheo[k] = m.Path[static_cast<size_t>(TheoEq[k])];
    FillForTheoryLabels(m);
    for (int i = 1; i <= m.NNF; ++i) {
        const auto ui = static_cast<size_t>(i);
        for (size_t j = 1; j <= NExo; ++j)
            m.XX[ui][j] = m.X[ui][j];
        for (size_t j = 1; j <= NEndo; ++j)
            m.YY[ui][j] = m.Z[ui][j];
        for (size_t j = 1; j <= NCorr; ++j)
            m.CPB[ui][j] = m.CP[ui][j];
    }
}

BasicSolutionResult Session::freshBasicForecast()
{
    model.Exact = false;
    model.Shocked = false;
    model.BasicDone = false;
    // -1 matches no BasicNo, so the sweep solution saved earlier can never be restored over the
    // new basic forecast.
    sweepBasicNo_ = -1;
    // The model's own series file (the history tab may have another one loaded, which
    // it gets back).
    const SeriesFile before = series;
    // When the loaded series or heading file is not the model's, the model's files are read for
    // the solve, and the earlier SeriesFile is put back afterwards, on failure too. The error
    // names the heading file only when the series file itself was read.
    const bool other = series.TreFile != treFile() || series.HdgFile != headingFile();
    if (other) {
        const bool treRead = series.load(treFile()) && series.TryReadTreFileBegin();
        if (!treRead || !series.loadHeadings(headingFile())) {
            series = before;
            BasicSolutionResult failed;
            failed.error = (treRead ? headingFile() : treFile()) + sink_->cannotRead();
            return failed;
        }
    }
    const BasicSolutionResult r = basicSolution();
    if (other)
        series = before;
    // Stored as the basic forecast only when both reading and solving succeeded.
    if (r.error.isEmpty() && r.solve.ok()) {
        FillForTheoryLabels(model);
        storeAsBasic();
    }
    return r;
}

SolveResult Session::setExactSolution(bool on)
{
    ModelState& m = model;
    if (m.Exact == on)
        return {};
    const ModelArray before = m.YY;
    // Turning off with a sweep solution saved for this same BasicNo restores it without a solve.
    // For example, if the solution is switched on at BasicNo 2 and off again at 2, the saved one
    // comes back; after Perus has made it 3, it is solved again.
    if (!on && sweepBasicNo_ == m.BasicNo) {
        m.Exact = false;
        m.YY = sweepBasic_;
    } else {
        // The basic forecast is solved on a copy from its own assumptions, corrections and
        // theories; a failure returns before the model is touched.
        ModelState basic = BasicForecastState(m);
        basic.Exact = on;
        const SolveResult r = Resolve(basic);
        if (!r.ok())
            return r;
        if (on) {
            // The basic forecast as the sweeps gave it is kept before YY is overwritten for the
            // exact setting.
            sweepBasic_ = m.YY;
            sweepBasicNo_ = m.BasicNo;
        }
        m.Exact = on;
        // Only the forecast years take the new solution; the data years of YY stay.
        for (int i = m.NND + 1; i <= m.NNF; ++i)
            m.YY[static_cast<size_t>(i)] = basic.Z[static_cast<size_t>(i)];
    }
    const SolveResult r = resolve();
    if (!r.ok()) {
        // Back to the setting that solved: the alternative is solved again with it.
        m.Exact = !on;
        m.YY = before;
        // The result of this second solve is dropped; the caller gets the failure of the first.
        resolve();
    }
    return r;
}

} // namespace vemla
