#include "ScopedEnvironment.h"
#include "kits/log/LogPipeline.h"
#include "kits/singleinstance/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <optional>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using SingleInstance::Instance;
using TestSupport::ScopedEnvironment;

namespace {

constexpr uid_t kNobody = 65534;

mode_t modeOf(const QString& path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// Whether a process of another account (nobody) can connect to the socket.
// Needs root to become that account; nullopt without.
std::optional<bool> otherUserConnects(const QString& socketPath)
{
    if (::geteuid() != 0)
        return std::nullopt;
    const QByteArray path = QFile::encodeName(socketPath);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        ::_exit(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

// A process planted beside the lock: it runs as the given account (root can
// become any), optionally listens on a socket path, and reports the bytes each
// connection brought. It is killed, by its id, when the object goes.
class PlantedProcess
{
public:
    PlantedProcess(uid_t uid, const QString& socketPath = {})
    {
        int ready[2];
        int report[2];
        if (::pipe(ready) != 0 || ::pipe2(report, O_NONBLOCK) != 0)
            return;
        const QByteArray path = QFile::encodeName(socketPath);
        m_pid = ::fork();
        if (m_pid == 0) {
            if (uid != ::geteuid() && (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
                ::_exit(2);
            int server = -1;
            if (!path.isEmpty()) {
                server = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
                if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || ::listen(server, 4) != 0)
                    ::_exit(3);
            }
            (void)!::write(ready[1], "r", 1);
            for (;;) {
                if (server < 0) {
                    ::pause();
                    continue;
                }
                const int peer = ::accept(server, nullptr, nullptr);
                char buffer[64];
                int received = 0;
                pollfd wait{peer, POLLIN, 0};
                while (::poll(&wait, 1, 2000) > 0) {
                    const ssize_t n = ::read(peer, buffer, sizeof(buffer));
                    if (n <= 0)
                        break;
                    received += int(n);
                }
                ::close(peer);
                const char count = char(std::min(received, 127));
                (void)!::write(report[1], &count, 1);
            }
        }
        ::close(ready[1]);
        ::close(report[1]);
        char byte = 0;
        m_started = m_pid > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        m_report = report[0];
    }
    ~PlantedProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_report >= 0)
            ::close(m_report);
    }
    PlantedProcess(const PlantedProcess&) = delete;
    PlantedProcess& operator=(const PlantedProcess&) = delete;

    bool started() const { return m_started; }
    pid_t pid() const { return m_pid; }
    // The bytes of each connection that has ended so far.
    QList<int> connections() const
    {
        char count = 0;
        while (::read(m_report, &count, 1) == 1)
            m_connections.append(count);
        return m_connections;
    }

private:
    pid_t m_pid = -1;
    int m_report = -1;
    bool m_started = false;
    mutable QList<int> m_connections;
};

// A lock file as a live instance leaves it, naming pid.
void writeLock(const QString& path, qint64 pid)
{
    QFile lock(path);
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lock.write(QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
               + QSysInfo::machineHostName().toUtf8() + '\n');
}

QString cacheFallback(const QString& cache)
{
    return QDir(cache).filePath(QStringLiteral("zelmar-runtime-") + QSysInfo::machineHostName());
}

void chownToNobody(const QString& path)
{
    QVERIFY(::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0);
}

// The test's own process as another account (nobody) while the object lives:
// the user of the instances made meanwhile, who cannot remove what root plants.
// Needs root, which it returns to.
class AsNobody
{
public:
    AsNobody()
    {
        m_switched = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        // A change of the effective user leaves the process undumpable, which
        // hands its /proc entry to root; the lock's holder must read as the user.
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    ~AsNobody()
    {
        if (::seteuid(0) != 0 || ::setegid(0) != 0)
            qFatal("Cannot return to root");
        ::prctl(PR_SET_DUMPABLE, 1);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

    bool switched() const { return m_switched; }

private:
    bool m_switched = false;
};

} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

    SingleInstance::Settings settingsIn(const QTemporaryDir& dir, std::chrono::milliseconds timeout = 1000ms)
    {
        SingleInstance::Settings settings;
        settings.options = SingleInstance::Option::SecondaryNotification | SingleInstance::Option::ExcludeAppVersion
                           | SingleInstance::Option::ExcludeAppPath;
        settings.timeout = timeout;
        settings.directory = dir.path();
        return settings;
    }

    // Where instances in dir put their lock and socket.
    std::pair<QString, QString> lockAndSocketIn(const QTemporaryDir& dir)
    {
        Instance probe(settingsIn(dir));
        return {probe.lockFilePath(), probe.socketPath()};
    }

    // Sends bytes as a peer would, then closes.
    static void sendRaw(const QString& socketPath, const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        QVERIFY(socket.waitForConnected(1000));
        socket.write(bytes);
        // A large payload only drains while the primary's loop reads it.
        while (socket.bytesToWrite() > 0 && socket.state() == QLocalSocket::ConnectedState) {
            socket.waitForBytesWritten(10);
            QCoreApplication::processEvents();
        }
        socket.disconnectFromServer();
    }

private slots:
    void secondaryNotifiesThePrimary()
    {
        QTemporaryDir dir;
        Instance primary(settingsIn(dir));
        QVERIFY(primary.isPrimary());
        QSignalSpy started(&primary, &Instance::instanceStarted);

        Instance secondary(settingsIn(dir));
        QVERIFY(secondary.isSecondary());
        QVERIFY(started.wait(2000));
        QTest::qWait(50);
        QCOMPARE(started.count(), 1);

        // A second secondary is another notification.
        Instance third(settingsIn(dir));
        QVERIFY(third.isSecondary());
        QVERIFY(started.wait(2000));
    }

    void onlyTheShowRequestIsHonoured_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("other command") << QByteArray("quit\n");
        QTest::newRow("request with trailing bytes") << Instance::kShowRequest + "--logs /etc/passwd";
        QTest::newRow("truncated request") << Instance::kShowRequest.left(4);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("large blob") << QByteArray(1 << 20, 'x');
    }

    void onlyTheShowRequestIsHonoured()
    {
        QFETCH(QByteArray, payload);
        QTemporaryDir dir;
        Instance primary(settingsIn(dir));
        QSignalSpy started(&primary, &Instance::instanceStarted);

        sendRaw(primary.socketPath(), payload);
        QVERIFY(!started.wait(300));

        // The primary still serves well-behaved peers afterwards.
        sendRaw(primary.socketPath(), Instance::kShowRequest);
        QVERIFY(started.wait(2000));
        QCOMPARE(started.count(), 1);
    }

    // At its time-out the primary hangs up on a peer that keeps the connection
    // open; a complete request that has arrived by then still counts.
    void lingeringPeer_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("honoured");
        QTest::addColumn<QString>("warning");
        QTest::newRow("nothing") << QByteArray() << false << "sent no request in time";
        QTest::newRow("part of the request") << Instance::kShowRequest.left(4) << false
                                             << "did not finish its request in time";
        QTest::newRow("the whole request") << Instance::kShowRequest << true << QString();
    }

    void lingeringPeer()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, honoured);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        Instance primary(settingsIn(dir, 100ms));
        QSignalSpy started(&primary, &Instance::instanceStarted);
        Log::LogCapture capture;

