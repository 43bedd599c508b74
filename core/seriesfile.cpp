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
    const QString stem = dot < 0 ? name + u'.' : name.left(dot + 1);
    return joinPath(fi.path(), stem + u'S' + lang);
}

QString SeriesFile::FindTreLine()
{
    if (TreLine <= 0)
        TreLine = 1;
    if (TreLines.size() < TreLine)
        Fatal(*sink_, TreFile + QStringLiteral(" past end"));
    QString text;
    for (;;) {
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
    const QString nobsText = FindTreLine().trimmed();
    long long n = 0;
    if (!parseInteger(nobsText, &n))
        Fatal(*sink_, TreFile + QStringLiteral(": '") + nobsText + QStringLiteral("' is not a whole number"));
    if (n > MaxObs)
        Fatal(*sink_, QStringLiteral("Too many observations ") + IntStr(n) + QStringLiteral(", max ") + IntStr(MaxObs));
    if (n < 1)
        Fatal(*sink_, TreFile + QStringLiteral(", line ") + IntStr(TreLine - 1) + QStringLiteral(": the number of observations must be 1 to ")
                          + IntStr(MaxObs) + QStringLiteral(", not ") + IntStr(n));
    NObs = static_cast<int>(n);
    NObsLines = (NObs - 1) / 10 + 1;
    const QString yearText = FindTreLine().trimmed();
    long long y = 0;
    if (!parseInteger(yearText, &y))
        Fatal(*sink_, TreFile + QStringLiteral(": '") + yearText + QStringLiteral("' is not a whole number"));
    FirstYear = static_cast<int>(y);
    FindTreLine(); // column captions
}

TreFind SeriesFile::GetOneTreVariable(const QString& Sym, ObsReT& rec)
{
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
    rec.Obs.fill(0.0);
    if (!found) {
        rec.Syr = Sym.left(4);
        rec.nDr = 0;
        rec.Hdr = (QStringLiteral("Muuttuja puuttuu ") + TreFile).left(46);
        rec.Unr.clear();
        rec.Sor.clear();
        return TreFind::NotFound;
    }
    const QString line = TreLines[TreLine - 1];
    rec.Syr = line.left(4).toUpper();
    if (line.size() < 6) {
        sink_->message(QStringLiteral("GetOneTreVariable: ") + rec.Syr + QStringLiteral(" havainnot puuttuvat ") + TreFile);
        sink_->message(Sym + QStringLiteral(" havainnot puuttuvat ") + TreFile);
        return TreFind::NoDecimals;
    }
    const QChar dc = line[5];
    if (dc < u'0' || dc > u'9') {
        sink_->message(TreFile + QStringLiteral(", line ") + IntStr(TreLine) + QStringLiteral(": the decimals column of ")
                       + rec.Syr + QStringLiteral(" holds '") + dc + QStringLiteral("', not a digit"));
        return TreFind::BadDecimals;
    }
    rec.nDr = dc.unicode() - u'0';
    rec.Hdr = line.mid(7, 46);
    rec.Unr = line.mid(53, 12);
    rec.Sor = line.mid(65, 15);
    const long double divisor = std::exp(std::log(10.0L) * static_cast<long double>(rec.nDr));
    // Every observation line must be there and numeric; a blank field reads as 0
    // (a series that ends early). What does not fit is reported with its line.
    auto isHeading = [](const QString& l) { return l.left(4).trimmed().size() == 4; };
    auto fault = [&](qsizetype at, const QString& what) {
        ++ObsFaults;
        sink_->message(TreFile + QStringLiteral(", line ") + IntStr(at) + QStringLiteral(": ") + what);
    };
    ObsFaults = 0;
    for (int i = 1; i <= NObsLines; ++i) {
        if (TreLine >= n) {
            fault(TreLine, QStringLiteral("the file ends before observation line ") + IntStr(i) + QStringLiteral(" of ")
                               + rec.Syr);
            break;
        }
        const QString obsLine = TreLines[TreLine];
        if (isHeading(obsLine) || obsLine.trimmed().isEmpty()) {
            fault(TreLine + 1, QStringLiteral("observation line ") + IntStr(i) + QStringLiteral(" of ") + rec.Syr
                                   + QStringLiteral(" was expected (") + IntStr(NObsLines)
                                   + QStringLiteral(" lines of ten fields after the heading line)"));
            break;
        }
        ++TreLine;
        for (int j = 1; j <= 10; ++j) {
            bool ok = true;
            const QString field = obsLine.mid(7 * j - 7, 7).trimmed();
            double v = field.isEmpty() ? 0.0 : StrToRealQuiet(field, &ok);
            const int k = (i - 1) * 10 + j;
            if (!ok) {
                v = 0.0;
                if (k <= NObs)
                    fault(TreLine, QStringLiteral("observation ") + IntStr(k) + QStringLiteral(" of ") + rec.Syr
                                       + QStringLiteral(" (\"") + field + QStringLiteral("\") is not a number"));
            }
            if (k <= MaxObs)
                rec.Obs[static_cast<size_t>(k)] = static_cast<double>(static_cast<long double>(v) / divisor);
        }
    }
    if (ObsFaults == 0 && TreLine < n && !TreLines[TreLine].trimmed().isEmpty() && !isHeading(TreLines[TreLine]))
        fault(TreLine + 1, QStringLiteral("one observation line more than the ") + IntStr(NObsLines)
                               + QStringLiteral(" of ") + rec.Syr + QStringLiteral(" (a doubled or shifted line?)"));
    Syz = rec.Syr;
    return TreFind::Found;
}

QString SeriesFile::GetHeading(const QString& sym) const
{
    const QString key = sym.left(4);
    for (const QString& line : HdgLines)
        if (line.left(4) == key)
            return line;
    return QString();
}

} // namespace vemla
