#include "DeviceKeys/ActionRemaps.h"

#include <QTest>

using DeviceKeys::Key;
using DeviceKeys::MediaKey;
using AP = ActionParameters;

// USB HID Usage Tables, Consumer page (0x0C).
namespace ConsumerUsage {
constexpr quint16 Unassigned = 0x000;
constexpr quint16 ScanNextTrack = 0x0B5;
constexpr quint16 ScanPreviousTrack = 0x0B6;
constexpr quint16 Stop = 0x0B7;
constexpr quint16 PlayPause = 0x0CD;
constexpr quint16 Mute = 0x0E2;
constexpr quint16 VolumeIncrement = 0x0E9;
constexpr quint16 VolumeDecrement = 0x0EA;
constexpr quint16 AlConsumerControlConfiguration = 0x183;
constexpr quint16 AlEmailReader = 0x18A;
constexpr quint16 AlCalculator = 0x192;
constexpr quint16 AlLocalMachineBrowser = 0x194;
constexpr quint16 AcSearch = 0x221;
constexpr quint16 AcHome = 0x223;
constexpr quint16 AcBack = 0x224;
constexpr quint16 AcForward = 0x225;
constexpr quint16 AcStop = 0x226;
constexpr quint16 AcRefresh = 0x227;
constexpr quint16 AcBookmarks = 0x22A;
} // namespace ConsumerUsage

class tst_ActionRemaps : public QObject
{
    Q_OBJECT
private slots:
    void mediaUsagesAreConsumerPageUsages_data()
    {
        QTest::addColumn<MediaKey>("mediaKey");
        QTest::addColumn<int>("usage");
        using namespace ConsumerUsage;
        QTest::newRow("MediaPlayer") << MediaKey::MediaPlayer << int(AlConsumerControlConfiguration);
        QTest::newRow("PlayStop") << MediaKey::PlayStop << int(PlayPause);
        QTest::newRow("StopPlaying") << MediaKey::StopPlaying << int(Stop);
        QTest::newRow("Previous") << MediaKey::Previous << int(ScanPreviousTrack);
        QTest::newRow("Next") << MediaKey::Next << int(ScanNextTrack);
        QTest::newRow("VolumeDecrease") << MediaKey::VolumeDecrease << int(VolumeDecrement);
        QTest::newRow("VolumeIncrease") << MediaKey::VolumeIncrease << int(VolumeIncrement);
        QTest::newRow("Mute") << MediaKey::Mute << int(ConsumerUsage::Mute);
        QTest::newRow("BrowserHome") << MediaKey::BrowserHome << int(AcHome);
        QTest::newRow("BrowserRefresh") << MediaKey::BrowserRefresh << int(AcRefresh);
        QTest::newRow("BrowserStop") << MediaKey::BrowserStop << int(AcStop);
        QTest::newRow("BrowserBack") << MediaKey::BrowserBack << int(AcBack);
        QTest::newRow("BrowserForward") << MediaKey::BrowserForward << int(AcForward);
        QTest::newRow("BrowserFavorite") << MediaKey::BrowserFavorite << int(AcBookmarks);
        QTest::newRow("BrowserSearch") << MediaKey::BrowserSearch << int(AcSearch);
        QTest::newRow("MyPC") << MediaKey::MyPC << int(AlLocalMachineBrowser);
        QTest::newRow("Calculator") << MediaKey::Calculator << int(AlCalculator);
        QTest::newRow("Mail") << MediaKey::Mail << int(AlEmailReader);
        QTest::newRow("Disabled") << MediaKey::Disabled << int(Unassigned);
    }
    void mediaUsagesAreConsumerPageUsages()
    {
        QFETCH(MediaKey, mediaKey);
        QFETCH(int, usage);
        QCOMPARE(ActionRemaps::mediaKeyToUsage(mediaKey), quint16(usage));
        QCOMPARE(ActionRemaps::mediaKeyFromUsage(quint16(usage)), mediaKey);
    }

    void mediaUsageEdges()
    {
        QCOMPARE(int(ActionRemaps::mediaUsageTable().size()), 19);
        QCOMPARE(ActionRemaps::mediaKeyToUsage(MediaKey::Knob_Mute), quint16(0));
        QCOMPARE(ActionRemaps::knobKeyToCode(MediaKey::Knob_Mute), quint16(0x04D0));
        QCOMPARE(ActionRemaps::knobKeyToCode(MediaKey::Knob_VolumeDecrease), quint16(0x01D0));
        QCOMPARE(ActionRemaps::knobKeyToCode(MediaKey::Mute), quint16(0));
        QCOMPARE(ActionRemaps::mediaKeyFromUsage(0x00E3), std::nullopt);
        // Both bytes count: a code that matches only in its low byte is no match.
        QCOMPARE(ActionRemaps::mediaKeyFromUsage(0x01CD), std::nullopt);
        QCOMPARE(ActionRemaps::mediaKeyFromUsage(0x04D0), std::nullopt);
    }

