/*
 * Builds one copy of the forecast workbench panel, main or course according to copy_, and keeps it
 * in step with the shared ForecastWorkbench. The constructor lays out the headings, the exogenous
 * grid, the value editor, the endogenous grid and the theory rows. It names every control through
 * controlName and routes clicks, keys and filtered events to workbench calls that pass copy_. Cell
 * texts, images, counters and most captions come only from refresh, which reads the workbench's
 * state and has to be called after each workbench change.
 */
#include "forecast/panel.h"

#include "core/helpers.h"
#include "forecast/valueimage.h"

#include <QApplication>
#include <algorithm>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vemla {

namespace {

// A wrapped label whose height the panel sets (fitSweepNote): one that told the
// layout it had a height for each width would make the scroll area size the whole
// panel by its preferred height, so that the grids no longer give way.
class FittedNote : public QLabel {
public:
    using QLabel::QLabel;
    bool hasHeightForWidth() const override { return false; }
};


// kMoneyGreen is the grids' base colour and marks theory rows that match the basic forecast. kLime
// marks the theory rows that differ from it.
const QColor kMoneyGreen(192, 220, 192);
const QColor kLime(0, 255, 0);

// Names of the course copy's controls.
struct CourseName {
    const char* main;
    const char* course;
};
// Course names that the generic rules in controlName would not produce. The table is searched
// first, so an entry overrides the lblFor rule: lblForC becomes Label12, not lblForKuC.
constexpr CourseName kCourseNames[] = {
    {"sgrForExogenous", "sgrForKuExogenous"}, {"sgrForEndogenous", "sgrForKuEndogenous"},
    {"imgForFst", "imgForKuFst"},             {"imgForSnd", "imgForKuSnd"},
    {"btnForPlus", "btnForKuPlus"},           {"btnForMinus", "btnForMinusKu"},
    {"btnForLeft", "btnForLeftKu"},           {"btnForRight", "btnForRightKu"},
    {"btnForVemla", "btnForOrsoKu"},          {"btnForPerus", "btnForPerusKu"},
    {"btnFor0", "btnFor0Ku"},                 {"btnForClip", "btnForClipKu"},
    {"lblForIte", "lblForKuIte"},             {"lblForKierros", "lblForKuKierros"},
    {"lblForSina", "lblForKuSina"},           {"lblForPerus", "lblForKuPerus"},
    {"lblForMuutos", "lblForKuMuutos"},       {"lblForC", "Label12"},
    {"pnlForVemla", "pnlForVemlaKu"},
};

} // namespace

// In the main copy every name is returned unchanged. In the course copy, the table is checked
// first. After that, an lblFor prefix becomes lblForKu (lblForTe3 becomes lblForKuTe3), and any
// other name gets Ku appended (btnForX becomes btnForXKu).
QString ForecastPanel::controlName(const char* mainName) const
{
    const QString name = QString::fromLatin1(mainName);
    if (copy_ == MainCopy)
        return name;
    for (const CourseName& n : kCourseNames)
        if (name == QLatin1String(n.main))
            return QString::fromLatin1(n.course);
    if (name.startsWith(QStringLiteral("lblFor")))
        return QStringLiteral("lblForKu") + name.mid(6);
    return name + QStringLiteral("Ku");
}

