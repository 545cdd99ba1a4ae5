// The wireless keyboard set end to end over the built-in catalogue: the K87W
// reached over the air through its D87 dongle, or on its cable. The real
// detector, factory and features talk through the real transports, queues and
// table memory to the emulated dongle, which carries the table requests to the
// emulated keyboard's memory while the two are linked. Both entries share one
// identity, so both find the same stored settings.

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "DeviceFeatures/K87WTables.h"
#include "Evision/EvisionWirelessPair.h"
#include "FutureWait.h"
#include "kits/log/LogPipeline.h"
#include "L04-protocol/Evision/Memory.h"
#include "L05-device-features-base/IPairing.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/DeviceInfo/DeviceInfo.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DerivedDeviceUid.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Evision.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using DeviceKeys::Key;
using Kind = Emu::EvisionWirelessDevice::Kind;
using P = LightingParameters;

using namespace K87W;

namespace {

ActionData macroOnF2()
{
    KeySequence sequence;
    sequence << KeySequenceEvent{10, ActionParameters::KeyPress, Key::Key_A}
             << KeySequenceEvent{10, ActionParameters::KeyRelease, Key::Key_A};
    ActionData action;
    action.title = QStringLiteral("Type A");
    action.type = ActionParameters::Macro;
    action.boundKey = Key::Key_F2;
    action.keyIndex = kF2;
    action.setKeySequence(sequence);
    return action;
}

QVector<QColor> oneRedKey()
{
    QVector<QColor> colors(LightingsDeviceFormat::kCustomColorsCount, Qt::black);
    colors[kF1] = Qt::red;
    return colors;
}

// The features a user sets, of the one device listed, once it has brought them all up.
struct Features
{
    std::shared_ptr<IHwProfiles> hwProfiles;
    std::shared_ptr<Lightings_Evision> lighting;
    std::shared_ptr<ActionConfiguration_Evision> actions;

    static Features of(const CatalogueRig& rig, const Emu::EvisionTableDevice& keyboard)
    {
        Features found;
        TestSupport::waitUntil(
            [&] {
                if (rig.list->devicesCount() != 1)
                    return false;
                found.hwProfiles = rig.feature<IHwProfiles>(QStringLiteral("IHwProfiles"));
                found.lighting = rig.feature<Lightings_Evision>(QStringLiteral("Lightings_Evision"));
                found.actions = rig.feature<ActionConfiguration_Evision>(QStringLiteral("IActionConfiguration"));
                return found.hwProfiles && found.lighting && found.actions && found.settled() && !keyboard.inSession();
            },
            10000);
        return found;
    }

    bool settled() const
    {
        return hwProfiles->available() && lighting->available() && !lighting->initInProgress() &&
               actions->available() && !actions->initInProgress();
    }

    // Hardware profile 1, a custom lighting with one red key, a remap and a macro.
    bool apply() const
    {
        if (TestSupport::outcomeOf(hwProfiles->setCurrentIndex(1)) != std::optional<bool>(true))
            return false;
        if (!TestSupport::waitUntil([&] { return settled(); }, 10000))
            return false;
        if (TestSupport::outcomeOf(lighting->setMode(P::Custom)) != std::optional<bool>(true) ||
            TestSupport::outcomeOf(lighting->setCustomColors(oneRedKey())) != std::optional<bool>(true))
            return false;
        actions->addAction(remapF1ToB());
        // A macro is added as the editor adds it, without events; they come with the edit.
        actions->addAction(macroOnF2());
        ActionData macro = actions->at(1);
        macro.setKeySequence(macroOnF2().keySequence());
        if (!actions->editAction(1, macro))
            return false;
        // Written once more as one batch: its outcome says the keyboard has both.
        return TestSupport::outcomeOf(actions->write({actions->at(0), actions->at(1)}, LayersParameters::WinDefault)) ==
               std::optional<bool>(true);
    }