    void keyToCode_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<int>("code");
        QTest::newRow("Unknown") << Key::Key_Unknown << 0x02;
        QTest::newRow("Vorlan") << Key::Key_Vorlan << 0x00;
        QTest::newRow("A") << Key::Key_A << 0x04;
        QTest::newRow("Backslash") << Key::Key_Backslash << 0x31;
        QTest::newRow("Semicolon, skipping 0x32") << Key::Key_Semicolon << 0x33;
        QTest::newRow("F1") << Key::Key_F1 << 0x3A;
        QTest::newRow("Keypad_0") << Key::Keypad_0 << 0x62;
        QTest::newRow("VerticalLine") << Key::Key_VerticalLine << 0x64;
        QTest::newRow("Menu") << Key::Key_Menu << 0x65;
        // Fn to the modifiers: stored code minus 0x75, modulo 256.
        QTest::newRow("Fn") << Key::Key_Fn << 0x8B;
        QTest::newRow("Backslash2, no row") << Key::Key_Backslash2 << 0x8B;
        QTest::newRow("Calculator") << Key::Key_Calculator << 0x8B;
        QTest::newRow("Disabled") << Key::Key_Disabled << 0x8B;
        QTest::newRow("LeftCtrl") << Key::Key_LeftCtrl << 0x01;
        QTest::newRow("LeftShift") << Key::Key_LeftShift << 0x02;
        QTest::newRow("LeftAlt") << Key::Key_LeftAlt << 0x04;
        QTest::newRow("Win") << Key::Key_Win << 0x08;
        QTest::newRow("RightCtrl") << Key::Key_RightCtrl << 0x10;
        QTest::newRow("RightShift") << Key::Key_RightShift << 0x20;
        QTest::newRow("RightAlt") << Key::Key_RightAlt << 0x40;
        QTest::newRow("RightGui") << Key::Key_RightGui << 0x80;
        // Knobs and mouse buttons: stored code minus 0x70, modulo 256.
        QTest::newRow("KnobLeft, no row") << Key::Key_KnobLeft << 0x90;
        QTest::newRow("KnobPress, no row") << Key::Key_KnobPress << 0x90;
        QTest::newRow("NoButton") << Key::MouseNoButton << 0x00;
        QTest::newRow("LeftButton") << Key::MouseLeftButton << 0x01;
        QTest::newRow("DPIButton") << Key::MouseDPIButton << 0x03;
        QTest::newRow("ProfileButton") << Key::MouseProfileButton << 0x05;
        QTest::newRow("ForwardButton") << Key::MouseForwardButton << 0x10;
        QTest::newRow("ExtraButton5") << Key::MouseExtraButton5 << 0x80;
        QTest::newRow("WheelRight, no row") << Key::MouseWheelRight << 0x90;
        QTest::newRow("past the end") << Key(149) << 0x90;
        QTest::newRow("negative") << Key(-1) << 0x00;
    }
    void keyToCode()
    {
        QFETCH(Key, key);
        QFETCH(int, code);
        QCOMPARE(int(ActionRemaps::keyToCode(key)), code);
    }

    void keyByValueGivesTheSmallestKey()
    {
        // 0x00 is stored for Vorlan, Fn and every media key.
        QCOMPARE(ActionRemaps::keyByValue(ActionRemaps::keyCodeTable(), quint8(0x00)), Key::Key_Vorlan);
        const std::map<int, quint8> table = {{7, 0x10}, {3, 0x20}, {5, 0x10}, {1, 0x30}};
        QCOMPARE(ActionRemaps::keyByValue(table, quint8(0x10)), 5);
        QCOMPARE(ActionRemaps::keyByValue(table, quint8(0x11)), std::nullopt);
        QCOMPARE(ActionRemaps::valueByKey(table, 3, quint8(0x99)), quint8(0x20));
        QCOMPARE(ActionRemaps::valueByKey(table, 4, quint8(0x99)), quint8(0x99));
    }

    void monitorKeyEventFromCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("event"); // -1: none
        QTest::newRow("Press 0x09") << 0x09 << int(AP::Press);
        QTest::newRow("Press 0x01") << 0x01 << int(AP::Press);
        QTest::newRow("StringAssigned") << 0x07 << int(AP::StringAssigned);
        QTest::newRow("ConfirmStringAssigned") << 0x0C << int(AP::ConfirmStringAssigned);
        QTest::newRow("Release 0x0A") << 0x0A << int(AP::Release);
        QTest::newRow("Release 0x02") << 0x02 << int(AP::Release);
        QTest::newRow("FnKeyPress") << 0x04 << int(AP::FnKeyPress);
        QTest::newRow("FnKeyRelease") << 0x00 << int(AP::FnKeyRelease);
        QTest::newRow("unknown 0x05") << 0x05 << -1;
        QTest::newRow("unknown 0xFF") << 0xFF << -1;
    }
    void monitorKeyEventFromCode()
    {
        QFETCH(int, code);
        QFETCH(int, event);
        const auto result = ActionRemaps::monitorKeyEventFromCode(quint8(code));
        QCOMPARE(result ? int(*result) : -1, event);
    }

    void eventTableKeepsBothRows()
    {
        const auto& table = ActionRemaps::monitorEventTable();
        QCOMPARE(int(table.size()), 8);
        QCOMPARE(int(table.count(AP::Press)), 2);
        QCOMPARE(int(table.count(AP::Release)), 2);
    }

    void keyEventToCode()
    {
        const std::pair<AP::KeyEvent, int> rows[] = {
            {AP::MousePress, 0x81}, {AP::MouseRelease, 0x01}, {AP::KeyPress, 0x8A},
            {AP::KeyRelease, 0x0A}, {AP::ModifierKeyPress, 0x89}, {AP::ModifierKeyRelease, 0x09},
        };
        for (const auto& [event, code] : rows)
            QCOMPARE(int(ActionRemaps::keyEventToCode(event)), code);
        QCOMPARE(int(ActionRemaps::keyEventToCode(AP::KeyEvent(6))), 0);
    }

    void keyFromMouseButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<Key>("key");
        QTest::newRow("none") << int(Qt::NoButton) << Key::MouseNoButton;
        QTest::newRow("left") << int(Qt::LeftButton) << Key::MouseLeftButton;
        QTest::newRow("right") << int(Qt::RightButton) << Key::MouseRightButton;
        QTest::newRow("middle") << int(Qt::MiddleButton) << Key::MouseMiddleButton;
        QTest::newRow("back") << int(Qt::BackButton) << Key::MouseBackButton;
        QTest::newRow("forward") << int(Qt::ForwardButton) << Key::MouseForwardButton;
        QTest::newRow("task") << int(Qt::TaskButton) << Key::MouseTaskButton;
        QTest::newRow("extra 4") << int(Qt::ExtraButton4) << Key::MouseExtraButton4;
        QTest::newRow("extra 5") << int(Qt::ExtraButton5) << Key::MouseExtraButton5;
        QTest::newRow("not a single flag") << 6 << Key::Key_LeftCtrl;
    }
    void keyFromMouseButton()
    {
        QFETCH(int, button);
        QFETCH(Key, key);
        QCOMPARE(ActionRemaps::keyFromMouseButton(Qt::MouseButton(button)), key);
        // Round trip through the device code.
        if (button != 6)
            QCOMPARE(int(ActionRemaps::keyToCode(key)), button);
    }

    void mouseButtonWithoutKey()
    {
        QCOMPARE(ActionRemaps::keyFromMouseButton(Qt::MouseButton(0x0C)), std::nullopt); // 0x7C has no key
    }

    void actionToCode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<Key>("key");
        QTest::addColumn<int>("code");
        constexpr int keyboard = DeviceInfoParameters::Keyboard, mouse = DeviceInfoParameters::Mouse,
                      bootloader = DeviceInfoParameters::Bootloader;
        QTest::newRow("map DPI on a mouse") << int(AP::Map) << mouse << Key::MouseDPIButton << 0x13;
        QTest::newRow("map Task on a mouse") << int(AP::Map) << mouse << Key::MouseTaskButton << 0xA0;
        QTest::newRow("map Left on a mouse") << int(AP::Map) << mouse << Key::MouseLeftButton << 0x10;
        QTest::newRow("macro Task on a mouse") << int(AP::Macro) << mouse << Key::MouseTaskButton << 0x70;
        QTest::newRow("text on a mouse") << int(AP::Text) << mouse << Key::Key_A << 0xA1;
        QTest::newRow("media on a mouse") << int(AP::Media) << mouse << Key::Key_A << 0x30;
        QTest::newRow("map DPI on a keyboard") << int(AP::Map) << keyboard << Key::MouseDPIButton << 0x20;
        QTest::newRow("macro on a keyboard") << int(AP::Macro) << keyboard << Key::Key_A << 0x70;
        QTest::newRow("text on a keyboard") << int(AP::Text) << keyboard << Key::Key_A << 0xA1;
        QTest::newRow("media on a keyboard") << int(AP::Media) << keyboard << Key::Key_A << 0x30;
        QTest::newRow("map, other device type") << int(AP::Map) << bootloader << Key::MouseDPIButton << 0x20;
        QTest::newRow("unknown type on a mouse") << 9 << mouse << Key::MouseDPIButton << 0x00;
        QTest::newRow("unknown type on a keyboard") << 9 << keyboard << Key::Key_A << 0x00;
    }
    void actionToCode()
    {
        QFETCH(int, type);
        QFETCH(int, deviceType);
        QFETCH(Key, key);
        QFETCH(int, code);
        QCOMPARE(int(ActionRemaps::actionToCode(AP::Type(type), DeviceInfoParameters::DeviceType(deviceType), key)), code);
    }
};

QTEST_GUILESS_MAIN(tst_ActionRemaps)
#include "tst_ActionRemaps.moc"
