// The devices list end to end: fake HID interfaces and device emulators, the
// real detector, catalogue, factory and queues, and test features.

#include "L07-devices-factory/CatalogueFolder.h"
#include "L07-devices-factory/TestFeatures.h"

#include "Evision/EvisionKeyEvents.h"
#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Evision/Memory.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IEventsMonitor.h"
#include "L06-device-features/DeviceFeatures/BasicInfo/BasicInfo_Vorlan.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/IDeviceSleepMode.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DerivedDeviceUid.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L08-devices-collection/DevicesList.h"
#include "Settings/SettingsTestStore.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "serial/FakeSerialPortEnumerator.h"

#include <algorithm>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using TestFeatures::Probe;
using TestFeatures::Reader;

namespace {

const QString kScanDone = QStringLiteral("onRescanCom done");

// Records of the devices list alone that contain text.
int listRecords(const Log::LogCapture& capture, const QString& text)
{
    const auto entries = capture.entries();
    return int(std::count_if(entries.begin(), entries.end(), [&](const Log::Entry& entry) {
        return entry.module == QLatin1String("DevicesList") && entry.message.contains(text);
    }));
}

// The emulated chip-vendor keyboard sits on interface 1 (0xFF00, 0x0001); its
// events come on interface 2.
QByteArray usbEntry(quint16 pid, const QByteArray& transports, const QByteArray& features, const QByteArray& rest = {})
{
    return "{\"id\": {\"type\": \"usb\", \"data\": {\"vid\": \"0x3151\", \"pid\": \"0x" + QByteArray::number(pid, 16) +
           "\"}}, \"transports\": [" + transports + "], \"features\": [" + features + "]" + rest + "}";
}

const QByteArray kMemory(R"({"type": "usb-endpoint-vorlan", "data": {"interfaceNum": 1, "usagePage": "0xFF00", "usage": "0x0001"}})");
const QByteArray kEvents(R"({"type": "usb-endpoint-raw", "data": {"interfaceNum": 2, "usagePage": "0xFF60", "usage": "0x0061"}})");
const QByteArray kReader(R"({"name": "Reader_Test", "config": {"command": 5, "size": 8}})");

enum Pid : quint16 {
    Keyboard = 0x4002,    // memory and events; reads its mode table
    Plain = 0x4003,       // memory only, and a feature that does not follow it
    VorlanKeyboard = 0x4020, // the maker's command set with checksums
    Flaky = 0x4030,       // invalidates itself right after it was built
    Broken = 0x4031,      // a feature that cannot be created
    NoInterface = 0x4032, // a required transport on an interface it lacks
    Unknown = 0x4999,     // not catalogued
};

QByteArray testCatalogue()
{
    return "[" + usbEntry(Keyboard, kMemory + "," + kEvents, kReader + R"(, {"name": "Probe_Test", "config": {"tag": "KB"}})") +
           "," + usbEntry(VorlanKeyboard, kMemory, kReader + R"(, {"name": "Probe_Test", "config": {"tag": "V"}})",
                          R"(, "protocol": {"commandsSet": "Vorlan", "useChecksum": true})") +
           "," + usbEntry(Plain, kMemory, R"({"name": "Probe_Test", "config": {"tag": "P"}})") +
           "," + usbEntry(Flaky, kMemory, R"("SelfInvalidating_Test")") +
           "," + usbEntry(Broken, kMemory, R"("Failing_Test")") +
           "," + usbEntry(NoInterface, kMemory + "," + kEvents, R"({"name": "Probe_Test", "config": {"tag": "N"}})") +
           R"(, {"id": {"type": "virtual", "data": "Demo"}, "features": [{"name": "Probe_Test", "config": {"tag": "Demo"}}]})" +
           R"(, {"id": {"type": "com", "data": {"vid": "0x3151", "pid": "0x4026"}}, "features": [{"name": "Probe_Test", "config": {"tag": "COM"}}]})" +
           "]";
}

// The detector, catalogue, registry, factory and list over fake devices; every
// signal of the list lands in events, with the index, in the order received.
class Rig : public QObject
{
public:
    enum class Catalogue { Test, Project };

