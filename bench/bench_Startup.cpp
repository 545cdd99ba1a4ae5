// Start-up and idle cost of the real program on a desktop of the bench's own:
// a virtual X server with a window manager (openbox, where installed) and a
// session bus. For each program: launch to window mapped, launch to first
// frame (ours says when it has drawn one; other programs only map), PSS and
// its anonymous part once settled, and CPU time and wakeups of each thread
// while idle, each of the program and its child processes together (ours
// keeps the starter of its picture decoding processes; "procs" counts them,
// and a child's threads are listed as "child <name>"). The programs run in turn, round after round, and the medians
// are printed.
//
// Usage: bench_Startup [--runs N] [--rows REGEX] [command|label]...
// Without commands: the program with no device, with emulated keyboards, with
// no device hidden in a system tray, with 1 and with 100 stored profiles, and
// at rest with one emulated device of each model, side by side. --rows keeps
// only our rows whose label matches (for example --rows emulated). Another
// program (a peer) is a command line of its own; bench/startup-peers adds the
// installed ones.

#include "ThreadSamples.h"
#include "ZelProcess.h"
#include "dbus/PrivateDBus.h"
#include "desktop/XEmbedTray.h"
#include "desktop/XvfbServer.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "platform/desktop/X11Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int kDefaultRuns = 5;
// After the window, for scans, pictures and feature initialisation to settle.
constexpr int kSettleMs = 5000;
constexpr int kIdleMs = 10000;
constexpr int kStartTimeoutMs = 60000;

struct Program
{
    QString label;
    QString command;
    QStringList arguments;
    bool ours = false;
    QMap<QString, QString> environment;
    bool needsTray = false;
    // Stored software profiles before the start (0: none stored, the program makes its first).
    int profiles = 0;
};


struct Run
{
    qint64 mappedMs = -1;
    qint64 firstFrameMs = -1;
    qint64 pssKiB = -1;
    qint64 pssAnonKiB = -1;
    int processes = 0;
    // Per child process, by its name and command: PSS and its anonymous part, in KiB.
    std::map<QString, std::pair<qint64, qint64>> children;
    double cpuMsPer10s = 0;
    double wakeupsPer10s = 0;
    // Per thread name: CPU ms and wakeups per 10 s over the idle time.
    std::map<QString, std::pair<double, double>> threads;
};

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T() : values[values.size() / 2];
}

qint64 smapsField(qint64 pid, const char* field)
{
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}


// The threads of every process of the tree; a child's named after the process too.
QHash<qint64, ThreadSample> sampleTree(const QList<qint64>& tree)
{
    QHash<qint64, ThreadSample> threads;
    for (const qint64 member : tree) {
        QHash<qint64, ThreadSample> own = sampleThreads(member);
        for (auto it = own.begin(); it != own.end(); ++it) {
            if (member != tree.first())
                it->name = QStringLiteral("child ") + it->name;
            threads.insert(it.key(), *it);
        }
    }
    return threads;
}

// Whether a top-level window of the process is on screen: a client the window
// manager lists, or a direct child of the root where there is none.
bool windowMapped(Desktop::X11Connection& x11, qint64 pid)
{
    xcb_connection_t* c = x11.handle();
    const quint32 pidAtom = x11.atom("_NET_WM_PID");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, x11.root()), nullptr);
    if (!tree)
        return false;
    std::vector<xcb_window_t> windows;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        windows.push_back(children[i]);
        // Reparenting window managers put clients inside frames.
        if (xcb_query_tree_reply_t* frame = xcb_query_tree_reply(c, xcb_query_tree(c, children[i]), nullptr)) {
            const xcb_window_t* inner = xcb_query_tree_children(frame);
            windows.insert(windows.end(), inner, inner + xcb_query_tree_children_length(frame));
            std::free(frame);
        }
    }
    std::free(tree);
    for (xcb_window_t window : windows) {
        if (x11.cardinalProperty(window, pidAtom, XCB_ATOM_CARDINAL) != std::optional<quint32>(quint32(pid)))
            continue;
        xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (viewable)
            return true;
    }
    return false;
}

// Stores `count` profiles, each with its own picture, where the program will
// read them, through the program's own settings and profiles classes.
void storeProfiles(const QString& configHome, int count)
{
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    const QString application = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    {
        Settings settings(std::chrono::milliseconds(0));
        ProfilesController profiles;
        for (int i = 1; i < count; ++i) {
            ProfileInfo info = profiles.createProfileInfo(false).value<ProfileInfo>();
            info.title = QStringLiteral("Profile %1").arg(i + 1);
            profiles.createProfile(info);
        }
        settings.saveSettings();
    }
    QCoreApplication::setApplicationName(application);
    QCoreApplication::setOrganizationName(organisation);
    qputenv("XDG_CONFIG_HOME", before);
}

