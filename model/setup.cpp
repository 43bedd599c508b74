/*
 * Reads the assumption file, the series values and the heading lines into the model state, solves
 * the basic forecast, and keeps the theory choices and their labels. BasicSolution drives the
 * start. It parses the assumption file with a LineReader and checks it against the heading file
 * line by line. It then sets the model window and fills symbols, types and theories. Next it calls
 * PickVariableValues and PickVariableHdgs and sets the corrections. Finally it solves twice, with
 * GetSolution and then Resolve with BasicDone set. The theory functions work on Path at the
 * equations listed in TheoEq; FillForTheoryLabels derives the labels and TheoCode from Path and
 * BasicTheo.
 */
#include "model/setup.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/seriesfile.h"
#include "core/textio.h"

#include <QFileInfo>

namespace vemla {

namespace {

QString dataLine(const QString& raw)
{
    // A data line is the raw line passed through UpperDos with everything from the first semicolon
    // on dropped, so a semicolon starts a comment.
    QString s = UpperDos(raw);
    const qsizetype sc = s.indexOf(u';');
    if (sc >= 0)
        s.truncate(sc);
    return s;
}

// Walks the file's lines; running past the end is an error naming what was sought.
class LineReader {
public:
    LineReader(const QStringList& lines, const MessageSink& lang) : lines_(lines), lang_(lang) {}

    // Consumes lines up to and including the first that contains mark anywhere; the reader then
    // stands on the line after it.
    bool skipThrough(QChar mark, QString* error)
    {
        while (pos_ < lines_.size()) {
            const bool hit = lines_[pos_].contains(mark);
            ++pos_;
            if (hit)
                return true;
        }
        *error = lang_.say(QStringLiteral("tiedosto loppuu ennen riviä, jolla on \"%1\""),
                           QStringLiteral("the file ends before a line with \"%1\""))
                     .arg(mark);
        return false;
    }
    // Hands over the next line as a data line. `what` names the item sought, for the message when
    // the file has already ended.
    bool next(QString* line, const QString& what, QString* error)
    {
        if (pos_ >= lines_.size()) {
            *error = lang_.say(QStringLiteral("tiedosto loppuu ennen kuin tulee "),
                               QStringLiteral("the file ends before ")) + what;
            return false;
        }
        *line = dataLine(lines_[pos_++]);
        return true;
    }