    explicit Rig(bool startScanning = true, Catalogue which = Catalogue::Test)
    {
        folder.addModel(QStringLiteral("test"), testCatalogue());
        catalogue = which == Catalogue::Test ? std::make_unique<DevicesInfoCollection>(folder.root())
                                             : std::make_unique<DevicesInfoCollection>();
        TestFeatures::registerAll(registry, journal);
        // The project's entries list the program's own features.
        if (which == Catalogue::Project)
            registerDeviceFeatures(registry);
        factory = std::make_unique<DevicesFactory>(catalogue.get(), &registry);
        DeviceDetectorOptions options;
        options.scanPause = 5ms;
        // Every failure in a test is a quick one, however slow a loaded machine builds the device.
        options.quickReconnectInterval = 10min;
        options.watchPower = false;
        options.startPolling = false;
        detector = std::make_unique<DeviceDetector>(options);
        if (startScanning)
            createList();
    }

    ~Rig() override
    {
        list.reset();
        detector.reset();
    }

    void createList()
    {
        list = std::make_unique<DevicesList>(detector.get(), factory.get(), 50ms);
        connect(list.get(), &DevicesList::devicePreAdded, this, [this](const DeviceControllerPtr& c, int i) {
            events << QStringLiteral("preAdded %1").arg(i);
            connect(c.get(), &IInvalidatable::invalidated, this, [this] { events << QStringLiteral("invalidated"); });
        });
        connect(list.get(), &DevicesList::deviceAdded, this, [this](const DeviceControllerPtr& c, int i) {
            events << QStringLiteral("added %1").arg(i);
            ++added;
        });
        connect(list.get(), &DevicesList::devicePreRemoved, this,
                [this](const DeviceControllerPtr&, int i) { events << QStringLiteral("preRemoved %1").arg(i); });
        connect(list.get(), &DevicesList::deviceRemoved, this, [this](const DeviceControllerPtr& c, int i) {
            events << QStringLiteral("removed %1").arg(i);
            removedAlive = removedAlive && c && c->metaObject();
        });
        connect(list.get(), &DevicesList::devicesListChanged, this, [this] { events << QStringLiteral("changed"); });
        list->enablePolling(true);
    }

    // withEvents false: interface 1 alone, never the events interface (a scan may come between any two interfaces).
    std::unique_ptr<Emu::EvisionTableDevice> keyboard(quint16 pid, const QString& container,
                                                      Emu::EvisionTableDevice::Family family = Emu::EvisionTableDevice::Family::Evision,
                                                      bool withEvents = true)
    {
        Emu::EvisionTableDevice::Options options;
        options.family = family;
        options.requireChecksum = family == Emu::EvisionTableDevice::Family::Vorlan;
        options.vendorId = VendorIds::kMaker;
        options.productId = pid;
        options.containerId = container;
        auto device = std::make_unique<Emu::EvisionTableDevice>(hid, "/dev/hidraw-" + container.toLatin1() + "-1", options);
        device->setTable(0x05, QByteArray::fromHex("0102030405060708"));
        if (!withEvents)
            return device;
        hid.addInterface(FakeHid::interfaceInfo("/dev/hidraw-" + container.toLatin1() + "-2", VendorIds::kMaker, pid, 2,
                                                0xFF60, 0x0061),
                         container);
        return device;
    }

    bool waitForScans(int count = 2)
    {
        const int target = capture.count(kScanDone) + count;
        const bool done = QTest::qWaitFor([&] { return capture.count(kScanDone) >= target; }, 5000);
        QCoreApplication::processEvents();
        return done;
    }

    bool waitForCount(int count)
    {
        return QTest::qWaitFor([&] { return list->devicesCount() == count; }, 5000);
    }

    template <class T>
    std::shared_ptr<T> feature(int device, const QString& name)
    {
        return std::dynamic_pointer_cast<T>(list->deviceAt(device)->getFeature(name));
    }

    Log::LogCapture capture;
    FakeHid::FakeHidBackend hid;
    FakeSerialPortEnumerator serial;
    CatalogueFolder folder;
    std::unique_ptr<DevicesInfoCollection> catalogue;
    DeviceFeaturesFactory registry;
    TestFeatures::Journal journal;
    std::unique_ptr<DevicesFactory> factory;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<DevicesList> list;
    QStringList events;
    int added = 0;
    bool removedAlive = true;
};

} // namespace

