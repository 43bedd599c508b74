/*
 * Builds and repaints the policy game's tab in one of two copies: the main one, or a smaller
 * course copy whose object names carry a suffix so both can exist side by side. The game's state
 * lives in the PolicyGame. The panel only reads that state in refresh() and changes it through
 * act(), which runs one game call and then emits changed(). Keys reach keyPressEvent because the
 * panel takes focus and its buttons never do. Clicks on labels arrive through eventFilter. The
 * pictures painted in refresh() are kept at full size for the clipboard buttons.
 */
#include "policy/panel.h"

#include "core/helpers.h"
#include "forecast/valueimage.h"
#include "model/setup.h"
#include "policy/pictures.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace vemla {

namespace {

// Olive marks the unchosen instrument rows, theories on their basic path and an unchanged loss.
// Green marks the chosen row and a fallen loss. Lime marks a theory moved off its basic path.
const QColor kOlive(128, 128, 0);
const QColor kGreen(0, 128, 0);
const QColor kLime(0, 255, 0);

// Sets the whole style sheet at once, so each call replaces any colour set before. A background is
// added only when a valid one is given; otherwise the label keeps its default background.
void colour(QLabel* l, const QColor& text, const QColor& background = QColor())
{
    QString style = QStringLiteral("color: %1;").arg(text.name());
    if (background.isValid())
        style += QStringLiteral(" background-color: %1;").arg(background.name());
    l->setStyleSheet(style);
}

// Removes every '&' from a text so it reads plainly on a label and in the report.
QString plain(QString s)
{
    s.remove(u'&');
    return s;
}

} // namespace

// Both copies create the same controls, and the course copy appends "Ku" so that findChild in
// refresh() finds only this copy's widget; for example, "lblLosS" becomes "lblLosSKu". "lblC" is
// the one exception and becomes "lblcKu". Every lookup goes through here so that the names match.
QString PolicyPanel::controlName(const QString& mainName) const
{
    if (copy_ == PolicyCopy::Main)
        return mainName;
    if (mainName == QStringLiteral("lblC"))
        return QStringLiteral("lblcKu");
    return mainName + QStringLiteral("Ku");
}

QLabel* PolicyPanel::label(const QString& name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(controlName(name));
    return l;
}

