/*
 * Draws raster pictures: a Canvas owns a white RGB image and a QPainter that is begun in the
 * constructor and ended by finish() or the destructor, and every drawing call goes through that
 * painter. Rich text is laid out by a shared QTextDocument helper, measured, and then drawn; when
 * something overflows, a warning tagged with Canvas::where goes to stderr, but it is still drawn.
 * Lang formats numbers in Finnish or English, and each number formatted through it is recorded in
 * a process-wide map under the current Canvas::where. Scale builders pick tick steps, and a Chart,
 * given those scales, reserves room for labels and maps data values into its plot rectangle before
 * drawing on the canvas.
 */
#include "tools/pictures/draw.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace vemla::pictures {

// One value shared by every canvas: it tags each stderr warning and is the key under which Lang::n
// records figures, so it has to be set before drawing a picture.
QString Canvas::where;

namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("DejaVu Serif");

// Builds a zero-margin document whose paragraph bottom margin is two thirds of px and whose
// list-item gap is a quarter of px; with px 18 that gives 12 and 4 (integer division) and an
// indent of 21.6. A negative width lays the text out unwrapped, which runSize and run use.
std::unique_ptr<QTextDocument> document(const QString& html, int px, double width)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(Canvas::font(px));
    doc->setDocumentMargin(0);
    doc->setDefaultStyleSheet(QStringLiteral("p { margin-top: 0px; margin-bottom: %1px; }"
                                             "ul { margin-top: 0px; margin-bottom: %1px; margin-left: 0px; -qt-list-indent: 1; }"
                                             "li { margin-bottom: %2px; }")
                                  .arg(px * 2 / 3)
                                  .arg(px / 4));
    doc->setIndentWidth(px * 1.2);
    doc->setHtml(html);
    doc->setTextWidth(width);
    return doc;
}

// The translation moves the document's origin to the given point, and save/restore keeps it from
// leaking into later drawing; the palette's Text role sets the default text colour.
void drawDocument(QPainter& p, QTextDocument& doc, const QPointF& at, const QColor& c)
{
    p.save();
    p.translate(at);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, c);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

} // namespace

// ---------------------------------------------------------------------------
// Numbers in the language of the picture

std::map<QString, QStringList>& QuotedFigures()
{
    // Function-local static, so it is created on first use and lives for the rest of the process;
    // it maps each picture tag to its figures in the order they were formatted.
    static std::map<QString, QStringList> figures;
    return figures;
}

// Records every number formatted this way under the current Canvas::where; the static plainNumber
// records nothing.
QString Lang::n(double v, int decimals) const
{
    const QString text = plainNumber(v, decimals, en);
    QuotedFigures()[Canvas::where] << text;
    return text;
}

QString Lang::plainNumber(double v, int decimals, bool english)
{
    // A value that would print as zero is snapped to 0, so that the sign test at the end gives no
    // minus; with decimals 1, −0.04 is below 0.05 and prints as "0.0".
    if (std::fabs(v) < 0.5 * std::pow(10.0, -decimals))
        v = 0.0; // no "−0.0"
    // The absolute value is formatted, and the sign is added back last as U+2212.
    QString s = QString::number(std::fabs(v), 'f', decimals);
    // Thousands grouped from five digits on: a space in Finnish, a comma in English.
    const qsizetype point = s.indexOf(u'.') < 0 ? s.size() : s.indexOf(u'.');
    // Grouping starts only when the integer part has five or more digits: 12345.6 has its point at
    // 5, so a separator goes in at 2, giving "12,345.6" or "12 345,6" with a no-break space; 1234
    // stays ungrouped.
    if (point > 4)
        for (qsizetype i = point - 3; i > 0; i -= 3)
            s.insert(i, english ? QStringLiteral(",") : QStringLiteral("\u00a0"));
    // This runs after grouping, so only the single decimal point becomes a comma.
    if (!english)
        s.replace(u'.', u',');
    return v < 0 ? QStringLiteral("\u2212") + s : s;
}

