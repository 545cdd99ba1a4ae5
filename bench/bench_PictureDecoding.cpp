// What decoding a picture from outside in the limited decoding process costs
// against decoding it in this process, as the program did before: an ordinary
// 4000 x 3000 photo (JPEG) and a boot animation of 124 frames of 240 x 135
// (GIF). The child's rows include forking the decoding process from the
// starter, sending the picture, decoding it (a still picture at the working
// resolution the program holds it at) and the pixels coming back; the rows
// "afterStart" start the starter first, as the first picture after the
// starter has ended on its own does. Measure a Release build; the difference
// of the rows is what the child adds.

#include "common/GifEncoder.h"
#include "common/ImageUtils.h"
#include "kits/pictures/IsolatedDecoder.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

using PictureLimits::Scope;

// A photo-like picture: a gradient under scattered shapes, at the quality cameras save.
QByteArray photo()
{
    QImage image = ImageUtils::createRandomGradientImage(4000, 3000);
    QPainter painter(&image);
    QRandomGenerator random(7);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(random.bounded(4000), random.bounded(3000), random.bounded(20, 400), random.bounded(20, 400));
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

QByteArray bootAnimation()
{
    QList<QImage> frames;
    for (int i = 0; i < 124; ++i) {
        QImage frame = ImageUtils::createRandomGradientImage(240, 135);
        QPainter painter(&frame);
        painter.setBrush(Qt::white);
        painter.drawEllipse(i, 40, 60, 60);
        frames.append(frame);
    }
    return encodeGif(frames, std::chrono::milliseconds(40), true);
}

const QByteArray& picture(int kind)
{
    static const QByteArray jpeg = photo();
    static const QByteArray gif = bootAnimation();
    return kind == 0 ? jpeg : gif;
}

void inProcess(benchmark::State& state)
{
    const QByteArray& bytes = picture(int(state.range(0)));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        int frames = 0;
        QImage frame;
        while (reader.read(&frame))
            ++frames;
        benchmark::DoNotOptimize(frames);
    }
}

void throughTheChild(benchmark::State& state)
{
    const QByteArray& bytes = picture(int(state.range(0)));
    const Scope scope = state.range(0) == 0 ? Scope::Picture : Scope::Animation;
    const bool afterStart = state.range(1) != 0;
    for (auto _ : state) {
        if (afterStart) {
            state.PauseTiming();
            IsolatedDecoder::endStarter();
            state.ResumeTiming();
        }
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const IsolatedDecoder::Outcome outcome = IsolatedDecoder::decode(buffer, scope, Scope::Animation);
        if (!outcome.picture) {
            state.SkipWithError(qPrintable(outcome.problem));
            return;
        }
        benchmark::DoNotOptimize(outcome.picture->frames.size());
    }
}

} // namespace

BENCHMARK(inProcess)->Arg(0)->Arg(1)->ArgName("gif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(throughTheChild)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"gif", "afterStart"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The program itself, started in its decoding mode, as it decodes for its user.
    IsolatedDecoder::setProgram(QStringLiteral(ZEL_DECODER_PROGRAM));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
