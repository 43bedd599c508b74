/*
 * Turns the model's solution into the national accounts table and its outputs.
 * AccountsTable::setUp parses the layout lines into rows, matches each symbol to a heading line to
 * get its variable number, fills the label, unit, type, data-year and symbol columns and the
 * header, then output fills columns 4-7 for the basic forecast (XX, YY) and the alternative (X, Z)
 * in one view. report formats the cells as fixed-width text, and csv runs through all three views
 * before restoring the one shown. AccountsWorkbench ties the table to the Session: it reads the
 * layout file of the language, reports layout lines that name no model variable, rebuilds the
 * table, and runs new tries, the report file and the CSV export, sending faults to the session's
 * sink.
 */
#include "accounts/table.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "model/setup.h"
#include "model/solver.h"

#include <cmath>

namespace vemla {

namespace {

// A trimmed label of at least three characters that are all '-' or all '=' is a separator; "--" or
// "-=-" is not, and which is set only when true is returned.
bool separatorLabel(const QString& label, QChar* which)
{
    const QString t = label.trimmed();
    if (t.size() < 3)
        return false;
    for (QChar c : {QChar(u'-'), QChar(u'=')})
        if (t.count(c) == t.size()) {
            *which = c;
            return true;
        }
    return false;
}

QString fit(const QString& s, int n)
{
    return PadStr(s, n);
}

// A trimmed field that holds a comma or a double quote is quoted with its quotes doubled, so a"b
// becomes "a""b"; other fields are written bare.
QString csvField(const QString& s)
{
    const QString t = s.trimmed();
    if (t.contains(u',') || t.contains(u'"'))
        return u'"' + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return t;
}

} // namespace

QString AccountNumber(double v, AccountView view, const QString& symbol)
{
    // Magnitude is tested first, so a price index of 104.2 shows no decimals even in levels, while
    // 1.042 in levels with a 'P' fourth character gets three, and 1.042 elsewhere one.
    int d = 1;
    if (std::fabs(v) > 9.5)
        d = 0;
    else if (view == AccountView::Level && symbol.size() >= 4 && symbol[3] == u'P')
        d = 3;
    return NumStr(5, d, v);
}

void AccountsTable::setUp(const QStringList& layout, const QStringList& headingLines, const ModelState& m)
{
    // Rows are rebuilt from scratch on each call, so a layout change is picked up by rebuild.
    rows_.clear();
    for (const QString& line : layout) {
        QChar sep;
        // The label starts at column 7 (index 6); a separator attaches to the row before it, and
        // one before any row is dropped.
        if (separatorLabel(line.mid(6), &sep)) {
            if (!rows_.empty())
                rows_.back().separator = sep;
            continue;
        }
        AccountRow r;
        r.symbol = line.left(4);
        // Column 5 is index 4; only '-' there reverses the sign.
        r.negate = line.size() > 4 && line[4] == u'-';
        r.label = line.mid(6);
        if (r.negate)
            r.label = r.label.trimmed() + QStringLiteral(" (\u2212)");
        // Matching runs only when the symbol has four non-blank characters; var is the 1-based
        // number of the first heading line that matches, so a match on headingLines[2] gives var
        // 3.
        for (int i = 0; i < headingLines.size() && r.symbol.trimmed().size() == 4; ++i)
            if (headingLines[i].left(4) == r.symbol) {
                r.var = i + 1;
                break;
            }
        if (r.var > NExo + NEndo)
            r.var = 0; // a heading line beyond the model's variables has no values
        // Variable rows take their unit from characters 43-52 of their heading line, text rows
        // from the same columns of the layout line.
        r.unit = r.var ? headingLines[r.var - 1].mid(42, 10) : line.mid(42, 10);
        if (!r.var && r.label.size() > 36)
            r.label = r.label.left(36); // the unit's columns are not the label's
        rows_.push_back(r);
    }

    // Column 3 is the year of model index NNF-2, the same year value() reads for the data column
    // below; columns 4/6 and 5/7 share the years NN2 and NNF.
    header_ = {};
    header_[0] = QString(46, u' ');
    header_[1] = texts_.unitHeader;
    header_[2] = QStringLiteral("$%");
    header_[3] = IntStr(m.calendarYear(m.NNF - 2));
    header_[4] = header_[6] = IntStr(m.calendarYear(m.NN2));
    header_[5] = header_[7] = IntStr(m.calendarYear(m.NNF));

    // Every cell starts empty, so columns that no view fills stay blank.
    cells_.assign(rows_.size(), AccountCells{});
    for (size_t i = 0; i < rows_.size(); ++i) {
        const AccountRow& r = rows_[i];
        AccountCells& c = cells_[i];
        c[0] = r.label;
        c[1] = PadStr(r.unit, 10);
        // The type mark appears only for rows with a non-blank unit: "$x" for exogenous variables,
        // "$y" for the rest.
        if (!r.unit.trimmed().isEmpty())
            c[2] = r.exogenous() ? QStringLiteral("$x") : QStringLiteral("$y");
        c[8] = r.var ? r.symbol : QString();
        if (r.var) {
            // The last data year: whole numbers where the value is large, three
            // decimals for the small ones (indices, rates, ratios).
            const double v = value(r, m.XX, m.YY, m.NNF - 2);
            c[3] = NumStr(5, std::fabs(v) > 9.5 ? 0 : 3, v);
        }
    }
    // The table ends in the Percent view, which also records view_.
    output(AccountView::Percent, m);
}

double AccountsTable::rawValue(const AccountRow& row, const ModelArray& exo, const ModelArray& endo, int y) const
{
    const auto uy = static_cast<size_t>(y);
    // Heading numbers put the exogenous variables first, so an endogenous row indexes its array
    // with var - NExo; var NExo + 1 reads endogenous column 1.
    return row.exogenous() ? exo[uy][static_cast<size_t>(row.var)] : endo[uy][static_cast<size_t>(row.var - NExo)];
}

double AccountsTable::value(const AccountRow& row, const ModelArray& exo, const ModelArray& endo, int y) const
{
    const double v = rawValue(row, exo, endo, y);
    return row.negate ? -v : v;
}

void AccountsTable::fill(AccountView view, const ModelState& m, bool alternative)
{
    // The basic forecast fills columns 4-5 and the alternative columns 6-7, each with NN2 then
    // NNF.
    const int col = alternative ? 6 : 4;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const AccountRow& r = rows_[i];
        // Text rows are skipped, and exogenous rows are skipped for the alternative, so their
        // columns 6-7 stay as setUp left them, empty.
        if (!r.var || (alternative && r.exogenous()))
            continue;
        const ModelArray& exo = alternative ? m.X : m.XX;
        const ModelArray& endo = alternative ? m.Z : m.YY;
        for (int k = 0; k < 2; ++k) {
            const int y = k == 0 ? m.NN2 : m.NNF;
            double v = 0;
            if (view == AccountView::Percent) {
                // The change of the number shown: a reversed sign reverses both
                // years, which leaves their change as it is.
                v = PctChange(value(r, exo, endo, y - 1), value(r, exo, endo, y));
            } else {
                v = value(r, exo, endo, y);
            }
            cells_[i][static_cast<size_t>(col + k)] = AccountNumber(v, view, r.symbol);
        }
    }
}

