#include "DeviceKeys/TranslationKeys.h"

#include "kits/log/Log.h"

#include <map>

LOG_MODULE("TranslationKeys");

namespace TranslationKeys {

namespace {

using DeviceKeys::Key;
using DeviceKeys::Layout;
using NameMap = std::map<Key, QString>;

// Names that differ from the tail of the enumerator name. Every key not listed
// here is named by that tail ("Key_Return" is "Return", "Key_F11" is "F11").
const NameMap& commonNames()
{
    static const NameMap names = {
        {Key::Keypad_Slash, QStringLiteral("Slash Pad")},
        {Key::Keypad_Asterisk, QStringLiteral("Asterisk Pad")},
        {Key::Keypad_Minus, QStringLiteral("Minus Pad")},
        {Key::Keypad_Plus, QStringLiteral("Plus Pad")},
        {Key::Keypad_Enter, QStringLiteral("Enter Pad")},
        {Key::Keypad_1, QStringLiteral("1 Pad")},
        {Key::Keypad_2, QStringLiteral("2 Pad")},
        {Key::Keypad_3, QStringLiteral("3 Pad")},
        {Key::Keypad_4, QStringLiteral("4 Pad")},
        {Key::Keypad_5, QStringLiteral("5 Pad")},
        {Key::Keypad_6, QStringLiteral("6 Pad")},
        {Key::Keypad_7, QStringLiteral("7 Pad")},
        {Key::Keypad_8, QStringLiteral("8 Pad")},
        {Key::Keypad_9, QStringLiteral("9 Pad")},
        {Key::Keypad_0, QStringLiteral("0 Pad")},
        {Key::Keypad_Delete, QStringLiteral("Delete Pad")},
        {Key::Key_VerticalLine, QStringLiteral("Vertical Line")},
        {Key::Key_Yen, QString(QChar(0x00A5))},
        {Key::Key_Backslash2, QStringLiteral("Backslash")},
        {Key::Key_Muhenkan, QStringLiteral("No Conversion")},
        {Key::Key_Henkan, QStringLiteral("Conversion")},
        {Key::Key_Hiragana_Katakana, QStringLiteral("Kana")},
        {Key::Key_VolumeIncrease, QStringLiteral("Volume Increase")},
        {Key::Key_VolumeDecrease, QStringLiteral("Volume Decrease")},
        {Key::Key_MediaPlayer, QStringLiteral("Media Player")},
        {Key::Key_StopPlaying, QStringLiteral("Stop Playing")},
        {Key::Key_BrowserHome, QStringLiteral("Browser Home")},
        {Key::Key_BrowserRefresh, QStringLiteral("Browser Refresh")},
        {Key::Key_BrowserStop, QStringLiteral("Browser Stop")},
        {Key::Key_BrowserBack, QStringLiteral("Browser Back")},
        {Key::Key_BrowserForward, QStringLiteral("Browser Forward")},
        {Key::Key_BrowserFavorite, QStringLiteral("Browser Favorite")},
        {Key::Key_BrowserSearch, QStringLiteral("Browser Search")},
        {Key::Key_MyPC, QStringLiteral("My PC")},
        {Key::Key_KnobLeft, QStringLiteral("Knob Left")},
        {Key::Key_KnobRight, QStringLiteral("Knob Right")},
        {Key::Key_KnobPress, QStringLiteral("Knob Press")},
        {Key::Key_KnobLongPress, QStringLiteral("Knob Long Press")},
        {Key::MouseNoButton, QStringLiteral("No Button")},
        {Key::MouseLeftButton, QStringLiteral("Left Button")},
        {Key::MouseRightButton, QStringLiteral("Right Button")},
        {Key::MouseDPIButton, QStringLiteral("DPI")},
        {Key::MouseMiddleButton, QStringLiteral("Middle Button")},
        {Key::MouseBackButton, QStringLiteral("Back Button")},
        {Key::MouseForwardButton, QStringLiteral("Forward Button")},
        {Key::MouseTaskButton, QStringLiteral("Task Button")},
        {Key::MouseExtraButton4, QStringLiteral("ExtraButton4")},
        {Key::MouseExtraButton5, QStringLiteral("ExtraButton5")},
        {Key::MouseWheelLeft, QStringLiteral("Wheel Left")},
        {Key::MouseWheelRight, QStringLiteral("Wheel Right")},
    };
    return names;
}

// German boards: the keys named by what a DE layout prints in the US position.
const NameMap& germanNames()
{
    static const NameMap names = {
        {Key::Key_Y, QStringLiteral("Z")},
        {Key::Key_Z, QStringLiteral("Y")},
        {Key::Key_QuoteLeft, QStringLiteral("Caret")},
        {Key::Key_Minus, QStringLiteral("SharpS")},
        {Key::Key_Equal, QStringLiteral("Apostrophe")},
        {Key::Key_BracketLeft, QStringLiteral("UmlautU")},
        {Key::Key_BracketRight, QStringLiteral("Plus")},
        {Key::Key_Semicolon, QStringLiteral("UmlautO")},
        {Key::Key_Apostrophe, QStringLiteral("UmlautA")},
        {Key::Key_Backslash, QStringLiteral("Hashtag")},
        {Key::Key_Slash, QStringLiteral("Minus")},
        {Key::Key_VerticalLine, QStringLiteral("<")},
    };
    return names;
}

const NameMap& japaneseNames()
{
    static const NameMap names = {
        {Key::Key_QuoteLeft, QStringLiteral("Mode Switch")},
        {Key::Key_Equal, QStringLiteral("Caret")},
        {Key::Key_BracketLeft, QStringLiteral("@")},
        {Key::Key_BracketRight, QStringLiteral("BracketLeft")},
        {Key::Key_Apostrophe, QStringLiteral(":")},
        {Key::Key_Backslash, QStringLiteral("BracketRight")},
    };
    return names;
}

// US and KR boards use the common names only.
const NameMap* layoutNames(Layout layout)
{
    switch (layout) {
    case Layout::DE:
        return &germanNames();
    case Layout::JP:
        return &japaneseNames();
    default:
        return nullptr;
    }
}

} // namespace

QString enumeratorTail(Key key)
{
    const QString name = DeviceKeys::keyName(key);
    return name.mid(name.lastIndexOf(QLatin1Char('_')) + 1);
}

QString translateKeyName(Key key, Layout layout)
{
    LOG_DEBUG << "Translation of " << key << " into " << Log::raw(DeviceKeys::layoutName(layout));

    if (const NameMap* own = layoutNames(layout)) {
        const auto it = own->find(key);
        if (it != own->end())
            return it->second;
    }
    const auto it = commonNames().find(key);
    if (it != commonNames().end())
        return it->second;
    return enumeratorTail(key);
}

} // namespace TranslationKeys