class tst_DevicesList : public QObject
{
    Q_OBJECT

private slots:
    // Detector, factory, feature, queue and emulator, there and back.
    void deviceArrives()
    {
        Rig rig;
        auto keyboard = rig.keyboard(Keyboard, "kb");
        QVERIFY(rig.waitForCount(1));
        QCOMPARE(rig.events, (QStringList{"preAdded 0", "added 0", "changed"}));
        QVERIFY(rig.capture.contains(Log::Severity::Debug, "DeviceController constructed"));

        const DeviceControllerPtr controller = rig.list->deviceAt(0);
        QCOMPARE(controller->fwVersion(), Version(0x0100));
        const auto probe = rig.feature<Probe>(0, "Probe_Test");
        QCOMPARE(probe->transports.size(), 2); // in catalogue order
        QVERIFY(std::any_cast<std::shared_ptr<Evision::Memory>>(&probe->transports[0]));
        QVERIFY(std::any_cast<std::shared_ptr<TransportUsbHid>>(&probe->transports[1]));

        const auto reader = rig.feature<Reader>(0, "Reader_Test");
        QVERIFY(QTest::qWaitFor([&] { return reader->available(); }, 3000));
        QCOMPARE(reader->bytes, QByteArray::fromHex("0102030405060708"));

        QCOMPARE(rig.list->devicesByPid(Keyboard), QList<DeviceControllerPtr>{controller});
        QVERIFY(rig.list->devicesByPid(Flaky).isEmpty());
        QCOMPARE(rig.list->indexOf(controller), 0);
    }

    // The protocol options of the catalogue reach the memory: the maker's device answers only checksummed packets.
    void protocolOptionsReachTheDevice()
    {
        Rig rig;
        auto keyboard = rig.keyboard(VorlanKeyboard, "vorlan", Emu::EvisionTableDevice::Family::Vorlan);
        QVERIFY(rig.waitForCount(1));
        const auto reader = rig.feature<Reader>(0, "Reader_Test");
        QVERIFY(QTest::qWaitFor([&] { return reader->available(); }, 3000));
        QCOMPARE(reader->memory->commandSet()->type(), Protocol::Type::Vorlan);
        QCOMPARE(keyboard->checksumErrors(), 0);
    }

    // Departure: the controller is invalidated between devicePreRemoved and deviceRemoved,
    // and the detector, which reported it, is not asked to forget the device.
    void deviceLeaves()
    {
        Rig rig;
        auto first = rig.keyboard(Plain, "one");
        QVERIFY(rig.waitForCount(1));
        auto second = rig.keyboard(Plain, "two");
        QVERIFY(rig.waitForCount(2));
        const DeviceControllerPtr firstController = rig.list->deviceAt(0);
        const DeviceControllerPtr secondController = rig.list->deviceAt(1);
        QCOMPARE(rig.list->devicesByPid(Plain).size(), 2);
        rig.events.clear();

        rig.hid.unplugContainer("one");
        QVERIFY(rig.waitForCount(1));
        QCOMPARE(rig.events, (QStringList{"preRemoved 0", "invalidated", "removed 0", "changed"}));
        QVERIFY(rig.removedAlive);
        QVERIFY(!firstController->isValid());
        QVERIFY(!rig.capture.contains("Invalidated device removed"));
        QVERIFY(rig.capture.contains(Log::Severity::Debug, "Removing DeviceController for UsbId("));
        QCOMPARE(rig.list->indexOf(firstController), -1);
        QCOMPARE(rig.list->indexOf(secondController), 0);
        QCOMPARE(rig.list->deviceAt(0), secondController);
    }