QPushButton* ForecastPanel::button(const char* mainName, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(controlName(mainName));
    // With no focus, a click leaves keyboard focus on the value image or grid that handles the
    // arrows, plus, minus and Enter.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* ForecastPanel::label(const char* mainName, const QString& caption)
{
    auto* l = new QLabel(caption, this);
    l->setObjectName(controlName(mainName));
    return l;
}

QTableWidget* ForecastPanel::grid(const char* mainName, int rows)
{
    auto* g = new QTableWidget(rows, GridCols, this);
    g->setObjectName(controlName(mainName));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setVisible(false);
    // Row height is 20 pixels in the main copy and 16 in the course copy; the minimum height below
    // is based on this.
    g->verticalHeader()->setDefaultSectionSize(copy_ == MainCopy ? 20 : 16);
    g->setAlternatingRowColors(false);
    QPalette pal = g->palette();
    pal.setColor(QPalette::Base, kMoneyGreen);
    g->setPalette(pal);
    QFont f = g->font();
    f.setBold(true);
    if (copy_ == CourseCopy)
        f.setPointSizeF(f.pointSizeF() * 0.85);
    g->setFont(f);
    const ModelState& m = wb_.session().model;
    // Three leading columns, then the NN2 and NNF years three times over. Each pair sits under one
    // of the three heading labels built in the constructor.
    QStringList header{QString(), QString(), QStringLiteral("%$")};
    for (int i = 0; i < 3; ++i)
        header << IntStr(m.calendarYear(m.NN2)) << IntStr(m.calendarYear(m.NNF));
    g->setHorizontalHeaderLabels(header);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < GridCols; ++c) {
            auto* item = new QTableWidgetItem;
            // Columns 3 and up hold numbers and are right-aligned; column 2 is centred.
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (c == 2)
                item->setTextAlignment(Qt::AlignCenter);
            g->setItem(r, c, item);
        }
    const int narrow = copy_ == MainCopy ? 64 : 44;
    g->setColumnWidth(1, copy_ == MainCopy ? 92 : 60);
    g->setColumnWidth(2, copy_ == MainCopy ? 24 : 20);
    for (int c = 3; c < GridCols; ++c)
        g->setColumnWidth(c, narrow);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // On a small screen the grids give way (they scroll) before the theory rows
    // below them are pushed out of sight: at least two rows stay visible.
    const int row = g->verticalHeader()->defaultSectionSize();
    // In the main copy, for example, this is 40 pixels for two rows, plus the header's height and
    // both frame edges.
    g->setMinimumHeight(2 * row + g->horizontalHeader()->sizeHint().height() + 2 * g->frameWidth());
    return g;
}

