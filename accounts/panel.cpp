/*
 * Builds and runs the national accounts tab: a title, a three-button view chooser, a report
 * button, a counter, a hidden sweep-limit note, two rows of theory labels and a read-only grid,
 * all filled from the AccountsWorkbench held by reference. A view button sets the workbench's view
 * and refills only the grid. The Vemla button and TilinpitoMain both end in refresh, which redraws
 * texts, counters, theory labels and colours and then the grid. A press on a current-theory label
 * is caught in eventFilter and handed to the workbench; the panel redraws when modelChanged is
 * called. The theory label arrays are used from index 1 to NTheo, so slot 0 stays null.
 */
#include "accounts/panel.h"

#include "core/helpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vemla {

namespace {

// kOlive fills every basic label and any current label whose choice equals the basic one; kLime
// marks a current choice that differs.
const QColor kOlive(128, 128, 0);
const QColor kLime(0, 255, 0);

} // namespace

AccountsPanel::AccountsPanel(AccountsWorkbench& workbench, QWidget* parent) : QWidget(parent), wb_(workbench)
{
    setObjectName(QStringLiteral("pnlTilinpito"));
    auto* title = new QLabel(QStringLiteral("Kansantalouden tilinpito"), this);
    title->setObjectName(QStringLiteral("lblTilinpito"));
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    title->setFont(big);
    // Starts as "0" until refresh writes counterText, which has the form "BasicNo.TryNo".
    kierros_ = new QLabel(QStringLiteral("0"), this);
    kierros_->setObjectName(QStringLiteral("lblTilKierros"));

    views_ = new QGroupBox(QStringLiteral("Näytä"), this);
    views_->setObjectName(QStringLiteral("rgrPLS"));
    auto* vl = new QHBoxLayout(views_);
    viewButtons_ = new QButtonGroup(views_);
    // Captions used until refresh finds blurb lines loaded and replaces them with texts of the
    // language.
    const char* const items[] = {"%-muutos", "Taso", "Rakenne"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(items[i]), views_);
        // The button id is the index 0..2, which cast to AccountView gives Percent, Level and
        // Structure in that order; reordering the captions would break that mapping.
        viewButtons_->addButton(b, i);
        vl->addWidget(b);
    }
    // Percent is checked to match the view the table is left in by setUp.
    viewButtons_->button(0)->setChecked(true);
    connect(viewButtons_, &QButtonGroup::idClicked, this, [this](int id) {
        wb_.setView(static_cast<AccountView>(id));
        // Only the grid is refilled: a view change alters the unit column and columns 4-7, not the
        // theory labels or counters.
        fillGrid();
    });

    // Theories: the basic ones, and the current ones, which a click moves on.
    auto* perus = new QGroupBox(QStringLiteral("PerusTeoria"), this);
    perus->setObjectName(QStringLiteral("grbPerus"));
    auto* pl = new QHBoxLayout(perus);
    auto* sina = new QGroupBox(QStringLiteral("SinäTeoria"), this);
    sina->setObjectName(QStringLiteral("grbSina"));
    auto* sl = new QHBoxLayout(sina);
    for (int k = 1; k <= NTheo; ++k) {
        basic_[k] = new QLabel(perus);
        basic_[k]->setObjectName(QStringLiteral("lblPT%1").arg(k));
        current_[k] = new QLabel(sina);
        current_[k]->setObjectName(QStringLiteral("lblST%1").arg(k));
        current_[k]->setCursor(Qt::PointingHandCursor);
        // Only the current labels get the filter, so only they react to a press; the basic labels
        // just display.
        current_[k]->installEventFilter(this);
        for (QLabel* l : {basic_[k], current_[k]}) {
            l->setAlignment(Qt::AlignCenter);
            l->setMinimumSize(22, 22);
            // Without autoFillBackground the Window colour that refresh puts in the palette would
            // not be painted.
            l->setAutoFillBackground(true);
        }
        pl->addWidget(basic_[k]);
        sl->addWidget(current_[k]);
    }
    auto* vemla = new QPushButton(QStringLiteral("Vemla"), sina);
    vemla->setObjectName(QStringLiteral("btnTiliVemla"));
    connect(vemla, &QPushButton::clicked, this, [this] {
        // The result of the new try is not needed here: on a fault the workbench has sent the
        // message to the sink and re-output the table, so refresh redraws in both cases.
        wb_.TilHaveAnotherTry();
        refresh();
    });
    sl->addWidget(vemla);

    auto* clip = new QPushButton(QStringLiteral("Tulostus"), this);
    clip->setObjectName(QStringLiteral("btnTiliClip"));
    connect(clip, &QPushButton::clicked, this, [this] {
        QStringList lines;
        // ClipOutputTilit fills the lines before it tries to write its file, so the clipboard gets
        // the report even when the file cannot be written; a newline is added after the last line.
        wb_.ClipOutputTilit(&lines);
        QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    });

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("sgrTilinpito"));
    grid_->setColumnCount(AccountCols);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A monospaced font keeps the padded label texts of column 0 lined up.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(12);
    grid_->setFont(mono);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(title);
    auto* row = new QHBoxLayout;
    row->addWidget(views_);
    row->addWidget(clip);
    row->addWidget(kierros_);
    row->addStretch(1);
    left->addLayout(row);
    sweepNote_ = new QLabel(this);
    sweepNote_->setObjectName(QStringLiteral("lblTilSweepNote"));
    sweepNote_->setWordWrap(true);
    sweepNote_->setStyleSheet(QStringLiteral("color: red;"));
    // Stays hidden until refresh finds a non-empty sweep-limit note.
    sweepNote_->hide();
    left->addWidget(sweepNote_);
    top->addLayout(left, 1);
    // The theory boxes keep their height when the sweep-limit note makes the left
    // column taller.
    top->addWidget(perus, 0, Qt::AlignTop);
    top->addWidget(sina, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(top);
    // The grid takes all the height the top row leaves over.
    layout->addWidget(grid_, 1);
}

