// The chip-vendor event monitor against the emulated keyboard: key reports on the
// raw endpoint, the conversation with the table memory, and the feature's life
// with its device.

#include "Evision/EvisionKeyEvents.h"
#include "Evision/EvisionTableDevice.h"
#include "FutureWait.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/CommandSet.h"
#include "L04-protocol/Evision/Ctrl.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Evision.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakeHwProfiles.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QJsonObject>
#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;
using DeviceKeys::Key;
using Emu::EvisionTableDevice;
namespace Events = Emu::EvisionKeyEvents;

namespace {

constexpr int kTimeoutMs = 150;
constexpr quint8 kModeTableRead = 0x05;
// The maker's command set.
constexpr quint8 kSetAppConnectionStatus = 0xA6;
constexpr quint8 kConfirmKeyPress = 0xA7;

DeviceKeys::Info keyAt(qint32 index, Key key)
{
    DeviceKeys::Info info;
    info.keyIndex = index;
    info.key = key;
    return info;
}

QString nameOfKey(Key key)
{
    return QString::fromLatin1(QMetaEnum::fromType<Key>().valueToKey(int(key)));
}

QString eventName(ActionParameters::KeyEvent event)
{
    return QString::fromLatin1(QMetaEnum::fromType<ActionParameters::KeyEvent>().valueToKey(event));
}

// A keyboard of the maker's command set: its table memory on one interface and
// its key reports on a raw interface, with the real transports, queue and memory.
struct Rig
{
    struct Setup
    {
        QJsonObject config;
        bool withProfiles = false;
        bool withKeyZero = false;
    };

    Rig() : Rig(Setup()) {}
    explicit Rig(const Setup& setup) : device(fake, "/dev/hidraw-table", options())
    {
        raw = fake.addInterface(FakeHid::interfaceInfo("/dev/hidraw-raw", 0x3151, 0x4002, 1, 0xFF60, 0x0061),
                                QStringLiteral("evision-device"));
        rawTransport = std::make_shared<TransportUsbHid>(FakeHid::endpointOf(raw->info(), 32), false);
        auto tableTransport = std::make_shared<TransportUsbHid>(FakeHid::endpointOf(device.node()->info(), 64), false);
        memory = std::make_shared<Evision::Memory>(
            std::make_shared<Evision::Ctrl>(std::make_shared<Evision::QueueNormal>(tableTransport, kTimeoutMs)));
        ProtocolContext context;
        context.commandSet = Protocol::commandsByType(Protocol::Type::Vorlan);
        context.type = Protocol::Type::Vorlan;
        memory->setProtocolContext(context);
        device.setTable(kModeTableRead, QByteArray(64, '\0'));

        info = controller.add<FakeDeviceInfo>();
        QList<DeviceKeys::Info> keys{keyAt(5, Key::Key_A), keyAt(6, Key::Key_LeftShift), keyAt(7, Key::Key_Fn)};
        if (setup.withKeyZero)
            keys << keyAt(0, Key::Key_Escape);
        info->m_layouts = {{QStringLiteral("ANSI-US"), QStringLiteral("ANSI"), QStringLiteral("Fake"), 1.0, keys}};
        if (setup.withProfiles)
            profiles = controller.add<FakeHwProfiles>(QJsonValue(), 3);
        monitor = controller.add<EventsMonitor_Evision>(setup.config, QList<std::any>{rawTransport, memory});
        monitor->setRetryDelay(10ms);
        record();
    }

    static EvisionTableDevice::Options options()
    {
        EvisionTableDevice::Options options;
        options.family = EvisionTableDevice::Family::Vorlan;
        return options;
    }

    void start()
    {
        info->setAvailable(true);
        controller.complete();
        QTRY_VERIFY(monitor->available());
    }