ForecastPanel::ForecastPanel(ForecastWorkbench& workbench, Copy copy, QWidget* parent)
    : QWidget(parent), wb_(workbench), copy_(copy)
{
    setObjectName(controlName("pnlForVemla"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    // Headings above the grids.
    auto* heads = new QHBoxLayout;
    heads->addWidget(label("lblForOletus", QStringLiteral("Oletukset")), 1);
    for (const char* name : {"lblForPerus", "lblForSina", "lblForMuutos"}) {
        QLabel* l = label(name);
        l->setAlignment(Qt::AlignCenter);
        // The width matches two year columns: 2 × 64 = 128 in the main copy and 2 × 44 = 88 in the
        // course copy, so each heading spans its pair.
        l->setFixedWidth(copy_ == MainCopy ? 128 : 88);
        heads->addWidget(l);
        // sina_ is kept because refresh replaces this label's text from the state.
        if (QString::fromLatin1(name) == QStringLiteral("lblForSina"))
            sina_ = l;
    }
    heads->addSpacing(18);
    layout->addLayout(heads);

    exoGrid_ = grid("sgrForExogenous", NExo);
    endoGrid_ = grid("sgrForEndogenous", NEndo);
    // Both grids are made here, but only the exogenous one is placed now. The endogenous grid goes
    // below the editor, with stretch 3 against this one's 2.
    layout->addWidget(exoGrid_, 2);

    // The value editor and the counters, titled by the variable being edited.
    editTitle_ = label("lblForMuuttuja");
    QFont titleFont = editTitle_->font();
    titleFont.setBold(true);
    editTitle_->setFont(titleFont);
    layout->addWidget(editTitle_);
    auto* editor = new QHBoxLayout;
    imgFst_ = label("imgForFst");
    imgSnd_ = label("imgForSnd");
    // The images take focus and pass through eventFilter, so keys pressed on them reach
    // keyPressEvent.
    for (QLabel* img : {imgFst_, imgSnd_}) {
        img->setFixedSize(imageSize());
        img->setFocusPolicy(Qt::StrongFocus);
        img->installEventFilter(this);
        editor->addWidget(img);
    }
    left_ = button("btnForLeft", QStringLiteral("<"));
    right_ = button("btnForRight", QStringLiteral(">"));
    QPushButton* plus = button("btnForPlus", QStringLiteral("+"));
    QPushButton* minus = button("btnForMinus", QStringLiteral("-"));
    for (QPushButton* b : {left_, right_, plus, minus}) {
        b->setFixedWidth(copy_ == MainCopy ? 32 : 24);
        editor->addWidget(b);
    }
    QPushButton* vemla = button("btnForVemla", copy_ == MainCopy ? QStringLiteral("Vemla") : QStringLiteral("ORSO"));
    QPushButton* perus = button("btnForPerus", QStringLiteral("Perus"));
    QPushButton* zero = button("btnFor0", QStringLiteral("0"));
    QPushButton* clipButton = button("btnForClip", QStringLiteral("Clip"));
    // Narrow enough for the editor's row to fit an 800-pixel screen.
    for (QPushButton* b : {vemla, perus, zero, clipButton}) {
        b->setFixedWidth(copy_ == MainCopy ? 60 : 48);
        editor->addWidget(b);
    }
    if (copy_ == MainCopy) {
        QPushButton* visible = button("btnForVisible", QStringLiteral("o"));
        visible->setFixedWidth(24);
        visible->setCheckable(true);
        editor->addWidget(visible);
        // Only the main copy has this toggle, and it sets the session's diag.Dbg flag directly.
        connect(visible, &QPushButton::toggled, this, [this](bool on) { wb_.session().diag.Dbg = on; });
    }
    editor->addSpacing(8);
    ite_ = label("lblForIte");
    kierros_ = label("lblForKierros");
    editor->addWidget(ite_);
    editor->addWidget(kierros_);
    if (copy_ == MainCopy) {
        // clip_ exists only in the main copy; refresh checks it for null before use.
        clip_ = label("lblForClip");
        editor->addWidget(clip_);
    }
    c_ = label("lblForC", QStringLiteral("c"));
    c_->setMinimumSize(28, 24); // a comfortable target for a one-letter switch
    c_->setAlignment(Qt::AlignCenter);
    c_->setCursor(Qt::PointingHandCursor);
    // A release on this label is taken in eventFilter and calls switchCorrections; refresh sets
    // its colour and tooltip.
    c_->installEventFilter(this);
    editor->addWidget(c_);
    editor->addStretch();
    layout->addLayout(editor);
    sweepNote_ = new FittedNote(this);
    sweepNote_->setObjectName(controlName("lblForSweepNote"));
    sweepNote_->setWordWrap(true);
    sweepNote_->setStyleSheet(QStringLiteral("color: red;"));
    sweepNote_->hide();
    layout->addWidget(sweepNote_);

    layout->addWidget(endoGrid_, 3);

    // The six theory rows.
    auto* theories = new QGridLayout;
    theories->setVerticalSpacing(1);
    for (int k = 1; k <= NTheo; ++k) {
        // The built name is a temporary, but label copies it through controlName before the full
        // expression ends. de_ is indexed from 1 to NTheo, so slot 0 stays null.
        QLabel* te = label(QStringLiteral("lblForTe%1").arg(k).toLatin1().constData());
        de_[k] = label(QStringLiteral("lblForDe%1").arg(k).toLatin1().constData());
        de_[k]->setAutoFillBackground(true);
        de_[k]->setCursor(Qt::PointingHandCursor);
        de_[k]->installEventFilter(this);
        theories->addWidget(te, k - 1, 0);
        theories->addWidget(de_[k], k - 1, 1);
    }
    theories->setColumnStretch(1, 1);
    if (copy_ == MainCopy)
        theories->addWidget(label("lblForVemla"), NTheo, 0, 1, 2);
    layout->addLayout(theories);

    connect(exoGrid_, &QTableWidget::cellClicked, this,
            [this](int row, int col) { wb_.exogenousClick(copy_, row, col); });
    // Moving the grid's selection with the keys moves the edited variable with it.
    connect(exoGrid_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // The workbench is not called again when the new cell already is the edited one. For
        // example, row 2, column 6 is skipped when SelVa is 3, this copy is highlighted and SelYr
        // is not NN2. Only columns 5 and 6, the middle year pair, trigger an edit.
        if (row >= 0 && (col == 5 || col == 6) && !(row + 1 == wb_.state().SelVa && wb_.state().highlighted[copy_]
                                                   && col == (wb_.state().SelYr == wb_.session().model.NN2 ? 5 : 6)))
            wb_.exogenousClick(copy_, row, col);
    });
    for (QTableWidget* g : {exoGrid_, endoGrid_})
        g->installEventFilter(this);
    connect(endoGrid_, &QTableWidget::cellClicked, this,
            [this](int row, int col) { wb_.endogenousClick(copy_, row, col); });
    connect(left_, &QPushButton::clicked, this, [this] { wb_.cursorLeft(copy_); });
    connect(right_, &QPushButton::clicked, this, [this] { wb_.cursorRight(copy_); });
    connect(plus, &QPushButton::clicked, this, [this] { wb_.plusMinus(+1); });
    connect(minus, &QPushButton::clicked, this, [this] { wb_.plusMinus(-1); });
    connect(vemla, &QPushButton::clicked, this, [this] { wb_.resolve(copy_); });
    connect(perus, &QPushButton::clicked, this, [this] { wb_.storeAsBasic(); });
    // The same button means different things per copy: ForOrsoMain in the main copy,
    // basicSolutionAnew in the course copy.
    connect(zero, &QPushButton::clicked, this, [this] {
        if (copy_ == MainCopy)
            wb_.ForOrsoMain();
        else
            wb_.basicSolutionAnew();
    });
    connect(clipButton, &QPushButton::clicked, this, &ForecastPanel::copyToClipboard);
}

QSize ForecastPanel::imageSize() const
{
    // The main copy gets larger images; refreshImages pairs them with text of 19 pixels rather
    // than 12.
    return copy_ == MainCopy ? QSize(71, 28) : QSize(31, 17);
}

void ForecastPanel::copyToClipboard()
{
    const QStringList lines = wb_.clipText();
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    refresh();
}

bool ForecastPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Releases on the correction label or a theory label are consumed. Releases anywhere else go
    // on to the normal handling.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == c_) {
            wb_.switchCorrections();
            return true;
        }
        for (int k = 1; k <= NTheo; ++k)
            if (watched == de_[k]) {
                wb_.cycleTheory(k);
                return true;
            }
    }
    // Keys on the images go to keyPressEvent. Unhandled keys reach QWidget::keyPressEvent, which
    // leaves them ignored, so the filter returns false and the key travels on.
    if (event->type() == QEvent::KeyPress && (watched == imgFst_ || watched == imgSnd_)) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return event->isAccepted();
    }
    // In the grids the arrows move the selection; "+", "-" and Enter still edit and solve.
    if (event->type() == QEvent::KeyPress && (watched == exoGrid_ || watched == endoGrid_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Plus || key == Qt::Key_Minus || key == Qt::Key_Return || key == Qt::Key_Enter) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ForecastPanel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // Left and Right move within this copy, plus and minus change the value, and Return or Enter
    // solves this copy.
    case Qt::Key_Left: wb_.cursorLeft(copy_); break;
    case Qt::Key_Right: wb_.cursorRight(copy_); break;
    case Qt::Key_Plus: wb_.plusMinus(+1); break;
    case Qt::Key_Minus: wb_.plusMinus(-1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: wb_.resolve(copy_); break;
    default: QWidget::keyPressEvent(event); return;
    }
    // Accepting marks the key as handled, which eventFilter reports for the image labels.
    event->accept();
}