class Bench
{
public:
    QString start()
    {
        m_xvfb = std::make_unique<TestSupport::XvfbServer>(QStringLiteral("1920x1080x24"));
        if (!m_xvfb->isRunning())
            return m_xvfb->error();
        qputenv("DISPLAY", m_xvfb->display());
        if (!m_bus.address().isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        m_windowManager.start(QStringLiteral("openbox"), QStringList());
        if (m_windowManager.waitForStarted(5000))
            QThread::msleep(500);
        else
            std::printf("No window manager (openbox): windows are mapped where they ask\n");
        return m_x11.open();
    }

    ~Bench()
    {
        if (m_windowManager.state() != QProcess::NotRunning) {
            m_windowManager.terminate();
            m_windowManager.waitForFinished(5000);
        }
    }

    std::optional<Run> measure(const Program& program)
    {
        std::unique_ptr<TestSupport::XEmbedTray> tray;
        if (program.needsTray) {
            tray = std::make_unique<TestSupport::XEmbedTray>();
            tray->start();
        }
        ZelSandbox sandbox;
        if (program.profiles > 0)
            storeProfiles(sandbox.filePath(QStringLiteral("config")), program.profiles);
        QProcess process;
        QProcessEnvironment env = sandbox.environment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("QT_QUICK_BACKEND"));
        env.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(m_xvfb->display()));
        for (auto it = program.environment.cbegin(); it != program.environment.cend(); ++it)
            env.insert(it.key(), it.value());
        if (!program.ours) {
            // A home of its own that any user may write (the peers may run as another user).
            QFile::setPermissions(sandbox.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                      | QFileDevice::WriteOther | QFileDevice::ExeOther);
            env.insert(QStringLiteral("HOME"), sandbox.path());
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        }
        QString command = program.command;
        QStringList arguments = program.arguments;
        if (m_user) {
            // The same user for every program: setpriv execs, so the process
            // measured is the program itself.
            chownTree(sandbox.path(), m_user->uid, m_user->gid);
            env.insert(QStringLiteral("HOME"), sandbox.path());
            arguments = QStringList{QStringLiteral("--reuid=%1").arg(m_user->uid),
                                    QStringLiteral("--regid=%1").arg(m_user->gid), QStringLiteral("--clear-groups"),
                                    command} + arguments;
            command = QStringLiteral("setpriv");
        }
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(sandbox.path());
        process.setProcessChannelMode(QProcess::SeparateChannels);

        Run run;
        QElapsedTimer clock;
        clock.start();
        process.start(command, arguments);
        if (!process.waitForStarted(10000))
            return std::nullopt;
        const qint64 pid = process.processId();
        QByteArray err;
        // The window hidden in the tray is never mapped: its first frame does not come either.
        const bool expectWindow = !program.arguments.contains(QStringLiteral("--minimized"));
        while (clock.elapsed() < kStartTimeoutMs && process.state() == QProcess::Running) {
            process.waitForReadyRead(5);
            err += process.readAllStandardError();
            process.readAllStandardOutput();
            if (run.mappedMs < 0 && windowMapped(m_x11, pid))
                run.mappedMs = clock.elapsed();
            if (program.ours && run.firstFrameMs < 0 && err.contains("First frame shown"))
                run.firstFrameMs = clock.elapsed();
            const bool started = program.ours ? err.contains(expectWindow ? "First frame shown" : "Start event loop")
                                              : run.mappedMs >= 0;
            if (started && (!expectWindow || run.mappedMs >= 0))
                break;
        }
        if (process.state() != QProcess::Running || (expectWindow && run.mappedMs < 0)) {
            std::fprintf(stderr, "%s: no window\n%s\n", qPrintable(program.label), err.constData());
            return std::nullopt;
        }
        QThread::msleep(kSettleMs);
        const QList<qint64> tree = processTree(pid);
        run.processes = tree.size();
        run.pssKiB = smapsField(pid, "Pss");
        run.pssAnonKiB = smapsField(pid, "Pss_Anon");
        for (const qint64 child : tree.mid(1)) {
            const qint64 pss = qMax<qint64>(0, smapsField(child, "Pss"));
            const qint64 anon = qMax<qint64>(0, smapsField(child, "Pss_Anon"));
            run.pssKiB += pss;
            run.pssAnonKiB += anon;
            QFile command(QStringLiteral("/proc/%1/cmdline").arg(child));
            const QString name = command.open(QIODevice::ReadOnly)
                                     ? QString::fromLocal8Bit(command.readAll().replace('\0', ' ').trimmed())
                                     : QString::number(child);
            auto& figures = run.children[name.section(QLatin1Char('/'), -1)];
            figures.first += pss;
            figures.second += anon;
        }

