// What a large settings store costs the real program, over an emulated K75 on
// a virtual X server of the bench's own: with 1 and with 100 software profiles
// each holding the K75's settings (three hardware profiles of per-key colours,
// some 340 KB a profile), the launch to the first frame, the settings file's
// size, PSS once settled, and for each lighting change (the brightness, one
// step, as on the lighting panel) the CPU time of the interface thread and of
// the whole program (every thread of it and of its child processes) from the
// change until its settings file has been replaced and half a second more.
// The same span with no change is measured too (idle).
//
// The stores are made as a user makes them: the program runs once with the
// K75 until a lighting change has stored the keyboard's settings in its first
// profile; the bench then copies that profile through the program's own
// settings and profiles classes.
//
// Usage: bench_ProfilesStore [--runs N] [--changes N] [--profiles N,N...]
// (default: 3 runs, 5 changes, 1 and 100 profiles). Build it optimised
// (build/test-release) for figures.

#include "ThreadSamples.h"
#include "ZelProcess.h"
#include "desktop/XvfbServer.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 120000;
constexpr int kSettleMs = 5000;
// After the file is replaced: the writer lets go of its snapshot, the main thread of the result.
constexpr int kAfterWriteMs = 500;
constexpr int kWriteTimeoutMs = 60000;
// The keyboard's settings in the first profile make the file at least this large.
constexpr qint64 kKeyboardStoredBytes = 200000;

QString settingsFile(const QString& configHome)
{
    return configHome + QStringLiteral("/Vorlan/ZEL/settings.json");
}

