/*
 * Shows the result of FindPolicyOptimum beside the student's best try, in a dialog that keeps a
 * reference to the PolicyGame. search() runs the search on the session's model, then fill()
 * rebuilds the title, the table and both diamond pictures from the game and optimum_. The play
 * button passes the optimum's instrument values to PolicyGame::playInstruments, refills the window
 * and emits played().
 */
#include "policy/optimumwindow.h"

#include "core/helpers.h"
#include "policy/pictures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vemla {

OptimumWindow::OptimumWindow(PolicyGame& game, QWidget* parent) : QDialog(parent), game_(game)
{
    setObjectName(QStringLiteral("frmOptimi"));
    auto* layout = new QVBoxLayout(this);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblOptimi"));
    note_->setWordWrap(true);
    layout->addWidget(note_);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("sgrOptimi"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->setVisible(false);
    layout->addWidget(table_, 1);
    // The diamonds of the best try and of the optimum, side by side.
    auto* pictures = new QHBoxLayout;
    for (QLabel** d : {&bestDiamonds_, &optimumDiamonds_}) {
        auto* column = new QVBoxLayout;
        auto* caption = new QLabel(this);
        // fill() finds these two caption labels by these object names through findChild and
        // dereferences the result, so a name changed here must be changed there too.
        caption->setObjectName(d == &bestDiamonds_ ? QStringLiteral("lblOptimiParas") : QStringLiteral("lblOptimiKuva"));
        *d = new QLabel(this);
        column->addWidget(caption);
        column->addWidget(*d);
        pictures->addLayout(column);
    }
    bestDiamonds_->setObjectName(QStringLiteral("imgOptimiParas"));
    optimumDiamonds_->setObjectName(QStringLiteral("imgOptimi"));
    pictures->addStretch(1);
    layout->addLayout(pictures);
    auto* buttons = new QHBoxLayout;
    play_ = new QPushButton(this);
    play_->setObjectName(QStringLiteral("btnOptimiPelaa"));
    auto* close = new QPushButton(QStringLiteral("OK"), this);
    close->setObjectName(QStringLiteral("btnOptimiOK"));
    buttons->addStretch(1);
    buttons->addWidget(play_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The button is also disabled by fill() when the search failed. After the try, fill() runs
    // again so the best-try columns show the game's values after the new try.
    connect(play_, &QPushButton::clicked, this, [this] {
        if (!optimum_.ok)
            return;
        game_.playInstruments(optimum_.S);
        fill();
        emit played();
    });
    resize(720, 680);
}

void OptimumWindow::search()
{
    // The search uses FindPolicyOptimum's default budget of 2000 solves, the game's current mode
    // and the values the model holds now. The easy and the difficult mode can therefore give
    // different optima.
    optimum_ = FindPolicyOptimum(game_.session().model, game_.env, game_.EasyMode);
    fill();
}

void OptimumWindow::fill()
{
    const TextFile& t = game_.session().texts;
    const ModelState& m = game_.session().model;
    const PolicyEnvironment& e = game_.env;
    setWindowTitle(t.GetBlurb(335) + QStringLiteral(" – ") + game_.environmentCaption(game_.iEnv));
    note_->setText(t.GetBlurb(336));
    play_->setText(t.GetBlurb(333));
    play_->setEnabled(optimum_.ok);
    // LosT starts at 999 in PolicyGame, so a lower value means a scored try. Until then the
    // best-try columns show a dash and no picture.
    const bool tried = game_.LosT < 999;
    const QString y1 = IntStr(m.calendarYear(m.NNF - 1)), y2 = IntStr(m.calendarYear(m.NNF));
    const QString best = t.GetBlurb(334), opt = t.GetBlurb(335);
    table_->clear();
    table_->setColumnCount(5);
    // Column 0 names the row. Year y's best try is in column 2y−1 and its optimum in column 2y, so
    // year 2 fills columns 3 and 4.
    table_->setHorizontalHeaderLabels({QString(), best + u' ' + y1, opt + u' ' + y1, best + u' ' + y2, opt + u' ' + y2});
    // Row 0 holds the losses, and rows 1..nVaSc hold the game variables in game numbering,
    // instruments first.
    table_->setRowCount(e.nVaSc + 1);
    auto cell = [this](int row, int col, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        if (col > 0)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, col, item);
    };
    // The losses first, then the instruments and the targets.
    cell(0, 0, t.GetBlurb(196));
    // The loss of both years together, in the first year's columns.
    cell(0, 1, tried ? FixFmt(1, 3, game_.LosT) : QStringLiteral("–"));
    // A failed search shows the non-finite mark instead of its default loss.
    cell(0, 2, optimum_.ok ? FixFmt(1, 3, optimum_.loss) : NonFiniteMark());
    for (int i = 1; i <= e.nVaSc; ++i) {
        const auto ui = static_cast<size_t>(i);
        // Groups 1 and 3 are held as percentage changes, so only their rows get the % unit.
        const int group = PolItemGroup(i, e.nExPr, e.nExSc, e.nEnPr);
        const QString unit = group == 1 || group == 3 ? QStringLiteral(" %") : QString();
        const auto k = static_cast<size_t>(e.VaIdx[ui]);
        // VaIdx gives the model variable: XHdg names an instrument and ZHdg a target. An empty
        // heading falls back to the environment's symbol.
        const QString name = (i <= e.nExSc ? m.XHdg[k].name : m.ZHdg[k].name).trimmed();
        cell(i, 0, (name.isEmpty() ? e.Sym[ui] : name) + unit);
        for (int y = 1; y <= 2; ++y) {
            const auto uy = static_cast<size_t>(y);
            cell(i, 2 * y - 1, tried ? FixFmt(1, 2, game_.SMin[uy][ui]) : QStringLiteral("–"));
            cell(i, 2 * y, optimum_.ok ? FixFmt(1, 2, optimum_.S[uy][ui]) : NonFiniteMark());
        }
    }
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    const QSize size(265, 185); // as on the course tab
    findChild<QLabel*>(QStringLiteral("lblOptimiParas"))->setText(best);
    findChild<QLabel*>(QStringLiteral("lblOptimiKuva"))->setText(opt);
    // A picture is drawn only when it has values behind it. With no try yet, or after a failed
    // search, the label gets an empty pixmap.
    bestDiamonds_->setPixmap(tried ? QPixmap::fromImage(paintDiamonds(e, game_.SMin, QString(), size, 9, m.Yrf)) : QPixmap());
    optimumDiamonds_->setPixmap(optimum_.ok ? QPixmap::fromImage(paintDiamonds(e, optimum_.S, QString(), size, 9, m.Yrf))
                                            : QPixmap());
}

} // namespace vemla
