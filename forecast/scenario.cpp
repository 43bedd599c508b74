/*
 * Converts between the model's forecast and scenario text files, and applies scenarios to a
 * session. ScenarioOfSession captures the forecast-year exogenous values that differ from XA, plus
 * the correction parameters that differ from CPA. ScenarioFileLines writes these under [scenario],
 * [assumptions], [corrections] and [policy], and ParseScenario reads them back, keeping each
 * line's number. ScenarioProblems runs the assumptions on a copy of the model and lists every
 * problem sorted by line. ApplyScenario solves the basic forecast and applies the same assumptions
 * to the live run, skipping those ScenarioProblems would name. Both walk assumptions in year order
 * through appliedLevel, so a growth builds on the year before as already set.
 */
#include "forecast/scenario.h"

#include "core/helpers.h"
#include "core/textio.h"
#include "model/setup.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace vemla {

namespace {

// The shortest text that reads back as the same double.
QString numberText(double v)
{
    // std::to_chars without a format gives the shortest text that round-trips; 64 bytes holds any
    // double.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
}

// The shortest decimal within a hair (1e-10 relative) of v: a growth that the
// saved level pins down exactly reads "4", not "3.9999999999999996".
double tidy(double v)
{
    // Tries 1 to 17 significant digits. For example, 3.9999999999999996 at p=1 prints "4", and |4
    // - v| is about 4e-16, within 1e-10 × 4, so 4 is returned. At 17 digits any double reads back
    // exactly.
    for (int p = 1; p <= 17; ++p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", p, v);
        const double d = std::strtod(buf, nullptr);
        if (std::fabs(d - v) <= 1e-10 * std::max(1.0, std::fabs(v)))
            return d;
    }
    return v;
}

// A number as a teacher may write it: a decimal point or comma, a sign, an exponent.
std::optional<double> readNumber(QString text)
{
    // A comma becomes a point, so "2,5" reads as 2.5. The leading '+' is dropped because
    // std::from_chars does not accept a plus sign.
    text = text.trimmed();
    text.replace(u',', u'.');
    text.replace(QChar(0x2212), u'-'); // the minus sign of a word processor
    if (text.startsWith(u'+'))
        text.remove(0, 1);
    // Characters outside Latin-1 become '?' in toLatin1, which from_chars then refuses. An
    // embedded NUL is refused outright.
    const QByteArray b = text.toLatin1();
    if (b.isEmpty() || text.contains(QChar(0)))
        return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
    // The whole text must be consumed and the result finite, so "2.5x", "inf" and "nan" give
    // nullopt.
    if (r.ec != std::errc() || r.ptr != b.constData() + b.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The number (1..count) of a symbol in a table of symbols, case aside; 0 when none.
template <typename Symbols> int symbolIndex(const Symbols& symbols, int count, const QString& sym)
{
    // Symbols are indexed from 1 and compared trimmed and case-insensitively; the first match
    // wins, and 0 means the symbol is absent.
    for (int k = 1; k <= count; ++k)
        if (symbols[static_cast<size_t>(k)].trimmed().compare(sym, Qt::CaseInsensitive) == 0)
            return k;
    return 0;
}

int exoIndex(const ModelState& m, const QString& sym)
{
    return symbolIndex(m.XSym, NExo, sym);
}

int corrIndex(const ModelState& m, const QString& sym)
{
    return symbolIndex(m.CPSym, NCorr, sym);
}

// Which of two words a value is, case aside: 0 the first, 1 the second, -1 neither.
int whichWord(const QString& value, const char* first, const char* second)
{
    if (value.compare(QLatin1String(first), Qt::CaseInsensitive) == 0)
        return 0;
    return value.compare(QLatin1String(second), Qt::CaseInsensitive) == 0 ? 1 : -1;
}

// Model year of a calendar year.
int modelYear(const ModelState& m, int year)
{
    // Calendar years count from calendarYear(0). If that is 1990, the calendar year 2004 is model
    // year 14.
    return year - m.calendarYear(0);
}

QString yearsText(int first, int last)
{
    // Joins the two years with an en dash (U+2013).
    return IntStr(first) + QChar(0x2013) + IntStr(last);
}

// Whether a growth line's saved level is the growth on the base it is applied to.
bool levelAgrees(double base, double level, double growth)
{
    // The tolerance is relative to the growth, with a floor of 1e-9 for growths smaller than 1 in
    // magnitude.
    return std::fabs(PctChange(base, level) - growth) <= 1e-9 * std::max(1.0, std::fabs(growth));
}

// The level an assumption line gives on the values it is applied to (`base` the
// level of the year before): a growth line's saved level while it agrees with the
// growth, else the growth on the base; a level line its value. *byGrowth tells
// whether the growth was used (the editor's rule then keeps the next year's growth).
double appliedLevel(const ScenarioAssumption& a, double base, bool* byGrowth)
{
    *byGrowth = a.growth && !(a.level && levelAgrees(base, *a.level, a.value));
    // Example: "X 2004 = 4 % level 104" on a base of 100 agrees, so the saved 104 is returned with
    // *byGrowth false. On a base of 110 it disagrees, so the growth is used: (4/100 + 1) × 110 =
    // 114.4.
    if (*byGrowth)
        return (a.value / 100.0 + 1.0) * base;
    // A growth line reaches here only with a saved level that agrees; a level line returns its
    // value as the level.
    return a.growth ? *a.level : a.value;
}

// The assumptions in the order they are applied: by year, in the file's order within
// a year (a growth builds on the year before).
std::vector<const ScenarioAssumption*> inYearOrder(const Scenario& s)
{
    // The pointers refer into s.assumptions and stay valid only while s is alive and its list
    // unchanged.
    std::vector<const ScenarioAssumption*> order;
    for (const ScenarioAssumption& a : s.assumptions)
        order.push_back(&a);
    // stable_sort keeps the file's order within a year, so when one variable has two lines for the
    // same year, the later line is applied last.
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) { return a->year < b->year; });
    return order;
}

} // namespace

