#include "ScopedEnvironment.h"
#include "kits/log/LogPipeline.h"
#include "kits/singleinstance/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>
#include <grp.h>
#include <optional>

#include <atomic>
#include <thread>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using SingleInstance::Instance;
using TestSupport::ScopedEnvironment;

namespace {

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
        constexpr uid_t kNobody = 65534;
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
        QString lockPath;
        QString socketPath;
        {
            Instance probe(settingsIn(dir));
            lockPath = probe.lockFilePath();
            socketPath = probe.socketPath();
        }
        // What a killed primary leaves: a lock naming a process that is gone, and
        // its socket file.
        QProcess gone;
        gone.start(QStringLiteral("true"), QStringList());
        QVERIFY(gone.waitForFinished());
        const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(deadPid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
                   + QHostInfo::localHostName().toUtf8() + '\n');
        lock.close();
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
        const QString temporary = root.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkdir(temporary));
        ScopedEnvironment env;
        env.set("TMPDIR", QFile::encodeName(temporary));
        env.set("XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : QFile::encodeName(root.filePath(runtime)));

        const QString folder = SingleInstance::privateDirectory();
        const QString fallback = QDir(temporary).filePath(QStringLiteral("zel-runtime-%1").arg(::geteuid()));
        QCOMPARE(folder, used ? root.filePath(runtime) : fallback);
        QCOMPARE(modeOf(folder) & 07777, mode_t(0700));
        Instance primary(SingleInstance::Settings{});
        QVERIFY(primary.isPrimary());
        QCOMPARE(QFileInfo(primary.socketPath()).path(), folder);
    }

    // The user's own fallback folder, opened up since, is closed again; one that
    // belongs to another account is not used at all, and the start goes on
    // without a lock rather than meeting others there.
    void temporaryFallbackFolderIsTheUsersOwn()
    {
        QTemporaryDir temporary;
        ScopedEnvironment env;
        env.set("TMPDIR", QFile::encodeName(temporary.path()));
        env.set("XDG_RUNTIME_DIR", QByteArray());
        const QString fallback = temporary.filePath(QStringLiteral("zel-runtime-%1").arg(::geteuid()));
        QVERIFY(QDir().mkdir(fallback));
        QVERIFY(::chmod(QFile::encodeName(fallback).constData(), 0777) == 0);
        QCOMPARE(SingleInstance::privateDirectory(), fallback);
        QCOMPARE(modeOf(fallback) & 07777, mode_t(0700));

        if (::geteuid() != 0)
            QSKIP("Handing the folder to another account needs root");
        QVERIFY(::chown(QFile::encodeName(fallback).constData(), 65534, 65534) == 0);
        Log::LogCapture capture;
        QCOMPARE(SingleInstance::privateDirectory(), QString());
        QVERIFY(capture.contains(Log::Severity::Warning, "is not the user's own private folder"));
        Instance first(SingleInstance::Settings{});
        Instance second(SingleInstance::Settings{});
        QVERIFY(first.isPrimary());
        QVERIFY(second.isPrimary());
        QVERIFY(first.lockFilePath().isEmpty());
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
        QVERIFY(elapsed.elapsed() < 2000);
        QVERIFY(capture.contains(Log::Severity::Warning, "could not be reached"));
    }
};

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