bool AccountsPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse presses on a current label are consumed; every other event and watched object
    // goes to the base filter.
    if (event->type() == QEvent::MouseButtonPress)
        for (int k = 1; k <= NTheo; ++k)
            if (watched == current_[k]) {
                wb_.cycleTheory(k); // the run tells every view, this one too
                // Returning true stops the press here; the redraw follows from the run's
                // notification, not from this method.
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

void AccountsPanel::modelChanged()
{
    if (wb_.table.cells().empty())
        return; // not set up yet
    // The table is re-output in the view it already holds, so columns 4-7 carry the new solution
    // before refresh draws them.
    wb_.setView(wb_.table.view());
    refresh();
}

void AccountsPanel::TilinpitoMain()
{
    // rebuild runs setUp, which ends in the Percent view, so button 0 is checked below to match
    // it.
    wb_.rebuild();
    {
        const QSignalBlocker block(viewButtons_);
        viewButtons_->button(0)->setChecked(true);
    }
    refresh();
}

void AccountsPanel::fillGrid()
{
    const AccountsTable& t = wb_.table;
    const auto& cells = t.cells();
    // Items already in the grid are reused, and missing ones are created below, so a refill keeps
    // the grid's item objects.
    grid_->setRowCount(static_cast<int>(cells.size()));
    // The header names the basic forecast and the alternative under their years.
    const TextFile& texts = wb_.session().texts;
    QStringList header;
    for (int c = 0; c < AccountCols; ++c) {
        QString h = t.header()[static_cast<size_t>(c)].trimmed();
        // Columns 4 and 5 get one blurb as a second header line and columns 6 and 7 another; with
        // no blurb lines loaded the headers show only their years.
        if (!texts.BlurbLines.isEmpty() && c >= 4 && c <= 7)
            h += u'\n' + texts.GetBlurb(c <= 5 ? 147 : 174);
        header << h;
    }
    grid_->setHorizontalHeaderLabels(header);
    for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
        // var 0 marks a text row, whose cells are all bold.
        const bool textRow = t.rows()[static_cast<size_t>(r)].var == 0;
        for (int c = 0; c < AccountCols; ++c) {
            auto* item = grid_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                grid_->setItem(r, c, item);
            }
            const QString text = cells[static_cast<size_t>(r)][static_cast<size_t>(c)];
            // Column 0 keeps its leading spaces, so an indented label such as "  Exports" stays
            // indented, but an all-blank label becomes empty; all other columns are trimmed.
            item->setText(c == 0 ? text.trimmed().isEmpty() ? QString() : text : text.trimmed());
            // Columns 3-7 hold figures and are right-aligned; the label, unit, type mark and
            // symbol are left-aligned.
            item->setTextAlignment(c >= 3 && c <= 7 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            QFont f = grid_->font();
            f.setBold(textRow || (c >= 6 && c <= 7));
            item->setFont(f);
            // The alternative in its own colour, the basic forecast plain.
            item->setForeground(c >= 6 && c <= 7 ? QColor(0, 0, 160) : QColor(Qt::black));
            item->setBackground(c >= 6 && c <= 7 ? QColor(235, 240, 255) : QColor(Qt::white));
        }
    }
    grid_->resizeColumnsToContents();
    // Column 2 holds only the short type marks ("$x", "$y", "$%"), so it is narrowed again after
    // the resize to contents.
    grid_->setColumnWidth(2, 28);
}

