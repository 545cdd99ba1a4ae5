// The keyboard's mode-table settings end to end: the real detector finds an
// emulated K75 or V65, the real factory builds it from the built-in catalogue,
// and the keyboard performance, layer switch and mod-tap features write into
// the emulated mode table through the real transports, queue and memory and
// take back what is changed on the keyboard itself.

#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "FutureWait.h"
#include "L04-protocol/Evision/Memory.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/ModTap/ModTap_Vorlan.h"
#include "L06-device-features/DeviceFeatures/OsSwitcher/OsSwitcher_Vorlan.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSound_Vorlan.h"

#include <QSignalSpy>
#include <QTest>

namespace {

quint8 byteAt(const Emu::EvisionTableDevice& keyboard, int offset)
{
    return quint8(keyboard.table(0x05).at(offset));
}

} // namespace

class tst_KeyboardModeTableEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void k75WritesItsRatesPerProfile()
    {
        CatalogueRig rig;
        auto keyboard = rig.plug(kK75);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto performance = rig.feature<KeyboardPerformance_Evision>("IKeyboardPerformance");
        const auto hwProfiles = rig.feature<IHwProfiles>("IHwProfiles");
        QVERIFY(performance && hwProfiles);
        QVERIFY(QTest::qWaitFor([&] { return performance->available(); }, 5000));
        QVERIFY(performance->availableLocks().isEmpty());
        QVERIFY(performance->pollingRatesDongle().isEmpty());
        QCOMPARE(byteAt(*keyboard, 53), quint8(6));
        QCOMPARE(byteAt(*keyboard, 54), quint8(5));
        for (const auto& packet : keyboard->packets())
            QVERIFY2(!(packet.command == 0x06 && packet.offset % 64 == 22), "no locks on this model");

        performance->setPollingRateWiredIndex(2);
        QTRY_COMPARE(byteAt(*keyboard, 53), quint8(2));
        // Profile 2 keeps its own rates: the defaults, written into its block.
        keyboard->switchProfileOnKeyboard(2);
        QTRY_COMPARE_WITH_TIMEOUT(hwProfiles->currentIndex(), 2, 3000);
        QTRY_COMPARE(byteAt(*keyboard, 181), quint8(6));
        QTRY_COMPARE(byteAt(*keyboard, 182), quint8(5));
        QTRY_COMPARE(performance->pollingRateWiredIndex(), 6);
    }

    void v65TakesWhatChangesOnTheKeyboard()
    {
        CatalogueRig rig;
        auto keyboard = rig.plug(kV65);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto performance = rig.feature<KeyboardPerformance_Evision>("KeyboardPerformance_Evision");
        const auto layers = rig.feature<OsSwitcher_Vorlan>("OsSwitcher_Vorlan");
        const auto modTap = rig.feature<ModTap_Vorlan>("ModTap_Vorlan");
        QVERIFY(performance && layers && modTap);
        QVERIFY(QTest::qWaitFor(
            [&] { return performance->available() && layers->available() && modTap->available() && rig.listening(); },
            5000));
        QTRY_VERIFY(!keyboard->inSession());
        QCOMPARE(byteAt(*keyboard, 22), quint8(0));
        QCOMPARE(byteAt(*keyboard, 53), quint8(6));

        // Each choice writes the locks byte in a session that opens only when its first
        // packet reaches the keyboard: wait for both writes and the ETX after them, or a
        // late write would undo the change made on the keyboard below.
        keyboard->clearTrace();
        performance->setLocked(KeyboardPerformanceParameters::AltF4, true);
        performance->setLocked(KeyboardPerformanceParameters::CtrlEsc, true);
        QTRY_VERIFY([&] {
            const QStringList trace = keyboard->trace();
            const int last = trace.lastIndexOf(QStringLiteral("W 06 22+1"));
            return trace.count(QStringLiteral("W 06 22+1")) == 2 && trace.indexOf(QStringLiteral("ETX"), last) > last
                && !keyboard->inSession();
        }());

        // The lock switch on the keyboard: the program's choice goes back to it.
        keyboard->changeOnKeyboard(22, QByteArray(1, char(0x01)));
        QTRY_VERIFY(performance->locksEnabled());
        QTRY_COMPARE(byteAt(*keyboard, 22), quint8(0x15));
        QTRY_VERIFY(!keyboard->inSession());

        // The layer and the mod-tap mode switched on the keyboard are taken and saved.
        keyboard->changeOnKeyboard(59, QByteArray(1, char(0x01)));
        QTRY_VERIFY(layers->isMacLayerEnabled());
        keyboard->changeOnKeyboard(63, QByteArray(1, char(0x01)));
        QTRY_COMPARE(modTap->mode(), ModTap_Vorlan::Arrows);
        QVERIFY(keyboard->refusals().isEmpty());

        // All three are kept in the profile: a fresh start of the device brings them back.
        keyboard.reset();
        rig.hid.unplugContainer(QStringLiteral("kb"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.list->devicesCount(), 0, 5000);
        keyboard = rig.plug(kV65);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto modTapAgain = rig.feature<ModTap_Vorlan>("ModTap_Vorlan");
        QVERIFY(modTapAgain);
        QVERIFY(QTest::qWaitFor([&] { return modTapAgain->available(); }, 5000));
        QTRY_COMPARE(byteAt(*keyboard, 63), quint8(1));
        QTRY_COMPARE(byteAt(*keyboard, 59), quint8(1));
        QTRY_COMPARE(byteAt(*keyboard, 22), quint8(0x15));
    }

    // An initialisation while a hardware profile switch the user asked for is
    // on its way (a retry after a failure, say) waits for the switch to end:
    // until the keyboard confirms it, the profile asked for is not the one it
    // runs, and a switch it refuses is not announced. Had the features taken
    // the profile asked for, they would show its record and write the next
    // change into its block while the keyboard runs its own.
    void initialisationDuringARefusedSwitchKeepsTheKeyboardsProfile()
    {
        CatalogueRig rig;
        auto keyboard = rig.plug(kV65);
        QVERIFY(QTest::qWaitFor([&] { return rig.list->devicesCount() == 1; }, 5000));
        const auto hwProfiles = rig.feature<IHwProfiles>("IHwProfiles");
        const auto performance = rig.feature<KeyboardPerformance_Evision>("KeyboardPerformance_Evision");
        const auto layers = rig.feature<OsSwitcher_Vorlan>("OsSwitcher_Vorlan");
        const auto modTap = rig.feature<ModTap_Vorlan>("ModTap_Vorlan");
        const auto sounds = rig.feature<KeyboardSound_Vorlan>("KeyboardSound_Vorlan");
        QVERIFY(hwProfiles && performance && layers && modTap && sounds);
        const QVector<IDeviceFeature*> features{performance.get(), layers.get(), modTap.get(), sounds.get()};
        QVERIFY(QTest::qWaitFor(
            [&] {
                return hwProfiles->available()
                    && std::all_of(features.cbegin(), features.cend(), [](IDeviceFeature* f) { return f->available(); });
            },
            5000));
        QTRY_VERIFY(!keyboard->inSession());
        const QByteArray profile1 = keyboard->table(0x05).mid(ModeTable::kBlockSize, ModeTable::kBlockSize);

        // Both attempts at the index write are lost: the keyboard stays on profile 0.
        keyboard->injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts, [](const QByteArray& report) {
            return report.at(3) == ModeTable::kWriteCommand && report.at(4) == 1 && report.at(5) == 0 && report.at(6) == 0;
        });
        const QFuture<bool> refused = hwProfiles->setCurrentIndex(1);
        QVERIFY(hwProfiles->indexUpdateInProgress());
        for (IDeviceFeature* feature : features)
            feature->initialize();
        QCOMPARE(TestSupport::outcomeOf(refused, 15000), std::optional<bool>(false));
        QCOMPARE(hwProfiles->currentIndex(), 0);

        performance->setPollingRateWiredIndex(2);
        layers->enableMacLayer(true);
        modTap->setMode(ModTap_Vorlan::Arrows);
        sounds->setVolume(100);
        QTRY_COMPARE(byteAt(*keyboard, ModeTable::kPollingRateCable.offset), quint8(2));
        QTRY_COMPARE(byteAt(*keyboard, ModeTable::kMacLayer.offset), quint8(1));
        QTRY_COMPARE(byteAt(*keyboard, ModeTable::kModTap.offset), quint8(ModTap_Vorlan::Arrows));
        QTRY_COMPARE(byteAt(*keyboard, ModeTable::kKeySound.offset + 1), quint8(4));
        QTRY_VERIFY(!keyboard->inSession());
        QCOMPARE(keyboard->table(0x05).mid(ModeTable::kBlockSize, ModeTable::kBlockSize), profile1);
        QCOMPARE(performance->pollingRateWiredIndex(), 2);
        QVERIFY(layers->isMacLayerEnabled());
    }
};

QTEST_MAIN(tst_KeyboardModeTableEndToEnd)
#include "tst_KeyboardModeTableEndToEnd.moc"