// Adds a plus sign unless the text already starts with a minus, so zero comes out as "+0".
QString Lang::s(double v, int decimals) const
{
    const QString t = n(v, decimals);
    return t.startsWith(u'\u2212') ? t : QStringLiteral("+") + t;
}

// In Finnish the percent sign is kept on the same line by a no-break space.
QString Lang::pc(double v, int decimals) const
{
    return n(v, decimals) + (en ? QStringLiteral("%") : QStringLiteral("\u00a0%"));
}

// Turns each space outside a tag into &nbsp;, so the text never wraps at them; spaces inside tags,
// such as those between attributes, are left as they are.
QString nb(const QString& html)
{
    QString out;
    bool inTag = false;
    for (const QChar ch : html) {
        if (ch == u'<')
            inTag = true;
        else if (ch == u'>')
            inTag = false;
        if (ch == u' ' && !inTag)
            out += QStringLiteral("&nbsp;");
        else
            out += ch;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Scales

Scale NiceScale(double lo, double hi, int ticks, bool withZero)
{
    // Widens the range to reach zero, for example for bar charts.
    if (withZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    // An empty or reversed range gets width 1, so the logarithm below stays finite.
    if (hi <= lo)
        hi = lo + 1.0;
    // The raw step is rounded up to 1, 2, 2.5, 5 or 10 times a power of ten. For lo 0, hi 87 and 5
    // ticks: raw 17.4, mag 10, step 20, giving the range 0–100 with 0 decimals.
    const double raw = (hi - lo) / std::max(ticks, 1);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = mag;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * mag >= raw - 1e-12) {
            step = m * mag;
            break;
        }
    Scale s;
    s.step = step;
    // The small epsilons keep ends that already lie on a step from moving a step outward through
    // floating-point error.
    s.lo = std::floor(lo / step + 1e-9) * step;
    s.hi = std::ceil(hi / step - 1e-9) * step;
    s.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    // A step like 0.25 has a second significant digit: log10 gives 1 decimal, but 0.25/0.1 = 2.5,
    // so it becomes 2 decimals.
    if (std::fabs(step / std::pow(10.0, -s.decimals) - 2.5) < 1e-9)
        ++s.decimals;
    return s;
}

// Widens to whole decades, so lo and hi must be positive for the logarithms to be finite. Decimals
// come from lo: lo 0.01 gives 2; lo 1 or more gives 0.
Scale LogScale(double lo, double hi)
{
    Scale s;
    s.log = true;
    s.lo = std::pow(10.0, std::floor(std::log10(lo)));
    s.hi = std::pow(10.0, std::ceil(std::log10(hi)));
    s.step = 10.0;
    s.decimals = std::max(0, static_cast<int>(-std::log10(s.lo) + 0.5));
    return s;
}

// Uses the given ends as they are, with no rounding to the step.
Scale YearScale(int first, int last, int step)
{
    Scale s;
    s.lo = first;
    s.hi = last;
    s.step = step;
    s.decimals = 0;
    return s;
}

// ---------------------------------------------------------------------------
// Canvas

Canvas::Canvas(int width, int height, const Lang& lang)
    : img_(width, height, QImage::Format_RGB32)
    , lang_(lang)
{
    // The painter is begun on img_ here and stays active until finish() or destruction.
    img_.fill(Qt::white);
    p_.begin(&img_);
    p_.setRenderHint(QPainter::Antialiasing);
    p_.setRenderHint(QPainter::TextAntialiasing);
}

Canvas::~Canvas()
{
    if (p_.isActive())
        p_.end();
}

// Ends the painter first, so all drawing is flushed into the image before it is returned.
QImage Canvas::finish()
{
    if (p_.isActive())
        p_.end();
    return img_;
}

QFont Canvas::font(int px, bool bold, bool italic, bool serif)
{
    QFont f(serif ? kSerif : kSans);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    // Hinting is turned off, so glyph advances scale evenly and the measurements match what is
    // drawn.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont Canvas::monoFont(int px)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setPixelSize(px);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void Canvas::mono(const QPointF& topLeft, const QStringList& lines, int px, const QColor& c)
{
    p_.save();
    p_.setFont(monoFont(px));
    p_.setPen(c);
    const QFontMetricsF fm(p_.font());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The first baseline sits one ascent below topLeft, and each following line is one line
        // spacing lower.
        p_.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent() + i * fm.lineSpacing()), lines[i]);
        // The line is drawn anyway; the warning only reports that it runs past the canvas's right
        // edge.
        if (topLeft.x() + fm.horizontalAdvance(lines[i]) > width())
            std::fprintf(stderr, "%s: a listing line is too wide\n", qPrintable(where));
    }
    p_.restore();
}

