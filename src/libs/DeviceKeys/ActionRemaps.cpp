#include "DeviceKeys/ActionRemaps.h"

#include "kits/log/Log.h"

LOG_MODULE("ActionRemaps");

namespace ActionRemaps {

namespace {

using DeviceKeys::Key;
using DeviceKeys::MediaKey;
using AP = ActionParameters;

// keyToCode removes these again: modifiers are stored as their HID modifier bit
// plus 0x75, mouse buttons as their button bit plus 0x70.
constexpr quint8 kModifierOffset = 0x75;
constexpr quint8 kMouseButtonOffset = 0x70;

KeyCodeTable buildKeyCodeTable()
{
    KeyCodeTable table = {
        {Key::Key_Unknown, 0x02},
        {Key::Key_Vorlan, 0x00},
        {Key::Key_Fn, 0x00},
        {Key::Key_LeftCtrl, 0x76},
        {Key::Key_RightCtrl, 0x85},
        {Key::Key_LeftShift, 0x77},
        {Key::Key_RightShift, 0x95},
        {Key::Key_LeftAlt, 0x79},
        {Key::Key_RightAlt, 0xB5},
        {Key::Key_Win, 0x7D},
        {Key::Key_RightGui, 0xF5},
        {Key::MouseNoButton, 0x70},
        {Key::MouseLeftButton, 0x71},
        {Key::MouseRightButton, 0x72},
        {Key::MouseDPIButton, 0x73},
        {Key::MouseMiddleButton, 0x74},
        {Key::MouseProfileButton, 0x75},
        {Key::MouseBackButton, 0x78},
        {Key::MouseForwardButton, 0x80},
        {Key::MouseTaskButton, 0x90},
        {Key::MouseExtraButton4, 0xB0},
        {Key::MouseExtraButton5, 0xF0},
    };
    // The keyboard keys follow the HID keyboard usages: "a" (0x04) to "\" (0x31),
    // then ";" (0x33) to Menu (0x65), skipping the non-US "#" usage 0x32.
    for (int key = int(Key::Key_A); key <= int(Key::Key_Backslash); ++key)
        table[Key(key)] = quint8(key + 2);
    for (int key = int(Key::Key_Semicolon); key <= int(Key::Key_Menu); ++key)
        table[Key(key)] = quint8(key + 3);
    // Media keys go through the consumer usages instead.
    for (int key = int(Key::mediaStart); key <= int(Key::mediaEnd); ++key)
        table[Key(key)] = 0x00;
    return table;
}

} // namespace

const KeyCodeTable& keyCodeTable()
{
    static const KeyCodeTable table = buildKeyCodeTable();
    return table;
}

const MediaUsageTable& mediaUsageTable()
{
    static const MediaUsageTable table = {
        {MediaKey::MediaPlayer, 0x0183},     // AL Consumer Control Configuration
        {MediaKey::PlayStop, 0x00CD},        // Play/Pause
        {MediaKey::StopPlaying, 0x00B7},     // Stop
        {MediaKey::Previous, 0x00B6},        // Scan Previous Track
        {MediaKey::Next, 0x00B5},            // Scan Next Track
        {MediaKey::VolumeDecrease, 0x00EA},  // Volume Decrement
        {MediaKey::VolumeIncrease, 0x00E9},  // Volume Increment
        {MediaKey::Mute, 0x00E2},            // Mute
        {MediaKey::BrowserHome, 0x0223},     // AC Home
        {MediaKey::BrowserRefresh, 0x0227},  // AC Refresh
        {MediaKey::BrowserStop, 0x0226},     // AC Stop
        {MediaKey::BrowserBack, 0x0224},     // AC Back
        {MediaKey::BrowserForward, 0x0225},  // AC Forward
        {MediaKey::BrowserFavorite, 0x022A}, // AC Bookmarks
        {MediaKey::BrowserSearch, 0x0221},   // AC Search
        {MediaKey::MyPC, 0x0194},            // AL Local Machine Browser
        {MediaKey::Calculator, 0x0192},      // AL Calculator
        {MediaKey::Mail, 0x018A},            // AL Email Reader
        {MediaKey::Disabled, 0x0000},        // Unassigned
    };
    return table;
}

const KnobCodeTable& knobCodeTable()
{
    static const KnobCodeTable table = {
        {MediaKey::Knob_VolumeDecrease, 0x01D0},
        {MediaKey::Knob_VolumeIncrease, 0x02D0},
        {MediaKey::Knob_SwitchScreen, 0x03D0},
        {MediaKey::Knob_Mute, 0x04D0},
    };
    return table;
}

// Bit 7 marks a press; the low bits tell mouse (0x01), modifier (0x09) and key (0x0A).
const KeyEventTable& keyEventTable()
{
    static const KeyEventTable table = {
        {AP::MousePress, 0x81},
        {AP::MouseRelease, 0x01},
        {AP::KeyPress, 0x8A},
        {AP::KeyRelease, 0x0A},
        {AP::ModifierKeyPress, 0x89},
        {AP::ModifierKeyRelease, 0x09},
    };
    return table;
}

const MonitorEventTable& monitorEventTable()
{
    static const MonitorEventTable table = {
        {AP::Press, 0x09},
        {AP::Press, 0x01},
        {AP::StringAssigned, 0x07},
        {AP::ConfirmStringAssigned, 0x0C},
        {AP::Release, 0x0A},
        {AP::Release, 0x02},
        {AP::FnKeyPress, 0x04},
        {AP::FnKeyRelease, 0x00},
    };
    return table;
}

const ActionTypeTable& keyboardActionTable()
{
    static const ActionTypeTable table = {
        {AP::Map, 0x20},
        {AP::Macro, 0x70},
        {AP::Text, 0xA1},
        {AP::Media, 0x30},
    };
    return table;
}

const ActionTypeTable& mouseActionTable()
{
    static const ActionTypeTable table = {
        {AP::Map, 0x10},
        {AP::Macro, 0x70},
        {AP::Text, 0xA1},
        {AP::Media, 0x30},
    };
    return table;
}

const MouseButtonActionTable& mouseButtonActionTable()
{
    static const MouseButtonActionTable table = {
        {Key::MouseDPIButton, 0x13},
        {Key::MouseTaskButton, 0xA0},
    };
    return table;
}

quint16 mediaKeyToUsage(MediaKey mediaKey)
{
    return valueByKey(mediaUsageTable(), mediaKey, quint16(0));
}

std::optional<MediaKey> mediaKeyFromUsage(quint16 usage)
{
    return keyByValue(mediaUsageTable(), usage);
}

quint16 knobKeyToCode(MediaKey mediaKey)
{
    return valueByKey(knobCodeTable(), mediaKey, quint16(0));
}

std::optional<ActionParameters::MonitorKeyEvent> monitorKeyEventFromCode(quint8 code)
{
    return keyByValue(monitorEventTable(), code);
}

quint8 keyEventToCode(ActionParameters::KeyEvent event)
{
    return valueByKey(keyEventTable(), event, quint8(0));
}

quint8 keyToCode(Key key)
{
    const quint8 code = valueByKey(keyCodeTable(), key, quint8(0));
    const auto value = static_cast<qint32>(key);
    if (value <= static_cast<qint32>(Key::Key_Menu))
        return code;
    if (value <= static_cast<qint32>(Key::modEnd))
        return quint8(code - kModifierOffset);
    return quint8(code - kMouseButtonOffset);
}

std::optional<Key> keyFromMouseButton(Qt::MouseButton button)
{
    return keyByValue(keyCodeTable(), quint8(kMouseButtonOffset + static_cast<quint32>(button)));
}

quint8 actionToCode(ActionParameters::Type type, DeviceInfoParameters::DeviceType deviceType, Key key)
{
    if (deviceType == DeviceInfoParameters::Mouse) {
        if (type == AP::Map) {
            const auto it = mouseButtonActionTable().find(key);
            if (it != mouseButtonActionTable().end())
                return it->second;
        }
        return valueByKey(mouseActionTable(), type, quint8(0));
    }
    return valueByKey(keyboardActionTable(), type, quint8(0));
}

} // namespace ActionRemaps
