#pragma once

// Types a text into the window that has the keyboard focus, as if it were typed
// on a keyboard. Every character that the layout in use gives with no modifier
// or with Shift alone is typed as its key, with Shift around it where needed;
// a line feed is typed as Enter; every other character is sent as a character
// event of its own.
//
// Before typing it waits until no modifier key is held, releasing those it
// finds held, so that a text triggered from a key chord is not typed as
// shortcuts. The Shift it presses itself is released on every way out, an
// error included; modifiers the user held are not pressed again afterwards.
//
// typeText blocks its thread while it waits and types. It logs nothing: errors
// leave as exceptions, std::invalid_argument for a text that cannot be typed
// ("Typing a null character is not possible", "Bad character: " n, "Key code "
// n " not supported") and std::runtime_error for a system that does not take
// it ("SendInput error", "Modifier key not released", a port that cannot type
// at all). Characters typed before an error stay typed.

#include "platform/typing/TypingPort.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class TextTyper
{
public:
    struct Settings
    {
        // Wait for all modifiers to be up before typing.
        bool waitForModifierRelease = true;
        // While waiting, send key-up events for the modifiers found held.
        bool releaseHeldModifiers = true;
        std::chrono::milliseconds modifierReleaseTimeout{10000};
        // The pause between two looks at the held modifiers.
        std::chrono::milliseconds probeStep{100};
    };

    // Modifier flags.
    enum Modifier : quint8 {
        Ctrl = 0x01,
        Alt = 0x02,
        Shift = 0x04,
        Win = 0x08,
        Right = 0x10, // a right-hand modifier is meant or held
        Left = 0x20,  // a left-hand modifier is held
    };

    // The desktop's port, shared with the other typers of the process.
    TextTyper();
    explicit TextTyper(std::shared_ptr<Typing::TypingPort> port);
    TextTyper(std::shared_ptr<Typing::TypingPort> port, const Settings& settings);
    ~TextTyper();

    const Settings& settings() const { return m_settings; }

    void typeText(const std::u32string& text);

private:
    struct KeyCombination
    {
        Typing::KeyCode key = 0;
        quint8 modifiers = 0;
    };

    std::optional<KeyCombination> combinationOf(char32_t codePoint) const;
    void waitForModifiers();
    quint8 heldModifiers();
    // Presses or releases each modifier of the flags, in the typer's modifier order.
    void sendModifiers(quint8 flags, bool pressed);
    void sendTransition(char32_t codePoint, std::optional<Typing::KeyCode> key, bool pressed);
    Typing::KeyCode keyOf(Typing::NamedKey key) const;
    // Releases the typer's own modifiers on the way out of an error; a failure
    // here cannot be told to anyone and does not hide the first error.
    void releaseQuietly(quint8 flags) noexcept;

    std::shared_ptr<Typing::TypingPort> m_port;
    Settings m_settings;
};
