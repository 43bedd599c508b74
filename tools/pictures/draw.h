#pragma once
#include <map>
// The drawing kit of the pictures: a white canvas with a title band, rich text
// (a little HTML: <b>, <i>, <sub>, <sup>, colours) laid out in boxes, formulas with
// fractions, tables and charts with nice scales, all in one colour scheme and in
// the language of the picture (decimal comma in Finnish).

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace vemla::pictures {

// The colour scheme.
namespace colour {
inline const QColor ink{0x22, 0x22, 0x22};
inline const QColor muted{0x6b, 0x6b, 0x6b};
inline const QColor band{0x1f, 0x4e, 0x79}; // title band, headings
inline const QColor bandText{0xff, 0xff, 0xff};
inline const QColor bandTag{0xbf, 0xd7, 0xee};
inline const QColor blue{0x1f, 0x6f, 0xb4}; // data, the first series
inline const QColor orange{0xd9, 0x6c, 0x12}; // fits, trends, the second series
inline const QColor green{0x2e, 0x8b, 0x3e}; // the third series, what is gained
inline const QColor red{0xc0, 0x39, 0x2b}; // residuals, losses, what is lost
inline const QColor purple{0x7b, 0x4a, 0xa8}; // the fourth series
inline const QColor grid{0xe3, 0xe3, 0xe3};
inline const QColor axis{0x55, 0x55, 0x55};
inline const QColor box{0xee, 0xf4, 0xfb}; // formula and note boxes
inline const QColor boxLine{0xa9, 0xc4, 0xe0};
inline const QColor note{0xfd, 0xf3, 0xe3}; // an example box
inline const QColor noteLine{0xe8, 0xb9, 0x78};
} // namespace colour

// The language of a picture: texts and numbers.
// The figures each picture quotes, as it writes them (every number formatted by
// Lang::n, s and pc), by picture file (Canvas::where): the pictures tool writes
// them beside the pictures, so that a test can recompute them from the data.
std::map<QString, QStringList>& QuotedFigures();

struct Lang {
    bool en = false;
    QString code() const { return en ? QStringLiteral("EN") : QStringLiteral("SU"); }
    // The Finnish or the English text (UTF-8 literals).
    QString t(const char* fi, const char* english) const { return QString::fromUtf8(en ? english : fi); }
    // A number with the decimals given: decimal comma in Finnish, a true minus sign.
    QString n(double v, int decimals) const;
    // A number with its sign always shown ("+0,75", "−2,3").
    QString s(double v, int decimals) const;
    // A percentage: "3,2 %" in Finnish, "3.2%" in English.
    QString pc(double v, int decimals) const;
    // The number as n writes it, without recording it as a quoted figure.
    static QString plainNumber(double v, int decimals, bool english);
};

// A part of a formula: a run of rich text, or a fraction of two runs.
struct Term {
    QString html;
    QString den; // not null: a fraction html / den
};
// Rich text whose spaces do not break a line (a formula inside a paragraph).
QString nb(const QString& html);

inline Term F(const QString& html)
{
    return Term{html, QString()};
}
inline Term Frac(const QString& num, const QString& den)
{
    return Term{num, den.isNull() ? QStringLiteral("") : den};
}

// Where a chart's values go: a linear or logarithmic scale with its ticks.
struct Scale {
    double lo = 0, hi = 1, step = 0.2;
    int decimals = 1;
    bool log = false; // ticks at 1, 2, 5 × 10^k
};
// A scale with round ticks that takes in lo..hi, with about `ticks` intervals.
Scale NiceScale(double lo, double hi, int ticks = 5, bool withZero = false);
Scale LogScale(double lo, double hi);
Scale YearScale(int first, int last, int step = 5);

class Canvas;

// A chart in a rectangle of the canvas: the plot area inside leaves room for the
// tick labels and the axis titles.
class Chart {
public:
    Chart(Canvas& c, const QRectF& outer, const Scale& x, const Scale& y, const QString& xTitle, const QString& yTitle,
          int px = 15);
    QPointF at(double x, double y) const;
    double px(double x) const;
    double py(double y) const;
    const QRectF& plot() const { return plot_; }

    // Grid, ticks, tick labels and the titles; a zero line when zero is inside.
    void frame(bool xGrid = true, bool yGrid = true, bool xTicks = true, bool yTicks = true);
    void line(const std::vector<double>& xs, const std::vector<double>& ys, const QColor& c, double width = 2.5,
              Qt::PenStyle style = Qt::SolidLine);
    void curve(double x0, double x1, const std::function<double(double)>& f, const QColor& c, double width = 2.5,
               Qt::PenStyle style = Qt::SolidLine);
    void dots(const std::vector<double>& xs, const std::vector<double>& ys, const QColor& c, double r = 4.0);
    void bar(double x, double y0, double y1, double width, const QColor& c);
    void segment(double x0, double y0, double x1, double y1, const QColor& c, double width = 1.5,
                 Qt::PenStyle style = Qt::SolidLine);
    // Text at a data point, placed by the alignment relative to it, with a little gap.
    void label(double x, double y, const QString& text, const QColor& c, Qt::Alignment a, int px = 15, bool bold = false);
    // A legend of line swatches (or dots) in a column, in a corner inside the plot.
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    void legend(const std::vector<std::pair<QString, QColor>>& items, Corner corner = TopLeft, int px = 15,
                const std::vector<bool>& dotted = {});

private:
    Canvas& c_;
    QRectF plot_;
    Scale x_, y_;
    QString xTitle_, yTitle_;
    int px_;
};

class Canvas {
public:
    Canvas(int width, int height, const Lang& lang);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QPainter& p() { return p_; }
    const Lang& lang() const { return lang_; }
    int width() const { return img_.width(); }
    int height() const { return img_.height(); }
    // Ends painting and gives the picture.
    QImage finish();

    // The title band of a study page: title on the left, a tag (the concept and
    // page) on the right.
    void band(const QString& title, const QString& tag);
    // The small title of a course picture.
    void smallTitle(const QString& title, int px = 17);
    // A footer line: what the page is made of.
    void footer(const QString& left, const QString& right);

    // Rich text wrapped into the rectangle; returns the height it takes. Text that
    // does not fit is reported on stderr with `where` (the picture being made).
    double text(const QRectF& r, const QString& html, int px = 18, const QColor& c = colour::ink,
                Qt::Alignment a = Qt::AlignLeft);
    // The height rich text takes in a width.
    static double textHeight(double width, const QString& html, int px = 18);
    // One line of rich text without wrapping; returns its width.
    double run(const QPointF& topLeft, const QString& html, int px, const QColor& c = colour::ink);
    static QSizeF runSize(const QString& html, int px);
    // A plain text line, aligned in a rectangle.
    void plain(const QRectF& r, const QString& text, int px, const QColor& c, Qt::Alignment a, bool bold = false,
               bool italic = false);

    // Lines of a listing in a typewriter face, one under the other.
    void mono(const QPointF& topLeft, const QStringList& lines, int px, const QColor& c = colour::ink);

    // A formula centred in the rectangle (fractions stacked); returns its width.
    double formula(const QRectF& r, const std::vector<Term>& terms, int px = 24, const QColor& c = colour::ink,
                   Qt::Alignment a = Qt::AlignCenter);
    static double formulaWidth(const std::vector<Term>& terms, int px);
    // A rounded box with a fill and a border.
    void box(const QRectF& r, const QColor& fill = colour::box, const QColor& border = colour::boxLine);
    // A box with a heading strip and rich text; returns the height used.
    double noteBox(const QRectF& r, const QString& heading, const QString& html, int px = 17, const QColor& fill = colour::note,
                   const QColor& border = colour::noteLine);

    // A table: column widths, rows of rich-text cells, the first row a heading;
    // alignments per column. Returns the height.
    double table(const QPointF& topLeft, const std::vector<double>& widths, const std::vector<QStringList>& rows,
                 const std::vector<Qt::Alignment>& align, int px = 16, double rowHeight = 0,
                 const std::vector<int>& highlightRows = {});

    // A block arrow-ended line between two points.
    void arrow(const QPointF& from, const QPointF& to, const QColor& c, double width = 2.0, double head = 10.0);

    static QFont font(int px, bool bold = false, bool italic = false, bool serif = false);
    static QFont monoFont(int px);

    // What is being drawn, for the overflow reports and the figures it quotes.
    static QString where;

private:
    QImage img_;
    QPainter p_;
    Lang lang_;
};

} // namespace vemla::pictures
