// The gaming-brand event monitor: notifications 'P' and 'Q' from the emulated
// mouse through the real queue, and the text-action confirmation back to it.

#include "BraskFeatureRig.h"

#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Brask.h"
#include "features/FakeDeviceInfo.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QByteArray kConfirmation = QByteArray::fromHex("A04801FB");

// The mouse with its monitor, ready: device information available with a layout
// in which index 7 is the key A and index 9 the key B.
struct MonitorRig : BraskFeatureRig
{
    MonitorRig()
    {
        info = device.add<FakeDeviceInfo>();
        DeviceKeys::Info a;
        a.key = DeviceKeys::Key::Key_A;
        a.keyIndex = 7;
        DeviceKeys::Info b;
        b.key = DeviceKeys::Key::Key_B;
        b.keyIndex = 9;
        info->m_layouts = {{"US", "US", "Mouse", 1.0, {a, b}}};
        info->setAvailable(true);
        monitor = device.add<EventsMonitor_Brask>(QJsonValue(), transports());
        device.complete();
    }

    // The signals of the monitor, in the order emitted, as text.
    QStringList events;
    void record()
    {
        QObject::connect(monitor.get(), &IEventsMonitor::profileSwitched, [this] { events << "profileSwitched"; });
        QObject::connect(monitor.get(), &IEventsMonitor::isConnectedChanged,
                         [this](bool connected) { events << QStringLiteral("isConnected %1").arg(connected); });
        QObject::connect(monitor.get(), &IEventsMonitor::keyStringAssigned, [this](DeviceKeys::Key key) {
            events << QStringLiteral("keyStringAssigned %1 after %2 confirmations")
                          .arg(int(key))
                          .arg(requests(EventsMonitor_Brask::kTextConfirmationCommand).size());
        });
    }

    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<EventsMonitor_Brask> monitor;
};

} // namespace

class tst_EventsMonitor_Brask : public QObject
{
    Q_OBJECT

private slots:
    void namesAndConstruction()
    {
        MonitorRig rig;
        QCOMPARE(rig.monitor->names(), (QStringList{"IEventsMonitor", "EventsMonitor_Brask"}));
        QTRY_VERIFY(rig.monitor->available());
        QVERIFY_EXCEPTION_THROWN(EventsMonitor_Brask({}, QJsonValue(), {}), std::bad_any_cast);
    }

    void notifications_data()
    {
        QTest::addColumn<char>("kind");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("events");

        QTest::newRow("profile flag wins over the connection byte")
            << 'P' << QByteArray::fromHex("0102") << QStringList{"profileSwitched"};
        QTest::newRow("disconnected") << 'P' << QByteArray::fromHex("0000") << QStringList{"isConnected 0"};
        QTest::newRow("connected") << 'P' << QByteArray::fromHex("0500") << QStringList{"isConnected 1"};
        // The confirmation goes out before the text action is typed; byte 2 does not matter.
        QTest::newRow("text action") << 'Q' << QByteArray::fromHex("3307")
                                     << QStringList{QStringLiteral("keyStringAssigned %1 after 1 confirmations")
                                                        .arg(int(DeviceKeys::Key::Key_A))};
        QTest::newRow("text action of an unknown key") << 'Q' << QByteArray::fromHex("0063") << QStringList{};
    }

    void notifications()
    {
        QFETCH(char, kind);
        QFETCH(QByteArray, data);
        QFETCH(QStringList, events);
        MonitorRig rig;
        QTRY_VERIFY(rig.monitor->available());
        rig.record();
        Log::LogCapture capture;

        rig.rig.device.notify(kind, data);
        if (events.isEmpty())
            TestSupport::spinFor(100);
        else
            QTRY_COMPARE(rig.events.size(), events.size());
        QCOMPARE(rig.events, events);

        const bool confirmed = !events.isEmpty() && kind == 'Q';
        TestSupport::spinFor(50);
        const QList<QByteArray> confirmations = rig.requests(EventsMonitor_Brask::kTextConfirmationCommand);
        QCOMPARE(confirmations.size(), confirmed ? 1 : 0);
        if (confirmed)
            QCOMPARE(confirmations.first().left(4), kConfirmation);
        if (kind == 'Q' && !confirmed)
            QVERIFY(capture.contains(Log::Severity::Warning, "Can't find key with index 99"));
    }

