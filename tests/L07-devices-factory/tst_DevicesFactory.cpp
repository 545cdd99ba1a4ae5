#include "CatalogueFolder.h"
#include "TestFeatures.h"

#include "L03-transport/TransportUsbHid.h"
#include "L03-transport/TransportUsbHidFeature.h"
#include "L03-transport/TransportUsbHidNordic.h"
#include "L04-protocol/Brask/ActionsCtrl.h"
#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Evision/Bootloader.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L04-protocol/Evision/PairingCtrl.h"
#include "L04-protocol/NXP/Bootloader.h"
#include "L04-protocol/Nordic/Bootloader.h"
#include "L04-protocol/RZ/Bootloader.h"
#include "L04-protocol/Realtek/Bootloader.h"
#include "L04-protocol/Telink/Bootloader.h"
#include "L04-protocol/Telink/Queue.h"
#include "L04-protocol/WCH/Bootloader.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/log/LogPipeline.h"
#include "platform/serial/SerialPortOpener.h"
#include "serial/PtyPair.h"

#include <QPointer>
#include <QTest>

#include <functional>

using TestFeatures::Probe;

namespace {

constexpr quint16 kPid = 0x4002;
const Hid::DeviceInfo kVendor = FakeHid::interfaceInfo("/dev/hidraw1", 0x3151, kPid, 1, 0xFF13, 0x0001, 0x0105);
const Hid::DeviceInfo kEvents = FakeHid::interfaceInfo("/dev/hidraw2", 0x3151, kPid, 2, 0xFF60, 0x0061, 0x0105);

// A catalogue transport object on one of the two interfaces above.
QByteArray transport(const QByteArray& types, const Hid::DeviceInfo& on = kVendor, const QByteArray& extra = {})
{
    const QByteArray kinds = types.startsWith('[') ? "\"types\": " + types : "\"type\": \"" + types + "\"";
    return "{" + kinds + ", \"data\": {\"interfaceNum\": " + QByteArray::number(on.interfaceNumber) +
           ", \"usagePage\": \"0x" + QByteArray::number(on.usagePage, 16) + "\", \"usage\": \"0x" +
           QByteArray::number(on.usage, 16) + "\"}" + extra + "}";
}

QByteArray entry(const QByteArray& transports, const QByteArray& features, const QByteArray& rest = {})
{
    return R"([{"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4002"}}, "transports": [)" + transports +
           "], \"features\": [" + features + "]" + rest + "}]";
}

const QByteArray kProbe(R"({"name": "Probe_Test", "config": {"tag": "A"}})");

UsbEndpoint endpoint(const Hid::DeviceInfo& info)
{
    UsbEndpoint endpoint = FakeHid::endpointOf(info);
    endpoint.endpointIndex = 0;
    return endpoint;
}

UsbId device(Version version = 0x0105)
{
    return UsbId{7, 0x3151, kPid, version, {endpoint(kVendor), endpoint(kEvents)}};
}

// Everything a construction needs, over a catalogue written by the test.
struct Rig
{
    explicit Rig(const QByteArray& devicesJson)
    {
        vendor = hid.addInterface(kVendor, QStringLiteral("device"));
        events = hid.addInterface(kEvents, QStringLiteral("device"));
        folder.addModel(QStringLiteral("M"), devicesJson);
        catalogue = std::make_unique<DevicesInfoCollection>(folder.root());
        TestFeatures::registerAll(registry, journal);
        factory = std::make_unique<DevicesFactory>(catalogue.get(), &registry);
    }

    DevicesFactory::Result construct(const PhysicalDeviceId::Any& id = device())
    {
        const QFuture<DevicesFactory::Result> future = factory->constructDevice(id);
        // Finished before the call returns, with exactly one result.
        if (!future.isFinished() || future.resultCount() != 1)
            qFatal("the factory returned an unfinished future");
        return future.result();
    }

