// Speed of the trend charts on the bundled data: the bar chart of one series with
// every overlay (both trends, the trend forecast, the model's forecast), as the
// "T10" button redraws it, and the other chart types.

#include "core/messages.h"
#include "model/session.h"
#include "trend/workbench.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vemla;

namespace {

struct Trend {
    RecordingSink sink;
    Session session{sink};
    std::unique_ptr<TrendWorkbench> wb;
    Trend()
    {
        session.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
        if (!session.texts.load(session.textFile()) || !session.startModel())
            throw std::runtime_error("the bundled data do not start");
        wb = std::make_unique<TrendWorkbench>(session);
        wb->copyText = [](const QString&) {};
        wb->TrendiMain();
        wb->state().TreShow25 = true;
        wb->state().TreShowFc = true;
    }
};

Trend& trend()
{
    static auto t = std::make_unique<Trend>();
    return *t;
}

// One redraw of the bar chart with all its overlays on both images.
void BM_BarChartWithOverlays(benchmark::State& state)
{
    TrendWorkbench& wb = *trend().wb;
    for (auto _ : state) {
        wb.state().TreShow10 = false;
        wb.btnTreT10Click();
        benchmark::DoNotOptimize(wb.image(KurvoImage).constBits());
    }
}
BENCHMARK(BM_BarChartWithOverlays)->Unit(benchmark::kMillisecond);

void BM_LineChartOfTwoSeries(benchmark::State& state)
{
    TrendWorkbench& wb = *trend().wb;
    wb.state().TreSlot = {0, 39, 35, 0, 0, 0};
    for (auto _ : state)
        wb.DrawLineGraph();
}
BENCHMARK(BM_LineChartOfTwoSeries)->Unit(benchmark::kMillisecond);

void BM_ScatterDiagram(benchmark::State& state)
{
    TrendWorkbench& wb = *trend().wb;
    wb.state().TreSlot = {0, 37, 36, 0, 0, 0};
    for (auto _ : state)
        wb.ShowScatterDiagram();
}
BENCHMARK(BM_ScatterDiagram)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
