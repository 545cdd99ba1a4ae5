#include "platform/typing/X11TypingPort.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Typing {

X11TypingPort::X11TypingPort()
{
    m_restoreTimer.setSingleShot(true);
    m_restoreTimer.setInterval(kRestoreDelay);
    QObject::connect(&m_restoreTimer, &QTimer::timeout, [this] { restoreBindings(); });
}

X11TypingPort::~X11TypingPort()
{
    restoreBindings();
}

QString X11TypingPort::open()
{
    if (m_keyboard.isUsable() && m_hasXTest)
        return {};
    // A new connection may meet a new server: nothing of the old keymap holds.
    m_bindings.clear();
    m_hasXTest = false;
    if (const QString error = m_keyboard.open(); !error.isEmpty())
        return error;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_keyboard.connection().handle(), &xcb_test_id);
    if (!xtest || !xtest->present)
        return QStringLiteral("the X server has no XTEST extension");
    m_hasXTest = true;
    return {};
}

void X11TypingPort::readLayout()
{
    m_restoreTimer.stop();
    if (const QString error = open(); !error.isEmpty())
        throw std::runtime_error("No X11 display to type into: " + error.toStdString());

    m_layout = m_keyboard.readLayout([this](KeyCode key, quint32 keysym) {
        const auto binding = m_bindings.find(key);
        if (binding == m_bindings.end())
            return false;
        // Ours while it still holds our symbol; else the keymap was replaced since.
        if (keysym == xkb_utf32_to_keysym(binding->second.codePoint))
            return true;
        m_bindings.erase(binding);
        return false;
    });
    // A binding of ours that the key lost when the keymap was replaced is gone.
    for (KeyCode key : m_layout.spareKeys)
        m_bindings.erase(key);
}

std::optional<CharacterKey> X11TypingPort::keyOfCharacter(char32_t codePoint) const
{
    const auto it = m_layout.characters.find(codePoint);
    if (it == m_layout.characters.end())
        return std::nullopt;
    return it->second;
}

std::optional<KeyCode> X11TypingPort::namedKey(NamedKey key) const
{
    const auto it = m_layout.namedKeys.find(key);
    if (it == m_layout.namedKeys.end())
        return std::nullopt;
    return it->second;
}

std::vector<bool> X11TypingPort::keysDown(const std::vector<KeyCode>& keys)
{
    return m_keyboard.keysDown(keys);
}

bool X11TypingPort::sendKey(KeyCode key, bool pressed)
{
    Desktop::X11Connection& x11 = m_keyboard.connection();
    if (!x11.isUsable() || key < 8 || key > kMaxX11KeyCode)
        return false;
    xcb_connection_t* c = x11.handle();
    const xcb_void_cookie_t cookie = xcb_test_fake_input_checked(
        c, pressed ? XCB_KEY_PRESS : XCB_KEY_RELEASE, quint8(key), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    std::free(error);
    return !error && x11.isUsable();
}

bool X11TypingPort::sendCharacter(char32_t codePoint, bool pressed)
{
    if (!pressed) {
        const auto it = std::find_if(m_bindings.cbegin(), m_bindings.cend(),
                                     [codePoint](const auto& binding) { return binding.second.codePoint == codePoint; });
        return it != m_bindings.cend() && sendKey(it->first, false);
    }
    const KeyCode key = bind(codePoint);
    return key != 0 && sendKey(key, true);
}

KeyCode X11TypingPort::bind(char32_t codePoint)
{
    for (auto& [key, binding] : m_bindings) {
        if (binding.codePoint == codePoint) {
            binding.lastUse = ++m_useCounter;
            return key;
        }
    }
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(codePoint);
    if (keysym == XKB_KEY_NoSymbol)
        return 0;

    KeyCode key = 0;
    const auto free = std::find_if(m_layout.spareKeys.cbegin(), m_layout.spareKeys.cend(),
                                   [this](KeyCode spare) { return m_bindings.count(spare) == 0; });
    if (free != m_layout.spareKeys.cend()) {
        key = *free;
    } else if (!m_bindings.empty()) {
        // Every spare key is taken: the one used longest ago serves again.
        key = std::min_element(m_bindings.cbegin(), m_bindings.cend(), [](const auto& a, const auto& b) {
                  return a.second.lastUse < b.second.lastUse;
              })->first;
    } else {
        return 0;
    }
    if (!setKeysym(key, keysym))
        return 0;
    m_bindings[key] = Binding{codePoint, ++m_useCounter};
    return key;
}

bool X11TypingPort::setKeysym(KeyCode key, quint32 keysym)
{
    Desktop::X11Connection& x11 = m_keyboard.connection();
    if (!x11.isUsable())
        return false;
    xcb_connection_t* c = x11.handle();
    const xcb_keysym_t symbols[2] = {keysym, keysym};
    const xcb_void_cookie_t cookie = xcb_change_keyboard_mapping_checked(c, 1, xcb_keycode_t(key), 2, symbols);
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    std::free(error);
    return !error && x11.isUsable();
}

void X11TypingPort::endText()
{
    if (!m_bindings.empty())
        m_restoreTimer.start();
}

void X11TypingPort::restoreBindings()
{
    m_restoreTimer.stop();
    for (const auto& binding : m_bindings)
        setKeysym(binding.first, XKB_KEY_NoSymbol);
    m_bindings.clear();
}

} // namespace Typing
