#include "DeviceKeys/KeyCodeMaps.h"

#include "kits/log/Log.h"

#include <QHash>

#include <initializer_list>

LOG_MODULE("ScanCode");

namespace DeviceKeys {

namespace {

using K = Key;

// Rows for a run of consecutive keys with consecutive codes.
struct Run
{
    Key first;
    Key last;
    quint32 firstCode;
};

std::vector<KeyCodeRow> buildRows(std::initializer_list<KeyCodeRow> single, std::initializer_list<Run> runs)
{
    std::vector<KeyCodeRow> rows(single);
    for (const Run& run : runs) {
        for (int key = int(run.first); key <= int(run.last); ++key)
            rows.push_back({run.firstCode + quint32(key - int(run.first)), Key(key)});
    }
    return rows;
}

QHash<quint32, Key> indexByCode(const std::vector<KeyCodeRow>& rows)
{
    QHash<quint32, Key> index;
    for (const KeyCodeRow& row : rows)
        index.insert(row.code, row.key);
    return index;
}

Key lookUp(const QHash<quint32, Key>& index, quint32 code)
{
    return index.value(code, Key::Key_Unknown);
}

const QHash<quint32, Key>& scanCodeIndex()
{
    static const QHash<quint32, Key> index = indexByCode(scanCodeRows());
    return index;
}

const QHash<quint32, Key>& virtualKeyIndex()
{
    static const QHash<quint32, Key> index = indexByCode(virtualKeyRows());
    return index;
}

const QHash<quint32, Key>& qtKeyIndex()
{
    static const QHash<quint32, Key> index = indexByCode(qtKeyRows());
    return index;
}

constexpr quint32 kExtendedPrefix = 0xE000;
constexpr quint32 kQtExtendedBit = 0x100;
constexpr quint32 kHookExtendedFlag = 0x01;

} // namespace

// Scan code set 1; extended keys as 0xE000 | code. Pause is 0x45 and NumLock
// 0xE045 (the hook reports them the other way round from the keyboard), and
// Print is 0x54, the code it has together with Alt.
const std::vector<KeyCodeRow>& scanCodeRows()
{
    static const std::vector<KeyCodeRow> rows = buildRows(
        {
            {0x00, K::Key_Unknown},
            {0x1E, K::Key_A}, {0x30, K::Key_B}, {0x2E, K::Key_C}, {0x20, K::Key_D}, {0x12, K::Key_E},
            {0x21, K::Key_F}, {0x22, K::Key_G}, {0x23, K::Key_H}, {0x17, K::Key_I}, {0x24, K::Key_J},
            {0x25, K::Key_K}, {0x26, K::Key_L}, {0x32, K::Key_M}, {0x31, K::Key_N}, {0x18, K::Key_O},
            {0x19, K::Key_P}, {0x10, K::Key_Q}, {0x13, K::Key_R}, {0x1F, K::Key_S}, {0x14, K::Key_T},
            {0x16, K::Key_U}, {0x2F, K::Key_V}, {0x11, K::Key_W}, {0x2D, K::Key_X}, {0x15, K::Key_Y},
            {0x2C, K::Key_Z},
            {0x0B, K::Key_0},
            {0x1C, K::Key_Return}, {0x01, K::Key_Escape}, {0x0E, K::Key_Backspace}, {0x0F, K::Key_Tab},
            {0x39, K::Key_Space}, {0x0C, K::Key_Minus}, {0x0D, K::Key_Equal}, {0x1A, K::Key_BracketLeft},
            {0x1B, K::Key_BracketRight}, {0x2B, K::Key_Backslash}, {0x27, K::Key_Semicolon},
            {0x28, K::Key_Apostrophe}, {0x29, K::Key_QuoteLeft}, {0x33, K::Key_Comma}, {0x34, K::Key_Period},
            {0x35, K::Key_Slash}, {0x3A, K::Key_CapsLock},
            {0x57, K::Key_F11}, {0x58, K::Key_F12},
            {0x54, K::Key_Print}, {0x46, K::Key_ScrollLock}, {0x45, K::Key_Pause},
            {0xE052, K::Key_Insert}, {0xE047, K::Key_Home}, {0xE049, K::Key_PageUp}, {0xE053, K::Key_Delete},
            {0xE04F, K::Key_End}, {0xE051, K::Key_PageDown}, {0xE04D, K::Key_Right}, {0xE04B, K::Key_Left},
            {0xE050, K::Key_Down}, {0xE048, K::Key_Up},
            {0xE045, K::Key_NumLock}, {0xE035, K::Keypad_Slash}, {0x37, K::Keypad_Asterisk},
            {0x4A, K::Keypad_Minus}, {0x4E, K::Keypad_Plus}, {0xE01C, K::Keypad_Enter},
            {0x4F, K::Keypad_1}, {0x50, K::Keypad_2}, {0x51, K::Keypad_3}, {0x4B, K::Keypad_4},
            {0x4C, K::Keypad_5}, {0x4D, K::Keypad_6}, {0x47, K::Keypad_7}, {0x48, K::Keypad_8},
            {0x49, K::Keypad_9}, {0x52, K::Keypad_0}, {0x53, K::Keypad_Delete},
            {0x56, K::Key_VerticalLine}, {0xE05D, K::Key_Menu},
            {0x1D, K::Key_LeftCtrl}, {0xE01D, K::Key_RightCtrl}, {0x2A, K::Key_LeftShift},
            {0x36, K::Key_RightShift}, {0x38, K::Key_LeftAlt}, {0xE038, K::Key_RightAlt},
            {0xE05B, K::Key_Win}, {0xE05C, K::Key_RightGui},
        },
        {
            {K::Key_1, K::Key_9, 0x02},
            {K::Key_F1, K::Key_F10, 0x3B},
        });
    return rows;
}

// Virtual-key codes. Pause has two (VK_CANCEL arrives for Ctrl+Pause); the keypad
// Enter, the ISO extra key and Menu have none.
const std::vector<KeyCodeRow>& virtualKeyRows()
{
    static const std::vector<KeyCodeRow> rows = buildRows(
        {
            {0x30, K::Key_0},
            {0x0D, K::Key_Return}, {0x1B, K::Key_Escape}, {0x08, K::Key_Backspace}, {0x09, K::Key_Tab},
            {0x20, K::Key_Space}, {0xBD, K::Key_Minus}, {0xBB, K::Key_Equal}, {0xDB, K::Key_BracketLeft},
            {0xDD, K::Key_BracketRight}, {0xDC, K::Key_Backslash}, {0xBA, K::Key_Semicolon},
            {0xDE, K::Key_Apostrophe}, {0xC0, K::Key_QuoteLeft}, {0xBC, K::Key_Comma}, {0xBE, K::Key_Period},
            {0xBF, K::Key_Slash}, {0x14, K::Key_CapsLock},
            {0x2C, K::Key_Print}, {0x91, K::Key_ScrollLock}, {0x03, K::Key_Pause}, {0x13, K::Key_Pause},
            {0x2D, K::Key_Insert}, {0x24, K::Key_Home}, {0x21, K::Key_PageUp}, {0x2E, K::Key_Delete},
            {0x23, K::Key_End}, {0x22, K::Key_PageDown}, {0x27, K::Key_Right}, {0x25, K::Key_Left},
            {0x28, K::Key_Down}, {0x26, K::Key_Up},
            {0x90, K::Key_NumLock}, {0x6F, K::Keypad_Slash}, {0x6A, K::Keypad_Asterisk},
            {0x6D, K::Keypad_Minus}, {0x6B, K::Keypad_Plus},
            {0x60, K::Keypad_0}, {0x6E, K::Keypad_Delete},
            {0xA2, K::Key_LeftCtrl}, {0xA3, K::Key_RightCtrl}, {0xA0, K::Key_LeftShift},
            {0xA1, K::Key_RightShift}, {0xA4, K::Key_LeftAlt}, {0xA5, K::Key_RightAlt},
            {0x5B, K::Key_Win}, {0x5C, K::Key_RightGui},
        },
        {
            {K::Key_A, K::Key_Z, 0x41},
            {K::Key_1, K::Key_9, 0x31},
            {K::Key_F1, K::Key_F12, 0x70},
            {K::Keypad_1, K::Keypad_9, 0x61},
        });
    return rows;
}

// Media and browser keys, which Qt reports by key code rather than by scan code.
const std::vector<KeyCodeRow>& qtKeyRows()
{
    static const std::vector<KeyCodeRow> rows = buildRows(
        {
            {Qt::Key_Back, K::Key_BrowserBack},
            {Qt::Key_Forward, K::Key_BrowserForward},
            {Qt::Key_Stop, K::Key_BrowserStop},
            {Qt::Key_Refresh, K::Key_BrowserRefresh},
            {Qt::Key_VolumeDown, K::Key_VolumeDecrease},
            {Qt::Key_VolumeMute, K::Key_Mute},
            {Qt::Key_VolumeUp, K::Key_VolumeIncrease},
            {Qt::Key_MediaPlay, K::Key_PlayPause},
            {Qt::Key_MediaStop, K::Key_StopPlaying},
            {Qt::Key_MediaPrevious, K::Key_Previous},
            {Qt::Key_MediaNext, K::Key_Next},
            {Qt::Key_HomePage, K::Key_BrowserHome},
            {Qt::Key_Favorites, K::Key_BrowserFavorite},
            {Qt::Key_Search, K::Key_BrowserSearch},
            {Qt::Key_LaunchMail, K::Key_Mail},
            {Qt::Key_LaunchMedia, K::Key_MediaPlayer},
            {Qt::Key_Launch0, K::Key_MyPC},
            {Qt::Key_Launch1, K::Key_Calculator},
        },
        {});
    return rows;
}

Key keyFromScanCode(qint32 scanCode)
{
    return lookUp(scanCodeIndex(), static_cast<quint32>(scanCode));
}

Key keyFromQtKey(quint32 qtKey, quint32 nativeScanCode)
{
    const auto it = qtKeyIndex().constFind(qtKey);
    if (it != qtKeyIndex().constEnd())
        return it.value();
    const quint32 scanCode = (nativeScanCode & kQtExtendedBit)
        ? ((nativeScanCode - kQtExtendedBit) | kExtendedPrefix)
        : nativeScanCode;
    return keyFromScanCode(static_cast<qint32>(scanCode));
}

Key keyFromNativeKey(quint32 virtualKey, quint32 scanCode, quint32 flags)
{
    // Codes the hook reports for events that other keys synthesise (such as the
    // Ctrl that AltGr sends); they are no key of their own.
    if (scanCode == 0x21D || scanCode == 0x22A || scanCode == 0x22C)
        return Key::Key_Unknown;

    // With NumLock off the keypad keys arrive with the virtual-key codes of the
    // navigation keys, and Ctrl+Pause arrives with Scroll Lock's scan code; only
    // the extended flag tells them apart.
    const bool extended = flags & kHookExtendedFlag;
    if (!extended && (scanCode == 0x46 || (scanCode >= 0x4F && scanCode <= 0x52)))
        return keyFromScanCode(static_cast<qint32>(scanCode));

    return lookUp(virtualKeyIndex(), virtualKey);
}

} // namespace DeviceKeys
