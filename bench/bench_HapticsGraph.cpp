// How long the haptics waveform takes to paint at the size the Haptics screen
// shows it: it is painted again on every step of a slider being dragged.

#include "L06-device-features/DeviceFeatures/Haptics/HapticsGraphItem.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// The view's grid: 731 x 500 less its margins.
constexpr int kWidth = 699;
constexpr int kHeight = 434;

void configure(HapticsGraphItem& item, HapticsProperties::TickMode mode)
{
    item.setSize(QSizeF(kWidth, kHeight));
    item.setTickMode(mode);
    item.setAmplitude(0.4);
    item.setFrequency(3.3);
    item.setPulseWidth(0.25);
    item.setCompensation(0.35);
}

void paintGraph(benchmark::State& state, HapticsProperties::TickMode mode)
{
    HapticsGraphItem item;
    configure(item, mode);
    QImage image(kWidth + 10, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        item.paint(&painter);
    }
}

void pathsOnly(benchmark::State& state)
{
    HapticsGraphItem item;
    configure(item, HapticsProperties::TickMode::Sharp);
    for (auto _ : state)
        benchmark::DoNotOptimize(item.paths(kWidth, kHeight));
}

BENCHMARK_CAPTURE(paintGraph, Round, HapticsProperties::TickMode::Round)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(paintGraph, Sharp, HapticsProperties::TickMode::Sharp)->Unit(benchmark::kMicrosecond);
BENCHMARK(pathsOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