void ForecastPanel::refreshGrid(QTableWidget* g, bool exogenous)
{
    const int rows = exogenous ? NExo : NEndo;
    for (int r = 0; r < rows; ++r) {
        // Each row is expected to hold GridCols texts, one per column.
        const GridRowTexts& cells = exogenous ? wb_.exo(copy_, r) : wb_.endo(copy_, r);
        for (int c = 0; c < GridCols; ++c) {
            QTableWidgetItem* item = g->item(r, c);
            const QString& text = cells[static_cast<size_t>(c)];
            // Only changed texts are set, so an unchanged cell is not redrawn. The tooltip shows
            // the trimmed text.
            if (item->text() != text) {
                item->setText(text);
                item->setToolTip(text.trimmed());
            }
        }
    }
}

void ForecastPanel::refreshImages()
{
    const ForecastState& st = wb_.state();
    const ModelState& m = wb_.session().model;
    const int pixels = copy_ == MainCopy ? 19 : 12;
    const bool hi = st.highlighted[copy_];
    // The highlight character goes only to the image of the selected year: the first image for
    // NN2, the second for NNF. The other image, or both when this copy is not highlighted, gets 0.
    first_ = paintValueImage(imageSize(), st.FstText, hi && st.SelYr == m.NN2 ? st.HiChar : 0, pixels);
    second_ = paintValueImage(imageSize(), st.SndText, hi && st.SelYr == m.NNF ? st.HiChar : 0, pixels);
    imgFst_->setPixmap(QPixmap::fromImage(first_));
    imgSnd_->setPixmap(QPixmap::fromImage(second_));
}