QString InLanguage(const std::array<QString, 2>& texts, bool english)
{
    const QString& own = texts[english ? 1 : 0];
    // Falls back to the other language's text when this language's is empty; when both are empty,
    // the result is empty.
    return own.isEmpty() ? texts[english ? 0 : 1] : own;
}

QString Scenario::titleIn(bool english) const
{
    return InLanguage(title, english);
}

QString Scenario::descriptionIn(bool english) const
{
    return InLanguage(description, english);
}

bool Scenario::sameContent(const Scenario& o) const
{
    auto sameA = [](const ScenarioAssumption& a, const ScenarioAssumption& b) {
        return a.sym == b.sym && a.year == b.year && a.savedLevel() == b.savedLevel();
    };
    auto sameC = [](const ScenarioCorrection& a, const ScenarioCorrection& b) {
        return a.sym == b.sym && a.year == b.year && a.value == b.value;
    };
    // easy is compared only when environment is nonzero, matching the writer, which emits mode
    // only with an environment. Both lists are compared in order. program, dataSet and the line
    // numbers do not count toward equal content.
    return title == o.title && description == o.description && theory == o.theory && exact == o.exact
        && correctionsOff == o.correctionsOff && environment == o.environment && (environment == 0 || easy == o.easy)
        && std::equal(assumptions.begin(), assumptions.end(), o.assumptions.begin(), o.assumptions.end(), sameA)
        && std::equal(corrections.begin(), corrections.end(), o.corrections.begin(), o.corrections.end(), sameC);
}

QString DataSetFingerprint(const Session& session)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashes the bytes of both data files in turn. If either cannot be opened the result is empty,
    // which callers treat as having no fingerprint.
    for (const QString& file : {session.treFile(), session.assumptionFile()}) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        hash.addData(f.readAll());
    }
    // The result is the calendar year of row NND, a space, and the first 16 hex digits of the
    // SHA-256 hash.
    return IntStr(session.model.calendarYear(session.model.NND)) + u' '
        + QString::fromLatin1(hash.result().toHex().left(16));
}

