// One K87W on its cable and linked through its D87 at once (a user charging it
// while using the dongle), in the program's own composition: the real detector,
// catalogue, factory and features, the devices list, the pairing module and the
// devices list model over the emulated pair, whose one keyboard memory both
// entries reach. While the dongle serves the keyboard, its entry alone writes
// the keyboard's tables and the cable entry is hidden and waits; once the
// dongle leaves, or its link drops, the cable entry takes over with what was
// set through the dongle, and the dongle's entry takes it back when it returns.

#include "L06-device-features/DeviceFeatures/EvisionCatalogueRig.h"
#include "L06-device-features/DeviceFeatures/K87WTables.h"

#include "Evision/EvisionWirelessPair.h"
#include "FutureWait.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/IPairing.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/IDeviceSleepMode.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/IKeyboardPerformance.h"
#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsDeviceFormat.h"
#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"
#include "L06-device-features/DeviceFeatures/Pairing/IPairingContext.h"
#include "L09-devices-list-model/DevicesListModel.h"
#include "PairingModule/PairingModule.h"
#include "QmlTools/FeatureAccessor.h"

#include <QTest>

#include <algorithm>

using namespace K87W;
using P = LightingParameters;
using TestSupport::outcomeOf;

namespace {

constexpr int kSettleMs = 15000; // the dongle reads its link once a second

// The features of an entry that write the keyboard's tables, by the names the interface asks for.
const QStringList kWriters{QStringLiteral("ILightings"),         QStringLiteral("IHwProfiles"),
                           QStringLiteral("IActionConfiguration"), QStringLiteral("IKeyboardPerformance"),
                           QStringLiteral("IDeviceSleepMode"),    QStringLiteral("DeviceTime_Evision")};

// What the keyboard takes without a table changing: the reads of its tables and
// of its battery, and the session's STX and ETX (which an event monitor
// exchanges on its own as it starts listening).
const QList<quint8> kNoTableWrite{0x05, 0x07, 0x08, 0x0A, 0x14, 0x1A, 0x01, 0x02};
constexpr int kBrightnessInHeader = 1;

int headerAddress(int profile)
{
    return profile * LightingsDeviceFormat::kModeTableBlockSize + LightingsDeviceFormat::kMainHeaderOffset;
}

// The requests among reports that write one of the keyboard's tables.
QList<QByteArray> writesAmong(const QList<QByteArray>& reports)
{
    QList<QByteArray> writes;
    for (const QByteArray& report : reports) {
        if (report.size() > 3 && !kNoTableWrite.contains(quint8(report.at(3))))
            writes << report;
    }
    return writes;
}

// The services in the program's order over the fake backend: settings and
// profiles, the devices list, the pairing module, the devices list model. The
// list scans once the test has plugged in what is there from the start.
struct Composition : CatalogueRig
{
    Composition()
    {
        module = std::make_unique<PairingModule>(list.get());
        model = std::make_unique<DevicesListModel>(list.get(), false);
    }

    ~Composition()
    {
        model.reset();
        module.reset();
    }

    // The listed device of that model; none while it is not listed.
    DeviceControllerPtr entry(const QString& codeName) const
    {
        for (const DeviceControllerPtr& device : list->devices()) {
            const auto info = device->getFeature<IDeviceInfo>(true);
            if (info && info->codeName() == codeName)
                return device;
        }
        return nullptr;
    }

    bool isHidden(const DeviceControllerPtr& device) const
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            if (index.data(DevicesListModel::ControllerRole).value<DeviceControllerWPtr>().lock() == device)
                return index.data(DevicesListModel::IsHiddenRole).toBool();
        }
        return false;
    }

    // Every writer of the entry is up and done initialising.
    static bool serves(const DeviceControllerPtr& device)
    {
        return device && std::all_of(kWriters.cbegin(), kWriters.cend(), [&](const QString& name) {
                   const IDeviceFeaturePtr feature = device->getFeature(name);
                   return feature && feature->available() && !feature->initInProgress();
               });
    }

    // No writer of the entry is up.
    static bool waits(const DeviceControllerPtr& device)
    {
        return device && std::none_of(kWriters.cbegin(), kWriters.cend(), [&](const QString& name) {
                   const IDeviceFeaturePtr feature = device->getFeature(name);
                   return feature && feature->available();
               });
    }

    // The features the interface reaches for the entry, as its panels ask for
    // them: none while they wait.
    static int reachable(const DeviceControllerPtr& device)
    {
        int count = 0;
        for (const QString& name : kWriters) {
            FeatureAccessor accessor;
            accessor.setController(device);
            accessor.setFeatureName(name);
            count += accessor.feature() ? 1 : 0;
        }
        return count;
    }

    template <class T>
    static std::shared_ptr<T> feature(const DeviceControllerPtr& device, const QString& name)
    {
        return std::dynamic_pointer_cast<T>(device->getFeature(name));
    }

    std::unique_ptr<PairingModule> module;
    std::unique_ptr<DevicesListModel> model;
};

