#include "model/modelrun.h"

#include "core/helpers.h"
#include "model/session.h"

namespace vemla {

namespace {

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

void ModelRun::endBatch()
{
    if (--batchDepth_ == 0 && pending_) {
        pending_ = false;
        Q_EMIT changed();
    }
}

void ModelRun::notify()
{
    solvedCode_ = m().theoryCode();
    ++solutionNo_;
    touched();
}

void ModelRun::setAssumption(int year, int v, double level)
{
    if (year < 1 || year > m().NNF || v < 1 || v > NExo)
        return;
    m().X[static_cast<size_t>(year)][static_cast<size_t>(v)] = level;
    touched();
}

void ModelRun::setAssumptionGrowth(int year, int v, double pct)
{
    ModelState& s = m();
    if (year < 2 || year > s.NNF || v < 1 || v > NExo)
        return;
    const auto y = static_cast<size_t>(year), uv = static_cast<size_t>(v);
    const bool keepNext = year < s.NNF && s.X[y][uv] != 0.0;
    const double q = keepNext ? s.X[y + 1][uv] / s.X[y][uv] : 0.0;
    s.X[y][uv] = (pct / 100.0 + 1.0) * s.X[y - 1][uv];
    if (keepNext)
        s.X[y + 1][uv] = q * s.X[y][uv];
    touched();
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
    const Batch batch(*this);
    ModelState& s = m();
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

BasicSolutionResult ModelRun::basicFromFile()
{
    const Batch batch(*this);
    const BasicSolutionResult r = session_.basicSolution();
    if (r.error.isEmpty() && r.solve.ok())
        // As at start-up: the file's assumptions, corrections and theories, solved
        // and level-corrected, are the new basic forecast and the alternative.
        session_.storeAsBasic();
    FillForTheoryLabels(m());
    solvedCode_ = m().theoryCode();
    ++solutionNo_;
    touched();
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
    years2.replace(u' ', QStringLiteral(", "));
    const QString text = session_.texts.GetBlurb(SweepLimitNoteText);
    if (text.contains(QStringLiteral("%1")))
        return text.arg(years2);
    // A text file without the note: the short text of the counts and the years.
    return session_.texts.GetBlurb(328) + QStringLiteral(": ") + years2;
}

} // namespace vemla
