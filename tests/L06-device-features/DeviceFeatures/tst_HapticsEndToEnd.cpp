// The M5's haptic presets end to end: the detector finds the emulated mouse, the
// factory builds it from the project's catalogue and registered features, and
// Haptics_Evision talks through the real transport, queue and memory to the
// emulated firmware; a preset switched with the mouse's own button comes back
// through the real event monitor.

#include "EvisionCatalogueRig.h"
#include "Evision/EvisionMouse.h"
#include "FutureWait.h"
#include "L06-device-features/DeviceFeatures/Haptics/Haptics_Evision.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/IMousePerformance.h"
#include "Profiles/ProfileInfo.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QByteArray kDefaultRecords = QByteArray::fromHex("0211280EFD0006"
                                                       "010A180D000106"
                                                       "0207280E030006"
                                                       "010D2814000006");

// The preset byte of every index write the mouse took, in order.
QByteArray indexWrites(const Emu::EvisionTableDevice& mouse)
{
    QByteArray indexes;
    for (const auto& packet : mouse.packets()) {
        if (packet.command == 0x06 && packet.offset == Emu::EvisionMouse::kHapticsPresetOffset && packet.length == 1)
            indexes.append(packet.payload.at(0));
    }
    return indexes;
}

int recordWrites(const Emu::EvisionTableDevice& mouse)
{
    return mouse.trace().filter(QStringLiteral("W 7d ")).size();
}

// The mouse's haptics once the program found it and they are available; none after 5 s.
std::shared_ptr<IHaptics> availableHaptics(CatalogueRig& rig)
{
    rig.list->enablePolling(true);
    std::shared_ptr<IHaptics> haptics;
    const bool found = QTest::qWaitFor(
        [&] {
            if (rig.list->devicesCount() == 1)
                haptics = rig.list->deviceAt(0)->getFeature<IHaptics>();
            return haptics && haptics->available();
        },
        5000);
    return found ? haptics : nullptr;
}

} // namespace

