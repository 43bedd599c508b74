/*
 * Holds the series file and the heading file as line lists and reads series from them by symbol.
 * Call load first, then ReadTreFileBegin, which sets NObs, NObsLines and FirstYear;
 * GetOneTreVariable relies on these. TreLine is a cursor shared by both readers and by the line
 * numbers in messages. Every fault goes to sink_, which TryReadTreFileBegin swaps for a GoOnSink
 * while it runs.
 */
#include "core/seriesfile.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"

#include <QFileInfo>
#include <cmath>

namespace vemla {

bool SeriesFile::load(const QString& path)
{
    auto lines = readTextLines(path);
    if (!lines)
        return false;
    TreLines = *lines;
    TreFile = path;
    return true;
}

bool SeriesFile::loadHeadings(const QString& path)
{
    auto lines = readTextLines(path);
    if (!lines)
        return false;
    HdgLines = *lines;
    HdgFile = path;
    // Earlier symbols are cleared first, so a shorter heading file leaves no stale entries;
    // VarSym[i] gets columns 1-4 of line i, and lines past 100 are ignored.
    VarSym.fill(QString());
    for (int i = 0; i < HdgLines.size() && i < 100; ++i)
        VarSym[static_cast<size_t>(i + 1)] = HdgLines[i].left(4);
    return true;
}

QString SeriesFile::headingFileFor(const QString& treFile, const QString& lang)
{
    const QFileInfo fi(treFile);
    const QString name = fi.fileName();
    const qsizetype dot = name.indexOf(u'.');
    // "dir/Vemla.tre" with lang "EN" gives "dir/Vemla.SEN"; "Vemla" (no dot) gives "Vemla.SEN";
    // "a.b.c" gives "a.SEN", since the cut is at the first dot.
    const QString stem = dot < 0 ? name + u'.' : name.left(dot + 1);
    return joinPath(fi.path(), stem + u'S' + lang);
}

QString SeriesFile::FindTreLine()
{
    if (TreLine <= 0)
        TreLine = 1;
    if (TreLines.size() < TreLine)
        Fatal(*sink_, TreFile + sink_->say(QStringLiteral(": tiedosto loppuu kesken alkuriviensä"),
                                           QStringLiteral(": the file ends within its opening lines")));
    QString text;
    for (;;) {
        // Only the first 80 columns count and a ";" ends the text; blank results are skipped,
        // except on the file's last line, which is returned even when blank.
        text = TreLines[TreLine - 1].left(80);
        const qsizetype sc = text.indexOf(u';');
        if (sc >= 0)
            text.truncate(sc);
        const bool last = TreLine >= TreLines.size();
        ++TreLine;
        if (!text.trimmed().isEmpty() || last)
            break;
    }
    return text;
}

void SeriesFile::ReadTreFileBegin()
{
    TreLine = 0;
    Title = FindTreLine();
    // After each FindTreLine, TreLine - 1 is the line number of the text just returned, which the
    // messages below point to.
    const QString nobsText = FindTreLine().trimmed();
    long long n = 0;
    if (!parseInteger(nobsText, &n))
        Fatal(*sink_, sink_->at(TreFile, TreLine - 1)
                          + sink_->say(QStringLiteral(": havaintojen lukumäärän paikalla on '%1', ei kokonaislukua"),
                                       QStringLiteral(": '%1' stands for the number of observations; it is not a whole number"))
                                .arg(nobsText));
    if (n < 1 || n > MaxObs)
        Fatal(*sink_, sink_->at(TreFile, TreLine - 1)
                          + sink_->say(QStringLiteral(": havaintoja pitää olla 1–%1, ei %2"),
                                       QStringLiteral(": the number of observations must be 1 to %1, not %2"))
                                .arg(IntStr(MaxObs), IntStr(n)));
    NObs = static_cast<int>(n);
    // NObs 1-10 gives one observation line, 11-20 two, and 40 gives four.
    NObsLines = (NObs - 1) / 10 + 1;
    const QString yearText = FindTreLine().trimmed();
    long long y = 0;
    if (!parseInteger(yearText, &y))
        Fatal(*sink_, sink_->at(TreFile, TreLine - 1)
                          + sink_->say(QStringLiteral(": ensimmäisen vuoden paikalla on '%1', ei kokonaislukua"),
                                       QStringLiteral(": '%1' stands for the first year; it is not a whole number"))
                                .arg(yearText));
    // A calendar year of four digits, and the last observation's year too: the charts
    // and the model count years from the first one.
    if (y < MinYear || y + NObs - 1 > MaxYear)
        Fatal(*sink_, sink_->at(TreFile, TreLine - 1)
                          + sink_->say(QStringLiteral(": ensimmäisen vuoden pitää olla %1–%2, ei %3"),
                                       QStringLiteral(": the first year must be %1 to %2, not %3"))
                                .arg(IntStr(MinYear), IntStr(MaxYear - NObs + 1), yearText));
    FirstYear = static_cast<int>(y);
    // The caption line is only skipped.
    FindTreLine(); // column captions
}

bool SeriesFile::TryReadTreFileBegin()
{
    // The sink is restored on both the normal and the FatalError path, before the local GoOnSink
    // goes out of scope.
    MessageSink* own = sink_;
    GoOnSink goOn(*own);
    sink_ = &goOn;
    try {
        ReadTreFileBegin();
    } catch (const FatalError&) {
        sink_ = own;
        return false;
    }
    sink_ = own;
    return true;
}

TreFind SeriesFile::GetOneTreVariable(const QString& Sym, ObsReT& rec)
{
    // Each search starts from the top. SeriesNo counts heading lines (four non-blank characters in
    // columns 1-4) since the last blank line, the matched one included. Sym must equal columns 1-4
    // exactly, case included.
    SeriesNo = 0;
    TreLine = 0;
    bool found = false;
    const qsizetype n = TreLines.size();
    while (TreLine < n) {
        const QString& line = TreLines[TreLine];
        ++TreLine;
        if (line.trimmed().isEmpty())
            SeriesNo = 0;
        if (line.left(4).trimmed().size() == 4)
            ++SeriesNo;
        if (line.left(4) == Sym) {
            found = true;
            break;
        }
    }
    // Obs is zeroed before any return, so every outcome leaves zeros for the years that were not
    // read.
    rec.Obs.fill(0.0);
    if (!found) {
        rec.Syr = Sym.left(4);
        rec.nDr = 0;
        rec.Hdr = (QStringLiteral("Muuttuja puuttuu ") + TreFile).left(46);
        rec.Unr.clear();
        rec.Sor.clear();
        return TreFind::NotFound;
    }
    // TreLine is now the index just past the match, which is also the heading's 1-based line
    // number used in the messages.
    const QString line = TreLines[TreLine - 1];
    rec.Syr = line.left(4).toUpper();
    if (line.size() < 6) {
        sink_->message(sink_->at(TreFile, TreLine)
                       + sink_->say(QStringLiteral(": sarjan %1 rivi loppuu ennen desimaalien saraketta 6"),
                                    QStringLiteral(": the line of %1 ends before column 6, its number of decimals"))
                             .arg(rec.Syr));
        return TreFind::NoDecimals;
    }
    const QChar dc = line[5];
    if (dc < u'0' || dc > u'9') {
        sink_->message(sink_->at(TreFile, TreLine)
                       + sink_->say(QStringLiteral(": sarjan %1 desimaalien sarakkeessa 6 on '%2', ei numeroa"),
                                    QStringLiteral(": column 6 of %1, its number of decimals, holds '%2', not a digit"))
                             .arg(rec.Syr, QString(dc)));
        return TreFind::BadDecimals;
    }
    rec.nDr = dc.unicode() - u'0';
    rec.Hdr = line.mid(7, 46);
    rec.Unr = line.mid(53, 12);
    rec.Sor = line.mid(65, 15);
    // The divisor is 10^nDr: with nDr 2, the field "12345" becomes 123.45.
    const long double divisor = std::exp(std::log(10.0L) * static_cast<long double>(rec.nDr));
    // Every observation line must be there and numeric; a blank field reads as 0
    // (a series that ends early). What does not fit is reported with its line.
    auto isHeading = [](const QString& l) { return l.left(4).trimmed().size() == 4; };
    auto fault = [&](qsizetype at, const QString& what) {
        ++ObsFaults;
        sink_->message(sink_->at(TreFile, at) + QStringLiteral(": ") + what);
    };
    ObsFaults = 0;
    // Before the increment, TreLine indexes the next unread line, so TreLine + 1 is that line's
    // number; after the increment, TreLine is the number of obsLine itself.
    for (int i = 1; i <= NObsLines; ++i) {
        if (TreLine >= n) {
            fault(TreLine, sink_->say(QStringLiteral("tiedosto loppuu ennen sarjan %2 havaintoriviä %1"),
                                      QStringLiteral("the file ends before observation line %1 of %2"))
                               .arg(IntStr(i), rec.Syr));
            break;
        }
        const QString obsLine = TreLines[TreLine];
        if (isHeading(obsLine) || obsLine.trimmed().isEmpty()) {
            fault(TreLine + 1, sink_->say(QStringLiteral("tässä pitäisi olla sarjan %2 havaintorivi %1 (otsikkorivin "
                                                         "jälkeen %3 kymmenen kentän riviä)"),
                                          QStringLiteral("observation line %1 of %2 was expected (%3 lines of ten "
                                                         "fields after the heading line)"))
                                   .arg(IntStr(i), rec.Syr, IntStr(NObsLines)));
            break;
        }
        ++TreLine;
        for (int j = 1; j <= 10; ++j) {
            bool ok = true;
            // Field j covers columns 7j-6 to 7j; for example, j = 3 reads columns 15-21.
            const QString field = obsLine.mid(7 * j - 7, 7).trimmed();
            double v = field.isEmpty() ? 0.0 : StrToRealQuiet(field, &ok);
            // Fields past NObs on the last line are not reported when they are bad, but they are
            // still stored (as 0 when bad) up to MaxObs.
            const int k = (i - 1) * 10 + j;
            if (!ok) {
                v = 0.0;
                if (k <= NObs)
                    fault(TreLine, sink_->say(QStringLiteral("sarjan %2 havainto %1 (\"%3\") ei ole luku"),
                                              QStringLiteral("observation %1 of %2 (\"%3\") is not a number"))
                                       .arg(IntStr(k), rec.Syr, field));
            }
            if (k <= MaxObs)
                rec.Obs[static_cast<size_t>(k)] = static_cast<double>(static_cast<long double>(v) / divisor);
        }
    }
    // A surplus line is looked for only when the observations were read without fault and the next
    // line is neither blank nor a heading.
    if (ObsFaults == 0 && TreLine < n && !TreLines[TreLine].trimmed().isEmpty() && !isHeading(TreLines[TreLine]))
        fault(TreLine + 1, sink_->say(QStringLiteral("sarjalla %2 on yksi havaintorivi enemmän kuin %1 (kahdentunut "
                                                     "tai siirtynyt rivi?)"),
                                      QStringLiteral("one observation line more than the %1 of %2 (a doubled or "
                                                     "shifted line?)"))
                               .arg(IntStr(NObsLines), rec.Syr));
    // Syz keeps the symbol of the last series found.
    Syz = rec.Syr;
    return TreFind::Found;
}

QString SeriesFile::GetHeading(const QString& sym) const
{
    // The lookup returns the first heading line whose columns 1-4 equal the first four characters
    // of sym; it gives an empty string when there is no match.
    const QString key = sym.left(4);
    for (const QString& line : HdgLines)
        if (line.left(4) == key)
            return line;
    return QString();
}

} // namespace vemla