// A 66-pixel band with a 4-pixel orange rule under it. The title gets the width less 260 pixels,
// and the tag is drawn right-aligned in the space to its right.
void Canvas::band(const QString& title, const QString& tag)
{
    const QRectF r(0, 0, width(), 66);
    p_.fillRect(r, colour::band);
    p_.fillRect(QRectF(0, 66, width(), 4), colour::orange);
    // A long title is set smaller, down to 22 pixels.
    int px = 28;
    // Steps down from 28 px one pixel at a time until the bold title fits; if it still doesn't fit
    // at 22 px, it is drawn anyway after the warning.
    while (px > 22 && QFontMetricsF(font(px, true)).horizontalAdvance(title) > width() - 260)
        --px;
    if (QFontMetricsF(font(px, true)).horizontalAdvance(title) > width() - 260)
        std::fprintf(stderr, "%s: the title is too long\n", qPrintable(where));
    plain(QRectF(28, 0, width() - 260, 66), title, px, colour::bandText, Qt::AlignLeft | Qt::AlignVCenter, true);
    plain(QRectF(width() - 250, 0, 228, 66), tag, 16, colour::bandTag, Qt::AlignRight | Qt::AlignVCenter);
}

void Canvas::smallTitle(const QString& title, int px)
{
    plain(QRectF(10, 4, width() - 20, px + 10), title, px, colour::band, Qt::AlignLeft | Qt::AlignVCenter, true);
    // The rule sits just under the title box, which is px + 10 high and starts at y 4.
    p_.fillRect(QRectF(10, px + 14, width() - 20, 2), colour::orange);
}

void Canvas::footer(const QString& left, const QString& right)
{
    // The footer takes the bottom 26 pixels: a grid-coloured rule, then two 13-pixel captions side
    // by side.
    const double y = height() - 26;
    p_.setPen(QPen(colour::grid, 1));
    p_.drawLine(QPointF(28, y), QPointF(width() - 28, y));
    plain(QRectF(28, y + 2, width() / 2.0, 22), left, 13, colour::muted, Qt::AlignLeft | Qt::AlignVCenter);
    plain(QRectF(width() / 2.0, y + 2, width() / 2.0 - 28, 22), right, 13, colour::muted, Qt::AlignRight | Qt::AlignVCenter);
}

// Lays the HTML out at the rect's width and returns its laid-out height, so callers can stack
// blocks. Of the horizontal flags only AlignHCenter is applied; the others leave the default
// alignment.
double Canvas::text(const QRectF& r, const QString& html, int px, const QColor& c, Qt::Alignment a)
{
    auto doc = document(html, px, r.width());
    if (a & Qt::AlignHCenter) {
        QTextOption o = doc->defaultTextOption();
        o.setAlignment(Qt::AlignHCenter);
        doc->setDefaultTextOption(o);
    }
    const double h = doc->size().height();
    // One pixel of slack is allowed before the warning; overflowing text is still drawn from the
    // top.
    if (h > r.height() + 1)
        std::fprintf(stderr, "%s: text does not fit (%.0f > %.0f px): %s\n", qPrintable(where), h, r.height(),
                     qPrintable(html.left(60)));
    double y = r.top();
    // The offset is clamped at 0, so text that is too tall is never pushed above the rect.
    if (a & Qt::AlignVCenter)
        y += std::max(0.0, (r.height() - h) / 2);
    else if (a & Qt::AlignBottom)
        y += std::max(0.0, r.height() - h);
    drawDocument(p_, *doc, QPointF(r.left(), y), c);
    return h;
}

