// The music-reactive colour stream and tick.
//
// stream: a new frame of 170 colours offered every 16 ms, for two seconds,
// to an emulated maker-firmware keyboard whose every packet takes 0, 1, 2 or
// 8 ms; frames offered, sent and superseded (replaced while waiting, or
// dropped with the music mode) per second, beside the ceiling
// min(62.5, 1000 / (packets per frame x ms per packet)).
//
// tick: one tick of each effect with 170 positions while music plays, and how
// many such ticks fit in the 16 ms period.
//
//   build/test/bench/bench_MusicStream [--benchmark_filter=...]

#include "Evision/EvisionStreamRecorder.h"
#include "L04-protocol/Evision/Memory.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactive_Evision.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioSpectrumService.h"
#include "audio/FakeLoopbackCapture.h"
#include "hid/FakeEndpoint.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kReportSize = 64;
constexpr int kPacketsPerFrame =
    (MusicReactive_Evision::kStreamSize + kReportSize - 8 - 1) / (kReportSize - 8);
constexpr double kTicksPerSecond = 1000.0 / double(IMusicReactive::kDefaultTickInterval.count());
constexpr int kStreamMs = 2000;

// The output path of the keyboard feature, fed by hand.
class StreamProbe : public MusicReactive_Evision
{
public:
    using MusicReactive_Evision::MusicReactive_Evision;
    using MusicReactive_Evision::pushColorsToDevice;
};

// Every position of the grid, so that every effect draws 168 of them.
class TickProbe : public IMusicReactive
{
public:
    TickProbe() : IMusicReactive({}, QJsonValue()) { setLedPositions(music_effects::defaultLedGrid()); }
    QStringList names() const override { return {QStringLiteral("TickProbe")}; }

protected:
    void pushColorsToDevice(const QVector<QColor>&) override {}
};

QVector<QColor> frameNumber(int n)
{
    return QVector<QColor>(music_effects::kLedCount, QColor(n % 256, (n * 7) % 256, (n * 13) % 256));
}

void stream(benchmark::State& state)
{
    const auto latency = std::chrono::milliseconds(state.range(0));
    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    Emu::EvisionTableDevice device(fake, "/dev/hidraw-music", options);
    device.setLatency(latency);
    Emu::EvisionStreamRecorder recorder(device);
    auto memory = std::make_shared<Evision::Memory>(FakeHid::endpointOf(device.node()->info(), kReportSize));
    ProtocolContext context;
    context.commandSet = Protocol::commandsByType(Protocol::Type::Vorlan);
    context.type = Protocol::Type::Vorlan;
    memory->setProtocolContext(context);

    qint64 offered = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        auto feature = std::make_shared<StreamProbe>(std::weak_ptr<DeviceController>(), QJsonValue(),
                                                     QList<std::any>{std::any(memory)});
        recorder.clear();
        QElapsedTimer clock;
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(IMusicReactive::kDefaultTickInterval);
        QObject::connect(&ticks, &QTimer::timeout, [&] { feature->pushColorsToDevice(frameNumber(int(++offered))); });
        clock.start();
        ticks.start();
        while (clock.elapsed() < kStreamMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ticks.stop();
        // The frame in flight and the one waiting still go out.
        const qint64 waitUntil = clock.elapsed() + 500 + 4 * kPacketsPerFrame * latency.count();
        while (clock.elapsed() < waitUntil)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        seconds += kStreamMs / 1000.0;
    }

    const double sent = recorder.frameCount();
    const double perPacket = double(latency.count());
    const double ceiling =
        perPacket > 0 ? std::min(kTicksPerSecond, 1000.0 / (kPacketsPerFrame * perPacket)) : kTicksPerSecond;
    state.counters["offered/s"] = double(offered) / seconds;
    state.counters["sent/s"] = sent / seconds;
    state.counters["superseded/s"] = double(offered - qint64(sent)) / seconds;
    state.counters["ceiling/s"] = ceiling;
}

void tick(benchmark::State& state)
{
    const auto mode = static_cast<IMusicReactive::Mode>(state.range(0));
    auto capture = std::make_shared<TestSupport::FakeLoopbackCapture::State>();
    auto service = std::make_shared<AudioSpectrumService>(std::make_unique<TestSupport::FakeLoopbackCapture>(capture));
    TickProbe feature;
    feature.setSpectrumSource([service] { return service; });
    feature.setTickInterval(std::chrono::hours(1));
    feature.setMode(mode);
    feature.setEnabled(true);
    QVector<float> bands(22);
    for (int i = 0; i < bands.size(); ++i)
        bands[i] = 0.3f + 0.03f * float(i);
    emit service->bandsUpdated(bands, 0.8f);
    feature.tick();
    if (!feature.musicModeActive()) {
        state.SkipWithError("no music");
        return;
    }
    for (auto _ : state)
        feature.tick();
    // How many such ticks fit in one period; its inverse is the share of the period one takes.
    state.counters["ticks per 16 ms"] = benchmark::Counter(
        double(state.iterations()) * (IMusicReactive::kDefaultTickInterval.count() / 1000.0), benchmark::Counter::kIsRate);
    state.SetLabel(QMetaEnum::fromType<IMusicReactive::Mode>().valueToKey(mode));
}

} // namespace

BENCHMARK(stream)->Arg(0)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(tick)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A debug record per push would dominate the figure.
    Log::setThreshold(Log::Severity::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
