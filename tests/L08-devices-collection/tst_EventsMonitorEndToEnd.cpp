// The chip-vendor event monitor end to end: the detector finds the emulated
// keyboard, the factory builds its transports and features from the catalogue,
// the monitor opens its session through the queue and reports the key the
// keyboard sends; when the keyboard leaves, its features are freed.

#include "L07-devices-factory/CatalogueFolder.h"

#include "Evision/EvisionKeyEvents.h"
#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Evision.h"
#include "L06-device-features/Registration/FeatureRegistrations.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "features/FakeDeviceInfo.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"
#include "serial/FakeSerialPortEnumerator.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <linux/input-event-codes.h>

using namespace std::chrono_literals;
using DeviceKeys::Key;

namespace {

constexpr quint16 kPid = 0x4002;
const QByteArray kTablePath = "/dev/hidraw-kb-1";
const QByteArray kRawPath = "/dev/hidraw-kb-2";

const QByteArray kCatalogue = R"([{
    "id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4002"}},
    "protocol": {"commandsSet": "Vorlan"},
    "transports": [
        {"type": "usb-endpoint-vorlan", "data": {"interfaceNum": 1, "usagePage": "0xFF00", "usage": "0x0001"}},
        {"type": "usb-endpoint-raw", "data": {"interfaceNum": 2, "usagePage": "0xFF60", "usage": "0x0061"}}
    ],
    "features": [
        "DeviceInfo_Test",
        {"name": "EventsMonitor_Evision", "config": {"enableMouseEvents": true, "enableKeyboardEvents": true,
                                                   "supportsAppConnectionStatus": true}}
    ]
}])";

// Device information whose layout has Key_A at index 5, available at once.
std::shared_ptr<IDeviceFeature> createDeviceInfo(const std::weak_ptr<DeviceController>& controller,
                                                 const QJsonValue& config, const QList<std::any>&)
{
    auto info = std::make_shared<FakeDeviceInfo>(controller, config);
    DeviceKeys::Info a;
    a.keyIndex = 5;
    a.key = Key::Key_A;
    info->m_layouts = {{QStringLiteral("ANSI-US"), QStringLiteral("ANSI"), QStringLiteral("Test"), 1.0, {a}}};
    info->setAvailable(true);
    return info;
}

void registerFeatures(DeviceFeaturesFactory& registry)
{
    for (const FeatureRegistration& row : featureRegistrations()) {
        if (row.className() == QLatin1String("EventsMonitor_Evision"))
            registry.registerFeature(row.names, row.creator, row.schemaFactory);
    }
    registry.registerFeature({QStringLiteral("IDeviceInfo"), QStringLiteral("DeviceInfo_Test")}, createDeviceInfo, {});
}

} // namespace

class tst_EventsMonitorEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qRegisterMetaType<ActionParameters::KeyEvent>();
        qRegisterMetaType<DeviceKeys::Key>();
    }

    void keyboardReportsAKeyAndLeaves()
    {
        Log::LogCapture capture;
        FakeHid::FakeHidBackend hid;
        FakeSerialPortEnumerator serial;
        CatalogueFolder folder;
        folder.addModel(QStringLiteral("test"), kCatalogue);
        DevicesInfoCollection catalogue(folder.root());
        DeviceFeaturesFactory registry;
        registerFeatures(registry);
        DevicesFactory factory(&catalogue, &registry);
        DeviceDetectorOptions options;
        options.scanPause = 5ms;
        options.watchPower = false;
        options.startPolling = false;

        Emu::EvisionTableDevice::Options keyboardOptions;
        keyboardOptions.family = Emu::EvisionTableDevice::Family::Vorlan;
        keyboardOptions.vendorId = VendorIds::kMaker;
        keyboardOptions.productId = kPid;
        keyboardOptions.containerId = QStringLiteral("kb");
        Emu::EvisionTableDevice keyboard(hid, kTablePath, keyboardOptions);
        const auto raw = hid.addInterface(FakeHid::interfaceInfo(kRawPath, VendorIds::kMaker, kPid, 2, 0xFF60, 0x0061),
                                          QStringLiteral("kb"));

        std::weak_ptr<EventsMonitor_Evision> feature;
        {
            DeviceDetector detector(options);
            DevicesList list(&detector, &factory);
            list.enablePolling(true);
            QVERIFY(QTest::qWaitFor([&] { return list.devicesCount() == 1; }, 5000));

            auto monitor = std::dynamic_pointer_cast<EventsMonitor_Evision>(list.deviceAt(0)->getFeature("IEventsMonitor"));
            QVERIFY(monitor);
            feature = monitor;
            QVERIFY(QTest::qWaitFor([&] { return monitor->available(); }, 5000));
            // The session, then the application-connected flag of the maker's command set.
            QTRY_COMPARE(keyboard.trace(), (QStringList{"STX", "ETX", "W a6 0+1"}));

            QSignalSpy keys(monitor.get(), &IEventsMonitor::keyPressRelease);
            raw->pushInput(Emu::EvisionKeyEvents::shortReport(5, Emu::EvisionKeyEvents::kPress));
            QTRY_COMPARE(keys.count(), 1);
            QCOMPARE(keys.at(0).at(0).value<ActionParameters::KeyEvent>(), ActionParameters::KeyPress);
            QCOMPARE(keys.at(0).at(1).value<Key>(), Key::Key_A);

            // The catalogue's flags switch on the keys typed in the program's own window.
            QObject window;
            window.setObjectName(QStringLiteral("RootWindow"));
            QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, KEY_B + 8, 0, 0);
            QCoreApplication::sendEvent(&window, &press);
            QTRY_COMPARE(keys.count(), 2);
            QCOMPARE(keys.at(1).at(1).value<Key>(), Key::Key_B);
            monitor.reset();

            hid.unplugContainer(QStringLiteral("kb"));
            QVERIFY(QTest::qWaitFor([&] { return list.devicesCount() == 0; }, 5000));
            QTRY_VERIFY(feature.expired());
        }
        QVERIFY(feature.expired());
    }
};

QTEST_GUILESS_MAIN(tst_EventsMonitorEndToEnd)
#include "tst_EventsMonitorEndToEnd.moc"