double Canvas::textHeight(double width, const QString& html, int px)
{
    return document(html, px, width)->size().height();
}

// Unwrapped layout: the ideal width is the width of the text on one line.
QSizeF Canvas::runSize(const QString& html, int px)
{
    auto doc = document(html, px, -1);
    return QSizeF(doc->idealWidth(), doc->size().height());
}

// Returns the drawn width, so several runs can be placed one after another.
double Canvas::run(const QPointF& topLeft, const QString& html, int px, const QColor& c)
{
    auto doc = document(html, px, -1);
    drawDocument(p_, *doc, topLeft, c);
    return doc->idealWidth();
}

void Canvas::plain(const QRectF& r, const QString& t, int px, const QColor& c, Qt::Alignment a, bool bold, bool italic)
{
    p_.save();
    p_.setFont(font(px, bold, italic));
    p_.setPen(c);
    p_.drawText(r, static_cast<int>(a), t);
    p_.restore();
}

// A term whose den is null is plain text; any other term, even one with an empty but non-null den,
// is a fraction as wide as its wider half plus 12. Terms are a quarter of px apart, and the
// trailing gap is taken off: at px 20, terms of 30 and max(40,24)+12 = 52 give 30+5+52+5−5 = 87.
double Canvas::formulaWidth(const std::vector<Term>& terms, int px)
{
    const double gap = px * 0.25;
    double w = 0;
    for (const Term& t : terms) {
        if (t.den.isNull())
            w += runSize(t.html, px).width() + gap;
        else
            w += std::max(runSize(t.html, px).width(), runSize(t.den, px).width()) + 12 + gap;
    }
    return std::max(0.0, w - gap);
}

// Sets the terms out along the rect's vertical middle, using the same widths as formulaWidth, and
// returns that total.
double Canvas::formula(const QRectF& r, const std::vector<Term>& terms, int px, const QColor& c, Qt::Alignment a)
{
    const double gap = px * 0.25;
    const double w = formulaWidth(terms, px);
    if (w > r.width() + 1)
        std::fprintf(stderr, "%s: a formula does not fit (%.0f > %.0f px)\n", qPrintable(where), w, r.width());
    double x = r.left();
    if (a & Qt::AlignHCenter)
        x += (r.width() - w) / 2;
    else if (a & Qt::AlignRight)
        x += r.width() - w;
    const double mid = r.center().y();
    // The fraction bar sits a little above the text's middle, where the minus sign is.
    const double axis = px * 0.05;
    for (const Term& t : terms) {
        if (t.den.isNull()) {
            const QSizeF s = runSize(t.html, px);
            run(QPointF(x, mid - s.height() / 2), t.html, px, c);
            x += s.width() + gap;
        } else {
            const QSizeF sn = runSize(t.html, px), sd = runSize(t.den, px);
            const double fw = std::max(sn.width(), sd.width()) + 12;
            const double bar = mid - axis;
            // The numerator ends one pixel above the bar and the denominator starts two pixels
            // below it, each centred in the fraction's width.
            run(QPointF(x + (fw - sn.width()) / 2, bar - sn.height() - 1), t.html, px, c);
            run(QPointF(x + (fw - sd.width()) / 2, bar + 2), t.den, px, c);
            // The bar is at least 1.2 pixels thick and grows with the font size; it is inset 2
            // pixels at each end.
            p_.setPen(QPen(c, std::max(1.2, px / 16.0)));
            p_.drawLine(QPointF(x + 2, bar), QPointF(x + fw - 2, bar));
            x += fw + gap;
        }
    }
    return w;
}

void Canvas::box(const QRectF& r, const QColor& fill, const QColor& border)
{
    p_.save();
    p_.setPen(QPen(border, 1.5));
    p_.setBrush(fill);
    p_.drawRoundedRect(r, 8, 8);
    p_.restore();
}