    // What apply() set, as the features show it.
    bool showApplied() const
    {
        return hwProfiles->currentIndex() == 1 && lighting->getMode() == P::Custom &&
               lighting->getCustomColors().value(kF1) == QColor(Qt::red) && actions->size() == 2 &&
               actions->at(0) == remapF1ToB() && actions->at(1) == macroOnF2();
    }
};

// The requests the queues of the listed devices gave up waiting for.
int timeOuts(const Log::LogCapture& capture)
{
    const std::vector<Log::Entry> entries = capture.entries();
    return int(std::count_if(entries.cbegin(), entries.cend(), [](const Log::Entry& entry) {
               return entry.module == QLatin1String("IQueueAsync") && entry.function == QLatin1String("onTimeout") &&
                      entry.severity == Log::Severity::Debug;
           })) -
           capture.count(QStringLiteral("unexcepted timeout call"));
}

// The K87W and its D87, set up as a user has them: paired, the keyboard's cable out.
Emu::EvisionWirelessPair::Options cableOut()
{
    Emu::EvisionWirelessPair::Options options;
    options.cablePlugged = false;
    return options;
}

} // namespace

class tst_WirelessKeyboardEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Lighting, a per-key colour, a remap, a macro and the hardware profile set
    // through the dongle land in the keyboard's tables byte for byte as the same
    // settings made by cable; they come back after the dongle is plugged in
    // again, and the keyboard then used by cable shows them and keeps its tables.
    void dongleWritesWhatTheCableWrites()
    {
        QMap<quint8, QByteArray> byCable;
        {
            CatalogueRig rig;
            Emu::EvisionWirelessDevice keyboard(rig.hid, QStringLiteral("k87w"), Kind::Keyboard);
            rig.list->enablePolling(true);
            const Features cable = Features::of(rig, keyboard.tables());
            QVERIFY(cable.lighting);
            QVERIFY(cable.apply());
            QVERIFY(TestSupport::waitUntil([&] { return cable.settled() && !keyboard.tables().inSession(); }, 5000));
            byCable = tablesOf(keyboard.tables());
            QVERIFY(keyboard.tables().refusals().isEmpty());
        }

        CatalogueRig rig;
        Emu::EvisionWirelessPair set(rig.hid, cableOut());
        rig.list->enablePolling(true);
        {
            const Features overTheAir = Features::of(rig, set.memory());
            QVERIFY(overTheAir.lighting);
            QCOMPARE(rig.list->deviceAt(0)->getFeature<IDeviceInfo>()->codeName(), QStringLiteral("D87"));
            QVERIFY(overTheAir.apply());
            QVERIFY(TestSupport::waitUntil([&] { return overTheAir.settled() && !set.memory().inSession(); }, 5000));
        }
        const QMap<quint8, QByteArray> overTheAir = tablesOf(set.memory());
        QCOMPARE(overTheAir, byCable);
        // Where the settings went, all in hardware profile 1: the active index, the red key,
        // F1 sending B, F2 running macro 0, and that macro's two events.
        QCOMPARE(overTheAir[kModeTableRead].at(0), char(1));
        QCOMPARE(set.memory().customColors(1, kCustomColorsStride).mid(3 * kF1, 3), QByteArray::fromHex("ff0000"));
        QCOMPARE(overTheAir[kMappingWrite].mid(kProfileMappingStride + 3 * kF1, 3), QByteArray::fromHex("200005"));
        QCOMPARE(overTheAir[kMappingWrite].mid(kProfileMappingStride + 3 * kF2, 3), QByteArray::fromHex("700000"));
        QCOMPARE(overTheAir[kMacrosWrite].mid(kProfileMacrosStride + 18, 2), QByteArray::fromHex("0200"));
        QVERIFY(set.dongle.tables().refusals().isEmpty() && set.memory().refusals().isEmpty());

        // The dongle plugged in again: its features show what was set, and write the same bytes.
        set.dongle.tables().vanish();
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 0; }, 5000));
        set.dongle.tables().replug();
        {
            const Features again = Features::of(rig, set.memory());
            QVERIFY(again.lighting);
            QVERIFY(again.showApplied());
        }
        QCOMPARE(tablesOf(set.memory()), byCable);

        // The dongle out, the keyboard's cable in: the keyboard's own entry shows the same values.
        set.dongle.tables().vanish();
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 0; }, 5000));
        set.keyboard.plugCable();
        const Features cable = Features::of(rig, set.memory());
        QVERIFY(cable.lighting);
        QCOMPARE(rig.list->deviceAt(0)->getFeature<IDeviceInfo>()->codeName(), QStringLiteral("K87W"));
        QVERIFY(cable.showApplied());
        QCOMPARE(tablesOf(set.memory()), byCable);
    }

    // The two entries file their settings under one identity: the keyboard's
    // derived one, which it had before the dongle shared it.
    void oneIdentityBothWays()
    {
        CatalogueRig rig;
        Emu::EvisionWirelessPair set(rig.hid, cableOut());
        rig.list->enablePolling(true);
        const Features overTheAir = Features::of(rig, set.memory());
        QVERIFY(overTheAir.lighting);
        const UniqueDeviceId uid = rig.feature<IDeviceUid>(QStringLiteral("IDeviceUid"))->uid();
        QCOMPARE(uid, DerivedDeviceUid::of(QStringLiteral("K87W")));
        QCOMPARE(TestSupport::outcomeOf(overTheAir.lighting->setMode(P::Static)), std::optional<bool>(true));

        // Set by cable, found through the dongle.
        set.dongle.tables().vanish();
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 0; }, 5000));
        set.dropLink();
        set.keyboard.plugCable();
        const Features cable = Features::of(rig, set.memory());
        QVERIFY(cable.lighting);
        QCOMPARE(rig.feature<IDeviceUid>(QStringLiteral("IDeviceUid"))->uid(), uid);
        QCOMPARE(cable.lighting->getMode(), P::Static);
        QCOMPARE(TestSupport::outcomeOf(cable.lighting->setMode(P::Wave)), std::optional<bool>(true));

        set.keyboard.unplugCable();
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 0; }, 5000));
        set.restoreLink();
        set.dongle.tables().replug();
        const Features back = Features::of(rig, set.memory());
        QVERIFY(back.lighting);
        QCOMPARE(back.lighting->getMode(), P::Wave);
    }

    // The link drops for as long as the dongle tries a brightness write, and is
    // up again before the next state read: the dongle reads no drop, yet the
    // keyboard gets the brightness the program shows and stores.
    void writeLostInAnUnseenLinkDropIsSentAgain()
    {
        CatalogueRig rig;
        Emu::EvisionWirelessPair set(rig.hid, cableOut());
        rig.list->enablePolling(true);
        const Features overTheAir = Features::of(rig, set.memory());
        QVERIFY(overTheAir.lighting);
        const auto pairing = rig.feature<IPairing>(QStringLiteral("IPairing_Dongle"));
        QSignalSpy link(pairing.get(), &IPairing::isConnectedChanged);
        const int header = LightingsDeviceFormat::kMainHeaderOffset; // hardware profile 0's
        const int brightness = header + 1;
        const auto isHeaderWrite = [header](const QByteArray& report) {
            return report.size() > 8 && quint8(report.at(3)) == kModeTableWrite && quint8(report.at(5)) == header;
        };
        QVERIFY(set.memory().table(kModeTableRead).at(brightness) != char(1));

        // Both attempts of the header write are lost in the air.
        set.dongle.tables().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts, isHeaderWrite);
        QCOMPARE(TestSupport::outcomeOf(overTheAir.lighting->setBrightness(1)), std::optional<bool>(false));
        QCOMPARE(overTheAir.lighting->getBrightness(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(set.memory().table(kModeTableRead).at(brightness), char(1), 10000);
        QVERIFY(link.isEmpty());
        QVERIFY(TestSupport::waitUntil([&] { return overTheAir.settled() && !set.memory().inSession(); }, 10000));
        QCOMPARE(overTheAir.lighting->getBrightness(), 1);
    }

    // The dongle leaves while the keyboard, on its battery, still holds the
    // write session begun before; it refuses the session start the dongle's
    // new entry sends first. That refusal costs its own time-out, and the
    // next session start, answered, none: the acknowledgement it gets must
    // not go to the refused one while it waits out a time-out of its own.
    void aSessionLeftOpenOnTheKeyboardCostsOneTimeOutWhenTheDongleIsBack()
    {
        CatalogueRig rig;
        Emu::EvisionWirelessPair set(rig.hid, cableOut());
        rig.list->enablePolling(true);
        QVERIFY(Features::of(rig, set.memory()).lighting);
        set.unplugDongle();
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 0; }, 10000));
        QByteArray stx = QByteArray::fromHex("0400000100000055");
        stx.append(QByteArray(set.memory().options().reportSize - stx.size(), '\0'));
        QCOMPARE(set.memory().takeFromRadio(stx).size(), 1);
        QVERIFY(set.memory().inSession());

        Log::LogCapture capture(Log::Severity::Debug);
        set.plugDongle();
        const Features back = Features::of(rig, set.memory());
        QVERIFY(back.lighting);
        const auto events = rig.feature<IDeviceFeature>(QStringLiteral("IEventsMonitor"));
        QVERIFY(events);
        QVERIFY(TestSupport::waitUntil([&] { return events->available(); }, 10000));
        QCOMPARE(set.memory().bracketsRefused(), 1);
        QCOMPARE(timeOuts(capture), 1);
    }

    // Without a linked keyboard the dongle's features wait; they start when the
    // link comes up and stop when it drops.
    void featuresFollowTheLink()
    {
        CatalogueRig rig;
        Emu::EvisionWirelessDevice keyboard(rig.hid, QStringLiteral("k87w"), Kind::Keyboard);
        keyboard.unplugCable();
        Emu::EvisionWirelessDevice dongle(rig.hid, QStringLiteral("d87"), Kind::Dongle);
        rig.list->enablePolling(true);
        QVERIFY(TestSupport::waitUntil([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto pairing = rig.feature<IDeviceFeature>(QStringLiteral("IPairing_Dongle"));
        const auto lighting = rig.feature<Lightings_Evision>(QStringLiteral("Lightings_Evision"));
        QVERIFY(pairing && lighting);
        QVERIFY(TestSupport::waitUntil([&] { return pairing->available(); }, 5000));
        QVERIFY(!pairing->property("isConnected").toBool());
        QVERIFY(!lighting->available());

        dongle.link(&keyboard);
        const DeviceControllerPtr device = rig.list->deviceAt(0);
        const auto allUp = [&] {
            const QList<IDeviceFeaturePtr>& features = device->features();
            return std::all_of(features.cbegin(), features.cend(), [](const IDeviceFeaturePtr& feature) {
                return feature->available();
            });
        };
        QVERIFY(TestSupport::waitUntil([&] { return allUp() && !keyboard.tables().inSession(); }, 10000));
        QVERIFY(!keyboard.tables().trace().filter(QStringLiteral("W 06 ")).isEmpty()); // the header, through the air

        // The next state read finds the link down.
        dongle.link(nullptr);
        QVERIFY(TestSupport::waitUntil([&] { return !lighting->available(); }, 10000));
        QVERIFY(!pairing->property("isConnected").toBool());
    }
};

QTEST_GUILESS_MAIN(tst_WirelessKeyboardEndToEnd)
#include "tst_WirelessKeyboardEndToEnd.moc"
