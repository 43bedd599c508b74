/*
 * Provides the Qt widgets of the trend workbench and the wiring of its menu. ChartView paints one
 * of the workbench's two images at the workbench's geometry and passes left presses on the Kurvo
 * image to imgKurvoMouseDown. TrendPanel lays out a chart and a row of buttons whose clicks call
 * workbench handlers; only the main copy adds the clipboard label, contents button, prompt and the
 * variable list laid over the chart. TrendPanel::refresh copies TrendState into these widgets.
 * wireTrendMenu connects menu actions found by object name to workbench calls, and syncTrendMenu
 * sets their check marks from the state without firing them.
 */
#include "trend/panel.h"

#include "core/helpers.h"
#include "core/messages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vemla {

ChartView::ChartView(TrendWorkbench& workbench, TrendImage which, QWidget* parent)
    : QWidget(parent), wb_(workbench), which_(which)
{
    // The object name tells the two images apart: imgKurvo for KurvoImage, imgKurssi otherwise.
    setObjectName(which == KurvoImage ? QStringLiteral("imgKurvo") : QStringLiteral("imgKurssi"));
    // The size is fixed from the geometry read at construction.
    setFixedSize(sizeHint());
    setCursor(Qt::CrossCursor);
}

QSize ChartView::sizeHint() const
{
    const ChartGeometry& g = wb_.geometry(which_);
    return {g.W, g.H};
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const ChartGeometry& g = wb_.geometry(which_);
    // The workbench's image is drawn scaled into the W by H rectangle.
    p.drawImage(QRect(0, 0, g.W, g.H), wb_.image(which_));
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    // Presses on the course image are not drawn on.
    if (which_ == KurvoImage && event->button() == Qt::LeftButton) {
        // Presses are passed on in widget coordinates, the same ones the trendcharts tool feeds to
        // imgKurvoMouseDown.
        const QPoint p = event->position().toPoint();
        wb_.imgKurvoMouseDown(p.x(), p.y());
    }
    QWidget::mousePressEvent(event);
}

QString TrendPanel::controlName(const char* mainName) const
{
    const QString name = QString::fromLatin1(mainName);
    // The course copy renames its controls so the two copies' names differ: btnTreVemla becomes
    // btnKurOrso, and btnTreT10 becomes btnTreT10Ku.
    if (copy_ == TrendCopy::Main)
        return name;
    if (name == QStringLiteral("btnTreVemla"))
        return QStringLiteral("btnKurOrso");
    return name + QStringLiteral("Ku");
}

QPushButton* TrendPanel::button(const char* mainName, const QString& caption, void (TrendWorkbench::*handler)())
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(controlName(mainName));
    b->setFocusPolicy(Qt::TabFocus);
    const QFontMetrics fm(b->font());
    // Width is at least 38 pixels or the caption's width plus 18; a caption 30 pixels wide gives
    // 48.
    b->setFixedWidth(std::max(38, fm.horizontalAdvance(caption) + 18));
    // handler is a pointer to a TrendWorkbench member, called on wb_ at each click; the panel as
    // context drops the connection with the panel.
    connect(b, &QPushButton::clicked, this, [this, handler] { (wb_.*handler)(); });
    return b;
}

