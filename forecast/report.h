#pragma once
// The scenario report of the forecast workbench, to hand in: the theory code and
// the theories' names, the assumptions changed from the basic forecast, the
// alternative beside the basic forecast for the main variables, the fan chart of
// the four targets and the date, in the user's language; as a self-contained HTML
// file and as a PDF, each written whole or not at all.

#include "model/session.h"
#include "model/simulation.h"

#include <QImage>
#include <QString>

namespace vemla {

// The report's HTML; the chart is the image `chartName` (a file name or a data URL)
// shown `chartWidth` pixels wide.
QString ScenarioReportHtml(const Session& session, const QString& chartName, int chartWidth);

// Writes base + ".html" and base + ".pdf"; false with the file that failed and the
// reason in *error.
bool WriteScenarioReport(Session& session, const QString& base, QString* error);

} // namespace vemla
