/*
 * Builds the scenario report as HTML and writes it out as an HTML file and a PDF.
 * ScenarioReportHtml assembles the date and solved theory code, the scenario heading, the theory
 * labels, a table of exogenous variables whose X differs from XX, a table of nine variables
 * comparing YY with Z, and an image tag for the fan chart. WriteScenarioReport paints the chart
 * once and uses it twice: as a base64 PNG data URL inside the HTML file, and as an in-memory image
 * resource for a second rendering that QTextDocument prints onto A4 pages for the PDF. The HTML is
 * written first, and the PDF is attempted only if that succeeds.
 */
#include "forecast/report.h"

#include "forecast/scenario.h"

#include "core/helpers.h"
#include "core/messages.h"
#include "core/textio.h"
#include "forecast/fanwindow.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>
#include <cmath>

namespace vemla {

namespace {

QString escaped(const QString& s)
{
    return s.toHtmlEscaped();
}

// A value as the workbench shows it: the change in % of a "%" variable, else the level.
double shown(const ModelArray& a, bool percent, size_t r, size_t k)
{
    // For a percent variable the shown value is PctChange from row r-1 to row r, so r must be at
    // least 1; any other variable shows its level in row r.
    return percent ? PctChange(a[r - 1][k], a[r][k]) : a[r][k];
}

QString number(double v)
{
    // Infinite or NaN values, such as a change computed from a zero level, print as NonFiniteMark
    // instead of going through FixFmt.
    return std::isfinite(v) ? FixFmt(1, 2, v) : NonFiniteMark();
}

} // namespace

QString ScenarioReportHtml(const Session& session, const QString& chartName, int chartWidth)
{
    const ModelState& m = session.model;
    const TextFile& t = session.texts;
    // The table columns are the last two forecast rows, NNF-1 and NNF. For example, if
    // calendarYear(NNF) is 2005, the heads read 2004 and 2005, and r1 and r2 are the matching row
    // indices.
    const QString y1 = IntStr(m.calendarYear(m.NNF - 1)), y2 = IntStr(m.calendarYear(m.NNF));
    const auto r1 = static_cast<size_t>(m.NNF - 1), r2 = static_cast<size_t>(m.NNF);
    QString h;
    h += QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") + escaped(t.GetBlurb(365))
        + QStringLiteral("</title></head><body>\n");
    // The stamp is cut into its first four, next two and last two characters and joined with
    // hyphens, so an eight-digit stamp reads year-month-day. Ampersands are removed from the blurb
    // before it is escaped.
    h += QStringLiteral("<h1>") + escaped(t.GetBlurb(365)) + QStringLiteral("</h1>\n<p>") + DateStamp().left(4) + u'-'
        + DateStamp().mid(4, 2) + u'-' + DateStamp().mid(6, 2) + QStringLiteral(" &middot; ") + escaped(t.GetBlurb(208).remove(u'&'))
        + QStringLiteral(" <b>") + session.run.solvedTheoryCode() + QStringLiteral("</b></p>\n");
    h += ScenarioHeadingHtml(session);
    if (const QString note = session.run.sweepLimitNote(); !note.isEmpty())
        h += QStringLiteral("<p><b>") + escaped(note) + QStringLiteral("</b></p>\n");
    h += QStringLiteral("<ul>\n");
    // TheoLabel is indexed from 1 to NTheo, one list item per label.
    for (size_t i = 1; i <= NTheo; ++i)
        h += QStringLiteral("<li>") + escaped(m.TheoLabel[i]) + QStringLiteral("</li>\n");
    h += QStringLiteral("</ul>\n");
    // Two head rows: the first puts two year columns under each of two blurbs, and the second
    // repeats y1 and y2 under each. row() fills cells in the same order, with the first pair from
    // XX or YY and the second pair from X or Z.
    auto tableHead = [&] {
        return QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr><th></th><th colspan=\"2\">")
            + escaped(t.GetBlurb(370)) + QStringLiteral("</th><th colspan=\"2\">") + escaped(t.GetBlurb(371))
            + QStringLiteral("</th></tr>\n<tr><th></th><th>") + y1 + QStringLiteral("</th><th>") + y2 + QStringLiteral("</th><th>")
            + y1 + QStringLiteral("</th><th>") + y2 + QStringLiteral("</th></tr>\n");
    };
    auto row = [&](const QString& label, double b1, double b2, double a1, double a2) {
        return QStringLiteral("<tr><td>") + escaped(label) + QStringLiteral("</td><td align=\"right\">") + number(b1)
            + QStringLiteral("</td><td align=\"right\">") + number(b2) + QStringLiteral("</td><td align=\"right\">") + number(a1)
            + QStringLiteral("</td><td align=\"right\">") + number(a2) + QStringLiteral("</td></tr>\n");
    };
    // The assumptions changed from the basic forecast.
    h += QStringLiteral("<h2>") + escaped(t.GetBlurb(366)) + QStringLiteral("</h2>\n");
    QString changed;
    for (size_t v = 1; v <= NExo; ++v) {
        // A variable is left out only when X equals XX in rows r1-1, r1 and r2. Row r1-1 is
        // included because a percent variable's shown value in r1 is computed from it.
        if (m.X[r1][v] == m.XX[r1][v] && m.X[r2][v] == m.XX[r2][v] && m.X[r1 - 1][v] == m.XX[r1 - 1][v])
            continue;
        // An XTyp of 1 marks a percent variable, whose label gains ", %" and whose cells show
        // changes rather than levels.
        const bool pct = m.XTyp[v] == 1;
        changed += row(m.XSym[v] + u' ' + m.XHdg[v].name.trimmed() + (pct ? QStringLiteral(", %") : QString()),
                       shown(m.XX, pct, r1, v), shown(m.XX, pct, r2, v), shown(m.X, pct, r1, v), shown(m.X, pct, r2, v));
    }
    // When no variable differs, a paragraph stands in place of the table, so no table with only
    // head rows is printed.
    h += changed.isEmpty() ? QStringLiteral("<p>") + escaped(t.GetBlurb(368)) + QStringLiteral("</p>\n")
                           : tableHead() + changed + QStringLiteral("</table>\n");
    // The main variables.
    h += QStringLiteral("<h2>") + escaped(t.GetBlurb(367)) + QStringLiteral("</h2>\n") + tableHead();
    // The main-variable table is always Z indices 1 through 9, compared as YY against Z.
    for (const size_t k : {1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        const bool pct = m.ZTyp[k] == 1;
        h += row(m.ZSym[k] + u' ' + m.ZHdg[k].name.trimmed() + (pct ? QStringLiteral(", %") : QString()),
                 shown(m.YY, pct, r1, k), shown(m.YY, pct, r2, k), shown(m.Z, pct, r1, k), shown(m.Z, pct, r2, k));
    }
    h += QStringLiteral("</table>\n");
    // The fan chart of the four targets.
    h += QStringLiteral("<h2>") + escaped(t.GetBlurb(362)) + QStringLiteral("</h2>\n<p>") + escaped(t.GetBlurb(363).arg(FanWindow::Draws))
        + QStringLiteral("</p>\n<p><img src=\"") + chartName + QStringLiteral("\" width=\"") + IntStr(chartWidth)
        + QStringLiteral("\"></p>\n</body></html>\n");
    return h;
}

bool WriteScenarioReport(Session& session, const QString& base, QString* error)
{
    RecordingSink quiet; // the fan window says what the listing lacks; the report keeps quiet
    // The fan data are computed under the quiet sink, so messages from forecastFan go to it and
    // not to the session.
    const QImage chart = FanWindow::paint(session, FanWindow::forecastFan(session, quiet));
    QByteArray png;
    {
        // QBuffer writes straight into png; the inner scope closes the buffer before png is
        // encoded.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        chart.save(&buffer, "PNG");
    }
    // The HTML carries its chart inside itself.
    const QString html = ScenarioReportHtml(session, QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()),
                                           FanWindow::PictureWidth);
    // A failure names the file that failed, the page or the PDF.
    auto write = [error](const QString& path, const QByteArray& bytes) {
        QString reason;
        if (writeBytesAtomic(path, bytes, &reason))
            return true;
        if (error)
            *error = path + QStringLiteral(": ") + reason;
        return false;
    };
    // The HTML is written first; a failure returns here, before any PDF is built or written.
    if (!write(base + QStringLiteral(".html"), html.toUtf8()))
        return false;
    // The PDF: the same document, laid out on A4 pages by Qt.
    QTextDocument doc;
    // The resource URL must equal the chartName given to setHtml below, so the img tag resolves to
    // the chart already in memory rather than to a file.
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("fan.png")), chart);
    // The chart fits the width of an A4 page's text.
    doc.setHtml(ScenarioReportHtml(session, QStringLiteral("fan.png"), 560));
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        // The writer and buffer live in an inner scope, so both are finished with before pdf is
        // handed to write. The 150 dpi resolution sets the device size the document is laid out
        // on.
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(150);
        writer.setTitle(session.texts.GetBlurb(365));
        doc.print(&writer);
    }
    // By this point the HTML file is already written, so false here means only the PDF failed.
    return write(base + QStringLiteral(".pdf"), pdf);
}

} // namespace vemla
