#include "DeviceKeys/KeyCodeMaps.h"
#include "DeviceKeys/NativeScanCode.h"

#include <QKeyEvent>
#include <QSet>
#include <QTest>

#include <linux/input-event-codes.h>

using DeviceKeys::Key;

namespace {

// Every row of a table maps its code back to its key, and no code has two keys.
void checkRows(const std::vector<DeviceKeys::KeyCodeRow>& rows, int expectedRows, Key (*lookUp)(quint32))
{
    QCOMPARE(int(rows.size()), expectedRows);
    QSet<quint32> codes;
    for (const auto& row : rows) {
        QVERIFY2(!codes.contains(row.code), qPrintable(QString::number(row.code, 16)));
        codes.insert(row.code);
        QCOMPARE(lookUp(row.code), row.key);
    }
}

} // namespace

class tst_KeyCodeMaps : public QObject
{
    Q_OBJECT
private slots:
    void tablesAreComplete()
    {
        checkRows(DeviceKeys::scanCodeRows(), 106, [](quint32 code) { return DeviceKeys::keyFromScanCode(qint32(code)); });
        checkRows(DeviceKeys::virtualKeyRows(), 103, [](quint32 code) { return DeviceKeys::keyFromNativeKey(code, 0x99, 1); });
        checkRows(DeviceKeys::qtKeyRows(), 18, [](quint32 code) { return DeviceKeys::keyFromQtKey(code, 0x1E); });

        // Keypad Enter, the ISO key and Menu have no virtual-key row; Pause has two.
        QSet<int> vkKeys;
        for (const auto& row : DeviceKeys::virtualKeyRows())
            vkKeys.insert(int(row.key));
        QVERIFY(!vkKeys.contains(int(Key::Keypad_Enter)));
        QVERIFY(!vkKeys.contains(int(Key::Key_VerticalLine)));
        QVERIFY(!vkKeys.contains(int(Key::Key_Menu)));
        QCOMPARE(vkKeys.size(), 102);
    }

    // Linux numbers its main key block after scan code set 1, so its key codes
    // are an independent check of the scan-code table.
    void scanCodesFollowSet1_data()
    {
        QTest::addColumn<int>("scanCode");
        QTest::addColumn<Key>("key");
        const std::pair<int, Key> block[] = {
            {KEY_ESC, Key::Key_Escape}, {KEY_1, Key::Key_1}, {KEY_9, Key::Key_9}, {KEY_0, Key::Key_0},
            {KEY_MINUS, Key::Key_Minus}, {KEY_EQUAL, Key::Key_Equal}, {KEY_BACKSPACE, Key::Key_Backspace},
            {KEY_TAB, Key::Key_Tab}, {KEY_Q, Key::Key_Q}, {KEY_W, Key::Key_W}, {KEY_E, Key::Key_E},
            {KEY_R, Key::Key_R}, {KEY_T, Key::Key_T}, {KEY_Y, Key::Key_Y}, {KEY_U, Key::Key_U},
            {KEY_I, Key::Key_I}, {KEY_O, Key::Key_O}, {KEY_P, Key::Key_P}, {KEY_LEFTBRACE, Key::Key_BracketLeft},
            {KEY_RIGHTBRACE, Key::Key_BracketRight}, {KEY_ENTER, Key::Key_Return}, {KEY_LEFTCTRL, Key::Key_LeftCtrl},
            {KEY_A, Key::Key_A}, {KEY_S, Key::Key_S}, {KEY_D, Key::Key_D}, {KEY_F, Key::Key_F}, {KEY_G, Key::Key_G},
            {KEY_H, Key::Key_H}, {KEY_J, Key::Key_J}, {KEY_K, Key::Key_K}, {KEY_L, Key::Key_L},
            {KEY_SEMICOLON, Key::Key_Semicolon}, {KEY_APOSTROPHE, Key::Key_Apostrophe}, {KEY_GRAVE, Key::Key_QuoteLeft},
            {KEY_LEFTSHIFT, Key::Key_LeftShift}, {KEY_BACKSLASH, Key::Key_Backslash}, {KEY_Z, Key::Key_Z},
            {KEY_X, Key::Key_X}, {KEY_C, Key::Key_C}, {KEY_V, Key::Key_V}, {KEY_B, Key::Key_B}, {KEY_N, Key::Key_N},
            {KEY_M, Key::Key_M}, {KEY_COMMA, Key::Key_Comma}, {KEY_DOT, Key::Key_Period}, {KEY_SLASH, Key::Key_Slash},
            {KEY_RIGHTSHIFT, Key::Key_RightShift}, {KEY_KPASTERISK, Key::Keypad_Asterisk}, {KEY_LEFTALT, Key::Key_LeftAlt},
            {KEY_SPACE, Key::Key_Space}, {KEY_CAPSLOCK, Key::Key_CapsLock}, {KEY_F1, Key::Key_F1}, {KEY_F10, Key::Key_F10},
            {KEY_SCROLLLOCK, Key::Key_ScrollLock}, {KEY_KP7, Key::Keypad_7}, {KEY_KP8, Key::Keypad_8},
            {KEY_KP9, Key::Keypad_9}, {KEY_KPMINUS, Key::Keypad_Minus}, {KEY_KP4, Key::Keypad_4}, {KEY_KP5, Key::Keypad_5},
            {KEY_KP6, Key::Keypad_6}, {KEY_KPPLUS, Key::Keypad_Plus}, {KEY_KP1, Key::Keypad_1}, {KEY_KP2, Key::Keypad_2},
            {KEY_KP3, Key::Keypad_3}, {KEY_KP0, Key::Keypad_0}, {KEY_KPDOT, Key::Keypad_Delete},
            {KEY_102ND, Key::Key_VerticalLine}, {KEY_F11, Key::Key_F11}, {KEY_F12, Key::Key_F12},
        };
        for (const auto& [code, key] : block)
            QTest::newRow(qPrintable(DeviceKeys::keyName(key))) << code << key;
    }
    void scanCodesFollowSet1()
    {
        QFETCH(int, scanCode);
        QFETCH(Key, key);
        QCOMPARE(DeviceKeys::keyFromScanCode(scanCode), key);
    }