double Canvas::noteBox(const QRectF& r, const QString& heading, const QString& html, int px, const QColor& fill,
                       const QColor& border)
{
    const double pad = 12;
    const double headH = heading.isEmpty() ? 0 : px + 12;
    const double h = textHeight(r.width() - 2 * pad, html, px);
    // With no height given, the box fits its text. The px*2/3 taken off equals the bottom margin
    // the document style sheet gives a paragraph: at px 16, text 60 high and no heading, the
    // height is 60+24−10 = 74.
    const double height = r.height() > 0 ? r.height() : h + headH + 2 * pad - px * 2 / 3;
    box(QRectF(r.left(), r.top(), r.width(), height), fill, border);
    if (!heading.isEmpty())
        plain(QRectF(r.left() + pad, r.top() + 6, r.width() - 2 * pad, headH), heading, px, colour::band,
              Qt::AlignLeft | Qt::AlignVCenter, true);
    // The text rect gets px of extra height back, so the trailing paragraph margin doesn't set off
    // the fit warning; with a heading, the text is lifted 4 pixels toward it.
    text(QRectF(r.left() + pad, r.top() + pad + headH - (heading.isEmpty() ? 0 : 4), r.width() - 2 * pad,
                height - 2 * pad - headH + px),
         html, px);
    return height;
}

// Row 0 is the bold header on the band colour. Highlighted rows get the note colour, other even
// rows a pale tint, and odd rows stay white. Returns the total height, with a rule drawn under the
// last row.
double Canvas::table(const QPointF& topLeft, const std::vector<double>& widths, const std::vector<QStringList>& rows,
                     const std::vector<Qt::Alignment>& align, int px, double rowHeight, const std::vector<int>& highlightRows)
{
    const double rh = rowHeight > 0 ? rowHeight : px * 1.75;
    double total = 0;
    for (double w : widths)
        total += w;
    double y = topLeft.y();
    for (size_t r = 0; r < rows.size(); ++r) {
        const bool head = r == 0;
        // Linear search; a row index missing from the list is not highlighted.
        const bool hl = std::find(highlightRows.begin(), highlightRows.end(), static_cast<int>(r)) != highlightRows.end();
        if (head)
            p_.fillRect(QRectF(topLeft.x(), y, total, rh), colour::band);
        else if (hl)
            p_.fillRect(QRectF(topLeft.x(), y, total, rh), colour::note);
        else if (r % 2 == 0)
            p_.fillRect(QRectF(topLeft.x(), y, total, rh), QColor(0xf5, 0xf8, 0xfc));
        double x = topLeft.x();
        // Cells beyond the given widths, or beyond the row's own length, are skipped; a missing
        // alignment means left.
        for (size_t c = 0; c < widths.size() && c < static_cast<size_t>(rows[r].size()); ++c) {
            const QString cell = rows[r][static_cast<qsizetype>(c)];
            const QString html = head ? QStringLiteral("<b>") + cell + QStringLiteral("</b>") : cell;
            const QSizeF s = runSize(html, px);
            const Qt::Alignment a = c < align.size() ? align[c] : Qt::AlignLeft;
            // Cells are padded 8 pixels on the side they are aligned to; the width warning allows
            // 6.
            double cx = x + 8;
            if (a & Qt::AlignRight)
                cx = x + widths[c] - 8 - s.width();
            else if (a & Qt::AlignHCenter)
                cx = x + (widths[c] - s.width()) / 2;
            if (s.width() > widths[c] - 6)
                std::fprintf(stderr, "%s: table cell too wide: %s\n", qPrintable(where), qPrintable(cell));
            run(QPointF(cx, y + (rh - s.height()) / 2), html, px, head ? colour::bandText : colour::ink);
            x += widths[c];
        }
        y += rh;
    }
    p_.setPen(QPen(colour::boxLine, 1));
    p_.drawLine(QPointF(topLeft.x(), y), QPointF(topLeft.x() + total, y));
    return y - topLeft.y();
}