Scenario ScenarioOfSession(const Session& session, int environment, bool easy, bool withDataSet)
{
    const ModelState& m = session.model;
    Scenario s;
    s.title = session.scenario.title;
    s.description = session.scenario.description;
    s.program = QString::fromLatin1(ProgramVersion);
    if (withDataSet)
        s.dataSet = DataSetFingerprint(session);
    s.theory = m.theoryCode();
    s.exact = m.Exact;
    s.environment = environment;
    s.easy = easy;
    // Only the forecast rows NND+1 through NNF are scanned, and only values that differ from the
    // data set's XA become assumptions.
    for (int y = m.NND + 1; y <= m.NNF; ++y) {
        const auto uy = static_cast<size_t>(y);
        for (int v = 1; v <= NExo; ++v) {
            const auto uv = static_cast<size_t>(v);
            if (m.X[uy][uv] == m.XA[uy][uv])
                continue;
            ScenarioAssumption a;
            a.sym = m.XSym[uv].trimmed();
            a.year = m.calendarYear(y);
            // A percent variable is saved as a growth only over a nonzero previous level (beyond
            // 1e-14), since a growth from zero gives no level.
            a.growth = m.XTyp[uv] == 1 && std::fabs(m.X[uy - 1][uv]) > 1e-14;
            if (a.growth) {
                // The growth is tidied for the file, and the exact level is kept beside it, so
                // reading it back on the same base restores the level exactly through levelAgrees.
                a.value = tidy(PctChange(m.X[uy - 1][uv], m.X[uy][uv]));
                a.level = m.X[uy][uv];
            } else {
                a.value = m.X[uy][uv];
            }
            s.assumptions.push_back(a);
        }
    }
    // Corrections: all off, or those that differ from the data set's.
    bool allZero = true, dataZero = true;
    // Checks the last three forecast rows, NNF-2 through NNF. "off" is chosen only when every
    // current value is zero but some data-set value is not; when both are all zero, "data" already
    // means zero.
    for (int y = m.NNF - 2; y <= m.NNF; ++y)
        for (size_t j = 1; j <= NCorr; ++j) {
            allZero = allZero && m.CP[static_cast<size_t>(y)][j] == 0.0;
            dataZero = dataZero && m.CPA[static_cast<size_t>(y)][j] == 0.0;
        }
    s.correctionsOff = allZero && !dataZero;
    if (!s.correctionsOff)
        for (int y = m.NNF - 2; y <= m.NNF; ++y)
            for (size_t j = 1; j <= NCorr; ++j) {
                const double v = m.CP[static_cast<size_t>(y)][j];
                if (v != m.CPA[static_cast<size_t>(y)][j])
                    s.corrections.push_back({m.CPSym[j].trimmed(), m.calendarYear(y), v, 0});
            }
    return s;
}

QStringList ScenarioFileLines(const Scenario& s)
{
    QStringList out;
    // The header starts with '#', so the parser skips it.
    out << QStringLiteral("# Vemla-skenaario / Vemla scenario (ennustetyöpöydän ohje / the forecast workbench's help)");
    out << QStringLiteral("[scenario]");
    out << QStringLiteral("format = ") + IntStr(ScenarioFormat);
    // Index 0 takes no suffix and index 1 takes ".en", matching the parser's title/title.en and
    // description/description.en keys.
    static const char* const suffix[] = {"", ".en"};
    for (size_t l = 0; l < 2; ++l) {
        // A title is kept on one line because each value ends at the end of its line.
        if (!s.title[l].isEmpty())
            out << QStringLiteral("title") + QString::fromLatin1(suffix[l]) + QStringLiteral(" = ")
                    + QString(s.title[l]).replace(u'\n', u' ').trimmed();
    }
    for (size_t l = 0; l < 2; ++l) {
        if (s.description[l].isEmpty())
            continue;
        // Each description line becomes its own key. A blank line becomes "description =", which
        // the parser reads back as an empty line.
        for (const QString& line : s.description[l].split(u'\n'))
            out << (QStringLiteral("description") + QString::fromLatin1(suffix[l]) + QStringLiteral(" = ") + line.trimmed())
                       .trimmed();
    }
    if (!s.program.isEmpty())
        out << QStringLiteral("program = ") + s.program;
    if (!s.dataSet.isEmpty())
        out << QStringLiteral("data = ") + s.dataSet;
    out << QStringLiteral("theory = ") + s.theory;
    // These words are the ones whichWord accepts in the parser: "exact" counts as 1 for solution,
    // and "off" as 1 for corrections.
    out << QStringLiteral("solution = ") + (s.exact ? QStringLiteral("exact") : QStringLiteral("sweeps"));
    out << QStringLiteral("corrections = ") + (s.correctionsOff ? QStringLiteral("off") : QStringLiteral("data"));
    out << QString() << QStringLiteral("[assumptions]");
    out << QStringLiteral("# tunnus vuosi = arvo (%: kasvu edellisestä vuodesta, muuten taso) [level: tallennettu taso]");
    out << QStringLiteral("# symbol year = value (%: growth over the year before, else the level) [level: the level saved]");
    for (const ScenarioAssumption& a : s.assumptions) {
        // A growth line is written "SYM YEAR = g %" with " level L" when a level is known; a level
        // line carries only its value.
        QString line = a.sym + u' ' + IntStr(a.year) + QStringLiteral(" = ") + numberText(a.value);
        if (a.growth) {
            line += QStringLiteral(" %");
            if (a.level)
                line += QStringLiteral(" level ") + numberText(*a.level);
        }
        out << line;
    }
    if (!s.corrections.empty()) {
        out << QString() << QStringLiteral("[corrections]");
        for (const ScenarioCorrection& c : s.corrections)
            out << c.sym + u' ' + IntStr(c.year) + QStringLiteral(" = ") + numberText(c.value);
    }
    // The [policy] section is written only for a positive environment, which the parser requires
    // to be at least 1.
    if (s.environment > 0) {
        out << QString() << QStringLiteral("[policy]");
        out << QStringLiteral("environment = ") + IntStr(s.environment);
        out << QStringLiteral("mode = ") + (s.easy ? QStringLiteral("easy") : QStringLiteral("difficult"));
    }
    return out;
}