    void scanCodeSpecialCases()
    {
        QCOMPARE(DeviceKeys::keyFromScanCode(0x45), Key::Key_Pause);
        QCOMPARE(DeviceKeys::keyFromScanCode(0xE045), Key::Key_NumLock);
        QCOMPARE(DeviceKeys::keyFromScanCode(0x54), Key::Key_Print);
        QCOMPARE(DeviceKeys::keyFromScanCode(0xE037), Key::Key_Unknown);
        QCOMPARE(DeviceKeys::keyFromScanCode(0x7777), Key::Key_Unknown);
        QCOMPARE(DeviceKeys::keyFromScanCode(-1), Key::Key_Unknown);
    }

    void nativeKey_data()
    {
        QTest::addColumn<uint>("virtualKey");
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<uint>("flags");
        QTest::addColumn<Key>("key");
        QTest::newRow("AltGr's Ctrl") << 0xA2u << 0x21Du << 0u << Key::Key_Unknown;
        QTest::newRow("AltGr's Ctrl, extended") << 0xA2u << 0x21Du << 1u << Key::Key_Unknown;
        QTest::newRow("0x22A") << 0xA0u << 0x22Au << 0u << Key::Key_Unknown;
        QTest::newRow("0x22C") << 0x41u << 0x22Cu << 1u << Key::Key_Unknown;
        QTest::newRow("keypad End") << 0x23u << 0x4Fu << 0u << Key::Keypad_1;
        QTest::newRow("End") << 0x23u << 0x4Fu << 1u << Key::Key_End;
        QTest::newRow("keypad Down") << 0x28u << 0x50u << 0u << Key::Keypad_2;
        QTest::newRow("keypad PgDn") << 0x22u << 0x51u << 0u << Key::Keypad_3;
        QTest::newRow("keypad Ins") << 0x2Du << 0x52u << 0u << Key::Keypad_0;
        QTest::newRow("keypad Del by VK") << 0x2Eu << 0x53u << 0u << Key::Key_Delete;
        QTest::newRow("Scroll Lock") << 0x03u << 0x46u << 0u << Key::Key_ScrollLock;
        QTest::newRow("Ctrl+Pause") << 0x03u << 0x46u << 1u << Key::Key_Pause;
        QTest::newRow("Pause") << 0x13u << 0x45u << 0u << Key::Key_Pause;
        QTest::newRow("A") << 0x41u << 0x1Eu << 0u << Key::Key_A;
        QTest::newRow("Right Win") << 0x5Cu << 0x5Cu << 1u << Key::Key_RightGui;
        QTest::newRow("no row") << 0xFFu << 0x00u << 0u << Key::Key_Unknown;
    }
    void nativeKey()
    {
        QFETCH(uint, virtualKey);
        QFETCH(uint, scanCode);
        QFETCH(uint, flags);
        QFETCH(Key, key);
        QCOMPARE(DeviceKeys::keyFromNativeKey(virtualKey, scanCode, flags), key);
    }

    void qtKey_data()
    {
        QTest::addColumn<uint>("qtKey");
        QTest::addColumn<uint>("nativeScanCode");
        QTest::addColumn<Key>("key");
        QTest::newRow("volume up") << uint(Qt::Key_VolumeUp) << 0x1Du << Key::Key_VolumeIncrease;
        QTest::newRow("launch1") << uint(Qt::Key_Launch1) << 0u << Key::Key_Calculator;
        QTest::newRow("right ctrl") << uint(Qt::Key_Control) << 0x11Du << Key::Key_RightCtrl;
        QTest::newRow("left ctrl") << uint(Qt::Key_Control) << 0x1Du << Key::Key_LeftCtrl;
        QTest::newRow("pause") << uint(Qt::Key_Pause) << 0x45u << Key::Key_Pause;
        QTest::newRow("numlock") << uint(Qt::Key_NumLock) << 0x145u << Key::Key_NumLock;
        QTest::newRow("unknown") << uint(Qt::Key_A) << 0x1FFu << Key::Key_Unknown;
    }
    void qtKey()
    {
        QFETCH(uint, qtKey);
        QFETCH(uint, nativeScanCode);
        QFETCH(Key, key);
        QCOMPARE(DeviceKeys::keyFromQtKey(qtKey, nativeScanCode), key);
    }

