/*
 * Builds the history tab's widgets and keeps them in step with a HistoryWorkbench: each button
 * runs the workbench's handler and then refresh(), which reads the workbench's state anew. In the
 * chart view refresh() paints the chart image from ShowHisGraphs() and puts the table on the
 * clipboard; in the year view it copies ShowHisGridData() into the 13 by 5 grid. The label beside
 * the buttons shows clipLabel, on yellow while clipYellow is set. HistoriaMain() is the entry
 * point when the tab is shown.
 */
#include "history/panel.h"

#include "history/chart.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vemla {

QPushButton* HistoryPanel::button(const char* name, const QString& caption)
{
    // Parented to the panel, so Qt deletes it with the panel; the object name lets it be found by
    // name.
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

HistoryPanel::HistoryPanel(HistoryWorkbench& workbench, QWidget* parent) : QWidget(parent), wb_(workbench)
{
    setObjectName(QStringLiteral("pnlHistoria"));
    auto* title = new QLabel(QStringLiteral("Ennusteiden osuvuus: ORSO, ETLA ja VVM"), this);
    title->setObjectName(QStringLiteral("lblHisVemla"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    title->setFont(big);

    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("imgHistoria"));
    // Image and grid share one fixed size and only one is visible at a time, so switching views
    // keeps the layout still.
    image_->setFixedSize(HisChartW, HisChartH);
    grid_ = new QTableWidget(13, 5, this);
    grid_->setObjectName(QStringLiteral("sgrHistoria"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A fixed-pitch font keeps the file's fixed-width columns lined up in the cells.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(12);
    grid_->setFont(mono);
    grid_->setFixedSize(HisChartW, HisChartH);

    prev_ = button("btnHisPrev", QStringLiteral("<"));
    next_ = button("btnHisNext", QStringLiteral(">"));
    pros_ = button("btnHisPros", QStringLiteral("%"));
    kuvio_ = button("btnHisKuvio", QStringLiteral("Kuvio"));
    vuosi_ = button("btnHisVuosi", QStringLiteral("Vuosi"));
    clipGraph_ = button("btnHisClipGraph", QStringLiteral("ClipGraph"));
    clipText_ = button("btnHisClipText", QStringLiteral("ClipText"));
    auto* paluu = button("btnHisPaluu", QStringLiteral("Paluu"));
    clip_ = new QLabel(this);
    clip_->setObjectName(QStringLiteral("lblHisClip"));
    clip_->setMinimumWidth(80);
    // Without auto-fill the label would not paint its palette's Window colour, and the yellow set
    // in refresh() would not show.
    clip_->setAutoFillBackground(true);
    clip_->setContentsMargins(4, 2, 4, 2);

    // Each workbench button runs its handler and then refresh(), so enabled states, captions and
    // the shown view follow the changed state.
    auto act = [this](QPushButton* b, auto f) {
        connect(b, &QPushButton::clicked, this, [this, f] {
            f();
            refresh();
        });
    };
    act(prev_, [this] { wb_.btnHisPrevClick(); });
    act(next_, [this] { wb_.btnHisNextClick(); });
    act(pros_, [this] { wb_.btnHisProsClick(); });
    act(kuvio_, [this] { wb_.btnHisKuvioClick(); });
    act(vuosi_, [this] { wb_.btnHisVuosiClick(); });
    connect(clipGraph_, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setImage(chart_);
        wb_.clipLabel = QStringLiteral("G-") + wb_.selected().Syr;
        wb_.clipYellow = true;
        refresh();
    });
    connect(clipText_, &QPushButton::clicked, this, [this] {
        // gridClipText() also sets the clip label to the shown year, which refresh() then
        // displays.
        QApplication::clipboard()->setText(wb_.gridClipText().join(u'\n') + u'\n');
        refresh();
    });
    connect(paluu, &QPushButton::clicked, this, &HistoryPanel::back);

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(prev_), static_cast<QWidget*>(next_), static_cast<QWidget*>(pros_),
                       static_cast<QWidget*>(kuvio_), static_cast<QWidget*>(vuosi_), static_cast<QWidget*>(clipGraph_),
                       static_cast<QWidget*>(clipText_), static_cast<QWidget*>(clip_)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(paluu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(title);
    layout->addWidget(image_);
    layout->addWidget(grid_);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void HistoryPanel::HistoriaMain()
{
    // A failed load leaves the workbench unloaded, so the next entry to the tab tries again.
    if (!wb_.loaded())
        wb_.load();
    refresh();
}

void HistoryPanel::refresh()
{
    const bool chartView = wb_.chartView;
    image_->setVisible(chartView);
    grid_->setVisible(!chartView);
    prev_->setEnabled(wb_.canPrev());
    next_->setEnabled(wb_.canNext());
    pros_->setEnabled(wb_.percentEnabled());
    // The caption follows the same test as Table::level: '%' while levels are shown, '$' while
    // changes are.
    pros_->setText(wb_.userLevel || HisLevelVariable(wb_.HisSel) ? QStringLiteral("%") : QStringLiteral("$"));
    kuvio_->setEnabled(!chartView);
    vuosi_->setEnabled(chartView);
    clipGraph_->setEnabled(chartView);
    clipText_->setEnabled(!chartView);
    if (chartView) {
        const HistoryWorkbench::Table t = wb_.ShowHisGraphs();
        chart_ = paintHistory(wb_, t, QSize(HisChartW, HisChartH), devicePixelRatioF());
        image_->setPixmap(QPixmap::fromImage(chart_));
        // Drawing the chart view puts its table on the clipboard.
        if (!t.clip.isEmpty())
            QApplication::clipboard()->setText(t.clip.join(u'\n') + u'\n');
    } else {
        const auto g = wb_.ShowHisGridData();
        for (int r = 0; r < 13; ++r)
            for (int c = 0; c < 5; ++c) {
                auto* item = grid_->item(r, c);
                // Cells are created on the first year-view refresh and reused afterwards.
                if (!item) {
                    item = new QTableWidgetItem;
                    grid_->setItem(r, c, item);
                }
                item->setText(g[static_cast<size_t>(r)][static_cast<size_t>(c)]);
                QFont f = grid_->font();
                // Bold for the header rows 0-1 and the point rows 11-12.
                f.setBold(r < 2 || r > 10);
                item->setFont(f);
            }
        grid_->resizeColumnsToContents();
    }
    clip_->setText(wb_.clipLabel);
    QPalette pal = clip_->palette();
    pal.setColor(QPalette::Window, wb_.clipYellow ? QColor(Qt::yellow) : palette().color(QPalette::Window));
    clip_->setPalette(pal);
}

} // namespace vemla
