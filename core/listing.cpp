/*
 * Pulls one regression equation out of the lines of a listing file. ReadRegBlock finds the first
 * line whose RegKeyOf key equals the wanted key and collects the equation's text up to a blank
 * line. It then reads the ":=" header, one coefficient per term line and the "{ F" statistics
 * line. After that it reads the residual rows that follow the text, turning each row's fields into
 * running sums of term contributions.
 */
#include "core/listing.h"

#include "core/helpers.h"
#include "core/messages.h"

namespace vemla {

QString RegKeyOf(const QString& line)
{
    // A colon counts as the key's end only within the first 9 characters. A colon further along
    // belongs to the key, and a line with no colon is its own key after trimming.
    const qsizetype colon = line.left(9).indexOf(u':');
    return (colon >= 0 ? line.mid(colon + 1) : line).trimmed();
}

QString TheoKeyOf(const QString& line)
{
    const qsizetype semi = line.indexOf(u';');
    return semi >= 0 ? line.mid(semi + 1).trimmed() : QString();
}

bool ReadRegBlock(const QStringList& lines, const QString& key, MessageSink& sink, RegBlock* out)
{
    const QString wanted = key.trimmed();
    int at = -1;
    // Only the first matching line is used, and an empty key matches nothing.
    for (int i = 0; i < lines.size(); ++i)
        if (!wanted.isEmpty() && RegKeyOf(lines[i]) == wanted) {
            at = i;
            break;
        }
    if (at < 0)
        return false;
    RegBlock b;
    b.key = wanted;
    b.keyLine = at;

    // The equation's text: the key line, then every line trimmed up to the empty one.
    b.text << lines[at];
    int i = at + 1;
    for (; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        b.text << t;
        if (t.isEmpty())
            break;
    }
    // The residual rows start right after the blank line that ends the equation's text. That blank
    // line is itself stored in the text as an empty entry.
    const int rowsFrom = i + 1;

    // Header, terms and statistics.
    int line = at + 1;
    // The header must come before the first blank line, or the block has no header, terms or
    // statistics.
    while (line < lines.size() && !lines[line].contains(QStringLiteral(":=")) && !lines[line].trimmed().isEmpty())
        ++line;
    if (line < lines.size() && lines[line].contains(QStringLiteral(":="))) {
        b.header = lines[line];
        ++line;
        for (; line < lines.size() && !lines[line].contains(QStringLiteral("{ F")) && !lines[line].trimmed().isEmpty(); ++line) {
            // Using continue rather than break skips term lines past MaxRegTerms while still
            // moving on to the "{ F" line.
            if (static_cast<int>(b.terms.size()) >= MaxRegTerms)
                continue;
            const QString& l = lines[line];
            RegTerm t;
            t.label = l.left(19);
            t.comment = l.mid(19);
            t.symbol = t.label.contains(QStringLiteral("CNST")) ? QStringLiteral("CNST") : l.mid(12, 4);
            const int k = static_cast<int>(b.terms.size()) + 1;
            // The first term's coefficient is the constant's; another first term keeps none.
            if (k > 1 || t.symbol == QStringLiteral("CNST")) {
                // The coefficient's magnitude is read from columns 1 to 9, and its sign comes from
                // a minus in column 0. The coefficient is stored at Coef[k], counting terms from
                // 1.
                const double magnitude = StrToReal(l.mid(1, 9).trimmed(), sink);
                t.coef = l.startsWith(u'-') ? -magnitude : magnitude;
                b.Coef[static_cast<size_t>(k)] = t.coef;
            }
            b.terms.push_back(t);
        }
        if (line < lines.size() && lines[line].contains(QStringLiteral("{ F"))) {
            const QString& s = lines[line];
            b.stats = {s.left(23), s.mid(23, 13), s.mid(36, 9), s.mid(46, 10), s.mid(56)};
        }
    }

    // Residual rows up to the column footer (a line with an "e").
    int fields = 0;
    for (int r = rowsFrom; r < lines.size() && static_cast<int>(b.Resid.size()) < MaxRegRows; ++r) {
        const QString row = lines[r].trimmed();
        // Rows end at a line containing "e", at a blank line or at MaxRegRows. Columns are counted
        // in the trimmed row, and a year that does not read becomes 0.
        if (row.contains(u'e') || row.isEmpty())
            break;
        bool ok = false;
        b.years.push_back(row.left(4).toInt(&ok));
        b.Resid.push_back(StrToReal(row.mid(18, 7).trimmed(), sink));
        b.Fitted.push_back(StrToReal(row.mid(25, 7).trimmed(), sink));
        std::array<double, MaxRegTerms + 1> c{};
        int j = 0;
        for (qsizetype p = 32; p < row.size() && j < MaxRegFields; p += 7) {
            const QString rest = row.mid(p).trimmed();
            if (rest == QStringLiteral(":") || rest.isEmpty())
                break;
            ++j;
            const double v = StrToReal(row.mid(p, 7).trimmed(), sink);
            // The j-th 7-wide field, starting at column 32, is scaled by term j + 1's coefficient,
            // because term 1 is the constant, which has no field.
            c[static_cast<size_t>(j + 1)] = v * b.Coef[static_cast<size_t>(j + 1)];
        }
        fields = std::max(fields, j);
        b.Contrib.push_back(c);
    }
    b.NRegCols = std::min(fields + 1, MaxRegTerms);
    for (auto& c : b.Contrib) {
        // Each row turns into running sums that start from the constant. For example, Coef[1] = 2
        // with scaled fields 0.5 and 1 gives c[1..3] = 2, 2.5, 3.5.
        c[1] = b.Coef[1];
        for (int m = 2; m <= b.NRegCols; ++m)
            c[static_cast<size_t>(m)] += c[static_cast<size_t>(m - 1)];
    }
    *out = b;
    // *out is written only when the key was found, so a failed search leaves it unchanged.
    return true;
}

} // namespace vemla