void Canvas::arrow(const QPointF& from, const QPointF& to, const QColor& c, double width, double head)
{
    const QLineF l(from, to);
    // Arrows shorter than one pixel are skipped, which also avoids dividing by a zero length.
    if (l.length() < 1)
        return;
    const QPointF u = (to - from) / l.length();
    const QPointF nrm(-u.y(), u.x());
    const QPointF base = to - u * head;
    p_.save();
    p_.setPen(QPen(c, width, Qt::SolidLine, Qt::FlatCap));
    // The flat-capped shaft goes one pixel into the head's base, so no gap shows between the shaft
    // and the triangle.
    p_.drawLine(from, base + u * 1.0);
    p_.setPen(Qt::NoPen);
    p_.setBrush(c);
    QPolygonF tri;
    // The head is an isosceles triangle, head long and head wide, with its tip at to.
    tri << to << base + nrm * (head * 0.5) << base - nrm * (head * 0.5);
    p_.drawPolygon(tri);
    p_.restore();
}

// ---------------------------------------------------------------------------
// Chart

namespace {

std::vector<double> ticksOf(const Scale& s)
{
    std::vector<double> t;
    // Log ticks are 1, 2 and 5 in each decade, with 0.01% slack at the top: lo 1, hi 100 gives 1,
    // 2, 5, 10, 20, 50, 100.
    if (s.log) {
        for (double d = s.lo; d <= s.hi * 1.0001; d *= 10.0)
            for (double m : {1.0, 2.0, 5.0})
                if (d * m <= s.hi * 1.0001)
                    t.push_back(d * m);
        return t;
    }
    // Starts at the first step multiple at or above lo, and stops once past hi allowing for
    // rounding; values within rounding of zero are stored as exact 0.
    const double start = std::ceil(s.lo / s.step - 1e-9) * s.step;
    for (int i = 0;; ++i) {
        const double v = start + i * s.step;
        if (v > s.hi + s.step * 1e-6)
            break;
        t.push_back(std::fabs(v) < s.step * 1e-9 ? 0.0 : v);
    }
    return t;
}

QString tickText(const Scale& s, double v, bool en)
{
    Lang l{en};
    if (s.log)
        return l.n(v, v < 1 ? static_cast<int>(std::ceil(-std::log10(v) - 1e-9)) : 0);
    return l.n(v, s.decimals);
}

} // namespace

Chart::Chart(Canvas& c, const QRectF& outer, const Scale& x, const Scale& y, const QString& xTitle, const QString& yTitle, int px)
    : c_(c)
    , x_(x)
    , y_(y)
    , xTitle_(xTitle)
    , yTitle_(yTitle)
    , px_(px)
{
    // The left margin is the widest y tick label, formatted in English, plus 12. The top is kept
    // for the y title, the bottom for x tick labels and the x title, and 8 pixels on the right.
    const QFontMetricsF fm(Canvas::font(px));
    double labelW = 0;
    for (double v : ticksOf(y_))
        labelW = std::max(labelW, fm.horizontalAdvance(tickText(y_, v, false)));
    const double left = labelW + 12;
    const double top = yTitle_.isEmpty() ? 10 : px * 2.0;
    const double bottom = px * 1.6 + (xTitle_.isEmpty() ? 0 : px * 1.5);
    plot_ = QRectF(outer.left() + left, outer.top() + top, outer.width() - left - 8, outer.height() - top - bottom);
}

double Chart::px(double x) const
{
    // Log axes interpolate the natural logarithm, so each decade gets equal space; values must be
    // positive.
    if (x_.log)
        return plot_.left() + (std::log(x) - std::log(x_.lo)) / (std::log(x_.hi) - std::log(x_.lo)) * plot_.width();
    return plot_.left() + (x - x_.lo) / (x_.hi - x_.lo) * plot_.width();
}

double Chart::py(double y) const
{
    // Screen y grows downward, so the value is measured up from the plot's bottom.
    if (y_.log)
        return plot_.bottom() - (std::log(y) - std::log(y_.lo)) / (std::log(y_.hi) - std::log(y_.lo)) * plot_.height();
    return plot_.bottom() - (y - y_.lo) / (y_.hi - y_.lo) * plot_.height();
}

QPointF Chart::at(double x, double y) const
{
    return QPointF(px(x), py(y));
}

