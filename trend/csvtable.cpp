/*
 * Turns the lines of a delimited annual table into a CsvTable of ObsReT series, or reports the
 * first fault it meets as a line, a column and a message in the sink's language. ParseCsvTable
 * skips leading blank lines and takes the separator from the header with separatorOf. It splits
 * the header and rows with splitCells, drops columns with neither a header nor a value, and checks
 * the first column with yearOf. It then reads each series cell with readCell and names the series
 * with symbolsOf. ReadCsvTable loads a file's lines and hands them to ParseCsvTable, CsvFaultText
 * formats a fault, and FindCsvSeries looks a series up by heading or symbol.
 */
#include "trend/csvtable.h"

#include "core/messages.h"
#include "core/textio.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

namespace vemla {

namespace {

// Caps nDr, so a column whose longest fraction has six digits still gets 4.
constexpr int MaxDecimals = 4;

// The separator of a table: the first of tab, ";" and "," the header holds
// outside quotes; "," when it holds none (a table of one column).
QChar separatorOf(const QString& header)
{
    // quoted flips at each quotation mark, so separators inside quoted header text are skipped;
    // for the header "a;b",c the ";" lies inside quotes and the separator is ",".
    bool quoted = false, semicolon = false;
    // A tab returns at once and wins over a ";" anywhere in the header, while ";" wins over ","
    // only after the whole header has been scanned.
    for (const QChar c : header) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'\t')
            return u'\t';
        else if (!quoted && c == u';')
            semicolon = true;
    }
    return semicolon ? QChar(u';') : QChar(u',');
}

// Splits a line into its cells. A cell that starts (after blanks) with a quotation
// mark runs to the closing one, "" standing for a quotation mark inside. False with
// the fault's column and reason when a quote is not closed or text follows it.
bool splitCells(const QString& line, QChar sep, QStringList& cells, int& badColumn, bool& unclosed)
{
    cells.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        qsizetype j = i;
        // Only spaces are skipped before a quotation mark; an unquoted cell keeps its blanks, and
        // callers trim it.
        while (j < n && line[j] == u' ')
            ++j;
        if (j < n && line[j] == u'"') {
            QString cell;
            qsizetype k = j + 1;
            bool closed = false;
            while (k < n) {
                if (line[k] == u'"') {
                    // A doubled mark inside a quoted cell adds one mark and goes on, so "say
                    // ""hi""" reads as say "hi".
                    if (k + 1 < n && line[k + 1] == u'"') {
                        cell += u'"';
                        k += 2;
                        continue;
                    }
                    closed = true;
                    ++k;
                    break;
                }
                cell += line[k++];
            }
            // The fault column is the count of cells already taken plus one, e.g. 3 for the third
            // cell; it is set before the checks so both kinds of failure report it.
            badColumn = static_cast<int>(cells.size()) + 1;
            if (!closed) {
                unclosed = true;
                return false;
            }
            // Blanks after the closing mark are skipped, but the separator is excluded so that a
            // tab separator is not eaten as a blank.
            while (k < n && line[k] != sep && line[k].isSpace())
                ++k;
            if (k < n && line[k] != sep) {
                unclosed = false;
                return false;
            }
            cells << cell;
            // A closing mark at the end of the line ends it; with "a", after it, the loop goes
            // round once more and adds an empty last cell.
            if (k >= n)
                return true;
            i = k + 1;
            continue;
        }
        // An unquoted cell runs to the next separator, so a quotation mark later in it stays as
        // text.
        const qsizetype k = line.indexOf(sep, i);
        if (k < 0) {
            cells << line.mid(i);
            return true;
        }
        cells << line.mid(i, k - i);
        i = k + 1;
    }
}

// A four-digit calendar year, or 0.
int yearOf(const QString& cell)
{
    // Accepts 1000 to 9999 with no leading zero, after trimming; "0999", "99" and "2020a" all give
    // 0.
    static const QRegularExpression year(QStringLiteral("^[1-9][0-9]{3}$"));
    const QString s = cell.trimmed();
    return year.match(s).hasMatch() ? s.toInt() : 0;
}

enum class Cell { Gap, Number, Bad };

