#pragma once

// What the text typer needs of the desktop: the key that gives a character in
// the keyboard layout in use, key transitions, which keys are held, and a
// transition of a character that no key of the layout gives.
//
// Keys are the port's own numbers (X keycodes on Linux). A port is used by one
// thread at a time; every call may block for a round trip to the system.

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

namespace Typing {

using KeyCode = quint32;

// The keys the typer presses by name.
enum class NamedKey : int {
    Enter = 0,
    LeftWin,
    RightWin,
    LeftShift,
    RightShift,
    LeftAlt,
    RightAlt,
    LeftCtrl,
    RightCtrl,
};

// What a character needs of the layout in use.
struct CharacterKey
{
    enum class Modifiers {
        None,  // the key alone
        Shift, // the key with Shift
        Other, // the key with Ctrl, Alt, AltGr or a lock: not typed as this key
    };

    KeyCode key = 0;
    Modifiers modifiers = Modifiers::None;

    bool operator==(const CharacterKey& other) const { return key == other.key && modifiers == other.modifiers; }
};

class TypingPort
{
public:
    virtual ~TypingPort() = default;

    // Takes the keyboard layout in use now; the typer calls it once at the start
    // of each text, and the look-ups below answer from it. Raises
    // std::runtime_error when the port cannot type at all.
    virtual void readLayout() = 0;
    // The key that gives the character; none when no key of the layout does.
    virtual std::optional<CharacterKey> keyOfCharacter(char32_t codePoint) const = 0;
    // None when the layout has no such key.
    virtual std::optional<KeyCode> namedKey(NamedKey key) const = 0;

    // Whether each of the keys is held down now, in the order given.
    virtual std::vector<bool> keysDown(const std::vector<KeyCode>& keys) = 0;

    // False when the system did not take the transition.
    virtual bool sendKey(KeyCode key, bool pressed) = 0;
    // A character that no key of the layout gives; false when not taken.
    virtual bool sendCharacter(char32_t codePoint, bool pressed) = 0;

    // The text has ended, whichever way.
    virtual void endText() {}
};

// The port of the desktop, shared by every typer of the process (one
// connection and one view of the keymap per display) and gone with the last
// of them. On a Wayland session, the kernel virtual keyboard where one can be
// made (XWayland shows the layout, /dev/uinput opens, the device is made);
// else the X11 port where a display is reachable; otherwise a port that types
// nothing, whose readLayout raises, after one Warning for the process. Each
// choice is logged once. Main thread only.
std::shared_ptr<TypingPort> platformTypingPort();

// Why the platform port does not type through a kernel virtual keyboard,
// empty when it does: how the last try at making one for it ended, or a try
// made now when there was none yet (a device made only for this is gone
// again). Main thread only.
QString uinputUnusable();

} // namespace Typing