void Chart::frame(bool xGrid, bool yGrid, bool xTicks, bool yTicks)
{
    QPainter& p = c_.p();
    const bool en = c_.lang().en;
    p.save();
    p.setFont(Canvas::font(px_));
    const QFontMetricsF fm(p.font());
    // An empty list skips the y ticks entirely. The labels end 6 pixels left of the plot and are
    // centred on the tick.
    for (double v : yTicks ? ticksOf(y_) : std::vector<double>{}) {
        const double yy = py(v);
        if (yGrid) {
            p.setPen(QPen(colour::grid, 1));
            p.drawLine(QPointF(plot_.left(), yy), QPointF(plot_.right(), yy));
        }
        p.setPen(colour::axis);
        p.drawText(QRectF(plot_.left() - 200, yy - px_, 194, 2 * px_), Qt::AlignRight | Qt::AlignVCenter, tickText(y_, v, en));
    }
    const std::vector<double> xt = ticksOf(x_);
    for (double v : xTicks ? xt : std::vector<double>{}) {
        const double xx = px(v);
        if (xGrid) {
            p.setPen(QPen(colour::grid, 1));
            p.drawLine(QPointF(xx, plot_.top()), QPointF(xx, plot_.bottom()));
        }
        p.setPen(QPen(colour::axis, 1));
        // Each x tick has a 5-pixel mark below the axis, with its label centred under the mark in
        // a 120-pixel box.
        p.drawLine(QPointF(xx, plot_.bottom()), QPointF(xx, plot_.bottom() + 5));
        p.drawText(QRectF(xx - 60, plot_.bottom() + 5, 120, px_ * 1.4), Qt::AlignHCenter | Qt::AlignTop, tickText(x_, v, en));
    }
    p.setPen(QPen(colour::axis, 1.5));
    // An extra zero line is drawn only when a linear y range crosses zero; otherwise the bottom
    // axis serves.
    const double zeroY = (!y_.log && y_.lo < 0 && y_.hi > 0) ? py(0) : plot_.bottom();
    p.drawLine(QPointF(plot_.left(), plot_.top()), QPointF(plot_.left(), plot_.bottom()));
    p.drawLine(QPointF(plot_.left(), plot_.bottom()), QPointF(plot_.right(), plot_.bottom()));
    if (zeroY != plot_.bottom()) {
        p.setPen(QPen(colour::axis, 1.2));
        p.drawLine(QPointF(plot_.left(), zeroY), QPointF(plot_.right(), zeroY));
    }
    p.setPen(colour::ink);
    if (!yTitle_.isEmpty())
        p.drawText(QRectF(plot_.left() - fm.horizontalAdvance(QStringLiteral("0000")), plot_.top() - px_ * 2.0, 700, px_ * 1.6),
                   Qt::AlignLeft | Qt::AlignVCenter, yTitle_);
    if (!xTitle_.isEmpty())
        p.drawText(QRectF(plot_.left(), plot_.bottom() + px_ * 1.5, plot_.width(), px_ * 1.6), Qt::AlignRight | Qt::AlignVCenter,
                   xTitle_);
    p.restore();
}