// A cell of a series: a gap (empty, or a statistics office's ".." / "." / ":"), or
// a number with "." or "," as its decimal mark and blanks inside it dropped.
Cell readCell(const QString& text, double& value, int& decimals)
{
    QString s = text.trimmed();
    // Gap markers are matched before blanks are removed, so "1 234" is read as a number and not as
    // a gap.
    if (s.isEmpty() || s == QStringLiteral("..") || s == QStringLiteral(".") || s == QStringLiteral(":"))
        return Cell::Gap;
    // Removes the space, no-break space, thin space and narrow no-break space, so "1 234,5"
    // becomes "1234,5".
    for (const QChar blank : {QChar(u' '), QChar(0x00A0), QChar(0x2009), QChar(0x202F)})
        s.remove(blank);
    s.replace(QChar(0x2212), u'-'); // the minus sign of typeset tables
    // A comma becomes the decimal mark only when no point is present; "1,5" reads as 1.5, while
    // "1.234,5" and "1,234,5" fail the pattern and are Bad.
    if (!s.contains(u'.'))
        s.replace(u',', u'.');
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]*)(?:\\.([0-9]*))?(?:[eE][+-]?[0-9]+)?$"));
    const QRegularExpressionMatch m = number.match(s);
    // At least one digit is required before or after the point, so "+", "-." and "e5" are Bad.
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(2) == 0))
        return Cell::Bad;
    bool ok = false;
    value = s.toDouble(&ok);
    // A value too large for a double, such as 1e400, is refused here.
    if (!ok || !std::isfinite(value))
        return Cell::Bad;
    // Counts only the digits after the point; the exponent is ignored, so "1.50e3" gives 2.
    decimals = static_cast<int>(m.capturedLength(2));
    return Cell::Number;
}

// Symbols of the series: the first four letters or digits of each header in upper
// case ("S" and the column's number when it has none), made unique by a number at
// the end ("VIEN", "VIE2", ...).
QStringList symbolsOf(const QStringList& headers, const std::vector<int>& columns)
{
    QStringList symbols;
    // headers and columns are parallel: columns[k] is the file column of headers[k].
    for (size_t k = 0; k < static_cast<size_t>(headers.size()); ++k) {
        QString base;
        for (const QChar c : headers[static_cast<qsizetype>(k)]) {
            if (c.isLetterOrNumber())
                base += c.toUpper();
            // Stops at four characters, so "Viennit" gives "VIEN".
            if (base.size() == 4)
                break;
        }
        if (base.isEmpty())
            base = QStringLiteral("S") + QString::number(columns[k]);
        QString symbol = base.left(4);
        // The number replaces the end of the base: a second "VIEN" becomes "VIE2" and a tenth
        // "VI10"; a short base keeps its whole text, so a second "AB" becomes "AB2".
        for (int n = 2; symbols.contains(symbol); ++n) {
            const QString tail = QString::number(n);
            symbol = base.left(4 - tail.size()) + tail;
        }
        symbols << symbol;
    }
    return symbols;
}

} // namespace

