/*
 * Paints the policy game's two pictures into fresh RGB images, drawing their text in bold or
 * 10-pixel "DejaVu Sans". The game-level diamonds overload builds an environment:try label and
 * passes the game's environment and values on to the general overload. Both pictures cover the two
 * game years, year 1 on the left half of the image and year 2 on the right. For each year and
 * target they read the target from e.T and the value from game values, using the same column index
 * nExSc + t, and draw target t in TargetColour(t).
 */
#include "policy/pictures.h"

#include "core/helpers.h"

#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace vemla {

// Target 4 and any number outside 1..3, zero included, fall to the teal default.
QColor TargetColour(int t)
{
    switch (t) {
    case 1: return {0, 128, 0};
    case 2: return {128, 128, 0};
    case 3: return {128, 0, 128};
    default: return {0, 128, 128};
    }
}

QImage paintDiamonds(const PolicyGame& game, QSize size, int pointSize, int lastForecastYear)
{
    return paintDiamonds(game.env, game.S, IntStr(game.iEnv) + u':' + IntStr(game.session().model.TryNo), size, pointSize,
                         lastForecastYear);
}

QImage paintDiamonds(const PolicyEnvironment& e, const GameYears& values, const QString& label, QSize size, int pointSize,
                     int lastForecastYear)
{
    const int W = size.width(), H = size.height();
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, pointSize * 4 / 3));
    font.setBold(true);
    p.setFont(font);
    // Worked sizes for 640x240: half 320, g 32, dw 128, dh 88, hw 64, hh 44, so the year-1 centre
    // is (160,120) and the year-2 centre is (480,120).
    const int half = W / 2;
    const int g = half / 10;
    const int dw = (half - 2 * g) / 2;
    const int dh = (H - 2 * g) / 2;
    const int hw = dw / 2;
    const int hh = (H - 2 * g) / 4;
    const int cx1 = g + dw;
    const int cx2 = cx1 + 2 * g + 2 * dw;
    const int cy = g + dh;
    p.setPen(Qt::black);
    const int ascent = p.fontMetrics().ascent();
    // Year 1 is labelled with the year before lastForecastYear, and year 2 with lastForecastYear
    // itself.
    p.drawText(cx1 - dw, cy - dh + ascent, IntStrW(lastForecastYear - 1, 4));
    p.drawText(cx2 - dw, cy - dh + ascent, IntStrW(lastForecastYear, 4));
    p.drawText(cx1 + g + dw, cy + dh - 10 + ascent / 2, label);
    for (int y = 1; y <= 2; ++y) {
        const int cx = y == 1 ? cx1 : cx2;
        // Index 0 is padding so the target number indexes directly: 1 is the left corner, 2 the
        // top, 3 the right and 4 the bottom of the year's large diamond.
        const QPoint corners[5] = {{}, {cx - dw, cy}, {cx - hw, cy - hh}, {cx, cy}, {cx - hw, cy + hh}};
        for (int t = 1; t <= MaxTargets; ++t) {
            const int x = corners[t].x(), yy = corners[t].y();
            const QPolygon diamond({QPoint(x, yy), QPoint(x + hw, yy - hh), QPoint(x + 2 * hw, yy), QPoint(x + hw, yy + hh)});
            p.setPen(Qt::NoPen);
            p.setBrush(TargetColour(t));
            p.drawPolygon(diamond);
            // Targets past nEnSc keep only their coloured diamond and get no black part.
            if (t > e.nEnSc)
                continue;
            const auto i = static_cast<size_t>(e.nExSc + t);
            const double target = e.T[static_cast<size_t>(y)][i];
            const double value = values[static_cast<size_t>(y)][i];
            // With a zero target the ratio is 0, the same as a zero value, and the whole diamond
            // turns black.
            const double ratio = target == 0.0 ? 0.0 : value / target;
            auto r = [](double v) { return static_cast<int>(std::lround(v)); };
            QPolygon black;
            // One vertex of the black polygon moves with the ratio and the other three stay on the
            // diamond. At ratio 1 the moved vertex meets the opposite vertex, so the polygon has
            // no area. At ratio 0.5 with dw 128, target 1's moving vertex sits at x+64.
            switch (t) {
            case 1:
                black << QPoint(x, yy) << QPoint(x + hw, yy - hh) << QPoint(x + r((1.0 - ratio) * dw), yy)
                      << QPoint(x + hw, yy + hh);
                break;
            case 2:
                black << QPoint(x, yy) << QPoint(x + hw, yy - hh) << QPoint(x + dw, yy)
                      << QPoint(x + hw, yy + hh - r(ratio * dh));
                break;
            case 3:
                black << QPoint(x + dw, yy) << QPoint(x + hw, yy - hh) << QPoint(x + r(ratio * dw), yy)
                      << QPoint(x + hw, yy + hh);
                break;
            default:
                black << QPoint(x, yy) << QPoint(x + hw, yy + hh) << QPoint(x + dw, yy)
                      << QPoint(x + hw, yy - hh + r(ratio * dh));
                break;
            }
            p.setBrush(Qt::black);
            p.drawPolygon(black);
        }
    }
    return image;
}

