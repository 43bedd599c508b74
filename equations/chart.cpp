/*
 * Paints the equations viewer's chart into an image whose pixel size follows the screen's pixel
 * ratio. It draws the parsed equation's chartText lines first. When there are rows and errors, it
 * stacks one band per EqRow downward on a scale shared by all bands. The dependent and term rows
 * are drawn as bars, the error row as red dots, and two-digit years run along the bottom. The
 * number of columns comes from d.errors, and each row draws no more values than that.
 */
#include "equations/chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vemla {

QImage paintEquationChart(const EquationDisplay& d, QSize size, double pixelRatio)
{
    const int W = size.width(), H = size.height();
    // The image is sized in device pixels. Setting its pixel ratio lets the drawing below use
    // logical W×H coordinates.
    QImage image(QSize(static_cast<int>(std::lround(W * pixelRatio)), static_cast<int>(std::lround(H * pixelRatio))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter p(&image);

    // The listing lines, in a bold typewriter face.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(11);
    mono.setBold(true);
    p.setFont(mono);
    p.setPen(QColor(0, 0, 160));
    const int h = p.fontMetrics().height();
    int y = 2;
    for (const QString& line : d.eq.chartText) {
        p.drawText(4, y + p.fontMetrics().ascent(), p.fontMetrics().elidedText(line, Qt::ElideRight, W - 8));
        y += h;
    }
    // With no rows or no errors, only the listing text is drawn.
    if (d.rows.empty() || d.errors.empty())
        return image;

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(11);
    QFont years = small;
    years.setPixelSize(10);
    p.setFont(small);
    const QFontMetrics fm(small);
    const int captionH = fm.height();
    const int top = y + 6;
    const int bottom = H - fm.height() - 4;
    const int n = static_cast<int>(d.errors.size());
    // The width is split into n+4 slots, and column j is centred at j+2.5 slots. This leaves 2.5
    // slots free on each side. For example, W=500 and n=21 give dx=20, a first centre at 50 and a
    // last centre at 470.
    const double dx = static_cast<double>(W) / (n + 4);
    auto xOf = [dx](int j) { return (j + 2.5) * dx; };

    // Every row on one scale: the height left after the captions over the sum of the
    // rows' ranges (each range taking in zero).
    std::vector<std::pair<double, double>> ranges;
    double total = 0;
    for (const EqRow& row : d.rows) {
        // lo and hi start at 0, so each row's range includes the zero line. Non-finite values are
        // ignored.
        double lo = 0, hi = 0;
        for (double v : row.values)
            if (std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        ranges.emplace_back(lo, hi);
        total += hi - lo;
    }
    const int rows = static_cast<int>(d.rows.size());
    // The height left after each row's caption and 4-pixel gap is shared out by value range. For
    // example, 300 pixels over a total range of 60 gives 5 pixels per unit. A zero total leaves
    // the scale at 0.
    const double room = std::max(0, bottom - top - rows * (captionH + 4));
    const double scale = total > 0 ? room / total : 0.0;

    int rowTop = top;
    for (int r = 0; r < rows; ++r) {
        const EqRow& row = d.rows[static_cast<size_t>(r)];
        const auto [lo, hi] = ranges[static_cast<size_t>(r)];
        const QColor colour = row.kind == EqRow::Error ? QColor(Qt::red)
                                                       : (row.kind == EqRow::Dependent ? QColor(Qt::blue) : QColor(0, 128, 128));
        p.setPen(colour);
        p.drawText(4, rowTop + fm.ascent(), fm.elidedText(row.caption, Qt::ElideRight, W - 8));
        // The zero line sits hi*scale below the caption, so the row's highest value touches the
        // caption's bottom.
        const int zero = rowTop + captionH + static_cast<int>(std::lround(hi * scale));
        p.setPen(QColor(190, 190, 190));
        p.drawLine(0, zero, W, zero);
        for (int j = 0; j < n && j < static_cast<int>(row.values.size()); ++j) {
            const double v = row.values[static_cast<size_t>(j)];
            if (!std::isfinite(v))
                continue;
            // Positive values are drawn above the zero line, since y grows downward.
            const int yv = zero - static_cast<int>(std::lround(v * scale));
            if (row.kind == EqRow::Error) {
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(Qt::red);
                p.setBrush(Qt::red);
                p.drawEllipse(QPointF(xOf(j), yv), 2.5, 2.5);
                p.setRenderHint(QPainter::Antialiasing, false);
            } else {
                const double bw = 0.8 * dx;
                // The bar's height is at least one pixel, so a value of zero still shows as a
                // sliver on the zero line.
                const QRectF bar(xOf(j) - bw / 2, std::min(yv, zero), bw, std::max(1, std::abs(zero - yv)));
                p.fillRect(bar, colour);
            }
        }
        // The next row starts 4 pixels below this row's lowest value, which is -lo*scale below its
        // zero line.
        rowTop = zero + static_cast<int>(std::lround(-lo * scale)) + 4;
    }

    // The years under the rows.
    p.setFont(years);
    p.setPen(Qt::black);
    const QFontMetrics ym(years);
    for (int j = 0; j < n; ++j) {
        // Observation i is the year yr0+i, so column j is observation firstObs+j.
        const int year = d.yr0 + d.firstObs + j;
        // Only the last two digits are shown, so 2005 prints as "05".
        const QString text = QString::number(year % 100).rightJustified(2, u'0');
        p.drawText(QPointF(xOf(j) - ym.horizontalAdvance(text) / 2.0, H - 4 - ym.descent()), text);
    }
    return image;
}

} // namespace vemla
