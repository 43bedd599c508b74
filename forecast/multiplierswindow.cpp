/*
 * Builds and fills the multipliers dialog: a view chooser, a variable chooser, a note, a table,
 * and copy, CSV and OK buttons. refresh reads the stored view and picked variable, asks
 * Multipliers or Decomposition for the effect rows, and rewrites the combo boxes, captions,
 * headings and cells. setDecomposition and setPicked store their choice and call refresh.
 * tableLines turns what the table shows, in its current sort order, into text lines. The copy
 * button puts them on the clipboard tab-separated; saveCsv writes them comma-separated and reports
 * the result to the session's message sink.
 */
#include "forecast/multiplierswindow.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace vemla {

namespace {

// A number cell that sorts by its value, not by its text.
class NumberItem : public QTableWidgetItem {
public:
    // Finite values are shown through FixFmt(1, 3, v) and non-finite ones as NonFiniteMark().
    // value_ keeps the raw number either way, so sorting never depends on the formatted text.
    explicit NumberItem(double v) : QTableWidgetItem(std::isfinite(v) ? FixFmt(1, 3, v) : NonFiniteMark()), value_(v)
    {
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Two NumberItems compare by value. Against any other item, such as the plain label cells in
    // column 0, the base class's text comparison is used.
    bool operator<(const QTableWidgetItem& other) const override
    {
        if (const auto* n = dynamic_cast<const NumberItem*>(&other))
            return value_ < n->value_;
        return QTableWidgetItem::operator<(other);
    }

private:
    double value_;
};

} // namespace

// Every caption except OK starts empty; refresh supplies the titles, note and button texts, so it
// has to run before the dialog is shown. refresh finds the copy and CSV buttons by these object
// names, so renaming one here leaves it without a caption.
MultipliersWindow::MultipliersWindow(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("frmKertoimet"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    view_ = new QComboBox(this);
    view_->setObjectName(QStringLiteral("cbxKerroinNakyma"));
    pick_ = new QComboBox(this);
    pick_->setObjectName(QStringLiteral("cbxKerroinMuuttuja"));
    top->addWidget(view_);
    top->addWidget(pick_, 1);
    layout->addLayout(top);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblKerroin"));
    note_->setWordWrap(true);
    layout->addWidget(note_);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("sgrKertoimet"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    layout->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(this);
    copy->setObjectName(QStringLiteral("btnKerroinKopioi"));
    auto* csv = new QPushButton(this);
    csv->setObjectName(QStringLiteral("btnKerroinCSV"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    buttons->addWidget(copy);
    buttons->addWidget(csv);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(tableLines(u'\t').join(u'\n') + u'\n'); });
    connect(csv, &QPushButton::clicked, this, [this] {
        // The suggested file lies where session_.path places Kertoimet.csv. A cancelled dialog
        // returns an empty path, and nothing is written.
        const QString path = QFileDialog::getSaveFileName(this, QString(), session_.path(QStringLiteral("Kertoimet.csv")),
                                                          QStringLiteral("CSV (*.csv)"));
        if (!path.isEmpty())
            saveCsv(path);
    });
    // Index 1 is the second item refresh adds to view_, the decomposition view; any other index
    // shows the multipliers.
    connect(view_, &QComboBox::currentIndexChanged, this, [this](int index) { setDecomposition(index == 1); });
    // Combo indices start at 0 and endogenous numbers at 1, so index 0 picks Z1.
    connect(pick_, &QComboBox::currentIndexChanged, this, [this](int index) { setPicked(index + 1); });
    resize(900, 600);
}

QString MultipliersWindow::rowLabel(const EffectRow& row) const
{
    const ModelState& m = session_.model;
    const TextFile& t = session_.texts;
    switch (row.kind) {
    case EffectRow::Exogenous: {
        const auto v = static_cast<size_t>(row.variable);
        return m.XSym[v] + u' ' + m.XHdg[v].name.trimmed();
    }
    case EffectRow::Theories:
        // The theories row shows the basic theory code, an arrow, then the model's current theory
        // code.
        return t.GetBlurb(344) + QStringLiteral(" ") + session_.model.BasicTheoCode + QStringLiteral(" → ") + m.theoryCode();
    case EffectRow::Corrections:
        return t.GetBlurb(345);
    case EffectRow::Interaction:
        return t.GetBlurb(346);
    case EffectRow::Total:
        return t.GetBlurb(347);
    }
    // Reached only for a kind value outside the five cases above.
    return QString();
}

void MultipliersWindow::refresh()
{
    const ModelState& m = session_.model;
    const TextFile& t = session_.texts;
    setWindowTitle(t.GetBlurb(338));
    {
        // clear, addItems and setCurrentIndex would otherwise emit currentIndexChanged. That would
        // call setDecomposition or setPicked with a passing index, overwrite the stored choice and
        // start refresh again from within refresh.
        const QSignalBlocker a(view_), b(pick_);
        view_->clear();
        view_->addItems({t.GetBlurb(338), t.GetBlurb(339)});
        view_->setCurrentIndex(decomposition_ ? 1 : 0);
        pick_->clear();
        for (int k = 1; k <= NEndo; ++k)
            pick_->addItem(m.ZSym[static_cast<size_t>(k)] + u' ' + m.ZHdg[static_cast<size_t>(k)].name.trimmed());
        pick_->setCurrentIndex(picked_ - 1);
    }
    note_->setText(t.GetBlurb(decomposition_ ? 351 : 350));
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnKerroinKopioi")))
        b->setText(t.GetBlurb(348));
    if (auto* b = findChild<QPushButton*>(QStringLiteral("btnKerroinCSV")))
        b->setText(t.GetBlurb(349));
    // The rows are computed afresh from the model on every refresh, so the table follows any
    // change to the model.
    rows_ = decomposition_ ? Decomposition(m, picked_) : Multipliers(m, picked_);
    // The two years are the calendar years of NNF - 1 and NNF.
    const QString y1 = IntStr(m.calendarYear(m.NNF - 1)), y2 = IntStr(m.calendarYear(m.NNF));
    QStringList header{QString()};
    const QString pickedName = m.ZSym[static_cast<size_t>(picked_)]
        + (IsRateVariable(m.ZHdg[static_cast<size_t>(picked_)]) ? t.GetBlurb(342).mid(t.GetBlurb(342).indexOf(u',')) : QStringLiteral(", %"));
    // Each measure gets one column per year. The header therefore holds one empty label column
    // followed by pairs: measure plus y1, then measure plus y2.
    for (const QString& measure : {t.GetBlurb(340), t.GetBlurb(341), t.GetBlurb(342), t.GetBlurb(343), pickedName})
        header << measure + u' ' + y1 << measure + u' ' + y2;
    // Sorting stays off while the cells are filled. With it on, each setItem could move a row, and
    // later items for row r would land in a different row.
    table_->setSortingEnabled(false);
    table_->clear();
    table_->setColumnCount(static_cast<int>(header.size()));
    table_->setHorizontalHeaderLabels(header);
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const EffectRow& row = rows_[static_cast<size_t>(r)];
        table_->setItem(r, 0, new QTableWidgetItem(rowLabel(row)));
        for (int c = 0; c < 2 * MeasureCount; ++c)
            table_->setItem(r, c + 1, new NumberItem(row.ok ? row.effect[static_cast<size_t>(c)]
                                                            : std::numeric_limits<double>::quiet_NaN()));
    }
    // The decomposition keeps its order (the total last); the multipliers sort.
    table_->setSortingEnabled(!decomposition_);
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
}

void MultipliersWindow::setDecomposition(bool on)
{
    decomposition_ = on;
    refresh();
}

void MultipliersWindow::setPicked(int endogenous)
{
    // The index is clamped to 1..NEndo. For example, setPicked(0) picks 1 and setPicked(NEndo + 3)
    // picks NEndo.
    picked_ = std::clamp(endogenous, 1, static_cast<int>(NEndo));
    refresh();
}

QStringList MultipliersWindow::tableLines(QChar separator) const
{
    // Every field is trimmed. Only with a comma separator is a field holding a comma or quote
    // wrapped in quotes, with inner quotes doubled: a"b,c becomes "a""b,c". Tab output is never
    // quoted.
    auto field = [separator](QString s) {
        s = s.trimmed();
        if (separator == u',' && (s.contains(u',') || s.contains(u'"')))
            s = u'"' + s.replace(u'"', QStringLiteral("\"\"")) + u'"';
        return s;
    };
    QStringList lines;
    QStringList head;
    for (int c = 0; c < table_->columnCount(); ++c)
        head << field(table_->horizontalHeaderItem(c) ? table_->horizontalHeaderItem(c)->text() : QString());
    lines << head.join(separator);
    // Rows are read in display order, so a table the user has sorted is exported in that sorted
    // order.
    for (int r = 0; r < table_->rowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < table_->columnCount(); ++c)
            f << field(table_->item(r, c) ? table_->item(r, c)->text() : QString());
        lines << f.join(separator);
    }
    return lines;
}

bool MultipliersWindow::saveCsv(const QString& path)
{
    QString error;
    // On failure, the error is sent to the sink prefixed with the path, and saved() is not called.
    if (!writeTextFileAtomic(path, tableLines(u','), &error)) {
        session_.sink().message(path + QStringLiteral(": ") + error);
        return false;
    }
    session_.sink().saved(path);
    return true;
}

} // namespace vemla
