// Paints every chart type of the trend workbench on the bundled economy (or another
// data folder) and saves the trend and course images as PNG files, without a
// display: vemla-trendcharts DATADIR OUTDIR [SU|EN]. Used to look at the charts and
// to make the pictures of the documentation.

#include "core/messages.h"
#include "model/session.h"
#include "trend/workbench.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using namespace vemla;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: vemla-trendcharts DATADIR OUTDIR [SU|EN]\n");
        return 2;
    }
    StderrSink sink;
    Session session(sink);
    session.WorkDir = args[1];
    session.setLanguage(args.value(3, QStringLiteral("SU")));
    if (!session.texts.load(session.textFile()) || !session.startModel())
        return 1;
    TrendWorkbench wb(session);
    wb.copyText = [](const QString&) {};
    wb.copyImage = [](const QImage&) {};
    const QDir out(args[2]);
    QDir().mkpath(out.path());
    const QString lang = session.Lang;
    auto save = [&](const QString& name) {
        wb.image(KurvoImage).save(out.filePath(name + u'-' + lang + QStringLiteral(".png")));
        wb.image(KurssiImage).save(out.filePath(name + u'-' + lang + QStringLiteral("-course.png")));
    };
    auto var = [&](const char* symbol) {
        const QStringList& lines = wb.variableList();
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(QLatin1String(symbol)))
                return i + 1;
        return 1;
    };
    auto pick = [&](std::initializer_list<const char*> symbols) {
        for (const char* s : symbols)
            wb.lbxContentsClick(var(s));
        wb.btnTreContentsClick();
    };
    if (!wb.TrendiMain())
        return 1;
    save(QStringLiteral("bar"));
    wb.btnTreT25Click();
    wb.btnTreT10Click();
    wb.btnTreEnnuClick();
    save(QStringLiteral("bar-overlays"));
    wb.showVariable(QStringLiteral("QGDF"));
    wb.btnTreProLevClick();
    wb.btnTreT10Click();
    save(QStringLiteral("bar-percent"));
    wb.btnTreProLevClick();
    wb.showVariable(QStringLiteral("FBAC"));
    save(QStringLiteral("bar-negative"));
    wb.mnuLineClick();
    wb.showVariable(QStringLiteral("QGDF"));
    wb.btnTreT25Click();
    wb.btnTreEnnuClick();
    save(QStringLiteral("line"));
    wb.mnuLin2Click();
    pick({"CEPF", "QGDF"});
    save(QStringLiteral("line-two"));
    wb.mnuCumuClick(3);
    pick({"CEPF", "IFNF", "QGDF"});
    save(QStringLiteral("cumulative"));
    wb.mnuSharesClick(4);
    pick({"CEPF", "XGSF", "IFNF", "QGDF"});
    save(QStringLiteral("shares"));
    wb.state().mode.TreLevel = true;
    wb.mnuScatterClick();
    pick({"YHDF", "CEPF"});
    save(QStringLiteral("scatter"));
    wb.mnuOrigoClick(true);
    wb.mnuToolClick(DrawTool::LineToOrigin);
    wb.imgKurvoMouseDown(600, 150);
    save(QStringLiteral("scatter-origin"));
    wb.mnuToolClick(DrawTool::Trend);
    wb.mnuHistogramClick();
    wb.mnuDerivedClick(DerivedOp::Quotient);
    pick({"CEPF", "QGDF"});
    const ChartGeometry& g = wb.geometry(KurvoImage);
    wb.imgKurvoMouseDown(9 * g.SlotW + 10, 100);
    wb.imgKurvoMouseDown(19 * g.SlotW + 10, 100);
    wb.imgKurvoMouseDown(22 * g.SlotW + 10, 100);
    wb.imgKurvoMouseDown(32 * g.SlotW + 10, 100);
    save(QStringLiteral("quotient-user-trends"));
    wb.mnuToolClick(DrawTool::Segment);
    wb.mnuLineClick();
    wb.showVariable(QStringLiteral("UNMT"));
    wb.imgKurvoMouseDown(19 * g.SlotW + 10, 150);
    wb.imgKurvoMouseDown(23 * g.SlotW + 10, 300);
    save(QStringLiteral("line-segment"));
    return 0;
}
