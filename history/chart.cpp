/*
 * Paints one history table and its chart into an image: the table's coloured text lines at the
 * left, then a bar chart of the selected variable with the forecasters' marks over the bars and
 * the years beneath. paintHistory reads the selected series, outcomes and forecasts from the
 * HistoryWorkbench and the text pieces from the Table, and HistoryChartLeft puts the chart right
 * of the widest table line. The marks are gathered before the scale is set, so the scale covers
 * them.
 */
#include "history/chart.h"

#include "core/helpers.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vemla {

namespace {

QFont tableFont(bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(11);
    f.setBold(bold);
    return f;
}

QColor colourOf(HisColour c)
{
    switch (c) {
    case HisColour::Black: return Qt::black;
    case HisColour::Orso: return Qt::red;
    case HisColour::Etla: return Qt::blue;
    case HisColour::Vvm: return {0, 128, 0};
    case HisColour::Winner: return {128, 0, 128};
    }
    return Qt::black;
}

} // namespace

int HistoryChartLeft(int textWidth)
{
    // The chart starts 181 pixels in, or 10 past the table text when that is wider: a text width
    // of 250 gives 260.
    return std::max(181, textWidth + 10);
}

QImage paintHistory(HistoryWorkbench& h, const HistoryWorkbench::Table& t, QSize size, double pixelRatio)
{
    const int W = size.width(), H = size.height();
    // The image is sized in device pixels and tagged with the ratio, so painting stays in logical
    // units: 400x300 at ratio 2 gives 800x600.
    QImage image(QSize(static_cast<int>(std::lround(W * pixelRatio)), static_cast<int>(std::lround(H * pixelRatio))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    // An empty table gives a blank white image.
    if (t.lines.empty())
        return image;
    QPainter p(&image);
    const QFontMetrics fm(tableFont());
    const int lh = fm.height();

    // The table; the title runs over the whole width, the points lines in bold.
    int widest = 0;
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const bool bold = i + 2 >= t.lines.size();
        p.setFont(tableFont(bold));
        const QFontMetrics m(p.font());
        int x = 1;
        for (const HisText& piece : t.lines[i]) {
            p.setPen(colourOf(piece.colour));
            p.drawText(x, static_cast<int>(i) * lh + 1 + m.ascent(), piece.text);
            x += m.horizontalAdvance(piece.text);
        }
        if (i > 0)
            widest = std::max(widest, x);
    }
    p.setFont(tableFont());

    // The chart, right of the table.
    const int left = HistoryChartLeft(widest);
    const ObsReT& r = h.selected();
    const int j = h.HisSel;
    const bool level = t.level;
    // In the level view bars show the series itself, otherwise h.outcome of variable j.
    auto shown = [&](int k) { return level ? r.Obs[static_cast<size_t>(k)] : h.outcome(k, j); };
    // The forecasters' marks, worked out first: the chart's scale takes them in too,
    // so every mark stays inside the chart.
    struct Mark {
        int k, l;
        double f;
    };
    std::vector<Mark> marks;
    for (int k = HisFirst; k <= HisLast + HisExtra; ++k)
        for (int l = 1; l <= 3; ++l) {
            double f = 0;
            if (!h.forecast(k, j, l, &f))
                continue;
            if (level && !HisLevelVariable(j))
                f = (1 + f / 100) * r.Obs[static_cast<size_t>(std::min(k - 1, HisLast))];
            if (std::isfinite(f))
                marks.push_back({k, l, f});
        }
    // Both bounds start at zero, so the zero line is always inside the range.
    double vmax = 0, vmin = 0;
    for (int k = HisFirst; k <= HisLast; ++k) {
        vmax = std::max(vmax, shown(k));
        vmin = std::min(vmin, shown(k));
    }
    for (const Mark& mk : marks) {
        vmax = std::max(vmax, mk.f);
        vmin = std::min(vmin, mk.f);
    }
    const int top = 2 * lh + 4; // below the title and the legend
    const double range = vmax - vmin;
    // Leaves 25 pixels above and below the bars: H = 300, top = 30 and range 220 give scale 1. A
    // zero range gives scale 0 and puts every value on the baseline.
    const double scale = range > 0 ? (H - 50 - top) / range : 0.0;
    const int y0 = static_cast<int>(std::lround(std::fabs(vmax) * scale)) + 25 + top;
    // Room for 24 columns across the chart, each at least 4 pixels wide.
    const int c = std::max(4, (W - left) / 24);
    const int half = (c - 3) / 2;
    auto xOf = [&](int k) { return left + c * (k - HisFirst + 1); };
    // Clamping to 1e5 pixels either way keeps huge values within int range.
    auto yOf = [&](double v) { return y0 - static_cast<int>(std::lround(std::clamp(v * scale, -1e5, 1e5))); };
    p.setPen(QColor(170, 170, 170));
    p.drawLine(left, y0, W, y0);
    for (int k = HisFirst; k <= HisLast; ++k) {
        const int y = yOf(shown(k));
        p.fillRect(QRect(QPoint(xOf(k) - half, std::min(y, y0)), QPoint(xOf(k) + half, std::max(y, y0))), QColor(128, 128, 0));
    }
    const QColor colours[] = {QColor(), QColor(Qt::red), QColor(Qt::blue), QColor(0, 128, 0)};
    // Radii shrink from forecaster 1 to 3, and marks are drawn in that order per year, so smaller
    // marks land on top; each is at least 1 pixel.
    const int radius[] = {0, half - 1, half - 3, half - 4};
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const Mark& mk : marks) {
        p.setPen(Qt::NoPen);
        p.setBrush(colours[mk.l]);
        const int rr = std::max(1, radius[mk.l]);
        p.drawEllipse(QPoint(xOf(mk.k), yOf(mk.f)), rr, rr);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // The years under the columns: four digits where they fit, else two.
    p.setPen(Qt::black);
    QFont small = p.font();
    small.setPixelSize(10);
    p.setFont(small);
    const QFontMetrics sm(small);
    // Four digits when "1999" plus 2 pixels fits a column, else the last two digits zero-padded:
    // 2005 becomes 05.
    const bool full = sm.horizontalAdvance(QStringLiteral("1999")) + 2 < c;
    for (int k = HisFirst; k <= HisLast + HisExtra; ++k) {
        // Index k counts years from 1960.
        const int year = 1960 + k;
        const QString label = full ? IntStr(year) : ZeroPadInt(year % 100, 2);
        p.drawText(xOf(k) - sm.horizontalAdvance(label) / 2, H - 5 - sm.descent(), label);
    }
    return image;
}

} // namespace vemla
