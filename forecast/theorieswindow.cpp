/*
 * Shows how the forecast spreads over the theory versions of a TheorySpread: refresh solves them
 * all from the session's model with SolveAllTheories, then draws the result and fills a table.
 * paintTheorySpread draws one histogram per figure and year, with the versions at a limit in
 * orange at the foot of each bar and the user's own version as a red line. The table lists each
 * switchable equation's swing per figure, with the largest in each column bold. Everything is
 * rebuilt on each refresh, which times itself.
 */
#include "forecast/theorieswindow.h"

#include "core/helpers.h"
#include "forecast/fanwindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vemla {

namespace {

// Text numbers of the six switchable equations' names, in theory-code order.
constexpr int kEquationNames[NTheo] = {99, 168, 255, 231, 66, 142};

const QColor kBar(150, 150, 150);
const QColor kAtLimit(230, 140, 30);
const QColor kOwn(220, 0, 0);

} // namespace

// Draws a grid of four columns (figures) by two rows (years); a panel whose figure no version
// solved stays blank.
QImage paintTheorySpread(const TheorySpread& spread, const QStringList& titles, const QStringList& years, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    const int columns = 4, rows = 2;
    const int pw = size.width() / columns, ph = size.height() / rows;
    const int textH = p.fontMetrics().height();
    constexpr int kBins = 16;
    for (int f = 0; f < 4; ++f)
        for (int year = 1; year <= 2; ++year) {
            // The figure index is 2f + year − 1, the same order as the table's columns: figure 1
            // in year 2 is index 3.
            const auto fig = static_cast<size_t>(2 * f + year - 1);
            const int x0 = f * pw, y0 = (year - 1) * ph;
            // The plot leaves two text lines above it for the title and the own version's value,
            // and two below for the axis labels.
            const QRect plot(x0 + 8, y0 + 2 * textH + 4, pw - 16, ph - 4 * textH - 8);
            p.setPen(Qt::black);
            p.drawText(QRect(x0, y0 + 2, pw, textH), Qt::AlignHCenter, titles.value(f) + u' ' + years.value(year - 1));
            // The range covers only solved, finite values; if there are none, hi stays below lo
            // and the panel is skipped.
            double lo = std::numeric_limits<double>::infinity(), hi = -lo;
            for (const VersionResult& v : spread.versions)
                if (v.ok && std::isfinite(v.figure[fig])) {
                    lo = std::min(lo, v.figure[fig]);
                    hi = std::max(hi, v.figure[fig]);
                }
            if (!(hi >= lo))
                continue; // nothing solved
            // When every value is equal, the range is widened so the bin division never divides by
            // zero: all at 2.0 gives 1.5..2.5, and every version lands in bin 8.
            if (hi - lo < 1e-9) {
                lo -= 0.5;
                hi += 0.5;
            }
            std::array<int, kBins> all{}, limit{};
            // Maps a value to one of 16 bins; hi itself would give 16 and is clamped to 15. With
            // lo 0 and hi 4, 1.0 goes to bin 4.
            auto bin = [&](double v) { return std::clamp(static_cast<int>((v - lo) / (hi - lo) * kBins), 0, kBins - 1); };
            for (const VersionResult& v : spread.versions)
                if (v.ok && std::isfinite(v.figure[fig])) {
                    const auto b = static_cast<size_t>(bin(v.figure[fig]));
                    ++all[b];
                    if (v.atLimit)
                        ++limit[b];
                }
            // Bar heights are scaled to the tallest bin; the floor of 1 keeps the division
            // defined.
            const int most = std::max(1, *std::max_element(all.begin(), all.end()));
            const double bw = static_cast<double>(plot.width()) / kBins;
            for (int b = 0; b < kBins; ++b) {
                const auto ub = static_cast<size_t>(b);
                // The bar's at-limit part is drawn in orange at the bottom, and the rest in grey
                // above it.
                const int h = static_cast<int>(std::lround(static_cast<double>(plot.height()) * all[ub] / most));
                const int hl = static_cast<int>(std::lround(static_cast<double>(plot.height()) * limit[ub] / most));
                const int bx = plot.left() + static_cast<int>(std::lround(b * bw));
                // The widths come from rounded bin edges, so the bars span the plot without
                // rounding drifting; the one-pixel cut leaves a gap but keeps each bar at least
                // one pixel wide.
                const int bwi = std::max(1, static_cast<int>(std::lround((b + 1) * bw)) - static_cast<int>(std::lround(b * bw)) - 1);
                p.fillRect(bx, plot.bottom() - h + 1, bwi, h - hl, kBar);
                p.fillRect(bx, plot.bottom() - hl + 1, bwi, hl, kAtLimit);
            }
            p.setPen(Qt::black);
            p.drawLine(plot.bottomLeft(), plot.bottomRight());
            p.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), textH), Qt::AlignLeft, FixFmt(1, 1, lo));
            p.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), textH), Qt::AlignRight, FixFmt(1, 1, hi));
            // The user's own version: a red line at its value.
            if (spread.own >= 0 && spread.versions[static_cast<size_t>(spread.own)].ok) {
                const double v = spread.versions[static_cast<size_t>(spread.own)].figure[fig];
                const int x = plot.left() + static_cast<int>(std::lround((v - lo) / (hi - lo) * plot.width()));
                p.setPen(QPen(kOwn, 2));
                p.drawLine(x, plot.top() - 2, x, plot.bottom());
                p.drawText(QRect(plot.left(), y0 + textH + 2, plot.width(), textH), Qt::AlignHCenter, FixFmt(1, 1, v));
            }
        }
    return image;
}