    void record()
    {
        QObject::connect(monitor.get(), &IEventsMonitor::keyPressRelease, [this](ActionParameters::KeyEvent e, Key k) {
            emitted << eventName(e) + QLatin1Char(' ') + nameOfKey(k);
        });
        QObject::connect(monitor.get(), &IEventsMonitor::keyStringAssigned,
                         [this](Key k) { emitted << QStringLiteral("text ") + nameOfKey(k); });
        QObject::connect(monitor.get(), &IEventsMonitor::settingsChanged, [this] { emitted << QStringLiteral("settings"); });
        QObject::connect(monitor.get(), &IEventsMonitor::profileSwitched, [this] { emitted << QStringLiteral("profile"); });
    }

    // What the device received with the command, in order (payload bytes as hex).
    QStringList writes(quint8 command) const
    {
        QStringList result;
        for (const EvisionTableDevice::Packet& packet : device.packets()) {
            if (packet.command == command)
                result << QString::fromLatin1(packet.payload.toHex());
        }
        return result;
    }

    FakeHid::FakeHidBackend fake;
    EvisionTableDevice device; // outlives the transports that talk to it
    std::shared_ptr<FakeHid::Node> raw;
    std::shared_ptr<TransportUsbHid> rawTransport;
    std::shared_ptr<Evision::Memory> memory;
    FakeDevice controller;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FakeHwProfiles> profiles;
    std::shared_ptr<EventsMonitor_Evision> monitor;
    QStringList emitted;
};

void emitAboutToQuit()
{
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
}

} // namespace

