/*
 * Renders the main copy's two forecast grids as an HTML page and sends it either to a PDF file or
 * to a printer. ForecastGridsHtml builds the page from the session's model, run state and texts.
 * WriteForecastGridsPdf lays the page out into PDF bytes in memory and hands them to an
 * AtomicWriteTarget. PrintForecastGrids opens the print dialog, takes the PDF route when the
 * dialog chose PDF output with a file name, and otherwise prints directly. It reports success or
 * failure through the session's message sink.
 */
#include "forecast/print.h"

#include "forecast/scenario.h"

#include "core/helpers.h"

#include "core/messages.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace vemla {

QString ForecastGridsHtml(const ForecastWorkbench& wb)
{
    const Session& s = wb.session();
    const TextFile& t = s.texts;
    const ModelState& m = s.model;
    const QString y1 = IntStr(m.calendarYear(m.NN2)), y2 = IntStr(m.calendarYear(m.NNF));
    // The heading carries BasicNo and TryNo joined by a dot (3 and 7 give 3.7), then the solved
    // theory code in brackets.
    QString html = QStringLiteral("<html><body><h2>Vemla: ForVemla ") + IntStr(m.BasicNo) + u'.' + IntStr(m.TryNo)
        + QStringLiteral(" (") + s.run.solvedTheoryCode() + QStringLiteral(")</h2>");
    html += ScenarioHeadingHtml(s);
    // Figures that stopped at the sweep limit say so above the grids.
    if (const QString note = s.run.sweepLimitNote(); !note.isEmpty())
        html += QStringLiteral("<p><b>") + note.toHtmlEscaped() + QStringLiteral("</b></p>");
    // The lambda appends to html by reference; it runs for the exogenous grid first, then the
    // endogenous one.
    auto grid = [&](bool exogenous) {
        html += QStringLiteral("<h3>") + t.GetBlurb(exogenous ? 34 : 41).toHtmlEscaped() + QStringLiteral("</h3>");
        html += QStringLiteral("<table border='1' cellspacing='0' cellpadding='2'><tr><th></th><th></th><th></th>");
        // Three headings each span two columns. The second header row repeats y1 and y2 under
        // each, after three empty cells for the label columns.
        for (int head : {150, 174, 120})
            html += QStringLiteral("<th colspan='2'>") + t.GetBlurb(head).toHtmlEscaped() + QStringLiteral("</th>");
        html += QStringLiteral("</tr><tr><th></th><th></th><th></th>");
        for (int k = 0; k < 3; ++k)
            html += QStringLiteral("<th>") + y1 + QStringLiteral("</th><th>") + y2 + QStringLiteral("</th>");
        html += QStringLiteral("</tr>");
        const int rows = exogenous ? NExo : NEndo;
        for (int r = 0; r < rows; ++r) {
            // The texts always come from the main copy, whichever tab started the print.
            const GridRowTexts& row = exogenous ? wb.exo(MainCopy, r) : wb.endo(MainCopy, r);
            html += QStringLiteral("<tr>");
            for (int c = 0; c < GridCols; ++c)
                html += (c >= 3 ? QStringLiteral("<td align='right'>") : QStringLiteral("<td>"))
                    + row[static_cast<size_t>(c)].trimmed().toHtmlEscaped() + QStringLiteral("</td>");
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table>");
    };
    grid(true);
    grid(false);
    return html + QStringLiteral("</body></html>");
}

bool WriteForecastGridsPdf(const ForecastWorkbench& wb, const QPageLayout& layout, AtomicWriteTarget& target,
                           QString* error)
{
    QTextDocument doc;
    doc.setHtml(ForecastGridsHtml(wb));
    // The PDF is made in memory first, so that nothing touches the file until all of
    // it is there to be written.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(layout);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Vemla: ForVemla"));
        doc.print(&writer);
    }
    // The output must start with %PDF and, after surrounding whitespace is trimmed, end with
    // %%EOF. Otherwise the target is never touched, and the error is given in English when Lang is
    // EN and in the other language otherwise.
    if (!pdf.startsWith("%PDF") || !pdf.trimmed().endsWith("%%EOF")) {
        if (error)
            *error = wb.session().Lang == QLatin1String("EN") ? QStringLiteral("the PDF file could not be made")
                                                               : QStringLiteral("PDF-tiedostoa ei saatu tehtyä");
        return false;
    }
    return writeBytesThrough(target, pdf, error);
}

bool PrintForecastGrids(ForecastWorkbench& wb, QWidget* parent)
{
    Session& session = wb.session();
    MessageSink& sink = session.sink();
    QPrinter printer(QPrinter::HighResolution);
    // A PDF file goes to the work directory unless the user picks another place.
    printer.setOutputFileName(session.path(QStringLiteral("ForVemla.pdf")));
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The PDF route needs both PDF output and a file name. Anything else is printed as a document
    // on the chosen printer.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString path = printer.outputFileName();
        QString error;
        const auto target = fileTarget(path);
        if (!WriteForecastGridsPdf(wb, printer.pageLayout(), *target, &error)) {
            sink.message(path + QStringLiteral(": ") + error);
            return false;
        }
        sink.saved(path);
        return true;
    }
    QTextDocument doc;
    doc.setHtml(ForecastGridsHtml(wb));
    doc.print(&printer);
    // A printer left in the Error state after printing is reported by name through sink.say, in
    // the session's language, and the function returns false.
    if (printer.printerState() == QPrinter::Error) {
        sink.message(sink.say(QStringLiteral("Tulostus ei onnistunut: ") + printer.printerName(),
                              QStringLiteral("Printing failed: ") + printer.printerName()));
        return false;
    }
    return true;
}

} // namespace vemla
