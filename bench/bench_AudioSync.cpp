// CPU of Audio Sync's audio side (the loopback capture and the spectrum
// analyser, as one music-reactive feature holds them) beside cava, a terminal
// music visualiser, on the same sink of a private sound server, side by side:
// ten seconds with a tone playing and ten seconds of silence, several rounds.
// Each figure is CPU milliseconds per second of the process (ours: this bench,
// which does nothing else meanwhile; cava: its process), and the wake-ups per
// second of every thread. cava is used when it is installed; otherwise our
// figures stand alone. A figure to watch, not a test.
//
//   build/release/bench/bench_AudioSync [--runs N]

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioSpectrumService.h"
#include "StageFigures.h"
#include "ThreadSamples.h"
#include "audio/PrivatePulseServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWindowMs = 10000;

struct Usage
{
    double cpuNs = 0;
    double switches = 0;
};

// CPU time and context switches of every thread of a process so far.
Usage usageOf(qint64 pid)
{
    Usage usage;
    for (const ThreadSample& thread : sampleThreads(pid)) {
        usage.cpuNs += double(thread.cpuNs);
        usage.switches += double(thread.switches);
    }
    return usage;
}

struct Figures
{
    double cpuMsPerSecond = 0;
    double wakeupsPerSecond = 0;
};

// Runs the event loop for the window (the analyser's results arrive here) and
// returns each process's use over it.
std::vector<Figures> window(const std::vector<qint64>& pids)
{
    std::vector<Usage> before;
    for (qint64 pid : pids)
        before.push_back(usageOf(pid));
    QElapsedTimer clock;
    clock.start();
    runUntil([&] { return clock.hasExpired(kWindowMs); }, std::chrono::milliseconds(kWindowMs + 1000));
    const double seconds = double(clock.elapsed()) / 1000.0;
    std::vector<Figures> figures;
    for (size_t i = 0; i < pids.size(); ++i) {
        const Usage after = usageOf(pids[i]);
        figures.push_back({(after.cpuNs - before[i].cpuNs) / 1e6 / seconds, (after.switches - before[i].switches) / seconds});
    }
    return figures;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = Bench::runsFrom(argc, argv);
    TestSupport::PrivatePulseServer server;
    if (server.server().isEmpty()) {
        std::fprintf(stderr, "No sound server: %s\n", qPrintable(server.error()));
        return 1;
    }

    auto service = std::make_shared<AudioSpectrumService>(Platform::createAudioLoopbackCapture());
    int updates = 0;
    QObject::connect(service.get(), &AudioSpectrumService::bandsUpdated, [&updates] { ++updates; });

    QTemporaryDir cavaFolder;
    QProcess cava;
    if (!QStandardPaths::findExecutable(QStringLiteral("cava")).isEmpty()) {
        QFile config(cavaFolder.filePath(QStringLiteral("config")));
        config.open(QIODevice::WriteOnly);
        config.write("[input]\nmethod = pulse\nsource = zel_test.monitor\n"
                     "[output]\nmethod = raw\nraw_target = /dev/null\ndata_format = ascii\n");
        config.close();
        cava.setStandardOutputFile(QProcess::nullDevice());
        cava.setStandardErrorFile(QProcess::nullDevice());
        cava.start(QStringLiteral("cava"), {QStringLiteral("-p"), config.fileName()});
        if (!cava.waitForStarted(5000))
            std::fprintf(stderr, "cava did not start\n");
    }
    const bool withCava = cava.state() == QProcess::Running;
    std::vector<qint64> pids{QCoreApplication::applicationPid()};
    if (withCava)
        pids.push_back(cava.processId());

    std::vector<double> ours[2][2];   // [music/silence][cpu/wakeups]
    std::vector<double> theirs[2][2];
    int musicUpdates = 0;
    int silenceUpdates = 0;
    QThread::msleep(1000); // both connected
    for (int round = 0; round < runs; ++round) {
        server.playTone(440.0, 0.5, kWindowMs / 1000.0 + 2.0);
        QThread::msleep(500);
        updates = 0;
        std::vector<Figures> music = window(pids);
        musicUpdates = updates;
        server.waitForToneEnd(10000);
        QThread::msleep(1500); // the bands decay
        updates = 0;
        std::vector<Figures> silence = window(pids);
        silenceUpdates = updates;
        for (int phase = 0; phase < 2; ++phase) {
            const std::vector<Figures>& figures = phase == 0 ? music : silence;
            ours[phase][0].push_back(figures[0].cpuMsPerSecond);
            ours[phase][1].push_back(figures[0].wakeupsPerSecond);
            if (withCava) {
                theirs[phase][0].push_back(figures[1].cpuMsPerSecond);
                theirs[phase][1].push_back(figures[1].wakeupsPerSecond);
            }
        }
    }
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("Medians of %d rounds of %d s each, side by side on one null sink; load average %.2f %.2f %.2f.\n",
                runs, kWindowMs / 1000, load[0], load[1], load[2]);
    std::printf("%-44s %14s %12s\n", "", "CPU ms per s", "wakeups/s");
    std::printf("%-44s %14.2f %12.1f   (%d band updates in the last window)\n", "Audio Sync capture + spectrum, tone",
                median(ours[0][0]), median(ours[0][1]), musicUpdates);
    std::printf("%-44s %14.2f %12.1f   (%d band updates in the last window)\n", "Audio Sync capture + spectrum, silence",
                median(ours[1][0]), median(ours[1][1]), silenceUpdates);
    if (withCava) {
        std::printf("%-44s %14.2f %12.1f\n", "cava, tone", median(theirs[0][0]), median(theirs[0][1]));
        std::printf("%-44s %14.2f %12.1f\n", "cava, silence", median(theirs[1][0]), median(theirs[1][1]));
        cava.terminate();
        cava.waitForFinished(5000);
    } else {
        std::printf("cava is not installed: no figures beside ours\n");
    }
    return 0;
}
