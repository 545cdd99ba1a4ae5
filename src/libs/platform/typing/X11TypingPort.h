#pragma once

// Typing on an X11 desktop. Key transitions go through XTest, into whichever
// window has the focus. The layout is the server's keymap in its current group,
// read through xkbcommon at the start of each text.
//
// A character that no key gives with no modifier or Shift alone is typed on a
// spare keycode (one with no symbols) bound to the character's keysym for the
// time of the keystroke. Clients read the keymap when they handle the mapping
// change, which may be well after the keystroke reached the server, so a
// binding stays in place for kRestoreDelay after the last text and is undone
// then, or when the port goes. Bindings are reused by later characters and
// never show up as keys of the layout.
//
// Main thread only (the restore runs on a timer).

#include "platform/typing/TypingPort.h"
#include "platform/typing/X11Keyboard.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <map>
#include <vector>

namespace Typing {

class X11TypingPort final : public TypingPort
{
public:
    static constexpr std::chrono::milliseconds kRestoreDelay{2000};

    X11TypingPort();
    ~X11TypingPort() override;

    // An empty text when the display and its XTest and XKB extensions are there,
    // else why not. readLayout opens again a connection that broke.
    QString open();

    void readLayout() override;
    std::optional<CharacterKey> keyOfCharacter(char32_t codePoint) const override;
    std::optional<KeyCode> namedKey(NamedKey key) const override;
    std::vector<bool> keysDown(const std::vector<KeyCode>& keys) override;
    bool sendKey(KeyCode key, bool pressed) override;
    bool sendCharacter(char32_t codePoint, bool pressed) override;
    void endText() override;

private:
    struct Binding
    {
        char32_t codePoint = 0;
        quint64 lastUse = 0;
    };

    // The keycode bound to the character, binding a spare one when needed; 0 when none is left.
    KeyCode bind(char32_t codePoint);
    bool setKeysym(KeyCode key, quint32 keysym);
    void restoreBindings();

    X11Keyboard m_keyboard;
    bool m_hasXTest = false;
    X11Layout m_layout;
    std::map<KeyCode, Binding> m_bindings;
    quint64 m_useCounter = 0;

    QTimer m_restoreTimer;
};

} // namespace Typing
