#pragma once
// The forecast history's picture: the table of the selected variable at the left,
// and the chart of its outcomes (olive bars) and the three forecasters' forecasts
// (red, blue and green circles) year by year.

#include "history/history.h"

#include <QImage>

namespace vemla {

constexpr int HisChartW = 780, HisChartH = 480;

// Left edge of the chart: 181 pixels, or further right where the table is wider.
int HistoryChartLeft(int textWidth);

QImage paintHistory(HistoryWorkbench& history, const HistoryWorkbench::Table& table, QSize size = QSize(HisChartW, HisChartH),
                    double pixelRatio = 1.0);

} // namespace vemla
