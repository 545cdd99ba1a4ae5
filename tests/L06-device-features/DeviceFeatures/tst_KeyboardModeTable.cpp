// The keyboard's per-profile mode-table settings against the emulated table
// device: polling rates and system-key locks (KeyboardPerformance_Evision), the
// Win/Mac layer (OsSwitcher_Vorlan) and the mod-tap mode (ModTap_Vorlan), each
// behind the real transport, queue and memory, with fake identity, events
// monitor and hardware profiles.

#include "DeviceFeatures/MouseRig.h"
#include "FutureWait.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/ModTap/ModTap_Vorlan.h"
#include "L06-device-features/DeviceFeatures/OsSwitcher/OsSwitcher_Vorlan.h"
#include "ThrownError.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>

#include <algorithm>
#include <functional>
#include <memory>

using Lock = KeyboardPerformanceParameters::Lock;
using Log::Severity;
using MouseTest::MouseRig;

namespace {

QJsonObject performanceConfig(bool withLocks)
{
    QJsonObject config{{"pollingRatesWired", QJsonArray{125, 250, 500, 1000, 2000, 4000, 8000}},
                       {"pollingRatesDongle", QJsonArray{125, 250, 500, 1000, 2000, 4000}}};
    if (withLocks)
        config["availableLocks"] = QJsonArray{"Win", "AltF4", "AltTab", "AltEsc", "CtrlEsc"};
    return config;
}

const QJsonObject kModTapConfig{{"conflictKeys", QJsonArray{"Key_Fn", "Key_RightShift", "Key_Menu", "Key_RightCtrl"}}};

// The maker's keyboards: the table commands come checksummed.
Emu::EvisionTableDevice::Options makerKeyboard()
{
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.requireChecksum = true;
    return options;
}

// A keyboard whose packets come plain: the mod-tap byte is still read checksummed.
Emu::EvisionTableDevice::Options plainKeyboard()
{
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.formRules = {{0x05, 0, 1 << 24, true, std::nullopt}};
    return options;
}

// The writes of command 0x06 the device took, as offset → byte.
QList<QPair<int, int>> modeWrites(const Emu::EvisionTableDevice& device)
{
    QList<QPair<int, int>> writes;
    for (const auto& packet : device.packets()) {
        if (packet.command == 0x06)
            writes.append({packet.offset, quint8(packet.payload.at(0))});
    }
    return writes;
}

// A change whose write the keyboard does not take (the write and its one more
// attempt lost), then hardware profile 1; where unplugged, the keyboard goes
// before the write is tried again, and comes back on profile 1 with a memory
// new here, so that whatever is written shows. Null where a start failed.
template <class Feature>
std::unique_ptr<MouseRig<Feature>> changeNotTakenThenProfile1(const QJsonObject& config,
                                                              const std::function<void(Feature&)>& change, bool unplugged)
{
    auto rig = std::make_unique<MouseRig<Feature>>(config, makerKeyboard(), 3);
    if (!rig->start())
        return nullptr;
    rig->mouse().refuseNext(0x06, 2, Emu::EvisionTableDevice::Refusal::NoReply);
    change(*rig->feature);
    rig->hwProfiles->setCurrentIndex(1);
    if (!unplugged)
        return rig;
    if (!QTest::qWaitFor([&] { return !rig->mouse().trace().filter(QStringLiteral("X 06")).isEmpty(); }))
        return nullptr;
    rig.reset(); // one fake backend at a time
    rig = std::make_unique<MouseRig<Feature>>(config, makerKeyboard(), 3);
    rig->hwProfiles->setCurrentIndex(1);
    return rig->start() ? std::move(rig) : nullptr;
}

} // namespace