void AccountsTable::fillStructure(const ModelState& m, bool alternative)
{
    const int col = alternative ? 6 : 4;
    const ModelArray& exo = alternative ? m.X : m.XX;
    const ModelArray& endo = alternative ? m.Z : m.YY;
    // The denominators: GDP at current, then at fixed prices, of the same solution.
    auto gdp = [&](const char* symbol, int y) {
        for (const AccountRow& r : rows_)
            if (r.symbol == QLatin1String(symbol) && r.var)
                return rawValue(r, exo, endo, y);
        return 0.0;
    };
    const char* denominator = "QGDC";
    // QGDC divides until its third row has been filled, then QGDF until its second; with fewer
    // than three QGDC rows every row uses QGDC.
    int seen = 0, needed = 3;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const AccountRow& r = rows_[i];
        if (r.var && !(alternative && r.exogenous()))
            for (int k = 0; k < 2; ++k) {
                const int y = k == 0 ? m.NN2 : m.NNF;
                const double g = gdp(denominator, y);
                // A zero GDP gives 0 instead of a division; a value of 50 with GDP 200 shows "25".
                cells_[i][static_cast<size_t>(col + k)] = NumStr(5, 0, g == 0 ? 0.0 : 100 * value(r, exo, endo, y) / g);
                // Only rows that get a share have their unit changed to the share unit.
                cells_[i][1] = PadStr(texts_.shareUnit, 10);
            }
        if (r.symbol == QLatin1String(denominator) && ++seen == needed) {
            if (needed == 2)
                return; // the rows after the second section keep their texts
            denominator = "QGDF";
            seen = 0;
            needed = 2;
        }
    }
}