    static DeviceControllerPtr controllerOf(const DevicesFactory::Result& result)
    {
        const auto* controller = std::get_if<DeviceControllerPtr>(&result);
        return controller ? *controller : nullptr;
    }

    static std::shared_ptr<Probe> probe(const DeviceControllerPtr& controller, const QString& tag = "A")
    {
        for (const IDeviceFeaturePtr& feature : controller->features()) {
            auto probe = std::dynamic_pointer_cast<Probe>(feature);
            if (probe && probe->tag() == tag)
                return probe;
        }
        return nullptr;
    }

    FakeHid::FakeHidBackend hid;
    std::shared_ptr<FakeHid::Node> vendor;
    std::shared_ptr<FakeHid::Node> events;
    CatalogueFolder folder;
    std::unique_ptr<DevicesInfoCollection> catalogue;
    DeviceFeaturesFactory registry;
    TestFeatures::Journal journal;
    std::unique_ptr<DevicesFactory> factory;
    Log::LogCapture capture;
};

template <class T>
bool holds(const std::any& element)
{
    const auto* held = std::any_cast<std::shared_ptr<T>>(&element);
    return held && *held;
}

using Check = std::function<bool(const std::any&)>;

DevicesFactory::RejectReason rejection(const DevicesFactory::Result& result)
{
    return std::get<DevicesFactory::RejectReason>(result);
}

} // namespace

Q_DECLARE_METATYPE(Check)

class tst_DevicesFactory : public QObject
{
    Q_OBJECT

private slots:
    void unknownDevice()
    {
        Rig rig(entry(transport("usb-endpoint-raw"), kProbe));
        UsbId other = device();
        other.pid = 0x4003;
        QCOMPARE(rejection(rig.construct(other)), DevicesFactory::UnknownDevice);
        QVERIFY(rig.capture.contains(Log::Severity::Debug, "Unknown device"));
        QCOMPARE(rig.vendor->openCount(), 0);
        QVERIFY(rig.journal.isEmpty());
    }

    // Each catalogue kind puts exactly one object of its own class into the list.
    void everyKind_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<Check>("check");