std::optional<Scenario> ParseScenario(const QStringList& lines, const QString& fileName, const MessageSink& sink,
                                      QString* error)
{
    Scenario s;
    QString section;
    bool sawFormat = false;
    bool sawScenario = false;
    // Keys of [scenario] and [policy] are stored as "section/key" to refuse repeats. Description
    // keys are stored bare, only to tell whether that description has begun.
    std::set<QString> seen;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const int lineNo = static_cast<int>(n) + 1;
        // error is dereferenced, so it must not be null. The message carries the file and line
        // through sink.at, and nullopt converts to the optional return type.
        auto fail = [&](const QString& fi, const QString& en) {
            *error = sink.at(fileName, lineNo) + QStringLiteral(": ") + sink.say(fi, en);
            return std::nullopt;
        };
        const QString line = lines[n].trimmed();
        // Lines are trimmed first, so blank and '#' lines are skipped wherever they occur.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                return fail(QStringLiteral("osion nimen pitää päättyä merkkiin ]"), QStringLiteral("a section name must end with ]"));
            // Section names are trimmed and lowercased, so "[ Scenario ]" is accepted.
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            static const QStringList known{QStringLiteral("scenario"), QStringLiteral("assumptions"),
                                           QStringLiteral("corrections"), QStringLiteral("policy")};
            if (!known.contains(section))
                return fail(QStringLiteral("tuntematon osio [%1] (osiot ovat [scenario], [assumptions], [corrections] ja [policy])")
                                .arg(section),
                            QStringLiteral("unknown section [%1] (the sections are [scenario], [assumptions], [corrections] and [policy])")
                                .arg(section));
            sawScenario = sawScenario || section == QStringLiteral("scenario");
            continue;
        }
        // Splits at the first '=', so a value such as a title may itself contain '='.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            return fail(QStringLiteral("rivillä pitää olla muotoa \"avain = arvo\""),
                        QStringLiteral("the line must be of the form \"key = value\""));
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (section.isEmpty())
            return fail(QStringLiteral("rivi ennen ensimmäistä osiota (tiedosto alkaa rivillä [scenario])"),
                        QStringLiteral("a line before the first section (the file starts with [scenario])"));
        if (section == QStringLiteral("scenario") || section == QStringLiteral("policy")) {
            const QString k = key.toLower();
            // Description keys may repeat; each occurrence adds a line.
            if (k != QStringLiteral("description") && k != QStringLiteral("description.en")) {
                if (seen.count(section + u'/' + k))
                    return fail(QStringLiteral("avain \"%1\" toistuu").arg(key), QStringLiteral("the key \"%1\" is repeated").arg(key));
                seen.insert(section + u'/' + k);
            }
            if (section == QStringLiteral("policy")) {
                if (k == QStringLiteral("environment")) {
                    bool ok = false;
                    s.environment = value.toInt(&ok);
                    s.environmentLine = lineNo;
                    // Only the lower bound is checked here; ScenarioProblems reports environments
                    // above 6.
                    if (!ok || s.environment < 1)
                        return fail(QStringLiteral("ympäristö on luku 1–6"), QStringLiteral("the environment is a number 1-6"));
                } else if (k == QStringLiteral("mode")) {
                    const int word = whichWord(value, "easy", "difficult");
                    s.easy = word == 0;
                    if (word < 0)
                        return fail(QStringLiteral("pelitapa on easy tai difficult"), QStringLiteral("the mode is easy or difficult"));
                } else {
                    return fail(QStringLiteral("tuntematon avain \"%1\" (osiossa [policy] ovat environment ja mode)").arg(key),
                                QStringLiteral("unknown key \"%1\" ([policy] has environment and mode)").arg(key));
                }
                continue;
            }
            if (k == QStringLiteral("format")) {
                bool ok = false;
                const int f = value.toInt(&ok);
                // The format must be a positive integer no larger than ScenarioFormat; an empty or
                // non-numeric value fails toInt.
                if (!ok || f < 1)
                    return fail(QStringLiteral("muodon numero puuttuu"), QStringLiteral("the format number is missing"));
                if (f > ScenarioFormat)
                    return fail(QStringLiteral("tiedosto on tehty uudemmalla ohjelmalla (muoto %1; tämä ohjelma lukee muotoa %2)")
                                    .arg(f)
                                    .arg(ScenarioFormat),
                                QStringLiteral("the file was made by a newer program (format %1; this program reads format %2)")
                                    .arg(f)
                                    .arg(ScenarioFormat));
                sawFormat = true;
            } else if (k == QStringLiteral("title")) {
                s.title[0] = value;
            } else if (k == QStringLiteral("title.en")) {
                s.title[1] = value;
            } else if (k == QStringLiteral("description") || k == QStringLiteral("description.en")) {
                QString& d = s.description[k.endsWith(QStringLiteral(".en")) ? 1 : 0];
                // A newline separates lines only after the first line of this key, so a
                // description whose first lines are empty keeps them. Example: "description ="
                // then "description = a" gives "\na".
                d += (d.isEmpty() && !seen.count(k) ? QString() : QStringLiteral("\n")) + value;
                seen.insert(k);
            } else if (k == QStringLiteral("program")) {
                s.program = value;
            } else if (k == QStringLiteral("data")) {
                s.dataSet = value;
                s.dataSetLine = lineNo;
            } else if (k == QStringLiteral("theory")) {
                s.theory = value;
                s.theoryLine = lineNo;
            } else if (k == QStringLiteral("solution")) {
                const int word = whichWord(value, "sweeps", "exact");
                s.exact = word == 1;
                if (word < 0)
                    return fail(QStringLiteral("ratkaisu on sweeps (1 %:n sääntö) tai exact (tarkka ratkaisu)"),
                                QStringLiteral("the solution is sweeps (the 1 % rule) or exact (the exact solution)"));
            } else if (k == QStringLiteral("corrections")) {
                const int word = whichWord(value, "data", "off");
                s.correctionsOff = word == 1;
                if (word < 0)
                    return fail(QStringLiteral("korjausparametrit ovat data (aineiston omat) tai off (kaikki nollia)"),
                                QStringLiteral("the corrections are data (the data set's own) or off (all zero)"));
            } else {
                return fail(QStringLiteral("tuntematon avain \"%1\"").arg(key), QStringLiteral("unknown key \"%1\"").arg(key));
            }
            continue;
        }
        // [assumptions] and [corrections]: "SYM YEAR = value ...".
        const QStringList parts = key.split(u' ', Qt::SkipEmptyParts);
        bool yearOk = false;
        const int year = parts.size() == 2 ? parts[1].toInt(&yearOk) : 0;
        if (parts.size() != 2 || !yearOk)
            return fail(QStringLiteral("avaimen pitää olla muuttujan tunnus ja vuosi, esimerkiksi \"CECF 2004\""),
                        QStringLiteral("the key must be a variable's symbol and a year, for example \"CECF 2004\""));
        const QString sym = parts[0].toUpper();
        QStringList words = value.split(u' ', Qt::SkipEmptyParts);
        // "2.5%" as well as "2.5 %".
        if (!words.isEmpty() && words[0].size() > 1 && words[0].endsWith(u'%')) {
            words[0].chop(1);
            words.insert(1, QStringLiteral("%"));
        }
        const std::optional<double> v = words.isEmpty() ? std::nullopt : readNumber(words[0]);
        if (!v)
            return fail(QStringLiteral("%1 %2: arvo \"%3\" ei ole luku").arg(sym, IntStr(year), value),
                        QStringLiteral("%1 %2: the value \"%3\" is not a number").arg(sym, IntStr(year), value));
        if (section == QStringLiteral("corrections")) {
            if (words.size() != 1)
                return fail(QStringLiteral("%1 %2: korjausparametrilla on vain arvo").arg(sym, IntStr(year)),
                            QStringLiteral("%1 %2: a correction parameter has a value only").arg(sym, IntStr(year)));
            s.corrections.push_back({sym, year, *v, lineNo});
            continue;
        }
        ScenarioAssumption a;
        a.sym = sym;
        a.year = year;
        a.value = *v;
        a.line = lineNo;
        qsizetype w = 1;
        // The value may be followed by "%" and then "level L". "level" is recognised only after
        // "%", and only when a word follows it; anything left over fails at the check below.
        if (w < words.size() && words[w] == QStringLiteral("%")) {
            a.growth = true;
            ++w;
            if (w + 1 < words.size() && words[w].compare(QStringLiteral("level"), Qt::CaseInsensitive) == 0) {
                a.level = readNumber(words[w + 1]);
                if (!a.level)
                    return fail(QStringLiteral("%1 %2: taso \"%3\" ei ole luku").arg(sym, IntStr(year), words[w + 1]),
                                QStringLiteral("%1 %2: the level \"%3\" is not a number").arg(sym, IntStr(year), words[w + 1]));
                w += 2;
            }
        }
        if (w != words.size())
            return fail(QStringLiteral("%1 %2: arvon jälkeen voi olla vain %-merkki ja \"level\" tasoineen").arg(sym, IntStr(year)),
                        QStringLiteral("%1 %2: after the value may come only a % sign and \"level\" with its level").arg(sym, IntStr(year)));
        s.assumptions.push_back(a);
    }
    // Reached only after every line parsed. Because format is read only inside [scenario], a file
    // without a format line is refused even when the rest is valid.
    if (!sawScenario || !sawFormat) {
        *error = fileName
            + sink.say(QStringLiteral(": tiedosto ei ole Vemla-skenaario (siitä puuttuu osio [scenario] ja sen rivi format = 1)"),
                       QStringLiteral(": the file is not a Vemla scenario (it lacks the section [scenario] with its line format = 1)"));
        return std::nullopt;
    }
    return s;
}

