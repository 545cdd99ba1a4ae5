// Lighting end to end on catalogued models: the real detector finds an
// emulated K75, V65, P1 desk pad or Z1 keyboard set, the real factory builds it
// from the built-in catalogue and the registered feature classes, and the
// lighting reaches the emulated memory through the real transports, queues and
// table memory. The desk pad and the colours run at their real time constants.

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "FutureWait.h"
#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "L01-base-types/VendorIds.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Tessora.h"
#include "L06-device-features/DeviceFeatures/Lightings/SideLightings_Evision.h"
#include "L06-device-features/DeviceFeatures/SpecialLightColor/SpecialLightColor_Vorlan.h"
#include "L06-device-features/Registration/RegisterDeviceFeatures.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "desktop/FakeHooks.h"
#include "hid/FakeHidBackend.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using P = LightingParameters;

namespace {

constexpr int kStride = 0x200;

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

using Rig = CatalogueRig;
using Records = QVector<LightingsSettings_v0_3_9>;

// The header writes of the desk pad so far: the speed byte, and whether the write went in a session.
QList<std::pair<int, bool>> padSpeeds(const Emu::EvisionTableDevice& pad)
{
    QList<std::pair<int, bool>> speeds;
    for (const auto& packet : pad.packets()) {
        if (packet.command == 0x06)
            speeds.append({quint8(packet.payload.at(3)), packet.inSession});
    }
    return speeds;
}

} // namespace

