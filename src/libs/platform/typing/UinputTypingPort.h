#pragma once

// Typing through a kernel virtual keyboard, for a Wayland session: the key
// events reach every program, native Wayland ones too, where XTest reaches
// only the programs running through XWayland.
//
// The layout is the compositor's keymap as XWayland mirrors it (read at the
// start of each text); its keycodes are the kernel's plus 8. Held keys are
// told by XWayland too, which knows them while one of its programs has the
// focus.
//
// The compositor's keymap cannot be changed from here, so a character that no
// key gives with no modifier or Shift alone is typed through the Unicode input
// method: Ctrl+Shift+U, the character's code in hexadecimal, Space. GTK
// programs and IBus understand it; elsewhere such a character is lost.
//
// Keys are the kernel's key codes. Main thread only.

#include "platform/typing/TypingPort.h"
#include "platform/typing/UinputKeyboard.h"
#include "platform/typing/X11Keyboard.h"

#include <map>
#include <memory>

namespace Typing {

class UinputTypingPort final : public TypingPort
{
public:
    explicit UinputTypingPort(std::unique_ptr<KeyEventSink> device);
    ~UinputTypingPort() override;

    // A port with a new kernel virtual keyboard made at the path, once the X
    // server shows the layout (a device made without it would serve nothing).
    // Null when either step fails, with why in whyNot.
    static std::shared_ptr<UinputTypingPort> create(const char* path, QString* whyNot);

    // An empty text when the X server that shows the layout is there, else why not.
    QString open();

    void readLayout() override;
    std::optional<CharacterKey> keyOfCharacter(char32_t codePoint) const override;
    std::optional<KeyCode> namedKey(NamedKey key) const override;
    std::vector<bool> keysDown(const std::vector<KeyCode>& keys) override;
    bool sendKey(KeyCode key, bool pressed) override;
    bool sendCharacter(char32_t codePoint, bool pressed) override;

private:
    bool tap(KeyCode key);
    // A character of the input method's sequence: as the layout gives it, or
    // on the key of a US layout that carries it.
    bool typeLatin(char latin, KeyCode usKey);

    std::unique_ptr<KeyEventSink> m_device;
    X11Keyboard m_keyboard;
    std::map<char32_t, CharacterKey> m_characters;
    std::map<NamedKey, KeyCode> m_namedKeys;
};

} // namespace Typing
