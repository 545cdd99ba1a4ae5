// What decoding a picture from outside in the limited decoding process costs
// against the same decoding in this process: an ordinary 4000 x 3000 photo
// (JPEG) and a boot animation of 124 frames of 240 x 135 (GIF).
//
// The same work both ways: "inProgram" reads the picture as the decoding
// process does (PictureReader, a still picture at the working resolution the
// program holds it at, 2000 x 1500 for the photo), "throughTheChild" has a
// decoding process forked by the starter do it, the picture sent and the
// pixels coming back; its "afterStart" rows start the starter first, as the
// first picture after the starter has ended on its own does.
// "isolationOverhead" times both on each round, in turns, and counts their
// difference, what the isolation itself costs, by wall time (the row) and by
// processor time (every process's: this one's, the decoding process's and the
// starter's own for forking and reaping it, read outside the rounds and
// counted again from outside once the starter has ended), with what it is
// the difference of beside it and this machine's cost of a page fault (the
// rows above are runs of their own); "emptyPicture" is a 1 x 1 picture through
// the child, the part of it that does not grow with the picture (fork,
// limits, filter, end), its counter cpuMs every process's processor time for
// it; throughTheChild's counter pixelMB is how much comes back.
//
// Crafted pictures: "manyScans" is refusing a progressive 8192 x 8100 JPEG of
// 1,200 tiny scans (246 KB that cost 8 s of decoding); "pickBehindImport" is
// a 64 x 64 picture the user picks while 100 such pictures of an import wait
// (accepted:1: 100 pictures the limits accept, each as costly as they allow),
// from the pick to its pixels; its counters say how many of the import's
// pictures still waited then, how many were decoded at all (the rest dropped
// once the import's decoding time was spent) and how long the import took.
//
// Measure an optimised build (RelWithDebInfo) on a quiet machine.

#include "common/GifEncoder.h"
#include "common/ImageUtils.h"
#include "kits/pictures/IsolatedDecoder.h"
#include "kits/pictures/PictureIntake.h"
#include "kits/pictures/PictureReader.h"
#include "pictures/CraftedPictures.h"
#include "pictures/DecodingProcesses.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <ctime>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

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

Scope scopeOf(int kind)
{
    return kind == 0 ? Scope::Picture : Scope::Animation;
}

// As the decoding process reads it, here.
int decodeInProgram(const QByteArray& bytes, Scope scope)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    int frames = 0;
    PictureReader::readFrames(buffer, scope, [&frames](int, int, DecodedFrame frame) {
        benchmark::DoNotOptimize(frame.image.constBits());
        ++frames;
    }, PictureReader::Resolution::Working);
    return frames;
}

IsolatedDecoder::Outcome decodeInChild(const QByteArray& bytes, Scope scope)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return IsolatedDecoder::decode(buffer, scope, Scope::Animation);
}

void inProgram(benchmark::State& state)
{
    const QByteArray& bytes = picture(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeInProgram(bytes, scopeOf(int(state.range(0)))));
}

qint64 pixelBytes(const IsolatedDecoder::Outcome& outcome)
{
    qint64 bytes = 0;
    for (const DecodedFrame& frame : outcome.picture->frames)
        bytes += qint64(frame.image.width()) * frame.image.height() * 4;
    return bytes;
}

void throughTheChild(benchmark::State& state)
{
    const QByteArray& bytes = picture(int(state.range(0)));
    const bool afterStart = state.range(1) != 0;
    qint64 back = 0;
    for (auto _ : state) {
        if (afterStart) {
            state.PauseTiming();
            IsolatedDecoder::endStarter();
            state.ResumeTiming();
        }
        const IsolatedDecoder::Outcome outcome = decodeInChild(bytes, scopeOf(int(state.range(0))));
        if (!outcome.picture) {
            state.SkipWithError(qPrintable(outcome.problem));
            return;
        }
        back = pixelBytes(outcome);
    }
    state.counters["pixelMB"] = double(back) / 1e6;
}

// The processor time this process has had, its threads together.
qint64 processCpuNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

qint64 nsOf(const timeval& time)
{
    return qint64(time.tv_sec) * 1000000000 + qint64(time.tv_usec) * 1000;
}

// The processor time of the ended children of this process that it has
// reaped, and of theirs (the starter, once ended, with the decoding
// processes it reaped), as the system counts it to the microsecond.
qint64 reapedChildrenCpuNs()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return nsOf(usage.ru_utime) + nsOf(usage.ru_stime);
}

// The starter's processor time, its own (each fork, each reaping) and that of
// the decoding processes it has reaped.
qint64 starterCpuNs(int starter)
{
    return DecodingProcesses::cpuNs(starter, DecodingProcesses::Time::OwnAndReaped);
}

