// The catalogued mice end to end: the detector finds the emulated mouse, the
// factory builds it from the project's catalogue and registered features, the
// mouse-performance feature talks through the real transport, queue and memory
// to the emulated firmware, and a slot changed with the mouse's own button comes
// back through the real event monitor.

#include "Evision/EvisionMouse.h"
#include "FutureWait.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/IMousePerformance.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "Profiles/ProfileInfo.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Firmware = Emu::EvisionMouse::Firmware;

namespace {

// The program's services around the devices list, over the project's catalogue.
struct Program
{
    Program()
    {
        registerDeviceFeatures(registry);
        factory = std::make_unique<DevicesFactory>(&catalogue, &registry);
        DeviceDetectorOptions options;
        options.scanPause = 5ms;
        options.watchPower = false;
        options.startPolling = false;
        detector = std::make_unique<DeviceDetector>(options);
        list = std::make_unique<DevicesList>(detector.get(), factory.get());
        list->enablePolling(true);
    }
    ~Program()
    {
        list.reset();
        detector.reset();
    }

    // The mouse's feature once it is available.
    std::shared_ptr<IMousePerformance> mousePerformance()
    {
        std::shared_ptr<IMousePerformance> feature;
        const bool available = QTest::qWaitFor(
            [&] {
                if (list->devicesCount() == 1)
                    feature = list->deviceAt(0)->getFeature<IMousePerformance>();
                return feature && feature->available();
            },
            5000);
        return available ? feature : nullptr;
    }

    void addProfile()
    {
        profiles.createProfile(profiles.createProfileInfo(true).value<ProfileInfo>());
    }

    SettingsTestFolder settingsFolder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
    FakeHid::FakeHidBackend hid;
    DevicesInfoCollection catalogue;
    DeviceFeaturesFactory registry;
    std::unique_ptr<DevicesFactory> factory;
    std::unique_ptr<DeviceDetector> detector;
    std::unique_ptr<DevicesList> list;
};

} // namespace

class tst_MousePerformanceEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void chipVendorMouse()
    {
        Program program;
        Emu::EvisionMouse mouse(program.hid, {Firmware::Evision, 0x4030, QStringLiteral("m5")});
        const auto feature = program.mousePerformance();
        QVERIFY(feature);
        QCOMPARE(feature->names(), (QStringList{"IMousePerformance", "MousePerformance_Evision"}));
        QCOMPARE(feature->dpiMax(), 8000);
        // The M5 keeps its haptic preset in byte 23: the mouse record goes out without it.
        QCOMPARE(mouse.modeTable().mid(14, 9), QByteArray::fromHex("00020006000E001E00"));

        // A change reported by the mouse is the haptics' to read (their byte 23); the
        // selected DPI slot stays the program's, and the mouse performance reads nothing.
        const IDeviceFeaturePtr haptics = program.list->deviceAt(0)->getFeature(QStringLiteral("IHaptics"));
        QVERIFY(haptics);
        QTRY_VERIFY(haptics->available());
        mouse.table().clearTrace();
        QSignalSpy selected(feature.get(), &IMousePerformance::selectedDpiChanged);
        mouse.pressDpiButton(0);
        QTRY_VERIFY(mouse.table().trace().contains(QStringLiteral("R 05 23+1")));
        // Queued after anything the report made the features send.
        QCOMPARE(TestSupport::outcomeOf(feature->setSelectedDpi(1)), std::optional<bool>(true));
        QCOMPARE(mouse.table().trace().filter(QStringLiteral("R 05 14")), QStringList{});
        QCOMPARE(mouse.table().trace().filter(QStringLiteral("W 06")), QStringList{"W 06 14+9"});
        QCOMPARE(feature->selectedDpi(), 1);
        QCOMPARE(selected.count(), 1);
        const UniqueDeviceId uid = program.list->deviceAt(0)->getFeature<IDeviceUid>()->uid();
        const QJsonValue stored = program.profiles.loadPerDevice(uid, Settings::Category::MousePerfomance);
        QCOMPARE(stored["content"]["content"]["selectedDpi"].toInt(), 1);

        // Another software profile brings its own values, and the first one its own back.
        QCOMPARE(TestSupport::outcomeOf(feature->setDpis({400, 800, 5000, 3200})), std::optional<bool>(true));
        program.addProfile();
        QTRY_COMPARE(mouse.modeTable().mid(14, 9), QByteArray::fromHex("00020006000E001E00"));
        program.profiles.setSelectedProfile(0, false);
        QTRY_COMPARE(mouse.modeTable().mid(14, 9), QByteArray::fromHex("000200060030001E00"));
        QCOMPARE(feature->dpis(), (QVector<int>{400, 800, 5000, 3200}));
    }

    void makerFirmwareMouse()
    {
        Program program;
        Emu::EvisionMouse mouse(program.hid, {Firmware::Vorlan, 0x4024, QStringLiteral("m3")});
        const auto feature = program.mousePerformance();
        QVERIFY(feature);
        QCOMPARE(feature->names(), (QStringList{"IMousePerformance", "MousePerformance_Vorlan"}));
        QVERIFY(feature->canEnableHorizontalScroll());
        QCOMPARE(mouse.dpiTable(), QByteArray::fromHex("090013001D002700"));
        QCOMPARE(mouse.modeTable().at(22), char(0));
        QCOMPARE(mouse.modeTable().at(38), char(1));

        QCOMPARE(TestSupport::outcomeOf(feature->setDpis({1000, 2000, 4500, 4000})), std::optional<bool>(true));
        QCOMPARE(mouse.dpiTable().at(4), char(0x2C));
        QCOMPARE(TestSupport::outcomeOf(feature->setHorizontalScrollEnabled(false)), std::optional<bool>(true));
        QCOMPARE(mouse.modeTable().at(38), char(0));

        mouse.pressDpiButton(2);
        QTRY_COMPARE(feature->selectedDpi(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_MousePerformanceEndToEnd)
#include "tst_MousePerformanceEndToEnd.moc"
