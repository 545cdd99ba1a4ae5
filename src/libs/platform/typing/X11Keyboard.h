#pragma once

// The core keyboard of the X server named by DISPLAY, as xkbcommon reads it:
// the layout in its current group, and which keys are held. On a Wayland
// session that server is XWayland, whose keymap is the compositor's, with the
// same keycodes (the kernel's key codes plus 8).
//
// One thread at a time.

#include "platform/desktop/X11Connection.h"
#include "platform/typing/TypingPort.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

struct xkb_context;

namespace Typing {

// XTest and the core protocol take 8-bit keycodes.
constexpr KeyCode kMaxX11KeyCode = 255;

struct X11Layout
{
    // The fewest modifiers win, then the lowest keycode.
    std::map<char32_t, CharacterKey> characters;
    std::map<NamedKey, KeyCode> namedKeys;
    // Keycodes with no symbols at all, highest first.
    std::vector<KeyCode> spareKeys;
};

class X11Keyboard
{
public:
    X11Keyboard();
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // An empty text when the display and its XKB extension are there, else why
    // not. Keeps a connection that works; opens again one that broke.
    QString open();
    bool isUsable() const;
    Desktop::X11Connection& connection() { return m_x11; }

    // The layout now. A key for which keepAside (keycode, the key's single
    // first-level keysym or 0) answers true is left out of it. Raises
    // std::runtime_error when the keymap cannot be read.
    X11Layout readLayout(const std::function<bool(KeyCode key, quint32 keysym)>& keepAside = {});

    // Whether each of the X keycodes is held now; all up when that cannot be told.
    std::vector<bool> keysDown(const std::vector<KeyCode>& keys);

private:
    Desktop::X11Connection m_x11;
    std::unique_ptr<xkb_context, void (*)(xkb_context*)> m_context;
    qint32 m_deviceId = -1;
};

} // namespace Typing