// The settings a user makes through one entry, and what they show.
struct UserChanges
{
    static bool apply(const DeviceControllerPtr& device, Emu::EvisionTableDevice& memory)
    {
        const auto profiles = Composition::feature<IHwProfiles>(device, QStringLiteral("IHwProfiles"));
        if (outcomeOf(profiles->setCurrentIndex(1)) != std::optional<bool>(true))
            return false;
        // Every feature follows the keyboard into profile 1 before it is set there.
        if (!TestSupport::waitUntil([&] { return Composition::serves(device) && !memory.inSession(); }, kSettleMs))
            return false;
        const auto lighting = Composition::feature<ILightings>(device, QStringLiteral("ILightings"));
        const auto performance = Composition::feature<IKeyboardPerformance>(device, QStringLiteral("IKeyboardPerformance"));
        const auto sleep = Composition::feature<IDeviceSleepMode>(device, QStringLiteral("IDeviceSleepMode"));
        const auto actions = Composition::feature<IActionConfiguration>(device, QStringLiteral("IActionConfiguration"));
        if (outcomeOf(lighting->setMode(P::Static)) != std::optional<bool>(true) ||
            outcomeOf(lighting->setBrightness(2)) != std::optional<bool>(true) ||
            outcomeOf(performance->setPollingRateDongleIndex(2)) != std::optional<bool>(true) ||
            outcomeOf(sleep->setSleepDelay(120)) != std::optional<bool>(true))
            return false;
        // Added, then written, as the key editor does.
        actions->addAction(remapF1ToB());
        return outcomeOf(actions->write({actions->at(0)}, LayersParameters::WinDefault)) == std::optional<bool>(true) &&
               memory.table(kMappingWrite).mid(kProfileMappingStride + 3 * kF1, 3) == QByteArray::fromHex("200005");
    }

    // brightness: what the keyboard was last set to, here or on the keyboard itself.
    static bool shown(const DeviceControllerPtr& device, int brightness)
    {
        const auto profiles = Composition::feature<IHwProfiles>(device, QStringLiteral("IHwProfiles"));
        const auto lighting = Composition::feature<ILightings>(device, QStringLiteral("ILightings"));
        const auto performance = Composition::feature<IKeyboardPerformance>(device, QStringLiteral("IKeyboardPerformance"));
        const auto sleep = Composition::feature<IDeviceSleepMode>(device, QStringLiteral("IDeviceSleepMode"));
        const auto actions = Composition::feature<IActionConfiguration>(device, QStringLiteral("IActionConfiguration"));
        return profiles->currentIndex() == 1 && lighting->getMode() == P::Static &&
               lighting->getBrightness() == brightness && performance->pollingRateDongleIndex() == 2 &&
               sleep->sleepDelay() == 120 && actions->size() == 1 && actions->at(0) == remapF1ToB();
    }
};

} // namespace

