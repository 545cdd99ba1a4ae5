// The chip-vendor identity, hardware-profile and clock features end to end: an
// emulated keyboard found by the real detector, built by the real factory from a
// catalogue entry and the registered feature classes, spoken to through the real
// transport, queue and memory. The event monitor is a stand-in that the test
// makes report a switch made on the keyboard.

#include "L07-devices-factory/CatalogueFolder.h"

#include "Evision/EvisionTableDevice.h"
#include "FutureWait.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/DeviceFeatures/DeviceTime/DeviceTime_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DeviceUid_Evision.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Evision.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "DetectionChain.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeEventsMonitor.h"
#include "hid/FakeHidBackend.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr quint16 kPid = 0x4002;

const QByteArray kCatalogue = R"([{
    "id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4002"}},
    "transports": [{"type": "usb-endpoint-vorlan", "data": {"interfaceNum": 1, "usagePage": "0xFF00", "usage": "0x0001"}}],
    "features": ["DeviceUid_Evision", "Monitor_Test",
                 {"name": "HwProfiles_Evision", "config": {"profilesCount": 3, "mappingOffset": "0x400"}},
                 "DeviceTime_Evision"]
}])";

struct Rig
{
    Rig()
    {
        folder.addModel(QStringLiteral("test"), kCatalogue);
        registerDeviceFeatures(registry);
        registry.registerFeature(
            {QStringLiteral("IEventsMonitor"), QStringLiteral("Monitor_Test")},
            [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config, const QList<std::any>&) {
                auto monitor = std::make_shared<FakeEventsMonitor>(controller, config);
                monitor->setAvailable(true);
                return monitor;
            },
            {});
        chain = std::make_unique<TestSupport::DetectionChain>(folder.root(), registry);
        list = chain->list.get();
    }

    std::unique_ptr<Emu::EvisionTableDevice> plugKeyboard(const QString& container)
    {
        Emu::EvisionTableDevice::Options options;
        options.vendorId = VendorIds::kMaker;
        options.productId = kPid;
        options.containerId = container;
        return std::make_unique<Emu::EvisionTableDevice>(hid, "/dev/hidraw-" + container.toLatin1(), options);
    }

    template <class T>
    std::shared_ptr<T> feature(const QString& name) const
    {
        return std::dynamic_pointer_cast<T>(list->deviceAt(0)->getFeature(name));
    }

    SettingsTestFolder settingsFolder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
    FakeHid::FakeHidBackend hid;
    CatalogueFolder folder;
    DeviceFeaturesFactory registry;
    std::unique_ptr<TestSupport::DetectionChain> chain;
    DevicesList* list = nullptr;
};

} // namespace

class tst_EvisionFeaturesEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void keyboardGetsItsIdentityProfilesAndTime()
    {
        Rig rig;
        auto keyboard = rig.plugKeyboard(QStringLiteral("kb"));
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));

        QList<std::weak_ptr<IDeviceFeature>> features;
        {
            const auto uid = rig.feature<DeviceUid_Evision>(QStringLiteral("IDeviceUid"));
            const auto hwProfiles = rig.feature<HwProfiles_Evision>(QStringLiteral("IHwProfiles"));
            const auto time = rig.feature<DeviceTime_Evision>(QStringLiteral("DeviceTime_Evision"));
            const auto monitor = rig.feature<FakeEventsMonitor>(QStringLiteral("IEventsMonitor"));
            QVERIFY(uid && hwProfiles && time && monitor);
            features = {uid, hwProfiles, time, monitor};
            QCOMPARE(hwProfiles->mappingOffset(), 0x400u);
            QVERIFY(QTest::qWaitFor([&] { return uid->available() && hwProfiles->available() && time->available(); },
                                    5000));

            // The identity drawn for this keyboard is in its memory; its blocks are numbered.
            QVERIFY(uid->uid() != 0);
            QCOMPARE(keyboard->table(0x14).mid(DeviceUid_Evision::kUidOffset, 4), DeviceUid_Evision::toBytes(uid->uid()));
            const QByteArray mode = keyboard->table(0x05);
            QCOMPARE(mode.at(0), char(0));
            QCOMPARE(mode.at(64), char(1));
            QCOMPARE(mode.at(128), char(2));
            QCOMPARE(keyboard->table(DeviceTime_Evision::kWriteTime).size(), DeviceTime_Evision::kPacketSize);

            // The program selects profile 2; the keyboard then switches to 1 by itself.
            QCOMPARE(TestSupport::outcomeOf(hwProfiles->setCurrentIndex(2)), std::optional<bool>(true));
            QCOMPARE(keyboard->table(0x05).at(0), char(2));
            QByteArray switched = keyboard->table(0x05);
            switched[0] = char(1);
            keyboard->setTable(0x05, switched);
            emit monitor->profileSwitched();
            QVERIFY(QTest::qWaitFor([&] { return hwProfiles->currentIndex() == 1; }, 3000));
            QCOMPARE(rig.profiles.loadPerDevice(uid->uid(), Settings::Category::HwProfiles),
                     JsonSerialization::writeVersioned(HwProfiles_EvisionSettings{1}, true));
        }

        // Unplugged: every feature of the device is freed.
        rig.hid.unplugContainer(QStringLiteral("kb"));
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 0; }, 5000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                return std::all_of(features.cbegin(), features.cend(),
                                   [](const std::weak_ptr<IDeviceFeature>& feature) { return feature.expired(); });
            },
            3000));
    }

    // Profile changes made back to back as the keyboard vanishes: each write
    // finds it gone before the reader thread has said so, and the third failed
    // write invalidates the device. That must not happen under the feature's
    // own call, which still holds its context object and memory; every change
    // ends once, as not done, and the device is dropped all the same. (Each
    // failed index returns the program to profile 0, the one the keyboard held:
    // the changes ask for others.)
    void aKeyboardThatVanishesMidWriteIsDroppedSafely()
    {
        Rig rig;
        auto keyboard = rig.plugKeyboard(QStringLiteral("kb"));
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const std::weak_ptr<DeviceController> controller = rig.list->deviceAt(0);
        std::weak_ptr<IDeviceFeature> weakProfiles;
        {
            const auto hwProfiles = rig.feature<HwProfiles_Evision>(QStringLiteral("IHwProfiles"));
            QVERIFY(hwProfiles);
            weakProfiles = hwProfiles;
            QVERIFY(QTest::qWaitFor([&] { return hwProfiles->available(); }, 5000));

            keyboard->vanish();
            QList<QFuture<bool>> changes;
            for (int index : {1, 2, 1, 2})
                changes << hwProfiles->setCurrentIndex(index);
            for (const QFuture<bool>& change : changes) {
                QVERIFY(TestSupport::waitForFinished(change));
                QVERIFY(change.isCanceled() || !change.result());
            }
        }
        QVERIFY(QTest::qWaitFor([&] { return controller.expired() && weakProfiles.expired(); }, 5000));
    }
};

QTEST_GUILESS_MAIN(tst_EvisionFeaturesEndToEnd)
#include "tst_EvisionFeaturesEndToEnd.moc"
