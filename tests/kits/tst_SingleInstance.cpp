#include "kits/log/LogPipeline.h"
#include "kits/singleinstance/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>
#include <utility>

using namespace std::chrono_literals;
using SingleInstance::Instance;

class tst_SingleInstance : public QObject
{
    Q_OBJECT

    SingleInstance::Settings settingsIn(const QTemporaryDir& dir, std::chrono::milliseconds timeout = 1000ms)
    {
        SingleInstance::Settings settings;
        settings.options = SingleInstance::Option::System | SingleInstance::Option::SecondaryNotification
                           | SingleInstance::Option::ExcludeAppVersion | SingleInstance::Option::ExcludeAppPath;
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