void AccountsTable::output(AccountView view, const ModelState& m)
{
    // The view is recorded so that csv and the workbench can output it again.
    view_ = view;
    // The unit column says what the figures are (the shares view marks its rows).
    for (size_t i = 0; i < rows_.size(); ++i)
        cells_[i][1] = PadStr(rows_[i].unit, 10);
    // The unit column was reset just before, so rows fillStructure does not reach show their own
    // unit again.
    if (view == AccountView::Structure) {
        fillStructure(m, false);
        fillStructure(m, true);
    } else {
        fill(view, m, false);
        fill(view, m, true);
    }
}

// A value outside the three views gives an empty tag.
QString AccountsTable::reportTag(AccountView view)
{
    switch (view) {
    case AccountView::Percent: return QStringLiteral("-pro");
    case AccountView::Level: return QStringLiteral("-mrd");
    case AccountView::Structure: return QStringLiteral("-100");
    }
    return QString();
}

QStringList AccountsTable::report(const ModelState& m, const QString& timeStamp, const std::array<QString, 4>& texts) const
{
    // The title carries the basic choices and the current choices, each written as one number per
    // theory in order.
    QString basic, current;
    for (int k = 1; k <= NTheo; ++k) {
        basic += IntStr(m.BasicTheo[static_cast<size_t>(k)]);
        current += IntStr(m.Path[static_cast<size_t>(TheoEq[static_cast<size_t>(k)])]);
    }
    QStringList lines;
    lines << texts[0] + QStringLiteral(":  ") + timeStamp + QString(18, u' ') + basic + QString(6, u' ') + current;
    // Column 0 gets 50 characters, column 1 10, column 7 8 and the others 6; the header row gets
    // one extra space after column 2.
    auto line = [](const AccountCells& c, bool header) {
        QString s = fit(c[0], 50);
        for (int j = 1; j < AccountCols; ++j) {
            s += fit(c[static_cast<size_t>(j)], j == 1 ? 10 : (j == 7 ? 8 : 6));
            if (header && j == 2)
                s += u' ';
        }
        return s;
    };
    lines << line(header_, true);
    for (size_t i = 0; i < rows_.size(); ++i) {
        lines << line(cells_[i], false);
        // A '-' separator adds a dashed line; '=' adds a line of '=' followed by a line holding
        // one space.
        if (rows_[i].separator == u'-') {
            lines << QString(102, u'-');
        } else if (rows_[i].separator == u'=') {
            lines << QString(102, u'=') << QStringLiteral(" ");
        }
    }
    // Each theory line reads "k p/n description", with n the number of alternatives of its
    // equation and the description taken as in the panel's tooltips, empty when out of range.
    auto theories = [&m, &lines](bool basicChoice) {
        for (int k = 1; k <= NTheo; ++k) {
            const auto e = static_cast<size_t>(TheoEq[static_cast<size_t>(k)]);
            const int p = basicChoice ? m.BasicTheo[static_cast<size_t>(k)] : m.Path[e];
            const int at = m.TheoOffset[static_cast<size_t>(k)] + p;
            lines << IntStr(k) + u' ' + IntStr(p) + u'/' + IntStr(m.nAlt[e]) + u' '
                    + (at >= 1 && at <= m.TheoLines.size() ? m.TheoLines[at - 1] : QString());
        }
    };
    // The basic choices come under texts[1], then a one-space line, then the current choices under
    // texts[2].
    lines << texts[1];
    theories(true);
    lines << QStringLiteral(" ") << texts[2];
    theories(false);
    return lines;
}