class tst_WirelessPairOnBothPaths : public QObject
{
    Q_OBJECT

private slots:
    void oneEntryWritesTheKeyboard_data()
    {
        QTest::addColumn<bool>("dongleFirst");
        QTest::addColumn<bool>("dongleUnplugged");
        // The keyboard in use through its dongle gets its cable to charge; later the dongle is unplugged.
        QTest::newRow("cable plugged into the linked keyboard, then the dongle unplugged") << true << true;
        // The keyboard in use on its cable; its dongle is plugged in; later the keyboard leaves the dongle's range.
        QTest::newRow("dongle plugged in beside the cabled keyboard, then the link dropped") << false << false;
    }
    void oneEntryWritesTheKeyboard()
    {
        QFETCH(bool, dongleFirst);
        QFETCH(bool, dongleUnplugged);
        Composition rig;
        Emu::EvisionWirelessPair::Options options;
        options.cablePlugged = !dongleFirst;
        Emu::EvisionWirelessPair pair(rig.hid, options);
        Emu::EvisionTableDevice& memory = pair.memory();
        const auto cableReports = [&] { return pair.keyboard.tables().outputReports(); };
        const auto radioReports = [&] { return pair.dongle.tables().outputReports(); };
        if (!dongleFirst)
            pair.unplugDongle();
        rig.list->enablePolling(true);

        // The first path serves alone; then the other comes, and the cable
        // carries no table write from then on.
        const QString first = dongleFirst ? QStringLiteral("D87") : QStringLiteral("K87W");
        QVERIFY(TestSupport::waitUntil([&] { return Composition::serves(rig.entry(first)) && !memory.inSession(); },
                                       kSettleMs));
        const int cableBefore = cableReports().size();
        if (dongleFirst)
            pair.keyboard.plugCable();
        else
            pair.plugDongle();
        QVERIFY(TestSupport::waitUntil(
            [&] {
                const DeviceControllerPtr cable = rig.entry("K87W");
                return cable && rig.module->contexts().size() == 1 && rig.isHidden(cable) &&
                       Composition::waits(cable) && Composition::serves(rig.entry("D87")) && !memory.inSession();
            },
            kSettleMs));
        const DeviceControllerPtr dongle = rig.entry("D87");
        const DeviceControllerPtr cable = rig.entry("K87W");
        QVERIFY(cable->getFeature<IPairing>()->isConnected());
        QVERIFY(!rig.isHidden(dongle));
        QCOMPARE(Composition::reachable(cable), 0);
        QCOMPARE(Composition::reachable(dongle), kWriters.size());
        // The device panel's hold on the dongle's entry, as it has while the dongle is selected.
        FeatureAccessor panel;
        panel.setController(dongle);
        panel.setFeatureName(QStringLiteral("IPairing_Dongle"));
        QVERIFY(panel.feature());

        // Everything the user sets, and a change made on the keyboard itself, goes through the dongle only.
        const int radioBefore = radioReports().size();
        QVERIFY(UserChanges::apply(dongle, memory));
        const int brightnessByKeyboard = 3;
        memory.changeOnKeyboard(headerAddress(1) + kBrightnessInHeader, QByteArray(1, char(brightnessByKeyboard)));
        QVERIFY(TestSupport::waitUntil([&] { return UserChanges::shown(dongle, brightnessByKeyboard); }, kSettleMs));
        QCOMPARE(writesAmong(cableReports().mid(cableBefore)), QList<QByteArray>());
        QVERIFY(!writesAmong(radioReports().mid(radioBefore)).isEmpty());
        QVERIFY(Composition::waits(cable));
        const QMap<quint8, QByteArray> tables = tablesOf(memory);
        QCOMPARE(tables[kModeTableRead].at(0), char(1));
        QCOMPARE(tables[kModeTableRead].at(headerAddress(1) + kBrightnessInHeader), char(brightnessByKeyboard));

        // The dongle leaves: the cable entry shows, comes up with what was set
        // through the dongle, and writes the same bytes.
        if (dongleUnplugged)
            pair.unplugDongle();
        else
            pair.dropLink();
        QVERIFY(TestSupport::waitUntil(
            [&] { return !rig.isHidden(cable) && Composition::serves(cable) && !memory.inSession(); }, kSettleMs));
        QVERIFY(UserChanges::shown(cable, brightnessByKeyboard));
        QCOMPARE(tablesOf(memory), tables);
        QCOMPARE(Composition::reachable(cable), kWriters.size());
        if (!dongleUnplugged)
            QVERIFY(Composition::waits(dongle));

        // Now the cable carries what is set.
        const int radioAfter = radioReports().size();
        const auto lighting = Composition::feature<ILightings>(cable, QStringLiteral("ILightings"));
        QCOMPARE(outcomeOf(lighting->setBrightness(4)), std::optional<bool>(true));
        QCOMPARE(memory.table(kModeTableRead).at(headerAddress(1) + kBrightnessInHeader), char(4));
        QCOMPARE(writesAmong(radioReports().mid(radioAfter)), QList<QByteArray>());

        // The dongle back: its entry serves again with the cable's change, the cable entry waits.
        const int cableAfter = cableReports().size();
        if (dongleUnplugged)
            pair.plugDongle();
        else
            pair.restoreLink();
        QVERIFY(TestSupport::waitUntil(
            [&] {
                const DeviceControllerPtr back = rig.entry("D87");
                return Composition::serves(back) && rig.isHidden(cable) && Composition::waits(cable) &&
                       !memory.inSession();
            },
            kSettleMs));
        const auto back = Composition::feature<ILightings>(rig.entry("D87"), QStringLiteral("ILightings"));
        QCOMPARE(back->getBrightness(), 4);
        QCOMPARE(memory.table(kModeTableRead).at(headerAddress(1) + kBrightnessInHeader), char(4));
        QCOMPARE(writesAmong(cableReports().mid(cableAfter)), QList<QByteArray>());
    }
};

QTEST_GUILESS_MAIN(tst_WirelessPairOnBothPaths)
#include "tst_WirelessPairOnBothPaths.moc"
