/*
 * Draws the forecast fan chart. forecastFan reads the shock-size listing in the user's language
 * and simulates the forecast; paint turns the result into an image of four panels. refresh runs
 * both, shows the picture in a scrolling label, and reports the number of draws, any failed draws
 * and the time taken. paintFanChart scales each panel on its own to the outer quantiles and the
 * forecast over three years, fills two quantile bands, draws the median and the forecast, and
 * labels the y axis at round steps.
 */
#include "forecast/fanwindow.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vemla {

namespace {

// The outer colour fills the band between quantiles 0 and 4, the inner one the band between
// quantiles 1 and 3, and the median line follows quantile 2.
const QColor kOuter(190, 205, 235);
const QColor kInner(120, 150, 210);
const QColor kMedian(20, 40, 140);

} // namespace

double RoundStep(double rough)
{
    // Zero, negative, NaN or infinite input gives 1.
    if (!(rough > 0.0) || !std::isfinite(rough))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double m = rough / power;
    // The result is the smallest of 1, 2, 5 or 10 times the power of ten that is not below rough;
    // for example, 0.37 has power 0.1 and mantissa 3.7, which gives 0.5.
    return (m <= 1.0 ? 1.0 : m <= 2.0 ? 2.0 : m <= 5.0 ? 5.0 : 10.0) * power;
}

