#include "tools/estimate/listings.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "model/modelstate.h"
#include "model/setup.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace vemla::est {

namespace {

// A number or a text that does not fit its columns.
class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

struct Texts {
    QString keyLabel;   // key line up to the key; its ":" within the first 9 columns
    QString level, log, pct;
    QString constant;
    QString theory;
    QString period;     // %1 first year, %2 last year, %3 observations
    QString modelCoefs;
    QString year;       // caption of the year column in the footer
    QChar decimal;      // decimal separator of the residual rows
    QStringList regPreamble;
    QStringList pmPreamble;
    QString procedure;
    QString notEstimatedIdentity, notEstimatedFixed;
    QString pctIdentity;
    QString closing;
};

const Texts& texts(int lang)
{
    static const Texts su{
        QStringLiteral("Avain: "),
        QStringLiteral("taso"),
        QStringLiteral("log"),
        QStringLiteral("%-muutos"),
        QStringLiteral("vakiotermi"),
        QStringLiteral("Teoria"),
        QStringLiteral("Estimointijakso %1-%2, %3 havaintoa."),
        QStringLiteral("Mallin kertoimet:"),
        QStringLiteral("vuosi"),
        QChar(u','),
        {
            QStringLiteral("{ VemlaReg-SU.txt: Orso-mallin estimoidut yhtälöt }"),
            QStringLiteral("{ Pienimmän neliösumman estimaatit sarjatiedoston Vemla71.tre havainnoista."),
            QStringLiteral("  Tiedoston kirjoittaa vemla-estimate; älä muokkaa sitä käsin."),
            QStringLiteral("  Kunkin yhtälön rivit: avain; selitettävä muuttuja; termit (etumerkki,"),
            QStringLiteral("  kertoimen itseisarvo, muuttuja ja aaltosulkeissa t-arvo ja selite);"),
            QStringLiteral("  tunnusluvut; tyhjä rivi; jäännökset vuosittain."),
            QStringLiteral("  Muuttujan perässä # = luonnollinen logaritmi, % = muutosprosentti"),
            QStringLiteral("  edellisestä vuodesta, 1 = edellisen vuoden arvo, 2 = kahden vuoden"),
            QStringLiteral("  takainen arvo; CNST = vakiotermi."),
            QStringLiteral("  Tunnusluvut: F-testi ja sen vapausasteet, RR = selitysaste,"),
            QStringLiteral("  DW = Durbinin ja Watsonin tunnusluku, SD = estimaatin keskivirhe,"),
            QStringLiteral("  Ro = jäännösten ensimmäisen kertaluvun autokorrelaatio, suluissa"),
            QStringLiteral("  estimointijakso."),
            QStringLiteral("  Jäännösrivi: vuosi, jäännöksen kuvio (kaksoispiste = nolla), jäännös e,"),
            QStringLiteral("  sovite ja selittävien termien arvot samassa järjestyksessä kuin termit;"),
            QStringLiteral("  vakiotermi + kertoimet kertaa arvot = sovite. }"),
        },
        {
            QStringLiteral("{ VemlaPM-SU.pas: Orso-malli ohjelmatekstinä }"),
            QStringLiteral("{ Tiedoston kirjoittaa vemla-estimate mallin kertoimista; älä muokkaa sitä"),
            QStringLiteral("  käsin."),
            QStringLiteral("  Malli ratkaistaan vuosi kerrallaan Gauss-Seidel-iteraatiolla: yhtälöt"),
            QStringLiteral("  lasketaan tässä järjestyksessä, ja kukin käyttää jo laskettujen"),
            QStringLiteral("  muuttujien uusia arvoja. Kuudella käyttäytymisyhtälöllä (kulutus,"),
            QStringLiteral("  investoinnit, vienti, tuonti, hinnat, palkat) on vaihtoehtoisia"),
            QStringLiteral("  teorioita; jokainen teoria on alla oma yhtälönsä, ja malli laskee"),
            QStringLiteral("  niistä valitun."),
            QStringLiteral("  Yhtälön otsikko: numero, kaksoispiste ja yhtälön muuttujat. Määritelmän"),
            QStringLiteral("  otsikossa on yhtäsuuruusmerkki ja termit etumerkkeineen,"),
            QStringLiteral("  käyttäytymisyhtälön otsikossa selitettävä muuttuja ja termit."),
            QStringLiteral("  Muuttujan perässä # = luonnollinen logaritmi, % = muutosprosentti"),
            QStringLiteral("  edellisestä vuodesta, 1 = edellisen vuoden arvo, 2 = kahden vuoden"),
            QStringLiteral("  takainen arvo; CNST = vakiotermi; g(x) = x:n muutosprosentti"),
            QStringLiteral("  edellisestä vuodesta."),
            QStringLiteral("  Estimoidun yhtälön lopussa ovat sen regression tunnusluvut"),
            QStringLiteral("  (VemlaReg-SU.txt). }"),
        },
        QStringLiteral("procedure Yhtalot(t: Vuosi);"),
        QStringLiteral("{ F  ei estimoitu: määritelmä }"),
        QStringLiteral("{ F  ei estimoitu: kertoimet kiinteät }"),
        QStringLiteral("muutosprosentit"),
        QStringLiteral("{ Yhtalot toistetaan, kunnes vuoden t arvot eivät enää muutu. }"),
    };
    static const Texts en{
        QStringLiteral("Key:   "),
        QStringLiteral("level"),
        QStringLiteral("log"),
        QStringLiteral("% change"),
        QStringLiteral("constant term"),
        QStringLiteral("Theory"),
        QStringLiteral("Estimation period %1-%2, %3 observations."),
        QStringLiteral("The model's coefficients:"),
        QStringLiteral("year"),
        QChar(u'.'),
        {
            QStringLiteral("{ VemlaReg-EN.txt: the estimated equations of the Orso model }"),
            QStringLiteral("{ Least-squares estimates from the observations of the series file Vemla71.tre."),
            QStringLiteral("  Written by vemla-estimate; do not edit by hand."),
            QStringLiteral("  The lines of each equation: its key; the dependent variable; the terms"),
            QStringLiteral("  (sign, magnitude of the coefficient, variable, and in braces the"),
            QStringLiteral("  t-value and a description); the statistics; an empty line; the"),
            QStringLiteral("  residuals year by year."),
            QStringLiteral("  After a symbol, # = natural logarithm, % = percentage change from the"),
            QStringLiteral("  previous year, 1 = value of the previous year, 2 = value two years"),
            QStringLiteral("  back; CNST = constant term."),
            QStringLiteral("  Statistics: F test and its degrees of freedom, RR = R squared,"),
            QStringLiteral("  DW = Durbin-Watson statistic, SD = standard error of the estimate,"),
            QStringLiteral("  Ro = first-order autocorrelation of the residuals, in brackets the"),
            QStringLiteral("  estimation period."),
            QStringLiteral("  Residual row: year, a chart of the residual (the colon is zero), the"),
            QStringLiteral("  residual e, the fitted value and the values of the explanatory terms in"),
            QStringLiteral("  the order of the terms; constant + coefficients times values = fitted. }"),
        },
        {
            QStringLiteral("{ VemlaPM-EN.pas: the Orso model as a program text }"),
            QStringLiteral("{ Written by vemla-estimate from the model's coefficients; do not edit by"),
            QStringLiteral("  hand."),
            QStringLiteral("  The model is solved year by year by Gauss-Seidel iteration: the"),
            QStringLiteral("  equations are computed in this order, and each uses the new values of"),
            QStringLiteral("  the variables computed before it. Six behavioural equations"),
            QStringLiteral("  (consumption, investment, exports, imports, prices, wages) have"),
            QStringLiteral("  alternative theories; each theory is an equation of its own below, and"),
            QStringLiteral("  the model computes the one chosen."),
            QStringLiteral("  Equation header: number, colon and the variables of the equation. A"),
            QStringLiteral("  definition's header has an equals sign and the terms with their signs,"),
            QStringLiteral("  a behavioural equation's header the dependent variable and the terms."),
            QStringLiteral("  After a symbol, # = natural logarithm, % = percentage change from the"),
            QStringLiteral("  previous year, 1 = value of the previous year, 2 = value two years"),
            QStringLiteral("  back; CNST = constant term; g(x) = percentage change of x from the"),
            QStringLiteral("  previous year."),
            QStringLiteral("  An estimated equation ends with the statistics of its regression"),
            QStringLiteral("  (VemlaReg-EN.txt). }"),
        },
        QStringLiteral("procedure Equations(t: Year);"),
        QStringLiteral("{ F  not estimated: definition }"),
        QStringLiteral("{ F  not estimated: fixed coefficients }"),
        QStringLiteral("percentage changes"),
        QStringLiteral("{ Equations is repeated until the values of year t no longer change. }"),
    };
    return lang == 0 ? su : en;
}

// Column where the comments of the model listing's body lines begin (0-based).
constexpr int kCommentColumn = 47;

QString padTo(const QString& s, int column)
{
    return s.size() < column ? s.leftJustified(column, u' ') : s + u' ';
}

QString heading(const DataSet& ds, int lang, int var)
{
    return ds.hdg[static_cast<size_t>(lang)][var - 1].mid(5, 36).trimmed();
}

QString unit(const DataSet& ds, int lang, int var)
{
    return ds.hdg[static_cast<size_t>(lang)][var - 1].mid(42, 10).trimmed();
}

QString formWord(const Texts& tx, Form f)
{
    switch (f) {
    case Form::Level: return tx.level;
    case Form::Log: return tx.log;
    case Form::Pct: return tx.pct;
    }
    return QString();
}

QString lagNote(int lag)
{
    return lag > 0 ? QStringLiteral(", t-%1").arg(lag) : QString();
}

// The model's coefficients as they are written in its equations.
QString exactMagnitude(double c)
{
    return QString::number(std::fabs(c), 'g', 15);
}

QString signedExact(double c)
{
    return (c < 0 ? QStringLiteral("-") : QStringLiteral("+")) + exactMagnitude(c);
}

// An estimated coefficient's magnitude with about four significant digits.
QString estimatedMagnitude(double c)
{
    return FixFmt(0, SigDecimals(4, c), std::fabs(c));
}

QString tText(double t, int width)
{
    return FixFmt(width, std::fabs(t) < 1000.0 ? 1 : 0, t);
}

// Decimals (3 down to 0) that let every value of a residual-row column fit in six
// characters, so each 7-character field keeps a blank before its number.
int columnDecimals(const std::vector<double>& values, const QString& what)
{
    for (int d = 3; d >= 0; --d) {
        bool fits = true;
        for (double v : values)
            fits = fits && FixFmt(0, d, v).size() <= 6;
        if (fits)
            return d;
    }
    throw LayoutError(what + QStringLiteral(": a value too large for the residual rows"));
}

QString field(double v, int decimals, QChar sep)
{
    QString s = FixFmt(7, decimals, v);
    if (sep != u'.')
        s.replace(u'.', sep);
    return s;
}

// Eleven characters between the bars: ":" at zero in the middle, "*" at the
// residual scaled by the largest one.
QString residualChart(double e, double maxAbs)
{
    QString c(11, u' ');
    c[5] = u':';
    if (maxAbs > 0.0) {
        const long pos = 5 + std::lround(5.0 * e / maxAbs);
        c[static_cast<qsizetype>(pos)] = u'*';
    }
    return c;
}

QString expect(const QString& s, int width, const QString& what)
{
    if (s.size() != width)
        throw LayoutError(what + QStringLiteral(" does not fit its columns: '") + s + u'\'');
    return s;
}

QString depSymbol(const DataSet& ds, const ModelEquation& e)
{
    return ds.series.sym[static_cast<size_t>(VarZ(e.endo))];
}

// ---------------------------------------------------------------- regression listing

QStringList regressionBlock(const Block& b, const DataSet& ds, int lang)
{
    const Texts& tx = texts(lang);
    const SeriesData& d = ds.series;
    const Estimate& e = b.est;
    const OlsFit& f = e.fit;
    const Form form = e.alt.form;
    const int dep = e.alt.dependent;
    QStringList out;

    out << tx.keyLabel + b.key;
    // The form first: a heading right after the brace could begin with "F", and
    // "{ F" marks the statistics line.
    out << PadStr(TermToken(d, dep, form, 0), 6) + QStringLiteral(" := { ") + PadStr(formWord(tx, form), 8) + u' '
            + PadStr(heading(ds, lang, dep), 36) + u' ' + unit(ds, lang, dep) + QStringLiteral(" }");

    auto magnitude = [&](double c) {
        return expect(estimatedMagnitude(c).rightJustified(8, u' '), 8, b.key + QStringLiteral(": a coefficient"));
    };
    auto sign = [](double c) { return c < 0 ? QStringLiteral("-") : QStringLiteral("+"); };

    out << sign(f.coef[0]) + magnitude(f.coef[0]) + QStringLiteral(" { * CNST ") + tText(f.tValue[0], 7) + u' ' + tx.constant
            + QStringLiteral(" }");
    for (size_t j = 0; j < e.regressors.size(); ++j) {
        const Term& t = e.regressors[j];
        const double c = f.coef[j + 1];
        out << sign(c) + magnitude(c) + QStringLiteral(" * ") + PadStr(TermToken(d, t, form), 6) + QStringLiteral(" {")
                + tText(f.tValue[j + 1], 6) + u' ' + PadStr(heading(ds, lang, t.var), 36) + u' '
                + PadStr(unit(ds, lang, t.var), 10) + u' ' + formWord(tx, form) + lagNote(t.lag) + QStringLiteral(" }");
    }
    out << StatisticsLine(b, d);
    if (b.nAlt > 1)
        out << QStringLiteral("{ %1 %2/%3: %4 }").arg(tx.theory).arg(b.alt).arg(b.nAlt).arg(b.theory[static_cast<size_t>(lang)]);
    QString coefs = signedExact(e.modelConstant);
    for (const Term& t : e.regressors)
        coefs += u' ' + signedExact(t.coef);
    out << QStringLiteral("{ ") + tx.period.arg(e.firstYear(d)).arg(e.lastYear(d)).arg(f.n) + u' ' + tx.modelCoefs + u' '
            + coefs + QStringLiteral(" }");
    out << QString();

    const int dRes = columnDecimals(f.resid, b.key);
    const int dFit = columnDecimals(f.fitted, b.key);
    std::vector<int> dX;
    for (const auto& col : e.x)
        dX.push_back(columnDecimals(col, b.key));
    double maxAbs = 0.0;
    for (double r : f.resid)
        maxAbs = std::max(maxAbs, std::fabs(r));
    for (int i = 0; i < f.n; ++i) {
        const auto u = static_cast<size_t>(i);
        QString row = QString::number(d.year(e.firstObs + i)) + QStringLiteral(" |") + residualChart(f.resid[u], maxAbs)
            + u'|' + field(f.resid[u], dRes, tx.decimal) + field(f.fitted[u], dFit, tx.decimal);
        for (size_t j = 0; j < e.x.size(); ++j)
            row += field(e.x[j][u], dX[j], tx.decimal);
        out << row + QStringLiteral(" :");
    }
    QString footer = PadStr(tx.year, 5) + QStringLiteral("|-    :    +|") + QStringLiteral("e").rightJustified(7, u' ')
        + (TermToken(d, dep, form, 0) + u'*').rightJustified(7, u' ');
    for (const Term& t : e.regressors)
        footer += TermToken(d, t, form).rightJustified(7, u' ');
    out << footer;
    int fLines = 0;
    for (const QString& l : out)
        fLines += l.contains(QStringLiteral("{ F")) ? 1 : 0;
    if (fLines != 1)
        throw LayoutError(b.key + QStringLiteral(": \"{ F\" on a line other than the statistics line"));
    return out;
}

// ---------------------------------------------------------------- model listing

// The variables of an identity's formula ("Z38 / Z21 * 1000") with the operator
// before each ("+" for the first), and whether they enter as percentage changes.
struct FormulaVar {
    QChar op;
    int var;
    bool pct;
};

std::vector<FormulaVar> formulaVars(const QString& formula)
{
    static const QRegularExpression re(QStringLiteral("^(g\\()?([XZ])(\\d+)\\)?$"));
    std::vector<FormulaVar> vars;
    QChar op = u'+';
    for (const QString& w : formula.split(u' ', Qt::SkipEmptyParts)) {
        if (w == QStringLiteral("+") || w == QStringLiteral("-") || w == QStringLiteral("*") || w == QStringLiteral("/")) {
            op = w[0];
            continue;
        }
        const auto m = re.match(w);
        if (m.hasMatch()) {
            const int k = m.captured(3).toInt();
            vars.push_back({op, m.captured(2) == QStringLiteral("X") ? VarX(k) : VarZ(k), !m.captured(1).isEmpty()});
        }
        op = u'+';
    }
    return vars;
}

// The formula with the symbols in place of X<k> and Z<k>.
QString formulaText(const DataSet& ds, const QString& formula)
{
    static const QRegularExpression re(QStringLiteral("\\b([XZ])(\\d+)\\b"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(formula);
    while (it.hasNext()) {
        const auto m = it.next();
        const int k = m.captured(2).toInt();
        out += formula.mid(last, m.capturedStart() - last);
        out += ds.series.sym[static_cast<size_t>(m.captured(1) == QStringLiteral("X") ? VarX(k) : VarZ(k))];
        last = m.capturedEnd();
    }
    return out + formula.mid(last);
}

// The header's term list of an identity: the defined symbol, "=", then a
// 5-character term per variable, its operator and symbol.
QString identityTermList(const DataSet& ds, const ModelEquation& e, bool* pct)
{
    const auto vars = formulaVars(e.formula);
    QString s = depSymbol(ds, e) + u'=';
    bool multiplicative = false;
    *pct = false;
    for (const FormulaVar& v : vars) {
        s += v.op + ds.series.sym[static_cast<size_t>(v.var)];
        multiplicative = multiplicative || v.op == u'*' || v.op == u'/';
        *pct = *pct || v.pct;
    }
    if (multiplicative && vars.size() != 2)
        throw LayoutError(depSymbol(ds, e) + QStringLiteral(": a product or quotient of more than two variables"));
    return s;
}

QString headerNumber(int n)
{
    return u'{' + QString::number(n).rightJustified(3, u' ') + u':';
}

void identityLines(const DataSet& ds, int lang, const ModelEquation& e, int number, QStringList& out)
{
    const Texts& tx = texts(lang);
    bool pct = false;
    const QString terms = identityTermList(ds, e, &pct);
    QString header = headerNumber(number) + u' ' + terms + QStringLiteral(" }");
    if (pct)
        header += QStringLiteral("  { % ") + tx.pctIdentity + QStringLiteral(" }");
    out << header;
    const int dep = VarZ(e.endo);
    out << padTo(QStringLiteral("    ") + depSymbol(ds, e) + QStringLiteral(" := ") + formulaText(ds, e.formula) + u';',
                 kCommentColumn)
            + QStringLiteral("{ ") + heading(ds, lang, dep) + QStringLiteral(", ") + unit(ds, lang, dep) + QStringLiteral(" }");
    out << tx.notEstimatedIdentity;
}

void termLines(const DataSet& ds, int lang, const Alternative& a, int number, const QString& note, const QString& fLine,
               QStringList& out)
{
    const Texts& tx = texts(lang);
    const SeriesData& d = ds.series;
    QString header = headerNumber(number) + u' ' + TermToken(d, a.dependent, a.form, 0);
    for (const Term& t : a.terms)
        header += u' ' + TermToken(d, t, a.form);
    header += QStringLiteral(" }");
    if (!note.isEmpty())
        header += QStringLiteral("  { ") + note + QStringLiteral(" }");
    out << header;
    out << padTo(QStringLiteral("    ") + TermToken(d, a.dependent, a.form, 0) + QStringLiteral(" :="), kCommentColumn)
            + QStringLiteral("{ ") + heading(ds, lang, a.dependent) + QStringLiteral(", ") + unit(ds, lang, a.dependent)
            + u',' + u' ' + formWord(tx, a.form) + QStringLiteral(" }");
    for (const Term& t : a.terms) {
        const QString comment = t.isConstant()
            ? tx.constant
            : heading(ds, lang, t.var) + QStringLiteral(", ") + unit(ds, lang, t.var) + lagNote(t.lag);
        out << padTo(QStringLiteral("   ") + (t.coef < 0 ? u'-' : u'+') + QStringLiteral("  ") + PadStr(exactMagnitude(t.coef), 10)
                         + QStringLiteral("* ") + TermToken(d, t, a.form),
                     kCommentColumn)
                + QStringLiteral("{ ") + comment + QStringLiteral(" }");
    }
    out << QStringLiteral("      ;");
    out << fLine;
}

QStringList modelListing(const DataSet& ds, const std::vector<Block>& blocks, int lang)
{
    const Texts& tx = texts(lang);
    QStringList out = tx.pmPreamble;
    out << QString() << QStringLiteral("program Orso;") << QString() << tx.procedure << QStringLiteral("begin") << QString();
    const auto& eqs = OrsoEquations();
    int number = 0;
    for (size_t step = 0; step < eqs.size(); ++step) {
        const ModelEquation& e = eqs[step];
        if (e.kind == EqKind::Identity) {
            identityLines(ds, lang, e, ++number, out);
            out << QString();
            continue;
        }
        if (e.kind == EqKind::Fixed) {
            termLines(ds, lang, e.alts[0], ++number, QString(), tx.notEstimatedFixed, out);
            out << QString();
            continue;
        }
        for (const Block& b : blocks) {
            if (b.step != static_cast<int>(step))
                continue;
            QString note = b.key;
            if (b.nAlt > 1)
                note += QStringLiteral("  %1 %2/%3: %4").arg(tx.theory).arg(b.alt).arg(b.nAlt).arg(b.theory[static_cast<size_t>(lang)]);
            termLines(ds, lang, b.est.alt, ++number, note, StatisticsLine(b, ds.series), out);
            out << QString();
        }
    }
    out << QStringLiteral("end;") << QString() << QStringLiteral("begin") << QStringLiteral("  ") + tx.closing
        << QStringLiteral("end.");
    return out;
}

// ---------------------------------------------------------------- equations file

QStringList equationsFile(const DataSet& ds, const std::vector<Block>& blocks)
{
    const SeriesData& d = ds.series;
    QStringList out;
    const auto& eqs = OrsoEquations();
    for (size_t step = 0; step < eqs.size(); ++step) {
        const ModelEquation& e = eqs[step];
        switch (e.kind) {
        case EqKind::Identity: out << depSymbol(ds, e) + QStringLiteral(" = ") + formulaText(ds, e.formula); break;
        case EqKind::Fixed: {
            QString s = depSymbol(ds, e) + QStringLiteral(" =");
            bool first = true;
            for (const Term& t : e.alts[0].terms) {
                s += (t.coef < 0 ? QStringLiteral(" - ") : (first ? QStringLiteral(" ") : QStringLiteral(" + ")))
                    + exactMagnitude(t.coef);
                if (!t.isConstant())
                    s += QStringLiteral(" * ") + TermToken(d, t, e.alts[0].form);
                first = false;
            }
            out << s;
            break;
        }
        case EqKind::Estimated:
        case EqKind::Switchable: {
            const int basic = e.kind == EqKind::Switchable ? ds.basicPath[static_cast<size_t>(e.endo)] : 1;
            for (const Block& b : blocks) {
                if (b.step != static_cast<int>(step) || b.alt != basic)
                    continue;
                QString s = padTo(b.key, 10) + TermToken(d, b.est.alt.dependent, b.est.alt.form, 0);
                for (const Term& t : b.est.alt.terms)
                    s += u' ' + TermToken(d, t, b.est.alt.form);
                out << s;
            }
            break;
        }
        }
    }
    return out;
}

} // namespace

QString LangCode(int lang)
{
    return lang == 0 ? QStringLiteral("SU") : QStringLiteral("EN");
}

QString RegFileName(int lang)
{
    return QStringLiteral("VemlaReg-") + LangCode(lang) + QStringLiteral(".txt");
}

QString ModelFileName(int lang)
{
    return QStringLiteral("VemlaPM-") + LangCode(lang) + QStringLiteral(".pas");
}

QString EquationsFileName()
{
    return QStringLiteral("Vemla71-yhtalot.txt");
}

bool LoadDataSet(const QString& dir, DataSet* out, QString* error)
{
    DataSet ds;
    ds.dir = dir;
    for (int lang = 0; lang < NLang; ++lang) {
        const QString hdgName = joinPath(dir, QStringLiteral("Vemla71.S") + LangCode(lang));
        const auto hdg = readTextLines(hdgName);
        if (!hdg) {
            *error = hdgName + QStringLiteral(": cannot be read");
            return false;
        }
        if (hdg->size() < NVars) {
            *error = hdgName + QStringLiteral(": %1 lines, %2 needed").arg(hdg->size()).arg(NVars);
            return false;
        }
        ds.hdg[static_cast<size_t>(lang)] = *hdg;
        const QString theoName = joinPath(dir, QStringLiteral("orsothe.s") + LangCode(lang));
        const auto theo = readTextLines(theoName);
        if (!theo) {
            *error = theoName + QStringLiteral(": cannot be read");
            return false;
        }
        for (const QString& l : *theo)
            if (!l.trimmed().isEmpty())
                ds.theo[static_cast<size_t>(lang)] << l;
    }
    for (int v = 1; v <= NVars; ++v)
        if (ds.hdg[0][v - 1].left(4) != ds.hdg[1][v - 1].left(4)) {
            *error = QStringLiteral("line %1 of the heading files: %2 in Finnish, %3 in English")
                         .arg(v)
                         .arg(ds.hdg[0][v - 1].left(4), ds.hdg[1][v - 1].left(4));
            return false;
        }
    if (!LoadSeriesData(joinPath(dir, QStringLiteral("Vemla71.tre")), ds.hdg[0], &ds.series, error))
        return false;

    const QString assName = joinPath(dir, QStringLiteral("AssVemla.txt"));
    const auto ass = readTextLines(assName);
    if (!ass) {
        *error = assName + QStringLiteral(": cannot be read");
        return false;
    }
    RecordingSink sink;
    QString assError;
    const auto a = ParseAssumptionLines(*ass, sink, &assError);
    if (!a) {
        *error = assName + QStringLiteral(": ") + assError;
        return false;
    }
    for (int k = 1; k <= 60; ++k)
        ds.basicPath[static_cast<size_t>(k)] = a->endo[static_cast<size_t>(k)].path;
    *out = std::move(ds);
    return true;
}

bool EstimateBlocks(const DataSet& ds, std::vector<Block>* blocks, QString* error)
{
    const auto& eqs = OrsoEquations();

    // Theory-file line of each alternative: groups in the order of the theory code.
    std::array<int, 61> firstLine{};
    int line = 0;
    for (int g = 1; g <= NTheo; ++g) {
        const int endo = TheoEq[static_cast<size_t>(g)];
        firstLine[static_cast<size_t>(endo)] = line;
        for (const ModelEquation& e : eqs)
            if (e.endo == endo)
                line += static_cast<int>(e.alts.size());
    }
    for (int lang = 0; lang < NLang; ++lang)
        if (ds.theo[static_cast<size_t>(lang)].size() != line) {
            *error = QStringLiteral("orsothe.s%1 has %2 theory lines, the model %3 alternatives")
                         .arg(LangCode(lang))
                         .arg(ds.theo[static_cast<size_t>(lang)].size())
                         .arg(line);
            return false;
        }

    std::vector<Block> out;
    int number = 0;
    for (size_t step = 0; step < eqs.size(); ++step) {
        const ModelEquation& e = eqs[step];
        if (e.kind == EqKind::Identity || e.kind == EqKind::Fixed) {
            ++number;
            continue;
        }
        const QString sym = depSymbol(ds, e);
        for (size_t a = 0; a < e.alts.size(); ++a) {
            Block b;
            b.step = static_cast<int>(step);
            b.alt = static_cast<int>(a) + 1;
            b.nAlt = static_cast<int>(e.alts.size());
            b.number = ++number;
            if (e.kind == EqKind::Switchable) {
                const int l = firstLine[static_cast<size_t>(e.endo)] + static_cast<int>(a);
                for (int lang = 0; lang < NLang; ++lang) {
                    const QString& text = ds.theo[static_cast<size_t>(lang)][l];
                    const qsizetype sc = text.indexOf(u';');
                    const QString key = sc < 0 ? QString() : text.mid(sc + 1).trimmed();
                    const QString where = QStringLiteral("orsothe.s%1 line %2: ").arg(LangCode(lang)).arg(l + 1);
                    if (!key.startsWith(sym) || key.contains(u' ')) {
                        *error = where + QStringLiteral("the key '") + key + QStringLiteral("' should be one word beginning with ") + sym;
                        return false;
                    }
                    if (lang > 0 && key != b.key) {
                        *error = where + QStringLiteral("the key '") + key + QStringLiteral("' differs from the Finnish '") + b.key
                            + u'\'';
                        return false;
                    }
                    const QString desc = text.left(sc).trimmed();
                    if (desc.contains(u'=') || desc.contains(u'#') || desc.contains(u'%') || desc.contains(u'}')) {
                        *error = where + QStringLiteral("a description with '=', '#', '%' or '}' would change the model listing's headers");
                        return false;
                    }
                    b.key = key;
                    b.theory[static_cast<size_t>(lang)] = desc;
                }
            } else {
                b.key = sym + QStringLiteral("-E");
            }
            if (!EstimateAlternative(e.alts[a], b.key, ds.series, &b.est, error))
                return false;
            out.push_back(std::move(b));
        }
    }
    *blocks = std::move(out);
    return true;
}

QString StatisticsLine(const Block& b, const SeriesData& d)
{
    const OlsFit& f = b.est.fit;
    const QString what = b.key + QStringLiteral(": the statistics line");
    const QString fText = FixFmt(5, f.f >= 1000.0 ? 0 : SigDecimals(3, f.f), f.f);
    const QString fPart = QStringLiteral("{ F ") + fText + QStringLiteral(" (%1,%2)").arg(f.dfRegression).arg(f.dfResidual);
    if (fPart.size() > 23)
        throw LayoutError(what + QStringLiteral(": F too large"));
    const QString part1 = PadStr(fPart, 23);
    const QString part2 = expect(QStringLiteral(" t  RR ") + FixFmt(6, 4, f.rSquared), 13, what);
    const QString part3 = expect(QStringLiteral(" DW ") + FixFmt(4, 2, f.durbinWatson) + u' ', 9, what);
    int sdDecimals = SigDecimals(3, f.residualSd);
    while (sdDecimals > 0 && FixFmt(0, sdDecimals, f.residualSd).size() > 6)
        --sdDecimals;
    const QString part4 = expect(QStringLiteral("SD ") + FixFmt(6, sdDecimals, f.residualSd) + u' ', 10, what);
    const QString part5 = QStringLiteral("Ro") + expect(FixFmt(5, 2, f.rho), 5, what)
        + QStringLiteral("  (%1-%2)}").arg(b.est.firstYear(d)).arg(b.est.lastYear(d));
    return part1 + part2 + part3 + u' ' + part4 + part5;
}

bool MakeListings(const DataSet& ds, Listings* out, QString* error, std::vector<Block>* blocksOut)
{
    std::vector<Block> blocks;
    if (!EstimateBlocks(ds, &blocks, error))
        return false;
    try {
        Listings l;
        for (int lang = 0; lang < NLang; ++lang) {
            QStringList reg = texts(lang).regPreamble;
            for (const Block& b : blocks)
                reg << QString() << regressionBlock(b, ds, lang);
            l.reg[static_cast<size_t>(lang)] = reg;
            l.pm[static_cast<size_t>(lang)] = modelListing(ds, blocks, lang);
        }
        l.equations = equationsFile(ds, blocks);
        *out = std::move(l);
        if (blocksOut)
            *blocksOut = std::move(blocks);
    } catch (const LayoutError& e) {
        *error = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

bool WriteListings(const QString& outDir, const Listings& l, QString* error)
{
    QString why;
    auto write = [&](const QString& name, const QStringList& lines) {
        if (writeTextFileAtomic(joinPath(outDir, name), lines, &why))
            return true;
        *error = joinPath(outDir, name) + QStringLiteral(": ") + why;
        return false;
    };
    for (int lang = 0; lang < NLang; ++lang)
        if (!write(RegFileName(lang), l.reg[static_cast<size_t>(lang)]) || !write(ModelFileName(lang), l.pm[static_cast<size_t>(lang)]))
            return false;
    return write(EquationsFileName(), l.equations);
}

} // namespace vemla::est
