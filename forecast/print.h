#pragma once
// The forecast workbench on paper: both grids as tables, printed through Qt's print
// dialog (which also writes PDF files).

#include "forecast/workbench.h"

#include "core/textio.h"

#include <QPageLayout>

class QWidget;

namespace vemla {

// Both grids as an HTML document: titles, column heads with the years, every row.
QString ForecastGridsHtml(const ForecastWorkbench& workbench);
// Both grids as a PDF file laid out on the given pages, written through the target
// whole or not at all: false, the file that was there kept and the reason in *error,
// when the PDF cannot be made or written.
bool WriteForecastGridsPdf(const ForecastWorkbench& workbench, const QPageLayout& layout, AtomicWriteTarget& target,
                           QString* error);
// Opens the print dialog (a PDF file proposed in the work directory) and prints; a
// PDF file is written whole or not at all. False when the user cancelled or the
// printing failed; a failure is reported through the session's messages.
bool PrintForecastGrids(ForecastWorkbench& workbench, QWidget* parent);

} // namespace vemla
