// The gaming-brand mouse end to end: detector, catalogue, factory, the mouse's
// connection mode, event monitor and hardware profiles, its queue and the emulated
// mouse, and back; then the mouse leaves and its features are freed.

#include "L07-devices-factory/CatalogueFolder.h"

#include "Brask/BraskMouseFirmware.h"
#include "FutureWait.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Brask.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Brask.h"
#include "L06-device-features/Registration/FeatureRegistrations.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakeDeviceUid.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

constexpr quint16 kMousePid = 0x4040;

// The emulated mouse's interface; identity and device information are stand-ins
// that the test makes available by hand.
const QByteArray kCatalogue = R"([{
    "id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4040"}},
    "transports": [{"type": "usb-endpoint-brask",
                    "data": {"interfaceNum": 1, "usagePage": "0xFF02", "usage": "0x0002"}}],
    "features": ["FakeDeviceInfo", "FakeDeviceUid", "BraskDeviceMode",
                 {"name": "EventsMonitor_Brask", "config": {"enableMouseEvents": true, "enableKeyboardEvents": true}},
                 {"name": "HwProfiles_Brask", "config": {"profilesCount": 5}}]
}])";

template <class T>
DeviceFeaturesFactory::FeatureCreator standIn()
{
    return [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
              const QList<std::any>&) -> std::shared_ptr<IDeviceFeature> {
        return std::make_shared<T>(controller, config);
    };
}

} // namespace

class tst_BraskEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void mouseArrivesWorksAndLeaves()
    {
        SettingsTestFolder settingsFolder;
        Settings settings(std::chrono::hours(1));
        ProfilesController profiles;

        FakeHid::FakeHidBackend hid;
        CatalogueFolder folder;
        folder.addModel(QStringLiteral("B7"), kCatalogue);
        DevicesInfoCollection catalogue(folder.root());
        DeviceFeaturesFactory registry;
        for (const FeatureRegistration& row : featureRegistrations()) {
            if (row.isActive() && row.names.first() != QLatin1String("IDeviceInfo") &&
                row.names.first() != QLatin1String("IDeviceUid"))
                registry.registerFeature(row.names, row.creator, row.schemaFactory);
        }
        registry.registerFeature({"IDeviceInfo", "FakeDeviceInfo"}, standIn<FakeDeviceInfo>(), {});
        registry.registerFeature({"IDeviceUid", "FakeDeviceUid"}, standIn<FakeDeviceUid>(), {});
        DevicesFactory factory(&catalogue, &registry);
        DeviceDetectorOptions options;
        options.scanPause = 5ms;
        options.watchPower = false;
        options.startPolling = false;
        DeviceDetector detector(options);

        Emu::BraskDevice::Options mouseOptions;
        mouseOptions.vendorId = VendorIds::kMaker;
        mouseOptions.productId = kMousePid;
        mouseOptions.containerId = QStringLiteral("brask-e2e");
        auto device = std::make_unique<Emu::BraskDevice>(hid, "/dev/hidraw-brask-e2e", mouseOptions);
        Emu::BraskMouseFirmware mouse(*device);
        mouse.setActiveProfile(4);

        DevicesList list(&detector, &factory);
        list.enablePolling(true);
        QTRY_COMPARE_WITH_TIMEOUT(list.devicesCount(), 1, 5000);

        DeviceControllerPtr controller = list.deviceAt(0);
        auto uid = std::dynamic_pointer_cast<FakeDeviceUid>(controller->getFeature("IDeviceUid"));
        auto info = std::dynamic_pointer_cast<FakeDeviceInfo>(controller->getFeature("IDeviceInfo"));
        auto mode = std::dynamic_pointer_cast<BraskDeviceMode>(controller->getFeature("BraskDeviceMode"));
        auto monitor = std::dynamic_pointer_cast<EventsMonitor_Brask>(controller->getFeature("IEventsMonitor"));
        auto hw = std::dynamic_pointer_cast<HwProfiles_Brask>(controller->getFeature("IHwProfiles"));
        QVERIFY(uid && info && mode && monitor && hw);
        info->setAvailable(true);
        uid->setUid(0x77);
        uid->setAvailable(true);

        // The status record reached the mouse and came back as a mode.
        QTRY_VERIFY(mode->available());
        QCOMPARE(mode->currentMode(), BraskDeviceMode::DeviceMode::USB);
        QTRY_VERIFY(monitor->available());
        // A fresh software profile wants profile 0, so the mouse leaves its 4.
        QTRY_VERIFY_WITH_TIMEOUT(hw->available(), 5000);
        QCOMPARE(mouse.activeProfile(), 0);

        QCOMPARE(TestSupport::outcomeOf(hw->setCurrentIndex(3)), std::optional<bool>(true));
        QCOMPARE(mouse.activeProfile(), 3);

        // The user switches on the mouse; the program follows.
        QSignalSpy changes(hw.get(), &IHwProfiles::currentIndexChanged);
        mouse.switchProfileOnDevice(1);
        QTRY_COMPARE(hw->currentIndex(), 1);
        QCOMPARE(changes.size(), 1);

        // The mouse leaves: every feature of it is freed.
        std::weak_ptr<BraskDeviceMode> modeGone = mode;
        std::weak_ptr<EventsMonitor_Brask> monitorGone = monitor;
        std::weak_ptr<HwProfiles_Brask> hwGone = hw;
        std::weak_ptr<DeviceController> controllerGone = controller;
        mode.reset();
        monitor.reset();
        hw.reset();
        uid.reset();
        info.reset();
        controller.reset();
        device->vanish();
        QTRY_COMPARE_WITH_TIMEOUT(list.devicesCount(), 0, 5000);
        QTRY_VERIFY(controllerGone.expired());
        QVERIFY(modeGone.expired());
        QVERIFY(monitorGone.expired());
        QVERIFY(hwGone.expired());
    }
};

QTEST_GUILESS_MAIN(tst_BraskEndToEnd)
#include "tst_BraskEndToEnd.moc"
