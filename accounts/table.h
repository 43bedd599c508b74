#pragma once
// The national accounts table: the model's solution arranged by the layout file
// "Tilit-SU.txt" / "Tilit-EN.txt", one table row per layout line, with the last
// data year, the basic forecast and the alternative for the two forecast years, in
// one of three views: percentage changes, levels, or shares of GDP.
//
// Layout line columns: 1-4 the symbol of a model variable (a line whose symbol is no
// variable is a text row), 5 "-" to show the variable with its sign reversed (an
// item that enters the sums with a minus: its label ends in " (−)"), 7- the label, 43-52 the unit of a text row. A line whose label is a run of "-" or "="
// (three or more) is not a row: it draws that separator in the report after the row
// before it ("=" followed by an empty line).
//
// Percentage changes are the changes of the numbers shown, whatever their sign.
//
// Shares ("Rakenne"): 100 * value / GDP at current prices (QGDC) down to the third
// row of QGDC, then 100 * value / GDP at fixed prices (QGDF) down to the second row
// of QGDF; rows after that keep the texts of the view shown before.

#include "model/modelstate.h"
#include "model/session.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vemla {

constexpr int AccountCols = 9;
using AccountCells = std::array<QString, AccountCols>;

enum class AccountView { Percent = 0, Level = 1, Structure = 2 };

struct AccountRow {
    QString symbol;
    bool negate = false;
    QString label;
    QString unit;
    int var = 0;        // heading-file number, 0 for a text row
    QChar separator;    // '-' or '=' after this row in the report, else null
    bool exogenous() const { return var >= 1 && var <= NExo; }
};

// The table's own words in the language in use.
struct AccountTexts {
    QString unitHeader = QStringLiteral("unit"); // the unit column's heading
    QString shareUnit = QStringLiteral("% of GDP"); // a row's unit in the shares view
};

class AccountsTable {
public:
    void setTexts(const AccountTexts& texts) { texts_ = texts; }

    // Rows, units, type column and the data-year column from the layout and the
    // heading lines; the header row with the years of the model window.
    void setUp(const QStringList& layout, const QStringList& headingLines, const ModelState& m);

    // Columns 4-7 in a view: the basic forecast (XX, YY) and the alternative (Z).
    void output(AccountView view, const ModelState& m);

    const std::vector<AccountRow>& rows() const { return rows_; }
    const AccountCells& header() const { return header_; }
    const std::vector<AccountCells>& cells() const { return cells_; }
    AccountView view() const { return view_; }

    // The value of a variable row in model year y of an array, sign flag applied.
    double value(const AccountRow& row, const ModelArray& exo, const ModelArray& endo, int y) const;
    // The same without the sign flag.
    double rawValue(const AccountRow& row, const ModelArray& exo, const ModelArray& endo, int y) const;

    // The report lines: title with the theory digits, the table with its separators,
    // the basic and the current theories with their descriptions.
    QStringList report(const ModelState& m, const QString& timeStamp, const std::array<QString, 4>& texts) const;
    // File-name part of the report by view: "-pro", "-mrd", "-100".
    static QString reportTag(AccountView view);

    // Every row with the data year and the four forecast columns of all three views,
    // as CSV ("," between fields, "." decimals).
    QStringList csv(const ModelState& m);

private:
    void fill(AccountView view, const ModelState& m, bool alternative);
    void fillStructure(const ModelState& m, bool alternative);

    std::vector<AccountRow> rows_;
    AccountCells header_{};
    std::vector<AccountCells> cells_;
    AccountView view_ = AccountView::Percent;
    AccountTexts texts_;
};

// The tab's engine: the layout of the user's language, the table of the model's
// solution, "Vemla", the report and the CSV file.
class AccountsWorkbench {
public:
    explicit AccountsWorkbench(Session& session) : session_(session) {}

    // The layout file of the language in use and the whole table in the "%-muutos"
    // view. False when the layout file is missing (the sink has said so).
    bool setUp();
    // The whole table again from the layout read last (entering the tab).
    void rebuild();
    QStringList layout;
    void setView(AccountView view);
    // "Vemla": the model solved again with the current assumptions and theories.
    bool TilHaveAnotherTry();
    // "Tulostus": the report to the clipboard text returned and to
    // ClipTilit<view>-<language>.txt; the file name, empty when it could not be written.
    QString ClipOutputTilit(QStringList* lines);
    bool exportCsv(const QString& path);
    // The theory of switchable equation k (1..6) one further.
    void cycleTheory(int k);
    QString counterText() const; // lblTilKierros
    Session& session() { return session_; }
    const Session& session() const { return session_; }

    AccountsTable table;

private:
    // Says which rows of the layout name no variable of the model, with their lines.
    void reportLayoutFaults(const QString& file) const;
    Session& session_;
};

// The text of a value in a view: no decimals above 9.5, three for a price index
// (symbol ending in "P") in levels, else one.
QString AccountNumber(double v, AccountView view, const QString& symbol);

} // namespace vemla
