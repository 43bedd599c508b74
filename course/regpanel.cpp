/*
 * Draws the course tab's regression panel and the explanation windows of its statistics.
 * RegressionPanel shows the block held by RegressionDisplay: the listing text, term labels
 * coloured by where their symbol stands in the series file's headings, the five statistics, a
 * residual strip, and fitted and contribution dots painted over the course chart. Choosing an
 * equation (ShowVemlaEquation or the equation and theory buttons) changes the display's block,
 * after which showBlock redraws in a fixed order: chart of the dependent variable, theory labels,
 * labels, residual strip, overlay. Clicks on term and statistic labels arrive through the event
 * filter; a statistic click opens a modal StatisticWindow whose formula pictures paintFormula
 * draws.
 */
#include "course/regpanel.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "model/setup.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vemla {

namespace {

// The residual strip's size; its x positions come from the course chart's slot width through xOf,
// the same formula the chart overlay uses.
constexpr int ResidualW = 385, ResidualH = 49;
const QColor kGrey(160, 160, 164);

// Rounds a value to a pixel offset: NaN or infinity gives 0, and the clamp to ±100000 keeps the
// int cast from overflowing; lround rounds halves away from zero, so 2.5 gives 3 and −2.5 gives
// −3.
int roundInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::lround(std::clamp(v, -1e5, 1e5)));
}

} // namespace

// ---------------------------------------------------------------------------
// The explanation windows