void Chart::line(const std::vector<double>& xs, const std::vector<double>& ys, const QColor& c, double width, Qt::PenStyle style)
{
    QPainterPath path;
    // Points are paired by index; extra entries in the longer vector are ignored.
    for (size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
        if (i == 0)
            path.moveTo(at(xs[i], ys[i]));
        else
            path.lineTo(at(xs[i], ys[i]));
    }
    QPainter& p = c_.p();
    p.save();
    // Clipping to the plot with 2 pixels of slack cuts off parts outside the scale but keeps round
    // caps at the edge.
    p.setClipRect(plot_.adjusted(-2, -2, 2, 2));
    p.setPen(QPen(c, width, style, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void Chart::curve(double x0, double x1, const std::function<double(double)>& f, const QColor& c, double width, Qt::PenStyle style)
{
    std::vector<double> xs, ys;
    const int n = 200;
    // Takes 201 evenly spaced samples; non-finite results are dropped, and the path joins straight
    // across the gap.
    for (int i = 0; i <= n; ++i) {
        const double x = x0 + (x1 - x0) * i / n;
        const double y = f(x);
        if (!std::isfinite(y))
            continue;
        xs.push_back(x);
        ys.push_back(y);
    }
    line(xs, ys, c, width, style);
}

void Chart::dots(const std::vector<double>& xs, const std::vector<double>& ys, const QColor& c, double r)
{
    QPainter& p = c_.p();
    p.save();
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(c);
    // The white outline keeps dots that overlap each other or a line apart.
    for (size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        p.drawEllipse(at(xs[i], ys[i]), r, r);
    p.restore();
}

void Chart::bar(double x, double y0, double y1, double width, const QColor& c)
{
    // The width is in x data units, centred on x; min/max let bars go up or down from y0, and bars
    // are not clipped.
    const double x0 = px(x - width / 2), x1 = px(x + width / 2);
    const double a = py(y0), b = py(y1);
    c_.p().fillRect(QRectF(QPointF(x0, std::min(a, b)), QPointF(x1, std::max(a, b))), c);
}

void Chart::segment(double x0, double y0, double x1, double y1, const QColor& c, double width, Qt::PenStyle style)
{
    QPainter& p = c_.p();
    p.save();
    p.setClipRect(plot_.adjusted(-2, -2, 2, 2));
    // Clipped like line(), with flat caps so the segment ends exactly at its points.
    p.setPen(QPen(c, width, style, Qt::FlatCap));
    p.drawLine(at(x0, y0), at(x1, y1));
    p.restore();
}

void Chart::label(double x, double y, const QString& text, const QColor& c, Qt::Alignment a, int px, bool bold)
{
    const QPointF pt = at(x, y);
    const QFontMetricsF fm(Canvas::font(px, bold));
    const double w = fm.horizontalAdvance(text) + 2, h = fm.height();
    const double gap = 6;
    // The alignment says where the text sits relative to the point: AlignLeft puts it to the left,
    // AlignRight to the right, AlignTop above and AlignBottom below, each 6 pixels away (4
    // vertically); with no flags it is centred on the point.
    double left = pt.x() - w / 2, top = pt.y() - h / 2;
    if (a & Qt::AlignLeft)
        left = pt.x() - w - gap;
    else if (a & Qt::AlignRight)
        left = pt.x() + gap;
    if (a & Qt::AlignTop)
        top = pt.y() - h - gap + 2;
    else if (a & Qt::AlignBottom)
        top = pt.y() + gap - 2;
    c_.plain(QRectF(left, top, w, h), text, px, c, Qt::AlignCenter, bold);
}

void Chart::legend(const std::vector<std::pair<QString, QColor>>& items, Corner corner, int px, const std::vector<bool>& dotted)
{
    const QFontMetricsF fm(Canvas::font(px));
    double w = 0;
    for (const auto& it : items)
        w = std::max(w, fm.horizontalAdvance(it.first));
    // Adds room for the 40-pixel swatch column and some padding; each row is 1.5 × px high, plus
    // 10 pixels in all.
    w += 48;
    const double h = items.size() * (px * 1.5) + 10;
    const bool right = corner == TopRight || corner == BottomRight;
    const bool bottom = corner == BottomLeft || corner == BottomRight;
    const double left = right ? plot_.right() - w - 10 : plot_.left() + 10;
    const double top = bottom ? plot_.bottom() - h - 10 : plot_.top() + 8;
    QPainter& p = c_.p();
    p.save();
    p.setPen(QPen(colour::grid, 1));
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(QRectF(left, top, w, h), 5, 5);
    for (size_t i = 0; i < items.size(); ++i) {
        const double y = top + 5 + (i + 0.5) * px * 1.5;
        // Entries past the end of dotted are drawn as line swatches.
        const bool dot = i < dotted.size() && dotted[i];
        if (dot) {
            p.setPen(QPen(Qt::white, 1));
            p.setBrush(items[i].second);
            p.drawEllipse(QPointF(left + 21, y), 4.5, 4.5);
        } else {
            p.setPen(QPen(items[i].second, 3.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(left + 8, y), QPointF(left + 34, y));
        }
        c_.plain(QRectF(left + 40, y - px, w - 42, 2 * px), items[i].first, px, colour::ink, Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.restore();
}

} // namespace vemla::pictures
