#pragma once
// The forecast workbench on paper: both grids as tables, printed through Qt's print
// dialog (which also writes PDF files).

#include "forecast/workbench.h"

class QWidget;

namespace vemla {

// Both grids as an HTML document: titles, column heads with the years, every row.
QString ForecastGridsHtml(const ForecastWorkbench& workbench);
// Opens the print dialog and prints; false when the user cancelled.
bool PrintForecastGrids(const ForecastWorkbench& workbench, QWidget* parent);

} // namespace vemla