TheoriesWindow::TheoriesWindow(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("frmTeoriat"));
    auto* layout = new QVBoxLayout(this);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    layout->addWidget(note_);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("imgTeoriat"));
    // On a small screen the picture scrolls, so the window fits.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(image_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(120);
    layout->addWidget(scroll, 2);
    limits_ = new QLabel(this);
    limits_->setObjectName(QStringLiteral("lblTeoriatRaja"));
    layout->addWidget(limits_);
    tableNote_ = new QLabel(this);
    tableNote_->setWordWrap(true);
    layout->addWidget(tableNote_);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("sgrTeoriat"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(table_, 1);
    took_ = new QLabel(this);
    took_->setObjectName(QStringLiteral("lblTeoriatAika"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(took_, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    bottom->addWidget(ok);
    layout->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(PictureWidth + 30, 760);
}

void TheoriesWindow::refresh()
{
    QElapsedTimer clock;
    clock.start();
    const ModelState& m = session_.model;
    const TextFile& t = session_.texts;
    setWindowTitle(t.GetBlurb(353) + QStringLiteral(" – ") + m.theoryCode());
    note_->setText(t.GetBlurb(358));
    tableNote_->setText(t.GetBlurb(359));
    // Every version is solved anew on each refresh, which is what the elapsed time below reports.
    spread_ = SolveAllTheories(m);
    const QStringList titles = TargetTitles(t);
    // The two years labelled are the calendar years of model periods NNF − 1 and NNF.
    const QStringList years{IntStr(m.calendarYear(m.NNF - 1)), IntStr(m.calendarYear(m.NNF))};
    picture_ = paintTheorySpread(spread_, titles, years, QSize(PictureWidth, PictureHeight));
    image_->setPixmap(QPixmap::fromImage(picture_));
    image_->adjustSize();
    // Versions at a limit are counted only among those that solved; versions that failed are
    // counted apart and shown with NonFiniteMark.
    int atLimit = 0, failed = 0;
    for (const VersionResult& v : spread_.versions) {
        atLimit += v.ok && v.atLimit ? 1 : 0;
        failed += v.ok ? 0 : 1;
    }
    limits_->setText(IntStr(atLimit) + u'/' + IntStr(static_cast<long long>(spread_.versions.size())) + u' '
                     + t.GetBlurb(360) + (failed ? QStringLiteral(", ") + IntStr(failed) + QStringLiteral(" ") + NonFiniteMark() : QString()));
    // The table: equations down, figures across; the largest swing of each column bold.
    table_->clear();
    table_->setRowCount(NTheo);
    table_->setColumnCount(SpreadFigures);
    QStringList header, rowNames;
    // Column f shows figure f / 2 in year f % 2, the same order as the panels of the picture.
    for (int f = 0; f < SpreadFigures; ++f)
        header << titles.value(f / 2) + u' ' + years.value(f % 2);
    for (int e = 0; e < NTheo; ++e)
        rowNames << t.GetBlurb(kEquationNames[e]);
    table_->setHorizontalHeaderLabels(header);
    table_->setVerticalHeaderLabels(rowNames);
    for (int f = 0; f < SpreadFigures; ++f) {
        // The bold row moves only on a strictly larger swing, so ties keep the first row: with
        // swings 0.3, 0.5 and 0.5, row 1 is bold.
        int top = 0;
        for (int e = 0; e < NTheo; ++e) {
            const double s = spread_.swing[static_cast<size_t>(e)][static_cast<size_t>(f)];
            auto* item = new QTableWidgetItem(FixFmt(1, 2, s));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(e, f, item);
            if (s > spread_.swing[static_cast<size_t>(top)][static_cast<size_t>(f)])
                top = e;
        }
        QFont bold = table_->font();
        bold.setBold(true);
        table_->item(top, f)->setFont(bold);
    }
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    // The window follows every edit while it is open: how long this took.
    took_->setText(t.GetBlurb(373).arg(clock.elapsed()));
}

} // namespace vemla