QImage paintFormula(StatisticWindow::Kind kind, bool corrected, bool en)
{
    // A white 440×150 picture: the formula sits near the top and the legend in a box from y 108
    // down.
    QImage image(QSize(440, 150), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(22);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetrics fm(f);
    // A fraction: numerator over denominator, centred, with the left-hand side.
    auto fraction = [&](const QString& lhs, const QString& num, const QString& den, const QString& tail = QString()) {
        const int mid = 55;
        p.drawText(10, mid + fm.ascent() / 2 - 2, lhs);
        const int x0 = 20 + fm.horizontalAdvance(lhs);
        const int w = std::max(fm.horizontalAdvance(num), fm.horizontalAdvance(den)) + 10;
        p.drawText(x0 + (w - fm.horizontalAdvance(num)) / 2, mid - 8, num);
        p.drawLine(x0, mid, x0 + w, mid);
        p.drawText(x0 + (w - fm.horizontalAdvance(den)) / 2, mid + 8 + fm.ascent(), den);
        if (!tail.isEmpty())
            p.drawText(x0 + w + 8, mid + fm.ascent() / 2 - 2, tail);
    };
    switch (kind) {
    case StatisticWindow::F:
        fraction(QStringLiteral("F ="), QStringLiteral("SSR / k"), QStringLiteral("SSE / (n − k − 1)"));
        break;
    case StatisticWindow::RSquared:
        // The corrected flag matters only for RSquared, where it draws the adjusted formula
        // instead of the plain one.
        if (corrected)
            fraction(QStringLiteral("R̄² = 1 −"), QStringLiteral("SSE / (n − k − 1)"), QStringLiteral("SST / (n − 1)"));
        else
            fraction(QStringLiteral("R² = 1 −"), QStringLiteral("Σ eₜ²"), QStringLiteral("Σ (yₜ − ȳ)²"));
        break;
    case StatisticWindow::DurbinWatson:
        fraction(QStringLiteral("DW ="), QStringLiteral("Σ (eₜ − eₜ₋₁)²"), QStringLiteral("Σ eₜ²"));
        break;
    case StatisticWindow::StandardError:
        fraction(QStringLiteral("SD = √"), QStringLiteral("Σ eₜ²"), QStringLiteral("n − k − 1"));
        break;
    case StatisticWindow::Rho:
        fraction(QStringLiteral("ρ ="), QStringLiteral("Σ eₜ eₜ₋₁"), QStringLiteral("Σ eₜ²"));
        break;
    }
    // What the symbols stand for, in the user's language.
    struct Legend {
        const char* fi;
        const char* en;
    };
    // Indexed by kind, as are the infos and labels arrays below, so their order follows the Kind
    // enumeration.
    static const Legend legends[] = {
        {"SSR selitetty ja SSE selittämätön neliösumma, k selittäjien ja n havaintojen määrä",
         "SSR explained and SSE unexplained sum of squares, k explanatory variables, n observations"},
        {"eₜ vuoden t jäännös, yₜ selitettävä muuttuja ja ȳ sen keskiarvo",
         "eₜ the residual of year t, yₜ the dependent variable and ȳ its mean"},
        {"eₜ vuoden t jäännös; noin 2: ei autokorrelaatiota, alle 2: positiivinen",
         "eₜ the residual of year t; about 2: no autocorrelation, below 2: positive"},
        {"eₜ vuoden t jäännös, n havaintojen ja k selittäjien määrä (vakion lisäksi)",
         "eₜ the residual of year t, n observations, k explanatory variables besides the constant"},
        {"eₜ vuoden t jäännös: ρ on jäännösten ensimmäisen kertaluvun sarjakorrelaatio",
         "eₜ the residual of year t: ρ is the first-order serial correlation of the residuals"},
    };
    const Legend corrected2{"SSE selittämätön ja SST kokonaisneliösumma, k selittäjien ja n havaintojen määrä",
                            "SSE unexplained and SST total sum of squares, k explanatory variables, n observations"};
    // The corrected R² picture takes its own legend; every other picture takes the legend of its
    // kind.
    const Legend& legend = kind == StatisticWindow::RSquared && corrected ? corrected2 : legends[kind];
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(13);
    p.setFont(small);
    p.setPen(QColor(60, 60, 60));
    // The legend wraps within a 420×40 box under the formula.
    p.drawText(QRect(10, 108, 420, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QString::fromUtf8(en ? legend.en : legend.fi));
    return image;
}

StatisticWindow::StatisticWindow(Kind kind, bool en, QWidget* parent) : QDialog(parent)
{
    struct Info {
        const char* name;
        const char* caption;
        const char* fi;
        const char* en;
    };
    static const Info infos[] = {
        {"frmFarvo", "F",
         "F-testi kertoo, selittävätkö muuttujat yhdessä selitettävän vaihtelua enemmän kuin sattuma. SSR on "
         "selitetty ja SSE selittämätön neliösumma, k selittäjien määrä ja n havaintojen määrä. Suuri F "
         "(suluissa vapausasteet) hylkää oletuksen, että kaikki kertoimet olisivat nollia.",
         "The F test tells whether the explanatory variables together explain more of the variation than chance "
         "would. SSR is the explained and SSE the unexplained sum of squares, k the number of explanatory "
         "variables and n the number of observations. A large F (degrees of freedom in brackets) rejects the "
         "hypothesis that every coefficient is zero."},
        {"frmSelitysaste", "R²",
         "Selitysaste R² on se osuus selitettävän muuttujan vaihtelusta, jonka yhtälö selittää: 1 on täydellinen "
         "selitys, 0 ei mitään. Korjattu selitysaste ottaa huomioon selittäjien määrän. Aikasarjoissa, joilla on "
         "trendi, R² on helposti lähellä ykköstä.",
         "R squared is the share of the variation of the dependent variable that the equation explains: 1 is a "
         "perfect fit, 0 none. The corrected R squared allows for the number of explanatory variables. With "
         "trending time series R squared is easily close to one."},
        {"frmDurbinWatson", "DW",
         "Durbin–Watsonin tunnusluku mittaa peräkkäisten jäännösten riippuvuutta. Noin 2: ei "
         "autokorrelaatiota; selvästi alle 2: positiivinen autokorrelaatio, eli yhtälöstä puuttuu jotain, mikä "
         "vaihtelee hitaasti.",
         "The Durbin–Watson statistic measures how successive residuals depend on each other. About 2: no "
         "autocorrelation; well below 2: positive autocorrelation, a sign that something slowly varying is "
         "missing from the equation."},
        {"frmEstimaatinKeskivirhe", "SD",
         "Estimaatin keskivirhe on jäännösten tyypillinen suuruus selitettävän muuttujan yksiköissä (log-yhtälössä "
         "suunnilleen suhteellinen virhe). Noin kaksi kolmasosaa jäännöksistä on välillä ±SD.",
         "The standard error of the estimate is the typical size of a residual in the units of the dependent "
         "variable (in a log equation roughly a relative error). About two thirds of the residuals lie within "
         "±SD."},
        {"frmRhoSarjakorrelaatio", "Rho",
         "Rho on jäännösten ensimmäisen kertaluvun sarjakorrelaatio: kuinka paljon tämän vuoden jäännös "
         "muistuttaa edellisen vuoden jäännöstä. Lähellä nollaa on hyvä; lähellä ykköstä jäännökset kulkevat "
         "pitkinä jaksoina samaan suuntaan.",
         "Rho is the first-order serial correlation of the residuals: how much this year's residual resembles "
         "last year's. Near zero is good; near one the residuals run in long spells in one direction."},
    };
    // kind indexes infos directly, so it must be one of the five kinds.
    const Info& info = infos[kind];
    setObjectName(QString::fromLatin1(info.name));
    setWindowTitle(kind == Rho ? QStringLiteral("Rho sarjakorreaatio") : QString::fromUtf8(info.caption));
    auto* layout = new QVBoxLayout(this);
    auto addPicture = [&](const QImage& img, const char* labelName) {
        auto* pic = new QLabel(this);
        pic->setPixmap(QPixmap::fromImage(img));
        if (labelName)
            pic->setObjectName(QString::fromLatin1(labelName));
        layout->addWidget(pic);
    };
    // Object names for the first formula picture; a null entry leaves that picture unnamed.
    static const char* const labels[] = {nullptr, "Selitysaste", nullptr, "EstimaatinKeskivirhe", "RhoSarjakorrelaatio"};
    addPicture(paintFormula(kind, false, en), labels[kind]);
    // R² shows both the plain and the corrected formula, one under the other.
    if (kind == RSquared)
        addPicture(paintFormula(kind, true, en), "KorjattuSelitysaste");
    // Only Rho's window gets a value label, and openStatistic writes into it only for Rho.
    if (kind == Rho) {
        value_ = new QLabel(this);
        value_->setObjectName(QStringLiteral("lblRhoArvo"));
        QFont big = value_->font();
        big.setPointSize(big.pointSize() + 4);
        big.setBold(true);
        value_->setFont(big);
        layout->addWidget(value_);
    }
    auto* text = new QLabel(QString::fromUtf8(en ? info.en : info.fi), this);
    text->setWordWrap(true);
    text->setMaximumWidth(440);
    layout->addWidget(text);
    auto* ok = new QPushButton(en ? QStringLiteral("Close") : QStringLiteral("Sulje"), this);
    // Close accepts the dialog, which ends the exec() in openStatistic.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

// ---------------------------------------------------------------------------
// The panel

RegressionPanel::RegressionPanel(RegressionDisplay& display, TrendWorkbench& trend, Session& session, QWidget* parent)
    : QWidget(parent), rd_(display), trend_(trend), session_(session)
{
    setObjectName(QStringLiteral("pnlVemlaKu"));
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(11);
    QFont monoBold = mono;
    monoBold.setBold(true);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("memOrsoRegKu"));
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setFont(monoBold);
    memo_->setMinimumHeight(90);

    selitettava_ = new QLabel(this);
    selitettava_->setObjectName(QStringLiteral("lblSelitettavaKu"));
    selitettava_->setFont(monoBold);
    auto* terms = new QGridLayout;
    terms->setHorizontalSpacing(1);
    terms->setVerticalSpacing(1);
    // Term labels are indexed from 1 and placed in row k − 1: a term label in column 0 and its
    // comment in column 1.
    for (int k = 1; k <= MaxRegTerms; ++k) {
        sel_[k] = new QLabel(this);
        sel_[k]->setObjectName(QStringLiteral("lblSel%1Ku").arg(k));
        ots_[k] = new QLabel(this);
        ots_[k]->setObjectName(QStringLiteral("lblT%1OtsKu").arg(k));
        for (QLabel* l : {sel_[k], ots_[k]}) {
            l->setFont(mono);
            l->setAutoFillBackground(true);
        }
        // Term 1 is not clickable; lblSelClick likewise ignores k below 2.
        if (k >= 2) {
            sel_[k]->setCursor(Qt::PointingHandCursor);
            sel_[k]->installEventFilter(this);
        }
        terms->addWidget(sel_[k], k - 1, 0);
        terms->addWidget(ots_[k], k - 1, 1);
    }
    terms->setColumnStretch(1, 1);
    auto* stats = new QHBoxLayout;
    stats->setSpacing(2);
    // The five statistics in Kind order, since openStatistic casts a label's index straight to
    // StatisticWindow::Kind.
    const char* const statNames[] = {"lblFarvoKu", "lblRRKu", "lblDWKu", "lblSDKu", "lblRoYMDKu"};
    for (int i = 0; i < 5; ++i) {
        stat_[i] = new QLabel(this);
        stat_[i]->setObjectName(QString::fromLatin1(statNames[i]));
        stat_[i]->setFont(monoBold);
        stat_[i]->setCursor(Qt::PointingHandCursor);
        stat_[i]->installEventFilter(this);
        stats->addWidget(stat_[i]);
    }
    stats->addStretch(1);

    residualView_ = new QLabel(this);
    residualView_->setObjectName(QStringLiteral("imgResidualKu"));
    residualView_->setFixedSize(ResidualW, ResidualH);

    teo_ = new QLabel(this);
    teo_->setObjectName(QStringLiteral("lblTeoKu"));
    teo1n_ = new QLabel(QStringLiteral("1/n"), this);
    teo1n_->setObjectName(QStringLiteral("lblTeoKu1n"));
    auto* buttons = new QHBoxLayout;
    // Each equation or theory button calls a RegressionDisplay step that returns whether the block
    // changed; only then is the panel redrawn and equationVariablesChanged emitted, so the course
    // panel can update its variable arrows.
    auto add = [&](const char* name, const char* caption, auto f) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(36);
        connect(b, &QPushButton::clicked, this, [this, f] {
            if (f()) {
                showBlock();
                Q_EMIT equationVariablesChanged();
            }
        });
        buttons->addWidget(b);
        return b;
    };
    add("btnEqnFstKu", "|<", [this] { return rd_.btnEqnFst(); });
    add("btnEqnLeftKu", "<", [this] { return rd_.btnEqnLeft(); });
    add("btnEqnRightKu", ">", [this] { return rd_.btnEqnRight(); });
    add("btnEqnLstKu", ">|", [this] { return rd_.btnEqnLst(); });
    buttons->addSpacing(10);
    eqnL_ = add("btnEqnL", "<", [this] { return rd_.btnEqnL(); });
    buttons->addWidget(teo1n_);
    eqnR_ = add("btnEqnR", ">", [this] { return rd_.btnEqnR(); });
    buttons->addWidget(teo_, 1);
    auto* loppu = new QPushButton(QStringLiteral("Loppu"), this);
    loppu->setObjectName(QStringLiteral("btnLoppuKu3"));
    connect(loppu, &QPushButton::clicked, this, &RegressionPanel::quit);
    buttons->addWidget(loppu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(selitettava_);
    layout->addLayout(terms);
    layout->addLayout(stats);
    layout->addWidget(residualView_);
    layout->addWidget(memo_, 1);
    // A blank grey strip is shown until an equation is chosen.
    residual_ = QImage(QSize(ResidualW, ResidualH), QImage::Format_RGB32);
    residual_.fill(QColor(240, 240, 240));
    residualView_->setPixmap(QPixmap::fromImage(residual_));
}

bool RegressionPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a clickable term label or on a statistic label is handled and consumed; any other
    // event goes to the default filter.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int k = 2; k <= MaxRegTerms; ++k)
            if (watched == sel_[k]) {
                lblSelClick(k);
                return true;
            }
        for (int i = 0; i < 5; ++i)
            if (watched == stat_[i]) {
                openStatistic(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void RegressionPanel::openStatistic(int which)
{
    const bool en = session_.Lang == QStringLiteral("EN");
    StatisticWindow w(static_cast<StatisticWindow::Kind>(which), en, this);
    if (which == StatisticWindow::Rho) {
        // The Rho window's value is "= " followed by the five characters from the third character
        // on of the Rho label's text.
        w.value()->setText(QStringLiteral("= ") + stat_[4]->text().mid(2, 5));
        // adjustSize gives the window its final height before it is moved just above the Rho
        // label, but never above the screen's top edge.
        w.adjustSize();
        const QPoint at = stat_[4]->mapToGlobal(QPoint(0, 0));
        w.move(at.x(), std::max(0, at.y() - w.height()));
    }
    // exec() makes the window modal; it is destroyed when this method returns.
    w.exec();
}

bool RegressionPanel::ShowVemlaEquation(const QString& key)
{
    // The strip is blanked before the lookup, so it stays blank even when the key is not found.
    residual_.fill(QColor(240, 240, 240));
    residualView_->setPixmap(QPixmap::fromImage(residual_));
    if (!rd_.ShowVemlaEquation(key))
        return false;
    showBlock();
    return true;
}

// Redraws everything from the current block; drawOverlay comes last so its dots go onto the chart
// of the dependent variable shown just before.
void RegressionPanel::showBlock()
{
    // The dependent variable on the course chart, then the theory labels.
    trend_.showBarChart(rd_.block().dependent());
    FillForTheoryLabels(session_.model);
    refresh();
    drawResiduals();
    drawOverlay();
}

void RegressionPanel::refresh()
{
    const RegBlock& b = rd_.block();
    memo_->setPlainText(b.text.join(u'\n'));
    selitettava_->setText(b.header);
    const SeriesFile& s = session_.series;
    for (int k = 1; k <= MaxRegTerms; ++k) {
        // Rows beyond the block's term count are hidden, so only the block's own terms show.
        const bool has = k <= static_cast<int>(b.terms.size());
        sel_[k]->setVisible(has);
        ots_[k]->setVisible(has);
        if (!has)
            continue;
        const RegTerm& t = b.terms[static_cast<size_t>(k - 1)];
        sel_[k]->setText(t.label);
        ots_[k]->setText(t.comment);
        int var = 0;
        // var is the 1-based position of the first of at most 94 heading lines whose first four
        // characters equal the term's symbol; 0 when none matches. Example: a match on HdgLines[2]
        // gives var 3.
        for (int i = 0; i < std::min<qsizetype>(94, s.HdgLines.size()); ++i)
            if (s.HdgLines[i].left(4) == t.symbol) {
                var = i + 1;
                break;
            }
        for (QLabel* l : {sel_[k], ots_[k]}) {
            QPalette pal = l->palette();
            // The constant keeps the panel's own background with the exogenous colour; a found
            // symbol gets a grey background, with white text up to position NExo and dark teal
            // text beyond it.
            if (t.symbol == QStringLiteral("CNST")) {
                pal.setColor(QPalette::WindowText, TrendColours::exogenous());
                pal.setColor(QPalette::Window, palette().color(QPalette::Window));
            } else if (var > 0) {
                pal.setColor(QPalette::Window, kGrey);
                pal.setColor(QPalette::WindowText, var <= NExo ? QColor(Qt::white) : QColor(0, 64, 64));
            }
            l->setPalette(pal);
        }
        // The tooltip marks symbols past position NExo with "Z" and all others, the constant and
        // unmatched symbols included, with "X".
        sel_[k]->setToolTip(var > NExo ? QStringLiteral("Z") : QStringLiteral("X"));
    }
    for (int i = 0; i < 5; ++i)
        stat_[i]->setText(b.stats[static_cast<size_t>(i)]);
    // The theory arrows and their count label show only while the display reports theory buttons;
    // their enabled state comes from the display's bounds.
    eqnL_->setVisible(rd_.theoryButtonsVisible);
    eqnR_->setVisible(rd_.theoryButtonsVisible);
    teo1n_->setVisible(rd_.theoryButtonsVisible);
    eqnL_->setEnabled(rd_.canTheoryLeft());
    eqnR_->setEnabled(rd_.canTheoryRight());
    teo_->setText(rd_.theoryText());
    teo1n_->setText(rd_.theoryCount());
}

int RegressionPanel::xOf(int n, const ChartGeometry& g) const
{
    const int rows = static_cast<int>(rd_.block().Resid.size());
    // The last residual (n equal to the residual count) lands on year NNN and earlier ones on the
    // years before it. Example: NNN 40 and 30 residuals put n 1 on year 11, at x = 10·SlotW + 3 +
    // SlotW/2.
    const int t = trend_.state().par.NNN - rows + n;
    return (t - 1) * g.SlotW + 3 + g.SlotW / 2;
}

void RegressionPanel::drawResiduals()
{
    const RegBlock& b = rd_.block();
    residual_.fill(QColor(240, 240, 240));
    // Both bounds start at 0, so the range always contains zero and the zero line stays inside the
    // strip.
    double lo = 0, hi = 0;
    for (double r : b.Resid) {
        lo = std::min(lo, r);
        hi = std::max(hi, r);
    }
    // With no residuals, or all of them zero, nothing is drawn and the strip stays blank grey.
    if (hi - lo > 0) {
        const ChartGeometry& g = trend_.geometry(KurssiImage);
        QPainter p(&residual_);
        p.setRenderHint(QPainter::Antialiasing);
        // The range fills the strip's 49 px height. Example: lo −0.02 and hi 0.03 give s 980; the
        // zero line lies at 49 − 20 − 2 = 27, and a residual of 0.01 at 49 − 29 − 2 = 18.
        const double s = ResidualH / (hi - lo);
        const int zeroY = ResidualH - roundInt((0 - lo) * s) - 2;
        for (int n = 1; n <= static_cast<int>(b.Resid.size()); ++n) {
            const int x = xOf(n, g);
            p.setPen(QColor(120, 120, 120));
            // Each year draws its own zero-line segment one slot wide, starting at the residual's
            // x.
            p.drawLine(x, zeroY, x + g.SlotW, zeroY);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::red);
            p.drawEllipse(QPoint(x, ResidualH - roundInt((b.Resid[static_cast<size_t>(n - 1)] - lo) * s) - 2), 2, 2);
        }
    }
    residualView_->setPixmap(QPixmap::fromImage(residual_));
}

void RegressionPanel::drawOverlay()
{
    const RegBlock& b = rd_.block();
    // Paints on the course chart with its geometry: y turns a value into a pixel through the
    // chart's Base and Scale, like the bars.
    trend_.paintOnCourse([&](QPainter& p, const ChartGeometry& g) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        auto y = [&g](double v) { return g.Base - roundInt(v * g.Scale) - 2; };
        for (int n = 1; n <= static_cast<int>(b.Fitted.size()); ++n) {
            const int x = xOf(n, g);
            p.setBrush(Qt::blue);
            // Per year a blue fitted-value dot of radius 2, then a radius-1 green dot for each of
            // the columns 1 to NRegCols of that year's contributions.
            p.drawEllipse(QPoint(x, y(b.Fitted[static_cast<size_t>(n - 1)])), 2, 2);
            p.setBrush(QColor(0, 128, 0));
            for (int m = 1; m <= b.NRegCols; ++m)
                p.drawEllipse(QPoint(x, y(b.Contrib[static_cast<size_t>(n - 1)][static_cast<size_t>(m)])), 1, 1);
        }
    });
}

void RegressionPanel::lblSelClick(int k)
{
    const RegBlock& b = rd_.block();
    // Only terms 2 to NRegCols have a contribution column to draw.
    if (k < 2 || k > b.NRegCols)
        return;
    // Each click flips the toggle, so clicks alternate between the endogenous colour and light
    // grey; a second click on the same term draws the same lines over in grey.
    rd_.RangeToggle = !rd_.RangeToggle;
    const QColor pen = rd_.RangeToggle ? TrendColours::endogenous() : QColor(192, 192, 192);
    trend_.paintOnCourse([&](QPainter& p, const ChartGeometry& g) {
        p.setPen(QPen(pen, 1));
        auto y = [&g](double v) { return g.Base - roundInt(v * g.Scale) - 2; };
        for (int n = 1; n <= static_cast<int>(b.Contrib.size()); ++n) {
            const int x = xOf(n, g) - 1;
            const auto& c = b.Contrib[static_cast<size_t>(n - 1)];
            // Per year a vertical line from contribution column k − 1 to column k, one pixel left
            // of the dots. Example: k 3 joins columns 2 and 3.
            p.drawLine(x, y(c[static_cast<size_t>(k)]), x, y(c[static_cast<size_t>(k - 1)]));
        }
    });
}

} // namespace vemla