    // Unplugged, a device's transport usually notices first: the controller invalidates
    // itself, and the list lets the detector forget the device before its scan misses it.
    void unpluggedDeviceFailsFirst()
    {
        Rig rig;
        auto keyboard = rig.keyboard(Keyboard, "kb");
        QVERIFY(rig.waitForCount(1));
        // No scan until the transport has noticed, so that the order does not depend on timing.
        rig.list->enablePolling(false);
        QVERIFY(QTest::qWaitFor([&] { return rig.capture.contains("Polling is disabled. Skipping regular scan."); }, 5000));
        rig.events.clear();
        rig.hid.unplugContainer("kb");
        QVERIFY(rig.waitForCount(0));
        rig.list->enablePolling(true);
        QCOMPARE(rig.events, (QStringList{"preRemoved 0", "removed 0", "changed", "invalidated"}));
        QVERIFY(rig.capture.contains(Log::Severity::Warning, "DeviceController invalidated"));
        QVERIFY(rig.capture.contains("Invalidated device removed"));
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.added, 1);
    }

    void unknownDeviceIsSkipped()
    {
        Rig rig;
        auto unknown = rig.keyboard(Unknown, "unknown");
        QVERIFY(QTest::qWaitFor([&] { return rig.capture.contains(Log::Severity::Verbose, "Just skip it"); }, 5000));
        QVERIFY(rig.capture.contains(Log::Severity::Verbose, "Unknown device UsbId("));
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.list->devicesCount(), 0);
        QVERIFY(rig.events.isEmpty());
        QVERIFY(!rig.capture.contains("Invalidated device removed")); // left to the detector as present

        rig.hid.unplugContainer("unknown");
        QVERIFY(QTest::qWaitFor([&] { return rig.capture.contains(Log::Severity::Debug, "wasn't in DevicesList"); }, 5000));
    }

    // A device that keeps failing is built again after each failure until the
    // detector blocks it: from the fourth quick failure on, until it leaves the scan.
    void failingDevicesAreRetriedThenBlocked_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("builds"); // controllers that made it into the list

        QTest::newRow("invalidates itself") << int(Flaky) << "DeviceController invalidated" << 4;
        QTest::newRow("feature failed") << int(Broken) << "Some feature failed during DeviceController construction for UsbId(" << 0;
        QTest::newRow("transport failed") << int(NoInterface) << "Transport failed during DeviceController construction for UsbId(" << 0;
    }
    void failingDevicesAreRetriedThenBlocked()
    {
        QFETCH(int, pid);
        QFETCH(QString, message);
        QFETCH(int, builds);

        Rig rig;
        // The device without an interface 2 lacks the events transport its entry requires.
        auto plug = [&](const QString& container) {
            return rig.keyboard(quint16(pid), container, Emu::EvisionTableDevice::Family::Evision, pid != NoInterface);
        };
        auto device = plug("x");
        QVERIFY(QTest::qWaitFor([&] { return rig.capture.contains("Device blocked due to frequent reconnects: "); }, 30000));
        QCOMPARE(listRecords(rig.capture, message), 4);
        QVERIFY(rig.waitForScans(4));
        QCOMPARE(listRecords(rig.capture, message), 4); // blocked: no further attempt
        QCOMPARE(rig.added, builds);
        QCOMPARE(rig.list->devicesCount(), 0);
        if (builds > 0) // the list hears of the invalidation first
            QCOMPARE(rig.events.mid(0, 6),
                     (QStringList{"preAdded 0", "added 0", "changed", "preRemoved 0", "removed 0", "changed"}));

        // Leaving the scan clears the block; the device is tried again.
        rig.hid.unplugContainer("x");
        QVERIFY(rig.waitForScans());
        device = plug("y");
        QVERIFY(QTest::qWaitFor([&] { return listRecords(rig.capture, message) > 4; }, 5000));
    }

    // A device whose interface does not open is built with invalid transports; it must not stay listed as if alive.
    void controllerInvalidAtConstruction()
    {
        Rig rig;
        auto keyboard = rig.keyboard(Keyboard, "closed");
        keyboard->node()->setOpenFails(true);
        QVERIFY(QTest::qWaitFor([&] { return rig.capture.contains("Device blocked due to frequent reconnects: "); }, 30000));
        QCOMPARE(rig.list->devicesCount(), 0);
        QVERIFY(rig.events.isEmpty());
        QVERIFY(rig.capture.contains(Log::Severity::Error, "was invalidated during its construction"));
    }

    // A device whose nodes the user may not open (no udev rules) fails the same
    // way on every build: it is built once, kept aside as inaccessible, and built
    // again when its node opens (the rules were installed) or after it left.
    void deniedDeviceWaitsForAccess_data()
    {
        QTest::addColumn<bool>("leaves");
        QTest::newRow("rules installed") << false;
        QTest::newRow("unplugged") << true;
    }
    void deniedDeviceWaitsForAccess()
    {
        QFETCH(bool, leaves);
        // Whole and denied before the first scan: a scan between its two
        // interfaces, or before the denial, would build it another way.
        Rig rig(false);
        auto keyboard = rig.keyboard(Keyboard, "denied");
        keyboard->node()->setOpenDenied(true);
        rig.createList();
        QSignalSpy inaccessible(rig.list.get(), &DevicesList::inaccessibleCountChanged);
        QTRY_COMPARE(rig.list->inaccessibleCount(), 1);
        QVERIFY(rig.capture.contains(Log::Severity::Error, "No access to \"/dev/hidraw-denied-1\" of UsbId("));
        QVERIFY(rig.waitForScans(3));
        QTest::qWait(150); // a few access retries
        QCOMPARE(rig.list->devicesCount(), 0);
        QCOMPARE(listRecords(rig.capture, "was invalidated during its construction"), 1);
        QVERIFY(!rig.capture.contains("reconnecting too frequently"));

        if (leaves) {
            rig.hid.unplugContainer("denied");
            QTRY_COMPARE(rig.list->inaccessibleCount(), 0);
            keyboard.reset();
            keyboard = rig.keyboard(Keyboard, "denied");
        } else {
            keyboard->node()->setOpenDenied(false);
        }
        QVERIFY(rig.waitForCount(1));
        QCOMPARE(rig.list->inaccessibleCount(), 0);
        QCOMPARE(inaccessible.count(), 2);
    }

    void virtualDevice()
    {
        Rig rig;
        const VirtualId demo{QStringLiteral("Demo"), QStringLiteral("demo-1"), 0};
        rig.list->injectVirtualDevice(demo);
        QCOMPARE(rig.list->devicesCount(), 1);
        QCOMPARE(rig.events, (QStringList{"preAdded 0", "added 0", "changed"}));
        QCOMPARE(rig.feature<Probe>(0, "Probe_Test")->tag(), QStringLiteral("Demo"));
        QVERIFY(rig.list->devicesByPid(0).isEmpty());

        rig.list->injectVirtualDevice(demo);
        QCOMPARE(rig.list->devicesCount(), 1);
        QVERIFY(rig.capture.contains(Log::Severity::Warning, "is already in DevicesList, not injected again"));

        rig.list->removeVirtualDevice(demo);
        QCOMPARE(rig.list->devicesCount(), 0);
        QCOMPARE(rig.events.mid(3), (QStringList{"preRemoved 0", "invalidated", "removed 0", "changed"}));
        QVERIFY(rig.capture.contains(Log::Severity::Debug, "injectVirtualDevice"));
        QVERIFY(rig.capture.contains(Log::Severity::Debug, "removeVirtualDevice"));
        QVERIFY(!rig.capture.contains("Unsupported device type")); // the detector is never asked about it
    }

    void sameIdentityTwiceIsListedOnce()
    {
        Rig rig;
        auto keyboard = rig.keyboard(Keyboard, "kb");
        QVERIFY(rig.waitForCount(1));
        const UsbId id = rig.detector->listAllUsbDevices(false).value(0);
        rig.list->onDeviceConnected(id);
        QCOMPARE(rig.list->devicesCount(), 1);
        QVERIFY(rig.capture.contains(Log::Severity::Debug, "is already in DevicesList"));
    }

    // Devices the detector knows when the list is built appear before the constructor returns, USB first.
    void knownDevicesAppearAtConstruction()
    {
        Rig rig(false);
        rig.serial.addPort("/dev/ttyACM0", VendorIds::kMaker, 0x4026);
        auto keyboard = rig.keyboard(Keyboard, "kb");
        rig.detector->enablePolling(true);
        QVERIFY(QTest::qWaitFor([&] {
            return !rig.detector->listAllUsbDevices(false).isEmpty() && !rig.detector->listAllComDevices(false).isEmpty();
        }, 5000));
        rig.createList();
        QCOMPARE(rig.list->devicesCount(), 2);
        QVERIFY(std::dynamic_pointer_cast<Probe>(rig.list->deviceAt(0)->getFeature("Probe_Test"))->tag() == "KB");
        QVERIFY(std::dynamic_pointer_cast<Probe>(rig.list->deviceAt(1)->getFeature("Probe_Test"))->tag() == "COM");
        QVERIFY(rig.list->devicesByPid(0x4026).isEmpty()); // serial devices never match
        QVERIFY(rig.waitForScans());
        QCOMPARE(rig.list->devicesCount(), 2);
    }

    // Devices of the project's own catalogue, described as hidraw lists them on
    // Linux (one record per top-level collection, the interface number -1 on a
    // device with a single interface), are built with every transport they list.
    void projectCatalogueDevices()
    {
        // Scanning starts once every interface is there: a keyboard seen half
        // enumerated would lack its boot interface, which its firmware update needs.
        Rig rig(false, Rig::Catalogue::Project);
        auto add = [&](const char* path, quint16 vid, quint16 pid, int interface, quint16 page, quint16 usage,
                       quint16 release, const QString& container) {
            rig.hid.addInterface(FakeHid::interfaceInfo(path, vid, pid, interface, page, usage, release), container);
        };
        auto collection = [&](const char* path, quint16 pid, int interface, quint16 page, quint16 usage, quint16 release) {
            rig.hid.addCollection(FakeHid::interfaceInfo(path, VendorIds::kMaker, pid, interface, page, usage, release));
        };
        // Wired keyboard: boot keyboard, consumer and events on one interface, configuration.
        add("/dev/k75-0", 0x3151, 0x4002, 0, 0x0001, 0x0006, 0x0105, "K75");
        add("/dev/k75-1", 0x3151, 0x4002, 1, 0x000C, 0x0001, 0x0105, "K75");
        collection("/dev/k75-1", 0x4002, 1, 0xFF60, 0x0061, 0x0105);
        add("/dev/k75-2", 0x3151, 0x4002, 2, 0xFF13, 0x0001, 0x0105, "K75");
        // Dongle: five collections on one interface, configuration third and events fifth.
        add("/dev/d87-2", 0x3151, 0x4014, 2, 0x000C, 0x0001, 0x0110, "D87");
        collection("/dev/d87-2", 0x4014, 2, 0x0001, 0x0080, 0x0110);
        collection("/dev/d87-2", 0x4014, 2, 0xFF13, 0x0001, 0x0110);
        collection("/dev/d87-2", 0x4014, 2, 0x0001, 0x0006, 0x0110);
        collection("/dev/d87-2", 0x4014, 2, 0xFF13, 0x0001, 0x0110);
        // Gaming-brand mouse: the brand's queue, its actions and the Nordic endpoint on one interface.
        add("/dev/b7-1", 0x3151, 0x4040, 1, 0xFFA0, 0x0002, 0x0103, "B7");
        // Telink receiver running, with its OTA interface alone: a single interface.
        add("/dev/t2", 0x3151, 0x4060, -1, 0xFF02, 0x0001, 0x0100, "T2");
        // The chip vendor's own bootloader, old enough to show its keyboard boot interface only.
        add("/dev/sonix", VendorIds::kChipVendor, 0x7040, 0, 0x0001, 0x0006, 0x0100, "Sonix");
        rig.createList();

        QVERIFY(rig.waitForCount(5));
        QVERIFY(!rig.capture.contains("Failed to create"));
        QVERIFY(!rig.capture.contains("during DeviceController construction"));
        QCOMPARE(rig.capture.count("with unsupported version found"), 1); // the Sonix bootloader's newest boot interface

        QMap<quint16, bool> inoperable;
        for (const UsbId& id : rig.detector->listAllUsbDevices(false)) {
            const DeviceControllerPtr controller = rig.list->devicesByPid(id.pid).value(0);
            QVERIFY(controller);
            inoperable[id.pid] = controller->isInoperable();
            // What the factory built for each transport the entry kept for this version.
            const auto entry = rig.catalogue->getDeviceInfo(id.toCommonId(), id.version);
            QStringList built;
            for (const EndpointSpec& spec : entry->transports) {
                try {
                    built << (DevicesFactory::createTransport(id, spec).has_value() ? "ok" : "empty");
                } catch (const std::exception&) {
                    built << (usbEndpointCommon(spec)->isOptional.value_or(false) ? "skipped" : "failed");
                }
            }
            const QMap<quint16, QStringList> expected{{0x4002, {"ok", "ok", "ok"}},
                                                      {0x4014, {"ok", "ok", "ok"}},
                                                      {0x4040, {"ok", "ok", "ok"}},
                                                      {0x4060, {"ok"}},
                                                      {0x7040, {"ok", "skipped"}}};
            QCOMPARE(built, expected.value(id.pid));
        }
        QCOMPARE(inoperable, (QMap<quint16, bool>{{0x4002, false}, {0x4014, false}, {0x4040, false}, {0x4060, false}, {0x7040, true}}));
    }

    // A keyboard of the project's catalogue from the detector through the
    // factory, its device information, identity and basic information, the
    // synchronous queue and back from the emulated device.
    void projectKeyboardEndToEnd()
    {
        SettingsTestStore settings;
        settings.start();
        Rig rig(true, Rig::Catalogue::Project);
        constexpr quint16 kPid = 0x4020;
        constexpr quint16 kRelease = 0x0200;
        const QString container = QStringLiteral("V65");
        auto table = [&](int interface, quint16 usagePage) {
            Emu::EvisionTableDevice::Options options;
            options.family = Emu::EvisionTableDevice::Family::Vorlan;
            options.requireChecksum = true;
            options.vendorId = VendorIds::kMaker;
            options.productId = kPid;
            options.releaseNumber = kRelease;
            options.containerId = container;
            options.interfaceNumber = interface;
            options.usagePage = usagePage;
            return std::make_unique<Emu::EvisionTableDevice>(rig.hid, "/dev/v65-" + QByteArray::number(interface), options);
        };
        // The configuration endpoint, the synchronous one the tables are read through, and the raw one.
        const auto configuration = table(2, 0xFF13);
        const auto sync = table(3, 0xFF14);
        QByteArray block(28, '\0');
        block[5] = char(68);
        block[6] = char(32);
        sync->defineTable(0x83, std::nullopt);
        sync->setTable(0x83, block);
        rig.hid.addInterface(FakeHid::interfaceInfo("/dev/v65-1", VendorIds::kMaker, kPid, 1, 0x000C, 0x0001, kRelease),
                             container);
        rig.hid.addCollection(FakeHid::interfaceInfo("/dev/v65-1", VendorIds::kMaker, kPid, 1, 0xFF60, 0x0061, kRelease));

        QVERIFY(rig.waitForCount(1));
        const DeviceControllerPtr keyboard = rig.list->deviceAt(0);
        QVERIFY(!keyboard->isInoperable());

        const auto info = keyboard->getFeature<IDeviceInfo>();
        QVERIFY(info && info->available());
        QCOMPARE(info->modelName(), QStringLiteral("V65"));
        QCOMPARE(info->deviceType(), DeviceInfoParameters::Keyboard);
        QCOMPARE(info->layoutsCount(), 2);
        QCOMPARE(info->keyInfoByIndex(0), std::optional<DeviceKeys::Key>(DeviceKeys::Key::Key_Escape));
        QVERIFY(info->keyIndexOf(DeviceKeys::Key::Key_Space) > 0);
        QCOMPARE(info->modelPicture(), QUrl("qrc:/devices-info-collection/devices/V65/ANSI-US/modelPicture.webp"));

        const auto uid = keyboard->getFeature<IDeviceUid>();
        QTRY_VERIFY(uid->available());
        QCOMPARE(uid->uid(), DerivedDeviceUid::of(QStringLiteral("V65")));
        QVERIFY(settings.store->loadPerDevice(uid->uid(), Settings::Category::DeviceInfo).isObject());

        const auto basic = rig.feature<BasicInfo_Vorlan>(0, QStringLiteral("BasicInfo_Vorlan"));
        QTRY_VERIFY(basic->available());
        QCOMPARE(basic->keysNumber(), 68);
        QCOMPARE(basic->macroSize(), 32);
        QCOMPARE(sync->trace().filter(QStringLiteral("R 83")), QStringList{"R 83 0+28"});
        // The read went out checksummed, whatever the other features sent since.
        const auto packets = sync->packets();
        const auto basicRead =
            std::find_if(packets.cbegin(), packets.cend(), [](const auto& packet) { return packet.command == 0x83; });
        QVERIFY(basicRead != packets.cend() && basicRead->checksumValid);
        QVERIFY(!rig.capture.contains(Log::Severity::Error, "Failed to read basic info!"));

        rig.list.reset();
        settings.stop();
    }

    // The catalogue's D87: one hidraw node carries five collections, and two of
    // them share usage page 0xFF13 and usage 1: the table memory at index 2
    // (report 4) and the raw event endpoint at index 4 (report 5). Each
    // transport takes its own collection's reports, so the table replies reach
    // the memory and the key events the event monitor.
    void projectDongleRoutesReportsByCollection()
    {
        SettingsTestStore settings;
        settings.start();
        Rig rig(true, Rig::Catalogue::Project);
        const QByteArray path = "/dev/d87-2";
        const auto info = [&](quint16 page, quint16 usage) {
            return FakeHid::interfaceInfo(path, VendorIds::kMaker, 0x4014, 2, page, usage, 0x0110);
        };
        Emu::EvisionTableDevice::Options options;
        options.reportSize = 32;
        options.vendorId = VendorIds::kMaker;
        options.productId = 0x4014;
        options.releaseNumber = 0x0110;
        options.containerId = QStringLiteral("D87");
        options.interfaceNumber = 2;
        options.usagePage = 0xFF13;
        // The linked keyboard's firmware reads the per-profile sleep timers with offset bits in byte 7.
        options.formRules = Emu::EvisionTableDevice::sleepTimerFormRules(3);
        Emu::EvisionTableDevice dongle(rig.hid, path, options);
        dongle.node()->insertCollection(0, info(0x000C, 0x0001), {0x03});
        dongle.node()->insertCollection(1, info(0x0001, 0x0080), {0x02});
        rig.hid.addCollection(info(0x0001, 0x0006), {0x01});
        rig.hid.addCollection(info(0xFF13, 0x0001), {Emu::EvisionKeyEvents::kReportId});
        // A keyboard linked: the features that follow the link start at once.
        dongle.setDongleState(QByteArray(1, char(0xFF)));

        QVERIFY(rig.waitForCount(1));
        const DeviceControllerPtr controller = rig.list->deviceAt(0);
        QVERIFY(!controller->isInoperable());
        const auto time = controller->getFeature(QStringLiteral("DeviceTime_Evision"));
        const auto monitor = controller->getFeature<IEventsMonitor>();
        const auto sleep = controller->getFeature<IDeviceSleepMode>();
        QVERIFY(time && monitor && sleep);
        QTRY_VERIFY(time->available()); // its table write was answered
        QTRY_VERIFY(monitor->available());
        // Among the last to write, and in a form of its own: once its writes
        // were answered, what the device refused so far is what it refused.
        QTRY_VERIFY2(sleep->available(), qPrintable(dongle.refusals().join(QStringLiteral("; "))));
        QVERIFY(dongle.trace().contains(QStringLiteral("STX")));
        QVERIFY2(dongle.refusals().isEmpty(), qPrintable(dongle.refusals().join(QStringLiteral("; "))));

        // The linked keyboard's key at LED index 0x20 (T) comes through the dongle.
        QSignalSpy keys(monitor.get(), &IEventsMonitor::keyPressRelease);
        dongle.sendInput(Emu::EvisionKeyEvents::shortReport(0x20, Emu::EvisionKeyEvents::kPress));
        QTRY_COMPARE(keys.count(), 1);
        QCOMPARE(keys.at(0).at(1).value<DeviceKeys::Key>(), DeviceKeys::Key::Key_T);
        // The table device's own reports never reach the monitor.
        dongle.sendInput(QByteArray::fromHex("042009") + QByteArray(29, '\0'));
        dongle.sendInput(QByteArray::fromHex("042009"));
        QTest::qWait(50);
        QCOMPARE(keys.count(), 1);
        QVERIFY(!rig.capture.contains(Log::Severity::Error, "Failed to initialize"));
        rig.list.reset();
        settings.stop();
    }

    void destructionNeitherInvalidatesNorSignals()
    {
        Rig rig;
        auto keyboard = rig.keyboard(Keyboard, "kb");
        QVERIFY(rig.waitForCount(1));
        const std::weak_ptr<DeviceController> controller = rig.list->deviceAt(0);
        rig.events.clear();
        rig.list.reset();
        QVERIFY(controller.expired());
        // The controller ends with its last owner; the list announced nothing.
        QVERIFY(rig.events.filter("ed ").isEmpty() && !rig.events.contains("changed"));
        QVERIFY(rig.capture.contains(Log::Severity::Debug, "~DevicesList"));
    }
};

QTEST_GUILESS_MAIN(tst_DevicesList)
#include "tst_DevicesList.moc"
