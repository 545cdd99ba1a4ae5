#include "dbus/PrivateDBus.h"
#include "kits/log/LogPipeline.h"
#include "platform/power/SleepWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

class tst_SleepWatcher : public QObject
{
    Q_OBJECT

private slots:
    void staysInertWithOneLineWithoutABus()
    {
        Log::LogCapture capture;
        Power::SleepWatcher watcher(QStringLiteral("unix:path=/nonexistent/zel-test-bus"));
        QVERIFY(!watcher.isActive());
        QCOMPARE(capture.entries().size(), std::size_t(1));
        QVERIFY(capture.contains(Log::Severity::Info, QStringLiteral("suspend and resume will go unnoticed")));
    }

    void forwardsLogindsPrepareForSleep()
    {
        PrivateDBus bus;
        QVERIFY2(!bus.address().isEmpty(), qPrintable(bus.error()));
        // logind's side of the bus: owns its name and broadcasts the signal.
        QDBusConnection logind = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-logind"));
        QVERIFY(logind.isConnected());
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));

        {
            Power::SleepWatcher watcher(bus.address());
            QVERIFY(watcher.isActive());
            QSignalSpy spy(&watcher, &Power::SleepWatcher::prepareForSleep);
            for (const bool sleeping : {true, false}) {
                QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                                 QStringLiteral("org.freedesktop.login1.Manager"),
                                                                 QStringLiteral("PrepareForSleep"));
                signal << sleeping;
                QVERIFY(logind.send(signal));
            }
            QTRY_COMPARE(spy.count(), 2);
            QCOMPARE(spy.at(0).at(0).toBool(), true);
            QCOMPARE(spy.at(1).at(0).toBool(), false);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
    }
};

QTEST_GUILESS_MAIN(tst_SleepWatcher)
#include "tst_SleepWatcher.moc"