std::optional<Scenario> ReadScenarioFile(const QString& path, const MessageSink& sink, QString* error)
{
    // A scenario is a short text: anything much longer is not one.
    if (QFileInfo(path).size() > 1 << 20) {
        *error = path + sink.say(QStringLiteral(": tiedosto on liian suuri skenaarioksi"), QStringLiteral(": the file is too large for a scenario"));
        // Files larger than 1 MiB (1 << 20 bytes) are refused before any reading.
        return std::nullopt;
    }
    const auto lines = readTextLines(path);
    if (!lines) {
        *error = path + sink.cannotRead();
        return std::nullopt;
    }
    // Parse messages name the file by its name only, without its directory.
    return ParseScenario(*lines, QFileInfo(path).fileName(), sink, error);
}

bool WriteScenarioFile(const QString& path, const Scenario& scenario, QString* error)
{
    return writeTextFileAtomic(path, ScenarioFileLines(scenario), error);
}

QStringList ScenarioProblems(const Session& session, const Scenario& s, const QString& fileName)
{
    const ModelState& m = session.model;
    const MessageSink& sink = session.sink();
    // Gathered with their lines and given in the file's order.
    std::vector<std::pair<int, QString>> problems;
    // A line of 0 marks a problem with no source line, which is reported with the file name alone.
    auto add = [&](int line, const QString& text) {
        problems.emplace_back(line, (line > 0 ? sink.at(fileName, line) : fileName) + QStringLiteral(": ") + text);
    };
    if (!s.dataSet.isEmpty()) {
        // Compared only when the file names a data set; an unreadable data set here gives an empty
        // fingerprint, which then differs.
        const QString here = DataSetFingerprint(session);
        if (s.dataSet != here)
            add(s.dataSetLine, sink.say(QStringLiteral("skenaario on tehty toisella aineistolla (%1; tämän työhakemiston aineisto on %2), "
                                              "joten sen oletukset eivät välttämättä tarkoita tässä samaa"),
                               QStringLiteral("the scenario was made on another data set (%1; this work directory's is %2), so "
                                              "its assumptions may not mean the same here"))
                          .arg(s.dataSet, here));
    }
    if (!s.theory.isEmpty())
        if (const QString why = TheoryCodeRefusal(m, s.theory, &sink); !why.isEmpty())
            add(s.theoryLine, why);
    // first and last bound the forecast years, NND+1 through NNF, in calendar years.
    const int first = m.calendarYear(m.NND + 1), last = m.calendarYear(m.NNF);
    // The assumptions are checked in the order they are applied, from the data set's.
    ModelState sim = m;
    // The check works on a copy whose X and XX are reset to XA, so the session is untouched and
    // each line is judged as if applied to the data set's values.
    sim.X = sim.XA;
    sim.XX = sim.XA;
    for (const ScenarioAssumption* a : inYearOrder(s)) {
        const int v = exoIndex(m, a->sym);
        if (v == 0) {
            add(a->line, sink.say(QStringLiteral("aineistossa ei ole muuttujaa %1 (mallin oletukset ovat sen eksogeeniset muuttujat)"),
                               QStringLiteral("the data have no variable %1 (the assumptions are the model's exogenous variables)"))
                          .arg(a->sym));
            continue;
        }
        if (a->year < first || a->year > last) {
            add(a->line, sink.say(QStringLiteral("%1 %2: ennustevuodet ovat %3"), QStringLiteral("%1 %2: the forecast years are %3"))
                          .arg(a->sym, IntStr(a->year), yearsText(first, last)));
            continue;
        }
        const int y = modelYear(m, a->year);
        const auto uy = static_cast<size_t>(y), uv = static_cast<size_t>(v);
        bool byGrowth = false;
        // The base is the year before in sim, which already holds earlier accepted lines, so a
        // growth here builds on them.
        const double level = appliedLevel(*a, sim.X[uy - 1][uv], &byGrowth);
        // A refused line is reported and not applied, so later growths of that variable build on
        // the value left unchanged.
        if (const QString why = AssumptionRefusal(sim, sink, y, v, level); !why.isEmpty()) {
            add(a->line, why);
            continue;
        }
        // A growth goes through SetGrowth; otherwise the level is stored directly.
        if (byGrowth)
            SetGrowth(sim, y, v, a->value);
        else
            sim.X[uy][uv] = level;
    }
    // Correction years are the last three forecast years. For example, if last is 2005, they are
    // 2003–2005.
    for (const ScenarioCorrection& c : s.corrections) {
        if (corrIndex(m, c.sym) == 0)
            add(c.line, sink.say(QStringLiteral("mallissa ei ole korjausparametria %1"), QStringLiteral("the model has no correction parameter %1"))
                          .arg(c.sym));
        else if (c.year < m.calendarYear(m.NNF - 2) || c.year > last)
            add(c.line, sink.say(QStringLiteral("%1 %2: korjausparametrien vuodet ovat %3"),
                               QStringLiteral("%1 %2: the correction parameters' years are %3"))
                          .arg(c.sym, IntStr(c.year), yearsText(m.calendarYear(m.NNF - 2), last)));
    }
    if (s.environment > 6)
        add(s.environmentLine, sink.say(QStringLiteral("politiikkapelin ympäristöt ovat 1–6, ei %1"),
                           QStringLiteral("the policy game's environments are 1-6, not %1"))
                      .arg(s.environment));
    // Sorted by line, with line-0 problems first; problems on one line keep the order they were
    // found in.
    std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& [line, text] : problems)
        texts << text;
    return texts;
}

