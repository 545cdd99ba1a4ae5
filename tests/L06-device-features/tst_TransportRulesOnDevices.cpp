// The transport rules on devices the devices factory builds from a catalogue: a
// feature that does not find the object its rule asks for raises, and the
// device is rejected.

#include "L04-protocol/Brask/ActionsCtrl.h"
#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L05-device-features-base/IDeviceFeature.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "L06-device-features/Registration/FeatureRegistrations.h"
#include "L07-devices-factory/CatalogueFolder.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

namespace {

constexpr quint16 kPid = 0x4002;
const Hid::DeviceInfo kFirst = FakeHid::interfaceInfo("/dev/hidraw1", 0x3151, kPid, 1, 0xFF13, 0x0001, 0x0105);
const Hid::DeviceInfo kSecond = FakeHid::interfaceInfo("/dev/hidraw2", 0x3151, kPid, 2, 0xFF60, 0x0061, 0x0105);

// A feature that takes its object by one rule and keeps it.
template <typename Object, std::shared_ptr<Object> (*take)(const QList<std::any>&)>
class Taking : public IDeviceFeature
{
public:
    Taking(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
           const QList<std::any>& transports)
        : IDeviceFeature(controller, config)
        , object(take(transports))
    {
    }
    QStringList names() const override { return {QStringLiteral("Taking_Test")}; }

    const std::shared_ptr<Object> object;
};

using QueueAtElement0 = Taking<Brask::Queue, &TransportRules::atElement0<Brask::Queue>>;
using RequiredActions = Taking<Brask::ActionsCtrl, &TransportRules::required<Brask::ActionsCtrl>>;
using MemoryAtElement0 = Taking<Evision::Memory, &TransportRules::atElement0<Evision::Memory>>;
using SyncMemoryOrElement0 = Taking<Evision::IMemory, &TransportRules::syncMemoryOrElement0>;

QByteArray transport(const char* kind, const Hid::DeviceInfo& on)
{
    return "{\"type\": \"" + QByteArray(kind) + "\", \"data\": {\"interfaceNum\": " +
           QByteArray::number(on.interfaceNumber) + ", \"usagePage\": \"0x" + QByteArray::number(on.usagePage, 16) +
           "\", \"usage\": \"0x" + QByteArray::number(on.usage, 16) + "\"}}";
}

UsbId device()
{
    UsbEndpoint first = FakeHid::endpointOf(kFirst);
    UsbEndpoint second = FakeHid::endpointOf(kSecond);
    first.endpointIndex = second.endpointIndex = 0;
    return UsbId{7, 0x3151, kPid, 0x0105, {first, second}};
}

struct Rig
{
    Rig(const char* firstKind, const char* secondKind, const QByteArray& feature)
    {
        hid.addInterface(kFirst, QStringLiteral("device"));
        hid.addInterface(kSecond, QStringLiteral("device"));
        folder.addModel(QStringLiteral("M"),
                        R"([{"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4002"}}, "transports": [)" +
                            transport(firstKind, kFirst) + "," + transport(secondKind, kSecond) +
                            R"(], "features": [")" + feature + R"("]}])");
        catalogue = std::make_unique<DevicesInfoCollection>(folder.root());
        registry.registerFeature({"QueueAtElement0"}, creatorOf<QueueAtElement0>(), {});
        registry.registerFeature({"RequiredActions"}, creatorOf<RequiredActions>(), {});
        registry.registerFeature({"MemoryAtElement0"}, creatorOf<MemoryAtElement0>(), {});
        registry.registerFeature({"SyncMemoryOrElement0"}, creatorOf<SyncMemoryOrElement0>(), {});
        factory = std::make_unique<DevicesFactory>(catalogue.get(), &registry);
    }

    DevicesFactory::Result construct() { return factory->constructDevice(device()).result(); }

    FakeHid::FakeHidBackend hid;
    CatalogueFolder folder;
    std::unique_ptr<DevicesInfoCollection> catalogue;
    DeviceFeaturesFactory registry;
    std::unique_ptr<DevicesFactory> factory;
    Log::LogCapture capture;
};

} // namespace

class tst_TransportRulesOnDevices : public QObject
{
    Q_OBJECT
private slots:
    void construction_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QByteArray>("feature");
        QTest::addColumn<QString>("error"); // empty: the device is built

        QTest::newRow("queue listed first") << QByteArray("usb-endpoint-brask")
                                            << QByteArray("usb-endpoint-brask-actions") << QByteArray("QueueAtElement0")
                                            << "";
        QTest::newRow("actions listed first, queue at element 0")
            << QByteArray("usb-endpoint-brask-actions") << QByteArray("usb-endpoint-brask")
            << QByteArray("QueueAtElement0") << "bad any_cast";
        QTest::newRow("actions listed first, actions anywhere")
            << QByteArray("usb-endpoint-brask-actions") << QByteArray("usb-endpoint-brask")
            << QByteArray("RequiredActions") << "";
        QTest::newRow("no actions object") << QByteArray("usb-endpoint-brask") << QByteArray("usb-endpoint-raw")
                                           << QByteArray("RequiredActions") << "bad optional access";
        QTest::newRow("sync memory first, Memory at element 0")
            << QByteArray("usb-endpoint-vorlan-sync") << QByteArray("usb-endpoint-vorlan")
            << QByteArray("MemoryAtElement0") << "bad any_cast";
        QTest::newRow("sync memory second, preferred") << QByteArray("usb-endpoint-vorlan")
                                                       << QByteArray("usb-endpoint-vorlan-sync")
                                                       << QByteArray("SyncMemoryOrElement0") << "";
        QTest::newRow("no memory at element 0") << QByteArray("usb-endpoint-raw") << QByteArray("usb-endpoint-vorlan")
                                                << QByteArray("SyncMemoryOrElement0") << "bad any_cast";
    }

    void construction()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QByteArray, feature);
        QFETCH(QString, error);

        Rig rig(first, second, feature);
        const DevicesFactory::Result result = rig.construct();
        if (!error.isEmpty()) {
            QCOMPARE(std::get<DevicesFactory::RejectReason>(result), DevicesFactory::FeatureFailed);
            const QString message = "Failed to create feature \"" + feature + "\": \"" + error + "\"";
            QVERIFY2(rig.capture.contains(Log::Severity::Error, message), qPrintable(rig.capture.messages().join('\n')));
            return;
        }
        const auto* controller = std::get_if<DeviceControllerPtr>(&result);
        QVERIFY(controller && *controller);
        QCOMPARE((*controller)->features().size(), 1);
    }

    void syncMemoryIsTakenWhateverItsPlace()
    {
        Rig rig("usb-endpoint-vorlan", "usb-endpoint-vorlan-sync", "SyncMemoryOrElement0");
        const auto controller = std::get<DeviceControllerPtr>(rig.construct());
        const auto feature = std::dynamic_pointer_cast<SyncMemoryOrElement0>(controller->features().constFirst());
        QVERIFY(std::dynamic_pointer_cast<Evision::MemorySync>(feature->object));
    }
};

QTEST_GUILESS_MAIN(tst_TransportRulesOnDevices)
#include "tst_TransportRulesOnDevices.moc"