void AccountsPanel::refresh()
{
    const Session& s = wb_.session();
    const TextFile& t = s.texts;
    const ModelState& m = s.model;
    // Language texts are used only when blurb lines are loaded; otherwise the captions from the
    // constructor remain.
    if (!t.BlurbLines.isEmpty()) {
        views_->setTitle(t.GetBlurb(135));
        const int items[] = {1, 198, 169};
        for (int i = 0; i < 3; ++i)
            viewButtons_->button(i)->setText(t.GetBlurb(items[i]));
    }
    kierros_->setText(wb_.counterText());
    // An empty note hides the label, so its row takes no space.
    const QString note = s.run.sweepLimitNote();
    sweepNote_->setText(note);
    sweepNote_->setVisible(!note.isEmpty());
    for (int k = 1; k <= NTheo; ++k) {
        // TheoEq maps theory k to its equation e, whose Path entry holds the current choice, while
        // BasicTheo is indexed by k itself.
        const auto e = static_cast<size_t>(TheoEq[static_cast<size_t>(k)]);
        const int basicChoice = m.BasicTheo[static_cast<size_t>(k)];
        basic_[k]->setText(IntStr(basicChoice));
        current_[k]->setText(IntStr(m.Path[e]));
        // The description lies at line TheoOffset[k] + p, counted from 1; with offset 10 and
        // choice 2 the tooltip is TheoLines[11], and a line outside 1..size gives an empty
        // tooltip.
        auto hint = [&m, k](int p) {
            const int line = m.TheoOffset[static_cast<size_t>(k)] + p;
            return line >= 1 && line <= m.TheoLines.size() ? m.TheoLines[line - 1] : QString();
        };
        basic_[k]->setToolTip(hint(basicChoice));
        current_[k]->setToolTip(hint(m.Path[e]));
        QPalette pal = current_[k]->palette();
        pal.setColor(QPalette::Window, m.Path[e] == basicChoice ? kOlive : kLime);
        current_[k]->setPalette(pal);
        QPalette bp = basic_[k]->palette();
        bp.setColor(QPalette::Window, kOlive);
        basic_[k]->setPalette(bp);
    }
    // The grid comes last, after the view and counter texts are set.
    fillGrid();
}

} // namespace vemla
