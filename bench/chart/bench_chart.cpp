// Chart drawing costs: a full sync plus render of a large coloured scatter,
// and single point additions with automatic repainting (one sync per
// event-loop pass, so the cost per addition must not grow with the count).
#include "chart/CVexChart.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

// Measures two ways of driving CVexChart. The scatter benchmark fills one series of 5,000 points
// beforehand, then times an explicit Repaint followed by rendering to an image. The other builds a
// new chart in each iteration, so its time per addition also carries a share of creating and
// destroying the chart. Both need the QApplication that main creates before it runs the
// benchmarks.
static void BM_SyncAndRenderScatter(benchmark::State& state)
{
    CVexChart chart;
    chart.Create(nullptr, QRect(), 1);
    chart.SetAutoRepaint(false);
    chart.AddSeries(4);
    chart.Series_Point_Pointer(0, 1, 3, 3, true, 0, VexRgb(0, 0, 255), 2);
    chart.Series_Marks(0, true, 2, true, false, 8, false);
    for (int k = 0; k < 5000; ++k)
        chart.Series_AddXY(0, k, std::sin(k * 0.01) * 100.0, QString::number(k + 1), VexPalette(k % 7));
    for (auto _ : state) {
        chart.Repaint();
        QImage image = chart.RenderImage(QSize(800, 600));
        benchmark::DoNotOptimize(image.bits());
    }
    // The rate is frames per second and kInvert turns it into seconds per frame: 100 frames in 2 s
    // give 50 per second, reported as 0.02 s.
    state.counters["time_per_frame"] = benchmark::Counter(
        1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SyncAndRenderScatter)->Unit(benchmark::kMillisecond);

static void BM_SingleAddsWithAutoRepaint(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CVexChart chart;
        chart.Create(nullptr, QRect(), 1);
        chart.AddSeries(6);
        for (int k = 0; k < n; ++k)
            chart.Series_AddXY(0, k, k % 13, QString(), kVexAutoColor);
        // The repaint that the additions left pending runs here, inside the timed loop; without
        // this pass its cost would be missing from the figure.
        QApplication::processEvents();
    }
    state.counters["time_per_add"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SingleAddsWithAutoRepaint)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must come before the QApplication, which chooses its platform plugin on construction. A
    // value already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
