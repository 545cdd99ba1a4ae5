#include "L05-device-features-base/FeatureBase.h"
#include "L05-device-features-base/FeatureHelpers.h"

#include "Evision/EvisionTableDevice.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Evision/Ctrl.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "features/FakeDevice.h"
#include "hid/FakeEndpoint.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

using Log::Severity;

namespace {

// A feature of a chip-vendor device: it takes the table memory from its
// transports, follows its invalidation, and keeps a partner feature.
class TableFeature : public FeatureBase
{
public:
    TableFeature(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                 const QList<std::any>& transports)
        : FeatureBase(controller, config), memory(findMemoryController(transports))
    {
        if (memory)
            memory->propagateInvalidationTo(this);
    }

    QStringList names() const override { return {QStringLiteral("TableFeature")}; }

    std::shared_ptr<Evision::IMemory> memory;
    IDeviceFeaturePtr partner;

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override
    {
        partner = controller->getFeature(QStringLiteral("TableFeature"));
    }
    void releaseReferences() override
    {
        FeatureBase::releaseReferences();
        partner.reset();
        memory.reset();
    }
};

} // namespace

class tst_FeatureHelpers : public QObject
{
    Q_OBJECT

private slots:
    void synchronousMemoryIsPreferred();
    void asynchronousMemoryWhenThereIsNoSynchronousOne();
    void noMemoryAtAll();
    void removedDeviceFreesItsFeaturesAndTransports();
};

void tst_FeatureHelpers::synchronousMemoryIsPreferred()
{
    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device(fake, "/dev/hidraw-helpers");
    const UsbEndpoint endpoint = FakeHid::endpointOf(device.node()->info(), 64);
    auto async = std::make_shared<Evision::Memory>(endpoint);
    auto sync = std::make_shared<Evision::MemorySync>(endpoint);

    const QList<std::any> transports{QStringLiteral("not a protocol object"), async,
                                     std::shared_ptr<Evision::MemorySync>(), sync};
    QCOMPARE(findMemoryController(transports), std::shared_ptr<Evision::IMemory>(sync));
}

void tst_FeatureHelpers::asynchronousMemoryWhenThereIsNoSynchronousOne()
{
    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice device(fake, "/dev/hidraw-helpers");
    auto first = std::make_shared<Evision::Memory>(FakeHid::endpointOf(device.node()->info(), 64));
    auto second = std::make_shared<Evision::Memory>(FakeHid::endpointOf(device.node()->info(), 64));

    Log::LogCapture capture;
    QCOMPARE(findMemoryController({first, second}), std::shared_ptr<Evision::IMemory>(first));
    QVERIFY(!capture.contains(Severity::Error, QStringLiteral("No suitable transport")));
}

void tst_FeatureHelpers::noMemoryAtAll()
{
    Log::LogCapture capture;
    QVERIFY(!findMemoryController({}));
    QVERIFY(!findMemoryController({std::make_shared<int>(1)}));
    const auto entries = capture.entries();
    QCOMPARE(capture.count(QStringLiteral("No suitable transport found for Evision::IMemory")), 2);
    QVERIFY(std::all_of(entries.begin(), entries.end(), [](const Log::Entry& entry) {
        return entry.module == QLatin1String("FeatureHelpers") && entry.severity == Severity::Error;
    }));
}

void tst_FeatureHelpers::removedDeviceFreesItsFeaturesAndTransports()
{
    FakeHid::FakeHidBackend fake;
    Emu::EvisionTableDevice emulated(fake, "/dev/hidraw-removed");

    std::weak_ptr<TransportUsbHid> transport;
    std::weak_ptr<Evision::IMemory> memory;
    std::weak_ptr<IDeviceFeature> first;
    std::weak_ptr<IDeviceFeature> second;
    std::weak_ptr<DeviceController> controller;
    {
        auto hid = std::make_shared<TransportUsbHid>(FakeHid::endpointOf(emulated.node()->info(), 64), false);
        auto queue = std::make_shared<Evision::QueueNormal>(hid);
        auto table = std::make_shared<Evision::Memory>(std::make_shared<Evision::Ctrl>(queue));
        transport = hid;
        memory = table;

        // As the devices factory builds a device: transports, controller, features, set-up.
        const QList<std::any> transports{table};
        FakeDevice device;
        device.addIdentity()->setAvailable(true);
        first = device.add<TableFeature>(QJsonValue(), transports);
        second = device.add<TableFeature>(QJsonValue(), transports);
        device.complete();
        controller = device.controller();
        QVERIFY(!transport.expired());

        // The device leaves: the devices list invalidates its controller and lets it go.
        device.controller()->invalidate();
    }
    QVERIFY(controller.expired());
    QVERIFY(first.expired());
    QVERIFY(second.expired());
    QVERIFY(memory.expired());
    QVERIFY(transport.expired());
}

QTEST_GUILESS_MAIN(tst_FeatureHelpers)
#include "tst_FeatureHelpers.moc"