    // The number (from 1) of the line read last.
    qsizetype lineNumber() const { return pos_; }

private:
    const QStringList& lines_;
    const MessageSink& lang_;
    qsizetype pos_ = 0;
};


// The text from pos up to the next comma (or the end), trimmed; pos moves past it.
QString nextField(const QString& line, qsizetype* pos)
{
    // At or past the end the field is empty and pos stays at the end, so reading more fields than
    // a line holds gives empty fields, not an error. Example: from 0 in "1.5, 2,3" the fields are
    // "1.5", "2" and "3".
    if (*pos >= line.size()) {
        *pos = line.size();
        return QString();
    }
    const qsizetype c = line.indexOf(u',', *pos);
    const qsizetype end = c < 0 ? line.size() : c;
    const QString f = line.mid(*pos, end - *pos).trimmed();
    *pos = c < 0 ? line.size() : c + 1;
    return f;
}

} // namespace

qsizetype FindAssumptionMarker(const QString& line, int* typ)
{
    // The first comma is looked for from the sixth character on, past the four-column symbol. Only
    // a mark after that comma counts, and % wins over $ when both appear. typ is left unchanged
    // when no mark is found.
    const qsizetype comma = line.indexOf(u',', 5);
    if (comma < 0)
        return -1;
    qsizetype m = line.indexOf(u'%', comma);
    if (m >= 0) {
        *typ = 1;
        return m;
    }
    m = line.indexOf(u'$', comma);
    if (m >= 0)
        *typ = 2;
    return m;
}

double AssumedValue(int typ, double previous, double assumption)
{
    // Type 1 is a growth rate in per cent: previous 200 with 3 gives 206. Type 2 is a change: 200
    // with 3 gives 203. Any other type is the level itself.
    if (typ == 1)
        return (assumption / 100.0 + 1.0) * previous;
    if (typ == 2)
        return assumption + previous;
    return assumption;
}

std::optional<AssumptionFile> ParseAssumptionLines(const QStringList& lines, MessageSink& to, QString* error,
                                                   const QString& fileName)
{
    AssumptionFile a;
    LineReader r(lines, to);
    WhereSink sink(to);
    // Points the sink's location at the line just read, so number faults reported by StrToReal
    // name the file and the line.
    auto here = [&] { sink.where = to.at(fileName, r.lineNumber()); };
    auto say = [&to](const char16_t* fi, const char16_t* en) { return to.say(QString::fromUtf16(fi), QString::fromUtf16(en)); };
    // The exogenous block begins after the second @ line and the ; line that follows it.
    if (!r.skipThrough(u'@', error) || !r.skipThrough(u'@', error) || !r.skipThrough(u';', error))
        return std::nullopt;
    QString line;
    for (size_t v = 1; v <= NExo; ++v) {
        if (!r.next(&line, say(u"eksogeeninen muuttuja ", u"exogenous variable ") + IntStr(static_cast<long long>(v)), error))
            return std::nullopt;
        here();
        ExoAssumption& e = a.exo[v];
        // The symbol is columns 1-4 as they stand, blanks included; BasicSolution compares it with
        // the first four columns of the heading file.
        e.sym = line.left(4);
        if (e.sym.trimmed().isEmpty()) {
            *error = say(u"rivi %1: tässä pitäisi olla eksogeeninen muuttuja %2, tunnus sarakkeissa 1–4",
                         u"line %1: exogenous variable %2 was expected, with its symbol in columns 1-4")
                         .arg(IntStr(r.lineNumber()), IntStr(static_cast<long long>(v)));
            return std::nullopt;
        }
        const qsizetype m = FindAssumptionMarker(line, &e.typ);
        if (m < 0) {
            // A line without a mark is reported, and parsing goes on with the next variable
            // without reading this one's values.
            sink.message(say(u"merkki % tai $ puuttuu ensimmäisen pilkun jäljestä: ",
                             u"the mark % or $ after the first comma is missing: ") + line);
            continue;
        }
        // Values start two characters past the mark, skipping the mark and the character after it.
        qsizetype pos = m + 2;
        for (double& value : e.values)
            value = StrToReal(nextField(line, &pos), sink);
    }
    if (!r.skipThrough(u'@', error))
        return std::nullopt;
    for (size_t k = 1; k <= NEndo; ++k) {
        if (!r.next(&line, say(u"endogeeninen muuttuja ", u"endogenous variable ") + IntStr(static_cast<long long>(k)), error))
            return std::nullopt;
        EndoAssumption& e = a.endo[k];
        e.sym = line.left(4);
        if (e.sym.trimmed().isEmpty()) {
            *error = say(u"rivi %1: tässä pitäisi olla endogeeninen muuttuja %2, tunnus sarakkeissa 1–4",
                         u"line %1: endogenous variable %2 was expected, with its symbol in columns 1-4")
                         .arg(IntStr(r.lineNumber()), IntStr(static_cast<long long>(k)));
            return std::nullopt;
        }
        const qsizetype m = FindAssumptionMarker(line, &e.typ);
        // Without a mark, this equation's nAlt and path are not read.
        if (m < 0)
            continue;
        qsizetype pos = m + 2;
        nextField(line, &pos); // the value is not used
        const QString alt = nextField(line, &pos);
        if (!alt.isEmpty())
            e.nAlt = BlankIntVal(alt.left(1));
        const QString path = nextField(line, &pos);
        if (!path.isEmpty())
            e.path = BlankIntVal(path.left(1));
        // A switchable equation offers only the alternatives the model holds.
        for (size_t q = 1; q <= NTheo; ++q) {
            if (static_cast<size_t>(TheoEq[q]) != k)
                continue;
            const int most = TheoAlternatives[q];
            const QString where = say(u"rivi ", u"line ") + IntStr(r.lineNumber()) + QStringLiteral(" (") + e.sym
                + QStringLiteral("): ");
            // Example: for consumption, equation 5, nAlt must be 1-5 and path 1-nAlt, so nAlt 3
            // with path 4 stops the parse.
            if (e.nAlt < 1 || e.nAlt > most) {
                *error = where + say(u"vaihtoehtoisia teorioita pitää olla 1–%1, ei %2",
                                     u"the number of alternative theories must be 1 to %1, not %2")
                                     .arg(IntStr(most), alt);
                return std::nullopt;
            }
            if (e.path < 1 || e.path > e.nAlt) {
                *error = where + say(u"perusteorian pitää olla 1–%1, ei %2", u"the basic theory must be 1 to %1, not %2")
                                     .arg(IntStr(e.nAlt), path);
                return std::nullopt;
            }
        }
    }
    // After the endogenous block come a ; line and a caption line, then one line per correction
    // parameter.
    if (!r.skipThrough(u';', error))
        return std::nullopt;
    if (!r.next(&line, say(u"korjausparametrien otsikot", u"the correction parameters' captions"), error))
        return std::nullopt;
    for (size_t c = 1; c <= NCorr; ++c) {
        if (!r.next(&line, say(u"korjausparametri ", u"correction parameter ") + IntStr(static_cast<long long>(c)), error))
            return std::nullopt;
        here();
        CorrAssumption& e = a.corr[c];
        e.sym = line.left(4);
        // Correction values start at the sixth character, right after the four-column symbol and
        // one separator.
        qsizetype pos = 5;
        for (double& value : e.values)
            value = StrToReal(nextField(line, &pos), sink);
    }
    return a;
}

bool PickVariableValues(ModelState& m, SeriesFile& series, Diagnostics& diag, MessageSink& sink)
{
    // The model needs every one of its series, whole.
    bool usable = true;
    // A missing series is reported. Any result other than Found, or observation faults counted in
    // the series file, makes the start unusable. Every series is still read, so each missing one
    // gets its message.
    auto read = [&series, &usable, &sink](const QString& sym, ObsReT& rec) {
        const TreFind f = series.GetOneTreVariable(sym, rec);
        if (f == TreFind::NotFound)
            sink.message(series.TreFile + sink.say(QStringLiteral(": sarja %1 puuttuu"), QStringLiteral(": the series %1 is missing")).arg(sym));
        if (f != TreFind::Found || series.ObsFaults > 0)
            usable = false;
    };
    diag.Dbg = false;
    m.NNN = series.NObs;
    const auto nnn = static_cast<size_t>(m.NNN);
    ObsReT rec;
    for (size_t v = 1; v <= NExo; ++v) {
        read(m.XSym[v], rec);
        for (size_t i = 1; i <= 3; ++i)
            m.X[i][v] = nnn >= 3 - i + 1 ? rec.Obs[nnn - (3 - i)] : 0.0;
        m.XDec[v] = static_cast<std::uint8_t>(rec.nDr);
        // From year 4 on, X holds the file's assumption, which is turned into a level from the
        // year before according to the variable's type. The loop runs forward, so each year builds
        // on the one just set.
        for (int i = 4; i <= m.NNF; ++i) {
            const auto ui = static_cast<size_t>(i);
            m.X[ui][v] = AssumedValue(m.XTyp[v], m.X[ui - 1][v], m.X[ui][v]);
        }
        for (int i = 1; i <= m.NNF; ++i)
            m.XX[static_cast<size_t>(i)][v] = m.X[static_cast<size_t>(i)][v];
    }
    for (size_t k = 1; k <= NEndo; ++k) {
        read(m.ZSym[k], rec);
        for (size_t i = 1; i <= 3; ++i) {
            // Endogenous data years take the same last three observations, copied into the data
            // (YD), the solution (Z) and the basic forecast (YY).
            const double o = nnn >= 3 - i + 1 ? rec.Obs[nnn - (3 - i)] : 0.0;
            m.YD[i][k] = o;
            m.Z[i][k] = o;
            m.YY[i][k] = o;
        }
        m.ZDec[k] = static_cast<std::uint8_t>(rec.nDr);
    }
    return usable;
}

void PickVariableHdgs(ModelState& m, const QStringList& HdgLines)
{
    // Heading line n (from 1) describes variable n, exogenous first, then endogenous. The kind
    // mark is the fifth character, the name is 37 characters from the sixth, and the unit is 10
    // characters from the 42nd. A missing line gives empty headings.
    auto fill = [&HdgLines](GridHeading& h, int line) {
        const QString text = line <= HdgLines.size() ? HdgLines[line - 1] : QString();
        h.name = text.mid(5, 37);
        h.unit = text.mid(41, 10);
        h.mark = text.mid(4, 1);
    };
    for (int v = 1; v <= NExo; ++v)
        fill(m.XHdg[static_cast<size_t>(v)], v);
    for (int k = 1; k <= NEndo; ++k)
        fill(m.ZHdg[static_cast<size_t>(k)], NExo + k);
}

BasicSolutionResult BasicSolution(ModelState& m, const QString& assumptionFile, const BasicSolutionContext& ctx)
{
    BasicSolutionResult result;
    ctx.diag->Dbg = false;
    const auto lines = readTextLines(assumptionFile);
    if (!lines) {
        result.error = assumptionFile + ctx.sink->say(QStringLiteral(": tiedostoa ei voi lukea"), QStringLiteral(": the file cannot be read"));
        return result;
    }
    QString error;
    const auto a = ParseAssumptionLines(*lines, *ctx.sink, &error, QFileInfo(assumptionFile).fileName());
    if (!a) {
        result.error = assumptionFile + QStringLiteral(": ") + error;
        return result;
    }

    // The assumption file and the heading file list the model's variables in the
    // same order.
    const QStringList& hdg = ctx.series->HdgLines;
    // Each of the NExo + NEndo variables, 34 exogenous then 60 endogenous, needs its own heading
    // line.
    if (hdg.size() < NExo + NEndo) {
        result.error = ctx.series->HdgFile
            + ctx.sink->say(QStringLiteral(": tiedostossa on %1 riviä; mallin %2 muuttujaa tarvitsevat kukin omansa"),
                            QStringLiteral(": the file has %1 lines; the model's %2 variables need one each"))
                  .arg(IntStr(hdg.size()), IntStr(NExo + NEndo));
        return result;
    }
    for (int v = 1; v <= NExo + NEndo; ++v) {
            const QString sym = v <= NExo ? a->exo[static_cast<size_t>(v)].sym : a->endo[static_cast<size_t>(v - NExo)].sym;
            // Example: the 35th heading line must begin with the symbol of endogenous variable 1.
            if (hdg[v - 1].left(4) != sym) {
                // Said at the heading file's line, with what was expected there and
                // the file that expects it.
                result.error = ctx.sink->at(ctx.series->HdgFile, v)
                    + ctx.sink->say(QStringLiteral(": rivillä pitäisi olla mallin muuttuja %1, %2 (kuten tiedostossa %3), "
                                                   "mutta siinä on \"%4\"; kummassakin tiedostossa muuttujat ovat mallin "
                                                   "järjestyksessä"),
                                    QStringLiteral(": the line should hold the model's variable %1, %2 (as %3 has it), but "
                                                   "it holds \"%4\"; both files list the variables in the model's order"))
                          .arg(IntStr(v), sym, QFileInfo(assumptionFile).fileName(), hdg[v - 1].left(4));
                return result;
            }
        }

    // The window is fixed at three data years. With nFY 2, NNF is 5, NN1, NN3 and NNL are 3, and
    // NN2 and NNP are 4.
    m.NND = 3;
    m.NNF = m.NND + m.nFY;
    m.NN1 = m.NN3 = m.NNL = m.NNF - 2;
    m.NN2 = m.NNP = m.NNF - 1;

    for (size_t v = 1; v <= NExo; ++v) {
        m.XSym[v] = a->exo[v].sym;
        m.XTyp[v] = static_cast<std::uint8_t>(a->exo[v].typ);
        // The file's three values go to model years NNF-2..NNF (3..5 when NNF is 5).
        // PickVariableValues then sets the data years from the series and turns the years from 4
        // on into levels.
        for (size_t i = 0; i < 3; ++i)
            m.X[static_cast<size_t>(m.NNF - 2) + i][v] = a->exo[v].values[i];
    }
    for (size_t k = 1; k <= NEndo; ++k) {
        m.ZSym[k] = a->endo[k].sym;
        m.ZTyp[k] = static_cast<std::uint8_t>(a->endo[k].typ);
        m.nAlt[k] = static_cast<std::uint8_t>(a->endo[k].nAlt);
        m.Path[k] = static_cast<std::uint8_t>(a->endo[k].path);
    }
    for (size_t i = 1; i <= NTheo; ++i)
        m.BasicTheo[i] = m.Path[static_cast<size_t>(TheoEq[i])];

    if (!PickVariableValues(m, *ctx.series, *ctx.diag, *ctx.sink)) {
        result.error = ctx.series->TreFile
            + ctx.sink->say(QStringLiteral(": mallia ei voi käynnistää tämän sarjatiedoston arvoilla"),
                            QStringLiteral(": the model cannot start from this series file"));
        return result;
    }
    PickVariableHdgs(m, ctx.series->HdgLines);
    for (int i = 1; i <= m.NNF; ++i)
        for (size_t v = 1; v <= NExo; ++v)
            m.XX[static_cast<size_t>(i)][v] = m.X[static_cast<size_t>(i)][v];
    if (ctx.LogLines)
        *ctx.LogLines << QStringLiteral("[trace] BasicSolution: before the correction parameters");

    // Every year's corrections start at 0 before the file's three values fill years NNF-2..NNF,
    // and the basic forecast's CPB starts equal to them.
    for (size_t c = 1; c <= NCorr; ++c) {
        m.CPDec[c] = 1;
        m.CPY[c] = 0.0;
        m.CPSym[c] = a->corr[c].sym;
        for (int i = 1; i <= m.NNF; ++i)
            m.CP[static_cast<size_t>(i)][c] = 0.0;
        for (size_t i = 0; i < 3; ++i)
            m.CP[static_cast<size_t>(m.NNF - 2) + i][c] = a->corr[c].values[i];
        for (int i = 1; i <= m.NNF; ++i)
            m.CPB[static_cast<size_t>(i)][c] = m.CP[static_cast<size_t>(i)][c];
    }
    // XA and CPA keep the file's assumptions and corrections, so they stay as read when a later
    // Perus replaces XX and CPB.
    m.XA = m.XX;
    m.CPA = m.CPB;

    // Solved first with GetSolution. On success its forecast years become the basic solution YY,
    // BasicDone is set, and the model is solved again with Resolve, whose outcome sets result.ok.
    result.solve = GetSolution(m, m.NND, m.NNF, 1, ctx.trace);
    if (!result.solve.ok())
        return result;
    for (int i = m.NND + 1; i <= m.NNF; ++i)
        for (size_t j = 1; j <= NEndo; ++j)
            m.YY[static_cast<size_t>(i)][j] = m.Z[static_cast<size_t>(i)][j];
    m.BasicDone = true;
    result.solve = Resolve(m, ctx.trace);
    result.ok = result.solve.ok();
    return result;
}

void LoadTheory(ModelState& m, const QString& fileName, MessageSink& sink)
{
    // TheoLines is cleared first, so a file that cannot be read leaves no old lines behind when
    // Fatal is called.
    m.TheoLines.clear();
    const auto lines = readTextLines(fileName);
    if (!lines)
        Fatal(sink, fileName + sink.say(QStringLiteral(": teoriatiedostoa ei voi lukea"), QStringLiteral(": the theory file cannot be read")));
    m.TheoLines = *lines;
    // One line per alternative of each switchable equation, in the equations' order.
    int needed = 0;
    // Example: with nAlt 5, 4, 3, 2, 2 and 3 for the six equations the file needs 19 lines. Fewer
    // lines are reported but start-up goes on.
    for (size_t i = 1; i <= NTheo; ++i)
        needed += m.nAlt[static_cast<size_t>(TheoEq[i])];
    if (m.TheoLines.size() < needed)
        sink.message(fileName
                     + sink.say(QStringLiteral(": tiedostossa on %1 riviä; mallin teoriat tarvitsevat %2, yhden kutakin "
                                               "vaihtoehtoa kohti (puuttuvien teorioiden nimet jäävät tyhjiksi)"),
                                QStringLiteral(": the file has %1 lines; the model's theories need %2, one for each "
                                               "alternative (the missing theories' names stay empty)"))
                           .arg(IntStr(m.TheoLines.size()), IntStr(needed)));
}

void FillForTheoryLabels(ModelState& m)
{
    int o = 0;
    for (size_t i = 1; i <= NTheo; ++i) {
        const auto k = static_cast<size_t>(TheoEq[i]);
        const int line = o + m.Path[k];
        QString description;
        if (m.Path[k] > m.nAlt[k]) {
            // A choice without an equation says so in words, not as a theory number.
            m.TheoLabel[i] = u'(' + IntStr(m.BasicTheo[i]) + QStringLiteral(") ") + m.HeldValueText;
        } else {
            if (line >= 1 && line <= m.TheoLines.size()) {
                description = m.TheoLines[line - 1];
                const qsizetype sc = description.indexOf(u';');
                if (sc >= 0)
                    description.truncate(sc);
            }
            // The label reads "(basic) path/alternatives" and then the line's text up to any
            // semicolon, for example "(2) 1/3 " and the text. A line outside the file gives no
            // text.
            m.TheoLabel[i] = u'(' + IntStr(m.BasicTheo[i]) + QStringLiteral(") ") + IntStr(m.Path[k]) + u'/'
                + IntStr(m.nAlt[k]) + u' ' + description;
        }
        m.TheoOffset[i] = o;
        o += m.nAlt[k];
    }
    // TheoCode mirrors Path at each switchable equation.
    for (size_t i = 1; i <= NTheo; ++i)
        m.TheoCode[i] = m.Path[static_cast<size_t>(TheoEq[i])];
}

void CycleTheory(ModelState& m, int k)
{
    // Every choice the theory menu can make is reachable: the equation's theories,
    // then the choice without an equation where a preset has one.
    const auto e = static_cast<size_t>(TheoEq[static_cast<size_t>(k)]);
    // Example: if wages have 3 alternatives and a preset holds 4, the choice cycles 1, 2, 3, 4 and
    // then back to 1.
    int last = m.nAlt[e];
    for (const auto& preset : TheoryPresets)
        last = std::max(last, preset[static_cast<size_t>(k - 1)]);
    m.Path[e] = static_cast<std::uint8_t>(m.Path[e] + 1);
    if (m.Path[e] > last)
        m.Path[e] = 1;
    FillForTheoryLabels(m);
}

void SetGrowth(ModelState& m, int year, int v, double pct)
{
    const auto y = static_cast<size_t>(year), uv = static_cast<size_t>(v);
    // The following year's ratio is kept only when there is a following year and the current level
    // is not 0, since the ratio divides by it. Example: 100, 110, 121 with 5 % gives 105 and
    // 115.5, so the following year still grows by 10 %.
    const bool keepNext = year < m.NNF && m.X[y][uv] != 0.0;
    const double q = keepNext ? m.X[y + 1][uv] / m.X[y][uv] : 0.0;
    m.X[y][uv] = (pct / 100.0 + 1.0) * m.X[y - 1][uv];
    if (keepNext)
        m.X[y + 1][uv] = q * m.X[y][uv];
}

void ResetTheories(ModelState& m)
{
    for (size_t k = 1; k <= NTheo; ++k)
        m.Path[static_cast<size_t>(TheoEq[k])] = static_cast<std::uint8_t>(m.BasicTheo[k]);
    FillForTheoryLabels(m);
}

QStringList AllTheoryCodes(const ModelState& m)
{
    // Starts from one empty code and extends each code by every alternative of the next equation,
    // so the count is the product of the nAlt. 5, 4, 3, 2, 2 and 3 give 720 codes, and an nAlt of
    // 0 gives none.
    QStringList codes{QString()};
    for (size_t i = 1; i <= NTheo; ++i) {
        QStringList longer;
        const int n = m.nAlt[static_cast<size_t>(TheoEq[i])];
        for (const QString& prefix : codes)
            for (int a = 1; a <= n; ++a)
                longer << prefix + QString::number(a);
        codes = longer;
    }
    return codes;
}

ModelState BasicForecastState(const ModelState& m)
{
    // A copy whose alternative is the basic forecast: assumptions XX, corrections CPB and solution
    // YY in Z. A BasicTheo of 0 leaves that equation's current Path.
    ModelState basic = m;
    basic.X = m.XX;
    basic.CP = m.CPB;
    basic.Z = m.YY;
    // The basic forecast's theories, a choice without an equation (a preset's) too.
    for (size_t k = 1; k <= NTheo; ++k)
        if (m.BasicTheo[k] > 0)
            basic.Path[static_cast<size_t>(TheoEq[k])] = static_cast<std::uint8_t>(m.BasicTheo[k]);
    return basic;
}

QString TheoryCodeRefusal(const ModelState& m, const QString& code, const MessageSink* sink)
{
    // Finnish only with a sink set to a language other than English; without a sink the message is
    // in English.
    auto say = [sink](const char16_t* fi, const char16_t* en) {
        return QString::fromUtf16(sink && !sink->english ? fi : en);
    };
    if (code.size() != NTheo)
        return say(u"teoriakoodissa on kuusi numeroa, yksi kullekin: kulutus, investoinnit, vienti, tuonti, hinnat ja "
                   u"palkat (esimerkiksi 221112); nyt \"%1\"",
                   u"a theory code has six digits, one for each of consumption, investment, exports, imports, prices and "
                   u"wages (for example 221112); got \"%1\"")
            .arg(code);
    for (size_t i = 1; i <= NTheo; ++i) {
        const QChar c = code[static_cast<qsizetype>(i - 1)];
        const int offered = m.nAlt[static_cast<size_t>(TheoEq[i])];
        // The highest digit allowed is the model's limit, lowered to the file's nAlt when that is
        // set.
        const int most = offered > 0 ? std::min(offered, TheoAlternatives[i]) : TheoAlternatives[i];
        const int d = c.unicode() - u'0';
        // A digit the Theory menu's ready combinations set (wages 4: the equation
        // not in use) is one the program can save, so it is taken back too.
        bool preset = false;
        QString extra; // such a digit, named in the message
        // A digit passes as a preset one when any ready combination holds it at this position.
        // Example: wages allow 3 and the presets hold 4, so 4 passes, while 5 is refused with the
        // message adding "or 4".
        for (const auto& p : TheoryPresets) {
            preset = preset || p[i - 1] == d;
            if (p[i - 1] > most)
                extra = QString::number(p[i - 1]);
        }
        // A character outside 1..9 is refused, even one a preset holds.
        if (c < u'1' || c > u'9' || (d > most && !preset)) {
            QString why = say(u"teoriakoodin \"%1\" numeron %2 pitää olla 1–%3 (yhtälön %4 vaihtoehdot)",
                              u"digit %2 of the theory code \"%1\" must be 1 to %3 (the alternatives of %4)")
                              .arg(code, IntStr(static_cast<long long>(i)), IntStr(most), m.ZSym[static_cast<size_t>(TheoEq[i])]);
            if (!extra.isEmpty())
                why += say(u" tai %1 (yhtälö ei käytössä)", u" or %1 (the equation not in use)").arg(extra);
            return why;
        }
    }
    return QString();
}

bool SetTheoryCode(ModelState& m, const QString& code, QString* error)
{
    *error = TheoryCodeRefusal(m, code);
    if (!error->isEmpty())
        return false;
    // Path is written only after the whole code has passed; the labels and TheoCode are not
    // refreshed here.
    for (size_t i = 1; i <= NTheo; ++i)
        m.Path[static_cast<size_t>(TheoEq[i])] = static_cast<std::uint8_t>(code[static_cast<qsizetype>(i - 1)].unicode() - u'0');
    return true;
}

QString ModelState::theoryCode() const
{
    QString s;
    // The digits follow TheoEq's order: consumption, investment, exports, imports, prices, wages.
    for (size_t i = 1; i <= NTheo; ++i)
        s += QString::number(Path[static_cast<size_t>(TheoEq[i])]);
    return s;
}

} // namespace vemla