    // Qt on Linux reports the X keycode, the evdev code plus 8.
    void linuxKeyEvents_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("evdev");
        QTest::addColumn<Key>("key");
        QTest::newRow("A") << int(Qt::Key_A) << KEY_A << Key::Key_A;
        QTest::newRow("Y on a German board") << int(Qt::Key_Z) << KEY_Y << Key::Key_Y;
        QTest::newRow("Pause") << int(Qt::Key_Pause) << KEY_PAUSE << Key::Key_Pause;
        QTest::newRow("NumLock") << int(Qt::Key_NumLock) << KEY_NUMLOCK << Key::Key_NumLock;
        QTest::newRow("Print") << int(Qt::Key_Print) << KEY_SYSRQ << Key::Key_Print;
        QTest::newRow("Scroll Lock") << int(Qt::Key_ScrollLock) << KEY_SCROLLLOCK << Key::Key_ScrollLock;
        QTest::newRow("right Ctrl") << int(Qt::Key_Control) << KEY_RIGHTCTRL << Key::Key_RightCtrl;
        QTest::newRow("right Alt") << int(Qt::Key_AltGr) << KEY_RIGHTALT << Key::Key_RightAlt;
        QTest::newRow("left Meta") << int(Qt::Key_Meta) << KEY_LEFTMETA << Key::Key_Win;
        QTest::newRow("right Meta") << int(Qt::Key_Meta) << KEY_RIGHTMETA << Key::Key_RightGui;
        QTest::newRow("Menu") << int(Qt::Key_Menu) << KEY_COMPOSE << Key::Key_Menu;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << KEY_KPENTER << Key::Keypad_Enter;
        QTest::newRow("keypad Slash") << int(Qt::Key_Slash) << KEY_KPSLASH << Key::Keypad_Slash;
        QTest::newRow("keypad 1") << int(Qt::Key_End) << KEY_KP1 << Key::Keypad_1;
        QTest::newRow("Home") << int(Qt::Key_Home) << KEY_HOME << Key::Key_Home;
        QTest::newRow("Up") << int(Qt::Key_Up) << KEY_UP << Key::Key_Up;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << KEY_PAGEUP << Key::Key_PageUp;
        QTest::newRow("Left") << int(Qt::Key_Left) << KEY_LEFT << Key::Key_Left;
        QTest::newRow("Right") << int(Qt::Key_Right) << KEY_RIGHT << Key::Key_Right;
        QTest::newRow("End") << int(Qt::Key_End) << KEY_END << Key::Key_End;
        QTest::newRow("Down") << int(Qt::Key_Down) << KEY_DOWN << Key::Key_Down;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << KEY_PAGEDOWN << Key::Key_PageDown;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << KEY_INSERT << Key::Key_Insert;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << KEY_DELETE << Key::Key_Delete;
        QTest::newRow("ISO extra") << int(Qt::Key_Less) << KEY_102ND << Key::Key_VerticalLine;
        QTest::newRow("F12") << int(Qt::Key_F12) << KEY_F12 << Key::Key_F12;
        QTest::newRow("volume by Qt key") << int(Qt::Key_VolumeUp) << KEY_VOLUMEUP << Key::Key_VolumeIncrease;
        QTest::newRow("no set-1 code") << int(Qt::Key_unknown) << KEY_ZENKAKUHANKAKU << Key::Key_Unknown;
        QTest::newRow("below the offset") << int(Qt::Key_unknown) << -8 << Key::Key_Unknown;
    }
    void linuxKeyEvents()
    {
        QFETCH(int, qtKey);
        QFETCH(int, evdev);
        QFETCH(Key, key);
        const QKeyEvent event(QEvent::KeyPress, qtKey, Qt::NoModifier, quint32(evdev + 8), 0, 0);
        QCOMPARE(DeviceKeys::keyFromKeyEvent(event), key);
    }

    // Every key of the scan-code table can be reached from a Linux key code.
    void linuxReachesEveryScanCodeKey()
    {
        QSet<int> reached;
        for (quint32 keycode = 0; keycode < 256; ++keycode) {
            if (const quint32 scanCode = DeviceKeys::scanCodeFromNativeScanCode(keycode))
                reached.insert(int(DeviceKeys::keyFromQtKey(0, scanCode)));
        }
        reached.remove(int(Key::Key_Unknown));
        QCOMPARE(reached.size(), 105);
    }
};

QTEST_GUILESS_MAIN(tst_KeyCodeMaps)
#include "tst_KeyCodeMaps.moc"
