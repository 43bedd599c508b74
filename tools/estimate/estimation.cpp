/*
 * Loads the model's series from a tre file and fits one alternative equation to them by least
 * squares. LoadSeriesData takes each variable's symbol from the first four characters of its
 * heading line and fills a SeriesData, which TermValue and EstimateAlternative then read.
 * TermValue gives a variable's value for one year in the alternative's form (level, log or
 * percentage change) at a lag. EstimateAlternative starts the sample late enough for every lagged
 * and differenced value to exist, builds y and the regressor columns, and turns FitOls faults into
 * messages that name the term and the period.
 */
#include "tools/estimate/estimation.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/seriesfile.h"

#include <cmath>

namespace vemla::est {

// Returns the first 1-based index whose symbol matches, or 0 when none does. Empty symbols are
// skipped, so an empty query never matches.
int SeriesData::varOf(const QString& symbol) const
{
    for (int v = 1; v <= NVars; ++v)
        if (!sym[static_cast<size_t>(v)].isEmpty() && sym[static_cast<size_t>(v)] == symbol)
            return v;
    return 0;
}

bool LoadSeriesData(const QString& treFile, const QStringList& headingLines, SeriesData* out, QString* error)
{
    RecordingSink sink;
    SeriesFile sf(sink);
    if (!sf.load(treFile)) {
        *error = treFile + QStringLiteral(": cannot be read");
        return false;
    }
    // ReadTreFileBegin reports a bad file by throwing FatalError; catching it turns that into a
    // false return with the text in error.
    try {
        sf.ReadTreFileBegin();
    } catch (const FatalError& e) {
        *error = e.text();
        return false;
    }
    // Variable v takes its symbol from heading line v-1, so at least NVars lines are needed; lines
    // beyond that are ignored.
    if (headingLines.size() < NVars) {
        *error = QStringLiteral("the heading file has %1 lines, the model %2 variables").arg(headingLines.size()).arg(NVars);
        return false;
    }
    *out = SeriesData{};
    out->treFile = treFile;
    out->firstYear = sf.FirstYear;
    out->nObs = sf.NObs;
    for (int v = 1; v <= NVars; ++v) {
        const QString symbol = headingLines[v - 1].left(4);
        ObsReT rec;
        if (sf.GetOneTreVariable(symbol, rec) != TreFind::Found) {
            *error = treFile + QStringLiteral(": no series ") + symbol + QStringLiteral(" (variable %1 of the heading file)").arg(v);
            return false;
        }
        out->sym[static_cast<size_t>(v)] = symbol;
        for (int i = 1; i <= sf.NObs && i <= MaxObsCount; ++i)
            out->obs[static_cast<size_t>(v)][static_cast<size_t>(i)] = rec.Obs[static_cast<size_t>(i)];
    }
    return true;
}

// Variable 0 is the constant. Otherwise the symbol gets '#' for log or '%' for percentage change,
// then the lag if it is positive; symbol X in Pct at lag 2 gives "X%2".
QString TermToken(const SeriesData& d, int var, Form form, int lag)
{
    if (var == 0)
        return QStringLiteral("CNST");
    QString s = d.sym[static_cast<size_t>(var)];
    if (form == Form::Log)
        s += u'#';
    else if (form == Form::Pct)
        s += u'%';
    if (lag > 0)
        s += QString::number(lag);
    return s;
}

QString TermToken(const SeriesData& d, const Term& term, Form form)
{
    return TermToken(d, term.var, form, term.lag);
}

bool TermValue(const SeriesData& d, int var, Form form, int lag, int i, double* value, QString* why)
{
    // at is the observation the lag points to. Pct also needs at-1, so the earliest observation
    // read is at-need+1. For example, Pct at lag 1 for i=2 gives at=1, needs observation 0 and is
    // refused.
    const int at = i - lag;
    const QString& s = d.sym[static_cast<size_t>(var)];
    const int need = form == Form::Pct ? 2 : 1;
    if (at - need + 1 < 1 || at > d.nObs) {
        *why = s + QStringLiteral(" has no value for %1").arg(d.year(at - need + 1));
        return false;
    }
    const auto& o = d.obs[static_cast<size_t>(var)];
    const double v = o[static_cast<size_t>(at)];
    switch (form) {
    case Form::Level: *value = v; break;
    case Form::Log:
        if (!(v > 0.0)) {
            *why = QStringLiteral("ln(%1) in %2: the value %3 is not positive").arg(s).arg(d.year(at)).arg(v);
            return false;
        }
        *value = std::log(v);
        break;
    case Form::Pct: {
        const double base = o[static_cast<size_t>(at - 1)];
        // A base of zero, or within 1e-14 of it, is refused before PctChange is called.
        if (std::fabs(base) <= 1e-14) {
            *why = QStringLiteral("percentage change of %1 in %2: the value of %3 is zero").arg(s).arg(d.year(at)).arg(d.year(at - 1));
            return false;
        }
        *value = PctChange(base, v);
        break;
    }
    }
    // This check covers all three forms, including a level that is already not finite.
    if (!std::isfinite(*value)) {
        *why = QStringLiteral("%1 in %2 is not a finite number").arg(s).arg(d.year(at));
        return false;
    }
    return true;
}

bool EstimateAlternative(const Alternative& alt, const QString& key, const SeriesData& d, Estimate* out, QString* error)
{
    Estimate e;
    e.key = key;
    e.alt = alt;
    // back is how many leading observations the sample must skip. For example, Pct with a lag-2
    // regressor gives back = max(1, 2+1) = 3, so firstObs is 4.
    int back = alt.form == Form::Pct ? 1 : 0; // years the dependent's own form needs before the first one
    for (const Term& t : alt.terms) {
        // The constant term is not a regressor column; its coefficient is kept as modelConstant.
        if (t.isConstant()) {
            e.modelConstant = t.coef;
            continue;
        }
        e.regressors.push_back(t);
        back = std::max(back, t.lag + (alt.form == Form::Pct ? 1 : 0));
    }
    const QString where = key + QStringLiteral(" (") + TermToken(d, alt.dependent, alt.form, 0) + QStringLiteral("): ");
    e.firstObs = 1 + back;
    e.lastObs = d.nObs;
    const int k = static_cast<int>(e.regressors.size());
    const int n = e.lastObs - e.firstObs + 1;
    // Each fit needs at least k+2 observations; with 3 regressors that is 5. The message counts
    // k+1 coefficients.
    if (n < k + 2) {
        *error = where + QStringLiteral("too few observations: %1 (%2-%3) for %4 coefficients, at least %5 needed")
                             .arg(std::max(n, 0))
                             .arg(d.year(e.firstObs))
                             .arg(d.year(e.lastObs))
                             .arg(k + 1)
                             .arg(k + 2);
        return false;
    }
    // There is one column per regressor, each filled in year order alongside y.
    e.x.assign(static_cast<size_t>(k), {});
    for (int i = e.firstObs; i <= e.lastObs; ++i) {
        double v = 0.0;
        QString why;
        if (!TermValue(d, alt.dependent, alt.form, 0, i, &v, &why)) {
            *error = where + why;
            return false;
        }
        e.y.push_back(v);
        for (int j = 0; j < k; ++j) {
            const Term& t = e.regressors[static_cast<size_t>(j)];
            if (!TermValue(d, t.var, alt.form, t.lag, i, &v, &why)) {
                *error = where + why;
                return false;
            }
            e.x[static_cast<size_t>(j)].push_back(v);
        }
    }

    const OlsResult r = FitOls(e.y, e.x);
    if (!r.ok()) {
        const QString period = QStringLiteral("%1-%2").arg(d.year(e.firstObs)).arg(d.year(e.lastObs));
        // r.column is 1-based into regressors; 0 names the dependent instead.
        const QString term = r.column > 0
            ? TermToken(d, e.regressors[static_cast<size_t>(r.column - 1)], alt.form)
            : TermToken(d, alt.dependent, alt.form, 0);
        switch (r.fault) {
        case OlsFault::ZeroRegressor:
            *error = where + QStringLiteral("the regressor %1 is zero in every year %2").arg(term, period);
            break;
        case OlsFault::ConstantRegressor:
            *error = where + QStringLiteral("the regressor %1 has the same value in every year %2").arg(term, period);
            break;
        case OlsFault::Collinear:
            *error = where + QStringLiteral("the regressor %1 is a linear combination of the others in %2").arg(term, period);
            break;
        case OlsFault::NotFinite:
            *error = r.row > 0
                ? where + QStringLiteral("%1 in %2 is not a finite number").arg(term).arg(d.year(e.firstObs + r.row - 1))
                : where + QStringLiteral("the fit over %1 gives numbers that are not finite").arg(period);
            break;
        default: *error = where + OlsFaultText(r.fault) + QStringLiteral(" (%1)").arg(period); break;
        }
        return false;
    }
    e.fit = r.fit;
    *out = std::move(e);
    return true;
}

} // namespace vemla::est
