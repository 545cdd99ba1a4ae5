// The chip-vendor key actions against an emulated keyboard or mouse behind the
// real transport, queue and table memory: the entries and tables that land in
// the device's memories, the initial load per layer and hardware profile, and
// what a change writes.

#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Evision.h"

#include "DeviceKeys/ActionRemaps.h"
#include "Evision/EvisionActionMemory.h"
#include "L04-protocol/Evision/TableRig.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "ThrownError.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakeHwProfiles.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using DeviceKeys::Key;
using DeviceKeys::MediaKey;
using Layers = LayersParameters::Layers;
using Log::Severity;

namespace {

constexpr UniqueDeviceId kUid = 0x4242;
constexpr int kMaker = 1;

ActionData mapAction(const QString& title, int keyIndex, Key mapped)
{
    ActionData action;
    action.title = title;
    action.type = ActionParameters::Map;
    action.boundKey = Key::Key_B;
    action.keyIndex = keyIndex;
    action.setMappedKey(mapped);
    return action;
}

KeySequence tap(Key key, int events = 2, qint32 delay = 10)
{
    KeySequence sequence;
    for (int i = 0; i < events; ++i)
        sequence << KeySequenceEvent{delay, i % 2 ? ActionParameters::KeyRelease : ActionParameters::KeyPress, key};
    return sequence;
}

ActionData macroAction(const QString& title, int keyIndex, int macroIndex, const KeySequence& sequence)
{
    ActionData action;
    action.title = title;
    action.type = ActionParameters::Macro;
    action.boundKey = Key::Key_C;
    action.keyIndex = keyIndex;
    action.setMacroIndex(macroIndex);
    action.setKeySequence(sequence);
    return action;
}

ActionData textAction(int keyIndex)
{
    ActionData action;
    action.title = QStringLiteral("Greeting");
    action.type = ActionParameters::Text;
    action.boundKey = Key::Key_D;
    action.keyIndex = keyIndex;
    action.setAssignedText(QStringLiteral("hello"));
    return action;
}

ActionData mediaAction(int keyIndex, MediaKey media)
{
    ActionData action;
    action.title = QStringLiteral("Media");
    action.type = ActionParameters::Media;
    action.boundKey = Key::Key_E;
    action.keyIndex = keyIndex;
    action.setMediaKey(media);
    return action;
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

Emu::EvisionTableDevice::Options familyOptions(int family)
{
    Emu::EvisionTableDevice::Options options;
    if (family == kMaker)
        options.family = Emu::EvisionTableDevice::Family::Vorlan;
    return options;
}

// A keyboard (or mouse) with its information, identity and, with two or more,
// hardware profiles; its stored actions are put into the selected software
// profile before the feature starts.
struct Board
{
    explicit Board(const QJsonObject& config = {}, int profiles = 1, const QJsonObject& profilesConfig = {},
                   DeviceInfoParameters::DeviceType type = DeviceInfoParameters::Keyboard, int family = kMaker)
        : table(familyOptions(family)), memory(table.device)
    {
        info = device.add<FakeDeviceInfo>();
        info->m_deviceType = type;
        info->setAvailable(true);
        uid = device.add<FakeDeviceUid>();
        uid->setUid(kUid);
        uid->setAvailable(true);
        if (profiles > 1) {
            QJsonObject hwConfig = profilesConfig;
            hwConfig["profilesCount"] = profiles;
            hwProfiles = device.add<FakeHwProfiles>(hwConfig, profiles);
            hwProfiles->setAvailable(true);
        }
        tableSize = config.value("mappingTableSize").toInt(ActionConfiguration_Evision::kDefaultMappingTableSize);
        memory.presetDefaultLayout(tableSize);
        feature = device.add<ActionConfiguration_Evision>(config, QList<std::any>{std::any(table.memory)});
        feature->setRetryDelay(60ms);
    }

    void store(const ActionsSettings_v0_3_11_1& settings)
    {
        ProfilesController::instance()->savePerDevice(kUid, Settings::Category::Actions,
                                                      JsonSerialization::writeVersioned(settings, true));
    }
    void store(const QVector<ActionsSettings_v0_3_11_1>& perProfile)
    {
        ProfilesController::instance()->savePerDevice(kUid, Settings::Category::Actions,
                                                      JsonSerialization::writeVersioned(perProfile, true));
    }

    bool start()
    {
        device.complete();
        return QTest::qWaitFor([this] { return feature->available(); }, 5000);
    }

    QByteArray entry(int offset) const { return memory.mapping(offset, 3); }
    // The device's factory entry of key index k, as presetDefaultLayout makes it.
    static QByteArray factoryEntry(int k) { return QByteArray::fromHex("2000") + char((k + 4) & 0xFF); }

    // The write requests of the device, in order, without STX and ETX.
    QStringList writes() const { return table.device.trace().filter(QRegularExpression("^W ")); }

    TableRig table;
    Emu::EvisionActionMemory memory;
    FakeDevice device;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeHwProfiles> hwProfiles;
    std::shared_ptr<ActionConfiguration_Evision> feature;
    int tableSize = 0;
};

const QJsonObject kFourLayers{
    {"mappingTableSize", 128},
    {"mappingLayers", QJsonArray{"WinDefault", "WinFn", "MacDefault", "MacFn"}},
    {"mappingLayerOffset", "0x200"},
    {"mappingFnOffset", "0xC00"},
    {"defaultLayoutFNEx", QJsonObject{{"12", "30e200"}, {"0", "080003"}}},
};
const QJsonObject kK75Profiles{{"mappingOffset", "0x400"}, {"macroTableOffset", "0x1000"}};

} // namespace

class tst_ActionConfiguration_Evision : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
        m_profiles = std::make_unique<ProfilesController>();
    }
    void cleanup()
    {
        m_profiles.reset();
        m_settings.reset();
        m_folder.reset();
    }

    void placement_data()
    {
        QTest::addColumn<bool>("layered");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("offset");

        QTest::newRow("MacFn, profile 1") << true << 1 << int(LayersParameters::MacFn) << 0x120F;
        QTest::newRow("WinDefault, profile 0") << true << 0 << int(LayersParameters::WinDefault) << 15;
        QTest::newRow("WinFn, profile 2") << true << 2 << int(LayersParameters::WinFn) << 0x800 + 0xC00 + 15;
        QTest::newRow("MacFn without layers") << false << 1 << int(LayersParameters::MacFn) << 0x400 + 15;
    }
    void placement()
    {
        QFETCH(bool, layered);
        QFETCH(int, profile);
        QFETCH(int, layer);
        const MappingPlacement where{0x400, profile, layered, 0x200, 0xC00};
        QTEST(where.offsetOf(5 * MappingCommand::kSize, Layers(layer)), "offset");
    }

    void macroTableBytes()
    {
        QCOMPARE(MacroTable::emptyHeader(), hex("aa55") + QByteArray(14, '\0'));

        const MacroTable none = MacroTable::build({}, MacroTable::kMaxUsedSize);
        QCOMPARE(none.bytes(), hex("aa5510000000") + QByteArray(10, '\0'));

        const KeySequence aTap{{0, ActionParameters::KeyPress, Key::Key_A}, {50, ActionParameters::KeyRelease, Key::Key_A}};
        const MacroTable one = MacroTable::build({macroAction("A", 1, 0, aTap)}, MacroTable::kMaxUsedSize);
        QCOMPARE(one.usedSize, 30);
        QCOMPARE(one.bytes(), hex("aa551e000100") + QByteArray(10, '\0') + hex("1200" "02000000" "01008a04" "32000a04"));
        QCOMPARE(one.image.size(), MacroTable::kImageSize);

        // Delays beyond 16 bits play as the longest the device knows, not their low bits.
        const KeySequence slow{{70000, ActionParameters::KeyPress, Key::Key_A}, {-3, ActionParameters::KeyRelease, Key::Key_A}};
        const MacroTable clamped = MacroTable::build({macroAction("S", 1, 0, slow)}, MacroTable::kMaxUsedSize);
        QCOMPARE(clamped.bytes().mid(22, 8), hex("ffff8a04" "01000a04"));
    }

    void macroTableKeepsWholeRecordsWithinItsRoom()
    {
        // 16 + 3 * (2 + 4 + 4 * 40) = 514 bytes: the third record does not fit 400.
        const QList<ActionData> macros{macroAction("First", 1, 0, tap(Key::Key_A, 40)),
                                       macroAction("Second", 2, 1, tap(Key::Key_B, 40)),
                                       macroAction("Third", 3, 2, tap(Key::Key_C, 40))};
        const MacroTable table = MacroTable::build(macros, 400);
        QCOMPARE(table.macroCount, 2);
        QCOMPARE(table.usedSize, 16 + 2 * 166);
        QCOMPARE(table.bytes().mid(2, 4), hex("5c010200"));
        QCOMPARE(table.bytes().mid(16, 4), hex("1400" "b800")); // index of exactly two records
        QCOMPARE(table.leftOut, QStringList{"Third"});

        // Never beyond 2028 bytes, whatever room is offered.
        QList<ActionData> many;
        for (int i = 0; i < 6; ++i)
            many << macroAction(QString::number(i), i, i, tap(Key::Key_A, 100));
        const MacroTable capped = MacroTable::build(many, 4096);
        QCOMPARE(capped.macroCount, 4);
        QVERIFY(capped.usedSize <= MacroTable::kMaxUsedSize);
        QCOMPARE(capped.leftOut, (QStringList{"4", "5"}));
    }

    void entriesLandInTheMappingMemory_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<ActionData>("action");
        QTest::addColumn<QByteArray>("entry");

        const int keyboard = DeviceInfoParameters::Keyboard;
        const int mouse = DeviceInfoParameters::Mouse;
        QTest::newRow("F4 on a keyboard") << keyboard << mapAction("F4", 5, Key::Key_F4) << hex("20003d");
        QTest::newRow("left Ctrl") << keyboard << mapAction("Ctrl", 5, Key::Key_LeftCtrl) << hex("200100");
        QTest::newRow("F4 on a mouse") << mouse << mapAction("F4", 5, Key::Key_F4) << hex("103d00");
        QTest::newRow("volume up") << keyboard << mediaAction(5, MediaKey::VolumeIncrease) << hex("30e900");
        QTest::newRow("knob volume down") << keyboard << mediaAction(5, MediaKey::Knob_VolumeDecrease) << hex("d00100");
        QTest::newRow("text") << keyboard << textAction(5) << hex("a10000");
        // Stored macros have macroIndex 2 and 4 besides: 7 is the third.
        QTest::newRow("third macro") << keyboard << macroAction("M7", 5, 7, tap(Key::Key_A)) << hex("700200");
    }
    void entriesLandInTheMappingMemory()
    {
        QFETCH(int, type);
        QFETCH(ActionData, action);
        Board board({}, 1, {}, DeviceInfoParameters::DeviceType(type));
        ActionsSettings_v0_3_11_1 stored;
        stored.actionMap[LayersParameters::WinDefault] = {action, macroAction("M2", 9, 2, tap(Key::Key_B)),
                                                          macroAction("M4", 10, 4, tap(Key::Key_C))};
        board.store(stored);
        QVERIFY(board.start());
        QTEST(board.entry(15), "entry");
    }

    void macroOutsideTheWrittenLayersNamesMacroZero()
    {
        Board board(kFourLayers);
        ActionsSettings_v0_3_11_1 stored;
        stored.actionMap[LayersParameters::WinDefault] = {macroAction("Kept", 9, 0, tap(Key::Key_B)),
                                                          macroAction("Other", 10, 1, tap(Key::Key_C))};
        board.store(stored);
        QVERIFY(board.start());
        QCOMPARE(board.feature->mappingCommandFor(macroAction("Other", 10, 1, tap(Key::Key_C))).bytes[1], 1);
        QCOMPARE(board.feature->mappingCommandFor(macroAction("Elsewhere", 11, 9, tap(Key::Key_D))).toBytes(),
                 hex("700000"));
    }

    void macrosInMacroIndexOrderAndCapacity()
    {
        Board board({{"maxMacroCommandCount", 250}});
        ActionsSettings_v0_3_11_1 stored;
        stored.actionMap[LayersParameters::WinDefault] = {macroAction("Five", 9, 5, tap(Key::Key_B)),
                                                          macroAction("Two", 10, 2, tap(Key::Key_C))};
        board.store(stored);
        QVERIFY(board.start());
        const QByteArray table = board.memory.macros(0, 16 + 4 + 2 * 12);
        QCOMPARE(table.mid(4, 2), hex("0200"));
        QCOMPARE(quint8(table.at(20 + 4 + 3)), ActionRemaps::keyToCode(Key::Key_C)); // "Two" is record 0
        QCOMPARE(board.entry(27), hex("700100"));
        QCOMPARE(board.entry(30), hex("700000"));

        // Three 100-event macros: 50 over the count of 250, so no room for another.
        Board full({{"maxMacroCommandCount", 250}});
        ActionsSettings_v0_3_11_1 heavy;
        for (int i = 0; i < 3; ++i)
            heavy.actionMap[LayersParameters::WinDefault] << macroAction(QString::number(i), i + 1, i, tap(Key::Key_A, 100));
        full.store(heavy);
        QVERIFY(full.start());
        QCOMPARE(full.feature->macroCommandsAvailable(0), -50);
        QVERIFY(!full.feature->macrosAvailable());
    }

    void initialLoadWritesEveryLayerOfTheHardwareProfile()
    {
        Log::LogCapture capture;
        Board board(kFourLayers, 3, kK75Profiles);
        QVector<ActionsSettings_v0_3_11_1> profiles(3);
        profiles[0].actionMap[LayersParameters::WinDefault] = {mapAction("A", 1, Key::Key_F4)};
        profiles[0].actionMap[LayersParameters::WinFn] = {mapAction("B", 2, Key::Key_F5)};
        profiles[0].actionMap[LayersParameters::MacDefault] = {mapAction("C", 3, Key::Key_F6)};
        profiles[0].actionMap[LayersParameters::MacFn] = {mapAction("D", 4, Key::Key_F7)};
        profiles[1].actionMap[LayersParameters::MacFn] = {mapAction("E", 5, Key::Key_F8)};
        board.store(profiles);
        QVERIFY(board.start());
        QVERIFY(capture.contains(Severity::Debug, "Loaded settings successfully overwritten on the device"));

        // The empty macro header, the four default tables, then each layer's actions.
        const QStringList writes = board.writes();
        QCOMPARE(writes.mid(0, 1), QStringList{"W 95 0+16"});
        const QStringList tableStarts = writes.filter(QRegularExpression("^W 89 \\d+\\+56$"));
        QCOMPARE(tableStarts.first(), QStringLiteral("W 89 0+56"));
        QVERIFY(writes.indexOf("W 89 3072+56") < writes.indexOf("W 89 512+56"));
        QVERIFY(writes.indexOf("W 89 512+56") < writes.indexOf("W 89 3584+56"));
        QCOMPARE(writes.filter(QRegularExpression("\\+3$")),
                 (QStringList{"W 89 3+3", "W 89 3078+3", "W 89 521+3", "W 89 3596+3"}));
        QVERIFY(writes.indexOf("W 89 3+3") > writes.lastIndexOf(QRegularExpression("W 89 \\d+\\+(56|48)")));

        // The default tables: the device's own for the plain layers, the catalogue's for Fn.
        QCOMPARE(board.memory.mapping(0x200 + 30, 3), Board::factoryEntry(10));
        QCOMPARE(board.memory.mapping(0xC00 + 36, 3), hex("30e200"));
        QCOMPARE(board.memory.mapping(0xE00, 3), hex("080003"));
        QCOMPARE(board.memory.mapping(0xC00 + 3, 3), hex("200000"));
        QCOMPARE(board.entry(0xE00 + 12), hex("200040")); // F7 on MacFn

        // The keyboard switches to profile 1: that profile's set, at its strides.
        board.table.device.clearTrace();
        QSignalSpy changed(board.feature.get(), &IActionConfiguration::actionsSettingsChanged);
        board.hwProfiles->setCurrentIndex(1);
        QVERIFY(QTest::qWaitFor([&] { return board.entry(0x400 + 0xE00 + 15) == hex("200041"); }, 5000));
        QTRY_COMPARE(changed.count(), 1);
        const QStringList second = board.writes();
        QCOMPARE(second.first(), QStringLiteral("W 95 4096+16"));
        QVERIFY(second.contains("W 89 1024+56"));
        QCOMPARE(second.filter(QRegularExpression("\\+3$")), QStringList{"W 89 4623+3"});
        QCOMPARE(board.feature->current().inited, true);
    }

    // A settings reload (a software-profile switch) that brings another active
    // layer announces it, and the Fn state when that changes with it.
    void reloadAnnouncesTheActiveLayer()
    {
        Board board(kFourLayers);
        QVERIFY(board.start());
        QSignalSpy layers(board.feature.get(), &IActionConfiguration::activeLayerChanged);
        QSignalSpy fn(board.feature.get(), &IActionConfiguration::isActiveLayerFnChanged);
        const auto switchTo = [&](LayersParameters::Layers layer) {
            ActionsSettings_v0_3_11_1 stored;
            stored.activeLayer = layer;
            board.store(stored);
            emit m_profiles->selectedProfileChanged(0);
            QTRY_VERIFY(board.feature->available() && !board.feature->initInProgress());
            QCOMPARE(board.feature->activeLayer(), layer);
        };

        switchTo(LayersParameters::WinFn);
        QCOMPARE(layers.count(), 1);
        QCOMPARE(fn.count(), 1);
        QCOMPARE(fn.last().first().toBool(), true);
        switchTo(LayersParameters::MacFn); // still an Fn layer
        QCOMPARE(layers.count(), 2);
        QCOMPARE(fn.count(), 1);
        switchTo(LayersParameters::MacDefault);
        QCOMPARE(fn.count(), 2);
        QCOMPARE(fn.last().first().toBool(), false);
        QVERIFY(!board.feature->isActiveLayerFn());
    }

    void macroEntriesAlwaysNameTheirOwnRecord()
    {
        Board board;
        const KeySequence aSeq = tap(Key::Key_A);
        const KeySequence bSeq = tap(Key::Key_B, 4);
        ActionsSettings_v0_3_11_1 stored;
        stored.actionMap[LayersParameters::WinDefault] = {macroAction("A", 7, 0, aSeq), macroAction("B", 8, 1, bSeq)};
        stored.macroList = {aSeq, bSeq};
        board.store(stored);
        QVERIFY(board.start());
        QCOMPARE(board.entry(24), hex("700100"));

        // A removed: its key gets its default back; B's entry still matches the device's table.
        board.feature->removeAction(0);
        QTRY_COMPARE(board.entry(21), Board::factoryEntry(7));
        QCOMPARE(board.feature->current().macroList, QList<KeySequence>{bSeq});
        QCOMPARE(board.feature->at(0).macroIndex(), 0);
        QCOMPARE(board.entry(24), hex("700100"));

        // B retitled: its number becomes 0, so the table is rebuilt before the entry.
        board.table.device.clearTrace();
        ActionData renamed = board.feature->at(0);
        renamed.title = QStringLiteral("B again");
        QVERIFY(board.feature->editAction(0, renamed));
        QTRY_COMPARE(board.entry(24), hex("700000"));
        const QStringList writes = board.writes();
        const int tableWrite = writes.indexOf(QRegularExpression("W 95 0\\+\\d+"));
        QVERIFY(tableWrite >= 0);
        QVERIFY(tableWrite < writes.lastIndexOf("W 89 24+3"));
        const QByteArray table = board.memory.macros(0, 18 + 4 + 16);
        QCOMPARE(table.mid(4, 2), hex("0100"));
        QCOMPARE(table.mid(18, 2), hex("0400")); // record 0 is B's four events
    }

    void editRestoresTheDefaultEntryFirst()
    {
        Board board;
        QVERIFY(startWithKeyMappedToA(board));
        board.table.device.clearTrace();

        QVERIFY(!board.feature->editAction(0, board.feature->at(0)));
        QTest::qWait(50);
        QVERIFY(board.writes().isEmpty());

        QVERIFY(board.feature->editAction(0, mapAction("A", 6, Key::Key_B)));
        QTRY_COMPARE(board.writes().size(), 2);
        QCOMPARE(board.writes(), (QStringList{"W 89 18+3", "W 89 18+3"}));
        QCOMPARE(board.entry(18), hex("200005"));
    }

    // A user key being made, edited before its key is chosen (as the editor
    // writes its title and type), has nothing on the keyboard to restore or
    // write: no warning, no write. Once bound, its entry is written, and
    // removed, the key's default entry comes back.
    void userKeyWithoutItsKeyIsNoFault()
    {
        Board board;
        QVERIFY(startWithKeyMappedToA(board));
        board.table.device.clearTrace();
        Log::LogCapture capture;
        board.feature->addAction(board.feature->newAction().value<ActionData>());
        ActionData made = board.feature->at(1);
        made.title = QStringLiteral("Mine");
        QVERIFY(board.feature->editAction(1, made));
        made.type = ActionParameters::Text;
        made.setAssignedText(QStringLiteral("typed"));
        QVERIFY(board.feature->editAction(1, made));
        QTest::qWait(50);
        QVERIFY(board.writes().isEmpty());

        made.type = ActionParameters::Map;
        made.boundKey = Key::Key_C;
        made.keyIndex = 7;
        made.setMappedKey(Key::Key_B);
        QVERIFY(board.feature->editAction(1, made));
        QTRY_COMPARE(board.writes(), QStringList{"W 89 21+3"});
        QCOMPARE(board.entry(21), hex("200005"));
        board.feature->removeAction(1);
        QTRY_COMPARE(board.entry(21), Board::factoryEntry(7));
        const auto warnings = capture.entries();
        QVERIFY2(std::none_of(warnings.cbegin(), warnings.cend(),
                              [](const Log::Entry& entry) { return entry.severity >= Severity::Warning; }),
                 qPrintable(capture.lines().join(QLatin1Char('\n'))));
    }

    void refusedEntryWriteMakesTheLoadRetry()
    {
        Log::LogCapture capture;
        Board board;
        ActionsSettings_v0_3_11_1 stored;
        stored.actionMap[LayersParameters::WinDefault] = {mapAction("A", 6, Key::Key_F4)};
        board.store(stored);
        // The entry's packet and its one repetition are lost.
        board.table.device.injectFault(FakeHid::Fault::LoseRequest, 2, [](const QByteArray& report) {
            return quint8(report.at(3)) == 0x89 && quint8(report.at(4)) == 3;
        });
        QVERIFY(board.start());
        QVERIFY(capture.contains(Severity::Error, "Failed to write mapping table"));
        QVERIFY(capture.contains(Severity::Error, "Failed to write settings on the device: "));
        QVERIFY(capture.contains(Severity::Error, ". Going to retry..."));
        QCOMPARE(board.entry(18), hex("20003d"));
    }

    // An edit whose entry the keyboard did not take: the key would keep its old
    // action while the program shows the new one. Everything is written again.
    void editNotTakenIsWrittenAgain()
    {
        Board board;
        QVERIFY(startWithKeyMappedToA(board));
        // The new entry's packet and its one repetition are lost.
        board.table.device.injectFault(FakeHid::Fault::LoseRequest, 2, [](const QByteArray& report) {
            return quint8(report.at(3)) == 0x89 && report.contains(hex("200005"));
        });
        QVERIFY(board.feature->editAction(0, mapAction("A", 6, Key::Key_B)));
        QTRY_COMPARE(board.entry(18), hex("200005"));
        QTRY_VERIFY(board.feature->available() && !board.feature->initInProgress());
        QCOMPARE(board.entry(18), hex("200005"));
    }

    // An edit made while writing was off (a macro being recorded) goes out when
    // writing is on again; where the keyboard does not take it, everything is
    // written again, as after any edit (simulation seed 30153 with the V65).
    void editMadeWhileWritingWasOffIsWrittenAgainWhenNotTaken()
    {
        Board board;
        QVERIFY(startWithKeyMappedToA(board));
        board.feature->setWriteEnabled(false);
        QVERIFY(board.feature->editAction(0, mapAction("A", 6, Key::Key_B)));
        QTest::qWait(50);
        QCOMPARE(board.entry(18), hex("200004"));
        board.table.device.injectFault(FakeHid::Fault::LoseRequest, 2, [](const QByteArray& report) {
            return quint8(report.at(3)) == 0x89 && report.contains(hex("200005"));
        });
        board.feature->setWriteEnabled(true);
        QTRY_COMPARE(board.entry(18), hex("200005"));
        QTRY_VERIFY(board.feature->available() && !board.feature->initInProgress());
        QCOMPARE(board.entry(18), hex("200005"));
    }

    // The same when the device runs hardware profile 1 before the entry is
    // written again: profile 0's memory still gets it, also when the device goes
    // meanwhile and comes back. What it owes outlasts the feature object.
    void editNotTakenForAProfileLeftIsWrittenIntoItsBlock_data()
    {
        QTest::addColumn<bool>("unplugged");
        QTest::newRow("then profile 1") << false;
        QTest::newRow("then profile 1, unplugged") << true;
    }

    void editNotTakenForAProfileLeftIsWrittenIntoItsBlock()
    {
        QFETCH(bool, unplugged);
        QVector<ActionsSettings_v0_3_11_1> profiles(3);
        profiles[0].actionMap[LayersParameters::WinDefault] = {mapAction("A", 6, Key::Key_A)};
        auto board = std::make_unique<Board>(kFourLayers, 3, kK75Profiles);
        board->store(profiles);
        QVERIFY(board->start());
        board->table.device.injectFault(FakeHid::Fault::LoseRequest, 2, [](const QByteArray& report) {
            return quint8(report.at(3)) == 0x89 && report.contains(hex("200005"));
        });
        QVERIFY(board->feature->editAction(0, mapAction("A", 6, Key::Key_B)));
        board->hwProfiles->setCurrentIndex(1);
        if (unplugged) {
            QVERIFY(QTest::qWaitFor([&] { return board->table.device.lostRequests() > 0; }));
            board.reset(); // one fake backend at a time
            board = std::make_unique<Board>(kFourLayers, 3, kK75Profiles);
            board->hwProfiles->setCurrentIndex(1);
            QVERIFY(board->start());
        }
        QTRY_COMPARE_WITH_TIMEOUT(board->entry(18), hex("200005"), 5000);
        QTRY_VERIFY(board->feature->available() && !board->feature->initInProgress());
        QTRY_VERIFY(m_settings->loadPerDevice(kUid, Settings::Category::OwedBlocks).toObject().isEmpty());
    }

    void largeMacroSetStaysInItsProfile()
    {
        Log::LogCapture capture;
        Board board({}, 3, {{"macroTableOffset", "0x400"}, {"mappingOffset", "0x180"}});
        board.memory.presetMacros(QByteArray(4096, char(0xEE)));
        board.hwProfiles->setCurrentIndex(1);
        QVector<ActionsSettings_v0_3_11_1> profiles(3);
        for (int i = 0; i < 8; ++i)
            profiles[1].actionMap[LayersParameters::WinDefault] << macroAction("Macro " + QString::number(i), i + 1, i,
                                                                                tap(Key::Key_A, 40));
        board.store(profiles);
        QVERIFY(board.start());

        // 16 + 6 * 166 = 1012 bytes fit the 1020 before the identity; the last two are left out.
        QCOMPARE(board.memory.macros(0x400 + 2, 4), hex("f4030600"));
        QCOMPARE(board.memory.macros(2044, 4), hex("eeeeeeee"));
        QCOMPARE(board.memory.macros(0x400 + 1012, 2048 - 0x400 - 1012), QByteArray(2048 - 0x400 - 1012, char(0xEE)));
        QCOMPARE(board.memory.macros(2048, 2048), QByteArray(2048, char(0xEE)));
        QVERIFY(capture.contains(Severity::Warning, "no room in the device's macro table: Macro 7"));
        QVERIFY(capture.contains(Severity::Warning, "no room in the device's macro table: Macro 6"));
        QVERIFY(!capture.contains("no room in the device's macro table: Macro 5"));
        QVERIFY(board.feature->macroCommandsAvailable(-1) < 0);
    }

    void configuration()
    {
        Log::LogCapture capture;
        for (const int size : {0, 21846}) {
            FakeDevice device;
            QVERIFY(!TestSupport::thrownBy([&] {
                         device.add<ActionConfiguration_Evision>(QJsonObject{{"mappingTableSize", size}}, QList<std::any>{});
                     }).isEmpty());
        }
        QVERIFY(capture.contains(Severity::Error, "Mapping table size 21846"));

        // A short Fn entry keeps the default; a long one keeps its first three bytes.
        Board board({{"mappingTableSize", 16},
                     {"mappingLayers", QJsonArray{"WinDefault", "WinFn"}},
                     {"defaultLayoutFNEx", QJsonObject{{"1", "3000"}, {"2", "20003d00"}, {"x", "0a0000"}}}});
        QCOMPARE(capture.count("Assertion failed: command.size() == static_cast<int>(sizeof(MappingCommand))"), 2);
        QVERIFY(board.start());
        QCOMPARE(board.feature->defaultFnLayout().size(), 16);
        QCOMPARE(board.feature->defaultFnLayout().at(0).toBytes(), hex("0a0000"));
        QCOMPARE(board.feature->defaultFnLayout().at(1).toBytes(), hex("200000"));
        QCOMPARE(board.feature->defaultFnLayout().at(2).toBytes(), hex("20003d"));
        QCOMPARE(board.table.device.trace().filter("R 87").size(), 1);

        // An action beyond the table is refused by name; a write without a layer is false.
        capture.clear();
        QCOMPARE(board.feature->writeInternal({mapAction("Far", 16, Key::Key_A)}, LayersParameters::WinDefault, false).size(), 0);
        QVERIFY(capture.contains(Severity::Warning, "Action Far has key index 16"));
        QCOMPARE(TestSupport::outcomeOf(board.feature->write({mapAction("A", 1, Key::Key_A)})), std::optional<bool>(false));
        QVERIFY(capture.contains(Severity::Critical, "Assertion failed: layerOpt"));
    }

    void withoutMemoryStaysUnavailable()
    {
        Log::LogCapture capture;
        FakeDevice device;
        auto uid = device.addIdentity();
        uid->setAvailable(true);
        auto feature = device.add<ActionConfiguration_Evision>(QJsonObject{}, QList<std::any>{});
        device.complete();
        QTest::qWait(100);
        QVERIFY(!feature->available());
        QVERIFY(capture.contains(Severity::Error, "No suitable transport found for Evision::IMemory"));
    }

private:
    // Key index 6 of the WinDefault layer stored as mapped to A, and the board started.
    static bool startWithKeyMappedToA(Board& board)
    {
        ActionsSettings_v0_3_11_1 stored;
        stored.actionMap[LayersParameters::WinDefault] = {mapAction("A", 6, Key::Key_A)};
        board.store(stored);
        return board.start();
    }

    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ProfilesController> m_profiles;
};

QTEST_GUILESS_MAIN(tst_ActionConfiguration_Evision)
#include "tst_ActionConfiguration_Evision.moc"
