/*
 * Loads from a work directory everything the study pictures quote, once, in load. It starts the
 * model through a Session, copies its basic forecast and reads every series of the series file. It
 * then replays the damped sweeps of the first forecast year, solves an unshocked and a shocked
 * forecast for the multiplier, scores the policy game's targets, and keeps the lines of both
 * regression listings and heading files. regression() parses the kept listing lines again on every
 * call. The lookups search linearly by trimmed symbol and give 0, the symbol itself or an empty
 * result when a name is missing, so load must succeed before they mean anything.
 */
#include "tools/pictures/economy.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "core/listing.h"
#include "model/equations.h"
#include "model/session.h"
#include "model/solver.h"
#include "policy/game.h"

#include <QRegularExpression>
#include <cmath>

namespace vemla::pictures {

LineFit FitLine(const std::vector<double>& x, const std::vector<double>& y)
{
    LineFit f;
    f.n = static_cast<int>(std::min(x.size(), y.size()));
    // With fewer than 3 pairs every statistic stays zero and only n is set, because the residual
    // variance below divides by n − 2.
    if (f.n < 3)
        return f;
    for (int i = 0; i < f.n; ++i) {
        f.meanX += x[static_cast<size_t>(i)];
        f.meanY += y[static_cast<size_t>(i)];
    }
    f.meanX /= f.n;
    f.meanY /= f.n;
    for (int i = 0; i < f.n; ++i) {
        const double dx = x[static_cast<size_t>(i)] - f.meanX, dy = y[static_cast<size_t>(i)] - f.meanY;
        f.sxx += dx * dx;
        f.sxy += dx * dy;
        f.sst += dy * dy;
    }
    // When every x is equal, sxx is 0 and the slope is set to 0 instead of dividing by zero, so a
    // becomes the mean of y.
    f.b = f.sxx > 0 ? f.sxy / f.sxx : 0.0;
    f.a = f.meanY - f.b * f.meanX;
    for (int i = 0; i < f.n; ++i) {
        const double e = y[static_cast<size_t>(i)] - f.a - f.b * x[static_cast<size_t>(i)];
        f.sse += e * e;
    }
    // A constant y (sst 0) gives r2 0 rather than a division by zero.
    f.r2 = f.sst > 0 ? 1.0 - f.sse / f.sst : 0.0;
    // n is at least 3 here, so the divisor n − 2 is at least 1.
    const double s2 = f.sse / (f.n - 2);
    f.seB = f.sxx > 0 ? std::sqrt(s2 / f.sxx) : 0.0;
    f.tB = f.seB > 0 ? f.b / f.seB : 0.0;
    return f;
}

namespace {

// The first number in a text ("{  11.5 Private ..." gives 11.5).
double firstNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:[.,]\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured().replace(u',', u'.').toDouble() : 0.0;
}

// Reads the number that follows a statistic's name, for example 0.98 for the name "RR" in "{ F
// 12.3 RR 0.98". The regex is built on each call, and \b keeps the name from matching inside a
// longer word. Only point decimals are read, and a missing name gives 0.
double statistic(const QString& line, const QString& name)
{
    const QRegularExpression re(QStringLiteral("\\b") + name + QStringLiteral("\\s+(-?\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch m = re.match(line);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// Tries the key as given and then with the theory group's ";". It fails when neither block is
// found or the block has no year rows. Each term's name is the label after its first '*', or the
// whole label when it has none. Its t-value is the first number of its comment.
bool readRegression(const QStringList& lines, const QString& key, MessageSink& sink, Regression* out)
{
    RegBlock b;
    if ((!ReadRegBlock(lines, key, sink, &b) && !ReadRegBlock(lines, key + u';', sink, &b)) || b.years.empty())
        return false;
    Regression r;
    r.key = key;
    r.dependent = b.dependent();
    for (const RegTerm& t : b.terms)
        r.terms.push_back({t.symbol.trimmed(), t.label.mid(t.label.indexOf(u'*') + 1).trimmed(), t.coef,
                           firstNumber(QString(t.comment).remove(u'{'))});
    // The statistics line, then the theory line and the line that ends with the
    // model's own coefficients.
    for (qsizetype i = 0; i < b.text.size(); ++i) {
        const QString& line = b.text[i];
        // Only the first line that starts with "{ F" is read (see the break below). The theory
        // line and the model-coefficient line are taken from the two lines after it.
        if (!line.startsWith(QStringLiteral("{ F")))
            continue;
        r.F = statistic(line, QStringLiteral("F"));
        r.R2 = statistic(line, QStringLiteral("RR"));
        r.DW = statistic(line, QStringLiteral("DW"));
        r.SD = statistic(line, QStringLiteral("SD"));
        // The estimation period is four digits, a dash and four digits inside parentheses. It is
        // empty when the line has none.
        static const QRegularExpression period(QStringLiteral("\\((\\d{4}-\\d{4})\\)"));
        const QRegularExpressionMatch m = period.match(line);
        r.period = m.hasMatch() ? m.captured(1) : QString();
        auto inner = [](const QString& l) { return QString(l).remove(u'{').remove(u'}').trimmed(); };
        if (i + 1 < b.text.size())
            r.theory = inner(b.text[i + 1]);
        if (i + 2 < b.text.size()) {
            const QString coefs = inner(b.text[i + 2]);
            // The coefficients follow the last ':' of the line. Only numbers written with an
            // explicit sign are taken, in the order of the terms, which is how modelCoef pairs
            // them.
            const QString tail = coefs.mid(coefs.lastIndexOf(u':') + 1);
            static const QRegularExpression coef(QStringLiteral("[+-]\\d+(?:\\.\\d+)?"));
            for (auto it = coef.globalMatch(tail); it.hasNext();)
                r.modelCoefs.push_back(it.next().captured().toDouble());
        }
        break;
    }
    // Keeps every non-blank line of the block, in order.
    for (const QString& line : b.text)
        if (!line.trimmed().isEmpty())
            r.text << line;
    r.years = b.years;
    r.fitted = b.Fitted;
    r.resid = b.Resid;
    // The listing gives fitted values and residuals. The actual value of each year is rebuilt as
    // their sum.
    for (size_t i = 0; i < b.Fitted.size(); ++i)
        r.actual.push_back(b.Fitted[i] + b.Resid[i]);
    *out = r;
    return true;
}

// The exact solution of the forecast years, from the basic forecast, as the
// program solves it with its level adjustment; false when it fails.
bool solveFully(ModelState& m)
{
    // Changes the caller's state: Exact is switched on in the state passed by reference, and the
    // state then holds whatever Resolve leaves in it.
    m.Exact = true;
    return Resolve(m).ok();
}

} // namespace

// The session is started in Finnish ("SU"). When loading the texts or starting the model fails,
// the recorded messages become the error, with a generic text if there are none. A FatalError
// thrown while starting is caught and reported the same way.
bool Economy::load(const QString& workDir, QString* error)
{
    dir = workDir;
    RecordingSink sink;
    Session s(sink);
    s.WorkDir = workDir;
    s.setLanguage(QStringLiteral("SU"));
    try {
        if (!s.texts.load(s.textFile()) || !s.startModel()) {
            *error = sink.messages.join(u'\n');
            if (error->isEmpty())
                *error = workDir + QStringLiteral(": the model cannot be started");
            return false;
        }
    } catch (const FatalError& e) {
        *error = e.text();
        return false;
    }
    basic = s.model;
    baseYear = basic.Yrb;

    // Every series of the heading file.
    ObsReT rec;
    // Symbols are 1-based, exogenous and endogenous together. Blank symbols and symbols missing
    // from the series file are skipped. Every series starts at the file's FirstYear and takes
    // observations 1..NObs.
    for (int k = 1; k <= NExo + NEndo; ++k) {
        const QString sym = s.series.VarSym[static_cast<size_t>(k)].trimmed();
        if (sym.isEmpty() || s.series.GetOneTreVariable(sym, rec) != TreFind::Found)
            continue;
        YearSeries y;
        y.sym = sym;
        y.first = s.series.FirstYear;
        for (int i = 1; i <= s.series.NObs; ++i)
            y.v.push_back(rec.Obs[static_cast<size_t>(i)]);
        all_.push_back(y);
    }

    // The sweeps of the first forecast year, started from the last data year's values.
    {
        // t = NND + 1 is the first forecast year. Both the current and the previous values start
        // from the last data year's row YD[t − 1], and sweepStart records them before PrepareYear
        // changes anything.
        ModelState m = basic;
        const int t = m.NND + 1;
        const auto ut = static_cast<size_t>(t);
        sweepYear = m.calendarYear(t);
        for (size_t j = 1; j <= NEndo; ++j) {
            m.ZPrev[j] = m.YD[ut - 1][j];
            m.Z[ut][j] = m.YD[ut - 1][j];
        }
        sweepStart = m.ZPrev;
        // As the solver sweeps: the year's corrections and level adjustment, damped
        // starts, the 1 % rule over the variables the sweeps read.
        PrepareYear(m, t);
        // The bit j of this mask is set for the variables the sweeps read. Only those variables
        // count for the largest change and for convergence.
        const std::uint64_t read = SweepReadSet(m, t);
        for (int k = 1; k <= SweepLimit; ++k) {
            // Each sweep starts its values from the damped previous ones, so a sweep is evaluated
            // from the point the last damping step left.
            m.Z[ut] = m.ZPrev;
            const EquationResult e = EvaluateEquationsWithAddFactors(t, m.Path, m.X, m.CPY, m.Z, m.ZPrev, m.YD, m.AFY);
            if (!e.ok()) {
                *error = QStringLiteral("the sweeps of %1 fail at variable %2").arg(sweepYear).arg(e.variable);
                return false;
            }
            Sweep sw;
            sw.z = m.Z[ut];
            for (int j = 1; j <= NEndo; ++j) {
                const auto uj = static_cast<size_t>(j);
                const double v = m.Z[ut][uj], old = m.ZPrev[uj];
                // Skipped: variables outside the read set, values within 1e-10 of zero, and
                // previous values within 1e-14 of zero, where a percent change is meaningless. A
                // PctChange result of exactly 999.0 is also left out below.
                if (!(read & (std::uint64_t{1} << j)) || std::fabs(v) <= 1e-10 || std::fabs(old) <= 1e-14)
                    continue;
                const double d = std::fabs(PctChange(old, v));
                if (d != 999.0 && d > sw.largestChange) {
                    sw.largestChange = d;
                    sw.largestVar = j;
                }
            }
            int stopAt = 0;
            double change = 0;
            // The sweep is stored whether or not it passed. The loop stops at the first sweep that
            // passes, or after SweepLimit sweeps.
            sw.passed = ScanConvergence(m.Z[ut], m.ZPrev, &stopAt, &change, read);
            sweeps.push_back(sw);
            if (sw.passed)
                break;
            // Moves the starting values only a fraction SweepDamping of the way toward the new
            // values before the next sweep.
            for (size_t j = 1; j <= NEndo; ++j)
                m.ZPrev[j] += SweepDamping * (m.Z[ut][j] - m.ZPrev[j]);
        }
    }

    // The multiplier of central government consumption.
    {
        ModelState base = basic, alt = basic;
        // The alternative adds 10 to CECF in every forecast year NND + 1..NNF. Both forecasts are
        // then solved exactly, and rows 1 and 2 keep the first two forecast years.
        shockSize = 10.0;
        const int cecf = exoIndex(QStringLiteral("CECF"));
        for (int t = alt.NND + 1; t <= alt.NNF; ++t)
            alt.X[static_cast<size_t>(t)][static_cast<size_t>(cecf)] += shockSize;
        if (cecf == 0 || !solveFully(base) || !solveFully(alt)) {
            *error = QStringLiteral("the multiplier cannot be solved");
            return false;
        }
        for (int y = 1; y <= 2; ++y) {
            shockBase[static_cast<size_t>(y)] = base.Z[static_cast<size_t>(base.NND + y)];
            shockAlt[static_cast<size_t>(y)] = alt.Z[static_cast<size_t>(alt.NND + y)];
        }
    }

    // The policy game's first environment scored on the basic forecast.
    {
        PolicyGame game(s);
        if (!game.PolOrsoMain()) {
            *error = sink.messages.join(u'\n');
            return false;
        }
        const PolicyEnvironment& env = game.env;
        // The scored targets are the environment's variables after its first nExSc entries. Each
        // gets a target, an outcome and weights for the two forecast years.
        for (int i = env.nExSc + 1; i <= env.nVaSc; ++i) {
            const auto ui = static_cast<size_t>(i);
            PolicyTarget pt;
            pt.sym = env.Sym[ui].trimmed();
            for (size_t y = 1; y <= 2; ++y) {
                pt.target[y] = env.T[y][ui];
                pt.outcome[y] = game.S[y][ui];
                pt.over[y] = env.W[y][ui][1];
                pt.under[y] = env.W[y][ui][2];
                const double dev = pt.outcome[y] - pt.target[y];
                // The loss is quadratic with the weight chosen by the side of the miss. Example: a
                // target of 2 with an over-weight of 0.5 and an outcome of 3 gives 0.5·1² = 0.5.
                // With an under-weight of 2, an outcome of 1 gives 2.
                pt.loss[y] = (dev > 0 ? pt.over[y] : pt.under[y]) * dev * dev;
            }
            targets.push_back(pt);
        }
        if (targets.empty()) {
            *error = s.path(QStringLiteral("polenv01.DAT")) + QStringLiteral(": no targets");
            return false;
        }
        basicLoss = game.LosZ;
        // The caption is taken once with the texts already loaded and once more after Vemla.SEN is
        // loaded into the session's texts. When that file does not load, the second caption
        // repeats the first.
        environment[0] = game.environmentCaption(1);
        if (s.texts.load(s.path(QStringLiteral("Vemla.SEN"))))
            environment[1] = game.environmentCaption(1);
        else
            environment[1] = environment[0];
    }

    // The regression listings, and the equations the pictures cannot do without.
    const char* langs[2] = {"SU", "EN"};
    // Index 0 is the "SU" listing and index 1 the "EN" listing. A heading file that does not read
    // is left empty, so heading() then falls back to the symbol. Every listed equation must parse
    // with at least one term in both languages.
    for (int l = 0; l < 2; ++l) {
        const QString file = s.path(QStringLiteral("VemlaReg-") + QLatin1String(langs[l]) + QStringLiteral(".txt"));
        const auto lines = readTextLines(file);
        if (!lines) {
            *error = file + QStringLiteral(": the file cannot be read");
            return false;
        }
        regLines_[l] = *lines;
        const QString hdgFile = SeriesFile::headingFileFor(s.treFile(), QLatin1String(langs[l]));
        if (const auto hdg = readTextLines(hdgFile))
            hdgLines_[l] = *hdg;
        for (const char* key : {"CEPF-T1", "CEPF-T2", "CEPF-T3", "CEPF-T4", "CEPF-T5", "XGSF-T1"})
            if (regression(QLatin1String(key), l).terms.empty()) {
                *error = file + QStringLiteral(": no equation ") + QLatin1String(key);
                return false;
            }
    }
    return true;
}

// Parses the kept lines again on each call, and every lang other than 0 selects the English
// listing. A missing equation gives a default Regression with no terms, which callers test with
// terms.empty().
Regression Economy::regression(const QString& key, int lang) const
{
    RecordingSink sink;
    Regression r;
    if (!readRegression(regLines_[lang == 0 ? 0 : 1], key, sink, &r))
        return Regression{};
    return r;
}

// Matches the symbol against the first four characters of a line, trimmed. The heading is the 37
// characters from column 5. In running text the first letter is lowered only when the second is
// lower case, so "Private consumption" becomes "private consumption" while an all-capital
// abbreviation keeps its case. An unknown symbol gives the symbol itself.
QString Economy::heading(const QString& sym, int lang, bool inText) const
{
    for (const QString& line : hdgLines_[lang == 0 ? 0 : 1])
        if (line.left(4).trimmed() == sym) {
            QString h = line.mid(5, 37).trimmed();
            if (inText && h.size() > 1 && h[1].isLower())
                h[0] = h[0].toLower();
            return h;
        }
    return sym;
}

// Pairs terms and model coefficients by position and stops at the shorter list. The first term
// with the name wins.
double Regression::modelCoef(const QString& name) const
{
    for (size_t i = 0; i < terms.size() && i < modelCoefs.size(); ++i)
        if (terms[i].name == name)
            return modelCoefs[i];
    return 0.0;
}

// A missing name gives 0, which cannot be told apart from a coefficient of 0.
double Regression::coef(const QString& name) const
{
    for (const Term& t : terms)
        if (t.name == name)
            return t.coef;
    return 0.0;
}

double Regression::tValue(const QString& name) const
{
    for (const Term& t : terms)
        if (t.name == name)
            return t.t;
    return 0.0;
}

// Returns a copy; a missing symbol gives an empty series with first year 0.
YearSeries Economy::series(const QString& sym) const
{
    for (const YearSeries& y : all_)
        if (y.sym == sym)
            return y;
    return YearSeries{sym, 0, {}};
}

// The indices are 1-based, so 0 means not found.
int Economy::endoIndex(const QString& sym) const
{
    for (int k = 1; k <= NEndo; ++k)
        if (basic.ZSym[static_cast<size_t>(k)].trimmed() == sym)
            return k;
    return 0;
}

int Economy::exoIndex(const QString& sym) const
{
    for (int k = 1; k <= NExo; ++k)
        if (basic.XSym[static_cast<size_t>(k)].trimmed() == sym)
            return k;
    return 0;
}

// Row index = year − Yrb + NND, so the base year maps to row NND (the last data row) and the next
// year to NND + 1. Example: with Yrb 2003 and NND 30, 2004 is row 31. An unknown symbol or a row
// outside 1..NNF gives 0.
double Economy::forecast(const QString& sym, int year) const
{
    const int i = year - basic.Yrb + basic.NND;
    const int k = endoIndex(sym);
    if (k == 0 || i < 1 || i > basic.NNF)
        return 0.0;
    return basic.Z[static_cast<size_t>(i)][static_cast<size_t>(k)];
}

double Economy::assumption(const QString& sym, int year) const
{
    const int i = year - basic.Yrb + basic.NND;
    const int k = exoIndex(sym);
    if (k == 0 || i < 1 || i > basic.NNF)
        return 0.0;
    return basic.X[static_cast<size_t>(i)][static_cast<size_t>(k)];
}

} // namespace vemla::pictures