TrendPanel::TrendPanel(TrendWorkbench& workbench, TrendCopy copy, QWidget* parent)
    : QWidget(parent), wb_(workbench), copy_(copy)
{
    const bool main = copy == TrendCopy::Main;
    setObjectName(main ? QStringLiteral("pnlTrendi") : QStringLiteral("pnlKuvio"));
    chart_ = new ChartView(wb_, main ? KurvoImage : KurssiImage, this);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(3);
    buttons->addWidget(button("btnTreBegin", QStringLiteral("|<"), &TrendWorkbench::btnTreBeginClick));
    buttons->addWidget(button("btnTreBack", QStringLiteral("<"), &TrendWorkbench::btnTreBackClick));
    buttons->addWidget(button("btnTreFore", QStringLiteral(">"), &TrendWorkbench::btnTreForeClick));
    buttons->addWidget(button("btnTreEof", QStringLiteral(">|"), &TrendWorkbench::btnTreEofClick));
    buttons->addSpacing(8);
    proLev_ = button("btnTreProLev", QStringLiteral("%"), &TrendWorkbench::btnTreProLevClick);
    buttons->addWidget(proLev_);
    t10_ = button("btnTreT10", QStringLiteral("T10"), &TrendWorkbench::btnTreT10Click);
    t25_ = button("btnTreT25", QStringLiteral("T25"), &TrendWorkbench::btnTreT25Click);
    buttons->addWidget(t10_);
    buttons->addWidget(t25_);
    buttons->addWidget(button("btnTreEnnu", QStringLiteral("T10E"), &TrendWorkbench::btnTreEnnuClick));
    buttons->addWidget(button("btnTreVemla", QStringLiteral("Vemla"), &TrendWorkbench::btnTreVemlaClick));
    // Scatter, clipboard and clip-label controls are made only in the main copy; refresh returns
    // for the course copy before it touches them.
    if (main) {
        scatter_ = button("btnTreScatter", QStringLiteral("<>"), &TrendWorkbench::btnTreScatterClick);
        buttons->addWidget(scatter_);
        buttons->addSpacing(8);
        buttons->addWidget(button("btnTreClipGra", QStringLiteral("ClipG"), &TrendWorkbench::btnTreClipGraClick));
        buttons->addWidget(button("btnTreClipTex", QStringLiteral("ClipT"), &TrendWorkbench::btnTreClipTexClick));
        clip_ = new QLabel(this);
        clip_->setObjectName(QStringLiteral("lblTreClip"));
        clip_->setMinimumWidth(70);
        clip_->setAutoFillBackground(true);
        clip_->setContentsMargins(4, 2, 4, 2);
        buttons->addWidget(clip_);
    }
    buttons->addStretch(1);

    if (!main) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(chart_);
        layout->addLayout(buttons);
        layout->addStretch(1);
        // The course copy stops here with the chart above its buttons; contents_, prompt_ and
        // list_ are not made for it.
        refresh();
        return;
    }

    // The caption starts empty, and refresh sets it from the text file.
    contents_ = button("btnTreContents", QString(), &TrendWorkbench::btnTreContentsClick);
    contents_->setMinimumWidth(110);
    contents_->setMaximumWidth(QWIDGETSIZE_MAX);
    buttons->addWidget(contents_);
    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("lblTreValitseMuuttuja"));
    QFont bold = prompt_->font();
    bold.setBold(true);
    prompt_->setFont(bold);

    // The variable list opens over the right part of the chart while variables are
    // chosen, so the tab needs no more room than the chart.
    list_ = new QListWidget(chart_);
    list_->setObjectName(QStringLiteral("lbxContents"));
    // As a child of chart_, the list covers a strip 380 pixels wide at the chart's right edge over
    // its full height; chart_->width() is already fixed at this point.
    list_->setGeometry(chart_->width() - 380, 0, 380, chart_->height());
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The row is 0-based, while the workbench counts variables from 1.
        wb_.lbxContentsClick(list_->row(item) + 1);
    });
    // A double click picks the variable and draws at once.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        // The guard keeps the draw from running when the list is no longer visible.
        if (wb_.state().listVisible)
            wb_.btnTreContentsClick();
    });

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(chart_);
    left->addWidget(prompt_);
    left->addLayout(buttons);
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(left);
    layout->addStretch(1);
    refresh();
}

void TrendPanel::fillList()
{
    const QStringList& lines = wb_.variableList();
    // The list is rebuilt only when the workbench's lines have changed, which keeps the scroll
    // position between refreshes.
    if (lines == shownList_)
        return;
    shownList_ = lines;
    // Signals are blocked so that rebuilding the list emits nothing to the connected slots.
    const QSignalBlocker block(list_);
    list_->clear();
    // Heading lines show their number and the symbol apart from its display mark.
    for (int k = 0; k < lines.size(); ++k) {
        const QString& line = lines[k];
        const VariableText v = HeadingLineText(line);
        if (!v.symbol.isEmpty()) {
            // Heading lines are numbered from 1, as lbxContentsClick counts them, and the unit is
            // added in parentheses only when present.
            list_->addItem(IntStrW(k + 1, 3) + u' ' + v.symbol + u' ' + v.heading
                           + (v.unit.isEmpty() ? QString() : QStringLiteral(" (") + v.unit + u')'));
        } else
            list_->addItem(line.trimmed());
    }
}

