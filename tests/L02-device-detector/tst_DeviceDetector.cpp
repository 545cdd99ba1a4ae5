#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "dbus/PrivateDBus.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "platform/devices/DeviceChangeMonitor.h"
#include "serial/FakeSerialPortEnumerator.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr qint64 kStart = 1'000'000;
const QString kScanDone = QStringLiteral("onRescanCom done");
const QString kChainStopped = QStringLiteral("Polling is disabled. Skipping regular scan.");

quint32 uidOf(const QString& containerId) { return qHash(containerId, 0x4B95F515); }

Hid::DeviceInfo maker(const char* path, int interfaceNumber, quint16 usagePage, quint16 usage,
                      quint16 releaseNumber = 0x0104, quint16 vid = VendorIds::kMaker)
{
    return FakeHid::interfaceInfo(path, vid, 0x4002, interfaceNumber, usagePage, usage, releaseNumber);
}

QString text(const PhysicalDeviceId::Any& id) { return PhysicalDeviceId::toString(id); }

// Announces changes when the test says so, as udev does when the kernel does.
class FakeChangeMonitor final : public Platform::DeviceChangeMonitor
{
public:
    void announce() { emit changed(); }
};

// A detector over fake HID interfaces, fake serial ports and a clock that moves
// only when a test moves it. Every reported change lands in events as "+text"
// or "-text", in the order received on the main thread.
class Rig : public QObject
{
public:
    explicit Rig(DeviceDetectorOptions options = testOptions()) : m_options(std::move(options)) {}
    ~Rig() override { detector.reset(); }

    static DeviceDetectorOptions testOptions()
    {
        DeviceDetectorOptions options;
        options.scanPause = 5ms;
        options.watchPower = false;
        return options;
    }

    // Scans follow the monitor's announcements, which the rig makes through monitor.
    static DeviceDetectorOptions announcedOptions(FakeChangeMonitor** monitor)
    {
        DeviceDetectorOptions options = testOptions();
        options.changeMonitor = [monitor] {
            auto made = std::make_unique<FakeChangeMonitor>();
            *monitor = made.get();
            return std::unique_ptr<Platform::DeviceChangeMonitor>(std::move(made));
        };
        return options;
    }

    void start()
    {
        if (!m_options.clock)
            m_options.clock = [this] { return now.load(); };
        if (!m_options.awakeClock)
            m_options.awakeClock = [this] { return awake.load(); };
        m_options.startPolling = false; // so that no signal goes out before the connections stand
        detector = std::make_unique<DeviceDetector>(m_options);
        connect(detector.get(), &DeviceDetector::connected, this,
                [this](const PhysicalDeviceId::Any& id) { events << QLatin1Char('+') + text(id); });
        connect(detector.get(), &DeviceDetector::disconnected, this,
                [this](const PhysicalDeviceId::Any& id) { events << QLatin1Char('-') + text(id); });
        detector->enablePolling(true);
    }

    // Waits until count more scans have ended and their signals have arrived.
    // Two guarantee one whole scan after a change made now.
    bool waitForScans(int count = 2)
    {
        const int target = capture.count(kScanDone) + count;
        const bool done = QTest::qWaitFor([&] { return capture.count(kScanDone) >= target; }, 5000);
        QCoreApplication::processEvents();
        return done;
    }

    // Waits until total scans have ended since the rig started, and their signals have arrived.
    bool waitForScansInAll(int total)
    {
        const bool done = QTest::qWaitFor([&] { return capture.count(kScanDone) >= total; }, 5000);
        QCoreApplication::processEvents();
        return done;
    }

    // Stops the scan chain and waits until it has stopped, so that a test can
    // change several things that the next scan then sees together.
    bool pause()
    {
        const int stopped = capture.count(kChainStopped);
        detector->enablePolling(false);
        const bool done = QTest::qWaitFor([&] { return capture.count(kChainStopped) > stopped; }, 5000);
        QCoreApplication::processEvents();
        return done;
    }

    bool resumeAndScan()
    {
        detector->enablePolling(true);
        return waitForScans(1);
    }

    UsbId usb(int position) { return detector->listAllUsbDevices(false).value(position); }

