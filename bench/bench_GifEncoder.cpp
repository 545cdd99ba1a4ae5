// Encoding speed of the GIF encoder on device-display animations, and beside it
// ImageMagick's convert on the same frames when a real ImageMagick is installed.
//
//   build/bench/bench/bench_GifEncoder [--benchmark_filter=...]

#include "common/GifEncoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kFrameDelayMs = 100;

// A drifting gradient with a ball crossing it: many colours, and most pixels
// change from frame to frame, as in the pictures sent to device displays.
QList<QImage> animation(int frameCount, QSize size)
{
    QList<QImage> frames;
    for (int n = 0; n < frameCount; ++n) {
        QImage image(size, QImage::Format_RGBA8888_Premultiplied);
        QPainter painter(&image);
        const double t = double(n) / frameCount;
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, QColor::fromHsv(int(360 * t) % 360, 255, 230));
        gradient.setColorAt(1, QColor::fromHsv(int(360 * t + 150) % 360, 200, 120));
        painter.fillRect(image.rect(), gradient);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(255, 240, 200));
        painter.setPen(Qt::NoPen);
        const int diameter = size.height() / 3;
        painter.drawEllipse(QRectF((size.width() - diameter) * t, size.height() / 3.0, diameter, diameter));
        frames.append(image);
    }
    return frames;
}

void encode(benchmark::State& state)
{
    const int frameCount = int(state.range(0));
    const QSize size(int(state.range(1)), int(state.range(2)));
    const bool dither = state.range(3) != 0;
    const QList<QImage> frames = animation(frameCount, size);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray gif = encodeGif(frames, std::chrono::milliseconds(kFrameDelayMs), dither);
        bytes = gif.size();
        benchmark::DoNotOptimize(gif.constData());
    }
    state.counters["frames/s"] = benchmark::Counter(double(frameCount), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(encode)
    ->ArgNames({"frames", "width", "height", "dither"})
    ->Args({60, 240, 135, 1})
    ->Args({60, 240, 135, 0})
    ->Args({20, 240, 240, 1})
    ->Unit(benchmark::kMillisecond);

// ImageMagick's own executable; a stand-in of the same name does not count.
QString findImageMagick()
{
    for (const QString& candidate : {QStringLiteral("magick"), QStringLiteral("/usr/bin/convert")}) {
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-version")});
        if (probe.waitForFinished(10000) && probe.readAllStandardOutput().contains("ImageMagick"))
            return candidate;
    }
    return {};
}

void compareWithImageMagick(int frameCount, QSize size)
{
    const QString convert = findImageMagick();
    if (convert.isEmpty()) {
        std::printf("ImageMagick: not installed (apt-get install imagemagick), no comparison\n");
        return;
    }
    QTemporaryDir dir;
    const QList<QImage> frames = animation(frameCount, size);
    QStringList arguments{QStringLiteral("-delay"), QString::number(kFrameDelayMs / 10), QStringLiteral("-loop"),
                          QStringLiteral("0")};
    for (int i = 0; i < frames.size(); ++i) {
        const QString name = dir.filePath(QStringLiteral("frame%1.png").arg(i, 3, 10, QLatin1Char('0')));
        frames[i].save(name);
        arguments << name;
    }
    const QString output = dir.filePath(QStringLiteral("out.gif"));
    arguments << output;

    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(convert, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::printf("ImageMagick: %s failed: %s\n", qPrintable(convert), process.readAllStandardError().constData());
        return;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;

    QElapsedTimer ours;
    ours.start();
    const QByteArray gif = encodeGif(frames, std::chrono::milliseconds(kFrameDelayMs), true);
    const double ourSeconds = ours.nsecsElapsed() / 1e9;

    std::printf("%d frames of %dx%d, dithered:\n", frameCount, size.width(), size.height());
    std::printf("  encodeGif          %8.1f frames/s  %9lld bytes\n", frameCount / ourSeconds, qlonglong(gif.size()));
    std::printf("  ImageMagick convert %7.1f frames/s  %9lld bytes  (includes reading the PNG frames)\n",
                frameCount / seconds, qlonglong(QFileInfo(output).size()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    compareWithImageMagick(60, QSize(240, 135));
    return 0;
}