class tst_KeyboardModeTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<ModTap_Vorlan::Mode>("ModTap_Vorlan::Mode"); }

    // Each feature's byte lies in the block of the active hardware profile.
    void offsetsPerHardwareProfile_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<int>("active");
        QTest::addColumn<QList<int>>("performance"); // locks, wired rate, dongle rate
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("modTap");
        QTest::newRow("no profiles") << 0 << 0 << QList<int>{22, 53, 54} << 59 << 63;
        QTest::newRow("profile 1 of 3") << 3 << 1 << QList<int>{86, 117, 118} << 123 << 127;
        QTest::newRow("profile 2 of 3") << 3 << 2 << QList<int>{150, 181, 182} << 187 << 191;
        QTest::newRow("profile 3 of 4") << 4 << 3 << QList<int>{214, 245, 246} << 251 << 255;
    }

    void offsetsPerHardwareProfile()
    {
        QFETCH(int, profiles);
        QFETCH(int, active);
        QFETCH(QList<int>, performance);
        QFETCH(int, layer);
        QFETCH(int, modTap);

        MouseRig<KeyboardPerformance_Evision> keyboard(performanceConfig(true), makerKeyboard(), profiles);
        MouseRig<OsSwitcher_Vorlan> layers(QJsonObject(), makerKeyboard(), profiles);
        MouseRig<ModTap_Vorlan> modTaps(kModTapConfig, makerKeyboard(), profiles);
        for (auto* hw : {keyboard.hwProfiles.get(), layers.hwProfiles.get(), modTaps.hwProfiles.get()}) {
            if (hw)
                hw->setCurrentIndex(active);
        }
        QVERIFY(keyboard.start());
        QVERIFY(layers.start());
        QVERIFY(modTaps.start());

        // First start: the defaults (8000 Hz wired is index 6, 4000 Hz through the dongle 5, locks off).
        QList<QPair<int, int>> written = modeWrites(keyboard.mouse());
        std::sort(written.begin(), written.end());
        QCOMPARE(written, (QList<QPair<int, int>>{{performance[0], 0}, {performance[1], 6}, {performance[2], 5}}));
        QCOMPARE(modeWrites(layers.mouse()), (QList<QPair<int, int>>{{layer, 0}}));
        QCOMPARE(modeWrites(modTaps.mouse()), (QList<QPair<int, int>>{{modTap, 0}}));

        QCOMPARE(TestSupport::outcomeOf(keyboard.feature->setPollingRateWiredIndex(3)), std::optional<bool>(true));
        layers.feature->enableMacLayer(true);
        modTaps.feature->setMode(ModTap_Vorlan::ModTap);
        QTRY_COMPARE(keyboard.mode(performance[1], 1), QByteArray(1, char(3)));
        QTRY_COMPARE(layers.mode(layer, 1), QByteArray(1, char(1)));
        QTRY_COMPARE(modTaps.mode(modTap, 1), QByteArray(1, char(2)));
    }

    // A layer switch or conflict-key mode whose write the keyboard did not take
    // (the write and its one more attempt lost) would leave the keyboard on the
    // old one while the program shows the new: it is written again.
    void changeNotTakenIsWrittenAgain()
    {
        MouseRig<OsSwitcher_Vorlan> layers(QJsonObject(), makerKeyboard(), 3);
        MouseRig<ModTap_Vorlan> modTaps(kModTapConfig, makerKeyboard(), 3);
        QVERIFY(layers.start());
        QVERIFY(modTaps.start());
        for (Emu::EvisionTableDevice* keyboard : {&layers.mouse(), &modTaps.mouse()})
            keyboard->refuseNext(0x06, 2, Emu::EvisionTableDevice::Refusal::NoReply);
        layers.feature->enableMacLayer(true);
        modTaps.feature->setMode(ModTap_Vorlan::Arrows);
        QTRY_COMPARE(layers.mode(59, 1), QByteArray(1, char(1)));
        QTRY_COMPARE(modTaps.mode(63, 1), QByteArray(1, char(1)));
        QVERIFY(layers.feature->isMacLayerEnabled());
        QCOMPARE(modTaps.feature->mode(), ModTap_Vorlan::Arrows);
    }

    // The same when hardware profile 1 comes before the change is written
    // again: profile 0's block still gets it, also when the keyboard goes
    // meanwhile and comes back. What it owes outlasts the feature object.
    void changeNotTakenForAProfileLeftIsWrittenIntoItsBlock_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("unplugged");
        for (const bool unplugged : {false, true}) {
            for (const char* change : {"wired rate", "locks", "layer", "mod-tap"})
                QTest::addRow("%s%s", change, unplugged ? ", unplugged" : "") << QString(change) << unplugged;
        }
    }

    void changeNotTakenForAProfileLeftIsWrittenIntoItsBlock()
    {
        QFETCH(QString, change);
        QFETCH(bool, unplugged);
        MouseTest::Profiles profiles;
        // Written and confirmed: nothing is owed any more.
        const auto nothingOwed = [&] {
            return profiles.settings.loadPerDevice(MouseTest::kUid, Settings::Category::OwedBlocks).toObject().isEmpty();
        };
        if (change == "wired rate" || change == "locks") {
            const bool rate = change == "wired rate";
            auto rig = changeNotTakenThenProfile1<KeyboardPerformance_Evision>(
                performanceConfig(true),
                [rate](KeyboardPerformance_Evision& feature) {
                    if (rate)
                        feature.setPollingRateWiredIndex(3);
                    else
                        feature.setLocksEnabled(true);
                },
                unplugged);
            QVERIFY(rig);
            QTRY_COMPARE(rig->mode(rate ? 53 : 22, 1), QByteArray(1, char(rate ? 3 : 1)));
            QTRY_VERIFY(nothingOwed());
        } else if (change == "layer") {
            auto rig = changeNotTakenThenProfile1<OsSwitcher_Vorlan>(
                QJsonObject(), [](OsSwitcher_Vorlan& feature) { feature.enableMacLayer(true); }, unplugged);
            QVERIFY(rig);
            QTRY_COMPARE(rig->mode(59, 1), QByteArray(1, char(1)));
            QTRY_VERIFY(nothingOwed());
        } else {
            auto rig = changeNotTakenThenProfile1<ModTap_Vorlan>(
                kModTapConfig, [](ModTap_Vorlan& feature) { feature.setMode(ModTap_Vorlan::ModTap); }, unplugged);
            QVERIFY(rig);
            QTRY_COMPARE(rig->mode(63, 1), QByteArray(1, char(2)));
            QTRY_VERIFY(nothingOwed());
        }
    }

    // A layer or mode switched on the keyboard whose read-back is lost (the read
    // and its one more attempt) is read again, not dropped.
    void lostReadBackIsReadAgain()
    {
        MouseRig<OsSwitcher_Vorlan> layers(QJsonObject(), makerKeyboard(), 3);
        MouseRig<ModTap_Vorlan> modTaps(kModTapConfig, makerKeyboard(), 3);
        QVERIFY(layers.start());
        QVERIFY(modTaps.start());
        layers.mouse().changeOnKeyboard(59, QByteArray(1, char(1)));
        modTaps.mouse().changeOnKeyboard(63, QByteArray(1, char(2)));
        for (Emu::EvisionTableDevice* keyboard : {&layers.mouse(), &modTaps.mouse()})
            keyboard->refuseNext(0x05, 2, Emu::EvisionTableDevice::Refusal::NoReply);
        emit layers.monitor->settingsChanged();
        emit modTaps.monitor->settingsChanged();
        QTRY_VERIFY(layers.feature->isMacLayerEnabled());
        QTRY_COMPARE(modTaps.feature->mode(), ModTap_Vorlan::ModTap);
    }

    // The master switch is the Win bit; the other bits are the user's choice.
    void lockArithmetic_data()
    {
        QTest::addColumn<bool>("withWin");      // Win among the available locks
        QTest::addColumn<QString>("steps");     // what the user or the keyboard does, in order
        QTest::addColumn<int>("byte");          // the lock byte the keyboard holds afterwards
        QTest::addColumn<int>("selected");      // the stored selection afterwards
        QTest::newRow("choose two, switch on") << true << "AltF4 CtrlEsc on" << 0x15 << 0x15;
        QTest::newRow("switch off keeps the choice") << true << "AltF4 CtrlEsc on off" << 0x00 << 0x14;
        QTest::newRow("unchoose while on") << true << "AltF4 CtrlEsc on -AltF4" << 0x11 << 0x11;
        QTest::newRow("keyboard turns it on: choice written back") << true << "AltF4 device:01" << 0x05 << 0x05;
        QTest::newRow("keyboard turns it off") << true << "AltF4 on device:00" << 0x00 << 0x04;
        QTest::newRow("keyboard turns it off and on before a read: choice written back")
            << true << "AltF4 on device:01" << 0x05 << 0x05;
        QTest::newRow("keyboard's other bits alone change nothing") << true << "device:80" << 0x80 << 0x00;
        QTest::newRow("without Win the keyboard's switch is not read") << false << "device:01" << 0x01 << 0x00;
    }

    void lockArithmetic()
    {
        QFETCH(bool, withWin);
        QFETCH(QString, steps);
        QFETCH(int, byte);
        QFETCH(int, selected);

        QJsonObject config = performanceConfig(true);
        if (!withWin)
            config["availableLocks"] = QJsonArray{"AltF4", "AltTab", "AltEsc", "CtrlEsc"};
        MouseRig<KeyboardPerformance_Evision> keyboard(config, makerKeyboard());
        QVERIFY(keyboard.start());
        auto& feature = *keyboard.feature;
        for (const QString& step : steps.split(' ')) {
            if (step == "on" || step == "off") {
                feature.setLocksEnabled(step == "on");
            } else if (step.startsWith("device:")) {
                QTRY_VERIFY(!keyboard.mouse().inSession());
                keyboard.mouse().changeOnKeyboard(22, QByteArray(1, char(step.mid(7).toInt(nullptr, 16))));
                emit keyboard.monitor->settingsChanged();
                TestSupport::spinFor(100);
            } else {
                const bool off = step.startsWith('-');
                bool known = false;
                const int lock = QMetaEnum::fromType<Lock>().keyToValue(step.mid(off ? 1 : 0).toLatin1(), &known);
                QVERIFY(known);
                feature.setLocked(Lock(lock), !off);
            }
        }
        QTRY_COMPARE(quint8(keyboard.mode(22, 1).at(0)), quint8(byte));
        QTRY_VERIFY(!keyboard.mouse().inSession());
        QCOMPARE(feature.selectedLocks(), selected);
        QCOMPARE(feature.locksEnabled(), bool(selected & KeyboardPerformanceParameters::Win));
        QCOMPARE(feature.isLocked(KeyboardPerformanceParameters::Win), feature.locksEnabled());
        QVERIFY(!feature.isLockEnabled(KeyboardPerformanceParameters::Win));
        QVERIFY(feature.isLockEnabled(KeyboardPerformanceParameters::AltF4));
    }

    void withoutLocksOnlyTheRatesAreWritten()
    {
        MouseRig<KeyboardPerformance_Evision> keyboard(performanceConfig(false), makerKeyboard());
        QVERIFY(keyboard.start());
        QCOMPARE(modeWrites(keyboard.mouse()), (QList<QPair<int, int>>{{53, 6}, {54, 5}}));
        QVERIFY(keyboard.feature->availableLocks().isEmpty());
    }

    // A change reported while an initialisation writes (a Win lock toggled on the
    // keyboard right after a software-profile switch) is read once the writes are
    // done: the keyboard may have changed the byte after the initialisation wrote it.
    void settingsChangedDuringInitializationIsReadAfterIt()
    {
        MouseTest::Profiles profiles;
        MouseRig<KeyboardPerformance_Evision> keyboard(performanceConfig(true), makerKeyboard());
        keyboard.mouse().setLatency(std::chrono::milliseconds(30));
        keyboard.uid->setAvailable(true);
        keyboard.monitor->setAvailable(true);
        QTRY_VERIFY(keyboard.feature->initInProgress());
        keyboard.feature->setRetryDelay(std::chrono::milliseconds(10));
        // A first initialisation is not yet "available": the reason says so.
        Log::LogCapture capture;
        emit keyboard.monitor->settingsChanged();
        QVERIFY(capture.contains(Severity::Warning, "IEventsMonitor::settingsChanged signal is ignored: "
                                                    "KeyboardPerformance_Evision is not available"));
        QTRY_VERIFY(keyboard.feature->available());

        // A re-initialisation, as after a software-profile switch: the keyboard
        // takes the lock byte, then the Win lock is toggled on the keyboard.
        QVERIFY(!keyboard.feature->locksEnabled());
        keyboard.mouse().holdReplies([](const QByteArray& report) {
            return quint8(report.at(3)) == ModeTable::kWriteCommand && quint8(report.at(5)) == ModeTable::kKeyLocks.offset;
        });
        keyboard.feature->initialize();
        QTRY_COMPARE(keyboard.mouse().heldRequests(), 1);
        keyboard.mouse().changeOnKeyboard(ModeTable::kKeyLocks.offset, QByteArray(1, char(Lock::Win)));
        emit keyboard.monitor->settingsChanged();
        QVERIFY(keyboard.feature->initInProgress());
        keyboard.mouse().releaseHeld();

        QTRY_VERIFY(keyboard.feature->locksEnabled());
        QTRY_VERIFY(!keyboard.feature->initInProgress() && !keyboard.mouse().inSession());
        QCOMPARE(keyboard.mode(ModeTable::kKeyLocks.offset, 1), QByteArray(1, char(Lock::Win)));
        // The profile keeps it: the next initialisation writes it again.
        keyboard.feature->initialize();
        QTRY_VERIFY(!keyboard.feature->initInProgress() && !keyboard.mouse().inSession());
        QVERIFY(keyboard.feature->locksEnabled());
        QCOMPARE(keyboard.mode(ModeTable::kKeyLocks.offset, 1), QByteArray(1, char(Lock::Win)));
    }

    void unknownLockRefusesConstruction()
    {
        QJsonObject config = performanceConfig(true);
        config["availableLocks"] = QJsonArray{"Win", "AltSpace"};
        QVERIFY_EXCEPTION_THROWN(KeyboardPerformance_Evision({}, config, {}), std::invalid_argument);
    }

    // The layer switch: equal values write nothing; the keyboard's byte is taken as it is.
    void layerFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("announcements");
        QTest::newRow("1 while on") << true << 1 << true << 0;
        QTest::newRow("0 while on") << true << 0 << false << 1;
        QTest::newRow("2 while on") << true << 2 << true << 1;
        QTest::newRow("1 while off") << false << 1 << true << 1;
    }

    void layerFromTheKeyboard()
    {
        QFETCH(bool, stored);
        QFETCH(int, byte);
        QFETCH(bool, expected);
        QFETCH(int, announcements);

        MouseRig<OsSwitcher_Vorlan> keyboard(QJsonObject(), makerKeyboard());
        QVERIFY(keyboard.start());
        keyboard.feature->enableMacLayer(stored);
        QTRY_COMPARE(keyboard.mode(59, 1), QByteArray(1, char(stored)));
        const int writes = modeWrites(keyboard.mouse()).size();
        keyboard.feature->enableMacLayer(stored); // the same value: nothing
        QTRY_VERIFY(!keyboard.mouse().inSession());

        QSignalSpy changes(keyboard.feature.get(), &OsSwitcher_Vorlan::isMacLayerEnabledChanged);
        keyboard.mouse().changeOnKeyboard(59, QByteArray(1, char(byte)));
        emit keyboard.monitor->settingsChanged();
        QTRY_COMPARE(keyboard.feature->isMacLayerEnabled(), expected);
        TestSupport::spinFor(50);
        QCOMPARE(changes.count(), announcements);
        QCOMPARE(modeWrites(keyboard.mouse()).size(), writes);
    }

    void modTapPlainWriteAndCheckedRead()
    {
        MouseRig<ModTap_Vorlan> keyboard(kModTapConfig, plainKeyboard(), 3);
        keyboard.hwProfiles->setCurrentIndex(1);
        QVERIFY(keyboard.start());
        QCOMPARE(keyboard.feature->conflictKeys(),
                 (QVector<DeviceKeys::Key>{DeviceKeys::Key::Key_Fn, DeviceKeys::Key::Key_RightShift, DeviceKeys::Key::Key_Menu,
                                           DeviceKeys::Key::Key_RightCtrl}));
        keyboard.feature->setMode(ModTap_Vorlan::Arrows);
        QTRY_COMPARE(keyboard.mode(127, 1), QByteArray(1, char(1)));
        const QByteArray golden = QByteArray::fromHex("04000006017f005501");
        QCOMPARE(keyboard.mouse().node()->writtenReports().last().left(golden.size()), golden);

        // Already set: logged, nothing written.
        Log::LogCapture capture;
        const int writes = modeWrites(keyboard.mouse()).size();
        keyboard.feature->setMode(ModTap_Vorlan::Arrows);
        QVERIFY(capture.contains(Severity::Info, "ModTap mode already set to 1, skipping update."));
        TestSupport::spinFor(50);
        QCOMPARE(modeWrites(keyboard.mouse()).size(), writes);

        // Fn + M on the keyboard: read back checksummed, stored, announced, not written back.
        QSignalSpy modes(keyboard.feature.get(), &ModTap_Vorlan::modeChanged);
        keyboard.mouse().changeOnKeyboard(127, QByteArray(1, char(2)));
        emit keyboard.monitor->settingsChanged();
        QTRY_COMPARE(keyboard.feature->mode(), ModTap_Vorlan::ModTap);
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modeWrites(keyboard.mouse()).size(), writes);
        QVERIFY(keyboard.mouse().refusals().isEmpty());

        // An unknown mode is refused.
        keyboard.mouse().changeOnKeyboard(127, QByteArray(1, char(7)));
        emit keyboard.monitor->settingsChanged();
        QTRY_VERIFY(capture.contains(Severity::Error, "Loaded unsupported ModTap mode value: 7"));
        QCOMPARE(keyboard.feature->mode(), ModTap_Vorlan::ModTap);

        // The other hardware profile keeps its own mode.
        keyboard.hwProfiles->setCurrentIndex(0);
        QTRY_COMPARE(keyboard.feature->mode(), ModTap_Vorlan::Standard);
        QTRY_COMPARE(keyboard.mode(63, 1), QByteArray(1, char(0)));
        QTRY_COMPARE(modes.count(), 2); // once its write is answered
    }

    void storedModeForms_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<int>("mode"); // -1: "Integrity check failed!"
        QTest::newRow("name") << QJsonValue("Arrows") << 1;
        QTest::newRow("number") << QJsonValue(2) << 2;
        QTest::newRow("number text") << QJsonValue("0x01") << 1;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
        QTest::newRow("other type") << QJsonValue(true) << 0;
        QTest::newRow("wrong case") << QJsonValue("arrows") << -1;
    }

    void storedModeForms()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(int, mode);
        if (mode < 0) {
            QCOMPARE(TestSupport::thrownBy([&] { ModTap_Vorlan::readStoredMode(stored); }),
                     TestSupport::kIntegrityCheckFailed);
            return;
        }
        QCOMPARE(int(ModTap_Vorlan::readStoredMode(stored)), mode);
        QCOMPARE(ModTap_Vorlan::readStoredMode(ModTap_Vorlan::writeStoredMode(ModTap_Vorlan::Mode(mode))),
                 ModTap_Vorlan::Mode(mode));
    }

    void unknownConflictKeyRefusesConstruction()
    {
        QVERIFY_EXCEPTION_THROWN(ModTap_Vorlan({}, QJsonObject{{"conflictKeys", QJsonArray{"Key_Fn", "Key_Nope"}}}, {}),
                                 std::invalid_argument);
        ModTap_Vorlan numbered({}, QJsonObject{{"conflictKeys", QJsonArray{"Key_Fn", 5}}}, {});
        QCOMPARE(numbered.conflictKeys(), (QVector<DeviceKeys::Key>{DeviceKeys::Key::Key_Fn, DeviceKeys::Key(5)}));
    }

    // Built without table memory: one Error line, unavailable, no retries, nothing dereferenced.
    void withoutMemoryStaysUnavailable()
    {
        Log::LogCapture capture(Severity::Error);
        FakeDevice device;
        auto uid = device.addIdentity();
        auto monitor = device.add<FakeEventsMonitor>();
        auto layers = device.add<OsSwitcher_Vorlan>(QJsonValue(), QList<std::any>{});
        auto modTap = device.add<ModTap_Vorlan>(kModTapConfig, QList<std::any>{});
        layers->setRetryDelay(std::chrono::milliseconds(5));
        modTap->setRetryDelay(std::chrono::milliseconds(5));
        device.complete();
        uid->setAvailable(true);
        monitor->setAvailable(true);
        TestSupport::spinFor(100);
        QVERIFY(!layers->available());
        QVERIFY(!modTap->available());
        QCOMPARE(capture.entries().size(), std::size_t(2)); // one per feature
        emit monitor->settingsChanged();
        layers->enableMacLayer(true);
        modTap->setMode(ModTap_Vorlan::Arrows);
        TestSupport::spinFor(20);
    }
};

QTEST_MAIN(tst_KeyboardModeTable)
#include "tst_KeyboardModeTable.moc"
