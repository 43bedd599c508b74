/*
 * Draws a value editor image: the bold font is shrunk one pixel at a time until the text fits the
 * width less 6, the text is drawn right-aligned 3 pixels from the right edge, and one character is
 * painted again over an aqua box.
 */
#include "forecast/valueimage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace vemla {

int FittedValuePixelSize(QSize size, const QString& text, int pixelSize)
{
    // A value too wide for the image is written smaller rather than cut.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    int px = pixelSize;
    // The loop stops at 6, which is returned even if the text still overflows; a pixelSize of 6 or
    // less comes back unchanged.
    for (; px > 6; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(text) <= size.width() - 6)
            break;
    }
    return px;
}

QImage paintValueImage(QSize size, const QString& text, int hiChar, int pixelSize)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ValueImageBackground);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(FittedValuePixelSize(size, text, pixelSize));
    font.setBold(true);
    p.setFont(font);
    const QFontMetrics fm(font);
    p.setPen(Qt::black);
    const int y = 1;
    const int x = size.width() - fm.horizontalAdvance(text) - 3;
    p.drawText(QRect(x, y, fm.horizontalAdvance(text), fm.height()), Qt::AlignLeft | Qt::AlignTop, text);
    if (hiChar >= 1 && hiChar <= text.size()) {
        // The character again on aqua, at its own place in the right-aligned text.
        const QString tail = text.mid(hiChar - 1);
        const QString ch = text.mid(hiChar - 1, 1);
        // The tail ends where the whole text ends, so its width locates the character: image width
        // 100 and tail width 10 put the box at x 87.
        const int hx = size.width() - fm.horizontalAdvance(tail) - 3;
        const QRect box(hx, y, fm.horizontalAdvance(ch), fm.height());
        p.fillRect(box, ValueImageHighlight);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, ch);
    }
    return image;
}

} // namespace vemla