// Buttons take no focus, so a click leaves focus on the panel and the arrow, plus, minus and Enter
// keys keep reaching keyPressEvent.
QPushButton* PolicyPanel::button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(controlName(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Gives the size the diamonds are painted at. The course copy's 265×185 is the size OptimumWindow
// uses too.
QSize PolicyPanel::diamondsSize() const
{
    return copy_ == PolicyCopy::Main ? QSize(531, 341) : QSize(265, 185);
}

void PolicyPanel::keyPressEvent(QKeyEvent* event)
{
    // Up and Down walk the instrument rows 1..nExSc. Up from row 1, or from no choice (SelVa 0),
    // goes to 1. Down from 0 goes to 1 and stops at the last instrument, so with three instruments
    // Down on row 3 keeps 3. With no instruments, Down computes min(1, 0) = 0.
    const int n = game_.env.nExSc;
    switch (event->key()) {
    case Qt::Key_Up:
        act([this] { game_.selectInstrument(game_.SelVa > 1 ? game_.SelVa - 1 : 1); });
        break;
    case Qt::Key_Down:
        act([this, n] { game_.selectInstrument(std::min(std::max(game_.SelVa + 1, 1), n)); });
        break;
    case Qt::Key_Left: act([this] { game_.cursorLeft(); }); break;
    case Qt::Key_Right: act([this] { game_.cursorRight(); }); break;
    case Qt::Key_Plus: act([this] { game_.plusMinus(+1); }); break;
    case Qt::Key_Minus: act([this] { game_.plusMinus(-1); }); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter plays a try only when the try button is enabled, so the key does nothing the
        // button could not.
        if (game_.tryEnabled)
            act([this] { game_.PolHaveAnotherTry(); });
        break;
    // Other keys go to the base class unaccepted, so they propagate as usual.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

// Every user action runs through here: the game call first, then changed(), so listeners see the
// game already updated.
void PolicyPanel::act(const std::function<void()>& f)
{
    f();
    Q_EMIT changed();
}

PolicyPanel::PolicyPanel(PolicyGame& game, PolicyCopy copy, QWidget* parent) : QWidget(parent), game_(game), copy_(copy)
{
    setObjectName(copy_ == PolicyCopy::Main ? QStringLiteral("pnlPolVemla") : QStringLiteral("pnlPolVemlaKu"));
    setFocusPolicy(Qt::StrongFocus); // the keys work wherever the panel has focus
    auto* outer = new QHBoxLayout(this);
    auto* leftColumn = new QVBoxLayout;
    outer->addLayout(leftColumn, 0);

    // Instrument rows.
    auto* instruments = new QGroupBox(this);
    instruments->setObjectName(controlName(QStringLiteral("grbInstruments")));
    auto* ig = new QGridLayout(instruments);
    ig->setVerticalSpacing(1);
    ig->addWidget(label(QStringLiteral("lbXyr1")), 0, 1);
    ig->addWidget(label(QStringLiteral("lbXyr2")), 0, 2);
    // All ten rows are built whatever the environment holds, and refresh() blanks the rows beyond
    // nExSc. Names are zero-padded to two digits, so row 3's caption is "lbXn03" and its values
    // are "lbX031" and "lbX032".
    for (int k = 1; k <= MaxInstruments; ++k) {
        const QString n = QStringLiteral("%1").arg(k, 2, 10, QChar(u'0'));
        caption_[k] = label(QStringLiteral("lbXn") + n);
        value_[k][1] = label(QStringLiteral("lbX") + n + u'1');
        value_[k][2] = label(QStringLiteral("lbX") + n + u'2');
        ig->addWidget(caption_[k], k, 0);
        for (int y = 1; y <= 2; ++y) {
            value_[k][y]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value_[k][y]->setMinimumWidth(38);
            ig->addWidget(value_[k][y], k, y);
        }
        // A click on any of the row's three labels chooses that instrument in eventFilter.
        for (QLabel* l : {caption_[k], value_[k][1], value_[k][2]}) {
            l->installEventFilter(this);
            l->setCursor(Qt::PointingHandCursor);
        }
    }
    leftColumn->addWidget(instruments);

    // The value editor.
    auto* editor = new QGroupBox(this);
    editor->setObjectName(controlName(QStringLiteral("grbMuuttuja")));
    auto* el = new QGridLayout(editor);
    imgFst_ = label(QStringLiteral("imgPolFst"));
    imgSnd_ = label(QStringLiteral("imgPolSnd"));
    const QSize imageSize = copy_ == PolicyCopy::Main ? QSize(71, 28) : QSize(51, 20);
    imgFst_->setFixedSize(imageSize);
    imgSnd_->setFixedSize(imageSize);
    xy_[1] = label(QStringLiteral("lblXy1"));
    xy_[2] = label(QStringLiteral("lblXy2"));
    left_ = button(QStringLiteral("btnPolLeft"), QStringLiteral("<"));
    right_ = button(QStringLiteral("btnPolRight"), QStringLiteral(">"));
    QPushButton* plus = button(QStringLiteral("btnPolPlus"), QStringLiteral("+"));
    QPushButton* minus = button(QStringLiteral("btnPolMinus"), QStringLiteral("-"));
    for (QPushButton* b : {left_, right_, plus, minus})
        b->setFixedWidth(copy_ == PolicyCopy::Main ? 34 : 26);
    el->addWidget(imgFst_, 0, 0, 1, 2);
    el->addWidget(imgSnd_, 0, 2, 1, 2);
    el->addWidget(xy_[1], 1, 0, 1, 2);
    el->addWidget(xy_[2], 1, 2, 1, 2);
    el->addWidget(left_, 2, 0);
    el->addWidget(right_, 2, 1);
    el->addWidget(minus, 2, 2);
    el->addWidget(plus, 2, 3);
    leftColumn->addWidget(editor);

    try_ = button(QStringLiteral("btnPolVemla"), QStringLiteral("PolVemla"));
    leftColumn->addWidget(try_);
    leftColumn->addStretch();

    // Middle: loss, environment, mode, targets and theories.
    auto* middle = new QVBoxLayout;
    outer->addLayout(middle, 0);
    losTit_ = label(QStringLiteral("lblLosTit"));
    losS_ = label(QStringLiteral("lblLosS"));
    QFont big = losS_->font();
    big.setPixelSize(copy_ == PolicyCopy::Main ? 32 : 18);
    big.setBold(true);
    losS_->setFont(big);
    pieSuu_ = label(QStringLiteral("lblPieSuu"));
    minS_ = label(QStringLiteral("lblMinS"));
    minS_->setCursor(Qt::PointingHandCursor);
    minS_->installEventFilter(this);
    itLoss_ = label(QStringLiteral("lblITLoss"));
    analyse_[1] = label(QStringLiteral("lblLossAnalyse1"));
    analyse_[2] = label(QStringLiteral("lblLossAnalyse2"));
    environment_ = label(QStringLiteral("lblEnvironment"));
    environment_->setCursor(Qt::PointingHandCursor);
    environment_->installEventFilter(this);
    mode_ = label(QStringLiteral("lbHV"));
    mode_->setCursor(Qt::PointingHandCursor);
    mode_->installEventFilter(this);
    iterations_ = label(QStringLiteral("lblIterations"));
    auto* lossRow = new QHBoxLayout;
    lossRow->addWidget(losTit_);
    lossRow->addWidget(losS_);
    lossRow->addWidget(pieSuu_);
    lossRow->addStretch();
    middle->addLayout(lossRow);
    middle->addWidget(minS_);
    middle->addWidget(itLoss_);
    middle->addWidget(analyse_[1]);
    middle->addWidget(analyse_[2]);
    middle->addWidget(environment_);
    middle->addWidget(mode_);

    auto* targets = new QGroupBox(this);
    targets->setObjectName(controlName(QStringLiteral("grbTargets")));
    auto* tg = new QGridLayout(targets);
    tg->setVerticalSpacing(1);
    tavoite_ = label(QStringLiteral("lblTavoite"));
    // A view's long name wraps over the two value columns instead of widening them.
    tavoite_->setWordWrap(true);
    // 80 pixels is two value columns of at least 34 each plus 12 for spacing, so the heading spans
    // exactly those columns.
    tavoite_->setMaximumWidth(2 * 34 + 12);
    tavoite_->setCursor(Qt::PointingHandCursor);
    tavoite_->installEventFilter(this); // a click returns from a view to the game values
    tg->addWidget(tavoite_, 0, 1, 1, 2);
    tg->addWidget(label(QStringLiteral("lblSina")), 0, 3, 1, 2);
    // The arrays are indexed 1..4 like the targets, so element 0 is an unused blank. Target 2 in
    // year 1 gets "lblTQP1", and its solved value gets "lblSQP1".
    static const char* const names[] = {"", "lblQGDF", "lblQGDP", "lblUNMT", "lblFBAC"};
    static const char* const tNames[] = {"", "TQF", "TQP", "TUN", "TFB"};
    static const char* const sNames[] = {"", "SQF", "SQP", "SUN", "SFB"};
    for (int t = 1; t <= MaxTargets; ++t) {
        target_[t] = label(QString::fromLatin1(names[t]));
        target_[t]->installEventFilter(this);
        tg->addWidget(target_[t], t, 0);
        for (int y = 1; y <= 2; ++y) {
            tValue_[t][y] = label(QStringLiteral("lbl") + QString::fromLatin1(tNames[t]) + QString::number(y));
            sValue_[t][y] = label(QStringLiteral("lbl") + QString::fromLatin1(sNames[t]) + QString::number(y));
            for (QLabel* l : {tValue_[t][y], sValue_[t][y]}) {
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->setMinimumWidth(34);
            }
            // Columns 1 and 2 hold the targets of years 1 and 2. Columns 3 and 4 hold the solved
            // values under the heading of column 3.
            tg->addWidget(tValue_[t][y], t, y);
            tg->addWidget(sValue_[t][y], t, 2 + y);
        }
    }
    middle->addWidget(targets);

    auto* theories = new QGroupBox(this);
    theories->setObjectName(controlName(QStringLiteral("grbTeo")));
    auto* thl = new QHBoxLayout(theories);
    // There is one clickable label per theory, 1..NTheo. A click cycles that theory's path in
    // eventFilter, and the 0 button below sets all theories back to basic.
    for (int k = 1; k <= NTheo; ++k) {
        theory_[k] = label(QStringLiteral("lblT%1").arg(k));
        theory_[k]->setAlignment(Qt::AlignCenter);
        theory_[k]->setMinimumWidth(18);
        theory_[k]->setCursor(Qt::PointingHandCursor);
        theory_[k]->installEventFilter(this);
        thl->addWidget(theory_[k]);
    }
    QPushButton* t0 = button(QStringLiteral("btnPolT0"), QStringLiteral("0"));
    t0->setFixedWidth(28);
    thl->addWidget(t0);
    middle->addWidget(theories);
    middle->addWidget(iterations_);
    sweepNote_ = label(QStringLiteral("lblPolSweepNote"));
    sweepNote_->setWordWrap(true);
    sweepNote_->setStyleSheet(QStringLiteral("color: red;"));
    // refresh() shows the note only while the last solve left a text in notConverged.
    sweepNote_->hide();
    middle->addWidget(sweepNote_);
    middle->addStretch();

    // Right: the diamonds and the bar chart.
    auto* right = new QVBoxLayout;
    outer->addLayout(right, 1);
    right->addWidget(label(QStringLiteral("lblTimantit"), QStringLiteral("Puhdista musta timanteista")));
    imgDiamonds_ = label(QStringLiteral("imgDiamonds"));
    // The main copy may shrink to 200×128, because refresh() may scale its picture. The course
    // copy reserves its full painted size.
    imgDiamonds_->setMinimumSize(copy_ == PolicyCopy::Main ? QSize(200, 128) : diamondsSize());
    imgDiamonds_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    right->addWidget(imgDiamonds_);
    // Page 0 holds the numbers and page 1 the bar chart. refresh() picks the page from
    // numbersShown.
    panels_ = new QStackedWidget(this);
    panels_->setObjectName(controlName(QStringLiteral("PolPanel")));
    imgBars_ = new QLabel(panels_);
    imgBars_->setObjectName(controlName(QStringLiteral("Image4")));
    auto* numbers = new QLabel(panels_);
    numbers->setObjectName(controlName(QStringLiteral("PolPanel2")));
    panels_->addWidget(numbers);
    panels_->addWidget(imgBars_);
    right->addWidget(panels_);
    auto* buttons = new QHBoxLayout;
    QPushButton* clipText = button(QStringLiteral("btnPolClipText"), QStringLiteral("ClipText"));
    QPushButton* clipGraph = button(QStringLiteral("btnPolClipGraph"), QStringLiteral("ClipGraph"));
    QPushButton* swap = button(QStringLiteral("btnPolPanel"), QStringLiteral("<>"));
    QPushButton* visible = button(QStringLiteral("btnPolVisible"), QStringLiteral("o"));
    cc_ = label(QStringLiteral("lblCC"));
    c_ = label(QStringLiteral("lblC"), QStringLiteral("c"));
    c_->setMinimumSize(28, 24); // a comfortable target for a one-letter switch
    c_->setAlignment(Qt::AlignCenter);
    for (QPushButton* b : {clipText, clipGraph})
        b->setFixedWidth(copy_ == PolicyCopy::Main ? 72 : 56);
    for (QPushButton* b : {swap, visible})
        b->setFixedWidth(28);
    for (QWidget* w : std::initializer_list<QWidget*>{clipText, clipGraph})
        buttons->addWidget(w);
    buttons->addStretch();
    right->addLayout(buttons);
    auto* marks = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{swap, visible, cc_, c_})
        marks->addWidget(w);
    marks->addStretch();
    right->addLayout(marks);
    right->addStretch();

    // Button clicks go through act() like the keys do, so each one emits changed() after its game
    // call.
    connect(try_, &QPushButton::clicked, this, [this] { act([this] { game_.PolHaveAnotherTry(); }); });
    connect(left_, &QPushButton::clicked, this, [this] { act([this] { game_.cursorLeft(); }); });
    connect(right_, &QPushButton::clicked, this, [this] { act([this] { game_.cursorRight(); }); });
    connect(plus, &QPushButton::clicked, this, [this] { act([this] { game_.plusMinus(+1); }); });
    connect(minus, &QPushButton::clicked, this, [this] { act([this] { game_.plusMinus(-1); }); });
    connect(t0, &QPushButton::clicked, this, [this] {
        act([this] { game_.session().run.theoriesToBasic(); });
    });
    connect(clipText, &QPushButton::clicked, this, &PolicyPanel::copyReport);
    connect(clipGraph, &QPushButton::clicked, this, &PolicyPanel::copyDiamonds);
    connect(swap, &QPushButton::clicked, this, [this] {
        act([this] {
            QApplication::clipboard()->setImage(bars_);
            game_.numbersShown = !game_.numbersShown;
        });
    });
    connect(visible, &QPushButton::clicked, this, [this] {
        act([this] {
            game_.analysisShown = !game_.analysisShown;
            game_.session().diag.Dbg = !game_.session().diag.Dbg;
        });
    });
}

// The mode text loses its '&' before it goes into the report. The report lines are joined with
// line breaks, with one more at the end. The copy mark then reads, for example, "T-2:5" for
// environment 2 and try 5.
void PolicyPanel::copyReport()
{
    QString mode = game_.session().texts.GetBlurb(game_.EasyMode ? 65 : 248);
    const QStringList report = game_.reportText(game_.environmentCaption(game_.iEnv), plain(mode));
    QApplication::clipboard()->setText(report.join(u'\n') + u'\n');
    act([this] {
        game_.ccText = QStringLiteral("T-") + IntStr(game_.iEnv) + u':' + IntStr(game_.session().model.TryNo);
    });
}

// Copies the diamonds as painted by the last refresh(), at their full painted size rather than the
// possibly smaller picture on screen.
void PolicyPanel::copyDiamonds()
{
    QApplication::clipboard()->setImage(diamonds_);
    act([this] {
        game_.ccText = QStringLiteral("G-") + IntStr(game_.iEnv) + u':' + IntStr(game_.session().model.TryNo);
    });
}

// Acts only on a released mouse button, and a handled click returns true so it goes no further.
// The checks run in this order: instrument rows, theories, the best loss, the mode, the two view
// headings, then targets.
bool PolicyPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    for (int k = 1; k <= MaxInstruments; ++k)
        if (watched == caption_[k] || watched == value_[k][1] || watched == value_[k][2]) {
            act([this, k] { game_.selectInstrument(k); });
            return true;
        }
    for (int k = 1; k <= NTheo; ++k)
        if (watched == theory_[k]) {
            act([this, k] { game_.session().run.cycleTheory(k); });
            return true;
        }
    if (watched == minS_) {
        act([this] { game_.restoreBest(); });
        return true;
    }
    // Switching the mode is followed at once by a new start in that mode, inside the same act()
    // call.
    if (watched == mode_) {
        act([this] {
            game_.ToggleEasyDifficult(!game_.EasyMode);
            game_.StartNewMode();
        });
        return true;
    }
    if (watched == environment_ || watched == tavoite_) {
        act([this] { game_.setView(0); });
        return true;
    }
    // A target row chooses a target only in environment 6 (own targets), and only for targets the
    // environment has. Any other click falls through to the base class.
    for (int t = 1; t <= MaxTargets; ++t)
        if (watched == target_[t] && game_.iEnv == 6 && t <= game_.env.nEnSc) {
            act([this, t] { game_.selectTarget(t); });
            return true;
        }
    return QWidget::eventFilter(watched, event);
}

// Compact mode sets the font to 80% of the application font and refreshes, because the elided
// names depend on the font's metrics.
void PolicyPanel::setCompact(bool compact)
{
    compact_ = compact;
    QFont f = QApplication::font();
    if (compact)
        f.setPointSizeF(f.pointSizeF() * 0.8);
    setFont(f);
    refresh();
}

void PolicyPanel::refresh()
{
    const PolicyGame& g = game_;
    const PolicyEnvironment& e = g.env;
    const Session& s = g.session();
    // The window is shown before the start loads its files: until the texts are
    // there, there is nothing to label the panel with (the start refreshes it).
    if (s.texts.BlurbLines.isEmpty())
        return;
    const TextFile& t = s.texts;
    const ModelState& m = s.model;
    // The year headings show Yrf−1 and Yrf as four-digit numbers. Only the labels found under this
    // copy's names are set.
    const int y1 = m.Yrf - 1, y2 = m.Yrf;
    for (const char* n : {"lbXyr1", "lbTyr1", "lbSyr1"})
        if (auto* l = findChild<QLabel*>(controlName(QString::fromLatin1(n))))
            l->setText(IntStrW(y1, 4));
    for (const char* n : {"lbXyr2", "lbTyr2", "lbSyr2"})
        if (auto* l = findChild<QLabel*>(controlName(QString::fromLatin1(n))))
            l->setText(IntStrW(y2, 4));
    // Instrument rows: each named by its own variable's heading in the user's
    // language (so a teacher's own environment is named right too), values of the
    // chosen view.
    for (int k = 1; k <= MaxInstruments; ++k) {
        const bool used = k <= e.nExSc;
        const int var = e.VaIdx[static_cast<size_t>(k)];
        // A heading is looked up only for a used row whose model index is in 1..NExo. Any other
        // row gets an empty name, and its values are emptied below.
        const QString name = used && var >= 1 && var <= NExo ? m.XHdg[static_cast<size_t>(var)].name.trimmed() : QString();
        // On the small screens the long names are shortened; the hint keeps them whole.
        caption_[k]->setText(compact_ ? caption_[k]->fontMetrics().elidedText(name, Qt::ElideRight, 118) : name);
        caption_[k]->setToolTip(name);
        for (int y = 1; y <= 2; ++y) {
            const auto uy = static_cast<size_t>(y), uk = static_cast<size_t>(k);
            double v = g.XDisp[uy][uk];
            // View 0 shows XDisp, the game's instrument values. Views 1..5 read the environment's
            // tables: index 2 holds undershoot weights and lower bounds, and index 1 holds
            // overshoot weights and upper bounds.
            switch (g.view) {
            case 1: v = e.T[uy][uk]; break;
            case 2: v = e.W[uy][uk][2]; break;
            case 3: v = e.W[uy][uk][1]; break;
            case 4: v = e.B[uy][uk][2]; break;
            case 5: v = e.B[uy][uk][1]; break;
            default: break;
            }
            value_[k][y]->setText(used ? FixFmt(5, 1, v) : QString());
        }
        // The row chosen for editing is green, and every other row is olive.
        const QColor c = k == g.SelVa ? kGreen : kOlive;
        for (QLabel* l : {caption_[k], value_[k][1], value_[k][2]})
            colour(l, c);
    }
    // Target rows.
    static constexpr int targetTexts[] = {0, 29, 69, 234, 244};
    for (int tt = 1; tt <= MaxTargets; ++tt) {
        const bool used = tt <= e.nEnSc;
        const QString targetName = used ? t.GetBlurb(targetTexts[tt]) : QString();
        target_[tt]->setText(compact_ ? target_[tt]->fontMetrics().elidedText(targetName, Qt::ElideRight, 96) : targetName);
        target_[tt]->setToolTip(targetName);
        colour(target_[tt], Qt::white, TargetColour(tt));
        // Targets follow the instruments in game numbering, so with 3 instruments, target 2 is
        // game variable 5.
        const auto i = static_cast<size_t>(e.nExSc + tt);
        for (int y = 1; y <= 2; ++y) {
            const auto uy = static_cast<size_t>(y);
            // The weights views show the targets' weights. Every other view, including the bound
            // views, shows the target values.
            double tv = e.T[uy][i];
            if (g.view == 2)
                tv = e.W[uy][i][2];
            else if (g.view == 3)
                tv = e.W[uy][i][1];
            tValue_[tt][y]->setText(used ? FixFmt(5, 1, tv) : QString());
            // The target chosen for editing in the own-targets mode is aqua.
            const bool chosen = g.iEnv == 6 && g.SelTarget == tt && g.SelVa == e.nExSc + tt;
            colour(tValue_[tt][y], Qt::black, chosen ? QColor(0, 255, 255) : QColor());
            sValue_[tt][y]->setText(used ? FixFmt(5, 1, g.S[uy][i]) : QString());
            colour(sValue_[tt][y], TargetColour(tt));
        }
    }
    // The value editor.
    const int pixels = copy_ == PolicyCopy::Main ? 19 : 13;
    const QSize imageSize = imgFst_->size();
    // Only the year being edited gets the highlighted character; the other image passes 0.
    imgFst_->setPixmap(QPixmap::fromImage(paintValueImage(imageSize, g.FstText, g.SelYr == 1 ? g.HiChar : 0, pixels)));
    imgSnd_->setPixmap(QPixmap::fromImage(paintValueImage(imageSize, g.SndText, g.SelYr == 2 ? g.HiChar : 0, pixels)));
    // A target counts as chosen only in environment 6, and only while SelVa points at its game
    // variable, nExSc + SelTarget.
    const bool targetChosen = g.iEnv == 6 && g.SelTarget >= 1 && g.SelVa == e.nExSc + g.SelTarget;
    for (int y = 1; y <= 2; ++y) {
        QString basic;
        // Shows an instrument's basic value with two decimals, or a chosen target's value with
        // one. With nothing chosen, the label is emptied.
        if (g.SelVa >= 1 && g.SelVa <= e.nExSc)
            basic = FixFmt(5, 2, g.instrumentBasic(y, g.SelVa));
        else if (targetChosen)
            basic = FixFmt(6, 1, e.T[static_cast<size_t>(y)][static_cast<size_t>(g.SelVa)]);
        xy_[y]->setText(basic);
    }
    left_->setEnabled(g.leftEnabled);
    right_->setEnabled(g.rightEnabled);
    try_->setEnabled(g.tryEnabled);
    // The editor group is titled by the chosen row; before a choice it keeps its own text.
    if (auto* box = findChild<QGroupBox*>(controlName(QStringLiteral("grbMuuttuja")))) {
        // The tooltip keeps the untruncated name, so the title stays whole in compact mode.
        if (targetChosen)
            box->setTitle(target_[g.SelTarget]->toolTip());
        else if (g.SelVa >= 1 && g.SelVa <= e.nExSc && !caption_[g.SelVa]->toolTip().isEmpty())
            box->setTitle(caption_[g.SelVa]->toolTip());
    }
    // Loss.
    losTit_->setText(t.GetBlurb(196));
    losS_->setText(g.lblLosS());
    // lossDirection is +1 when the loss rose (red), −1 when it fell (green) and 0 otherwise
    // (olive). A remark is shown only for a change.
    const int dir = g.lossDirection();
    colour(losS_, dir > 0 ? QColor(Qt::red) : (dir < 0 ? kGreen : kOlive));
    pieSuu_->setText(dir > 0 ? t.GetBlurb(89) : (dir < 0 ? t.GetBlurb(156) : QString()));
    minS_->setText(g.lblMinS());
    itLoss_->setText(g.lblITLoss());
    for (int y = 1; y <= 2; ++y) {
        analyse_[y]->setText(g.analysis[static_cast<size_t>(y)]);
        analyse_[y]->setVisible(g.analysisShown);
    }
    // The views of the menu: the environment label (and for the weights the target
    // heading) name the view in its colour; a click on either returns.
    static constexpr int viewTexts[] = {0, 203, 24, 272, 23, 273};
    const QColor viewColours[] = {QColor(), QColor(128, 128, 0), QColor(0, 128, 0), QColor(0, 128, 128), QColor(0, 128, 0),
                                  QColor(0, 128, 128)};
    // Both view arrays are indexed 0..5, and the clamp keeps any other view value inside them.
    const int v = std::clamp(g.view, 0, 5);
    environment_->setText(v == 0 ? g.environmentCaption(g.iEnv) : plain(t.GetBlurb(viewTexts[v])));
    colour(environment_, v == 0 ? QColor(Qt::black) : QColor(Qt::white), viewColours[v]);
    // Only the two weights views retitle the target heading, since only they change what the
    // target columns show.
    const bool weights = v == 2 || v == 3;
    tavoite_->setText(weights ? t.GetBlurb(viewTexts[v]) : t.GetBlurb(200));
    colour(tavoite_, weights ? QColor(Qt::white) : QColor(Qt::black), weights ? viewColours[v] : QColor());
    mode_->setText(plain(t.GetBlurb(g.EasyMode ? 65 : 248)));
    iterations_->setText(g.lblIterations);
    sweepNote_->setText(g.notConverged);
    sweepNote_->setVisible(!g.notConverged.isEmpty());
    // While the note is shown, the iterations label turns red and bold, and its tooltip carries
    // the note instead of the usual text.
    iterations_->setStyleSheet(g.notConverged.isEmpty() ? QString() : QStringLiteral("color: red; font-weight: bold;"));
    iterations_->setToolTip(g.notConverged.isEmpty() ? t.GetBlurb(117) : g.notConverged);
    cc_->setText(g.ccText);
    // The copy mark gets a yellow background once something has been copied.
    cc_->setStyleSheet(g.ccText.isEmpty() ? QString() : QStringLiteral("background-color: yellow;"));
    // c_ turns red when any correction CP of model years NNF−2..NNF is non-zero, and blue when all
    // of them are zero.
    bool inUse = false;
    for (int y = m.NNF - 2; y <= m.NNF; ++y)
        for (size_t j = 1; j <= NCorr; ++j)
            inUse = inUse || m.CP[static_cast<size_t>(y)][j] != 0.0;
    colour(c_, inUse ? QColor(Qt::red) : QColor(Qt::blue));
    c_->setToolTip(t.GetBlurb(inUse ? 30 : 96));
    // Theories.
    for (int k = 1; k <= NTheo; ++k) {
        // Each theory's path is read from its equation's entry in Path. The tooltip is line
        // TheoOffset + Path of TheoLines, counted from 1, so offset 10 and path 2 give
        // TheoLines[11]. A line out of range gives no tooltip.
        const auto e2 = static_cast<size_t>(TheoEq[static_cast<size_t>(k)]);
        theory_[k]->setText(IntStr(m.Path[e2]));
        colour(theory_[k], Qt::black, m.Path[e2] == m.BasicTheo[static_cast<size_t>(k)] ? kOlive : kLime);
        const int line = m.TheoOffset[static_cast<size_t>(k)] + m.Path[e2];
        theory_[k]->setToolTip(line >= 1 && line <= m.TheoLines.size() ? m.TheoLines[line - 1] : QString());
    }
    // Pictures.
    diamonds_ = paintDiamonds(g, diamondsSize(), copy_ == PolicyCopy::Main ? 14 : 10, m.Yrf);
    QPixmap pm = QPixmap::fromImage(diamonds_);
    // The picture is drawn at its own size (the clipboard gets it so) and shown
    // smaller where the screen has less room.
    const QSize shown = compact_ ? QSize(200, 128) : (copy_ == PolicyCopy::Main ? QSize(320, 206) : diamondsSize());
    // Compact mode shows the diamonds at 200×128 in either copy. Otherwise the main copy shows
    // 320×206, and the course copy shows its painted size without rescaling.
    if (shown != diamondsSize())
        pm = pm.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgDiamonds_->setPixmap(pm);
    bars_ = paintTargetBars(g, copy_ == PolicyCopy::Main ? QSize(360, 160) : QSize(240, 110));
    QPixmap bars = QPixmap::fromImage(bars_);
    // The bar chart is shrunk only in the compact main copy, while bars_ keeps the full-size
    // picture.
    if (compact_ && copy_ == PolicyCopy::Main)
        bars = bars.scaled(QSize(200, 89), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgBars_->setPixmap(bars);
    panels_->setCurrentIndex(g.numbersShown ? 0 : 1);
}

} // namespace vemla