        QLocalSocket socket;
        socket.connectToServer(primary.socketPath());
        QVERIFY(socket.waitForConnected(1000));
        socket.write(sent);
        socket.flush();
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 2000);
        QTest::qWait(20);
        QCOMPARE(started.count(), honoured ? 1 : 0);
        if (!warning.isEmpty())
            QVERIFY(capture.contains(Log::Severity::Warning, warning));
    }

    // A primary whose loop is busy for longer than the time-out right after it
    // accepted a peer (a slow start-up) finds the time-out and the request due
    // together; the request that waits is still honoured, once for each peer.
    void stalledPrimaryStillShowsItsWindow_data()
    {
        QTest::addColumn<int>("secondaries");
        QTest::newRow("one") << 1;
        QTest::newRow("five quick ones") << 5;
    }

    void stalledPrimaryStillShowsItsWindow()
    {
        QFETCH(int, secondaries);
        constexpr auto kTimeout = 100ms;
        QTemporaryDir dir;
        Instance primary(settingsIn(dir, kTimeout));
        QSignalSpy started(&primary, &Instance::instanceStarted);
        auto* server = primary.findChild<QLocalServer*>();
        QVERIFY(server);
        bool stalled = false;
        // Runs after the primary's own handler has accepted the connection.
        connect(server, &QLocalServer::newConnection, this, [&] {
            if (!std::exchange(stalled, true))
                QThread::msleep(4 * kTimeout.count());
        });

        std::atomic<int> secondariesDone{0};
        std::thread starts([&] {
            for (int i = 0; i < secondaries; ++i) {
                Instance secondary(settingsIn(dir));
                if (secondary.isSecondary())
                    ++secondariesDone;
            }
        });
        // A failed check returns early; the thread is joined all the same.
        const auto joinStarts = qScopeGuard([&] { starts.join(); });
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), secondaries, 5000);
        QVERIFY(stalled);
        QTest::qWait(50);
        QCOMPARE(started.count(), secondaries);
        QTRY_COMPARE(secondariesDone.load(), secondaries);
    }

    void primaryGoneMakesTheNextStartPrimary()
    {
        QTemporaryDir dir;
        {
            Instance first(settingsIn(dir));
            QVERIFY(first.isPrimary());
        }
        Instance next(settingsIn(dir));
        QVERIFY(next.isPrimary());
    }

    void staleLockOfADeadProcessIsTakenOver()
    {
        QTemporaryDir dir;
        const auto [lockPath, socketPath] = lockAndSocketIn(dir);
        // What a killed primary leaves: a lock naming a process that is gone, and
        // its socket file.
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        QVERIFY(gone.waitForFinished());
        const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
        writeLock(lockPath, deadPid);
        QFile leftover(socketPath);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();

        Instance recovered(settingsIn(dir));
        QVERIFY(recovered.isPrimary());
        QSignalSpy started(&recovered, &Instance::instanceStarted);
        Instance secondary(settingsIn(dir));
        QVERIFY(secondary.isSecondary());
        QVERIFY(started.wait(2000));
    }

    // Without a folder in the settings, each user's runtime folder holds its own
    // lock and socket: two runtime folders, as two users have, give two primaries.
    void eachRuntimeFolderHasItsOwnPrimary()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        ScopedEnvironment env;
        auto inFolder = [&env](const QTemporaryDir& dir) {
            env.set("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
            SingleInstance::Settings settings;
            settings.options = SingleInstance::Option::SecondaryNotification;
            return std::make_unique<Instance>(settings);
        };
        const auto firstUser = inFolder(first);
        const auto secondUser = inFolder(second);
        QVERIFY(firstUser->isPrimary());
        QVERIFY(secondUser->isPrimary());
        QCOMPARE(QFileInfo(firstUser->socketPath()).path(), first.path());
        QCOMPARE(QFileInfo(secondUser->lockFilePath()).path(), second.path());

        // A later start of the first user hands over to the first user's primary only.
        QSignalSpy firstStarted(firstUser.get(), &Instance::instanceStarted);
        QSignalSpy secondStarted(secondUser.get(), &Instance::instanceStarted);
        QVERIFY(inFolder(first)->isSecondary());
        QVERIFY(firstStarted.wait(2000));
        QCOMPARE(secondStarted.count(), 0);
    }

    // The runtime folder is used only when it is the user's own and closed to
    // others; otherwise a private folder of the user's own in the temporary folder.
    void runtimeFolderMustBePrivate_data()
    {
        QTest::addColumn<QString>("runtime"); // under the test's folder; empty: not set
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("used");
        QTest::newRow("private") << "run" << 0700 << true;
        QTest::newRow("empty") << QString() << 0 << false;
        QTest::newRow("missing, made") << "missing" << 0 << true;
        QTest::newRow("missing with its parent") << "gone/run" << 0 << false;
        QTest::newRow("open to everyone") << "run" << 01777 << false;
        QTest::newRow("readable by the group") << "run" << 0750 << false;
        QTest::newRow("a link to a private folder") << "link" << 0700 << false;
    }

    void runtimeFolderMustBePrivate()
    {
        QFETCH(QString, runtime);
        QFETCH(int, mode);
        QFETCH(bool, used);
        QTemporaryDir root;
        const QString run = root.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkdir(run));
        QVERIFY(::chmod(QFile::encodeName(run).constData(), mode ? mode : 0700) == 0);
        QVERIFY(QFile::link(run, root.filePath(QStringLiteral("link"))));
        ScopedEnvironment env;
        env.set("XDG_CACHE_HOME", QFile::encodeName(root.filePath(QStringLiteral("cache"))));
        env.set("XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : QFile::encodeName(root.filePath(runtime)));

        const QString folder = SingleInstance::privateDirectory();
        const QString fallback = cacheFallback(root.filePath(QStringLiteral("cache")));
        QCOMPARE(folder, used ? root.filePath(runtime) : fallback);
        QCOMPARE(modeOf(folder) & 07777, mode_t(0700));
        Instance primary(SingleInstance::Settings{});
        QVERIFY(primary.isPrimary());
        QCOMPARE(QFileInfo(primary.socketPath()).path(), folder);
    }

    // Without a runtime folder the lock lives in the user's cache folder, which
    // no other account can reach: whatever another account puts at the
    // temporary folder's old place leaves the user with a working lock.
    void plantedTemporaryFolderLeavesAWorkingLock_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::newRow("folder of another account") << "folder";
        QTest::newRow("link to another account's folder") << "link";
        QTest::newRow("file") << "file";
    }

    void plantedTemporaryFolderLeavesAWorkingLock()
    {
        QFETCH(QString, planted);
        QTemporaryDir root;
        const QString temporary = root.filePath(QStringLiteral("tmp"));
        const QString others = root.filePath(QStringLiteral("others"));
        QVERIFY(QDir().mkdir(temporary) && QDir().mkdir(others));
        QVERIFY(::chmod(QFile::encodeName(temporary).constData(), 01777) == 0);
        const QString place = QDir(temporary).filePath(QStringLiteral("zel-runtime-%1").arg(::geteuid()));
        if (planted == "folder")
            QVERIFY(QDir().mkdir(place));
        else if (planted == "link")
            QVERIFY(QFile::link(others, place));
        else
            QVERIFY(QFile(place).open(QIODevice::WriteOnly));
        if (::geteuid() == 0) {
            QVERIFY(::lchown(QFile::encodeName(place).constData(), kNobody, kNobody) == 0);
            QVERIFY(::chown(QFile::encodeName(others).constData(), kNobody, kNobody) == 0);
        }
        ScopedEnvironment env;
        env.set("TMPDIR", QFile::encodeName(temporary));
        env.set("XDG_RUNTIME_DIR", QByteArray());
        env.set("XDG_CACHE_HOME", QByteArray());
        env.set("HOME", QFile::encodeName(root.filePath(QStringLiteral("home"))));

        const QString folder = root.filePath(QStringLiteral("home/.cache/zelmar-runtime-")) + QSysInfo::machineHostName();
        QCOMPARE(SingleInstance::privateDirectory(), folder);
        QCOMPARE(modeOf(root.filePath(QStringLiteral("home/.cache"))) & 07777, mode_t(0700));
        QCOMPARE(modeOf(folder) & 07777, mode_t(0700));
        SingleInstance::Settings settings;
        settings.options = SingleInstance::Option::SecondaryNotification;
        Instance first(settings);
        QVERIFY(first.isPrimary());
        QCOMPARE(QFileInfo(first.lockFilePath()).path(), folder);
        QSignalSpy started(&first, &Instance::instanceStarted);
        Instance second(settings);
        QVERIFY(second.isSecondary());
        QVERIFY(started.wait(2000));
        QCOMPARE(QDir(others).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // The user's own fallback folder, opened up since, is closed again and
    // rid of what other accounts put there; the running instance's lock and
    // socket stay, and a later start hands over to it. One that belongs to
    // another account is not used at all, and the start goes on without a
    // lock rather than meeting others there.
    void cacheFallbackFolderIsTheUsersOwn_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("others may read") << 0755;
        QTest::newRow("others may write") << 0777;
    }

    void cacheFallbackFolderIsTheUsersOwn()
    {
        QFETCH(int, mode);
        QTemporaryDir cache;
        ScopedEnvironment env;
        env.set("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        env.set("XDG_RUNTIME_DIR", QByteArray());
        const QString fallback = cacheFallback(cache.path());
        SingleInstance::Settings settings = settingsIn(cache);
        settings.directory.clear();
        Instance primary(settings);
        QVERIFY(primary.isPrimary());
        QCOMPARE(QFileInfo(primary.lockFilePath()).path(), fallback);
        QSignalSpy started(&primary, &Instance::instanceStarted);

        QVERIFY(::chmod(QFile::encodeName(fallback).constData(), mode_t(mode)) == 0);
        QStringList planted;
        if (::geteuid() == 0) {
            QVERIFY(QDir(fallback).mkdir(QStringLiteral("planted")));
            QVERIFY(QFile(QDir(fallback).filePath(QStringLiteral("zel-si-planted.lock"))).open(QIODevice::WriteOnly));
            QVERIFY(QFile::link(QStringLiteral("/"), QDir(fallback).filePath(QStringLiteral("zel-si-planted.sock"))));
            for (const char* name : {"planted", "zel-si-planted.lock", "zel-si-planted.sock"}) {
                planted.append(QLatin1String(name));
                chownToNobody(QDir(fallback).filePath(QLatin1String(name)));
            }
        }
        const QStringList own{QFileInfo(primary.lockFilePath()).fileName(), QFileInfo(primary.socketPath()).fileName()};
        {
            Log::LogCapture capture;
            Instance second(settings);
            QVERIFY(second.isSecondary());
            QVERIFY(!second.primaryUnreachable());
            QVERIFY(started.wait(2000));
            QVERIFY(capture.contains(Log::Severity::Warning, "was open to others: closed"));
            QCOMPARE(capture.count(QStringLiteral("of another account from the instance folder")), planted.size());
        }
        QCOMPARE(modeOf(fallback) & 07777, mode_t(0700));
        QStringList left = QDir(fallback).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.sort();
        QStringList expected = own;
        expected.sort();
        QCOMPARE(left, expected);

        if (::geteuid() != 0)
            QSKIP("Handing the folder to another account needs root");
        QVERIFY(::chown(QFile::encodeName(fallback).constData(), kNobody, kNobody) == 0);
        Log::LogCapture capture;
        QCOMPARE(SingleInstance::privateDirectory(), QString());
        QVERIFY(capture.contains(Log::Severity::Warning, "is not the user's own private folder"));
        Instance first(SingleInstance::Settings{});
        Instance second(SingleInstance::Settings{});
        QVERIFY(first.isPrimary());
        QVERIFY(second.isPrimary());
        QVERIFY(first.lockFilePath().isEmpty());
    }

    // A cache folder that others may write to could have the fallback folder
    // swapped under the user: it is not used, and the start runs without a lock.
    void cacheFolderOthersMayWriteToIsNotUsed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<uid_t>("owner");
        QTest::addColumn<gid_t>("group"); // the test's own when -1
        QTest::addColumn<bool>("link");    // XDG_CACHE_HOME a link to the folder
        QTest::addColumn<bool>("used");
        const uid_t self = ::geteuid();
        const gid_t own = gid_t(-1);
        QTest::newRow("private") << 0700 << self << own << false << true;
        QTest::newRow("readable by all") << 0755 << self << own << false << true;
        QTest::newRow("a link to the user's folder") << 0755 << self << own << true << true;
        QTest::newRow("writable by all") << 0777 << self << own << false << false;
        QTest::newRow("writable by all, sticky") << 01777 << self << own << false << false;
        QTest::newRow("a link to a folder writable by all") << 01777 << self << own << true << false;
        QTest::newRow("another account's") << 0700 << kNobody << own << false << false;
        QTest::newRow("writable by a group of others") << 0770 << self << gid_t(kNobody) << false << false;
    }

    void cacheFolderOthersMayWriteToIsNotUsed()
    {
        QFETCH(int, mode);
        QFETCH(uid_t, owner);
        QFETCH(gid_t, group);
        QFETCH(bool, link);
        QFETCH(bool, used);
        if ((owner != ::geteuid() || group != gid_t(-1)) && ::geteuid() != 0)
            QSKIP("Handing the folder to another account needs root");
        QTemporaryDir root;
        const QString cache = root.filePath(QStringLiteral("cache"));
        QVERIFY(QDir().mkdir(cache));
        QVERIFY(::chown(QFile::encodeName(cache).constData(), owner, group) == 0);
        QVERIFY(::chmod(QFile::encodeName(cache).constData(), mode) == 0);
        const QString named = link ? root.filePath(QStringLiteral("link")) : cache;
        if (link)
            QVERIFY(QFile::link(cache, named));
        ScopedEnvironment env;
        env.set("XDG_CACHE_HOME", QFile::encodeName(named));
        env.set("XDG_RUNTIME_DIR", QByteArray());

        Log::LogCapture capture;
        QCOMPARE(SingleInstance::privateDirectory(), used ? cacheFallback(named) : QString());
        if (used)
            return;
        QVERIFY(capture.contains(Log::Severity::Warning, "is not the user's own, or others may write to it"));
        QVERIFY(!QFileInfo::exists(cacheFallback(cache)));
        Instance start(SingleInstance::Settings{});
        QVERIFY(start.isPrimary());
        QVERIFY(start.lockFilePath().isEmpty());
    }

    // A lock that another account made a folder of, with something in it, while
    // the user's folder was open to others: the user cannot remove it, and it
    // never stands for the user's running instance. The next start opens its
    // window, in a new folder where the single instance works again; in a folder
    // the caller named it runs on its own and says so.
    void unremovableLockOfAnotherAccountLetsTheStartRun_data()
    {
        QTest::addColumn<bool>("given");       // a folder named in the settings, else the cache fallback
        QTest::addColumn<bool>("stillOpen");   // the folder still open to others, else closed since
        QTest::newRow("cache folder still open") << false << true;
        QTest::newRow("cache folder closed since") << false << false;
        QTest::newRow("a given folder") << true << false;
    }

    void unremovableLockOfAnotherAccountLetsTheStartRun()
    {
        QFETCH(bool, given);
        QFETCH(bool, stillOpen);
        if (::geteuid() != 0)
            QSKIP("Planting what the user cannot remove needs another account: root, acting as nobody");
        QTemporaryDir root;
        QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
        const QString cache = root.filePath(QStringLiteral("cache"));
        const QString probe = root.filePath(QStringLiteral("probe"));
        const QString folder = given ? root.filePath(QStringLiteral("given")) : cacheFallback(cache);
        for (const QString& path : {cache, probe, folder}) {
            QVERIFY(QDir().mkpath(path));
            chownToNobody(path);
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0700) == 0);
        }
        ScopedEnvironment env;
        env.set("XDG_CACHE_HOME", QFile::encodeName(cache));
        env.set("XDG_RUNTIME_DIR", QByteArray());
        SingleInstance::Settings settings;
        settings.options = SingleInstance::Option::SecondaryNotification;
        settings.directory = given ? folder : QString();
        QString lockName;
        {
            AsNobody user;
            QVERIFY(user.switched());
            SingleInstance::Settings probing = settings;
            probing.directory = probe;
            lockName = QFileInfo(Instance(probing).lockFilePath()).fileName();
        }
        // Planted by another account (root) while the folder was open.
        const QString planted = QDir(folder).filePath(lockName);
        QVERIFY(QDir().mkdir(planted));
        QVERIFY(QFile(QDir(planted).filePath(QStringLiteral("kept"))).open(QIODevice::WriteOnly));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), stillOpen ? 0777 : 0700) == 0);

        {
            AsNobody user;
            QVERIFY(user.switched());
            Log::LogCapture capture;
            Instance first(settings);
            QVERIFY(first.isPrimary());
            if (given) {
                QVERIFY(capture.contains(Log::Severity::Warning,
                                         "cannot be removed: running without a single instance"));
                QVERIFY(Instance(settings).isPrimary());
                return;
            }
            QVERIFY(capture.contains(Log::Severity::Warning, "set aside as"));
            QCOMPARE(QFileInfo(first.lockFilePath()).path(), folder);
            QCOMPARE(modeOf(folder) & 07777, mode_t(0700));
            QSignalSpy started(&first, &Instance::instanceStarted);
            Instance second(settings);
            QVERIFY(second.isSecondary());
            QVERIFY(started.wait(2000));
        }
        // What the other account planted stays where it was set aside.
        const QStringList aside = QDir(cache).entryList(
            {QFileInfo(folder).fileName() + QStringLiteral(".abandoned-*")}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(aside.size(), 1);
        QVERIFY(QFileInfo::exists(QDir(cache).filePath(aside.first() + QLatin1Char('/') + lockName + "/kept")));
    }

    // What another account (or another process) left beside the lock is never
    // handed the user's start: the start becomes the primary and takes the
    // lock. Only the user's own process that the lock names is told.
    void onlyTheLocksOwnProcessIsHandedTheStart_data()
    {
        QTest::addColumn<bool>("lockOfAnotherUser");
        QTest::addColumn<QString>("lockNames");  // "listener" or "idle": a process without a socket
        QTest::addColumn<bool>("idleOfAnotherUser");
        QTest::addColumn<bool>("listenerOfAnotherUser");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("lock and socket of another user") << true << "listener" << false << true << false;
        QTest::newRow("the user's lock naming another user's process") << false << "listener" << false << true << false;
        QTest::newRow("the user's lock, another user's socket") << false << "idle" << false << true << false;
        QTest::newRow("the user's lock, a socket of another process") << false << "idle" << false << false << false;
        QTest::newRow("the user's lock naming another user's process, the user's socket")
            << false << "idle" << true << false << false;
        QTest::newRow("the user's running instance") << false << "listener" << false << false << true;
    }

    void onlyTheLocksOwnProcessIsHandedTheStart()
    {
        QFETCH(bool, lockOfAnotherUser);
        QFETCH(QString, lockNames);
        QFETCH(bool, idleOfAnotherUser);
        QFETCH(bool, listenerOfAnotherUser);
        QFETCH(bool, handedOver);
        if (::geteuid() != 0)
            QSKIP("Acting as another account needs root");
        QTemporaryDir dir;
        const auto [lockPath, socketPath] = lockAndSocketIn(dir);
        // Planted while the folder was open to others, then closed.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0777) == 0);
        PlantedProcess listener(listenerOfAnotherUser ? kNobody : 0, socketPath);
        PlantedProcess idle(idleOfAnotherUser ? kNobody : 0);
        QVERIFY(listener.started() && idle.started());
        writeLock(lockPath, lockNames == "listener" ? listener.pid() : idle.pid());
        if (lockOfAnotherUser)
            QVERIFY(::chown(QFile::encodeName(lockPath).constData(), kNobody, kNobody) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0700) == 0);

        Log::LogCapture capture;
        Instance start(settingsIn(dir));
        QCOMPARE(start.isSecondary(), handedOver);
        if (handedOver) {
            QTRY_COMPARE(listener.connections(), QList<int>{int(Instance::kShowRequest.size())});
            return;
        }
        // The window opens here, and this start now holds the lock.
        QVERIFY(start.isPrimary());
        qint64 holder = 0;
        QString host;
        QString application;
        QVERIFY(QLockFile(lockPath).getLockInfo(&holder, &host, &application));
        QCOMPARE(holder, QCoreApplication::applicationPid());
        QVERIFY(capture.contains(Log::Severity::Warning, "Starting as the running instance in their place")
                || capture.contains(Log::Severity::Warning, "is not the user's own file: removed"));
        QTest::qWait(100);
        for (const int received : listener.connections())
            QCOMPARE(received, 0);
        QSignalSpy started(&start, &Instance::instanceStarted);
        Instance next(settingsIn(dir));
        QVERIFY(next.isSecondary());
        QVERIFY(started.wait(2000));
    }

    // The folder and the socket are closed to other accounts: another user's
    // process cannot connect, even where it can reach the folder's parent.
    void socketIsClosedToOtherUsers()
    {
        QTemporaryDir root;
        QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
        const QString run = root.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkdir(run));
        QVERIFY(::chmod(QFile::encodeName(run).constData(), 0700) == 0);
        ScopedEnvironment env;
        env.set("XDG_RUNTIME_DIR", QFile::encodeName(run));
        Instance primary(SingleInstance::Settings{});
        QVERIFY(primary.isPrimary());
        QCOMPARE(modeOf(primary.socketPath()) & (S_IRWXG | S_IRWXO), mode_t(0));
        QVERIFY(S_ISSOCK(modeOf(primary.socketPath())));

        const std::optional<bool> connects = otherUserConnects(primary.socketPath());
        if (!connects)
            QSKIP("Acting as another account needs root");
        QVERIFY(!*connects);
        // The same check passes a socket that is open: it shows what it claims.
        QVERIFY(::chmod(QFile::encodeName(run).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(primary.socketPath()).constData(), 0777) == 0);
        QCOMPARE(otherUserConnects(primary.socketPath()), std::optional<bool>(true));
    }

    void secondaryWithoutAReachablePrimaryGivesUpInTime()
    {
        QTemporaryDir dir;
        Instance primary(settingsIn(dir));
        QFile::remove(primary.socketPath()); // the primary cannot be reached any more
        Log::LogCapture capture;
        QElapsedTimer elapsed;
        elapsed.start();
        Instance secondary(settingsIn(dir, 200ms));
        QVERIFY(secondary.isSecondary());
        QVERIFY(secondary.primaryUnreachable());
        QVERIFY(elapsed.elapsed() < 2000);
        QVERIFY(capture.contains(Log::Severity::Warning, "could not be reached"));
    }
};

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