bool ParseCsvTable(const QStringList& lines, const QString& source, const MessageSink& language, CsvTable& table,
                   CsvFault& fault)
{
    // Stores the fault and returns false, so each check can end the parse with return fail(...).
    auto fail = [&](int line, int column, const QString& fi, const QString& en) {
        fault = {line, column, language.say(fi, en)};
        return false;
    };
    auto quoteFault = [&](int line, int column, bool unclosed) {
        return unclosed ? fail(line, column, QStringLiteral("lainausmerkki jää auki"),
                               QStringLiteral("a quotation mark is not closed"))
                        : fail(line, column, QStringLiteral("lainausmerkin jälkeen on tekstiä ennen erotinta"),
                               QStringLiteral("text follows a closing quotation mark before the separator"));
    };

    int h = 0;
    while (h < lines.size() && lines[h].trimmed().isEmpty())
        ++h;
    if (h == lines.size())
        return fail(0, 0, QStringLiteral("tiedosto on tyhjä"), QStringLiteral("the file is empty"));
    // headerLine and the lines stored in the rows are numbered from 1, as CsvFault needs.
    const int headerLine = h + 1;
    const QChar sep = separatorOf(lines[h]);
    QStringList head;
    int badColumn = 0;
    bool unclosed = false;
    if (!splitCells(lines[h], sep, head, badColumn, unclosed))
        return quoteFault(headerLine, badColumn, unclosed);
    // Header cells are trimmed once here, while row cells are trimmed where they are read.
    for (QString& cell : head)
        cell = cell.trimmed();

    struct Row {
        int line;
        QStringList cells;
    };
    std::vector<Row> rows;
    for (int i = h + 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        QStringList cells;
        if (!splitCells(lines[i], sep, cells, badColumn, unclosed))
            return quoteFault(i + 1, badColumn, unclosed);
        // A row of blank cells, such as ";;;", is skipped before the cell count is checked.
        if (std::all_of(cells.cbegin(), cells.cend(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            continue;
        // The reported column is one past the shorter count: a row of 3 cells under a header of 5
        // points at column 4.
        if (cells.size() != head.size())
            return fail(i + 1, static_cast<int>(std::min(cells.size(), head.size())) + 1,
                        QStringLiteral("rivillä on %1 solua, otsikkorivillä %2").arg(cells.size()).arg(head.size()),
                        QStringLiteral("the line has %1 cells, the header %2").arg(cells.size()).arg(head.size()));
        rows.push_back({i + 1, cells});
    }

    // The series' columns: every column after the first that has a header or a value.
    std::vector<int> columns; // 0-based
    // Column 0 holds the years. Every stored row has as many cells as the header, so r.cells[c] is
    // in range.
    for (int c = 1; c < head.size(); ++c) {
        bool used = !head[c].isEmpty();
        for (const Row& r : rows)
            used = used || !r.cells[c].trimmed().isEmpty();
        if (used)
            columns.push_back(c);
    }
    // Refuses a table whose two or more series columns are all headed by years, i.e. one turned
    // sideways; a single year-named column is let through.
    const bool yearsAlongTheHeader = columns.size() >= 2
        && std::all_of(columns.cbegin(), columns.cend(), [&](int c) { return yearOf(head[c]) > 0; });
    if (yearsAlongTheHeader)
        return fail(headerLine, columns.front() + 1,
                    QStringLiteral("vuodet ovat otsikkorivillä; taulukossa pitää olla vuodet ensimmäisessä sarakkeessa "
                                   "ja kukin sarja omassa sarakkeessaan"),
                    QStringLiteral("the years run along the header; the table must have the years in its first column "
                                   "and each series in a column of its own"));
    if (yearOf(head[0]) > 0)
        return fail(headerLine, 1,
                    QStringLiteral("ensimmäisellä rivillä pitää olla sarakkeiden nimet, ei vuotta %1").arg(head[0]),
                    QStringLiteral("the first line must name the columns, not hold the year %1").arg(head[0]));
    if (columns.empty())
        return fail(headerLine, 2,
                    QStringLiteral("taulukossa ei ole sarjoja: vuosien sarakkeen jälkeen pitää olla ainakin yksi sarake"),
                    QStringLiteral("the table has no series: at least one column must follow the years"));
    // Series columns are checked before rows, so a header-only table of one column reports the
    // missing series first.
    if (rows.empty())
        return fail(headerLine, 0, QStringLiteral("taulukossa ei ole vuosia: otsikkorivin jälkeen ei ole rivejä"),
                    QStringLiteral("the table has no years: no line follows the header"));

    // The years: increasing, at most MaxObs of them from the first to the last.
    std::vector<int> years;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        const QString cell = row.cells[0].trimmed();
        const int y = yearOf(cell);
        if (y == 0 && cell.isEmpty())
            return fail(row.line, 1, QStringLiteral("vuosi puuttuu"), QStringLiteral("the year is missing"));
        // A non-year in the first data row gets the longer message that explains what the first
        // column must hold.
        if (y == 0 && r == 0)
            return fail(row.line, 1,
                        QStringLiteral("ensimmäisessä sarakkeessa pitää olla vuodet (1000–9999); \"%1\" ei ole vuosi").arg(cell),
                        QStringLiteral("the first column must hold the years (1000–9999); \"%1\" is not a year").arg(cell));
        if (y == 0)
            return fail(row.line, 1, QStringLiteral("\"%1\" ei ole vuosi (1000–9999)").arg(cell),
                        QStringLiteral("\"%1\" is not a year (1000–9999)").arg(cell));
        if (r > 0 && y == years.back())
            return fail(row.line, 1, QStringLiteral("vuosi %1 toistuu (myös rivillä %2)").arg(y).arg(rows[r - 1].line),
                        QStringLiteral("the year %1 comes twice (also on line %2)").arg(y).arg(rows[r - 1].line));
        if (r > 0 && y < years.back())
            return fail(row.line, 1,
                        QStringLiteral("vuosi %1 tulee vuoden %2 jälkeen; vuosien pitää kasvaa alaspäin").arg(y).arg(years.back()),
                        QStringLiteral("the year %1 comes after %2; the years must increase down the table").arg(y).arg(years.back()));
        // The span is inclusive and counted from the first year: first year 1990 and row year 2000
        // give 11 years.
        if (!years.empty() && y - years.front() + 1 > MaxObs)
            return fail(row.line, 1,
                        QStringLiteral("taulukossa voi olla enintään %1 vuotta; %2–%3 on %4 vuotta")
                            .arg(MaxObs)
                            .arg(years.front())
                            .arg(y)
                            .arg(y - years.front() + 1),
                        QStringLiteral("a table can cover at most %1 years; %2–%3 is %4 years")
                            .arg(MaxObs)
                            .arg(years.front())
                            .arg(y)
                            .arg(y - years.front() + 1));
        years.push_back(y);
    }

    CsvTable t;
    t.firstYear = years.front();
    // Years left out of the table still count: 2000, 2001 and 2005 give 6 years, with 2002 to 2004
    // as gaps.
    t.years = years.back() - years.front() + 1;
    QStringList headers, names;
    std::vector<int> fileColumns;
    for (int c : columns) {
        headers << head[c];
        // c is 0-based, so an unnamed third column in the file becomes "Column 3".
        names << (head[c].isEmpty() ? language.say(QStringLiteral("Sarake %1"), QStringLiteral("Column %1")).arg(c + 1) : head[c]);
        fileColumns.push_back(c + 1);
    }
    const QStringList symbols = symbolsOf(headers, fileColumns);
    for (size_t k = 0; k < columns.size(); ++k) {
        const int c = columns[k];
        ObsReT s;
        s.Syr = symbols[static_cast<qsizetype>(k)];
        // Hdr is padded to 46 characters and Unr is 12 blanks; FindCsvSeries trims Hdr before
        // comparing.
        s.Hdr = names[static_cast<qsizetype>(k)].leftJustified(46);
        s.Unr = QString(12, u' ');
        s.Sor = source;
        // Obs[1] to Obs[years] start as NaN, so a year without a row or with a gap cell stays a
        // gap.
        for (int i = 1; i <= t.years; ++i)
            s.Obs[static_cast<size_t>(i)] = std::numeric_limits<double>::quiet_NaN();
        int decimals = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            double v = 0;
            int d = 0;
            switch (readCell(rows[r].cells[c], v, d)) {
            case Cell::Gap: break;
            // The first bad cell ends the parse and points at its file column, c + 1.
            case Cell::Bad:
                return fail(rows[r].line, c + 1,
                            QStringLiteral("\"%1\" ei ole luku (sarja %2)").arg(rows[r].cells[c].trimmed(), names[static_cast<qsizetype>(k)]),
                            QStringLiteral("\"%1\" is not a number (series %2)").arg(rows[r].cells[c].trimmed(), names[static_cast<qsizetype>(k)]));
            case Cell::Number:
                // Year 2003 in a table starting in 2000 goes to Obs[4].
                s.Obs[static_cast<size_t>(years[r] - t.firstYear + 1)] = v;
                decimals = std::max(decimals, d);
                break;
            }
        }
        s.nDr = std::min(decimals, MaxDecimals);
        t.series.push_back(s);
    }
    // table is written only here, so on any failure the caller's table is left as it was.
    table = std::move(t);
    return true;
}

bool ReadCsvTable(const QString& path, const MessageSink& language, CsvTable& table, CsvFault& fault)
{
    const auto lines = readTextLines(path);
    if (!lines) {
        // A file that cannot be read gives line and column 0, with the first two characters of
        // cannotRead dropped.
        fault = {0, 0, language.cannotRead().mid(2)};
        return false;
    }
    // The series carry the file name without its directory as their source.
    return ParseCsvTable(*lines, QFileInfo(path).fileName(), language, table, fault);
}

QString CsvFaultText(const MessageSink& sink, const QString& file, const CsvFault& fault)
{
    QString where = fault.line > 0 ? sink.at(file, fault.line) : file;
    if (fault.column > 0)
        where += sink.say(QStringLiteral(", sarake "), QStringLiteral(", column ")) + QString::number(fault.column);
    return where + QStringLiteral(": ") + fault.text;
}

int FindCsvSeries(const CsvTable& table, const QString& name)
{
    const QString key = name.trimmed();
    if (key.isEmpty())
        return table.series.empty() ? -1 : 0;
    // Headings are searched before symbols, so a series headed "ABC" is found ahead of another
    // whose symbol is ABC.
    for (size_t k = 0; k < table.series.size(); ++k)
        if (table.series[k].Hdr.trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(k);
    for (size_t k = 0; k < table.series.size(); ++k)
        if (table.series[k].Syr.compare(key, Qt::CaseInsensitive) == 0)
            return static_cast<int>(k);
    return -1;
}

} // namespace vemla