        QTest::newRow("raw") << QByteArray("usb-endpoint-raw") << Check(holds<TransportUsbHid>);
        QTest::newRow("raw-feature") << QByteArray("usb-endpoint-raw-feature") << Check(holds<TransportUsbHidFeature>);
        QTest::newRow("raw-nordic") << QByteArray("usb-endpoint-raw-nordic") << Check(holds<TransportUsbHidNordic>);
        QTest::newRow("vorlan") << QByteArray("usb-endpoint-vorlan") << Check(holds<Evision::Memory>);
        QTest::newRow("vorlan-sync") << QByteArray("usb-endpoint-vorlan-sync") << Check(holds<Evision::MemorySync>);
        QTest::newRow("pair") << QByteArray("usb-endpoint-pair") << Check(holds<Evision::PairingCtrl>);
        QTest::newRow("bootloader-sonix") << QByteArray("usb-endpoint-bootloader-sonix") << Check(holds<Evision::Bootloader>);
        QTest::newRow("bootloader-wireless") << QByteArray("usb-endpoint-bootloader-wireless") << Check(holds<Evision::Bootloader>);
        QTest::newRow("brask") << QByteArray("usb-endpoint-brask") << Check(holds<Brask::Queue>);
        QTest::newRow("brask-actions") << QByteArray("usb-endpoint-brask-actions") << Check(holds<Brask::ActionsCtrl>);
        QTest::newRow("telink") << QByteArray("usb-endpoint-bootloader-telink") << Check([](const std::any& e) {
            return holds<Telink::Bootloader>(e)
                && dynamic_cast<Telink::QueueShort*>(std::any_cast<std::shared_ptr<Telink::Bootloader>>(e)->queue().get());
        });
        QTest::newRow("telink-long") << QByteArray("usb-endpoint-bootloader-telink-long") << Check([](const std::any& e) {
            return holds<Telink::Bootloader>(e)
                && dynamic_cast<Telink::QueueLong*>(std::any_cast<std::shared_ptr<Telink::Bootloader>>(e)->queue().get());
        });
        QTest::newRow("realtek") << QByteArray("usb-endpoint-bootloader-realtek") << Check(holds<Realtek::Bootloader>);
        QTest::newRow("nxp") << QByteArray("usb-endpoint-bootloader-nxp") << Check(holds<NXP::Bootloader>);
        QTest::newRow("wch") << QByteArray("usb-endpoint-bootloader-wch") << Check(holds<WCH::Bootloader>);
        QTest::newRow("rz") << QByteArray("usb-endpoint-bootloader-rz") << Check(holds<RZ::Bootloader>);
        QTest::newRow("com kind on a USB device: empty")
            << QByteArray("com-bootloader-nordic") << Check([](const std::any& e) { return !e.has_value(); });
    }
    void everyKind()
    {
        QFETCH(QByteArray, kind);
        QFETCH(Check, check);

        Rig rig(entry(transport(kind), kProbe));
        const DeviceControllerPtr controller = Rig::controllerOf(rig.construct());
        QVERIFY(controller);
        const auto probe = Rig::probe(controller);
        QCOMPARE(probe->transports.size(), 1);
        QVERIFY(check(probe->transports.first()));
        QCOMPARE(rig.capture.contains(Log::Severity::Error, "Unsupported transport type!"),
                 kind == "com-bootloader-nordic");
        if (kind != "com-bootloader-nordic") {
            // After the Debug record without text, the endpoint spec's own text.
            const EndpointKindInfo& info = endpointKindInfo(*endpointKindFromType(QString::fromLatin1(kind)));
            const QString text = QString::fromLatin1(info.name)
                + (info.textForm == EndpointTextForm::Full ? "(Common; IN = 1; UP = 0xff13; U = 0x0001" : "");
            QVERIFY2(rig.capture.contains(Log::Severity::Debug, text), qPrintable(text));
            QVERIFY(rig.vendor->openCount() > 0);
        }
    }

    // Catalogue order, one interface serving two objects, and the protocol options of the memory.
    void listFollowsTheCatalogue()
    {
        Rig rig(entry(transport(R"(["usb-endpoint-vorlan", "usb-endpoint-pair"])") + "," +
                          transport("usb-endpoint-brask-actions", kEvents) + "," + transport("usb-endpoint-raw", kEvents),
                      kProbe, R"(, "protocol": {"commandsSet": "Vorlan", "useChecksum": true})"));
        const DeviceControllerPtr controller = Rig::controllerOf(rig.construct());
        QVERIFY(controller);
        const QList<std::any>& list = Rig::probe(controller)->transports;
        QCOMPARE(list.size(), 4);
        QVERIFY(holds<Evision::Memory>(list[0]));
        QVERIFY(holds<Evision::PairingCtrl>(list[1]));
        QVERIFY(holds<Brask::ActionsCtrl>(list[2])); // neither its queue nor its transport
        QVERIFY(holds<TransportUsbHid>(list[3]));
        QCOMPARE(std::any_cast<std::shared_ptr<Evision::Memory>>(list[0])->commandSet()->type(), Protocol::Type::Vorlan);
    }

    void controllerCarriesVersionAndInoperable()
    {
        Rig rig(entry(transport("usb-endpoint-raw"), kProbe, R"(, "isInoperable": true)"));
        const DeviceControllerPtr controller = Rig::controllerOf(rig.construct(device(0x0123)));
        QVERIFY(controller);
        QCOMPARE(controller->fwVersion(), Version(0x0123));
        QVERIFY(controller->isInoperable());
    }

    // What tells the device apart from others of its model: its serial number,
    // else where it is plugged in, else nothing (it is told apart from none).
    void controllerCarriesItsOwnIdentity_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("identity");
        QTest::newRow("serial number") << "K-0042" << "usb1/1-2" << "3151:4002 serial K-0042";
        QTest::newRow("where it is plugged in") << "" << "usb1/1-2" << "3151:4002 at usb1/1-2";
        QTest::newRow("neither") << "" << "" << "";
    }

    void controllerCarriesItsOwnIdentity()
    {
        QFETCH(QString, serial);
        QFETCH(QString, location);
        QFETCH(QString, identity);
        Rig rig(entry(transport("usb-endpoint-raw"), kProbe));
        UsbId id = device();
        id.place = {serial, location};
        const DeviceControllerPtr controller = Rig::controllerOf(rig.construct(id));
        QVERIFY(controller);
        QCOMPARE(controller->ownIdentity(), identity);
    }

    // Every feature exists, and the controller is complete, before the first set-up runs.
    void setUpAfterEveryFeatureExists()
    {
        Rig rig(entry(transport("usb-endpoint-raw"),
                      R"({"name": "Probe_Test", "config": {"tag": "A"}}, {"name": "Probe_Test", "config": {"tag": "B"}})"));
        const DeviceControllerPtr controller = Rig::controllerOf(rig.construct());
        QVERIFY(controller);
        QCOMPARE(rig.journal, (QStringList{"create A", "create B", "setup A", "setup B"}));
        QVERIFY(Rig::probe(controller, "A")->completeAtSetup);
        QCOMPARE(Rig::probe(controller, "A")->featuresAtSetup, (QStringList{"Probe_Test", "Probe_Test"}));
        QVERIFY(rig.capture.contains(Log::Severity::Debug, "Creating features and filling DeviceController..."));
    }

    void virtualDevice()
    {
        Rig rig(R"([{"id": {"type": "virtual", "data": "Demo"}, "features": [{"name": "Probe_Test", "config": {"tag": "V"}}]}])");
        const DeviceControllerPtr controller =
            Rig::controllerOf(rig.construct(VirtualId{QStringLiteral("Demo"), QStringLiteral("one"), 0}));
        QVERIFY(controller);
        QVERIFY(Rig::probe(controller, "V")->transports.isEmpty());
    }

    void rejections_data()
    {
        QTest::addColumn<QByteArray>("transports");
        QTest::addColumn<QByteArray>("features");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("message");

        const QByteArray missing = transport("usb-endpoint-raw", FakeHid::interfaceInfo("/dev/none", 0x3151, kPid, 3, 0xFF00, 1));
        const QByteArray missingOptional = transport("usb-endpoint-raw", FakeHid::interfaceInfo("/dev/none", 0x3151, kPid, 3, 0xFF00, 1),
                                                     R"(, "isOptional": true)");
        QTest::newRow("required transport matches no endpoint")
            << transport("usb-endpoint-raw") + "," + missing << kProbe << int(DevicesFactory::TransportFailed)
            << "Failed to create one of the transports!";
        QTest::newRow("every optional transport fails")
            << missingOptional + "," + missingOptional << kProbe << int(DevicesFactory::TransportFailed)
            << "Failed to create any transports!";
        QTest::newRow("unknown feature name")
            << transport("usb-endpoint-raw") << kProbe + R"(, "NoSuchFeature", {"name": "Probe_Test", "config": {"tag": "B"}})"
            << int(DevicesFactory::FeatureFailed) << "Failed to create feature \"NoSuchFeature\"";
        QTest::newRow("feature constructor raises")
            << transport("usb-endpoint-raw") << kProbe + R"(, "Failing_Test")" << int(DevicesFactory::FeatureFailed)
            << "Failed to create feature \"Failing_Test\": ";
    }
    void rejections()
    {
        QFETCH(QByteArray, transports);
        QFETCH(QByteArray, features);
        QFETCH(int, reason);
        QFETCH(QString, message);

        Rig rig(entry(transports, features));
        const DevicesFactory::Result result = rig.construct();
        QCOMPARE(int(rejection(result)), reason);
        QVERIFY2(rig.capture.contains(Log::Severity::Error, message), qPrintable(rig.capture.messages().join('\n')));
        // Nothing is set up, and nothing built survives the construction.
        QVERIFY(!rig.journal.join(',').contains("setup"));
        QCOMPARE(rig.journal.contains("create B"), false);
        QVERIFY(QTest::qWaitFor([&] { return rig.vendor->openHandles() == 0; }, 2000));
        // Nothing was ever opened on an empty path.
        QVERIFY(!rig.capture.contains(QStringLiteral("Failed to open")));
    }

    void oneOptionalTransportIsEnough()
    {
        const QByteArray missingOptional = transport(
            "usb-endpoint-raw", FakeHid::interfaceInfo("/dev/none", 0x3151, kPid, 3, 0xFF00, 1), R"(, "isOptional": true)");
        Rig rig(entry(missingOptional + "," + transport("usb-endpoint-raw", kVendor, R"(, "isOptional": true)"), kProbe));
        const DeviceControllerPtr controller = Rig::controllerOf(rig.construct());
        QVERIFY(controller);
        QCOMPARE(Rig::probe(controller)->transports.size(), 1);
        QVERIFY(rig.capture.contains(Log::Severity::Error, "Requested UsbEndpoint hasn't been found inside Usb!"));
        QVERIFY(!rig.capture.contains(Log::Severity::Error, "Failed to create"));
    }

    // The transports live only as long as a feature keeps them.
    void transportsLiveWithTheirFeatures()
    {
        Rig rig(entry(transport("usb-endpoint-raw") + "," + transport("usb-endpoint-raw", kEvents), kProbe));
        DeviceControllerPtr controller = Rig::controllerOf(rig.construct());
        QVERIFY(rig.vendor->openHandles() > 0);
        controller.reset();
        QVERIFY(QTest::qWaitFor([&] { return rig.vendor->openHandles() == 0 && rig.events->openHandles() == 0; }, 2000));
    }

    void serialDevice()
    {
        TestSupport::PtyPair pty;
        Serial::setLocationResolver([&](const QString&) { return pty.slavePath(); });
        {
            Rig rig(R"([{"id": {"type": "com", "data": {"vid": "0x3151", "pid": "0x4026"}}, "transport": {"type": "com-bootloader-nordic"},
                        "features": [{"name": "Probe_Test", "config": {"tag": "C"}}]}])");
            const DeviceControllerPtr controller = Rig::controllerOf(rig.construct(ComId{"ttyACM0", 0x3151, 0x4026, 0}));
            QVERIFY(controller);
            QCOMPARE(controller->fwVersion(), Version(0));
            const QList<std::any>& list = Rig::probe(controller, "C")->transports;
            QCOMPARE(list.size(), 1);
            QVERIFY(holds<Nordic::Bootloader>(list[0]));
            QVERIFY(rig.capture.contains(Log::Severity::Debug, "ComNordicEndpoint"));
        }
        Serial::setLocationResolver({});
    }

    void handleDeletesAValidControllerAtOnce()
    {
        QPointer<DeviceController> watched;
        {
            DeviceControllerPtr handle = DevicesFactory::makeControllerHandle(new DeviceController(1, false));
            watched = handle.get();
        }
        QVERIFY(watched.isNull());
    }

    void handleDefersAnInvalidatedController()
    {
        QPointer<DeviceController> watched;
        {
            DeviceControllerPtr handle = DevicesFactory::makeControllerHandle(new DeviceController(1, false));
            watched = handle.get();
            handle->invalidate();
        }
        QVERIFY(!watched.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watched.isNull());
    }
};

QTEST_GUILESS_MAIN(tst_DevicesFactory)
#include "tst_DevicesFactory.moc"
