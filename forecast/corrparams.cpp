/*
 * Edits the correction parameters in a modal grid with one row per parameter: column 0 holds the
 * variable's heading, columns 1 to 3 its values for observations NNF-2, NNF-1 and NNF, and column
 * 4 its symbol. fill copies CP into the grid each time the window is shown. storeRow (on a cell
 * click) and storeAll (on Valmis, Escape or closing) read the texts back through read and pass
 * them to session_.run.setCorrection. fill clears stored_ and storeAll sets it, so a window closed
 * after Valmis does not store the grid twice.
 */
#include "forecast/corrparams.h"

#include "core/helpers.h"
#include "core/messages.h"

#include <cmath>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vemla {

CorrParamsWindow::CorrParamsWindow(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("frmCorrParams"));
    setWindowTitle(QStringLiteral("Korjausparametrit"));
    setToolTip(QStringLiteral("Korjausparametrilla eksogenisoidaan endogeeninen muuttuja"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Row j-1 holds parameter j for j = 1..NCorr; the five columns match the header that setHeader
    // builds: a heading, three years and the symbol.
    grid_ = new QTableWidget(NCorr, 5, this);
    grid_->setObjectName(QStringLiteral("sgCparametres"));
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    setHeader();
    for (int r = 0; r < NCorr; ++r)
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem;
            // Columns 0 and 4 get only ItemIsEnabled, so they can be neither selected nor edited;
            // the three value columns keep the default flags.
            if (c == 0 || c == 4)
                item->setFlags(Qt::ItemIsEnabled); // only the values can be selected
            else
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    for (int c = 1; c <= 4; ++c)
        grid_->setColumnWidth(c, 56);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    auto* btnNollaus = new QPushButton(QStringLiteral("Nollaus"), this);
    btnNollaus->setObjectName(QStringLiteral("btnNollaus"));
    auto* btnValmis = new QPushButton(QStringLiteral("Valmis"), this);
    btnValmis->setObjectName(QStringLiteral("btnValmis"));
    btnValmis->setDefault(true);
    buttons->addWidget(btnNollaus);
    buttons->addStretch();
    buttons->addWidget(btnValmis);
    layout->addLayout(buttons);
    connect(btnNollaus, &QPushButton::clicked, this, &CorrParamsWindow::nollaus);
    connect(btnValmis, &QPushButton::clicked, this, &CorrParamsWindow::valmis);
    // The row is passed 1-based to storeRow, so clicking any cell stores the whole clicked row,
    // including edits made in it before.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int) { storeRow(row + 1); });
    resize(560, 330);
}

void CorrParamsWindow::setHeader()
{
    if (session_.texts.BlurbLines.isEmpty())
        return; // not loaded yet: the window is made before the program starts
    const ModelState& m = session_.model;
    QStringList header{session_.texts.GetBlurb(375)};
    // With NNF as the last observation, the three year headings are NNF-2, NNF-1 and NNF; the
    // empty label after them belongs to the symbol column.
    for (int y = m.NNF - 2; y <= m.NNF; ++y)
        header << u' ' + IntStr(m.calendarYear(y));
    header << QString();
    grid_->setHorizontalHeaderLabels(header);
}

void CorrParamsWindow::fill()
{
    setHeader(); // in the language in use
    const ModelState& m = session_.model;
    const QStringList& hdg = session_.series.HdgLines;
    for (int j = 1; j <= NCorr; ++j) {
        const QString sym = m.CPSym[static_cast<size_t>(j)].left(4);
        // The endogenous headings are lines NExo+1 to NExo+NEndo, counted from 1, hence the -1
        // index; the loop also stops at the end of HdgLines. A parameter whose symbol matches no
        // heading keeps whatever its row showed before.
        for (int line = NExo + 1; line <= NExo + NEndo && line <= hdg.size(); ++line) {
            if (hdg[line - 1].left(4) != sym)
                continue;
            // The heading and its unit stand in columns: a typewriter face keeps them so.
            grid_->item(j - 1, 0)->setText(hdg[line - 1].mid(5));
            QFont mono(QStringLiteral("DejaVu Sans Mono"));
            mono.setStyleHint(QFont::TypeWriter);
            grid_->item(j - 1, 0)->setFont(mono);
            grid_->item(j - 1, 4)->setText(hdg[line - 1].left(4));
            for (int c = 1; c <= 3; ++c)
                grid_->item(j - 1, c)->setText(FixFmt(5, 1, m.CP[static_cast<size_t>(m.NNF - 3 + c)][static_cast<size_t>(j)]));
            break;
        }
    }
    // What is shown now counts as unstored, so the next close stores the grid again.
    stored_ = false;
}

bool CorrParamsWindow::read(int j, int c, double* value)
{
    const ModelState& m = session_.model;
    const QString text = grid_->item(j - 1, c)->text().trimmed();
    bool ok = false;
    *value = text.isEmpty() ? 0.0 : StrToRealQuiet(text, &ok);
    if (text.isEmpty() || (ok && std::isfinite(*value)))
        return true;
    // The field at fault by its parameter and year; the value before stays.
    MessageSink& sink = session_.sink();
    sink.message(sink.say(QStringLiteral("Korjausparametri %1, vuosi %2: \"%3\" ei ole luku; arvo pysyy ennallaan"),
                          QStringLiteral("Correction parameter %1, year %2: \"%3\" is not a number; the value stays"))
                     .arg(m.CPSym[static_cast<size_t>(j)].trimmed(), IntStr(m.calendarYear(m.NNF - 3 + c)), text));
    return false;
}

void CorrParamsWindow::storeRow(int j)
{
    if (j < 1 || j > NCorr)
        return;
    const ModelState& m = session_.model;
    // The setCorrection calls below are made while this Batch object is alive, in the same scope.
    const ModelRun::Batch batch(session_.run);
    for (int c = 1; c <= 3; ++c) {
        QTableWidgetItem* item = grid_->item(j - 1, c);
        double v = 0.0;
        if (read(j, c, &v))
            session_.run.setCorrection(m.NNF - 3 + c, j, v);
        // Each field is rewritten from CP after the store, so a refused text is replaced by the
        // value kept, and an accepted one is shown in the 5.1 format.
        item->setText(NumStr(5, 1, m.CP[static_cast<size_t>(m.NNF - 3 + c)][static_cast<size_t>(j)]));
    }
}

void CorrParamsWindow::storeAll()
{
    const ModelState& m = session_.model;
    const ModelRun::Batch batch(session_.run);
    for (int j = 1; j <= NCorr; ++j)
        for (int c = 1; c <= 3; ++c) {
            double v = 0.0;
            // A field that does not read is skipped after its message, and the rest of the grid is
            // still stored.
            if (read(j, c, &v))
                session_.run.setCorrection(m.NNF - 3 + c, j, v);
        }
    stored_ = true;
}

void CorrParamsWindow::nollaus()
{
    const ModelState& m = session_.model;
    {
        const ModelRun::Batch batch(session_.run);
        // Only the two forecast years NNF-1 and NNF are restored from CPB; the first value column,
        // NNF-2, keeps its value.
        for (int y = m.NNF - 1; y <= m.NNF; ++y)
            for (int j = 1; j <= NCorr; ++j)
                session_.run.setCorrection(y, j, m.CPB[static_cast<size_t>(y)][static_cast<size_t>(j)]);
    }
    // fill shows the restored values and clears stored_.
    fill();
}

void CorrParamsWindow::valmis()
{
    storeAll();
    // This calls the base class reject, not the override, and stored_ is already true at this
    // point.
    QDialog::reject(); // the window closes with the modal result "cancel"
}

void CorrParamsWindow::showEvent(QShowEvent* event)
{
    fill();
    QDialog::showEvent(event);
}

void CorrParamsWindow::reject()
{
    // Escape and any other reject store the grid, unless Valmis has already done so since the last
    // fill.
    if (!stored_)
        storeAll();
    QDialog::reject();
}

void CorrParamsWindow::closeEvent(QCloseEvent* event)
{
    if (!stored_)
        storeAll();
    QDialog::closeEvent(event);
}

} // namespace vemla