// What this machine takes to give a process a page it has not touched yet,
// in nanoseconds of processor time: the cost every page a forked process
// first writes (its output, its buffers, what it shares with its starter)
// pays once. Pages of 4 KiB, fresh, 64 MiB of them, best of a few rounds.
double pageFaultNs()
{
    constexpr size_t kPage = 4096;
    constexpr size_t kBytes = 64 << 20;
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        void* memory = ::mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            return -1;
        ::madvise(memory, kBytes, MADV_NOHUGEPAGE);
        auto* bytes = static_cast<volatile char*>(memory);
        const qint64 before = processCpuNs();
        for (size_t at = 0; at < kBytes; at += kPage)
            bytes[at] = 1;
        const double perPage = double(processCpuNs() - before) / double(kBytes / kPage);
        ::munmap(memory, kBytes);
        best = round == 0 ? perPage : qMin(best, perPage);
    }
    return best;
}

// Both ways on each round, in turns (each first every other round), so that
// neither finds the caches as the other left them more often. The row is the
// wall time through the child less the time here; its counters are what it
// is the difference of, per round: both wall times, and both processor
// times, counted two ways.
//
// Processor time here is this process's (the decoding in it). Through the
// child it is every process's: this one's (sending, reading the pixels back),
// the decoding process's and the starter's (forking and reaping it). Inside
// the rounds only this process's own clock is read; the starter's time, its
// reaped decoding processes' included, is read from /proc outside them
// (childCpuMs), and counted again from outside (outsideCpuMs): the system's
// account of the starter's whole life, to the microsecond, once it has ended
// and been reaped, less that of a starter that started, decoded one picture
// and ended. The overheads are the ratios of the processor times through the
// child to that here. pageFaultNs is this machine's cost of a fresh page.
void isolationOverhead(benchmark::State& state)
{
    const QByteArray& bytes = picture(int(state.range(0)));
    const Scope scope = scopeOf(int(state.range(0)));
    // A starter's start and one picture, counted from outside.
    IsolatedDecoder::endStarter();
    qint64 reaped = reapedChildrenCpuNs();
    if (!decodeInChild(bytes, scope).picture) {
        state.SkipWithError("the picture was refused");
        return;
    }
    IsolatedDecoder::endStarter();
    const qint64 startAndOne = reapedChildrenCpuNs() - reaped;
    // A new starter, running before the first round: its start is not the isolation's cost.
    reaped = reapedChildrenCpuNs();
    decodeInChild(bytes, scope);
    const int starter = DecodingProcesses::starterOf(int(::getpid()));
    const qint64 starterBefore = starterCpuNs(starter);
    qint64 childWall = 0;
    qint64 childHereCpu = 0;
    qint64 hereWall = 0;
    qint64 hereCpu = 0;
    qint64 rounds = 0;
    for (auto _ : state) {
        qint64 child = 0;
        qint64 here = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool throughTheChild = (turn == 0) == (rounds % 2 == 0);
            QElapsedTimer clock;
            clock.start();
            const qint64 cpuBefore = processCpuNs();
            if (throughTheChild) {
                const IsolatedDecoder::Outcome outcome = decodeInChild(bytes, scope);
                child = clock.nsecsElapsed();
                childHereCpu += processCpuNs() - cpuBefore;
                if (!outcome.picture) {
                    state.SkipWithError(qPrintable(outcome.problem));
                    return;
                }
            } else {
                benchmark::DoNotOptimize(decodeInProgram(bytes, scope));
                here = clock.nsecsElapsed();
                hereCpu += processCpuNs() - cpuBefore;
            }
        }
        childWall += child;
        hereWall += here;
        ++rounds;
        state.SetIterationTime(double(child - here) / 1e9);
    }
    // Each decoding process has been reaped by the time its picture came back.
    const qint64 starterCpu = starterCpuNs(starter) - starterBefore;
    IsolatedDecoder::endStarter();
    const qint64 outsideStarterCpu = reapedChildrenCpuNs() - reaped - startAndOne;
    const auto perRoundMs = [rounds](qint64 ns) { return double(ns) / 1e6 / double(qMax<qint64>(rounds, 1)); };
    const qint64 childCpu = childHereCpu + starterCpu;
    const qint64 outsideCpu = childHereCpu + outsideStarterCpu;
    state.counters["childMs"] = perRoundMs(childWall);
    state.counters["programMs"] = perRoundMs(hereWall);
    state.counters["childCpuMs"] = perRoundMs(childCpu);
    state.counters["outsideCpuMs"] = perRoundMs(outsideCpu);
    state.counters["programCpuMs"] = perRoundMs(hereCpu);
    state.counters["overhead"] = double(childCpu) / double(qMax<qint64>(hereCpu, 1));
    state.counters["outsideOverhead"] = double(outsideCpu) / double(qMax<qint64>(hereCpu, 1));
    state.counters["pageFaultNs"] = pageFaultNs();
}