class tst_HapticsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void presetsOnTheCataloguedMouse()
    {
        CatalogueRig rig;
        Emu::EvisionMouse mouse(rig.hid, {Emu::EvisionMouse::Firmware::Evision, 0x4030, QStringLiteral("m5")});
        const std::shared_ptr<IHaptics> haptics = availableHaptics(rig);
        QVERIFY(haptics);

        // First start: the four records, then index 0.
        QCOMPARE(haptics->names(), (QStringList{"IHaptics", "Haptics_Evision"}));
        QCOMPARE(haptics->properties().presetsCount, 4);
        QCOMPARE(haptics->properties().tickDistanceMax, 36);
        QCOMPARE(mouse.table().table(Emu::EvisionMouse::kHapticsTable), kDefaultRecords);
        QCOMPARE(indexWrites(mouse.table()), QByteArray(1, '\0'));

        // An edit sends that preset's record alone.
        mouse.table().clearTrace();
        HapticsPreset edited = haptics->at(1);
        edited.tickForce = 77;
        QVERIFY(haptics->editPreset(1, edited));
        QTRY_COMPARE(mouse.table().trace(), QStringList{"W 7d 7+7"});
        QCOMPARE(mouse.hapticsPreset(1), QByteArray::fromHex("010A4D0D000106"));

        // Preset 3 chosen on the mouse: its stored record goes out, then it is the selected one.
        mouse.table().clearTrace();
        QSignalSpy selected(haptics.get(), &IHaptics::selectedPresetChanged);
        mouse.switchHapticsPreset(3);
        QTRY_COMPARE(haptics->selectedPreset(), 3);
        QVERIFY(mouse.table().trace().contains(QStringLiteral("W 7d 21+7")));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(rig.storedRecord<Haptics_EvisionSettings>(Settings::Category::Haptics).currentIndex, 3);

        // An index the mouse has no preset for changes nothing.
        mouse.table().clearTrace();
        mouse.switchHapticsPreset(7);
        QTRY_VERIFY(mouse.table().trace().contains(QStringLiteral("R 05 23+1")));
        TestSupport::spinFor(100);
        QCOMPARE(haptics->selectedPreset(), 3);
        QCOMPARE(recordWrites(mouse.table()), 0);

        // A new software profile holds no haptics: the defaults and index 0 go out,
        // and only the preset that differed is reported.
        mouse.table().clearTrace();
        QSignalSpy changed(haptics.get(), &IHaptics::presetChanged);
        rig.profiles.createProfile(rig.profiles.createProfileInfo(true).value<ProfileInfo>());
        QTRY_COMPARE(selected.count(), 2);
        QCOMPARE(haptics->selectedPreset(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        QTRY_COMPARE(mouse.table().table(Emu::EvisionMouse::kHapticsTable), kDefaultRecords);
        QTRY_COMPARE(indexWrites(mouse.table()), QByteArray(1, '\0'));
        QCOMPARE(recordWrites(mouse.table()), 4);
    }

    // Byte 23 of the M5's mode table is the wheel's preset. The mouse
    // performance writes its record without it, and its selected DPI slot is the
    // program's own: neither feature moves the other's value.
    void presetAndDpiSlotKeepToTheirOwnBytes()
    {
        CatalogueRig rig;
        Emu::EvisionMouse mouse(rig.hid, {Emu::EvisionMouse::Firmware::Evision, 0x4030, QStringLiteral("m5")});
        rig.list->enablePolling(true);
        std::shared_ptr<IHaptics> haptics;
        std::shared_ptr<IMousePerformance> performance;
        QVERIFY(QTest::qWaitFor(
            [&] {
                if (rig.list->devicesCount() == 1) {
                    haptics = rig.list->deviceAt(0)->getFeature<IHaptics>();
                    performance = rig.list->deviceAt(0)->getFeature<IMousePerformance>();
                }
                return haptics && haptics->available() && performance && performance->available();
            },
            5000));
        const auto record = [&mouse] { return mouse.table().table(0x05).mid(14, 9); };
        QCOMPARE(mouse.hapticsPresetIndex(), 0);
        QCOMPARE(performance->selectedDpi(), 2);
        const QByteArray dpis = record();

        // A preset chosen in the program: the DPI bytes and the slot stay.
        QCOMPARE(TestSupport::outcomeOf(haptics->setSelectedPreset(2)), std::optional<bool>(true));
        QCOMPARE(mouse.hapticsPresetIndex(), 2);
        QCOMPARE(record(), dpis);
        QCOMPARE(performance->selectedDpi(), 2);

        // A DPI value edited: the preset stays.
        QCOMPARE(TestSupport::outcomeOf(performance->setDpis({400, 800, 1600, 6400})), std::optional<bool>(true));
        QVERIFY(record() != dpis);
        QCOMPARE(mouse.hapticsPresetIndex(), 2);
        QCOMPARE(haptics->selectedPreset(), 2);
        QCOMPARE(TestSupport::outcomeOf(performance->setSelectedDpi(1)), std::optional<bool>(true));
        QCOMPARE(mouse.hapticsPresetIndex(), 2);

        // The wheel's preset button: the haptics follow, the DPI slot stays the program's.
        QSignalSpy slotChanges(performance.get(), &IMousePerformance::selectedDpiChanged);
        mouse.switchHapticsPreset(3);
        QTRY_COMPARE(haptics->selectedPreset(), 3);
        QCOMPARE(performance->selectedDpi(), 1);
        QVERIFY(slotChanges.isEmpty());
    }

    // A preset chosen on the mouse whose read-back fails, at the index read or
    // at the record write that follows it: the program asks again rather than
    // keep showing the preset the mouse no longer runs.
    void presetChosenOnTheMouseSurvivesALostReply_data()
    {
        QTest::addColumn<quint8>("command");
        QTest::addColumn<int>("times");
        QTest::newRow("index read") << quint8(0x05) << 1;
        // A write is sent once more before it fails.
        QTest::newRow("record write") << quint8(Emu::EvisionMouse::kHapticsTable) << 2;
    }
    void presetChosenOnTheMouseSurvivesALostReply()
    {
        QFETCH(quint8, command);
        QFETCH(int, times);
        CatalogueRig rig;
        Emu::EvisionMouse mouse(rig.hid, {Emu::EvisionMouse::Firmware::Evision, 0x4030, QStringLiteral("m5")});
        const std::shared_ptr<IHaptics> haptics = availableHaptics(rig);
        QVERIFY(haptics);
        mouse.table().injectFault(FakeHid::Fault::DropReply, times,
                                  [command](const QByteArray& report) { return quint8(report.at(3)) == command; });
        mouse.switchHapticsPreset(2);
        QTRY_COMPARE_WITH_TIMEOUT(haptics->selectedPreset(), 2, 10000);
        QCOMPARE(rig.storedRecord<Haptics_EvisionSettings>(Settings::Category::Haptics).currentIndex, 2);
    }

    // An edited preset whose record the mouse did not take, its one more
    // attempt included: the program shows and keeps the edit, so it writes
    // the records again until the mouse holds it too.
    void editNotTakenIsWrittenAgain()
    {
        CatalogueRig rig;
        Emu::EvisionMouse mouse(rig.hid, {Emu::EvisionMouse::Firmware::Evision, 0x4030, QStringLiteral("m5")});
        const std::shared_ptr<IHaptics> haptics = availableHaptics(rig);
        QVERIFY(haptics);
        mouse.table().injectFault(FakeHid::Fault::LoseRequest, 2, [](const QByteArray& report) {
            return quint8(report.at(3)) == Emu::EvisionMouse::kHapticsTable;
        });
        HapticsPreset edited = haptics->at(1);
        edited.freeWheelingThreshold = 10;
        QVERIFY(haptics->editPreset(1, edited));
        QTRY_COMPARE_WITH_TIMEOUT(mouse.hapticsPreset(1), QByteArray::fromHex("010A180D00010A"), 10000);
    }

    // The same for the preset chosen: the mouse must come to run it.
    void choiceNotTakenIsWrittenAgain()
    {
        CatalogueRig rig;
        Emu::EvisionMouse mouse(rig.hid, {Emu::EvisionMouse::Firmware::Evision, 0x4030, QStringLiteral("m5")});
        const std::shared_ptr<IHaptics> haptics = availableHaptics(rig);
        QVERIFY(haptics);
        mouse.table().injectFault(FakeHid::Fault::LoseRequest, 2, [](const QByteArray&) { return true; });
        haptics->setSelectedPreset(2);
        QCOMPARE(haptics->selectedPreset(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(int(mouse.hapticsPresetIndex()), 2, 10000);
    }
};

QTEST_GUILESS_MAIN(tst_HapticsEndToEnd)
#include "tst_HapticsEndToEnd.moc"