        const QHash<qint64, ThreadSample> before = sampleTree(tree);
        QElapsedTimer idle;
        idle.start();
        QThread::msleep(kIdleMs);
        const QHash<qint64, ThreadSample> after = sampleTree(tree);
        const double seconds = idle.elapsed() / 1000.0;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const ThreadSample start = before.value(it.key());
            const double cpuMs = double(it->cpuNs - start.cpuNs) / 1e6;
            const double wakeups = double(it->wakeups - start.wakeups) * 10.0 / seconds;
            auto& thread = run.threads[it->name];
            thread.first += cpuMs * 10.0 / seconds;
            thread.second += wakeups;
            run.cpuMsPer10s += cpuMs * 10.0 / seconds;
            run.wakeupsPer10s += wakeups;
        }

        ::kill(pid_t(pid), SIGTERM);
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(5000);
        }
        return run;
    }

    // As root, every program runs as "nobody" (some peers refuse to run as
    // root); otherwise as the user running the bench.
    void runAsUnprivilegedUser()
    {
        if (geteuid() != 0)
            return;
        if (const passwd* user = getpwnam("nobody"))
            m_user = User{user->pw_uid, user->pw_gid};
    }
    QString userName() const { return m_user ? QStringLiteral("nobody") : QString::fromLocal8Bit(qgetenv("USER")); }

private:
    struct User
    {
        uid_t uid;
        gid_t gid;
    };

    static void chownTree(const QString& path, uid_t uid, gid_t gid)
    {
        if (::chown(QFile::encodeName(path).constData(), uid, gid) != 0)
            return;
        const QDir dir(path);
        for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (entry.isDir() && !entry.isSymLink())
                chownTree(entry.filePath(), uid, gid);
            else
                ::lchown(QFile::encodeName(entry.filePath()).constData(), uid, gid);
        }
    }

    std::optional<User> m_user;
    std::unique_ptr<TestSupport::XvfbServer> m_xvfb;
    PrivateDBus m_bus;
    QProcess m_windowManager;
    Desktop::X11Connection m_x11;
};