void emptyPicture(benchmark::State& state)
{
    const QByteArray bytes = Crafted::picture(QSize(1, 1), "png");
    // The starter is running before the first round, and its time read outside them.
    decodeInChild(bytes, Scope::Picture);
    const int starter = DecodingProcesses::starterOf(int(::getpid()));
    const qint64 starterBefore = starterCpuNs(starter);
    qint64 hereCpu = 0;
    qint64 rounds = 0;
    for (auto _ : state) {
        const qint64 cpuBefore = processCpuNs();
        const IsolatedDecoder::Outcome outcome = decodeInChild(bytes, Scope::Picture);
        hereCpu += processCpuNs() - cpuBefore;
        ++rounds;
        if (!outcome.picture) {
            state.SkipWithError(qPrintable(outcome.problem));
            return;
        }
    }
    const qint64 starterCpu = starterCpuNs(starter) - starterBefore;
    state.counters["cpuMs"] = double(hereCpu + starterCpu) / 1e6 / double(qMax<qint64>(rounds, 1));
}

const QByteArray& manyScansPicture()
{
    static const QByteArray jpeg = Crafted::jpegWithScans(QSize(8192, 8100), 1200);
    return jpeg;
}

void manyScans(benchmark::State& state)
{
    const QByteArray& bytes = manyScansPicture();
    for (auto _ : state) {
        const IsolatedDecoder::Outcome outcome = decodeInChild(bytes, Scope::Picture);
        if (outcome.picture) {
            state.SkipWithError("the picture of 1,200 scans was accepted");
            return;
        }
    }
    state.counters["KB"] = double(bytes.size()) / 1e3;
}

// As costly as the limits let a JPEG be: the largest canvas, the most scans
// its decoding may pass over.
const QByteArray& costliestPicture()
{
    static const QByteArray jpeg = [] {
        const QByteArray progressive = Crafted::picture(QSize(8192, 8100), "jpeg", Qt::gray, true);
        // Scans of the first component, every AC coefficient, before the end.
        const QByteArray scan("\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00", 10);
        QByteArray accepted = progressive;
        for (int added = 1;; ++added) {
            const QByteArray more = progressive.left(progressive.size() - 2) + scan.repeated(added) + "\xFF\xD9";
            QBuffer buffer;
            buffer.setData(more);
            buffer.open(QIODevice::ReadOnly);
            if (!PictureLimits::problem(buffer, Scope::Picture).isEmpty())
                return accepted;
            accepted = more;
        }
    }();
    return jpeg;
}

void pickBehindImport(benchmark::State& state)
{
    const QByteArray& imported = state.range(0) == 0 ? manyScansPicture() : costliestPicture();
    QTemporaryDir folder;
    const QString picked = folder.filePath(QStringLiteral("picked.png"));
    QFile file(picked);
    file.open(QIODevice::WriteOnly);
    file.write(Crafted::picture(QSize(64, 64), "png", Qt::darkGreen));
    file.close();
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++iteration;
        const auto import = std::make_shared<PictureIntake::Import>();
        QElapsedTimer importing;
        importing.start();
        QList<QFuture<bool>> queued;
        for (int i = 0; i < 100; ++i) {
            // Each its own bytes (what follows a JPEG's end is not read), so that none is a decoding kept before.
            const QByteArray bytes = imported + QByteArray::number(iteration * 100 + i);
            queued.append(PictureIntake::runImported(
                [import, bytes] { return import->bytes(bytes, Scope::Picture).picture != nullptr; }));
        }
        // The import's first picture is under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        state.ResumeTiming();
        const PictureIntake::Outcome outcome = PictureIntake::fileAsync(picked, Scope::Picture, true).result();
        state.PauseTiming();
        if (!outcome.picture) {
            state.SkipWithError(qPrintable(outcome.problem));
            return;
        }
        int unfinished = 0;
        for (const QFuture<bool>& future : queued)
            unfinished += future.isFinished() ? 0 : 1;
        int decoded = 0;
        for (QFuture<bool>& future : queued)
            decoded += future.result() ? 1 : 0;
        state.counters["importWaiting"] = unfinished;
        state.counters["importDecoded"] = decoded;
        state.counters["importSeconds"] = double(importing.elapsed()) / 1000;
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(inProgram)->Arg(0)->Arg(1)->ArgName("gif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(throughTheChild)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"gif", "afterStart"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(isolationOverhead)->Arg(0)->Arg(1)->ArgName("gif")->MinTime(2)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(emptyPicture)->MinTime(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(manyScans)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(pickBehindImport)->Arg(0)->Arg(1)->ArgName("accepted")->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The program itself, started in its decoding mode, as it decodes for its user.
    IsolatedDecoder::setProgram(QStringLiteral(ZEL_DECODER_PROGRAM));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