void TrendPanel::refresh()
{
    const TrendState& st = wb_.state();
    const TextFile& t = wb_.session().texts;
    chart_->update();
    // The caption shows % when TreLevel is set and $ otherwise.
    proLev_->setText(st.mode.TreLevel ? QStringLiteral("%") : QStringLiteral("$"));
    t10_->setEnabled(st.trendButtonsEnabled);
    t25_->setEnabled(st.trendButtonsEnabled);
    if (copy_ == TrendCopy::Course)
        return;
    scatter_->setEnabled(st.scatterEnabled);
    clip_->setText(st.clipLabel);
    QPalette pal = clip_->palette();
    // The label turns yellow when clipYellow is set and otherwise takes the panel's own window
    // colour.
    pal.setColor(QPalette::Window, st.clipYellow ? QColor(Qt::yellow) : palette().color(QPalette::Window));
    clip_->setPalette(pal);
    if (t.BlurbLines.isEmpty()) // before the text file is read
        return;
    contents_->setText(t.GetBlurb(st.listVisible ? 133 : 134));
    // With promptCount 0 blurb 251 is shown; otherwise the count is placed between blurbs 252 and
    // 121.
    prompt_->setText(st.promptCount == 0 ? t.GetBlurb(251)
                                         : t.GetBlurb(252) + u' ' + IntStr(st.promptCount) + u' ' + t.GetBlurb(121));
    // The prompt is shown only while the list is open.
    prompt_->setVisible(st.promptVisible && st.listVisible);
    fillList();
    list_->setVisible(st.listVisible);
    list_->setSelectionMode(st.listMulti ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    const QSignalBlocker block(list_);
    // The selection is rebuilt from TreSlot[1] to TreSlot[max(1, TreSlotCount)]; slot values
    // outside 1 to count are skipped, and TreSlot[1] = 5 selects the fifth row.
    list_->clearSelection();
    for (int k = 1; k <= std::max(1, st.TreSlotCount); ++k) {
        const int v = st.TreSlot[static_cast<size_t>(k)];
        if (v >= 1 && v <= list_->count())
            list_->item(v - 1)->setSelected(true);
    }
}

// ---------------------------------------------------------------------------
// The trend menu

namespace {

QAction* act(QMenuBar* bar, const char* name)
{
    const auto found = bar->findChildren<QAction*>(QString::fromLatin1(name));
    // Gives the first action with that object name, or null; on and check skip names the menu bar
    // lacks.
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

void wireTrendMenu(QMenuBar* bar, TrendWorkbench& wb, QWidget* parent)
{
    auto on = [bar](const char* name, auto slot) {
        // The action itself is the connection's context, so the connection ends when the action is
        // deleted.
        if (QAction* a = act(bar, name))
            QObject::connect(a, &QAction::triggered, a, slot);
    };
    on("mnuHistogram", [&wb] { wb.mnuHistogramClick(); });
    on("mnuLine", [&wb] { wb.mnuLineClick(); });
    on("mnuLin1", [&wb] { wb.mnuLin1Click(); });
    on("mnuLin2", [&wb] { wb.mnuLin2Click(); });
    on("mnuScatter", [&wb] { wb.mnuScatterClick(); });
    // Wires mnuCum2 to mnuCum5 and mnuSha2 to mnuSha5, passing the number; mnuSha4 calls
    // mnuSharesClick(4).
    for (int n = 2; n <= 5; ++n) {
        const QByteArray cum = "mnuCum" + QByteArray::number(n);
        const QByteArray sha = "mnuSha" + QByteArray::number(n);
        on(cum.constData(), [&wb, n] { wb.mnuCumuClick(n); });
        on(sha.constData(), [&wb, n] { wb.mnuSharesClick(n); });
    }
    on("mnuOrigo", [&wb] { wb.mnuOrigoClick(true); });
    on("mnuMinimit", [&wb] { wb.mnuOrigoClick(false); });
    on("mnuTrendi", [&wb] { wb.mnuToolClick(DrawTool::Trend); });
    on("mnuSuoraOrigoon", [&wb] { wb.mnuToolClick(DrawTool::LineToOrigin); });
    on("mnuJana", [&wb] { wb.mnuToolClick(DrawTool::Segment); });
    on("mnuLogaritmi", [&wb] { wb.mnuLogaritmiClick(); });
    on("mnuDifferenssi", [&wb] { wb.mnuDifferenssiClick(); });
    on("mnuTulo", [&wb] { wb.mnuDerivedClick(DerivedOp::Product); });
    on("mnuOsamaara", [&wb] { wb.mnuDerivedClick(DerivedOp::Quotient); });
    on("mnuSumma", [&wb] { wb.mnuDerivedClick(DerivedOp::Sum); });
    on("mnuErotus", [&wb] { wb.mnuDerivedClick(DerivedOp::Difference); });
    on("mnuFormatted", [&wb] { wb.mnuFormattedClick(); });
    on("mnuOpen", [&wb, parent] {
        // The series files of the work directory; choosing from the list keeps the
        // choice inside the work directory.
        Session& s = wb.session();
        // Lists the *.tre files sorted by name; with none, a message names the work directory and
        // nothing opens.
        const QStringList files = QDir(s.WorkDir).entryList({QStringLiteral("*.tre")}, QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            s.sink().message(s.WorkDir + QStringLiteral(": *.tre ?"));
            return;
        }
        const QString current = QFileInfo(wb.series().TreFile).fileName();
        bool ok = false;
        const QString chosen = QInputDialog::getItem(parent, s.texts.GetBlurb(322), s.texts.GetBlurb(322) + u':', files,
                                                     std::max(0, static_cast<int>(files.indexOf(current))), false, &ok);
        if (ok && !chosen.isEmpty())
            wb.openSeriesFile(s.path(chosen));
    });
    on("mnuOpenCsv", [&wb, parent] {
        // A teacher's own table of annual series, from anywhere; the dialog starts in
        // the work directory.
        Session& s = wb.session();
        // The dialog title is blurb 391 with "..." removed and trimmed.
        const QString title = s.texts.GetBlurb(391).remove(QStringLiteral("...")).trimmed();
        const QString path = QFileDialog::getOpenFileName(parent, title, s.WorkDir, s.texts.GetBlurb(392));
        if (!path.isEmpty())
            wb.openCsvFile(path);
    });
    auto save = [&wb, parent](const QString& suffix) {
        Session& s = wb.session();
        // Characters other than ASCII letters and digits become "_": symbol "A/B" proposes
        // Trendi-A_B.png in the work directory.
        const QString symbol = wb.state().ObsR.Syr.trimmed().replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        const QString proposed = s.path(QStringLiteral("Trendi-") + symbol + u'.' + suffix);
        const QString path = QFileDialog::getSaveFileName(parent, QString(), proposed,
                                                          suffix.toUpper() + QStringLiteral(" (*.") + suffix + u')');
        // A cancelled dialog returns an empty path and saves nothing.
        if (!path.isEmpty())
            wb.saveChart(path);
    };
    on("mnuSavePng", [save] { save(QStringLiteral("png")); });
    on("mnuSaveSvg", [save] { save(QStringLiteral("svg")); });
}

void syncTrendMenu(QMenuBar* bar, const TrendState& st)
{
    auto check = [bar](const char* name, bool on) {
        if (QAction* a = act(bar, name)) {
            // Signals are blocked so that setting a check mark does not trigger the action's
            // handler.
            const QSignalBlocker block(a);
            a->setChecked(on);
        }
    };
    check("mnuHistogram", st.type == ChartType::Histogram);
    check("mnuLine", st.type == ChartType::Line);
    check("mnuCumu", st.type == ChartType::Cumu);
    check("mnuShares", st.type == ChartType::Shares);
    check("mnuScatter", st.type == ChartType::Scatter);
    // These pairs are set to opposite values, so exactly one action of each pair is checked.
    check("mnuLin1", !st.twoSeries);
    check("mnuLin2", st.twoSeries);
    check("mnuOrigo", st.origo);
    check("mnuMinimit", !st.origo);
    check("mnuTrendi", st.tool == DrawTool::Trend);
    check("mnuSuoraOrigoon", st.tool == DrawTool::LineToOrigin);
    check("mnuJana", st.tool == DrawTool::Segment);
    check("mnuLogaritmi", st.mode.Logaritmi);
    check("mnuDifferenssi", st.mode.Differenssi);
    check("mnuTulo", st.Tulo);
    check("mnuOsamaara", st.Osamaara);
    check("mnuSumma", st.Summa);
    check("mnuErotus", st.Erotus);
}

} // namespace vemla