QStringList AccountsTable::csv(const ModelState& m)
{
    // The view shown is kept so the cells can be returned to it after the three views have been
    // filled.
    const AccountView shown = view_;
    QStringList out;
    // After symbol, label, unit and the data year come twelve columns: for each view the basic
    // then the alternative, each for the years in header_[4] and header_[5].
    QStringList head{QStringLiteral("symbol"), QStringLiteral("label"), QStringLiteral("unit"), header_[3]};
    for (const char* v : {"change %", "level", "share of GDP %"})
        for (const char* who : {"basic", "alternative"})
            for (int k : {4, 5})
                head << QStringLiteral("%1 %2 %3").arg(QLatin1String(who), header_[static_cast<size_t>(k)], QLatin1String(v));
    out << head.join(u',');
    // Each row holds the four cells 4-7 of view v at positions v*4 to v*4+3.
    std::vector<std::array<QString, 12>> views(rows_.size());
    for (int v = 0; v < 3; ++v) {
        // Clearing before the shares view makes rows beyond the share sections give empty fields
        // instead of keeping the level figures.
        if (v == 2) // rows beyond the share sections have no shares
            for (AccountCells& c : cells_)
                for (int k = 4; k < 8; ++k)
                    c[static_cast<size_t>(k)].clear();
        output(static_cast<AccountView>(v), m);
        for (size_t i = 0; i < rows_.size(); ++i)
            for (int k = 0; k < 4; ++k)
                views[i][static_cast<size_t>(v * 4 + k)] = cells_[i][static_cast<size_t>(4 + k)].trimmed();
    }
    // Outputting the remembered view refills columns 4-7 and the unit column as they were shown.
    output(shown, m);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const AccountRow& r = rows_[i];
        // Text rows get an empty symbol field; the data-year cell is trimmed as written by setUp.
        QStringList f{csvField(r.var ? r.symbol : QString()), csvField(r.label), csvField(r.unit), cells_[i][3].trimmed()};
        for (const QString& s : views[i])
            f << s;
        out << f.join(u',');
    }
    return out;
}

// ---------------------------------------------------------------------------
// The tab's engine

bool AccountsWorkbench::setUp()
{
    // The layout file is named after the language, as "Tilit-" + Lang + ".txt", under the
    // session's path.
    const QString file = session_.path(QStringLiteral("Tilit-") + session_.Lang + QStringLiteral(".txt"));
    const auto lines = readTextLines(file);
    // An unreadable file leaves the layout and the table as they were.
    if (!lines) {
        session_.sink().message(file + session_.sink().cannotRead());
        return false;
    }
    // The layout is kept so rebuild can set up the table again without reading the file.
    layout = *lines;
    // Layout faults are only reported; setup goes on, and such rows show no values.
    reportLayoutFaults(file);
    rebuild();
    return true;
}

