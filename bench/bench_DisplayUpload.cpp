// A display's pictures on their way to the keyboard: the conversion of a
// stored picture to the display's RGB 5-6-5 pixels, and the upload of those
// pixels through the real Evision::MemorySync (blocking transport, worker
// queue) to the emulated keyboard's synchronous interface, at 0 and 1 ms reply
// latency.
//
//   background: 240 × 135, 64,800 bytes to table 0x32, 1,158 packets of 56 bytes
//   animation:  124 frames in "0x10000" slots, 8,126,464 bytes to 0x22, 145,116 packets
//
// Beside each upload stands its packet floor: at 1 ms the packet count times
// one reply latency ("floor packets/s" = 1000); at 0 ms the raw exchange rate,
// the same packets exchanged one by one straight on the HID backend without
// transport, queue or memory (as bench_EvisionMemory measures it).
//
//   build/test/bench/bench_DisplayUpload [--benchmark_filter=...]

#include "Evision/EvisionTableDevice.h"
#include "L03-transport/TransportUsbHidSync.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L04-protocol/Evision/QueueSync.h"
#include "common/GifEncoder.h"
#include "common/ImageUtils.h"
#include "hid/FakeEndpoint.h"
#include "hid/ReportProbe.h"
#include "kits/log/LogPipeline.h"
#include "RunUntilFinished.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kReportSize = 64;
constexpr int kPayload = kReportSize - 8;
const QSize kDisplay(240, 135);
constexpr int kFrameSlot = 0x10000;
constexpr int kFrames = 124;
constexpr quint8 kBackgroundTable = 0x32;
constexpr quint8 kAnimationTable = 0x22;

int packetsOf(int bytes)
{
    return (bytes + kPayload - 1) / kPayload;
}

QImage picture(int hue)
{
    QImage image(960, 540, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, QColor::fromHsv(hue % 360, 255, 255));
    gradient.setColorAt(1, QColor::fromHsv((hue + 180) % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    return image;
}

const QString& storedBackground()
{
    static const QString data = ImageUtils::imageToBase64(picture(20).scaled(kDisplay, Qt::KeepAspectRatio),
                                                          ImageUtils::kStillImageFormat, -1, true);
    return data;
}

const QString& storedAnimation()
{
    static const QString data = [] {
        QList<QImage> frames;
        for (int i = 0; i < kFrames; ++i)
            frames << picture(i * 3).scaled(kDisplay);
        return ImageUtils::dataUrlPrefix(ImageUtils::kAnimationFormat)
               + QString::fromLatin1(encodeGif(frames, std::chrono::milliseconds(40), false).toBase64());
    }();
    return data;
}

QByteArray backgroundPixels()
{
    return ImageUtils::imageToRgb565(*ImageUtils::imageFromBase64(storedBackground(), "webp", true), kDisplay);
}

QByteArray animationFrames()
{
    const ImageUtils::MovieWithBuffer movie = ImageUtils::movieFromBase64(storedAnimation(), true);
    movie.first->setScaledSize(kDisplay);
    QByteArray frames;
    frames.reserve(kFrames * kFrameSlot);
    for (int i = 0; i < std::min(kFrames, movie.first->frameCount()); ++i) {
        movie.first->jumpToFrame(i);
        const QByteArray pixels = ImageUtils::imageToRgb565(movie.first->currentImage(), kDisplay);
        frames += pixels;
        frames.append(kFrameSlot - pixels.size(), '\0');
    }
    return frames;
}

void convertBackground(benchmark::State& state)
{
    storedBackground();
    for (auto _ : state)
        benchmark::DoNotOptimize(backgroundPixels());
}

void convertAnimation(benchmark::State& state)
{
    storedAnimation();
    for (auto _ : state) {
        const QByteArray frames = animationFrames();
        if (frames.size() != kFrames * kFrameSlot) {
            state.SkipWithError("the animation did not convert");
            return;
        }
    }
}

// The keyboard's synchronous interface, as the V65 has it (checksummed).
struct Keyboard
{
    explicit Keyboard(std::chrono::milliseconds latency) : device(fake, "/dev/hidraw-display", options())
    {
        device.setLatency(latency);
        device.setPacketLog(false);
        auto transport = std::make_shared<TransportUsbHidSync>(FakeHid::endpointOf(device.node()->info(), kReportSize),
                                                               false, 1000);
        memory = std::make_shared<Evision::MemorySync>(std::make_shared<Evision::QueueSync>(transport));
        ProtocolContext context;
        context.useChecksum = true;
        memory->setProtocolContext(context);
    }

    static Emu::EvisionTableDevice::Options options()
    {
        Emu::EvisionTableDevice::Options options;
        options.family = Emu::EvisionTableDevice::Family::Vorlan;
        options.requireChecksum = true;
        return options;
    }

    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device;
    std::shared_ptr<Evision::MemorySync> memory;
};

void upload(benchmark::State& state, quint8 table, const QByteArray& data)
{
    const auto latency = std::chrono::milliseconds(state.range(0));
    Keyboard keyboard(latency);
    const int packets = packetsOf(data.size());
    qint64 sent = 0;
    for (auto _ : state) {
        const auto written = keyboard.memory->writeTable(table, data, std::nullopt, true);
        if (!runUntilFinished(written, std::chrono::seconds(900)) || written.isCanceled()
            || !std::holds_alternative<std::monostate>(written.result())) {
            state.SkipWithError("the table was not written");
            return;
        }
        sent += packets;
    }
    if (keyboard.device.table(table) != data)
        state.SkipWithError("the device holds other bytes");
    state.counters["packets"] = packets;
    state.counters["packets/s"] = benchmark::Counter(double(sent), benchmark::Counter::kIsRate);
    if (latency.count() > 0) {
        state.counters["floor packets/s"] = 1000.0 / double(latency.count());
        state.counters["floor s"] = double(packets) * double(latency.count()) / 1000.0;
    }
}

void uploadBackground(benchmark::State& state)
{
    upload(state, kBackgroundTable, backgroundPixels());
}

void uploadAnimation(benchmark::State& state)
{
    upload(state, kAnimationTable, animationFrames());
}

// The floor at 0 ms: the packets of a table exchanged one by one on the backend.
void rawExchange(benchmark::State& state)
{
    const int packets = int(state.range(0));
    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device(fake, "/dev/hidraw-raw");
    device.setPacketLog(false);
    FakeHid::ReportProbe probe(device.path(), kReportSize);
    QByteArray packet(kReportSize, '\0');
    packet[0] = 0x04;
    packet[3] = char(kBackgroundTable);
    packet[4] = char(kPayload);
    packet[7] = char(0x55); // the plain form's marker
    qint64 sent = 0;
    for (auto _ : state) {
        for (int i = 0; i < packets; ++i) {
            const int offset = (i * kPayload) & 0xFFFF;
            packet[5] = char(offset & 0xFF);
            packet[6] = char(offset >> 8);
            if (probe.exchange(packet, 1000).isEmpty()) {
                state.SkipWithError("no reply");
                return;
            }
        }
        sent += packets;
    }
    state.counters["packets"] = packets;
    state.counters["packets/s"] = benchmark::Counter(double(sent), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(convertBackground)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(convertAnimation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(rawExchange)->Arg(packetsOf(64800))->Arg(packetsOf(kFrames * kFrameSlot))->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(1);
BENCHMARK(uploadBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(uploadAnimation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Debug records of every packet would dominate the figure.
    Log::setThreshold(Log::Severity::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