bool ApplyScenario(Session& session, const Scenario& s, QString* error, const std::function<void()>& afterBasic)
{
    ModelRun& run = session.run;
    const ModelRun::Batch batch(run);
    // Starts from the basic solution of the data set. An error or failed solve there returns
    // before anything from the scenario is applied.
    const BasicSolutionResult basic = run.basicFromDataSet();
    if (!basic.error.isEmpty() || !basic.solve.ok()) {
        *error = !basic.error.isEmpty() ? basic.error : SolveFaultMessage(session.model, basic.solve, session.Lang);
        return false;
    }
    // Runs after the basic solution and before any of the scenario's changes.
    if (afterBasic)
        afterBasic();
    const ModelState& m = session.model;
    // A theory code that TheoryCodeRefusal accepts is read as its first NTheo characters' digit
    // values. A refused code leaves the theories as the basic solution set them.
    if (!s.theory.isEmpty() && TheoryCodeRefusal(m, s.theory).isEmpty()) {
        std::array<int, NTheo> digits{};
        for (int k = 0; k < NTheo; ++k)
            digits[static_cast<size_t>(k)] = s.theory[k].digitValue();
        run.setTheories(digits);
    }
    // Clearing comes first, so listed corrections are then set on top of zeros.
    if (s.correctionsOff)
        run.clearCorrections();
    for (const ScenarioCorrection& c : s.corrections) {
        const int j = corrIndex(m, c.sym), y = modelYear(m, c.year);
        // Unknown symbols and years outside NNF-2..NNF are skipped, the same cases
        // ScenarioProblems reports.
        if (j > 0 && y >= m.NNF - 2 && y <= m.NNF)
            run.setCorrection(y, j, c.value);
    }
    // What ScenarioProblems names (a variable the data lack, a year outside the
    // forecast, a value the variable cannot take) is left out.
    for (const ScenarioAssumption* a : inYearOrder(s)) {
        const int v = exoIndex(m, a->sym), y = modelYear(m, a->year);
        if (v == 0 || y <= m.NND || y > m.NNF)
            continue;
        const auto uy = static_cast<size_t>(y), uv = static_cast<size_t>(v);
        bool byGrowth = false;
        // m refers to session.model, read again for each line, so a growth uses the previous
        // year's value as it now stands in the run.
        const double level = appliedLevel(*a, m.X[uy - 1][uv], &byGrowth);
        if (!run.assumptionRefusal(y, v, level).isEmpty())
            continue;
        if (byGrowth)
            run.setAssumptionGrowth(y, v, a->value);
        else
            run.setAssumption(y, v, level);
    }
    // The title and description are taken over only once the basic solve has succeeded and the
    // assumptions are set.
    session.scenario.title = s.title;
    session.scenario.description = s.description;
    // The exact solution's last digits depend on the solution it starts from, which
    // settles after one solve under the setting: the alternative is solved once
    // more, so that it has the digits every later solve of it gives.
    SolveResult r = s.exact ? run.setExact(true) : run.solve();
    if (r.ok() && s.exact)
        r = run.solve();
    // The error describes whichever solve failed: the first, or the repeated exact one.
    if (!r.ok()) {
        *error = SolveFaultMessage(session.model, r, session.Lang);
        return false;
    }
    return true;
}

QString ScenarioHeadingHtml(const Session& session)
{
    // English is chosen only when Lang is exactly "EN".
    const bool english = session.Lang == QStringLiteral("EN");
    QString title = InLanguage(session.scenario.title, english);
    const QString file = QFileInfo(session.scenario.file).fileName();
    // Falls back to the scenario file's name; with neither a title nor a file, no heading is
    // produced.
    if (title.isEmpty())
        title = file;
    if (title.isEmpty())
        return QString();
    QString h = QStringLiteral("<p><b>") + session.texts.GetBlurb(390).toHtmlEscaped() + QStringLiteral(":</b> ")
        + title.toHtmlEscaped();
    // The file name is added in parentheses only when it differs from the title shown.
    if (!file.isEmpty() && file != title)
        h += QStringLiteral(" (") + file.toHtmlEscaped() + u')';
    h += QStringLiteral("</p>\n");
    if (const QString d = InLanguage(session.scenario.description, english); !d.isEmpty())
        h += QStringLiteral("<p>") + d.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>\n");
    return h;
}

} // namespace vemla