// A wrapped label asks the layout for the height of a narrow one: the note would
// take many lines' room and push the theory rows out of sight. It is given the
// height its text takes at its own width instead.
void ForecastPanel::fitSweepNote()
{
    // The width is the panel's width less its contents margins, which the constructor sets to 4
    // each side, so a 600-pixel panel gives 592. The width is never below 50, and an empty note
    // gets a height of 0.
    const QMargins margins = layout()->contentsMargins();
    const int w = width() - margins.left() - margins.right();
    sweepNote_->setFixedHeight(sweepNote_->text().isEmpty() ? 0 : sweepNote_->heightForWidth(std::max(w, 50)));
}

void ForecastPanel::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first; the note's height then follows the new width.
    QWidget::resizeEvent(event);
    fitSweepNote();
}

void ForecastPanel::refresh()
{
    const ForecastState& st = wb_.state();
    const ModelState& m = wb_.session().model;
    refreshGrid(exoGrid_, true);
    refreshGrid(endoGrid_, false);
    refreshImages();
    // A title appears only while this copy is highlighted and SelVa is a valid exogenous number
    // from 1 to NExo.
    const bool editing = st.highlighted[copy_] && st.SelVa >= 1 && st.SelVa <= NExo;
    editTitle_->setText(editing ? m.XHdg[static_cast<size_t>(st.SelVa)].name.trimmed() : QString());
    left_->setEnabled(st.leftEnabled[copy_]);
    right_->setEnabled(st.rightEnabled[copy_]);
    ite_->setText(st.lblForIte);
    // A year at the sweep limit did not converge: the counts turn red and say so.
    ite_->setStyleSheet(st.notConverged.isEmpty() ? QString() : QStringLiteral("color: red; font-weight: bold;"));
    // Without a convergence note, the tooltip is text 71; with one, the tooltip repeats the note.
    ite_->setToolTip(st.notConverged.isEmpty() ? wb_.session().texts.GetBlurb(71) : st.notConverged);
    sweepNote_->setText(st.notConverged);
    sweepNote_->setVisible(!st.notConverged.isEmpty());
    // The height is fitted again here because it depends on the text just set, not only on the
    // width.
    fitSweepNote();
    kierros_->setText(st.lblForKierros);
    // An empty lblForSina falls back to text 174.
    sina_->setText(st.lblForSina.isEmpty() ? wb_.session().texts.GetBlurb(174) : st.lblForSina);
    if (clip_)
        clip_->setText(st.lblForClip);
    const bool inUse = wb_.cPolCheck();
    // The label is red when cPolCheck is true and blue otherwise, with text 30 or 96 as the
    // matching tooltip.
    c_->setStyleSheet(inUse ? QStringLiteral("color: red; font-weight: bold;") : QStringLiteral("color: blue; font-weight: bold;"));
    c_->setToolTip(wb_.session().texts.GetBlurb(inUse ? 30 : 96));
    for (int k = 1; k <= NTheo; ++k) {
        de_[k]->setText(m.TheoLabel[static_cast<size_t>(k)]);
        QPalette pal = de_[k]->palette();
        pal.setColor(QPalette::Window, wb_.theoryIsBasic(k) ? kMoneyGreen : kLime);
        de_[k]->setPalette(pal);
    }
}

} // namespace vemla
