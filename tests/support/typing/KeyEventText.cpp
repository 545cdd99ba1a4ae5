#include "typing/KeyEventText.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <cctype>

namespace TestSupport {

namespace {

constexpr quint16 kX11Offset = 8;

bool isModifier(xkb_keysym_t keysym)
{
    return (keysym >= XKB_KEY_Shift_L && keysym <= XKB_KEY_Hyper_R) || keysym == XKB_KEY_ISO_Level3_Shift;
}

} // namespace

KeyEventText::KeyEventText() : m_keymap(nullptr, &xkb_keymap_unref), m_state(nullptr, &xkb_state_unref) {}

KeyEventText::~KeyEventText() = default;

QString KeyEventText::open()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const auto disconnect = [c] { xcb_disconnect(c); };
    if (xcb_connection_has_error(c)) {
        disconnect();
        return QStringLiteral("no X server to read the keymap from");
    }
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    QString error;
    if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr)) {
        error = QStringLiteral("the X server has no XKB");
    } else {
        const int32_t device = xkb_x11_get_core_keyboard_device_id(c);
        m_keymap.reset(xkb_x11_keymap_new_from_device(context, c, device, XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (m_keymap)
            m_state.reset(xkb_state_new(m_keymap.get()));
        if (!m_state)
            error = QStringLiteral("cannot read the keymap of the X server");
    }
    xkb_context_unref(context);
    disconnect();
    clear();
    return error;
}

void KeyEventText::clear()
{
    m_text.clear();
    m_faults.clear();
    m_held.clear();
    m_inCode = false;
    m_code.clear();
    if (m_keymap)
        m_state.reset(xkb_state_new(m_keymap.get()));
}

void KeyEventText::key(quint16 code, bool pressed)
{
    const xkb_keycode_t keycode = code + kX11Offset;
    if (pressed)
        m_held.insert(code);
    else
        m_held.erase(code);
    if (pressed && m_state) {
        const xkb_keysym_t keysym = xkb_state_key_get_one_sym(m_state.get(), keycode);
        const bool ctrl = xkb_state_mod_name_is_active(m_state.get(), XKB_MOD_NAME_CTRL, XKB_STATE_MODS_EFFECTIVE) > 0;
        const bool shift = xkb_state_mod_name_is_active(m_state.get(), XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0;
        const char32_t character = xkb_state_key_get_utf32(m_state.get(), keycode);
        if (keysym == XKB_KEY_NoSymbol) {
            m_faults << QStringLiteral("key %1 has no symbol").arg(code);
        } else if (isModifier(keysym)) {
            // Modifiers only change what the next keys give.
        } else if (ctrl && shift && (keysym == XKB_KEY_u || keysym == XKB_KEY_U)) {
            if (m_inCode)
                m_faults << QStringLiteral("a code began inside another");
            m_inCode = true;
            m_code.clear();
        } else if (m_inCode) {
            if (keysym == XKB_KEY_space || keysym == XKB_KEY_Return) {
                bool ok = false;
                const uint value = m_code.toUInt(&ok, 16);
                if (ok && !m_code.isEmpty())
                    m_text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&value), 1);
                else
                    m_faults << QStringLiteral("code \"%1\" is no character").arg(m_code);
                m_inCode = false;
            } else if (character < 0x80 && std::isxdigit(int(character))) {
                m_code += QChar(char16_t(character));
            } else {
                m_faults << QStringLiteral("code \"%1\" broken off by U+%2").arg(m_code).arg(quint32(character), 4, 16, QLatin1Char('0'));
                m_inCode = false;
            }
        } else if (ctrl) {
            // A shortcut, not a character.
        } else if (keysym == XKB_KEY_Return) {
            m_text += QLatin1Char('\n');
        } else if (character != 0) {
            m_text += QString::fromUcs4(&character, 1);
        } else {
            m_faults << QStringLiteral("key %1 gives no character").arg(code);
        }
    }
    if (m_state)
        xkb_state_update_key(m_state.get(), keycode, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
}

} // namespace TestSupport
