#pragma once
// A teacher's own annual series as a CSV table (from a statistics office or a
// spreadsheet), for the trend workbench's "Avaa CSV..." and the course's chart
// lines.
//
// The table:
//   - the first line that is not blank is the header: the name of each column;
//   - the first column holds the years (its header may be anything, "Vuosi",
//     "Year" or empty), every other column one series, named by its header;
//   - cells are separated by a tab when the header holds one, else by ";" when it
//     holds one, else by ","; a cell may be quoted ("..." with "" for a quotation
//     mark inside), which is how a "," separated cell holds a comma;
//   - a number has "." or "," as its decimal mark; blanks inside a number are
//     dropped ("1 234,5"), other thousands separators are not read;
//   - an empty cell, "..", "." or ":" is a gap (no value for that year), not zero;
//   - years are four-digit calendar years that increase down the table; a year
//     left out is a gap in every series; the table covers at most MaxObs years;
//   - blank lines (or lines of empty cells) are skipped; a column with neither a
//     header nor a value (a spreadsheet's trailing separators) is dropped;
//   - the file is UTF-8 (a byte-order mark allowed) or Windows-1252.
//
// Each series becomes an ObsReT: Obs[k] belongs to the year firstYear + k - 1, a
// gap is NaN (see IsGap in trend/stats.h), observations after the last year are 0
// as in a series file. Its symbol (at most 4 characters, for the chart titles and
// the derived series) is made from the header's first four letters or digits, in
// upper case, made unique with a number ("VIEN", "VIE2"); the whole header is the
// heading. A column with values but no header is "Sarake N" ("Column N"), symbol
// "SN", N its column in the file. The decimals are the most any cell of the column is written with (at
// most 4).

#include "core/seriesfile.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace vemla {

class MessageSink;

struct CsvTable {
    int firstYear = 0;
    int years = 0; // last year - first year + 1
    std::vector<ObsReT> series;
};

// Why a table was refused: the file's line and the column (both from 1; 0 where the
// fault is not in one line or one column), and the reason in the user's language.
struct CsvFault {
    int line = 0;
    int column = 0;
    QString text;
};

// Reads a table from the lines of its file; `source` is the file name the series
// carry as their source. False with the fault when the table cannot be used.
bool ParseCsvTable(const QStringList& lines, const QString& source, const MessageSink& language, CsvTable& table,
                   CsvFault& fault);
// The same from a file (read as UTF-8 when valid, else Windows-1252).
bool ReadCsvTable(const QString& path, const MessageSink& language, CsvTable& table, CsvFault& fault);

// The fault as a message: "FILE, rivi L, sarake C: reason" ("FILE, line L, column C: ...").
QString CsvFaultText(const MessageSink& sink, const QString& file, const CsvFault& fault);

// The series of a table by its header (case and surrounding blanks aside) or its
// symbol; -1 when the table has none. An empty name is the first series.
int FindCsvSeries(const CsvTable& table, const QString& name);

} // namespace vemla