    FakeHid::FakeHidBackend hid;
    FakeSerialPortEnumerator serial;
    std::atomic<qint64> now{kStart};
    std::atomic<qint64> awake{kStart};
    Log::LogCapture capture;
    std::unique_ptr<DeviceDetector> detector;
    QStringList events;

private:
    DeviceDetectorOptions m_options;
};

} // namespace

class tst_DeviceDetector : public QObject
{
    Q_OBJECT

private slots:
    void interfacesOfOneContainerFormOneIdentity()
    {
        Rig rig;
        // Device A: two interfaces, the second with two top-level collections of
        // the same usage on one hidraw node; listed out of order on purpose.
        rig.hid.addInterface(maker("/dev/hidraw2", 1, 0xFF00, 1, 0x0105), QStringLiteral("A"));
        rig.hid.addCollection(maker("/dev/hidraw2", 1, 0xFF00, 1, 0x0105));
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6, 0x0104), QStringLiteral("A"));
        // Device B: one container under two vendor IDs, with a serial number, plugged in where the backend says.
        Hid::DeviceInfo first = maker("/dev/hidraw5", 0, 0x0001, 6);
        Hid::DeviceInfo second = maker("/dev/hidraw6", 1, 0xFF00, 1, 0x0104, VendorIds::kWch);
        first.serialNumber = second.serialNumber = QStringLiteral("B-0042");
        rig.hid.addInterface(first, QStringLiteral("B"))->setLocation(QStringLiteral("usb1/1-4"));
        rig.hid.addInterface(second, QStringLiteral("B"))->setLocation(QStringLiteral("usb1/1-4"));
        // Device C: one interface's identity cannot be read; it is left out.
        rig.hid.addInterface(maker("/dev/hidraw7", 0, 0x0001, 6), QStringLiteral("C"));
        rig.hid.addInterface(maker("/dev/hidraw8", 1, 0xFF00, 1), QStringLiteral("C"))->setContainerIdUnreadable(true);
        // Device D: its only interface cannot be identified; another vendor is never looked at.
        rig.hid.addInterface(maker("/dev/hidraw9", 0, 0x0001, 6), QStringLiteral("D"))->setContainerIdUnreadable(true);
        rig.hid.addInterface(maker("/dev/hidraw10", 0, 0x0001, 6, 0x0104, 0x046D), QStringLiteral("E"));
        rig.start();
        QVERIFY(rig.waitForScans());

        const QList<UsbId> devices = rig.detector->listAllUsbDevices(false);
        QCOMPARE(devices.size(), 3);
        QCOMPARE(rig.events.size(), 3);
        QHash<quint32, UsbId> byUid;
        for (const UsbId& device : devices)
            byUid.insert(device.uid, device);

        const UsbId a = byUid.value(uidOf(QStringLiteral("A")));
        QCOMPARE(a.vid, VendorIds::kMaker);
        QCOMPARE(a.version, Version(0x0104)); // of the first interface in sort order
        QCOMPARE(a.endpoints.size(), 3);
        QCOMPARE(a.endpoints[0].path, QStringLiteral("/dev/hidraw1"));
        QCOMPARE(a.endpoints[0].interfaceNum, 0);
        QCOMPARE(a.endpoints[0].endpointIndex, std::optional<qint32>(0));
        QCOMPARE(a.endpoints[1].path, QStringLiteral("/dev/hidraw2"));
        QCOMPARE(a.endpoints[1].releaseNumber, quint16(0x0105));
        QCOMPARE(a.endpoints[1].endpointIndex, std::optional<qint32>(0));
        QCOMPARE(a.endpoints[2].endpointIndex, std::optional<qint32>(1));
        QVERIFY(!a.endpoints[2].maxBufferSize);

        const UsbId b = byUid.value(uidOf(QStringLiteral("B")));
        QCOMPARE(b.vid, VendorIds::kWch); // the lower vendor ID sorts first
        QCOMPARE(b.endpoints.size(), 2);
        // What tells the device apart from others of its model.
        QCOMPARE(b.place.serial, QStringLiteral("B-0042"));
        QCOMPARE(b.place.port, QStringLiteral("usb1/1-4"));
        QCOMPARE(a.place.serial, QString());
        QCOMPARE(a.place.port, QStringLiteral("A")); // the fake backend's default: its container

        const UsbId c = byUid.value(uidOf(QStringLiteral("C")));
        QCOMPARE(c.endpoints.size(), 1);
        QCOMPARE(c.endpoints[0].path, QStringLiteral("/dev/hidraw7"));
        QVERIFY(rig.capture.contains(Log::Severity::Error, QStringLiteral("Container id unreadable for /dev/hidraw8")));
        QVERIFY(rig.capture.contains(Log::Severity::Error, QStringLiteral("Container id unreadable for /dev/hidraw9")));
        QVERIFY(!rig.capture.contains(QStringLiteral("Failed to extract endpoint index")));
    }

    void reportsRemovalsBeforeAdditionsAndUsbBeforeSerial()
    {
        Rig rig;
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("gone"));
        rig.hid.addInterface(maker("/dev/hidraw2", 0, 0x0001, 6, 0x0104), QStringLiteral("reflashed"));
        rig.hid.addInterface(maker("/dev/hidraw3", 0, 0x0001, 6), QStringLiteral("stays"));
        rig.serial.addPort(QStringLiteral("/dev/ttyACM0"), VendorIds::kMaker, 0x4010);
        rig.serial.addPort(QStringLiteral("/dev/ttyUSB0"), 0x10C4, 0xEA60); // another maker's port
        rig.start();
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.events.size(), 4);
        QCOMPARE(rig.events.last(), QStringLiteral("+ComId(Location = /dev/ttyACM0, VID = 0x3151, PID = 0x4010)"));
        QCOMPARE(rig.detector->listAllComDevices(false).value(0).version, Version(0));

        QVERIFY(rig.pause());
        rig.events.clear();
        rig.hid.unplug("/dev/hidraw1");
        rig.hid.unplug("/dev/hidraw2");
        rig.hid.addInterface(maker("/dev/hidraw2", 0, 0x0001, 6, 0x0105), QStringLiteral("reflashed"));
        rig.hid.addInterface(maker("/dev/hidraw4", 0, 0x0001, 6), QStringLiteral("new"));
        rig.serial.removePort(QStringLiteral("/dev/ttyACM0"));
        rig.serial.addPort(QStringLiteral("/dev/ttyACM1"), VendorIds::kMaker, 0x4010);
        QVERIFY(rig.resumeAndScan());

        // One scan: USB removals, USB additions, serial removals, serial additions.
        QCOMPARE(rig.events.size(), 6);
        QStringList kinds;
        for (const QString& event : qAsConst(rig.events))
            kinds << event.left(4);
        QCOMPARE(kinds, (QStringList{"-Usb", "-Usb", "+Usb", "+Usb", "-Com", "+Com"}));
        const auto reported = [&](const QString& sign, const QString& container, const char* version) {
            return rig.events.filter(sign + QStringLiteral("UsbId(UID = %1,").arg(uidOf(container)))
                .filter(QLatin1String(version))
                .size();
        };
        QCOMPARE(reported("-", "gone", ""), 1);
        QCOMPARE(reported("-", "reflashed", "Ver = 0x0104"), 1);
        QCOMPARE(reported("+", "reflashed", "Ver = 0x0105"), 1);
        QCOMPARE(reported("+", "new", ""), 1);
        QCOMPARE(rig.events[4], QStringLiteral("-ComId(Location = /dev/ttyACM0, VID = 0x3151, PID = 0x4010)"));
        QCOMPARE(rig.events[5], QStringLiteral("+ComId(Location = /dev/ttyACM1, VID = 0x3151, PID = 0x4010)"));

        // The known list keeps the order first seen.
        const QList<UsbId> devices = rig.detector->listAllUsbDevices(false);
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices[0].uid, uidOf(QStringLiteral("stays")));
    }

    void changedEndpointsAloneAreNotReportedAgain()
    {
        Rig rig;
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        rig.start();
        QVERIFY(rig.waitForScans());
        rig.events.clear();
        rig.hid.addInterface(maker("/dev/hidraw2", 1, 0xFF00, 1), QStringLiteral("A"));
        QVERIFY(rig.waitForScans());
        QVERIFY(rig.events.isEmpty());
        QCOMPARE(rig.usb(0).endpoints.size(), 1);
    }

    void quickReconnectsBlockTheDeviceUntilItLeavesAScan()
    {
        Rig rig;
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        rig.start();
        QVERIFY(rig.waitForScans());
        const PhysicalDeviceId::Any device = rig.usb(0);
        const QString added = QLatin1Char('+') + text(device);

        const auto forget = [&](qint64 atMs) {
            rig.now = kStart + atMs;
            rig.events.clear();
            rig.detector->removeDevice(device);
        };
        // 0 s, 1 s, 2 s: quick, counted, forgotten each time; 6 s: slow, forgotten uncounted.
        const struct
        {
            qint64 atMs;
            const char* logged;
        } forgotten[] = {{0, "attempt 1: UsbId"}, {1000, "attempt 2: UsbId"}, {2000, "attempt 3: UsbId"}, {6000, nullptr}};
        for (const auto& step : forgotten) {
            forget(step.atMs);
            if (step.logged)
                QVERIFY(rig.capture.contains(Log::Severity::Info, QString::fromLatin1(step.logged)));
            QVERIFY(rig.waitForScans());
            QCOMPARE(rig.events, QStringList{added});
        }
        QCOMPARE(rig.capture.count(QStringLiteral("Device reconnecting too frequently")), 3);

        // 7 s: quick again, and three were counted: blocked, kept known, not reported.
        forget(7000);
        QVERIFY(rig.capture.contains(Log::Severity::Info,
                                     QStringLiteral("Device blocked due to frequent reconnects: ") + text(device)));
        QVERIFY(rig.capture.contains(Log::Severity::Debug, QStringLiteral("Invalidated device removed: ")));
        QVERIFY(rig.waitForScans());
        QVERIFY(rig.events.isEmpty());
        QCOMPARE(rig.detector->listAllUsbDevices(false).size(), 1);

        // Leaving a scan clears the record: back again, the next request is attempt 1.
        rig.hid.unplug("/dev/hidraw1");
        QVERIFY(rig.waitForScans());
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.events, (QStringList{QLatin1Char('-') + text(device), added}));
        rig.capture.clear();
        forget(7500);
        QVERIFY(rig.capture.contains(Log::Severity::Info, QStringLiteral("attempt 1: UsbId")));
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.events, QStringList{added});
    }

    void forgettingAnotherVersionKeepsTheDeviceKnown()
    {
        Rig rig;
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6, 0x0104), QStringLiteral("A"));
        rig.start();
        QVERIFY(rig.waitForScans());
        UsbId otherVersion = rig.usb(0);
        otherVersion.version = 0x0105;
        rig.events.clear();

        rig.detector->removeDevice(otherVersion);
        QVERIFY(rig.waitForScans());
        QVERIFY(rig.events.isEmpty());
        QCOMPARE(rig.detector->listAllUsbDevices(false).size(), 1);

        // The known version is still forgotten as usual.
        rig.detector->removeDevice(rig.usb(0));
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.events.size(), 1);
        QVERIFY(rig.events[0].contains(QLatin1String("Ver = 0x0104")));
    }

    void forgettingSerialDevicesAndRejectingVirtualOnes()
    {
        Rig rig;
        rig.serial.addPort(QStringLiteral("/dev/ttyACM0"), VendorIds::kMaker, 0x4010);
        rig.start();
        QVERIFY(rig.waitForScans());
        rig.events.clear();
        rig.detector->removeDevice(rig.detector->listAllComDevices(false).value(0));
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.events, QStringList{"+ComId(Location = /dev/ttyACM0, VID = 0x3151, PID = 0x4010)"});

        rig.capture.clear();
        rig.detector->removeDevice(VirtualId{QStringLiteral("demo"), QStringLiteral("one"), 0});
        QVERIFY(rig.capture.contains(Log::Severity::Error, QStringLiteral("Unsupported device type: 2")));
        QVERIFY(!rig.capture.contains(QStringLiteral("Invalidated device removed")));
    }

    void longGapsAndSuspendDropDevices_data()
    {
        QTest::addColumn<bool>("suspend");
        QTest::addColumn<bool>("scanAfterSuspend");
        QTest::addColumn<qint64>("gap");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("60000 ms") << false << false << qint64(60000) << false;
        QTest::newRow("60001 ms") << false << false << qint64(60001) << true;
        QTest::newRow("60001 ms after a suspend notice") << true << false << qint64(60001) << false;
        QTest::newRow("60001 ms after a suspend notice and a scan") << true << true << qint64(60001) << true;
    }

    void longGapsAndSuspendDropDevices()
    {
        QFETCH(bool, suspend);
        QFETCH(bool, scanAfterSuspend);
        QFETCH(qint64, gap);
        QFETCH(bool, dropped);

        Rig rig;
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        rig.hid.addInterface(maker("/dev/hidraw2", 0, 0x0001, 6), QStringLiteral("B"));
        rig.serial.addPort(QStringLiteral("/dev/ttyACM0"), VendorIds::kMaker, 0x4010);
        rig.start();
        QVERIFY(rig.waitForScans());
        const QStringList present = rig.events;
        QCOMPARE(present.size(), 3);
        QStringList gone;
        for (const QString& event : present)
            gone << QLatin1Char('-') + event.mid(1);

        QVERIFY(rig.pause());
        if (suspend) {
            QVERIFY(QMetaObject::invokeMethod(rig.detector.get(), "onPrepareForSleep", Q_ARG(bool, true)));
            QVERIFY(rig.capture.contains(QStringLiteral("System is about to suspend. Scanning will not work.")));
        }
        if (scanAfterSuspend) {
            // A suspend that did not come within the gap is forgotten.
            QVERIFY(rig.resumeAndScan());
            QVERIFY(rig.pause());
        }
        rig.events.clear();
        rig.now += gap;
        QVERIFY(rig.resumeAndScan());
        QCOMPARE(rig.events, dropped ? gone + present : QStringList());

        if (suspend && !dropped) {
            // The resume notice drops everything at once, on this thread; the next scan finds it all again.
            QVERIFY(QMetaObject::invokeMethod(rig.detector.get(), "onPrepareForSleep", Q_ARG(bool, false)));
            QCOMPARE(rig.events, gone);
            QVERIFY(rig.detector->listAllUsbDevices(false).isEmpty());
            QVERIFY(rig.detector->listAllComDevices(false).isEmpty());
            QVERIFY(rig.capture.contains(QStringLiteral("Devices cleared. System and scanning have resumed.")));
            QVERIFY(rig.waitForScans());
            QCOMPARE(rig.events, gone + present);
        }
    }

    void disabledPollingStopsTheOneChain()
    {
        Rig rig;
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        rig.start();
        QVERIFY(rig.waitForScans());

        // Switched back on while the chain's scan or pause is pending: still one chain.
        rig.detector->enablePolling(false);
        rig.detector->enablePolling(true);
        QVERIFY(rig.waitForScans(4));
        QVERIFY(rig.pause());
        rig.detector->enablePolling(false);
        const int scans = rig.capture.count(kScanDone);
        QTest::qWait(100);
        QCOMPARE(rig.capture.count(kChainStopped), 1);
        QCOMPARE(rig.capture.count(kScanDone), scans);

        rig.hid.unplug("/dev/hidraw1");
        rig.events.clear();
        QVERIFY(rig.resumeAndScan());
        QCOMPARE(rig.events.size(), 1);
    }

    void waitsTheDefaultPauseBetweenScans()
    {
        DeviceDetectorOptions options;
        options.watchPower = false;
        Rig rig(options);
        rig.start();
        QVERIFY(rig.waitForScans(2));
        // From the end of one scan to the start of the next.
        qint64 endedNs = -1;
        qint64 pauseNs = -1;
        for (const Log::Entry& entry : rig.capture.entries()) {
            if (entry.message == kScanDone)
                endedNs = entry.elapsedNs;
            else if (entry.function == QLatin1String("rescanUsb") && endedNs >= 0 && pauseNs < 0)
                pauseNs = entry.elapsedNs - endedNs;
        }
        QVERIFY2(pauseNs >= 495'000'000 && pauseNs < 2'000'000'000, qPrintable(QString::number(pauseNs)));
    }

    void suspendAndResumeArriveThroughLogind()
    {
        PrivateDBus bus;
        QVERIFY2(!bus.address().isEmpty(), qPrintable(bus.error()));
        QDBusConnection logind = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-logind"));
        QVERIFY(logind.registerService(QStringLiteral("org.freedesktop.login1")));
        const auto broadcast = [&](bool sleeping) {
            QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                             QStringLiteral("org.freedesktop.login1.Manager"),
                                                             QStringLiteral("PrepareForSleep"));
            signal << sleeping;
            return logind.send(signal);
        };

        {
            DeviceDetectorOptions options = Rig::testOptions();
            options.watchPower = true;
            options.powerBusAddress = bus.address();
            Rig rig(options);
            rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
            rig.start();
            QVERIFY(rig.waitForScans());
            const QStringList present = rig.events;
            QCOMPARE(present.size(), 1);

            QVERIFY(rig.pause());
            rig.events.clear();
            QVERIFY(broadcast(true));
            QTRY_VERIFY(rig.capture.contains(QStringLiteral("System is about to suspend. Scanning will not work.")));
            // The machine sleeps for two minutes; the first scan after waking leaves the devices to the resume.
            rig.now += 120'000;
            QVERIFY(rig.resumeAndScan());
            QVERIFY(rig.events.isEmpty());

            QVERIFY(rig.pause());
            QVERIFY(broadcast(false));
            QTRY_COMPARE(rig.events, QStringList{QLatin1Char('-') + present[0].mid(1)});
            QVERIFY(rig.resumeAndScan());
            QCOMPARE(rig.events.size(), 2);
            QCOMPARE(rig.events[1], present[0]);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
    }

    void realHidapiFindsNothingAndReportsEverythingGone()
    {
        // The machine's own HID library, serial ports and system bus; no device of ours is attached.
        DeviceDetectorOptions options;
        options.scanPause = 5ms;
        Rig rig(options);
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        rig.serial.addPort(QStringLiteral("/dev/ttyACM0"), VendorIds::kMaker, 0x4010);
        rig.start();
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.events.size(), 2);

        QVERIFY(rig.pause());
        rig.events.clear();
        Hid::setBackend(nullptr);
        Serial::setPortEnumerator(nullptr);
        QVERIFY(rig.resumeAndScan());
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.events.size(), 2);
        QVERIFY(rig.events[0].startsWith(QLatin1String("-UsbId(")));
        QVERIFY(rig.events[1].startsWith(QLatin1String("-ComId(")));
        QVERIFY(rig.detector->listAllUsbDevices(true).isEmpty());
        QVERIFY(rig.detector->listAllComDevices(true).isEmpty());
        for (const Log::Entry& entry : rig.capture.entries())
            QVERIFY2(entry.severity < Log::Severity::Warning, qPrintable(entry.message));
    }

    // With announcements, nothing is scanned while nothing changes; a burst of
    // announcements makes few scans; the rules of ordinary scans hold.
    void announcedChangesDriveTheScans()
    {
        FakeChangeMonitor* monitor = nullptr;
        Rig rig(Rig::announcedOptions(&monitor));
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        rig.start();
        QVERIFY(monitor);
        QVERIFY(rig.detector->scansOnChanges());
        QVERIFY(rig.waitForScansInAll(1));
        QCOMPARE(rig.events.size(), 1);

        // Quiet: many pauses pass without a scan, and an unannounced plug goes unseen.
        rig.hid.addInterface(maker("/dev/hidraw2", 0, 0x0001, 6), QStringLiteral("B"));
        rig.serial.addPort(QStringLiteral("/dev/ttyACM0"), VendorIds::kMaker, 0x4010);
        QTest::qWait(100);
        QCOMPARE(rig.capture.count(kScanDone), 1);

        // The kernel announces each node of a device on its own.
        for (int i = 0; i < 5; ++i)
            monitor->announce();
        QVERIFY(rig.waitForScansInAll(2));
        QTest::qWait(50);
        QVERIFY(rig.capture.count(kScanDone) <= 3);
        QCOMPARE(rig.events.size(), 3);
        QVERIFY(rig.events[1].startsWith(QLatin1String("+UsbId(")));
        QVERIFY(rig.events[2].startsWith(QLatin1String("+ComId(")));

        // One scan: USB before serial, removals before additions.
        rig.events.clear();
        rig.hid.unplug("/dev/hidraw1");
        rig.serial.removePort(QStringLiteral("/dev/ttyACM0"));
        rig.hid.addInterface(maker("/dev/hidraw3", 0, 0x0001, 6), QStringLiteral("C"));
        int scans = rig.capture.count(kScanDone);
        monitor->announce();
        QVERIFY(rig.waitForScansInAll(scans + 1));
        QCOMPARE(rig.events.size(), 3);
        QVERIFY(rig.events[0].startsWith(QLatin1String("-UsbId(")));
        QVERIFY(rig.events[1].startsWith(QLatin1String("+UsbId(")));
        QVERIFY(rig.events[2].startsWith(QLatin1String("-ComId(")));

        // Switched off, announcements scan nothing; switched on, one scan catches up.
        rig.detector->enablePolling(false);
        rig.events.clear();
        rig.hid.unplug("/dev/hidraw3");
        monitor->announce();
        QTest::qWait(50);
        QVERIFY(rig.events.isEmpty());
        scans = rig.capture.count(kScanDone);
        rig.detector->enablePolling(true);
        QVERIFY(rig.waitForScansInAll(scans + 1));
        QCOMPARE(rig.events.size(), 1);
    }

    // A forgotten device stays plugged in, so nothing announces it: the
    // detector scans of its own accord, and the quick-reconnect throttle
    // still blocks a device forgotten too often.
    void forgottenDevicesAreScannedForWithoutAnnouncement()
    {
        FakeChangeMonitor* monitor = nullptr;
        Rig rig(Rig::announcedOptions(&monitor));
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        rig.start();
        QVERIFY(rig.waitForScansInAll(1));
        const UsbId device = rig.usb(0);
        const QStringList added{QLatin1Char('+') + text(PhysicalDeviceId::Any(device))};
        for (int attempt = 0; attempt < 3; ++attempt) {
            rig.events.clear();
            const int scans = rig.capture.count(kScanDone);
            rig.detector->removeDevice(PhysicalDeviceId::Any(device));
            QVERIFY(rig.waitForScansInAll(scans + 1));
            QCOMPARE(rig.events, added);
        }
        rig.events.clear();
        const int scans = rig.capture.count(kScanDone);
        rig.detector->removeDevice(PhysicalDeviceId::Any(device));
        QVERIFY(rig.capture.contains(QStringLiteral("Device blocked due to frequent reconnects: ") +
                                     text(PhysicalDeviceId::Any(device))));
        QVERIFY(rig.waitForScansInAll(scans + 1));
        QVERIFY(rig.events.isEmpty());
    }

    // Between announced scans only suspended time is a gap: hours awake are
    // not, a long sleep nobody announced is.
    void announcedScansCountOnlySuspendedTimeAsAGap_data()
    {
        QTest::addColumn<qint64>("awakeFor");
        QTest::addColumn<qint64>("suspendedFor");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("three hours awake") << qint64(3 * 3600'000) << qint64(0) << false;
        QTest::newRow("60000 ms suspended") << qint64(1000) << qint64(60000) << false;
        QTest::newRow("60001 ms suspended") << qint64(1000) << qint64(60001) << true;
    }

    void announcedScansCountOnlySuspendedTimeAsAGap()
    {
        QFETCH(qint64, awakeFor);
        QFETCH(qint64, suspendedFor);
        QFETCH(bool, dropped);
        FakeChangeMonitor* monitor = nullptr;
        Rig rig(Rig::announcedOptions(&monitor));
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        rig.start();
        QVERIFY(rig.waitForScansInAll(1));
        const QStringList present = rig.events;
        rig.events.clear();
        rig.now += awakeFor + suspendedFor;
        rig.awake += awakeFor;
        monitor->announce();
        QVERIFY(rig.waitForScansInAll(2));
        // The drop asks for one more scan, which finds nothing new.
        QTest::qWait(50);
        const QStringList expected = dropped ? QStringList{QLatin1Char('-') + present[0].mid(1), present[0]} : QStringList();
        QCOMPARE(rig.events, expected);
    }

    // Where nothing can announce changes, the timer scans as before.
    void withoutAnnouncementsTheTimerScans()
    {
        DeviceDetectorOptions options = Rig::testOptions();
        options.changeMonitor = [] { return std::unique_ptr<Platform::DeviceChangeMonitor>(); };
        Rig rig(options);
        rig.start();
        QVERIFY(!rig.detector->scansOnChanges());
        QVERIFY(rig.waitForScans(1));
        rig.hid.addInterface(maker("/dev/hidraw1", 0, 0x0001, 6), QStringLiteral("A"));
        QVERIFY(rig.waitForScans(2));
        QCOMPARE(rig.events.size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_DeviceDetector)
#include "tst_DeviceDetector.moc"