QImage paintFanChart(const FanChart& fan, const QStringList& titles, const QStringList& years, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    // Each of the four panels takes a quarter of the image width.
    const int pw = size.width() / 4, textH = p.fontMetrics().height();
    for (size_t f = 0; f < 4; ++f) {
        const int x0 = static_cast<int>(f) * pw;
        // The plot leaves 40 pixels on the left for tick labels, and two text heights above for
        // the title and below for the years.
        const QRect plot(x0 + 40, 2 * textH, pw - 56, size.height() - 4 * textH);
        p.setPen(Qt::black);
        p.drawText(QRect(x0, 2, pw, textH), Qt::AlignHCenter, titles.value(static_cast<int>(f)));
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (size_t y = 0; y < 3; ++y)
            for (const double v : {fan.q[f][y][0], fan.q[f][y][4], fan.forecast[f][y]})
                if (std::isfinite(v)) {
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
        // With no finite value, lo stays infinite and hi minus infinite, so the panel keeps only
        // its title.
        if (!(hi >= lo))
            continue;
        // The padding is at least 0.1, so a panel whose values are all equal still gets a nonzero
        // range.
        const double pad = std::max(0.1, (hi - lo) * 0.1);
        lo -= pad;
        hi += pad;
        // The three years fall on the left edge, the middle and the right edge of the plot; Y maps
        // lo to the bottom and hi to the top.
        auto X = [&](size_t y) { return plot.left() + static_cast<double>(y) * plot.width() / 2.0; };
        auto Y = [&](double v) { return plot.bottom() - (v - lo) / (hi - lo) * plot.height(); };
        // A band runs forward along quantile a and back along quantile b, which closes it into a
        // single polygon.
        auto band = [&](size_t a, size_t b, const QColor& colour) {
            QPainterPath path;
            path.moveTo(X(0), Y(fan.q[f][0][a]));
            for (size_t y = 1; y < 3; ++y)
                path.lineTo(X(y), Y(fan.q[f][y][a]));
            for (size_t y = 3; y-- > 0;)
                path.lineTo(X(y), Y(fan.q[f][y][b]));
            path.closeSubpath();
            p.fillPath(path, colour);
        };
        // The inner band is filled after the outer one, so it lies on top of it.
        band(0, 4, kOuter);
        band(1, 3, kInner);
        p.setPen(QPen(kMedian, 2));
        for (size_t y = 1; y < 3; ++y)
            p.drawLine(QPointF(X(y - 1), Y(fan.q[f][y - 1][2])), QPointF(X(y), Y(fan.q[f][y][2])));
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        for (size_t y = 1; y < 3; ++y)
            p.drawLine(QPointF(X(y - 1), Y(fan.forecast[f][y - 1])), QPointF(X(y), Y(fan.forecast[f][y])));
        p.setPen(Qt::black);
        p.drawRect(plot);
        // The y axis: ticks at round values (1, 2 or 5 times a power of ten) with
        // their labels, each wholly within the plot's height, so none meets the
        // years below it.
        double step = RoundStep((hi - lo) / 6.0);
        // Rounding up can leave too few ticks: the next smaller round step then.
        while ((hi - lo) / step < 4.0) {
            // Each pass lowers the step from mantissa 5 to 2, from 2 to 1, or from 1 to 0.5 times
            // its power of ten; the 1e-9 and the rounding stop a step such as 0.5 from reading as
            // mantissa 4.999. For example, a range of 1.3 gives RoundStep(0.217) = 0.5, which is
            // only 2.6 steps, so the step becomes 0.2.
            const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            const double mantissa = std::round(step / power);
            step = (mantissa >= 5.0 ? 2.0 : mantissa >= 2.0 ? 1.0 : 0.5) * power;
        }
        // The number of decimals follows the step: 0.2 gives 1, 0.05 gives 2, and steps of 1 or
        // more give none.
        const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
        // The first tick is the first multiple of step not below lo; the small tolerance keeps the
        // top tick, which repeated addition may overshoot by rounding.
        for (double v = std::ceil(lo / step) * step; v <= hi + step * 1e-9; v += step) {
            const double y = Y(v);
            if (y - textH / 2.0 < plot.top() || y + textH / 2.0 > plot.bottom())
                continue;
            p.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
            // A value within rounding of zero prints as 0 instead of a tiny or negative number.
            p.drawText(QRectF(x0, y - textH / 2.0, 34, textH), Qt::AlignRight | Qt::AlignVCenter,
                       FixFmt(1, decimals, std::fabs(v) < step * 1e-9 ? 0.0 : v));
        }
        // years.value returns an empty label where fewer than three years are passed.
        for (size_t y = 0; y < 3; ++y)
            p.drawText(QRectF(X(y) - 30, plot.bottom() + 2, 60, textH), Qt::AlignHCenter, years.value(static_cast<int>(y)));
    }
    return image;
}

FanWindow::FanWindow(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("frmViuhka"));
    auto* layout = new QVBoxLayout(this);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("lblViuhka"));
    note_->setWordWrap(true);
    layout->addWidget(note_);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("imgViuhka"));
    // On a small screen the picture scrolls, so the window fits.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(image_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);
    took_ = new QLabel(this);
    took_->setObjectName(QStringLiteral("lblViuhkaAika"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(took_, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    bottom->addWidget(ok);
    layout->addLayout(bottom);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(PictureWidth + 40, PictureHeight + 150);
}

QStringList TargetTitles(const TextFile& texts)
{
    // The four titles are given one per panel, in panel order.
    return {texts.GetBlurb(354), texts.GetBlurb(355), texts.GetBlurb(356), texts.GetBlurb(357)};
}

FanChart FanWindow::forecastFan(const Session& session, MessageSink& sink)
{
    const QString file = session.path(QStringLiteral("VemlaReg-") + session.Lang + QStringLiteral(".txt"));
    const auto listing = readTextLines(file);
    // A listing that cannot be read is reported, and an empty list is passed on to ShockSizes in
    // its place.
    if (!listing)
        sink.message(file + sink.cannotRead());
    const std::vector<ShockSize> sizes = ShockSizes(session.model, listing.value_or(QStringList{}), sink);
    // Draws and Seed are class members, so every call gets the same draw count and seed.
    return SimulateForecast(session.model, sizes, Draws, Seed);
}

QImage FanWindow::paint(const Session& session, const FanChart& fan)
{
    const ModelState& m = session.model;
    QStringList years;
    // These are the year labels for observations NND to NNF; the painter uses only the first
    // three.
    for (int y = m.NND; y <= m.NNF; ++y)
        years << IntStr(m.calendarYear(y));
    return paintFanChart(fan, TargetTitles(session.texts), years, QSize(PictureWidth, PictureHeight));
}

void FanWindow::refresh()
{
    // The clock covers both the simulation and the painting; text 373 receives the elapsed
    // milliseconds.
    QElapsedTimer clock;
    clock.start();
    const TextFile& t = session_.texts;
    setWindowTitle(t.GetBlurb(362) + QStringLiteral(" – ") + session_.model.theoryCode());
    fan_ = forecastFan(session_, session_.sink());
    // The count of failed draws is added in brackets only when it is not zero.
    note_->setText(t.GetBlurb(363).arg(IntStr(fan_.draws)) + (fan_.failed ? QStringLiteral(" (") + IntStr(fan_.failed)
                                                                                 + u' ' + NonFiniteMark() + u')'
                                                                           : QString()));
    // The image is kept in picture_ as well as being shown in the label.
    picture_ = paint(session_, fan_);
    image_->setPixmap(QPixmap::fromImage(picture_));
    // The window follows every edit while it is open: how long this took.
    took_->setText(t.GetBlurb(373).arg(clock.elapsed()));
}

} // namespace vemla