class tst_LightingsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void k75ProfilesMainAndSide()
    {
        Rig rig;
        auto keyboard = rig.plug(kK75);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto main = rig.feature<Lightings_Evision>("Lightings_Evision");
        const auto side = rig.feature<SideLightings_Evision>("SideLightings_Evision");
        const auto hwProfiles = rig.feature<IHwProfiles>("IHwProfiles");
        QVERIFY(main && side && hwProfiles);
        QVERIFY(QTest::qWaitFor([&] { return main->available() && side->available(); }, 5000));
        QTRY_VERIFY(!keyboard->inSession());

        // Profile 0 of the catalogue's defaults: FlowingLight with a random colour.
        QCOMPARE(keyboard->table(0x05).mid(1, 8), bytes({0x00, 0x04, 0x02, 0x01, 0x01, 0xFF, 0xFF, 0xFF}));
        QCOMPARE(keyboard->table(0x05).at(21), char(0));
        QCOMPARE(keyboard->customColors(0, kStride), QByteArray(378, char(0xFF)));
        // The side lighting: Spectrum at 40, its switch at 52.
        QCOMPARE(keyboard->table(0x05).mid(40, 8), bytes({0x01, 0x04, 0x02, 0x01, 0x00, 0xFF, 0xFF, 0xFF}));
        QCOMPARE(keyboard->table(0x05).at(52), char(0));

        // The user switches to hardware profile 2 on the keyboard: that profile's record is written.
        QSignalSpy modes(main.get(), &ILightings::modeChanged);
        keyboard->switchProfileOnKeyboard(2);
        QTRY_COMPARE_WITH_TIMEOUT(hwProfiles->currentIndex(), 2, 3000);
        QTRY_COMPARE(modes.count(), 1);
        QCOMPARE(main->getMode(), P::Static);
        QTRY_COMPARE(keyboard->table(0x05).mid(129, 8), bytes({0x03, 0x04, 0x02, 0x01, 0x00, 0x00, 0x00, 0xFF}));
        QCOMPARE(keyboard->table(0x05).at(149), char(0));
        QTRY_COMPARE(keyboard->customColors(2, kStride), QByteArray(378, char(0xFF)));

        // A change made with the keyboard's keys is read back into profile 2's record,
        // once both lightings have written that profile's record (the switch
        // reached both at once; the side's write may still be on its way when the
        // main's has ended).
        QTRY_VERIFY(!main->initInProgress() && !side->initInProgress() && !keyboard->inSession());
        keyboard->changeOnKeyboard(129, bytes({0x28, 0x01, 0x03, 0x06, 0x00, 0x00, 0x00, 0x00}));
        QTRY_COMPARE(main->getMode(), P::Meteor);
        QCOMPARE(main->getBrightness(), 1);
        QCOMPARE(main->getDelay(), 3);
        QCOMPARE(main->getDirection(), P::Clockwise);
        QCOMPARE(main->getColor(), QColor(0, 0, 255));
        QTRY_COMPARE(rig.storedRecord<Records>(Settings::Category::Lightings).value(2).mode, P::Meteor);

        // Main and side keep separate records. The side reads the keyboard's change
        // back as well; a reply that comes after the user's change is not taken.
        QTRY_VERIFY(side->available() && !side->initInProgress());
        QCOMPARE(side->getMode(), P::Spectrum);
        QCOMPARE(TestSupport::outcomeOf(side->setMode(P::Wave)), std::optional<bool>(true));
        QCOMPARE(keyboard->table(0x05).at(40), char(0x00));
        QCOMPARE(rig.storedRecord<Records>(Settings::Category::SideLightings).value(2).mode, P::Wave);
        QCOMPARE(rig.storedRecord<Records>(Settings::Category::Lightings).value(2).mode, P::Meteor);
    }

    void v65ReadsItsIndexTable()
    {
        Rig rig;
        QByteArray indexTable(126, '\0');
        for (int i = 0; i < 126; ++i)
            indexTable[i] = char(125 - i); // the LEDs run the other way round
        auto keyboard = rig.plug(kV65);
        keyboard->setIndexTable(indexTable);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto main = rig.feature<Lightings_Evision>("Lightings_Evision");
        QVERIFY(main);
        QVERIFY(QTest::qWaitFor([&] { return main->available(); }, 5000));
        QCOMPARE(main->mappingTable(), P::RegularVorlan);

        QVector<QColor> colors(126, Qt::black);
        colors[0] = Qt::red;
        QCOMPARE(TestSupport::outcomeOf(main->setCustomColors(colors)), std::optional<bool>(true));
        QCOMPARE(keyboard->customColors(0, kStride).mid(3 * 125, 3), bytes({0xFF, 0x00, 0x00}));
        QCOMPARE(keyboard->customColors(0, kStride).mid(0, 3), bytes({0x00, 0x00, 0x00}));
        // The space bar's LEDs light with it: 52 and 28, 34, 40, 46 in the V65 layout.
        colors[52] = Qt::green;
        QCOMPARE(TestSupport::outcomeOf(main->setCustomColors(colors)), std::optional<bool>(true));
        for (const int led : {28, 34, 40, 46, 52})
            QCOMPARE(main->getCustomColors().at(led), QColor(Qt::green));
    }

    void p1DeskPadFollowsThePointer()
    {
        FakeHooks hooks;
        GlobalEventsMonitor monitor(hooks.backend());
        Rig rig;
        Emu::EvisionTableDevice::Options options;
        options.vendorId = VendorIds::kMaker;
        options.productId = 0x4050;
        options.containerId = QStringLiteral("pad");
        options.usagePage = 0xFF13;
        options.traceWriteForms = true;
        // The pad's firmware takes its header and flag checksummed only.
        options.formRules = {{0x06, 0, 1 << 24, true, {}}, {0x3D, 0, 1 << 24, true, {}}};
        Emu::EvisionTableDevice pad(rig.hid, "/dev/hidraw-pad-1", options);
        rig.hid.addInterface(
            FakeHid::interfaceInfo("/dev/hidraw-pad-2", VendorIds::kMaker, 0x4050, 2, 0xFF0B, 0x0104, 0x0100),
            options.containerId);
        rig.list->enablePolling(true);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto lighting = rig.feature<Lightings_Tessora>("Lightings_Tessora");
        QVERIFY(lighting);
        QVERIFY(QTest::qWaitFor([&] { return lighting->available(); }, 5000));
        QCOMPARE(lighting->mappingTable(), P::Tessora);
        QTRY_VERIFY(!pad.inSession());
        QCOMPARE(pad.table(0x06).left(11), QByteArray::fromHex("0000040200 01FFFF000000"));
        QCOMPARE(pad.table(0x3D), QByteArray::fromHex("00"));

        // On: the record in a session, then the resting speed.
        lighting->setInteractiveEffect(true);
        QTRY_COMPARE(padSpeeds(pad).size(), 3);
        QCOMPARE(padSpeeds(pad).mid(1), (QList<std::pair<int, bool>>{{2, true}, {0, false}}));
        QTRY_VERIFY(hooks.mouseRunning());

        // A second of movement: full speed at its start, the resting speed 500 ms after its end.
        QElapsedTimer timer;
        timer.start();
        int x = 0;
        while (timer.elapsed() < 1000) {
            hooks.move(QPoint(++x, 7));
            QTest::qWait(25);
        }
        QTRY_COMPARE(padSpeeds(pad).size(), 4);
        QCOMPARE(padSpeeds(pad).at(3), std::make_pair(4, false));
        const qint64 stopped = timer.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(padSpeeds(pad).size(), 5, 2000);
        QVERIFY(timer.elapsed() - stopped >= 450);
        QCOMPARE(padSpeeds(pad).at(4), std::make_pair(0, false));
        QVERIFY(pad.refusals().isEmpty());
    }

    void z1ColoursAreRetriedUntilTaken()
    {
        Rig rig;
        Emu::EvisionTableDevice::Options options;
        options.family = Emu::EvisionTableDevice::Family::Vorlan;
        options.requireChecksum = true;
        options.vendorId = VendorIds::kMaker;
        options.productId = 0x4026;
        options.releaseNumber = 0x0120;
        options.containerId = QStringLiteral("set");
        options.interfaceNumber = 2;
        options.usagePage = 0xFF13;
        options.traceWriteForms = true;
        Emu::EvisionTableDevice keyboard(rig.hid, "/dev/hidraw-set-2", options);
        rig.hid.addInterface(
            FakeHid::interfaceInfo("/dev/hidraw-set-3", VendorIds::kMaker, 0x4026, 3, 0xFFA0, 0x0001, 0x0120),
            options.containerId);
        // Refused twice: the write and its one resend, twice over.
        keyboard.refuseNext(0x7A, 4);
        QElapsedTimer timer;
        timer.start();
        rig.list->enablePolling(true);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto colors = rig.feature<SpecialLightColor_Vorlan>("SpecialLightColor_Vorlan");
        QVERIFY(colors);
        QVERIFY(QTest::qWaitFor([&] { return colors->available(); }, 6000));
        // Two retry delays of a second; Qt's coarse timers may fire up to 5% early.
        QVERIFY2(timer.elapsed() >= 1900, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(keyboard.trace().filter("X 7a").size(), 4);
        QCOMPARE(keyboard.trace().filter("P 7a").size(), 1);
        QCOMPARE(keyboard.table(0x7A), QByteArray::fromHex("01FF8C0001FF8C00"));

        colors->setDongleColor(Qt::blue);
        QTRY_COMPARE(keyboard.table(0x7A), QByteArray::fromHex("01FF8C00010000FF"));
    }
};

QTEST_MAIN(tst_LightingsEndToEnd)
#include "tst_LightingsEndToEnd.moc"