QImage paintTargetBars(const PolicyGame& game, QSize size)
{
    const int W = size.width(), H = size.height();
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    p.setFont(font);
    const PolicyEnvironment& e = game.env;
    double tmax = 0.0, tmin = 0.0;
    for (int y = 1; y <= 2; ++y)
        for (int t = 1; t <= e.nEnSc; ++t) {
            const auto i = static_cast<size_t>(e.nExSc + t);
            for (double v : {e.T[static_cast<size_t>(y)][i], game.S[static_cast<size_t>(y)][i]}) {
                tmax = std::max(tmax, v);
                tmin = std::min(tmin, v);
            }
        }
    // The 1.4 factor leaves headroom: with H 200 the tallest bar's top is at 200-143 = 57.
    tmax *= 1.4;
    tmin *= 1.4;
    // The 1e-9 floor keeps top() from dividing by zero when no target or value is positive.
    const double span = std::max(tmax, 1e-9);
    p.setPen(Qt::black);
    p.drawLine(W / 2, 0, W / 2, H);
    const int c = W / 18;
    const int base = H - 5;
    auto top = [&](double v) { return H - static_cast<int>(std::lround(v / span * H)); };
    for (int y = 1; y <= 2; ++y) {
        // The position starts one step back because 2c is added before each bar. With W 640, c is
        // 35, so year-1 target bars start at 35, 105 and so on, and each value bar starts c-16 =
        // 19 pixels to the right.
        int xt = y == 1 ? -c : W / 2 - c;
        int xs = y == 1 ? -16 : W / 2 - 16;
        for (int t = 1; t <= e.nEnSc; ++t) {
            const auto i = static_cast<size_t>(e.nExSc + t);
            xt += 2 * c;
            xs += 2 * c;
            const double target = e.T[static_cast<size_t>(y)][i];
            const double value = game.S[static_cast<size_t>(y)][i];
            // The min/max pair orders the corners so the rectangle is valid whichever side of base
            // the bar's top lands on.
            p.fillRect(QRect(QPoint(xt, std::min(base, top(target))), QPoint(xt + c - 18, std::max(base, top(target)))),
                       QColor(128, 128, 128));
            p.drawText(xt - 3, 12, FixFmt(4, 1, target));
            p.fillRect(QRect(QPoint(xs, std::min(base, top(value))), QPoint(xs + c + 2, std::max(base, top(value)))),
                       TargetColour(t));
            p.drawText(xs + 3, 26, FixFmt(4, 1, value));
        }
    }
    p.drawLine(0, base, W, base);
    return image;
}

} // namespace vemla