class tst_EventsMonitor_Evision : public QObject
{
    Q_OBJECT

private slots:
    void decodesKeyReports_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("withKeyZero");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("logText");
        const auto row = [](const char* name, const QByteArray& report, const QStringList& expected,
                            const QString& logText = {}, bool withKeyZero = false) {
            QTest::newRow(name) << report << withKeyZero << expected << logText;
        };
        row("press", Events::shortReport(5, Events::kPress), {"KeyPress Key_A"});
        row("press, older code", Events::shortReport(5, Events::kPressOld), {"KeyPress Key_A"});
        row("release, long form", Events::longReport(5, Events::kRelease), {"KeyRelease Key_A"});
        row("release, older code", Events::longReport(5, Events::kReleaseOld), {"KeyRelease Key_A"});
        row("modifier press", Events::shortReport(6, Events::kPress), {"ModifierKeyPress Key_LeftShift"});
        row("modifier release", Events::shortReport(6, Events::kRelease), {"ModifierKeyRelease Key_LeftShift"});
        row("text action", Events::shortReport(5, Events::kTextAction), {"text Key_A"});
        row("Fn released", Events::shortReport(5, Events::kFnRelease), {"settings"});
        row("Fn pressed, no hardware profiles", Events::shortReport(5, Events::kFnPress), {"settings"});
        row("the Fn key itself", Events::shortReport(7, Events::kFnPress), {}, "Fn key direct event (ignored)");
        row("unknown event", Events::shortReport(5, 3), {}, "Unknown event type - 3");
        row("media key", Events::shortReport(0xE9, 0x00), {}, "Media key pressed: MediaKey(");
        row("no key 0: Disabled media key", Events::shortReport(0x00, 0x00), {}, "Media key pressed: MediaKey(");
        row("key 0 exists", Events::shortReport(0x00, 0x00), {"settings"}, {}, true);
        row("unknown index", Events::shortReport(0x20, Events::kPress), {"KeyPress Key_Unknown"},
            "Can't find key with index 32");
        row("8 bytes", QByteArray(8, '\x05'), {}, "No known conversion to key events");
        row("64 bytes", QByteArray(64, '\x05'), {}, "No known conversion to key events");
    }
    void decodesKeyReports()
    {
        QFETCH(QByteArray, report);
        QFETCH(bool, withKeyZero);
        QFETCH(QStringList, expected);
        QFETCH(QString, logText);
        Rig::Setup setup;
        setup.withKeyZero = withKeyZero;
        Rig rig(setup);
        rig.start();
        Log::LogCapture capture;
        rig.raw->pushInput(report);
        if (expected.isEmpty()) {
            QTRY_VERIFY(capture.contains(logText));
            TestSupport::spinFor(20);
        } else {
            QTRY_COMPARE(rig.emitted, expected);
            if (!logText.isEmpty())
                QVERIFY(capture.contains(logText));
        }
        QCOMPARE(rig.emitted, expected);
    }

    // What the user typed stays out of a log taken below Verbose.
    void keyDataOnlyAtVerbose()
    {
        Rig rig;
        rig.start();
        Log::LogCapture capture;
        rig.raw->pushInput(Events::shortReport(5, Events::kPress));
        rig.raw->pushInput(Events::shortReport(5, Events::kTextActionWithConfirmation));
        QTRY_VERIFY(capture.contains(Log::Severity::Verbose, "Text action trigger with confirmation: 5, \"Key_A\" (**SENSITIVE**)"));
        QVERIFY(capture.contains(Log::Severity::Verbose, "Key pressed: 5, \"Key_A\" (**SENSITIVE**)"));
        for (const Log::Entry& entry : capture.entries()) {
            if (entry.severity != Log::Severity::Verbose)
                QVERIFY2(!entry.message.contains(QStringLiteral("Key_A")), qPrintable(entry.message));
        }
    }

    void reportsWhileDeviceInformationIsUnavailableAreDropped()
    {
        Rig rig;
        rig.start();
        rig.info->setAvailable(false);
        rig.raw->pushInput(Events::shortReport(5, Events::kPress));
        TestSupport::spinFor(50);
        QVERIFY(rig.emitted.isEmpty());
    }

    void fnPressChecksTheOnboardProfile_data()
    {
        QTest::addColumn<int>("deviceIndex");
        QTest::addColumn<QString>("expected");
        QTest::newRow("switched on the device") << 2 << "profile";
        QTest::newRow("same profile") << 1 << "settings";
    }
    void fnPressChecksTheOnboardProfile()
    {
        QFETCH(int, deviceIndex);
        QFETCH(QString, expected);
        Rig::Setup setup;
        setup.withProfiles = true;
        Rig rig(setup);
        rig.profiles->setCurrentIndex(1);
        QByteArray modeTable(64, '\0');
        modeTable[0] = char(deviceIndex);
        rig.device.setTable(kModeTableRead, modeTable);
        rig.start();
        rig.device.clearTrace();
        rig.raw->pushInput(Events::shortReport(5, Events::kFnPress));
        QTRY_COMPARE(rig.emitted, QStringList{expected});
        // Two reads that agree, of two lengths, so that one read's late or doubled answer never answers the other.
        QCOMPARE(rig.device.trace(), (QStringList{"R 05 0+1", "R 05 0+2"}));
    }

    // The keyboard may have switched without the check seeing it: the hardware
    // profiles read the index themselves, the other features their values.
    void failedProfileCheckLetsBothReadBack()
    {
        Rig::Setup setup;
        setup.withProfiles = true;
        Rig rig(setup);
        rig.start();
        Log::LogCapture capture;
        rig.device.injectFault(FakeHid::Fault::DropReply);
        rig.raw->pushInput(Events::shortReport(5, Events::kFnPress));
        QTRY_COMPARE(rig.emitted, (QStringList{"profile", "settings"}));
        QVERIFY(capture.contains(Log::Severity::Error, "Failed to check profile index: "
                                                       "[EventsMonitor_Evision::checkProfileIndex, ConfirmationTimeout]"));
    }

    void textConfirmation()
    {
        Rig rig;
        rig.start();
        rig.raw->pushInput(Events::longReport(5, Events::kTextActionWithConfirmation));
        QTRY_COMPARE(rig.writes(kConfirmKeyPress), QStringList{"01"});
        TestSupport::spinFor(20);
        QVERIFY(rig.emitted.isEmpty());
    }

    void sessionAndConnectionStatus()
    {
        Rig::Setup setup;
        setup.config = {{QStringLiteral("supportsAppConnectionStatus"), true}};
        Rig rig(setup);
        rig.start();
        QTRY_COMPARE(rig.device.trace(), (QStringList{"STX", "ETX", "W a6 0+1"}));
        QCOMPARE(rig.writes(kSetAppConnectionStatus), QStringList{"01"});

        // Quitting waits until the device took the cleared flag.
        emitAboutToQuit();
        QCOMPARE(rig.writes(kSetAppConnectionStatus), (QStringList{"01", "00"}));
    }

    void withoutSessionTheMonitorListensAtOnce()
    {
        Rig::Setup setup;
        setup.config = {{QStringLiteral("initializeProtocol"), false}};
        Rig rig(setup);
        rig.start();
        rig.raw->pushInput(Events::shortReport(5, Events::kPress));
        QTRY_COMPARE(rig.emitted, QStringList{"KeyPress Key_A"});
        QCOMPARE(rig.device.stxCount(), 0);
        QVERIFY(rig.writes(kSetAppConnectionStatus).isEmpty());
    }

    void failedSessionIsRetried()
    {
        Rig::Setup setup;
        setup.config = {{QStringLiteral("supportsAppConnectionStatus"), true}};
        Rig rig(setup);
        Log::LogCapture capture;
        // Three exchanges fail; the memory writes each STX once (a bracket is not sent again).
        rig.device.injectFault(FakeHid::Fault::WrongReply, 3,
                               [](const QByteArray& report) { return quint8(report.at(3)) == 0x81; });
        rig.start();
        QCOMPARE(capture.count(QStringLiteral("Failed to initialize EventsMonitor_Evision: "
                                              "[EventsMonitor_Evision::initialize, (Item #0: ValidationFailed)]")),
                 3);
        QCOMPARE(capture.count(QStringLiteral("Going to retry...")), 3);
        QTRY_COMPARE(rig.writes(kSetAppConnectionStatus), (QStringList{"01", "01", "01", "01"}));

        // Every run left its quit handler.
        emitAboutToQuit();
        QCOMPARE(rig.writes(kSetAppConnectionStatus).mid(4), (QStringList{"00", "00", "00", "00"}));
    }

    void quitWaitIsBounded()
    {
        Rig::Setup setup;
        setup.config = {{QStringLiteral("supportsAppConnectionStatus"), true}};
        Rig rig(setup);
        rig.start();
        Log::LogCapture capture;
        rig.device.injectFault(FakeHid::Fault::DropReply, 10);
        QElapsedTimer timer;
        timer.start();
        rig.monitor->flushDisconnectedStatus(50ms);
        QVERIFY(timer.elapsed() < kTimeoutMs);
        QVERIFY(capture.contains(Log::Severity::Warning, "The device did not take the disconnected status within 50 ms"));
        QCOMPARE(rig.writes(kSetAppConnectionStatus).last(), QStringLiteral("00"));
    }

    void withoutMemoryNoSessionIsAttempted()
    {
        FakeDevice controller;
        controller.add<FakeDeviceInfo>()->setAvailable(true);
        Log::LogCapture capture;
        auto monitor = controller.add<EventsMonitor_Evision>(QJsonObject(), QList<std::any>{});
        controller.complete();
        QTRY_VERIFY(capture.contains(Log::Severity::Error, "Failed to initialize EventsMonitor_Evision: "
                                                           "[EventsMonitor_Evision::initialize, The device has no table memory]"));
        TestSupport::spinFor(50);
        QVERIFY(!monitor->available());
        QCOMPARE(capture.count(QStringLiteral("Failed to initialize EventsMonitor_Evision")), 1);
    }

    void followsItsTransports()
    {
        Rig rig;
        rig.start();
        rig.rawTransport->invalidate();
        QVERIFY(!rig.monitor->isValid());
        QVERIFY(!rig.monitor->available());
    }

    void removedDeviceFreesItsFeatures()
    {
        std::weak_ptr<EventsMonitor_Evision> monitor;
        std::weak_ptr<FakeHwProfiles> profiles;
        {
            Rig::Setup setup;
            setup.withProfiles = true;
            Rig rig(setup);
            rig.start();
            monitor = rig.monitor;
            profiles = rig.profiles;
            rig.monitor.reset();
            rig.profiles.reset();
            rig.info.reset();
            rig.controller.release();
            QVERIFY(monitor.expired());
            QVERIFY(profiles.expired());
        }
    }
};

QTEST_GUILESS_MAIN(tst_EventsMonitor_Evision)
#include "tst_EventsMonitor_Evision.moc"
