#pragma once
// The equations viewer's chart: the equation's listing lines at the top, then one
// row of bars per variable or term on one vertical scale, the error row in red
// with a circle per year, and the years under the rows.

#include "equations/viewer.h"

#include <QImage>

namespace vemla {

constexpr int EqChartW = 500, EqChartH = 540;

QImage paintEquationChart(const EquationDisplay& display, QSize size = QSize(EqChartW, EqChartH), double pixelRatio = 1.0);

} // namespace vemla