    // Every 'P' counts, even when nothing changed since the last one.
    void repeatedNotificationsEmitAgain()
    {
        MonitorRig rig;
        QTRY_VERIFY(rig.monitor->available());
        rig.record();
        rig.mouse.reportConnection(true);
        rig.mouse.reportConnection(true);
        QTRY_COMPARE(rig.events, (QStringList{"isConnected 1", "isConnected 1"}));
    }

    // Nothing may be read past the end of a notification.
    void shortNotificationIsDropped_data()
    {
        QTest::addColumn<QByteArray>("notification");
        QTest::newRow("2 bytes") << QByteArray::fromHex("A150");
        QTest::newRow("3 bytes") << QByteArray::fromHex("A15101");
    }

    void shortNotificationIsDropped()
    {
        QFETCH(QByteArray, notification);
        MonitorRig rig;
        QTRY_VERIFY(rig.monitor->available());
        rig.record();
        Log::LogCapture capture;
        emit rig.rig.queue->notification(notification);
        QVERIFY(rig.events.isEmpty());
        QVERIFY(capture.contains(Log::Severity::Warning, "Notification too short"));
        QVERIFY(rig.requests(EventsMonitor_Brask::kTextConfirmationCommand).isEmpty());
    }

    void droppedWhileDeviceInformationIsUnavailable()
    {
        MonitorRig rig;
        QTRY_VERIFY(rig.monitor->available());
        rig.info->setAvailable(false);
        rig.record();
        rig.rig.device.notify('Q', QByteArray::fromHex("0007"));
        rig.rig.device.notify('P', QByteArray::fromHex("0001"));
        TestSupport::spinFor(100);
        QVERIFY(rig.events.isEmpty());
        QVERIFY(rig.requests(EventsMonitor_Brask::kTextConfirmationCommand).isEmpty());
    }

    // What the user's key triggers stays out of the log below Verbose.
    void textTriggerKeepsTheKeyOutOfDebugRecords()
    {
        MonitorRig rig;
        QTRY_VERIFY(rig.monitor->available());
        rig.record();
        Log::LogCapture capture;
        rig.rig.device.notify('Q', QByteArray::fromHex("0009"));
        QTRY_COMPARE(rig.events.size(), 1);
        for (const Log::Entry& entry : capture.entries()) {
            if (entry.severity > Log::Severity::Verbose)
                QVERIFY2(!entry.message.contains("Key_B"), qPrintable(entry.message));
        }
        QVERIFY(capture.contains(Log::Severity::Verbose, "Key_B"));
        QVERIFY(capture.contains(Log::Severity::Verbose, "(**SENSITIVE**)"));
    }

    // The queue's end ends the monitor; the released device frees it.
    void endsWithItsQueue()
    {
        MonitorRig rig;
        QTRY_VERIFY(rig.monitor->available());
        rig.record();
        std::weak_ptr<EventsMonitor_Brask> watched = rig.monitor;
        rig.rig.queue->invalidate();
        QVERIFY(!rig.monitor->isValid());
        QVERIFY(!rig.monitor->available());
        emit rig.rig.queue->notification(QByteArray::fromHex("A1510009"));
        QVERIFY(rig.events.isEmpty());
        rig.monitor.reset();
        rig.info.reset();
        rig.device.release();
        QVERIFY(watched.expired());
    }
};

QTEST_GUILESS_MAIN(tst_EventsMonitor_Brask)
#include "tst_EventsMonitor_Brask.moc"
