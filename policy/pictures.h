#pragma once
// The policy game's pictures: the diamonds (how far each target is from its
// value) and the bar chart of targets and model values.

#include "policy/game.h"

#include <QImage>

namespace vemla {

// Colours of the four target rows: GDP green, prices olive, unemployment purple,
// trade balance teal.
QColor TargetColour(int t);

// The diamonds of both game years. A diamond is clean when the model hits the
// target and black all over when the model value is 0; a target of 0 draws its
// diamond black.
QImage paintDiamonds(const PolicyGame& game, QSize size, int pointSize, int lastForecastYear);
// The same for any game values of an environment, with the label of the lower
// corner ("environment:try" in the game).
QImage paintDiamonds(const PolicyEnvironment& e, const GameYears& values, const QString& label, QSize size, int pointSize,
                     int lastForecastYear);

// The bar chart: grey bars for the targets and coloured bars for the model values.
QImage paintTargetBars(const PolicyGame& game, QSize size);

} // namespace vemla
