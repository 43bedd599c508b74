/*
 * Reads the model listing and turns one equation at a time into display data. ListingHeaders finds
 * the header lines. ParseEquation takes a header's terms, form, constant factor and coefficients
 * from the lines after it. DisplayEquation evaluates the terms against the series over the
 * dependent variable's range and produces memo text, trace lines, chart rows and the errors.
 * EquationsViewer holds the header index and the current number for the buttons.
 * EquationsWorkbench loads the file, reparses and redisplays after each button that succeeds, and
 * writes the trace to a scratch file.
 */
#include "equations/viewer.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "trend/stats.h"

#include <QRegularExpression>
#include <cmath>

namespace vemla {

namespace {

QString yy(int year)
{
    // Adding 100 before the second modulo keeps the result between 0 and 99 for negative years.
    // For example, -3 gives "97".
    return ZeroPadInt(((year % 100) + 100) % 100, 2);
}

// Lines of 7-character cells, one line per decade of observation indices, each
// beginning with the two-digit year of its first cell. The first line begins with
// `head` cut or padded so that every cell stands in its year's column.
QStringList alignedGroup(const QString& head, int first, int last, int yr0, const std::function<QString(int)>& cell)
{
    QStringList lines;
    QString line;
    for (int i = first; i <= last; ++i) {
        // The first line is padded to 2+7*((first-1)%10) characters: the year column plus one
        // empty cell per skipped column. For example, first=13 pads to 16.
        if (i == first)
            line = PadStr(head, 2 + 7 * ((i - 1) % 10));
        else if ((i - 1) % 10 == 0)
            line = yy(yr0 + i);
        line += cell(i).rightJustified(7, u' ');
        // Indices 1 to 10, 11 to 20 and so on share a line, and a later line starts with the year
        // of its first cell.
        if (i % 10 == 0 || i == last) {
            lines << line;
            line.clear();
        }
    }
    return lines;
}

bool isWordChar(QChar c)
{
    // '#' and '%' count as word characters, so a token does not match inside a longer token that
    // carries such a suffix.
    return c.isLetterOrNumber() || c == u'#' || c == u'%';
}

// The first line from `from` on (before `to`) that holds the token as a word.
int lineWithToken(const QStringList& listing, const QString& token, int from, int to)
{
    for (int i = from; i < to && i < listing.size(); ++i) {
        const QString& line = listing[i];
        // Every occurrence is tried, so a match inside a longer word does not hide a later
        // stand-alone one.
        for (qsizetype at = line.indexOf(token); at >= 0; at = line.indexOf(token, at + 1)) {
            const qsizetype end = at + token.size();
            if ((at == 0 || !isWordChar(line[at - 1])) && (end >= line.size() || !isWordChar(line[end])))
                return i;
        }
    }
    return -1;
}

} // namespace

std::vector<EqHeader> ListingHeaders(const QStringList& listing)
{
    std::vector<EqHeader> headers;
    for (int i = 0; i < listing.size(); ++i) {
        const QString& line = listing[i];
        // A header has a colon within its first seven characters, at position 1 or later, and the
        // text between character 1 and the colon parses as an integer. For example, " 12: ..."
        // gives number 12.
        const qsizetype colon = line.left(7).indexOf(u':');
        if (colon < 1)
            continue;
        long long number = 0;
        if (!parseInteger(line.mid(1, colon - 1).trimmed(), &number))
            continue;
        EqHeader h;
        h.number = static_cast<int>(number);
        h.line = i;
        h.text = line;
        // The terms are the text after the colon, cut at the first '}' and then at '@', ':' and
        // ';' in turn.
        QString terms = line.mid(colon + 1);
        const qsizetype brace = terms.indexOf(u'}');
        if (brace >= 0)
            terms.truncate(brace);
        for (QChar stop : {u'@', u':', u';'}) {
            const qsizetype at = terms.indexOf(stop);
            if (at >= 0)
                terms.truncate(at);
        }
        h.terms = terms.trimmed();
        // Any '=' on the header line makes the equation definitional.
        h.definitional = line.contains(u'=');
        headers.push_back(h);
    }
    return headers;
}

ParsedEquation ParseEquation(const QStringList& listing, const EqHeader& header, MessageSink& sink)
{
    ParsedEquation eq;
    eq.header = header;
    // '%' takes precedence over '#', and '#' counts only for estimated equations. Otherwise the
    // form stays as ParsedEquation sets it.
    if (header.text.contains(u'%'))
        eq.form = EqForm::Pct;
    else if (header.text.contains(u'#') && !header.definitional)
        eq.form = EqForm::Log;

    // The body runs to the statistics line "{ F" or the next header.
    int end = header.line + 1;
    // The stopping line is a statistics line, or a line with a colon in its first seven
    // characters. It is included in chartText when the listing has it.
    while (end < listing.size() && !listing[end].startsWith(QStringLiteral("{ F")) && !listing[end].left(7).contains(u':'))
        ++end;
    for (int i = header.line; i <= end && i < listing.size(); ++i)
        eq.chartText << listing[i].trimmed();

    if (header.definitional) {
        const QString& t = header.terms;
        eq.dependent = t.left(4);
        // The terms form fixed five-character cells, each an operator and a four-character symbol,
        // from position 5 on. For example, "ABCD=+EFGH-IJKL" gives +EFGH with coefficient 1 and
        // -IJKL with coefficient -1.
        for (qsizetype c = 5; c + 4 < t.size(); c += 5) {
            EqTerm term;
            term.op = t[c];
            term.symbol = t.mid(c + 1, 4);
            term.token = t.mid(c, 5);
            term.coef = term.op == u'-' ? -1.0 : 1.0;
            if (term.op == u'*')
                eq.product = true;
            if (term.op == u'/')
                eq.quotient = true;
            eq.terms.push_back(term);
        }
        // A product or quotient combines only its first two terms.
        if ((eq.product || eq.quotient) && eq.terms.size() > 2)
            eq.terms.resize(2);
        // A constant factor at the end of the statement: "FBAC := FBTC / QGDC * 100;".
        if (header.line + 1 < listing.size()) {
            const QString body = listing[header.line + 1];
            const qsizetype a = body.indexOf(QStringLiteral(":=")), b = body.indexOf(u';');
            if (a >= 0 && b > a) {
                // This matches a trailing "* number" or "/ number" on the right-hand side. For
                // example, "/ 4" makes the scale 0.25. A factor of zero is ignored.
                static const QRegularExpression factor(QStringLiteral("([*/])\\s*([0-9]+(?:\\.[0-9]+)?)\\s*$"));
                const auto m = factor.match(body.mid(a + 2, b - a - 2).trimmed());
                if (m.hasMatch()) {
                    bool ok = false;
                    const double f = StrToRealQuiet(m.captured(2), &ok);
                    if (ok && f != 0)
                        eq.scale = m.captured(1) == QStringLiteral("*") ? f : 1.0 / f;
                }
            }
        }
        return eq;
    }

    const QStringList tokens = header.terms.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        return eq;
    eq.dependent = tokens[0].left(4);
    for (qsizetype k = 1; k < tokens.size(); ++k) {
        EqTerm term;
        term.token = tokens[k];
        term.symbol = term.token.left(4);
        term.constant = term.symbol == QStringLiteral("CNST");
        // Each digit after the fourth character overwrites the lag, so the last digit wins. For
        // example, "ABCD#1" gives lag 1.
        for (QChar c : term.token.mid(4))
            if (c.isDigit())
                term.lag = c.digitValue();
        // The coefficient line is searched for from two lines after the header up to the end of
        // the body.
        const int at = lineWithToken(listing, term.token, header.line + 2, end);
        if (at < 0) {
            sink.message(sink.say(QStringLiteral("mallilistauksen rivi %1 (%2): termin %3 kertoimen riviä ei löydy"),
                                  QStringLiteral("line %1 of the model listing (%2): the term %3 has no coefficient line"))
                             .arg(IntStr(header.line + 1), listing.value(header.line).trimmed(), term.token));
            // The term still appears, but with a coefficient of 0 it adds nothing to the sum.
            term.coef = 0;
        } else {
            const QString& line = listing[at];
            const QStringList words = line.mid(4).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            WhereSink where(sink); // a coefficient that does not read says its line
            where.where = sink.say(QStringLiteral("mallilistaus, rivi "), QStringLiteral("the model listing, line ")) + IntStr(at + 1);
            const double magnitude = StrToReal(words.value(0), where);
            // The number starts after column 4, and its sign comes from the character at column 3.
            term.coef = line.size() > 3 && line[3] == u'-' ? -magnitude : magnitude;
        }
        eq.terms.push_back(term);
    }
    return eq;
}

double ValueInForm(const ObsReT& rec, int i, EqForm form)
{
    // Indices outside 1..MaxObs give 0, which also covers a lag that reaches before the first
    // observation.
    if (i < 1 || i > MaxObs)
        return 0.0;
    const double v = rec.Obs[static_cast<size_t>(i)];
    switch (form) {
    case EqForm::Level: return v;
    // Non-positive values have no logarithm and give 0. The first observation has no change and
    // also gives 0.
    case EqForm::Log: return v > 0 ? std::log(v) : 0.0;
    case EqForm::Pct: return i > 1 ? PctChange(rec.Obs[static_cast<size_t>(i - 1)], v) : 0.0;
    }
    return v;
}

EquationDisplay DisplayEquation(const ParsedEquation& eq, const EqData& data, const QString& firstLine)
{
    EquationDisplay d;
    d.eq = eq;
    d.yr0 = data.yr0;
    const int yr0 = data.yr0;
    const ObsReT dep = data.series(eq.dependent);
    int NN1 = 0, NNN = 0;
    DefineNN1NNN(dep, NN1, NNN);
    d.firstObs = NN1 + 2;
    d.lastObs = NNN;
    const int first = d.firstObs, last = d.lastObs;
    // n is 0 when the range is empty, so every row and the errors are empty too.
    const int n = std::max(0, last - first + 1);

    d.memo << firstLine << eq.header.text;
    d.trace << eq.header.terms;

    // The data blocks: every variable of the equation with its values, and its
    // logarithms or changes where the equation uses them.
    auto dataBlock = [&](const QString& symbol, QChar mark, const ObsReT& rec) {
        d.memo << symbol + u' ' + data.heading(symbol);
        int a = 0, z = 0;
        DefineNN1NNN(rec, a, z);
        // The levels run from observation 1 to the series' own last index, not only over the
        // equation's range.
        d.memo << alignedGroup(yy(yr0 + 1), 1, z, yr0, [&](int i) { return FixFmt(7, rec.nDr, rec.Obs[static_cast<size_t>(i)]); });
        if (mark == u'#')
            d.memo << alignedGroup(yy(yr0 + first) + u' ' + data.text(302), first, last, yr0,
                                   [&](int i) { return FixFmt(7, 3, ValueInForm(rec, i, EqForm::Log)); });
        else if (mark == u'%')
            d.memo << alignedGroup(yy(yr0 + 2) + u' ' + data.text(303), 2, last, yr0,
                                   [&](int i) { return FixFmt(7, 1, ValueInForm(rec, i, EqForm::Pct)); });
    };
    auto rowOf = [&](const std::function<double(int)>& f) {
        std::vector<double> v;
        v.reserve(static_cast<size_t>(n));
        for (int i = first; i <= last; ++i)
            v.push_back(f(i));
        return v;
    };
    auto traceLine = [&](const std::vector<double>& values, int decimals) {
        QString line;
        for (double v : values)
            line += QString::asprintf("%7.*f", decimals, v);
        d.trace << line;
    };

    // A definition in percentage changes defines a level from the changes of its terms.
    const QString depToken = eq.header.definitional ? eq.dependent : eq.header.terms.section(u' ', 0, 0);
    // A '#' or '%' as a token's fifth character names its form. Terms of a definition in
    // percentage changes are marked '%'.
    auto markOf = [&eq](const QString& token, bool dependent) -> QChar {
        if (token.size() > 4 && (token[4] == u'#' || token[4] == u'%'))
            return token[4];
        return QChar(eq.header.definitional && !dependent && eq.form == EqForm::Pct ? u'%' : u' ');
    };
    dataBlock(eq.dependent, markOf(depToken, true), dep);
    // A definition produces a level, so its dependent row stays in levels even when its terms are
    // changes.
    const EqForm depForm = eq.header.definitional ? EqForm::Level : eq.form;
    EqRow depRow;
    depRow.kind = EqRow::Dependent;
    depRow.caption = eq.dependent + u' ' + data.heading(eq.dependent).trimmed();
    depRow.values = rowOf([&](int i) { return ValueInForm(dep, i, depForm); });
    d.rows.push_back(depRow);

    // Products and quotients start from 1 and sums from 0. This keeps the first step of the
    // combination neutral.
    std::vector<double> sum(static_cast<size_t>(n), eq.product || eq.quotient ? 1.0 : 0.0);
    const int decimals = eq.form == EqForm::Level ? std::max(1, dep.nDr) : 3;
    for (size_t k = 0; k < eq.terms.size(); ++k) {
        const EqTerm& t = eq.terms[k];
        ObsReT rec;
        if (!t.constant) {
            rec = data.series(t.symbol);
            dataBlock(t.symbol, markOf(eq.header.definitional ? QString() : t.token, false), rec);
        }
        EqRow row;
        row.caption = t.constant ? t.token + u' ' + data.text(298)
                                 : t.token + u' ' + data.heading(t.symbol).trimmed();
        if (eq.header.definitional) {
            const EqForm f = eq.form == EqForm::Pct ? EqForm::Pct : EqForm::Level;
            const std::vector<double> values = rowOf([&](int i) { return ValueInForm(rec, i, f); });
            for (size_t j = 0; j < values.size(); ++j) {
                // In a product or quotient, the first term sets the sum and the second multiplies
                // or divides it, with a zero divisor giving 0. For example, 50 / 200 gives 0.25,
                // and a scale of 100 then makes it 25.
                if (eq.product && k == 1)
                    sum[j] *= values[j];
                else if (eq.quotient && k == 1)
                    sum[j] = values[j] == 0 ? 0.0 : sum[j] / values[j];
                else if (eq.product || eq.quotient)
                    sum[j] = values[j];
                else
                    sum[j] += t.coef * values[j];
            }
            row.values = values;
            // Only the chart row is negated for '-' terms. The sum already applied the -1
            // coefficient.
            if (t.op == u'-')
                for (double& v : row.values)
                    v = -v;
            traceLine(values, rec.nDr);
        } else {
            // A constant contributes its coefficient every year. Other terms contribute the
            // coefficient times the variable, lagged t.lag years, in the equation's form. For
            // example, coefficient 0.5 times a log value of 2 gives 1.0.
            row.values = rowOf([&](int i) { return t.constant ? t.coef : t.coef * ValueInForm(rec, i - t.lag, eq.form); });
            for (size_t j = 0; j < row.values.size(); ++j)
                sum[j] += row.values[j];
            d.memo << alignedGroup(yy(yr0 + first) + u' ' + t.token, first, last, yr0, [&](int i) {
                return FixFmt(7, decimals, row.values[static_cast<size_t>(i - first)]);
            });
            // How much the dependent variable responds to the term's variable, in per
            // cent per per cent: the coefficient in a log equation, the coefficient
            // times X/Y in levels.
            if (!t.constant && eq.form != EqForm::Pct)
                d.memo << alignedGroup(yy(yr0 + first) + u' ' + data.text(300) + u' ' + t.token, first, last, yr0, [&](int i) {
                    double e = t.coef;
                    if (eq.form == EqForm::Level) {
                        const double y = dep.Obs[static_cast<size_t>(i)];
                        // A zero dependent value gives an elasticity of 0 rather than a division
                        // by zero.
                        e = y == 0 ? 0.0 : t.coef * ValueInForm(rec, i - t.lag, EqForm::Level) / y;
                    }
                    return SignedNumStr(2, e);
                });
            traceLine(row.values, 4);
        }
        d.rows.push_back(row);
    }

    // The error: the terms as the equation combines them, less the dependent variable.
    d.errors.resize(static_cast<size_t>(n));
    double total = 0;
    for (int j = 0; j < n; ++j) {
        const auto u = static_cast<size_t>(j);
        // For example, a combined value of 25 against a dependent value of 24.8 gives an error of
        // 0.2.
        const double combined = eq.header.definitional ? sum[u] * eq.scale : sum[u];
        d.errors[u] = combined - depRow.values[u];
        total += d.errors[u];
    }
    d.meanError = n > 0 ? total / n : 0.0;
    d.memo << yy(yr0 + first) + u' ' + data.text(304) + QStringLiteral(", ") + data.text(82) + u'='
            + SignedNumStr(2, d.meanError);
    d.memo << alignedGroup(yy(yr0 + first), first, last, yr0,
                           [&](int i) { return SignedNumStr(2, d.errors[static_cast<size_t>(i - first)]); });
    EqRow error;
    error.kind = EqRow::Error;
    error.caption = data.text(304);
    error.values = d.errors;
    d.rows.push_back(error);
    return d;
}

// ---------------------------------------------------------------------------
// Navigation

void EquationsViewer::load(const QStringList& listing)
{
    listing_ = listing;
    headers_ = ListingHeaders(listing_);
    top_ = -1;
    CurEq = 0;
    CurLine.clear();
    // The view starts at equation number 1, otherwise at the first header, otherwise shows
    // nothing.
    const int first = indexOfNumber(1);
    show(first >= 0 ? first : (headers_.empty() ? -1 : 0));
}

int EquationsViewer::indexOfNumber(int number) const
{
    for (size_t i = 0; i < headers_.size(); ++i)
        if (headers_[i].number == number)
            return static_cast<int>(i);
    return -1;
}

bool EquationsViewer::show(int index)
{
    if (index < 0 || index >= static_cast<int>(headers_.size()))
        return false;
    top_ = index;
    CurEq = headers_[static_cast<size_t>(index)].number;
    CurLine = headers_[static_cast<size_t>(index)].text;
    return true;
}

bool EquationsViewer::btnYhtBeg()
{
    return show(indexOfNumber(1));
}

bool EquationsViewer::btnYhtLft()
{
    // A number missing from the listing leaves the view as it is.
    if (CurEq <= 1)
        return false;
    // When CurEq-1 is not in the listing, indexOfNumber gives -1 and show refuses.
    return show(indexOfNumber(CurEq - 1));
}

bool EquationsViewer::btnYhtRgt()
{
    const int next = indexOfNumber(CurEq + 1);
    // When there is no next number, the view goes to the last header in the listing.
    return show(next >= 0 ? next : static_cast<int>(headers_.size()) - 1);
}

bool EquationsViewer::btnYhtEnd()
{
    if (CurEq >= EqLast)
        return false;
    const int last = indexOfNumber(EqLast);
    return show(last >= 0 ? last : static_cast<int>(headers_.size()) - 1);
}

bool EquationsViewer::btnYhtKttMaar()
{
    // The button switches between the kinds: from an estimated equation to the first definition,
    // and back.
    const bool toDefinitions = !CurLine.contains(u'=');
    for (size_t i = 0; i < headers_.size(); ++i)
        if (headers_[i].definitional == toDefinitions)
            return show(static_cast<int>(i));
    return false;
}

// ---------------------------------------------------------------------------
// The tab's engine

bool EquationsWorkbench::YhtalotMain()
{
    const QString file = session_.path(QStringLiteral("VemlaPM-") + session_.Lang + QStringLiteral(".pas"));
    const auto lines = readTextLines(file);
    if (!lines) {
        session_.sink().message(file + session_.sink().cannotRead());
        // When the file cannot be read, the listing and the display are cleared, so the tab shows
        // nothing instead of the old equation.
        viewer.load({});
        display = EquationDisplay{};
        return false;
    }
    viewer.load(*lines);
    YhtOutputEquation();
    return true;
}

QString EquationsWorkbench::kindText() const
{
    const EqHeader* h = viewer.current();
    return h ? session_.texts.GetBlurb(h->definitional ? 306 : 305) : QString();
}

void EquationsWorkbench::press(bool (EquationsViewer::*button)())
{
    // A button that does not move queues no trace and does not redisplay.
    if (!(viewer.*button)())
        return;
    // The new header line goes at the head of the next trace written.
    pending_ << viewer.CurLine;
    YhtOutputEquation();
}

void EquationsWorkbench::YhtOutputEquation()
{
    const EqHeader* h = viewer.current();
    if (!h) {
        display = EquationDisplay{};
        return;
    }
    SeriesFile& series = session_.series;
    EqData data;
    // yr0 is one year before the first year, so observation i is the year yr0+i. 1970 is used when
    // the series has no first year.
    data.yr0 = series.FirstYear > 0 ? series.FirstYear - 1 : 1970;
    data.series = [&series](const QString& symbol) {
        ObsReT rec;
        series.GetOneTreVariable(symbol, rec);
        return rec;
    };
    data.heading = [&series](const QString& symbol) { return series.GetHeading(symbol).mid(5); };
    data.text = [this](int n) { return session_.texts.GetBlurb(n); };
    const ParsedEquation eq = ParseEquation(viewer.listing(), *h, session_.sink());
    display = DisplayEquation(eq, data, QString::fromLatin1(ProgramVersion) + QStringLiteral(", Vemla, ") + session_.TimeStamp);
    QStringList trace = pending_;
    pending_.clear();
    trace << display.trace;
    // The scratch file of the equation shown; one that cannot be written is noticed
    // once a run, and the viewer goes on without it.
    const QString file = session_.path(QStringLiteral("TmpFi.txt"));
    QString error;
    // A failed write is reported only once, because scratchRefused_ stays set after the first
    // failure.
    if (!writeTextFileAtomic(file, trace, &error) && !scratchRefused_) {
        scratchRefused_ = true;
        session_.sink().notice(file + QStringLiteral(": ") + error);
    }
}

} // namespace vemla
