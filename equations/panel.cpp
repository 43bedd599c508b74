/*
 * Builds the equations tab's widgets and redraws them from the EquationsWorkbench. The list shows
 * the model listing. Each button calls a viewer member through the workbench's press, and every
 * action ends in refresh. refresh rebuilds the list only when the listing has changed. It then
 * selects and scrolls to the shown header, fills the text from display.memo and repaints the chart
 * at the widget's pixel ratio. The panel's only state is the cached listing and the chart image.
 */
#include "equations/panel.h"

#include "equations/chart.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vemla {

EquationsPanel::EquationsPanel(EquationsWorkbench& workbench, QWidget* parent) : QWidget(parent), wb_(workbench)
{
    setObjectName(QStringLiteral("pnlYhtalot"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(11);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lbxYhtalot"));
    list_->setFont(mono);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumHeight(150);

    auto* buttons = new QHBoxLayout;
    // Each entry pairs a button's object name and caption with the viewer member it triggers. The
    // table's order is the buttons' order in the row.
    struct B {
        const char* name;
        const char* caption;
        bool (EquationsViewer::*f)();
    };
    const B defs[] = {{"btnYhtBeg", "|<", &EquationsViewer::btnYhtBeg},
                      {"btnYhtLft", "<", &EquationsViewer::btnYhtLft},
                      {"btnYhtRgt", ">", &EquationsViewer::btnYhtRgt},
                      {"btnYhtEnd", ">|", &EquationsViewer::btnYhtEnd},
                      {"btnYhtKttMaar", "<>", &EquationsViewer::btnYhtKttMaar}};
    for (const B& b : defs) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFixedWidth(40);
        // The member pointer is copied so that the lambda captures it by value, not a reference to
        // the loop variable.
        const auto f = b.f;
        connect(button, &QPushButton::clicked, this, [this, f] { press(f); });
        buttons->addWidget(button);
    }
    kind_ = new QLabel(this);
    kind_->setObjectName(QStringLiteral("lblYhtYhtalo"));
    QFont bold = kind_->font();
    bold.setBold(true);
    kind_->setFont(bold);
    buttons->addSpacing(12);
    buttons->addWidget(kind_);
    buttons->addStretch(1);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("memYhtalot"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setFont(mono);

    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("imgYhtalot"));
    image_->setFixedSize(EqChartW, EqChartH);
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* left = new QVBoxLayout;
    left->addWidget(list_, 2);
    left->addLayout(buttons);
    left->addWidget(memo_, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(left, 1);
    layout->addWidget(image_, 0, Qt::AlignTop);
}

void EquationsPanel::YhtalotMain()
{
    wb_.YhtalotMain();
    refresh();
}

void EquationsPanel::press(bool (EquationsViewer::*button)())
{
    // The workbench redisplays only when the viewer's member returns true, but the panel refreshes
    // either way.
    wb_.press(button);
    refresh();
}

void EquationsPanel::refresh()
{
    const QStringList& listing = wb_.viewer.listing();
    // Comparing with the cached copy avoids clearing and refilling the list when the listing is
    // unchanged.
    if (listing != shown_) {
        shown_ = listing;
        list_->clear();
        list_->addItems(listing);
    }
    const int top = wb_.viewer.topLine();
    // topLine is -1 when no header is shown. The selection is then left as it is.
    if (top >= 0 && top < list_->count()) {
        list_->setCurrentRow(top);
        list_->scrollToItem(list_->item(top), QAbstractItemView::PositionAtTop);
    }
    memo_->setPlainText(wb_.display.memo.join(u'\n'));
    kind_->setText(wb_.kindText());
    // The chart is painted at the screen's pixel ratio, so it stays sharp while the label keeps
    // its logical size of EqChartW×EqChartH.
    const double ratio = devicePixelRatioF();
    chart_ = paintEquationChart(wb_.display, QSize(EqChartW, EqChartH), ratio);
    image_->setPixmap(QPixmap::fromImage(chart_));
}

} // namespace vemla
