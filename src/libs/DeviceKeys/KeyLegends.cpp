#include "DeviceKeys/KeyLegends.h"

#include "DeviceKeys/TranslationKeys.h"

#include <map>

namespace KeyLegends {

namespace {

using DeviceKeys::Key;
using DeviceKeys::Layout;
using LegendMap = std::map<Key, QString>;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The legends of a US board, which every other layout starts from. Letters,
// digits and function keys are printed as their names and are not listed.
const LegendMap& commonLegends()
{
    static const LegendMap legends = {
        {Key::Key_Return, text("Enter")},
        {Key::Key_Escape, text("Esc")},
        {Key::Key_Backspace, text("Backspace")},
        {Key::Key_Tab, text("Tab")},
        {Key::Key_Minus, text("-")},
        {Key::Key_Equal, text("=")},
        {Key::Key_BracketLeft, text("[")},
        {Key::Key_BracketRight, text("]")},
        {Key::Key_Backslash, text("\\")},
        {Key::Key_Semicolon, text(";")},
        {Key::Key_Apostrophe, text("'")},
        {Key::Key_QuoteLeft, text("`")},
        {Key::Key_Comma, text(",")},
        {Key::Key_Period, text(".")},
        {Key::Key_Slash, text("/")},
        {Key::Key_CapsLock, text("Caps")},
        {Key::Key_Print, text("PrtSc")},
        {Key::Key_ScrollLock, text("ScrLk")},
        {Key::Key_Pause, text("Pause")},
        {Key::Key_Insert, text("Ins")},
        {Key::Key_Home, text("Home")},
        {Key::Key_PageUp, text("PgUp")},
        {Key::Key_Delete, text("Del")},
        {Key::Key_End, text("End")},
        {Key::Key_PageDown, text("PgDn")},
        {Key::Key_Right, text("→")},
        {Key::Key_Left, text("←")},
        {Key::Key_Down, text("↓")},
        {Key::Key_Up, text("↑")},
        {Key::Key_NumLock, text("Num")},
        {Key::Keypad_Slash, text("/")},
        {Key::Keypad_Asterisk, text("*")},
        {Key::Keypad_Minus, text("-")},
        {Key::Keypad_Plus, text("+")},
        {Key::Keypad_Enter, text("Enter")},
        {Key::Keypad_1, text("1")},
        {Key::Keypad_2, text("2")},
        {Key::Keypad_3, text("3")},
        {Key::Keypad_4, text("4")},
        {Key::Keypad_5, text("5")},
        {Key::Keypad_6, text("6")},
        {Key::Keypad_7, text("7")},
        {Key::Keypad_8, text("8")},
        {Key::Keypad_9, text("9")},
        {Key::Keypad_0, text("0")},
        {Key::Keypad_Delete, text(".")},
        {Key::Key_VerticalLine, text("\\")},
        {Key::Key_Menu, text("Menu")},
        {Key::Key_Fn, text("Fn")},
        {Key::Key_Yen, text("¥")},
        {Key::Key_Backslash2, text("\\")},
        {Key::Key_Muhenkan, text("無変換")},
        {Key::Key_Henkan, text("変換")},
        {Key::Key_Hiragana_Katakana, text("かな")},
        {Key::Key_LeftCtrl, text("Ctrl")},
        {Key::Key_RightCtrl, text("Ctrl")},
        {Key::Key_LeftShift, text("Shift")},
        {Key::Key_RightShift, text("Shift")},
        {Key::Key_LeftAlt, text("Alt")},
        {Key::Key_RightAlt, text("Alt")},
        {Key::Key_Win, text("Win")},
        {Key::Key_RightGui, text("Win")},
    };
    return legends;
}

// German boards: their own letters and symbols in the US positions, German
// words for the editing and control keys, arrows for the shift, caps, enter,
// backspace and tab keys.
const LegendMap& germanLegends()
{
    static const LegendMap legends = {
        {Key::Key_Y, text("Z")},
        {Key::Key_Z, text("Y")},
        {Key::Key_QuoteLeft, text("^")},
        {Key::Key_Minus, text("ß")},
        {Key::Key_Equal, text("´")},
        {Key::Key_BracketLeft, text("Ü")},
        {Key::Key_BracketRight, text("+")},
        {Key::Key_Semicolon, text("Ö")},
        {Key::Key_Apostrophe, text("Ä")},
        {Key::Key_Backslash, text("#")},
        {Key::Key_Slash, text("-")},
        {Key::Key_VerticalLine, text("<")},
        {Key::Key_Return, text("↵")},
        {Key::Key_Backspace, text("⟵")},
        {Key::Key_Tab, text("↹")},
        {Key::Key_CapsLock, text("⇪")},
        {Key::Key_LeftShift, text("⇧")},
        {Key::Key_RightShift, text("⇧")},
        {Key::Key_LeftCtrl, text("Strg")},
        {Key::Key_RightCtrl, text("Strg")},
        {Key::Key_RightAlt, text("Alt Gr")},
        {Key::Key_Print, text("Druck")},
        {Key::Key_ScrollLock, text("Rollen")},
        {Key::Key_Insert, text("Einfg")},
        {Key::Key_Home, text("Pos1")},
        {Key::Key_PageUp, text("Bild↑")},
        {Key::Key_Delete, text("Entf")},
        {Key::Key_End, text("Ende")},
        {Key::Key_PageDown, text("Bild↓")},
        {Key::Keypad_Delete, text(",")},
    };
    return legends;
}

// Japanese (JIS) boards: their symbols in the US positions and the half-width
// key; the rest as on a US board.
const LegendMap& japaneseLegends()
{
    static const LegendMap legends = {
        {Key::Key_QuoteLeft, text("半/全")},
        {Key::Key_Equal, text("^")},
        {Key::Key_BracketLeft, text("@")},
        {Key::Key_BracketRight, text("[")},
        {Key::Key_Apostrophe, text(":")},
        {Key::Key_Backslash, text("]")},
    };
    return legends;
}

// Korean boards print the US legends.
const LegendMap* layoutLegends(Layout layout)
{
    switch (layout) {
    case Layout::DE:
        return &germanLegends();
    case Layout::JP:
        return &japaneseLegends();
    default:
        return nullptr;
    }
}

// The mouse buttons by the numbers games and mouse software give them.
const LegendMap& shortLegends()
{
    static const LegendMap legends = {
        {Key::MouseLeftButton, text("M1")},    {Key::MouseRightButton, text("M2")},
        {Key::MouseMiddleButton, text("M3")},  {Key::MouseBackButton, text("M4")},
        {Key::MouseForwardButton, text("M5")}, {Key::MouseProfileButton, text("P")},
        {Key::MouseDPIButton, text("DPI")},
    };
    return legends;
}

bool printsItsName(Key key)
{
    const auto value = static_cast<qint32>(key);
    const auto inRange = [value](Key first, Key last) {
        return value >= static_cast<qint32>(first) && value <= static_cast<qint32>(last);
    };
    return inRange(Key::Key_A, Key::Key_Z) || inRange(Key::Key_1, Key::Key_0) || inRange(Key::Key_F1, Key::Key_F12);
}

} // namespace

QString legend(Key key, Layout layout)
{
    if (const LegendMap* own = layoutLegends(layout)) {
        const auto it = own->find(key);
        if (it != own->end())
            return it->second;
    }
    const auto it = commonLegends().find(key);
    if (it != commonLegends().end())
        return it->second;
    return printsItsName(key) ? TranslationKeys::enumeratorTail(key) : QString();
}

QString shortLegend(Key key, Layout layout)
{
    const auto it = shortLegends().find(key);
    return it != shortLegends().end() ? it->second : legend(key, layout);
}

} // namespace KeyLegends
