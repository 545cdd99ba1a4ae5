// SOCD on the maker-firmware keyboard against the emulated table device: where
// pairs and the switch land per layer and hardware profile, editing and
// removing pairs, keys without a place, stored versions, following the
// keyboard's own switch, and failures.

#include "DeviceFeatures/SOCD/SocdRig.h"
#include "FutureWait.h"
#include "ThrownError.h"
#include "kits/log/LogPipeline.h"

#include <QRegularExpression>
#include <QSignalSpy>

using namespace SocdTest;
using Layers = LayersParameters::Layers;
using Log::Severity;
using TestSupport::spinFor;

namespace {

const SOCDPair kGolden = pair(SOCDPair::First, Key::Key_Q, Key::Key_E); // key indexes 10 and 12
const QByteArray kOne(1, 1);

bool writesSettle(SocdRig& rig)
{
    return QTest::qWaitFor([&] { return !rig.keyboard().inSession(); }, 2000);
}

} // namespace

class tst_SOCD_Vorlan : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_profiles = std::make_unique<Profiles>(); }
    void cleanup() { m_profiles.reset(); }

    // Both table writes of a layer and profile, and the single-pair writes,
    // land in the same block.
    void offsetsByProfileLayerAndStoreShape_data()
    {
        QTest::addColumn<int>("profilesCount");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("enablingBase");
        QTest::addColumn<int>("pairsBase");
        QTest::newRow("profile 1, Mac") << 3 << 1 << int(Layers::MacDefault) << 0x180 << 0x600;
        QTest::newRow("profile 1, Windows") << 3 << 1 << int(Layers::WinDefault) << 0x100 << 0x400;
        QTest::newRow("profile 2, Mac Fn") << 3 << 2 << int(Layers::MacFn) << 0x280 << 0xA00;
        QTest::newRow("profile 0, Windows") << 3 << 0 << int(Layers::WinDefault) << 0 << 0;
        QTest::newRow("single store, Mac") << 1 << 0 << int(Layers::MacDefault) << 0 << 0;
        QTest::newRow("single store, Windows") << 1 << 0 << int(Layers::WinDefault) << 0 << 0;
    }

    void offsetsByProfileLayerAndStoreShape()
    {
        QFETCH(int, profilesCount);
        QFETCH(int, profile);
        QFETCH(int, layer);
        QFETCH(int, enablingBase);
        QFETCH(int, pairsBase);
        QVector<Settings_t> values(profilesCount, withPairs(Layers(layer), {}));
        values[profile] = withPairs(Layers(layer), {kGolden});
        m_profiles->storeValues(values);

        SocdRig rig(macConfig(), profilesCount);
        rig.hwProfiles->setCurrentIndex(profile);
        QVERIFY(rig.start());
        QVERIFY(writesSettle(rig));

        // The whole images of the layer: n bytes and 4n bytes from the block's base.
        QVERIFY(rig.keyboard().trace().filter(" 64 ").first().startsWith(QStringLiteral("W 64 %1+").arg(enablingBase)));
        QVERIFY(rig.keyboard().trace().filter(" 46 ").first().startsWith(QStringLiteral("W 46 %1+").arg(pairsBase)));
        QCOMPARE(rig.keyboard().table(kEnabling).size(), enablingBase + kKeyCount);
        QCOMPARE(rig.keyboard().table(kPairs).size(), pairsBase + 4 * kKeyCount);
        QCOMPARE(rig.block(kEnabling, enablingBase + 10, 3), QByteArray::fromHex("010001"));
        QCOMPARE(rig.block(kPairs, pairsBase + 0x28, 4), QByteArray::fromHex("0C100000"));
        QCOMPARE(rig.block(kPairs, pairsBase + 0x30, 4), QByteArray::fromHex("0A200000"));
        QCOMPARE(rig.switchByte(profile), quint8(0));

        // Removing writes zeros where the pair was; adding it again writes only its two keys' entries.
        rig.keyboard().clearTrace();
        rig.feature->removePair(0);
        QVERIFY(QTest::qWaitFor([&] { return rig.keyboard().trace().size() >= 6; }, 2000));
        QCOMPARE(rig.block(kEnabling, enablingBase + 10, 3), QByteArray(3, '\0'));
        QCOMPARE(rig.block(kPairs, pairsBase + 0x28, 12), QByteArray(12, '\0'));
        rig.keyboard().clearTrace();
        QVERIFY(rig.feature->editPair(0, kGolden));
        QVERIFY(QTest::qWaitFor([&] { return rig.keyboard().trace().size() >= 6; }, 2000));
        QCOMPARE(rig.keyboard().trace(),
                 (QStringList{"STX", QStringLiteral("W 64 %1+1").arg(enablingBase + 12),
                              QStringLiteral("W 64 %1+1").arg(enablingBase + 10),
                              QStringLiteral("W 46 %1+4").arg(pairsBase + 0x28),
                              QStringLiteral("W 46 %1+4").arg(pairsBase + 0x30), "ETX"}));
        QCOMPARE(rig.block(kPairs, pairsBase + 0x28, 4), QByteArray::fromHex("0C100000"));
        QCOMPARE(rig.block(kPairs, pairsBase + 0x30, 4), QByteArray::fromHex("0A200000"));
    }

    void modeFlags_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("packet");
        QTest::newRow("Last") << int(SOCDPair::Last) << QByteArray::fromHex("0C0000000A000000");
        QTest::newRow("First") << int(SOCDPair::First) << QByteArray::fromHex("0C1000000A200000");
        QTest::newRow("Second") << int(SOCDPair::Second) << QByteArray::fromHex("0C2000000A100000");
        QTest::newRow("Neutral") << int(SOCDPair::Neutral) << QByteArray::fromHex("0C3000000A300000");
    }

    void modeFlags()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, packet);
        SocdRig rig;
        QVERIFY(rig.start());
        QCOMPARE(rig.feature->prepareSOCDPairPacket(pair(SOCDPair::Mode(mode), Key::Key_Q, Key::Key_E)),
                 std::optional<QByteArray>(packet));
    }

    void editAndRemoveFollowTheList()
    {
        m_profiles->storeValues(QVector<Settings_t>(3, withPairs(Layers::WinDefault, {})));
        SocdRig rig;
        QVERIFY(rig.start());
        QVERIFY(writesSettle(rig));
        rig.keyboard().clearTrace();
        QSignalSpy changed(rig.feature.get(), &SOCD_Vorlan::pairChanged);
        Log::LogCapture capture;

        // An empty pair is appended and stored, but not written.
        QVERIFY(rig.feature->editPair(0, SOCDPair{}));
        QCOMPARE(rig.feature->pairCount(), 1);
        QCOMPARE(changed.count(), 1);
        QVERIFY(capture.contains(Severity::Info, "SOCD pair is incomplete; skipping device write until both keys are selected."));
        // The same pair again changes nothing.
        QVERIFY(!rig.feature->editPair(0, SOCDPair{}));
        QVERIFY(capture.contains(Severity::Info, "Pair not changed, skipping update."));
        QCOMPARE(changed.count(), 1);
        // Completing it writes it.
        QVERIFY(rig.feature->editPair(0, pair(SOCDPair::Neutral, Key::Key_A, Key::Key_D)));
        QVERIFY(QTest::qWaitFor([&] { return rig.keyboard().trace().size() >= 6; }, 2000));
        QCOMPARE(rig.block(kPairs, 4 * 8, 4), QByteArray::fromHex("14300000"));
        QCOMPARE(rig.block(kPairs, 4 * 20, 4), QByteArray::fromHex("08300000"));
        QCOMPARE(rig.feature->at(0), pair(SOCDPair::Neutral, Key::Key_A, Key::Key_D));

        // An incomplete pair's removal writes nothing.
        QVERIFY(rig.feature->editPair(1, pair(SOCDPair::Last, Key::Key_W, Key::Key_Unknown)));
        spinFor(50);
        rig.keyboard().clearTrace();
        rig.feature->removePair(1);
        spinFor(50);
        QVERIFY(rig.keyboard().trace().isEmpty());
        QCOMPARE(rig.feature->pairCount(), 1);

        Settings_t stored;
        QVector<Settings_t> all;
        JsonSerialization::readVersioned(m_profiles->load(), all, true);
        QCOMPARE(all.at(0).pairs.value(Layers::WinDefault), (QList<SOCDPair>{pair(SOCDPair::Neutral, Key::Key_A, Key::Key_D)}));
    }

    // Indexes outside the list: refused with the index line, nothing stored or written.
    void indexesOutsideTheListAreRefused_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        QTest::newRow("edit at the limit") << "edit" << 5 << "Invalid pair index: 5";
        QTest::newRow("edit below 0") << "edit" << -1 << "Invalid pair index: -1";
        QTest::newRow("edit past the end") << "edit" << 3 << "Invalid pair index: 3";
        QTest::newRow("at the end") << "at" << 1 << "Invalid pair index: 1";
        QTest::newRow("at below 0") << "at" << -1 << "Invalid pair index: -1";
        QTest::newRow("remove at the end") << "remove" << 1 << "checkPairIndex pair index: 1";
        QTest::newRow("remove at the limit") << "remove" << 5 << "checkPairIndex pair index: 5";
    }

    void indexesOutsideTheListAreRefused()
    {
        QFETCH(QString, operation);
        QFETCH(int, index);
        QFETCH(QString, line);
        m_profiles->storeValues(QVector<Settings_t>(3, withPairs(Layers::WinDefault, {kGolden})));
        SocdRig rig;
        QVERIFY(rig.start());
        QVERIFY(writesSettle(rig));
        rig.keyboard().clearTrace();
        const QJsonValue before = m_profiles->load();
        QSignalSpy changed(rig.feature.get(), &SOCD_Vorlan::pairChanged);
        Log::LogCapture capture;

        if (operation == "edit")
            QVERIFY(!rig.feature->editPair(index, pair(SOCDPair::Last, Key::Key_W, Key::Key_S)));
        else if (operation == "at")
            QCOMPARE(rig.feature->at(index), SOCDPair{});
        else
            rig.feature->removePair(index);

        QVERIFY2(capture.contains(Severity::Error, line), qPrintable(line));
        spinFor(50);
        QVERIFY(rig.keyboard().trace().isEmpty());
        QCOMPARE(rig.feature->pairCount(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_profiles->load(), before);
    }

    // A key the layout cannot place is never written, alone or in the images.
    void keysWithoutPlaceAreSkipped()
    {
        const QList<SOCDPair> pairs{pair(SOCDPair::Last, Key::Key_A, Key::Key_D),
                                    pair(SOCDPair::Last, Key::Key_Z, Key::Key_W),  // beyond the key count
                                    pair(SOCDPair::Last, Key::Key_X, Key::Key_S)}; // not in the layout
        m_profiles->storeValues(QVector<Settings_t>(3, withPairs(Layers::WinDefault, pairs)));
        Log::LogCapture capture;
        SocdRig rig;
        QVERIFY(rig.start());
        QVERIFY(writesSettle(rig));
        QByteArray enabling(kKeyCount, '\0');
        enabling[8] = enabling[20] = 1;
        QCOMPARE(rig.keyboard().table(kEnabling), enabling);
        QCOMPARE(rig.keyboard().table(kPairs).size(), 4 * kKeyCount);
        QCOMPARE(rig.keyboard().table(kPairs).count('\0'), 4 * kKeyCount - 2);
        QVERIFY(capture.count("has no place in the keyboard's tables") >= 2);

        rig.keyboard().clearTrace();
        QVERIFY(rig.feature->editPair(3, pair(SOCDPair::First, Key::Key_Q, Key::Key_Z)));
        rig.feature->removePair(1);
        spinFor(50);
        QVERIFY(rig.keyboard().trace().isEmpty());
    }

    void switchAndLayer()
    {
        SocdRig rig;
        rig.hwProfiles->setCurrentIndex(1);
        QVERIFY(rig.start());
        QVERIFY(writesSettle(rig));
        rig.keyboard().clearTrace();
        QSignalSpy enabledChanged(rig.feature.get(), &SOCD_Vorlan::enabledChanged);
        Log::LogCapture capture;

        rig.feature->setEnabled(true);
        QCOMPARE(enabledChanged.count(), 1);
        QTRY_COMPARE(rig.switchByte(1), quint8(1));
        rig.keyboard().clearTrace();
        rig.feature->setEnabled(true);
        QVERIFY(capture.contains(Severity::Info, "SOCD already enabled, skipping update."));
        QCOMPARE(enabledChanged.count(), 1);

        // The layer selects a list; nothing goes to the keyboard.
        QSignalSpy order(rig.feature.get(), &SOCD_Vorlan::pairsChanged);
        QSignalSpy about(rig.feature.get(), &SOCD_Vorlan::pairsAboutToChange);
        QVERIFY(rig.feature->editPair(1, pair(SOCDPair::Last, Key::Key_W, Key::Key_S)));
        QTRY_COMPARE(rig.keyboard().etxCount(), 2);
        rig.keyboard().clearTrace();
        rig.feature->setActiveLayer(Layers::MacDefault);
        QCOMPARE(about.count(), 1);
        QCOMPARE(order.count(), 1);
        QCOMPARE(rig.feature->pairCount(), 1);
        QCOMPARE(rig.feature->activeLayer(), Layers::MacDefault);
        rig.feature->setActiveLayer(Layers::MacDefault);
        QCOMPARE(about.count(), 1);
        spinFor(50);
        QVERIFY(rig.keyboard().trace().isEmpty());
        QCOMPARE(rig.feature->layers(), (LayersParameters::LayersList{Layers::WinDefault, Layers::MacDefault}));
    }

    // The keyboard's own combination: followed with "hasKnownShortcut", ignored without.
    void followsTheKeyboardsSwitch_data()
    {
        QTest::addColumn<bool>("hasKnownShortcut");
        QTest::newRow("known shortcut") << true;
        QTest::newRow("no shortcut") << false;
    }

    void followsTheKeyboardsSwitch()
    {
        QFETCH(bool, hasKnownShortcut);
        SocdRig rig(macConfig(hasKnownShortcut));
        rig.hwProfiles->setCurrentIndex(2);
        QVERIFY(rig.start());
        QVERIFY(writesSettle(rig));
        QSignalSpy enabledChanged(rig.feature.get(), &SOCD_Vorlan::enabledChanged);
        Log::LogCapture capture;

        rig.keyboard().setTable(0x05, rig.keyboard().table(0x05).replace(2 * 64 + 62, 1, kOne));
        emit rig.monitor->settingsChanged();
        if (hasKnownShortcut) {
            QTRY_COMPARE(enabledChanged.count(), 1);
            QVERIFY(rig.feature->enabled());
            QVERIFY(capture.contains(Severity::Info, "SOCD_Vorlan state changed to enabled"));
            QVector<Settings_t> stored;
            JsonSerialization::readVersioned(m_profiles->load(), stored, true);
            QVERIFY(stored.at(2).enabled);
            QVERIFY(!stored.at(0).enabled);
        } else {
            spinFor(100);
            QCOMPARE(enabledChanged.count(), 0);
            QVERIFY(rig.keyboard().trace().filter("R 05").isEmpty());
        }
    }

    void unavailableIgnoresSettingsChanges()
    {
        SocdRig rig;
        Log::LogCapture capture;
        rig.feature->checkEnabledState();
        QVERIFY(capture.contains(Severity::Warning,
                                 "IEventsMonitor::settingsChanged signal is ignored until SOCD_Vorlan becomes available"));
        QVERIFY(rig.keyboard().trace().filter("R 05").isEmpty());
    }

    // A refused table write fails the initialisation, which tries again.
    void failedTableWriteRetries()
    {
        SocdRig rig;
        rig.keyboard().refuseCommand(kPairs, Emu::EvisionTableDevice::Refusal::WrongReply);
        Log::LogCapture capture;
        rig.makeReady();
        QTRY_VERIFY_WITH_TIMEOUT(capture.contains(Severity::Error, "Going to retry..."), 5000);
        QVERIFY(capture.contains(Severity::Error, "Failed to write SOCD pairs into the device"));
        QVERIFY(capture.contains(Severity::Error, "Failed to initialize SOCD_Vorlan: "));
        QVERIFY(!rig.feature->available());
        rig.keyboard().refuseCommand(kPairs, Emu::EvisionTableDevice::Refusal::None);
        QTRY_VERIFY_WITH_TIMEOUT(rig.feature->available(), 5000);
    }

    // A pair, a removal or the switch whose write the keyboard did not take (the
    // write and its one more attempt lost) would leave the keyboard apart from
    // what the program shows and keeps: the layer and the switch are written again.
    void changeNotTakenIsWrittenAgain()
    {
        m_profiles->storeValues(QVector<Settings_t>(3, withPairs(Layers::WinDefault, {kGolden})));
        SocdRig rig;
        QVERIFY(rig.start());
        QVERIFY(writesSettle(rig));
        using Emu::EvisionTableDevice;

        // The second key's mark is lost.
        rig.keyboard().refuseNext(kEnabling, 2, EvisionTableDevice::Refusal::NoReply);
        QVERIFY(rig.feature->editPair(1, pair(SOCDPair::Second, Key::Key_W, Key::Key_S)));
        QTRY_COMPARE(rig.block(kEnabling, 13, 2), QByteArray::fromHex("0101"));
        QCOMPARE(rig.block(kPairs, 4 * 13, 8), QByteArray::fromHex("0e2000000d100000"));

        // The removal's first write is lost.
        QVERIFY(writesSettle(rig));
        rig.keyboard().refuseNext(kEnabling, 2, EvisionTableDevice::Refusal::NoReply);
        rig.feature->removePair(0);
        QTRY_COMPARE(rig.block(kEnabling, 10, 3), QByteArray(3, '\0'));
        QCOMPARE(rig.block(kPairs, 4 * 10, 12), QByteArray(12, '\0'));
        QCOMPARE(rig.block(kEnabling, 13, 2), QByteArray::fromHex("0101"));

        QVERIFY(writesSettle(rig));
        rig.keyboard().refuseNext(0x06, 2, EvisionTableDevice::Refusal::NoReply);
        rig.feature->setEnabled(true);
        QTRY_COMPARE(rig.switchByte(0), quint8(1));
        QVERIFY(rig.feature->enabled());
    }

    // The same, when the user turns to the Mac layers or the keyboard to another
    // hardware profile before the change is written again: the block the change
    // was meant for is written again too, not only the one now active. Also when
    // the keyboard goes before the change's answers time out (or the program
    // ends): once it is back, what it owes outlasts the feature object.
    void changeNotTakenBeforeASwitchIsWrittenAgain_data()
    {
        QTest::addColumn<bool>("theSwitch");       // the SOCD switch changed, else a pair
        QTest::addColumn<bool>("hardwareProfile"); // then hardware profile 1, else the Mac layers
        QTest::addColumn<bool>("unplugged");       // then the keyboard unplugged and back
        for (const bool unplugged : {false, true}) {
            const char* then = unplugged ? ", unplugged" : "";
            QTest::addRow("pair, then the Mac layers%s", then) << false << false << unplugged;
            QTest::addRow("pair, then hardware profile 1%s", then) << false << true << unplugged;
            QTest::addRow("switch, then hardware profile 1%s", then) << true << true << unplugged;
        }
    }

    void changeNotTakenBeforeASwitchIsWrittenAgain()
    {
        QFETCH(bool, theSwitch);
        QFETCH(bool, hardwareProfile);
        QFETCH(bool, unplugged);
        m_profiles->storeValues(QVector<Settings_t>(3, withPairs(Layers::WinDefault, {kGolden})));
        auto rig = std::make_unique<SocdRig>();
        QVERIFY(rig->start());
        QVERIFY(writesSettle(*rig));
        using Emu::EvisionTableDevice;

        // The write and its one more attempt are lost.
        rig->keyboard().refuseNext(theSwitch ? 0x06 : kEnabling, 2, EvisionTableDevice::Refusal::NoReply);
        if (theSwitch)
            rig->feature->setEnabled(true);
        else
            QVERIFY(rig->feature->editPair(1, pair(SOCDPair::Second, Key::Key_W, Key::Key_S)));
        if (hardwareProfile)
            rig->hwProfiles->setCurrentIndex(1);
        else
            rig->feature->setActiveLayer(Layers::MacDefault);
        if (unplugged) {
            // Gone before the time-out; back on the block switched to, its
            // memory new here, so that whatever is written shows.
            QVERIFY(QTest::qWaitFor([&] { return !rig->keyboard().trace().filter(QRegularExpression("^X ")).isEmpty(); }));
            rig.reset(); // one fake backend at a time
            rig = std::make_unique<SocdRig>();
            if (hardwareProfile)
                rig->hwProfiles->setCurrentIndex(1);
            QVERIFY(rig->start());
        }

        if (theSwitch) {
            QTRY_COMPARE_WITH_TIMEOUT(rig->switchByte(0), quint8(1), 5000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(rig->block(kEnabling, 13, 2), QByteArray::fromHex("0101"), 5000);
            QTRY_COMPARE(rig->block(kPairs, 4 * 13, 8), QByteArray::fromHex("0e2000000d100000"));
        }
        QVERIFY(writesSettle(*rig));
        // The block switched to holds its own record.
        const int enablingBase = hardwareProfile ? 0x100 : 0x80;
        QCOMPARE(rig->block(kEnabling, enablingBase + 10, 3), hardwareProfile ? QByteArray::fromHex("010001") : QByteArray(3, '\0'));
        QCOMPARE(rig->switchByte(1), quint8(0));
        QVector<Settings_t> stored;
        JsonSerialization::readVersioned(m_profiles->load(), stored, true);
        QCOMPARE(stored.at(0).enabled, theSwitch);
        QCOMPARE(stored.at(0).pairs.value(Layers::WinDefault).size(), theSwitch ? 1 : 2);
        // Written and confirmed: nothing is owed any more.
        QTRY_VERIFY(m_profiles->settings.loadPerDevice(kUid, Settings::Category::OwedBlocks).toObject().isEmpty());
    }

    void withoutMemoryStaysUnavailable()
    {
        Log::LogCapture capture;
        SocdRig rig(macConfig(), 3, false);
        rig.makeReady();
        spinFor(4 * SocdRig::kRetryDelay.count());
        QVERIFY(!rig.feature->available());
        QCOMPARE(capture.count("Going to retry..."), 0);
        QVERIFY(rig.keyboard().trace().filter(" 64 ").isEmpty());
        rig.feature->setEnabled(true); // nothing to write to; no crash
    }

    void configuration()
    {
        SocdRig plain(QJsonObject{{"maxPairsCount", "seven"}, {"SOCDLayers", QJsonArray{true, "MacFn", 1}}});
        QCOMPARE(plain.feature->maxPairCount(), 5);
        QCOMPARE(plain.feature->layers(), (LayersParameters::LayersList{Layers::WinDefault, Layers::MacFn, Layers::WinFn}));
        QVERIFY(plain.feature->hasKnownShortcut());
        QVERIFY(!SocdRig(macConfig(false)).feature->hasKnownShortcut());

        // A layer the enumeration lacks, and offsets beyond unsigned 32 bits.
        const QList<std::pair<QJsonObject, QString>> refused{
            {QJsonObject{{"SOCDLayers", QJsonArray{"Nowhere"}}}, QString()},
            {QJsonObject{{"SOCDPairsLayerOffset", -1}}, QString()},
            {QJsonObject{{"SOCDEnablingLayerOffset", "0x1FFFFFFFF"}}, TestSupport::kOutOfRange},
            {QJsonObject{{"SOCDEnablingLayerOffset", true}}, TestSupport::kIntegrityCheckFailed}};
        FakeDevice device;
        for (const auto& [config, error] : refused) {
            const QString thrown = TestSupport::thrownBy([&] { device.add<SOCD_Vorlan>(config, QList<std::any>{}); });
            QVERIFY2(!thrown.isEmpty() && (error.isEmpty() || thrown == error), qPrintable(thrown));
        }
    }

    // Stored by this and older programs, and by a newer one.
    void storedVersions()
    {
        const QJsonObject pairEnvelope{
            {"content", QJsonObject{{"mode", "First"}, {"firstKey", "Key_Q"}, {"secondKey", "Key_E"}}}, {"version", 0}};
        const QJsonObject list{{"content", QJsonArray{pairEnvelope}}, {"version", 0}};

        const Settings_t v0 = Settings_t::readJsonContent(QJsonObject{{"enabled", 1}, {"pairs", list}}, 0);
        QVERIFY(v0.enabled);
        QCOMPARE(v0.pairs, (SOCDPairsMap{{Layers::WinDefault, {kGolden}}}));
        QCOMPARE(v0.activeLayer, Layers::WinDefault);

        const QJsonObject v1Content{
            {"enabled", false},
            {"pairs", QJsonObject{{"content", QJsonArray{QJsonObject{{"key", "MacDefault"}, {"value", list}},
                                                         QJsonObject{{"key", "WinDefault"}, {"value", list}},
                                                         QJsonObject{{"key", "MacDefault"},
                                                                     {"value", QJsonObject{{"content", QJsonArray{}}, {"version", 0}}}}}},
                                  {"version", 0}}},
            {"activeLayer", "MacDefault"}};
        const Settings_t v1 = Settings_t::readJsonContent(v1Content, 1);
        QCOMPARE(v1.pairs, (SOCDPairsMap{{Layers::WinDefault, {kGolden}}, {Layers::MacDefault, {}}}));
        QCOMPARE(v1.activeLayer, Layers::MacDefault);

        QCOMPARE(Settings_t::readJsonContent(QJsonObject{{"anything", 1}}, 2), Settings_t{});
        // A version past a byte arrives cut to its low byte.
        QCOMPARE(Settings_t::readJsonContent(QJsonObject{{"anything", 1}}, quint8(2 + 256)), Settings_t{});

        // What this program writes: names, the layers in ascending order.
        Settings_t written = Settings_t::defaults(0);
        written.activeLayer = Layers::MacDefault;
        const QJsonObject content = written.writeJsonContent();
        QCOMPARE(content.value("activeLayer"), QJsonValue("MacDefault"));
        const QJsonArray layers = content.value("pairs")["content"].toArray();
        QCOMPARE(layers.size(), 2);
        QCOMPARE(layers.at(0)["key"], QJsonValue("WinDefault"));
        QCOMPARE(layers.at(1)["value"]["content"][0]["content"]["firstKey"], QJsonValue("Key_A"));
        QCOMPARE(Settings_t::readJsonContent(content, 1), written);

        const QList<QJsonObject> broken{QJsonObject{{"pairs", list}, {"activeLayer", "WinDefault"}},
                                        QJsonObject{{"enabled", "yes"}, {"pairs", list}, {"activeLayer", "WinDefault"}},
                                        QJsonObject{{"enabled", true}, {"pairs", 3}, {"activeLayer", "WinDefault"}},
                                        QJsonObject{{"enabled", true}, {"pairs", list}, {"activeLayer", "Sideways"}}};
        for (const QJsonObject& object : broken) {
            const QString thrown = TestSupport::thrownBy([&] { Settings_t::readJsonContent(object, 1); });
            QVERIFY2(!thrown.isEmpty(), qPrintable(QJsonDocument(object).toJson()));
        }
    }

    // Version 0 in the profile, on a keyboard with one hardware profile.
    void storedVersion0Loads()
    {
        const QJsonObject pairEnvelope{
            {"content", QJsonObject{{"mode", "Neutral"}, {"firstKey", "Key_A"}, {"secondKey", "Key_D"}}}, {"version", 0}};
        const QJsonObject envelope{
            {"content", QJsonObject{{"enabled", true}, {"pairs", QJsonObject{{"content", QJsonArray{pairEnvelope}}, {"version", 0}}}}},
            {"version", 0}};
        m_profiles->store(QJsonObject{{"hash", JsonSerialization::writeUInt32(JsonSerialization::envelopeHash(envelope))},
                                      {"content", envelope}});
        SocdRig rig(macConfig(), 1);
        QVERIFY(rig.start());
        QVERIFY(rig.feature->enabled());
        QCOMPARE(rig.feature->activeLayer(), Layers::WinDefault);
        QCOMPARE(rig.feature->at(0), pair(SOCDPair::Neutral, Key::Key_A, Key::Key_D));
        QTRY_COMPARE(rig.switchByte(0), quint8(1));
    }

private:
    std::unique_ptr<Profiles> m_profiles;
};

QTEST_MAIN(tst_SOCD_Vorlan)
#include "tst_SOCD_Vorlan.moc"
