#include "model/solver.h"

#include "core/helpers.h"
#include "core/textio.h"

#include <cmath>

namespace vemla {

namespace {

constexpr int kLimitGetSolution = 30;
constexpr int kLimitLevelCorrection = 50;

QString fmt72(double v)
{
    return FixFmt(7, 2, v);
}

QString pathDigits(const ModelState& m)
{
    QString s;
    for (int k = 1; k <= NTheo; ++k)
        s += IntStr(m.Path[static_cast<size_t>(TheoEq[static_cast<size_t>(k)])]) + u':';
    return s;
}

QString yrbLine(const ModelState& m, int NS1, int NSN)
{
    return QStringLiteral("Yrb=2003, Yrl=") + IntStr(m.Yrl) + QStringLiteral(", NS1=") + IntStr(NS1)
        + QStringLiteral(", NSN=") + IntStr(NSN) + QStringLiteral(", NND=") + IntStr(m.NND) + QStringLiteral(", NNF=")
        + IntStr(m.NNF);
}

QString hdgLine(const SolverTrace& t, int line)
{
    if (!t.HdgLines || line < 1 || line > t.HdgLines->size())
        return QString();
    return t.HdgLines->at(line - 1);
}

// Trace line written after every sweep while Dbg is on.
void traceSweep(const ModelState& m, const SolverTrace& t, int i, int j, double d)
{
    const auto ui = static_cast<size_t>(i);
    const auto uj = static_cast<size_t>(j);
    t.diag->TraceLines << IntStrW(i, 2) + IntStrW(j, 3) + u' ' + m.ZSym[uj] + fmt72(m.YD[ui][uj])
            + fmt72(m.Z[ui][uj]) + fmt72(d);
}

// One year: sweep until converged or the limit is reached.
SolveResult solveYear(ModelState& m, int i, int limit, const SolverTrace* trace)
{
    const auto ui = static_cast<size_t>(i);
    for (;;) {
        ++m.IterCount[ui];
        const EquationResult e = EvaluateEquations(i, m.Path, m.X, m.CPY, m.Z, m.ZPrev, m.YD);
        if (!e.ok())
            return SolveResult{e.fault, e.variable, i};
        int stopAt = 0;
        double d = 0.0;
        bool converged = ScanConvergence(m.Z[ui], m.ZPrev, &stopAt, &d);
        if (trace && trace->active())
            traceSweep(m, *trace, i, stopAt, d);
        if (m.IterCount[ui] >= limit)
            converged = true;
        if (converged)
            return {};
        for (size_t j = 1; j <= NEndo; ++j)
            m.ZPrev[j] = m.Z[ui][j];
    }
}

} // namespace

bool ScanConvergence(const Row& z, const Row& zprev, int* stopAt, double* change)
{
    auto exactChange = [](double old, double v) {
        if (std::fabs(v) <= 1e-10)
            return 0.0;
        const double d = std::fabs(PctChange(old, v));
        return d == 999.0 ? 0.0 : d;
    };
    for (size_t j = 1; j <= NEndo; ++j) {
        const double v = z[j];
        const double old = zprev[j];
        const double a = std::fabs(old);
        // A quick look in double precision settles all but the changes close to one
        // percent; those get the exact PctChange.
        if (std::fabs(v) <= 1e-10 || a <= 1e-14 || std::fabs(v - old) < 0.0099 * a)
            continue;
        const double d = exactChange(old, v);
        if (d > 1.0) {
            *stopAt = static_cast<int>(j);
            *change = d;
            return false;
        }
    }
    // Every variable passed: the scan ends at the last one, whose change the trace shows.
    *stopAt = NEndo;
    *change = exactChange(zprev[NEndo], z[NEndo]);
    return true;
}

SolveResult GetSolution(ModelState& m, int NS1, int NSN, int /*iBC*/, const SolverTrace* trace)
{
    const bool tracing = trace && trace->active();
    if (tracing) {
        QStringList& T = trace->diag->TraceLines;
        T.clear();
        T << joinPath(trace->WorkDir, QStringLiteral("SolCheck.txt")) + QStringLiteral(", Vemla, OutputEquations, , ")
                + trace->TimeStamp;
        T << QStringLiteral("Path: ") + pathDigits(m);
        T << yrbLine(m, NS1, NSN);
    }
    for (int i = 1; i <= NSN; ++i)
        m.IterCount[static_cast<size_t>(i)] = 0;
    for (int i = NS1; i <= NSN; ++i) {
        const auto ui = static_cast<size_t>(i);
        for (size_t j = 1; j <= NEndo; ++j) {
            if (m.BasicDone)
                m.ZPrev[j] = m.YY[ui][j];
            else if (i <= m.NND)
                m.ZPrev[j] = m.YD[ui][j];
            else
                m.ZPrev[j] = m.Z[ui - 1][j];
        }
        if (i > m.NNF - 2)
            for (size_t c = 1; c <= NCorr; ++c)
                m.CPY[c] = m.CP[ui][c];
        const SolveResult r = solveYear(m, i, kLimitGetSolution, trace);
        if (!r.ok())
            return r;
        if (i > m.NND)
            for (size_t j = 1; j <= NEndo; ++j)
                m.YD[ui][j] = m.Z[ui][j];
        if (tracing) {
            trace->diag->TraceLines << IntStr(m.IterCount[ui]) + QStringLiteral(" iterations, year ")
                    + IntStr(2003 - NS1 + i);
            trace->diag->TraceLines << QStringLiteral(" ");
        }
    }
    if (tracing) {
        QStringList& T = trace->diag->TraceLines;
        T << QStringLiteral("Vemla: GetSolution  ") + trace->TimeStamp;
        QString ite = QStringLiteral("Ite :");
        for (int j = 1; j <= NSN; ++j)
            ite += IntStr(m.IterCount[static_cast<size_t>(j)]) + u':';
        T << ite + QStringLiteral(" - Path: ") + pathDigits(m);
        T << yrbLine(m, NS1, NSN);
        T << QStringLiteral("Eksogeeniset (X[i,j]-)XX[i,j]");
        for (int j = 1; j <= NExo; ++j) {
            const auto uj = static_cast<size_t>(j);
            QString line = m.XSym[uj];
            for (int k = 1; k <= NSN; ++k)
                line += FixFmt(7, m.XDec[uj], m.XX[static_cast<size_t>(k)][uj]);
            T << line + u' ' + hdgLine(*trace, j);
        }
        T << QStringLiteral("Endogeeniset (Z[i,j]-)YY[i,j]");
        for (int j = 1; j <= NEndo; ++j) {
            const auto uj = static_cast<size_t>(j);
            QString line = m.ZSym[uj];
            for (int k = 1; k <= NSN; ++k)
                line += FixFmt(7, m.ZDec[uj], m.YY[static_cast<size_t>(k)][uj]);
            T << line + u' ' + hdgLine(*trace, NExo + j);
        }
    }
    return {};
}

SolveResult LevelCorrection(ModelState& m, int /*iBC*/, const SolverTrace* trace)
{
    const auto nnd = static_cast<size_t>(m.NND);
    for (size_t j = 1; j <= NEndo; ++j) {
        double f = 0.0;
        if (m.YD[nnd][j] != 0.0)
            f = m.Z[nnd][j] / m.YD[nnd][j];
        m.Z[nnd][j] = m.YD[nnd][j];
        if (f > 0.0)
            for (int i = m.NND + 1; i <= m.NNF; ++i)
                m.Z[static_cast<size_t>(i)][j] = m.Z[static_cast<size_t>(i)][j] / f;
    }
    for (int i = m.NNF - 2; i <= m.NNF; ++i) {
        const auto ui = static_cast<size_t>(i);
        for (size_t j = 1; j <= NEndo; ++j)
            m.ZPrev[j] = m.Z[ui][j];
        for (size_t c = 1; c <= NCorr; ++c)
            m.CPY[c] = m.CP[ui][c];
        const SolveResult r = solveYear(m, i, kLimitLevelCorrection, trace);
        if (!r.ok())
            return r;
    }
    if (trace && trace->active()) {
        QStringList& T = trace->diag->TraceLines;
        T << QStringLiteral("  ");
        QString ite = QStringLiteral("Vemla: LevelCorrection Ite :");
        for (int j = 1; j <= m.NNF; ++j)
            ite += IntStr(m.IterCount[static_cast<size_t>(j)]) + u':';
        T << ite + QStringLiteral("  ") + trace->TimeStamp;
        T << QStringLiteral("Eksogeeniset X[i,j]-XX[i,j]");
        for (int j = 1; j <= NExo; ++j) {
            const auto uj = static_cast<size_t>(j);
            bool differs = false;
            for (int k = 1; k <= m.NNF; ++k)
                differs = differs || m.X[static_cast<size_t>(k)][uj] != m.XX[static_cast<size_t>(k)][uj];
            if (!differs)
                continue;
            QString line = m.XSym[uj];
            for (int k = 1; k <= m.NNF; ++k)
                line += FixFmt(7, m.XDec[uj], m.X[static_cast<size_t>(k)][uj] - m.XX[static_cast<size_t>(k)][uj]);
            T << line + u' ' + hdgLine(*trace, j);
        }
        T << QStringLiteral("Endogeeniset Z[i,j]-YY[i,j]");
        for (int j = 1; j <= NEndo; ++j) {
            const auto uj = static_cast<size_t>(j);
            QString line = m.ZSym[uj];
            for (int k = 1; k <= m.NNF; ++k)
                line += FixFmt(7, m.ZDec[uj], m.Z[static_cast<size_t>(k)][uj] - m.YY[static_cast<size_t>(k)][uj]);
            T << line + u' ' + hdgLine(*trace, NExo + j);
        }
    }
    return {};
}

SolveResult Resolve(ModelState& m, const SolverTrace* trace)
{
    const SolveResult r = GetSolution(m, m.NND, m.NNF, 1, trace);
    if (!r.ok())
        return r;
    return LevelCorrection(m, 1, trace);
}

QString YearsAtSweepLimit(const ModelState& m)
{
    QString years;
    for (int y = m.NNF - 1; y <= m.NNF; ++y)
        if (m.IterCount[static_cast<size_t>(y)] >= SweepLimit)
            years += u' ' + QString::number(m.calendarYear(y));
    return years;
}

QString SolveFaultMessage(const ModelState& m, const SolveResult& r, const QString& lang)
{
    const bool en = lang == QStringLiteral("EN");
    const QString sym = m.ZSym[static_cast<size_t>(r.variable)];
    QString what;
    switch (r.fault) {
    case EquationFault::LogOfNonPositive:
        what = en ? QStringLiteral("logarithm of a number that is not positive")
                  : QStringLiteral("logaritmi luvusta, joka ei ole positiivinen");
        break;
    case EquationFault::DivisionByZero:
        what = en ? QStringLiteral("division by zero") : QStringLiteral("jako nollalla");
        break;
    case EquationFault::NotFinite:
        what = en ? QStringLiteral("the value is not a finite number") : QStringLiteral("arvo ei ole äärellinen luku");
        break;
    case EquationFault::None:
        return QString();
    }
    const QString eq = QStringLiteral("Z(") + IntStr(r.variable) + QStringLiteral(") ") + sym;
    if (en)
        return QStringLiteral("The model cannot be solved: equation ") + eq + QStringLiteral(", year ")
            + IntStr(m.calendarYear(r.year)) + QStringLiteral(": ") + what
            + QStringLiteral(". Values that are not finite numbers show as ") + NonFiniteMark() + u'.';
    return QStringLiteral("Mallia ei voi ratkaista: yhtälö ") + eq + QStringLiteral(", vuosi ")
        + IntStr(m.calendarYear(r.year)) + QStringLiteral(": ") + what
        + QStringLiteral(". Arvot, jotka eivät ole äärellisiä lukuja, näkyvät merkkinä ") + NonFiniteMark() + u'.';
}

} // namespace vemla
