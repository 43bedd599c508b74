#pragma once
// The value images of the value editor: the edited value's text right-aligned on
// teal, 3 pixels from the right edge, with one character highlighted on aqua.

#include <QImage>
#include <QString>

namespace vemla {

inline const QColor ValueImageBackground{0, 128, 128}; // teal
inline const QColor ValueImageHighlight{0, 255, 255};  // aqua

// Paints text into an image of the given size; hiChar (1-based) is the character
// drawn on the highlight, 0 for none. pixelSize is the font's height in pixels.
// The largest pixel size up to pixelSize at which the text fits the image.
int FittedValuePixelSize(QSize size, const QString& text, int pixelSize);

QImage paintValueImage(QSize size, const QString& text, int hiChar, int pixelSize);

} // namespace vemla