ino_t inodeOf(const QString& path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

qint64 pssKiB(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const auto match = QRegularExpression(QStringLiteral("^Pss:\\s+(\\d+) kB"), QRegularExpression::MultilineOption)
                           .match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

struct CpuSample
{
    qint64 interfaceNs = 0;
    qint64 programNs = 0;
};

CpuSample sampleCpu(qint64 pid)
{
    CpuSample sample;
    for (const qint64 member : processTree(pid)) {
        const QHash<qint64, ThreadSample> threads = sampleThreads(member);
        for (auto it = threads.cbegin(); it != threads.cend(); ++it) {
            sample.programNs += it->cpuNs;
            if (it.key() == pid)
                sample.interfaceNs = it->cpuNs;
        }
    }
    return sample;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T() : values[values.size() / 2];
}

template <typename T>
T largest(const std::vector<T>& values)
{
    return values.empty() ? T() : *std::max_element(values.begin(), values.end());
}

// The program over one emulated K75, with the sandbox's settings.
class Program
{
public:
    Program(const ZelSandbox& sandbox, const QByteArray& display)
    {
        QProcessEnvironment env = sandbox.environment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        env.insert(QStringLiteral("ZEL_EMULATED_KEYBOARDS"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZEL_EMULATED_MODELS"), QString());
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(sandbox.path());
        m_clock.start();
        m_process.start(QStringLiteral(ZEL_EMULATED_BINARY), QStringList());
        m_process.waitForStarted(10000);
    }
    ~Program()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(60000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    qint64 pid() const { return m_process.processId(); }
    // Milliseconds from launch to the first frame; -1 when it did not come.
    qint64 waitForFirstFrame()
    {
        while (m_clock.elapsed() < kStartTimeoutMs && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(5);
            m_err += m_process.readAllStandardError();
            m_process.readAllStandardOutput();
            if (m_err.contains("First frame shown"))
                return m_clock.elapsed();
        }
        return -1;
    }
    void command(const QByteArray& line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(5000);
    }
    // Lets the program run, reading its output so that it never blocks on it.
    void letRun(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            m_process.waitForReadyRead(20);
            m_process.readAllStandardError();
            m_process.readAllStandardOutput();
        }
    }
    bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeoutMs || m_process.state() != QProcess::Running)
                return false;
            letRun(20);
        }
        return true;
    }

private:
    QProcess m_process;
    QElapsedTimer m_clock;
    QByteArray m_err;
};

bool copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// Runs the program once until a lighting change has stored the keyboard's
// settings; the configuration folder it leaves is the seed of every store.
bool makeSeed(const ZelSandbox& sandbox, const QByteArray& display)
{
    const QString file = settingsFile(sandbox.filePath(QStringLiteral("config")));
    Program program(sandbox, display);
    if (program.waitForFirstFrame() < 0)
        return false;
    // The keyboard's lighting is ready some seconds after the window.
    for (int attempt = 0; attempt < 60; ++attempt) {
        program.command("lighting");
        if (program.waitUntil([&file] { return QFileInfo(file).size() >= kKeyboardStoredBytes; }, 2000))
            return true;
    }
    return false;
}

// Copies the first profile until there are count, through the program's own
// classes, with the K75's settings in each.
void copyProfiles(const QString& configHome, int count)
{
    if (count <= 1)
        return;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    {
        Settings settings(std::chrono::hours(1));
        ProfilesController profiles;
        profiles.setSwitchingEnabled(false);
        while (profiles.rowCount() < count) {
            ProfileInfo info = profiles.createProfileInfo(false).value<ProfileInfo>();
            info.title = QStringLiteral("Profile %1").arg(profiles.rowCount() + 1);
            profiles.duplicateProfile(0, info);
        }
        settings.saveSettings();
    }
    qputenv("XDG_CONFIG_HOME", before);
}

struct Change
{
    double interfaceMs = 0;
    double programMs = 0;
    double writtenMs = 0;
};

struct Run
{
    qint64 firstFrameMs = -1;
    qint64 fileBytes = 0;
    qint64 pssKiB = -1;
    std::vector<Change> changes;
    std::vector<Change> idle;
};

// A span like a change's, from the command (or none) until the file is
// replaced (or as long as the last change took) and kAfterWriteMs more.
Change measureSpan(Program& program, const QString& file, bool change, double idleMs)
{
    const ino_t before = inodeOf(file);
    const CpuSample start = sampleCpu(program.pid());
    QElapsedTimer clock;
    clock.start();
    Change span;
    if (change) {
        program.command("lighting");
        if (!program.waitUntil([&] { return inodeOf(file) != before; }, kWriteTimeoutMs))
            return {-1, -1, -1};
        span.writtenMs = double(clock.nsecsElapsed()) / 1e6;
    } else {
        program.letRun(int(idleMs));
    }
    program.letRun(kAfterWriteMs);
    const CpuSample end = sampleCpu(program.pid());
    span.interfaceMs = double(end.interfaceNs - start.interfaceNs) / 1e6;
    span.programMs = double(end.programNs - start.programNs) / 1e6;
    return span;
}

std::optional<Run> measure(const QString& seed, int profiles, int changes, const QByteArray& display)
{
    ZelSandbox sandbox;
    const QString configHome = sandbox.filePath(QStringLiteral("config"));
    if (!copyFolder(seed, configHome))
        return std::nullopt;
    copyProfiles(configHome, profiles);
    const QString file = settingsFile(configHome);

    Run run;
    Program program(sandbox, display);
    run.firstFrameMs = program.waitForFirstFrame();
    if (run.firstFrameMs < 0)
        return std::nullopt;
    program.letRun(kSettleMs);
    run.pssKiB = pssKiB(program.pid());
    for (int i = 0; i < changes; ++i) {
        const Change change = measureSpan(program, file, true, 0);
        if (change.writtenMs < 0)
            return std::nullopt;
        run.changes.push_back(change);
        run.idle.push_back(measureSpan(program, file, false, change.writtenMs));
    }
    run.fileBytes = QFileInfo(file).size();
    return run;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QStringList args = app.arguments().mid(1);
    int runs = 3;
    int changes = 5;
    std::vector<int> profileCounts{1, 100};
    while (args.size() >= 2) {
        if (args[0] == QLatin1String("--runs")) {
            runs = std::max(1, args[1].toInt());
        } else if (args[0] == QLatin1String("--changes")) {
            changes = std::max(1, args[1].toInt());
        } else if (args[0] == QLatin1String("--profiles")) {
            profileCounts.clear();
            for (const QString& count : args[1].split(QLatin1Char(',')))
                profileCounts.push_back(std::max(1, count.toInt()));
        } else {
            break;
        }
        args = args.mid(2);
    }

    TestSupport::XvfbServer xvfb(QStringLiteral("1920x1080x24"));
    if (!xvfb.isRunning()) {
        std::fprintf(stderr, "No X server for the bench: %s\n", qPrintable(xvfb.error()));
        return 1;
    }
    ZelSandbox seedBox;
    if (!makeSeed(seedBox, xvfb.display())) {
        std::fprintf(stderr, "The keyboard's settings were never stored\n");
        return 1;
    }
    const QString seed = seedBox.filePath(QStringLiteral("config"));

    std::map<int, std::vector<Run>> results;
    // Each round measures every count in turn.
    for (int round = 0; round < runs; ++round) {
        for (const int count : profileCounts) {
            if (std::optional<Run> run = measure(seed, count, changes, xvfb.display()))
                results[count].push_back(*run);
            else
                std::fprintf(stderr, "%d profiles: run %d failed\n", count, round + 1);
        }
    }

    double load[3] = {};
    getloadavg(load, 3);
    std::printf("%d runs of %d lighting changes each, rounds in turn; CPU from the scheduler's nanosecond counts of every "
                "thread of the program and its child processes, from the change until the settings file was replaced "
                "and %d ms more; idle: the same span without a change. Load average at the end: %.2f %.2f %.2f.\n",
                runs, changes, kAfterWriteMs, load[0], load[1], load[2]);
    std::printf("%-9s %9s %9s %8s | %-28s | %-28s | %9s\n", "profiles", "file", "frame", "PSS",
                "interface thread, ms/change", "whole program, ms/change", "written");
    std::printf("%-9s %9s %9s %8s | %8s %8s %10s | %8s %8s %10s | %9s\n", "", "MB", "ms", "MiB", "median", "max",
                "idle span", "median", "max", "idle span", "ms");
    bool ok = true;
    for (const int count : profileCounts) {
        const std::vector<Run>& list = results[count];
        if (list.empty()) {
            std::printf("%-9d failed\n", count);
            ok = false;
            continue;
        }
        std::vector<qint64> frames, files, pss;
        std::vector<double> interfaceMs, programMs, writtenMs, idleInterfaceMs, idleProgramMs;
        for (const Run& run : list) {
            frames.push_back(run.firstFrameMs);
            files.push_back(run.fileBytes);
            pss.push_back(run.pssKiB);
            for (const Change& change : run.changes) {
                interfaceMs.push_back(change.interfaceMs);
                programMs.push_back(change.programMs);
                writtenMs.push_back(change.writtenMs);
            }
            for (const Change& idle : run.idle) {
                idleInterfaceMs.push_back(idle.interfaceMs);
                idleProgramMs.push_back(idle.programMs);
            }
        }
        std::printf("%-9d %9.1f %9lld %8.1f | %8.1f %8.1f %10.1f | %8.1f %8.1f %10.1f | %9.0f\n", count,
                    double(median(files)) / 1e6, static_cast<long long>(median(frames)), double(median(pss)) / 1024.0,
                    median(interfaceMs), largest(interfaceMs), median(idleInterfaceMs), median(programMs),
                    largest(programMs), median(idleProgramMs), median(writtenMs));
    }
    return ok ? 0 : 1;
}