void printSummary(const Program& program, const std::vector<Run>& runs)
{
    std::vector<qint64> mapped, frame, pss, anon;
    std::vector<int> processes;
    std::vector<double> cpu, wakeups;
    std::map<QString, std::pair<std::vector<double>, std::vector<double>>> threads;
    std::map<QString, std::pair<std::vector<qint64>, std::vector<qint64>>> children;
    for (const Run& run : runs) {
        for (const auto& [name, figures] : run.children) {
            children[name].first.push_back(figures.first);
            children[name].second.push_back(figures.second);
        }
        mapped.push_back(run.mappedMs);
        frame.push_back(run.firstFrameMs);
        pss.push_back(run.pssKiB);
        anon.push_back(run.pssAnonKiB);
        processes.push_back(run.processes);
        cpu.push_back(run.cpuMsPer10s);
        wakeups.push_back(run.wakeupsPer10s);
        for (const auto& [name, figures] : run.threads) {
            threads[name].first.push_back(figures.first);
            threads[name].second.push_back(figures.second);
        }
    }
    const auto ms = [](qint64 value) { return value < 0 ? QStringLiteral("-") : QString::number(value); };
    std::printf("%-34s %8s %8s %5d %9.1f %9.1f %10.1f %9.1f\n", qPrintable(program.label),
                qPrintable(ms(median(mapped))), qPrintable(ms(median(frame))), median(processes), median(pss) / 1024.0,
                median(anon) / 1024.0, median(cpu), median(wakeups));
    for (const auto& [name, figures] : children) {
        std::printf("    child %-48s %9.1f %9.1f\n", qPrintable(name.left(48)), median(figures.first) / 1024.0,
                    median(figures.second) / 1024.0);
    }
    for (const auto& [name, figures] : threads) {
        const double threadCpu = median(figures.first);
        const double threadWakeups = median(figures.second);
        if (threadCpu > 0 || threadWakeups > 0)
            std::printf("    thread %-25s %54.1f %9.1f\n", qPrintable(name), threadCpu, threadWakeups);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = kDefaultRuns;
    QRegularExpression rows;
    for (;;) {
        if (args.size() >= 2 && args[0] == QLatin1String("--runs"))
            runs = std::max(1, args[1].toInt());
        else if (args.size() >= 2 && args[0] == QLatin1String("--rows"))
            rows.setPattern(args[1]);
        else
            break;
        args = args.mid(2);
    }
    if (!rows.isValid()) {
        std::fprintf(stderr, "--rows: %s\n", qPrintable(rows.errorString()));
        return 2;
    }

    std::vector<Program> programs;
    programs.push_back({QStringLiteral("Zelmar, no device"), QStringLiteral(ZEL_BINARY), {}, true, {}, false});
#ifdef ZEL_EMULATED_BINARY
    programs.push_back({QStringLiteral("Zelmar, 4 emulated keyboards"), QStringLiteral(ZEL_EMULATED_BINARY), {}, true,
                        {}, false});
#endif
    programs.push_back({QStringLiteral("Zelmar, no device, in the tray"), QStringLiteral(ZEL_BINARY),
                        {QStringLiteral("--minimized")}, true, {}, true});
    programs.push_back({QStringLiteral("Zelmar, no device, 1 profile"), QStringLiteral(ZEL_BINARY), {}, true, {}, false, 1});
    programs.push_back(
        {QStringLiteral("Zelmar, no device, 100 profiles"), QStringLiteral(ZEL_BINARY), {}, true, {}, false, 100});
#ifdef ZEL_EMULATED_BINARY
    // At rest with one device of each model, beside one of the keyboards that
    // wake nothing (the emulated dongles report their partner linked).
    const std::pair<const char*, const char*> models[] = {
        {"K75", "K75"}, {"K87W", "K87W"}, {"D87", "D87, K87W linked"}, {"V65", "V65"},
        {"M5", "M5"},   {"M3", "M3"},     {"B7", "B7"},                {"B7D", "B7D, B7 linked"}};
    for (const auto& [model, label] : models) {
        // The keyboards come by count, every other model by name.
        const bool keyboard = qstrcmp(model, "K75") == 0;
        QMap<QString, QString> environment;
        environment.insert(QStringLiteral("ZEL_EMULATED_KEYBOARDS"), QString::number(keyboard ? 1 : 0));
        environment.insert(QStringLiteral("ZEL_EMULATED_MODELS"), keyboard ? QString() : QString::fromLatin1(model));
        programs.push_back({QStringLiteral("Zelmar, emulated %1").arg(QLatin1String(label)),
                            QStringLiteral(ZEL_EMULATED_BINARY), {}, true, environment, false});
    }
#endif
    if (!rows.pattern().isEmpty()) {
        const auto unwanted = [&rows](const Program& program) {
            return program.ours && !rows.match(program.label).hasMatch();
        };
        programs.erase(std::remove_if(programs.begin(), programs.end(), unwanted), programs.end());
    }
    for (const QString& arg : args) {
        const QStringList parts = arg.split(QLatin1Char('|'));
        QStringList command = QProcess::splitCommand(parts.value(0));
        if (command.isEmpty())
            continue;
        const QString executable = command.takeFirst();
        programs.push_back({parts.value(1, executable), executable, command, false, {}, false});
    }

    Bench bench;
    bench.runAsUnprivilegedUser();
    if (const QString error = bench.start(); !error.isEmpty()) {
        std::fprintf(stderr, "No desktop for the bench: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<std::vector<Run>> results(programs.size());
    // Each round starts one program further on, so that none is always the
    // first after a quiet machine or always the one after another's exit.
    for (int round = 0; round < runs; ++round) {
        for (size_t step = 0; step < programs.size(); ++step) {
            const size_t i = (size_t(round) + step) % programs.size();
            if (std::optional<Run> run = bench.measure(programs[i]))
                results[i].push_back(*run);
        }
    }
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("Medians of %d runs in rotating order, every program as user %s; idle over %d s, %d s after the "
                "window; CPU from the scheduler's nanosecond counts; wakeups are the sleeps each thread woke from "
                "(preemptions left out). Load average at the end: %.2f %.2f %.2f.\n",
                runs, qPrintable(bench.userName()), kIdleMs / 1000, kSettleMs / 1000, load[0], load[1], load[2]);
    std::printf("%-34s %8s %8s %5s %9s %9s %10s %9s\n", "program", "mapped", "frame", "procs", "PSS", "anon", "CPU",
                "wakeups");
    std::printf("%-34s %8s %8s %5s %9s %9s %10s %9s\n", "", "ms", "ms", "", "MiB", "MiB", "ms/10 s", "per 10 s");
    bool ok = true;
    for (size_t i = 0; i < programs.size(); ++i) {
        if (results[i].empty()) {
            std::printf("%-34s failed\n", qPrintable(programs[i].label));
            ok = false;
            continue;
        }
        printSummary(programs[i], results[i]);
    }
    return ok ? 0 : 1;
}
