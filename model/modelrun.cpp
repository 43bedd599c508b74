/*
 * Wraps the model state held by a Session and changes it on behalf of the user interface. Each
 * setter checks its indices, writes assumptions, theory choices or correction parameters into the
 * state, and calls touched(). touched() either emits changed() at once or, while batchDepth_ is
 * above zero, only notes that a change is pending. Solving is passed on to the session, and
 * solved() then refreshes the theory labels, records the theory code that was solved and raises
 * the solution number. AssumptionRefusal validates a proposed exogenous level, and an empty string
 * means the level is accepted.
 */
#include "model/modelrun.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "model/session.h"

#include <cmath>

namespace vemla {

namespace {

// Index of the text fetched with GetBlurb for the sweep-limit note; that text is expected to hold
// a %1 for the list of years.
constexpr int SweepLimitNoteText = 372;

} // namespace

ModelRun::ModelRun(Session& session) : session_(session) {}

const ModelState& ModelRun::state() const
{
    return session_.model;
}

ModelState& ModelRun::m()
{
    return session_.model;
}

void ModelRun::touched()
{
    if (batchDepth_ > 0)
        pending_ = true;
    else
        Q_EMIT changed();
}

// Only the call that brings the depth to zero emits, and only if a change was noted meanwhile, so
// nested batches end in at most one changed().
void ModelRun::endBatch()
{
    if (--batchDepth_ == 0 && pending_) {
        pending_ = false;
        Q_EMIT changed();
    }
}

// Does what solved() does with its counters, but neither refills the theory labels nor passes on a
// result.
void ModelRun::notify()
{
    solvedCode_ = m().theoryCode();
    ++solutionNo_;
    touched();
}

// Checks run in order: not a number, a change of sign for variables of type 1, then the 0–100
// range for variables whose unit is %. The first check that fails gives the message.
QString AssumptionRefusal(const ModelState& s, const MessageSink& sink, int year, int v, double level)
{
    const auto uv = static_cast<size_t>(v), uy = static_cast<size_t>(year);
    const QString what = s.XSym[uv] + QStringLiteral(" (") + s.XHdg[uv].name.trimmed() + QStringLiteral("), ")
        + IntStr(s.calendarYear(year)) + QStringLiteral(": ");
    if (!std::isfinite(level))
        return what + sink.say(QStringLiteral("arvo ei ole luku"), QStringLiteral("the value is not a number"));
    if (s.XTyp[uv] == 1) {
        // The reference is the basic forecast's value, or the previous year's assumption when that
        // value is zero. With before = 50, a level of −10 gives a ratio of −0.2 and a level of 0
        // gives 0; both are refused. When before is 0, no sign test is made.
        const double before = s.XX[uy][uv] != 0.0 ? s.XX[uy][uv] : s.X[uy - 1][uv];
        if (before != 0.0 && !(level / before > 0.0))
            return what
                + sink.say(QStringLiteral("taso %1 ei käy: tämä muuttuja ei voi olla nolla eikä vaihtaa etumerkkiään "
                                          "(kasvun pitää olla yli −100 %)"),
                           QStringLiteral("a level of %1 cannot be: this variable can be neither zero nor of the "
                                          "other sign (its growth must be above −100 %)"))
                      .arg(FixFmt(1, 2, level));
    }
    if (s.XHdg[uv].unit.trimmed() == QStringLiteral("%") && !(level >= 0.0 && level <= 100.0))
        return what
            + sink.say(QStringLiteral("%1 % ei käy: prosenttiaste on 0–100 %"),
                       QStringLiteral("%1 % cannot be: a rate in per cent lies within 0-100 %"))
                  .arg(FixFmt(1, 2, level));
    return QString();
}

QString ModelRun::assumptionRefusal(int year, int v, double level) const
{
    return AssumptionRefusal(state(), session_.sink(), year, v, level);
}

bool ModelRun::setAssumption(int year, int v, double level)
{
    if (year < 1 || year > m().NNF || v < 1 || v > NExo)
        return false;
    if (const QString why = assumptionRefusal(year, v, level); !why.isEmpty()) {
        session_.sink().message(why);
        return false;
    }
    m().X[static_cast<size_t>(year)][static_cast<size_t>(v)] = level;
    touched();
    return true;
}

bool ModelRun::setAssumptionGrowth(int year, int v, double pct)
{
    ModelState& s = m();
    // Year 1 is refused because the level is derived from the previous year. For example, pct 5 on
    // a previous level of 200 checks 210, and the growth itself then goes to SetGrowth.
    if (year < 2 || year > s.NNF || v < 1 || v > NExo)
        return false;
    const auto y = static_cast<size_t>(year), uv = static_cast<size_t>(v);
    const double level = (pct / 100.0 + 1.0) * s.X[y - 1][uv];
    if (const QString why = assumptionRefusal(year, v, level); !why.isEmpty()) {
        session_.sink().message(why);
        return false;
    }
    SetGrowth(s, year, v, pct);
    touched();
    return true;
}

void ModelRun::assumptionsToBasic()
{
    ModelState& s = m();
    for (int r = 1; r <= s.NNF; ++r)
        for (size_t j = 1; j <= NExo; ++j)
            s.X[static_cast<size_t>(r)][j] = s.XX[static_cast<size_t>(r)][j];
    touched();
}

void ModelRun::setTheory(int k, int choice)
{
    if (k < 1 || k > NTheo)
        return;
    // The choice is stored as a byte in Path, at the equation that theory k governs; the labels
    // are then refilled to match it.
    m().Path[static_cast<size_t>(TheoEq[static_cast<size_t>(k)])] = static_cast<std::uint8_t>(choice);
    FillForTheoryLabels(m());
    touched();
}

void ModelRun::cycleTheory(int k)
{
    if (k < 1 || k > NTheo)
        return;
    CycleTheory(m(), k);
    touched();
}

void ModelRun::setTheories(const std::array<int, NTheo>& digits)
{
    // digits holds theory k at index k−1.
    for (int k = 1; k <= NTheo; ++k)
        m().Path[static_cast<size_t>(TheoEq[static_cast<size_t>(k)])] = static_cast<std::uint8_t>(digits[static_cast<size_t>(k - 1)]);
    FillForTheoryLabels(m());
    touched();
}

void ModelRun::theoriesToBasic()
{
    ResetTheories(m());
    touched();
}

void ModelRun::setCorrection(int year, int j, double value)
{
    if (year < 1 || year > m().NNF || j < 1 || j > NCorr)
        return;
    m().CP[static_cast<size_t>(year)][static_cast<size_t>(j)] = value;
    touched();
}

bool ModelRun::correctionsInUse() const
{
    const ModelState& s = state();
    // Only the last three years, NNF−2 to NNF, are inspected; the same span is cleared and
    // restored below.
    for (int y = s.NNF - 2; y <= s.NNF; ++y)
        for (size_t j = 1; j <= NCorr; ++j)
            if (s.CP[static_cast<size_t>(y)][j] != 0.0)
                return true;
    return false;
}

void ModelRun::clearCorrections()
{
    ModelState& s = m();
    for (int y = s.NNF - 2; y <= s.NNF; ++y)
        for (size_t j = 1; j <= NCorr; ++j)
            s.CP[static_cast<size_t>(y)][j] = 0.0;
    touched();
}

void ModelRun::correctionsToBasic()
{
    ModelState& s = m();
    for (int y = s.NNF - 2; y <= s.NNF; ++y)
        for (size_t j = 1; j <= NCorr; ++j)
            s.CP[static_cast<size_t>(y)][j] = s.CPB[static_cast<size_t>(y)][j];
    touched();
}

void ModelRun::switchCorrections()
{
    // Toggles: corrections in use are all zeroed, otherwise the basic ones are copied back.
    if (correctionsInUse())
        clearCorrections();
    else
        correctionsToBasic();
}

SolveResult ModelRun::solved(const SolveResult& r)
{
    FillForTheoryLabels(m());
    solvedCode_ = m().theoryCode();
    ++solutionNo_;
    touched();
    return r;
}

SolveResult ModelRun::solve()
{
    return solved(session_.resolve());
}

SolveResult ModelRun::newTry()
{
    // TryNo is raised before solving, so the solve sees the new try number.
    ++m().TryNo;
    return solve();
}

void ModelRun::resetTries()
{
    m().TryNo = 0;
    touched();
}

SolveResult ModelRun::resetToBasic()
{
    // The batch makes the row restores, the assumption reset and the solve end in one changed().
    const Batch batch(*this);
    ModelState& s = m();
    // Only forecast years NND+1 to NNF are restored from YY; data years stay as they are.
    for (int r = s.NND + 1; r <= s.NNF; ++r)
        s.YD[static_cast<size_t>(r)] = s.YY[static_cast<size_t>(r)];
    assumptionsToBasic();
    return solve();
}

void ModelRun::storeAsBasic()
{
    session_.storeAsBasic();
    touched();
}

BasicSolutionResult ModelRun::basicFromDataSet()
{
    const Batch batch(*this);
    const BasicSolutionResult r = session_.freshBasicForecast();
    solved(r.solve);
    return r;
}

BasicSolutionResult ModelRun::basicFromFile()
{
    const Batch batch(*this);
    const BasicSolutionResult r = session_.basicSolution();
    // The loaded solution becomes the basic forecast only when it loaded without error and solved;
    // solved() runs either way.
    if (r.error.isEmpty() && r.solve.ok())
        // As at start-up: the file's assumptions, corrections and theories, solved
        // and level-corrected, are the new basic forecast and the alternative.
        session_.storeAsBasic();
    solved(r.solve);
    return r;
}

SolveResult ModelRun::setExact(bool on)
{
    const SolveResult r = session_.setExactSolution(on);
    return solved(r);
}

QString ModelRun::solvedTheoryCode() const
{
    // Before the first solve of the run, the theories in use are those solved.
    return solvedCode_.isEmpty() ? state().theoryCode() : solvedCode_;
}

QString ModelRun::sweepLimitNote() const
{
    const QString years = YearsAtSweepLimit(state()).trimmed();
    if (years.isEmpty())
        return QString();
    QString years2 = years;
    // The space-separated years are rejoined with commas, so "a b" becomes "a, b".
    years2.replace(u' ', QStringLiteral(", "));
    const QString text = session_.texts.GetBlurb(SweepLimitNoteText);
    if (text.contains(QStringLiteral("%1")))
        return text.arg(years2);
    // A text file without the note: the short text of the counts and the years.
    return session_.texts.GetBlurb(328) + QStringLiteral(": ") + years2;
}

} // namespace vemla