void AccountsWorkbench::reportLayoutFaults(const QString& file) const
{
    // Columns 1-4 of a row name a variable of the model, column 5 is blank or "-"
    // (the value negated); a mistyped symbol would show a row without values.
    MessageSink& sink = session_.sink();
    const QStringList& hdg = session_.series.HdgLines;
    // i + 1 gives the 1-based line number used in the message.
    for (qsizetype i = 0; i < layout.size(); ++i) {
        const QString& line = layout[i];
        const QString sym = line.left(4);
        // A blank symbol marks a text row, which is not checked.
        if (sym.trimmed().isEmpty())
            continue;
        bool known = false;
        // Only the first NExo + NEndo heading lines count, matching the cut-off setUp applies to
        // var.
        for (qsizetype v = 0; v < hdg.size() && v < NExo + NEndo && !known; ++v)
            known = hdg[v].left(4) == sym;
        if (!known)
            sink.message(sink.at(file, i + 1)
                         + sink.say(QStringLiteral(": \"%1\" ei ole mallin muuttuja; rivillä ei ole lukuja"),
                                    QStringLiteral(": \"%1\" is not a variable of the model; the row has no values"))
                               .arg(sym));
        else if (line.size() > 4 && line[4] != u' ' && line[4] != u'-')
            sink.message(sink.at(file, i + 1)
                         + sink.say(QStringLiteral(": sarakkeessa 5 on '%1'; siinä pitäisi olla tyhjä tai '-' (arvo "
                                                   "vastaluvuksi)"),
                                    QStringLiteral(": column 5 holds '%1'; a blank or '-' (the value negated) was "
                                                   "expected"))
                               .arg(QString(line[4])));
    }
}

void AccountsWorkbench::rebuild()
{
    // "EN" gives English words; any other language gives the Finnish ones.
    const bool en = session_.Lang == QStringLiteral("EN");
    table.setTexts({en ? QStringLiteral("unit") : QStringLiteral("yksikkö"),
                    en ? QStringLiteral("% of GDP") : QStringLiteral("% BKT:sta")});
    table.setUp(layout, session_.series.HdgLines, session_.model);
}

void AccountsWorkbench::setView(AccountView view)
{
    table.output(view, session_.model);
}

bool AccountsWorkbench::TilHaveAnotherTry()
{
    // The table is re-output whether or not the try succeeded, so it shows what the model holds
    // afterwards.
    const SolveResult r = session_.run.newTry();
    if (!r.ok())
        session_.sink().message(SolveFaultMessage(session_.model, r, session_.Lang));
    table.output(table.view(), session_.model);
    return r.ok();
}

QString AccountsWorkbench::counterText() const
{
    // For basic forecast 3 and try 2 the text is "3.2".
    return IntStr(session_.model.BasicNo) + u'.' + IntStr(session_.model.TryNo);
}

void AccountsWorkbench::cycleTheory(int k)
{
    session_.run.cycleTheory(k);
}

QString AccountsWorkbench::ClipOutputTilit(QStringList* lines)
{
    const TextFile& t = session_.texts;
    *lines = table.report(session_.model, session_.TimeStamp, {t.GetBlurb(179), t.GetBlurb(154), t.GetBlurb(93), QString()});
    // The sweep-limit note, when present, goes in as the second line, after the title, prefixed
    // with "!! ".
    if (const QString note = session_.run.sweepLimitNote(); !note.isEmpty())
        lines->insert(1, QStringLiteral("!! ") + note);
    // In the Percent view with language SU the file is ClipTilit-pro-SU.txt.
    const QString file = session_.path(QStringLiteral("ClipTilit") + AccountsTable::reportTag(table.view()) + u'-'
                                       + session_.Lang + QStringLiteral(".txt"));
    QString error;
    // On a write failure the lines stay filled for the caller, but an empty file name is returned.
    if (!writeTextFileAtomic(file, *lines, &error)) {
        session_.sink().message(file + QStringLiteral(": ") + error);
        return QString();
    }
    session_.sink().info(t.GetBlurb(215) + u' ' + file);
    return file;
}

bool AccountsWorkbench::exportCsv(const QString& path)
{
    QString error;
    // table.csv passes through all three views and then outputs the shown view again, so the
    // grid's cells are as before once it returns.
    if (!writeTextFileAtomic(path, table.csv(session_.model), &error)) {
        session_.sink().message(path + QStringLiteral(": ") + error);
        return false;
    }
    session_.sink().saved(path);
    return true;
}

} // namespace vemla
