// The gaming-brand mouse's performance, sleep timers and battery end to end: the
// detector finds the emulated B7 or B7D, the factory builds it from the catalogue
// (the built-in one, or its entry with a stand-in pairing side or a shared
// identity), and the features talk through the real transport and queue to the
// emulated mouse and back.

#include "../DeviceFeatures/EvisionCatalogueRig.h"

#include "Brask/BraskMouseFirmware.h"
#include "FutureWait.h"
#include "L01-base-types/VendorIds.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Brask.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Brask.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Brask.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Brask.h"
#include "L07-devices-factory/CatalogueFolder.h"
#include "kits/log/LogPipeline.h"
#include "features/FakePairingDongle.h"
#include "features/FakePairingWireless.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace std::chrono_literals;

namespace {

constexpr quint16 kMousePid = 0x4040;  // B7
constexpr quint16 kDonglePid = 0x4041; // B7D
const QByteArray kDefaultRecord = QByteArray::fromHex("0304000800" "0c00100020" "00");

template <class T>
DeviceFeaturesFactory::FeatureCreator standIn()
{
    return [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
              const QList<std::any>&) -> std::shared_ptr<IDeviceFeature> { return std::make_shared<T>(controller, config); };
}

// The first entry of a model of the built-in catalogue, edited.
QJsonObject catalogueEntry(const QString& model, const std::function<void(QJsonArray& features)>& edit)
{
    QFile file(DevicesInfoCollection::kCatalogueRoot + QLatin1Char('/') + model + QStringLiteral("/devices.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no catalogue entry for the model");
    QJsonObject entry = QJsonDocument::fromJson(file.readAll()).array().first().toObject();
    QJsonArray features = entry.value("features").toArray();
    // The pairing side is played by the stand-ins here.
    for (int i = features.size() - 1; i >= 0; --i) {
        const QString name = features.at(i).toObject().value("name").toString();
        if (name == QLatin1String("Pairing_Wireless_Brask") || name == QLatin1String("Pairing_Dongle_Brask"))
            features.removeAt(i);
    }
    edit(features);
    entry.insert("features", features);
    return entry;
}

QByteArray json(const QJsonObject& entry)
{
    return QJsonDocument(QJsonArray{entry}).toJson();
}

// The built-in catalogue (or a test one beside it) with the pairing stand-ins registered.
struct BraskCatalogueRig : CatalogueSettings, CatalogueDevices
{
    explicit BraskCatalogueRig(const QString& root = DevicesInfoCollection::kCatalogueRoot) : CatalogueDevices(root)
    {
        registry.registerFeature({"IPairing", "IPairing_Wireless", "FakePairingWireless"}, standIn<FakePairingWireless>(), {});
        registry.registerFeature({"IPairing", "IPairing_Dongle", "FakePairingDongle"}, standIn<FakePairingDongle>(), {});
    }

    std::unique_ptr<Emu::BraskDevice> plugMouse(quint16 productId)
    {
        Emu::BraskDevice::Options options;
        options.vendorId = VendorIds::kMaker;
        options.productId = productId;
        options.usagePage = 0xFFA0;
        options.releaseNumber = 0x0103;
        options.containerId = QStringLiteral("brask-%1").arg(productId, 0, 16);
        auto device = std::make_unique<Emu::BraskDevice>(hid, "/dev/hidraw-" + options.containerId.toLatin1(), options);
        list->enablePolling(true);
        return device;
    }

    bool unplug(Emu::BraskDevice& device)
    {
        device.vanish();
        return QTest::qWaitFor([&] { return list->devicesCount() == 0; }, 5000);
    }
};

// The commands among `wanted` that the device received from `from` on.
QList<quint8> commandsSince(const Emu::BraskDevice& device, int from, const QList<quint8>& wanted)
{
    QList<quint8> found;
    const QList<quint8> all = device.commands();
    for (int i = from; i < all.size(); ++i) {
        if (wanted.contains(all.at(i)))
            found.append(all.at(i));
    }
    return found;
}

} // namespace

class tst_BraskPowerEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BraskDeviceMode::registerMetaTypes(); }

    // The mouse and the dongle of the built-in catalogue: the first start sends the
    // performance commands, the timers and the thresholds; a profile switched on
    // the mouse gets that profile's performance commands.
    void firstStartAndProfileSwitch_data()
    {
        QTest::addColumn<quint16>("productId");
        QTest::newRow("B7") << kMousePid;
        QTest::newRow("B7D") << kDonglePid;
    }

    void firstStartAndProfileSwitch()
    {
        QFETCH(quint16, productId);
        BraskCatalogueRig rig;
        auto device = rig.plugMouse(productId);
        Emu::BraskMouseFirmware mouse(*device);
        mouse.setBattery(80);
        // The dongle serves a linked mouse; the mouse itself stays on its cable.
        if (productId == kDonglePid)
            mouse.setMode(Emu::BraskMouseFirmware::kWifi);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto performance = rig.feature<MousePerformance_Brask>("IMousePerformance");
        const auto sleep = rig.feature<DeviceSleepMode_Brask>("IDeviceSleepMode");
        const auto battery = rig.feature<DeviceBattery_Brask>("IDeviceBattery");
        QVERIFY(performance && sleep && battery);

        QTRY_VERIFY_WITH_TIMEOUT(performance->available(), 5000);
        QCOMPARE(commandsSince(*device, 0, {0x4E, 0x40, 0x44}), (QList<quint8>{0x4E, 0x40, 0x44}));
        QCOMPARE(mouse.performance(0).debounceTime, 1);
        QCOMPARE(mouse.performance(0).pollingRateIndex, 3);
        QCOMPARE(mouse.performance(0).dpiRecord, kDefaultRecord);
        QTRY_VERIFY(sleep->available());
        QCOMPARE(mouse.sleepPayload(), QByteArray::fromHex("000005001E00"));
        QTRY_VERIFY(battery->available());
        QCOMPARE(commandsSince(*device, 0, {0xF8}).size(), 4);
        QCOMPARE(mouse.threshold(0x03), 30);
        QCOMPARE(mouse.threshold(0x01), 1);
        QCOMPARE(mouse.threshold(0x04), 15);
        QCOMPARE(mouse.threshold(0x02), 1);
        QTRY_COMPARE(battery->batteryLevel(), 80);

        // The user stores other values on profile 0; then switches the mouse to profile 2.
        QCOMPARE(TestSupport::outcomeOf(performance->setDebounceTime(4)), std::optional<bool>(true));
        const int before = device->commands().size();
        mouse.switchProfileOnDevice(2);
        QTRY_COMPARE_WITH_TIMEOUT(mouse.performance(2).dpiRecord, kDefaultRecord, 5000);
        QCOMPARE(commandsSince(*device, before, {0x4E, 0x40, 0x44}), (QList<quint8>{0x4E, 0x40, 0x44}));
        QCOMPARE(mouse.performance(2).debounceTime, 1);
        QCOMPARE(mouse.performance(0).debounceTime, 4);
        QCOMPARE(performance->debounceTime(), 1);

        QVERIFY(rig.unplug(*device));
    }

    // A first start over a mouse (or its dongle) that answers every request
    // rightly warns of nothing. Its features and its action writer share the
    // endpoint's one queue: a queue of each would see the other's replies
    // (hidraw hands every open handle every report) and warn of each.
    void firstStartWarnsOfNothing_data()
    {
        QTest::addColumn<quint16>("productId");
        QTest::newRow("B7") << kMousePid;
        QTest::newRow("B7D") << kDonglePid;
    }

    void firstStartWarnsOfNothing()
    {
        QFETCH(quint16, productId);
        Log::LogCapture capture(Log::Severity::Warning);
        BraskCatalogueRig rig;
        auto device = rig.plugMouse(productId);
        Emu::BraskMouseFirmware mouse(*device);
        if (productId == kDonglePid)
            mouse.setMode(Emu::BraskMouseFirmware::kWifi);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const QStringList started{"IMousePerformance", "IDeviceSleepMode", "IDeviceBattery", "ILightings",
                                  "IActionConfiguration", "IHwProfiles"};
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(started.cbegin(), started.cend(),
                                             [&rig](const QString& name) {
                                                 const auto feature = rig.feature<IDeviceFeature>(name);
                                                 return feature && feature->available() && !feature->initInProgress();
                                             }),
                                 8000);
        QTest::qWait(200); // the last replies of the start are in
        QCOMPARE(capture.count("'cmd' field in reply doesn't doesn't match request!"), 0);
        QVERIFY(rig.unplug(*device));
    }

    // The wireless mouse's own entry (a stand-in wireless side) while the mouse
    // is linked through its dongle: performance waits, and starts on the cable.
    void wirelessMouseWaitsForTheCable()
    {
        CatalogueFolder folder;
        folder.addModel("B7", json(catalogueEntry("B7", [](QJsonArray& features) { features.append("FakePairingWireless"); })));
        BraskCatalogueRig rig(folder.root());
        auto device = rig.plugMouse(kMousePid);
        Emu::BraskMouseFirmware mouse(*device);
        mouse.setMode(Emu::BraskMouseFirmware::kWifi);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto wireless = rig.feature<FakePairingWireless>("IPairing_Wireless");
        const auto mode = rig.feature<BraskDeviceMode>("BraskDeviceMode");
        const auto performance = rig.feature<MousePerformance_Brask>("IMousePerformance");
        const auto battery = rig.feature<DeviceBattery_Brask>("IDeviceBattery");
        QVERIFY(wireless && mode && performance && battery);
        wireless->setAvailable(true);

        QTRY_COMPARE(mode->currentMode(), BraskDeviceMode::DeviceMode::Wifi);
        // On its cable the mouse charges.
        QTRY_VERIFY_WITH_TIMEOUT(battery->available(), 5000);
        QTRY_VERIFY(battery->isCharging()); // from the first read on
        QTest::qWait(300);
        QVERIFY(!performance->available());
        QVERIFY(commandsSince(*device, 0, {0x4E, 0x40, 0x44}).isEmpty());

        mouse.setMode(Emu::BraskMouseFirmware::kUsb);
        QTRY_VERIFY_WITH_TIMEOUT(performance->available(), 8000);
        QCOMPARE(commandsSince(*device, 0, {0x4E, 0x40, 0x44}), (QList<quint8>{0x4E, 0x40, 0x44}));
        QVERIFY(rig.unplug(*device));
    }

    // The dongle (a stand-in dongle side): the battery follows its mouse's link,
    // writes the thresholds again on each link before it reads, and a critical
    // level raises the message once.
    void dongleBatteryFollowsTheLink()
    {
        CatalogueFolder folder;
        folder.addModel("B7D", json(catalogueEntry("B7D", [](QJsonArray& features) { features.append("FakePairingDongle"); })));
        BraskCatalogueRig rig(folder.root());
        auto device = rig.plugMouse(kDonglePid);
        Emu::BraskMouseFirmware mouse(*device);
        mouse.setBattery(15);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto dongle = rig.feature<FakePairingDongle>("IPairing_Dongle");
        const auto mode = rig.feature<BraskDeviceMode>("BraskDeviceMode");
        const auto battery = rig.feature<DeviceBattery_Brask>("IDeviceBattery");
        QVERIFY(dongle && mode && battery);
        QSignalSpy message(battery.get(), &IDeviceBattery::batteryLevelIsCriticalMessageNeeded);
        // Only the battery reads the status record from here on.
        mode->setPollInterval(1h);
        battery->setPollInterval(40ms);
        QTest::qWait(2000);
        QVERIFY(!battery->available());
        QVERIFY(commandsSince(*device, 0, {0xF8}).isEmpty());

        dongle->setAvailable(true);
        dongle->setIsConnected(true);
        QTRY_VERIFY_WITH_TIMEOUT(battery->available(), 5000);
        QTRY_VERIFY(battery->batteryLevelIsCritical());
        QVERIFY(!battery->isCharging());
        QTRY_VERIFY(commandsSince(*device, 0, {0x02}).size() >= 6);
        QCOMPARE(message.size(), 1);

        // The mouse goes: no more reads.
        dongle->setIsConnected(false);
        QVERIFY(!battery->available());
        QTest::qWait(100);
        const int reads = commandsSince(*device, 0, {0x02}).size();
        QTest::qWait(300);
        QCOMPARE(commandsSince(*device, 0, {0x02}).size(), reads);

        // It comes back: the four thresholds first, then the reads.
        const int before = device->commands().size();
        dongle->setIsConnected(true);
        QTRY_VERIFY(commandsSince(*device, before, {0x02}).size() >= 2);
        QCOMPARE(commandsSince(*device, before, {0xF8, 0x02}).mid(0, 5), (QList<quint8>{0xF8, 0xF8, 0xF8, 0xF8, 0x02}));
        QTRY_VERIFY(battery->available());
        QVERIFY(rig.unplug(*device));
    }

    // Two entries with one "predefinedUid" share one stored set of thresholds.
    void entriesOfOneIdentityShareThresholds()
    {
        const auto sharedIdentity = [](QJsonArray& features) {
            for (int i = 0; i < features.size(); ++i) {
                if (features.at(i).toObject().value("name") == "DeviceUid_Stub")
                    features[i] = QJsonObject{{"name", "DeviceUid_Stub"}, {"config", QJsonObject{{"predefinedUid", 0x1234}}}};
            }
        };
        CatalogueFolder folder;
        folder.addModel("B7", json(catalogueEntry("B7", sharedIdentity)));
        folder.addModel("B7D", json(catalogueEntry("B7D", sharedIdentity)));
        BraskCatalogueRig rig(folder.root());
        {
            auto device = rig.plugMouse(kMousePid);
            Emu::BraskMouseFirmware mouse(*device);
            QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
            const auto battery = rig.feature<DeviceBattery_Brask>("IDeviceBattery");
            QVERIFY(battery);
            QTRY_VERIFY_WITH_TIMEOUT(battery->available(), 5000);
            QCOMPARE(TestSupport::outcomeOf(battery->setLowLevel(20)), std::optional<bool>(true));
            QCOMPARE(TestSupport::outcomeOf(battery->setCriticalStateEnabled(false)), std::optional<bool>(true));
            QVERIFY(rig.unplug(*device));
        }
        auto device = rig.plugMouse(kDonglePid);
        Emu::BraskMouseFirmware mouse(*device);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto battery = rig.feature<DeviceBattery_Brask>("IDeviceBattery");
        QVERIFY(battery);
        QTRY_VERIFY_WITH_TIMEOUT(battery->available(), 5000);
        QCOMPARE(mouse.threshold(0x03), 20);
        QCOMPARE(mouse.threshold(0x02), 0);
        QCOMPARE(battery->lowLevel(), 20);
        QVERIFY(rig.unplug(*device));
    }
};

QTEST_GUILESS_MAIN(tst_BraskPowerEndToEnd)
#include "tst_BraskPowerEndToEnd.moc"
