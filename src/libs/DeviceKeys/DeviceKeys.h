#pragma once

// The program's vocabulary for keys and buttons. Stored settings and layout files
// write these values by their enumerator names, so the names are a file format:
// never rename an enumerator, and declare every alias after the key it shares its
// value with, so that the name of each value stays the key's own name.

#include <QObject>
#include <QPolygonF>
#include <QString>

#include <optional>

namespace Log {
class Record;
}

namespace DeviceKeys {
Q_NAMESPACE

enum class Key : qint32 {
    // Keyboard keys
    Key_Unknown = 0,
    FIRST = Key_Unknown,
    kbStart = Key_Unknown,
    Key_Vorlan = 1,
    Key_A = 2, Key_B, Key_C, Key_D, Key_E, Key_F, Key_G, Key_H, Key_I, Key_J, Key_K, Key_L, Key_M,
    Key_N, Key_O, Key_P, Key_Q, Key_R, Key_S, Key_T, Key_U, Key_V, Key_W, Key_X, Key_Y, Key_Z,
    Key_1 = 28, Key_2, Key_3, Key_4, Key_5, Key_6, Key_7, Key_8, Key_9,
    Key_0 = 37,
    Key_Return = 38,
    Key_Escape,
    Key_Backspace,
    Key_Tab,
    Key_Space,
    Key_Minus,
    Key_Equal,
    Key_BracketLeft,
    Key_BracketRight,
    Key_Backslash,
    Key_Semicolon = 48,
    Key_Apostrophe,
    Key_QuoteLeft,
    Key_Comma,
    Key_Period,
    Key_Slash,
    Key_CapsLock,
    Key_F1 = 55, Key_F2, Key_F3, Key_F4, Key_F5, Key_F6, Key_F7, Key_F8, Key_F9, Key_F10, Key_F11, Key_F12,
    Key_Print = 67,
    Key_ScrollLock,
    Key_Pause,
    Key_Insert,
    Key_Home,
    Key_PageUp,
    Key_Delete,
    Key_End,
    Key_PageDown,
    Key_Right,
    Key_Left,
    Key_Down,
    Key_Up,
    Key_NumLock = 80,
    Keypad_Slash,
    Keypad_Asterisk,
    Keypad_Minus,
    Keypad_Plus,
    Keypad_Enter,
    Keypad_1 = 86, Keypad_2, Keypad_3, Keypad_4, Keypad_5, Keypad_6, Keypad_7, Keypad_8, Keypad_9,
    Keypad_0 = 95,
    Keypad_Delete,
    Key_VerticalLine = 97, // the extra key of ISO boards
    Key_Menu,
    Key_Fn,
    Key_Yen = 100,
    Key_Backslash2,
    Key_Muhenkan,
    Key_Henkan,
    Key_Hiragana_Katakana = 104,
    kbEnd = Key_Hiragana_Katakana,

    // Media and browser keys
    Key_Calculator = 105,
    mediaStart = Key_Calculator,
    Key_Previous,
    Key_PlayPause,
    Key_Next,
    Key_Mute,
    Key_VolumeIncrease,
    Key_VolumeDecrease,
    Key_MediaPlayer,
    Key_StopPlaying,
    Key_BrowserHome,
    Key_BrowserRefresh,
    Key_BrowserStop,
    Key_BrowserBack,
    Key_BrowserForward,
    Key_BrowserFavorite,
    Key_BrowserSearch,
    Key_MyPC,
    Key_Mail,
    Key_Disabled = 123, // the assignment that disables a key
    mediaEnd = Key_Disabled,

    // Modifiers
    Key_LeftCtrl = 124,
    modStart = Key_LeftCtrl,
    Key_RightCtrl,
    Key_LeftShift,
    Key_RightShift,
    Key_LeftAlt,
    Key_RightAlt,
    Key_Win,
    Key_RightGui = 131,
    modEnd = Key_RightGui,

    // Knob actions
    Key_KnobLeft = 132,
    Key_KnobRight,
    Key_KnobPress,
    Key_KnobLongPress = 135,

    // Mouse buttons
    MouseNoButton = 136,
    mouseStart = MouseNoButton,
    MouseLeftButton,
    MouseRightButton,
    MouseDPIButton,
    MouseMiddleButton,
    MouseProfileButton,
    MouseBackButton,
    MouseForwardButton,
    MouseTaskButton,
    MouseExtraButton4,
    MouseExtraButton5,
    MouseWheelLeft,
    MouseWheelRight = 148,
    mouseEnd = MouseWheelRight,
    LAST = MouseWheelRight,
};
Q_ENUM_NS(Key)

enum class MediaKey : qint32 {
    MediaPlayer = 0,
    PlayStop,
    StopPlaying,
    Previous,
    Next,
    VolumeDecrease,
    VolumeIncrease,
    Mute,
    BrowserHome,
    BrowserRefresh,
    BrowserStop,
    BrowserBack,
    BrowserForward,
    BrowserFavorite,
    BrowserSearch,
    MyPC,
    Calculator,
    Mail,
    Disabled = 18,
    Knob_VolumeDecrease = 19,
    knobStart = Knob_VolumeDecrease,
    Knob_VolumeIncrease,
    Knob_SwitchScreen,
    Knob_Mute = 22,
    knobEnd = Knob_Mute,
};
Q_ENUM_NS(MediaKey)

enum class Layout : qint32 {
    US = 0,
    DE = 1,
    KR = 2,
    JP = 3,
    Default = US,
};
Q_ENUM_NS(Layout)

// The symbol drawn on a key of the device picture.
enum class Icon : qint32 {
    None = 0,
    LeftArrow = 1,
    RightArrow = 2,
    Default = None,
};
Q_ENUM_NS(Icon)

// The direction of the colour gradient drawn on a key.
enum class GradientDirection : qint32 {
    UpToDown = 0,
    DownToUp = 1,
    RightToLeft = 2,
    LeftToRight = 3,
    Default = UpToDown,
};
Q_ENUM_NS(GradientDirection)

// One outline of a key on the device picture.
using KeyRegion = QPolygonF;

constexpr int kKeyCount = 149; // Key_Unknown .. MouseWheelRight
constexpr int kMediaKeyCount = 23;
constexpr int kLayoutCount = 4;

// The enumerator name of a key ("Key_Space"); the empty text for a value without one.
QString keyName(Key key);
// The enumerator names of the other enumerations, for messages and look-ups.
QString layoutName(Layout layout);

// Looks a name up among the enumerator names (aliases included), exactly and case-sensitively.
std::optional<Key> keyFromName(const QByteArray& name);
std::optional<Icon> iconFromName(const QByteArray& name);
std::optional<GradientDirection> gradientDirectionFromName(const QByteArray& name);

bool isValidKey(qint64 value);
bool isValidIcon(qint64 value);
bool isValidGradientDirection(qint64 value);

// The media-key table, the only link between MediaKey and Key.
// Key_Unknown for a value without a row.
Key mediaKeyToKey(MediaKey mediaKey);
// The lowest media key whose row holds the key; nothing for a key without a row.
std::optional<MediaKey> keyToMediaKey(Key key);

// Registers Info, KeyRegion and their containers with the meta-type system under
// the names QML and queued connections see. Safe to call more than once.
void registerMetaTypes();

// A key in a log record is written as its enumerator name.
Log::Record& operator<<(Log::Record& record, Key key);

} // namespace DeviceKeys
