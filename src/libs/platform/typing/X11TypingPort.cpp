#include "platform/typing/X11TypingPort.h"

#include "kits/log/Log.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

LOG_MODULE("TypingPort");

namespace Typing {

namespace {

// XTest takes 8-bit keycodes.
constexpr KeyCode kMaxKeyCode = 255;

struct NamedKeySymbols
{
    NamedKey key;
    std::vector<xkb_keysym_t> symbols; // the first one the layout has wins
};

const std::vector<NamedKeySymbols>& namedKeySymbols()
{
    static const std::vector<NamedKeySymbols> table{
        {NamedKey::Enter, {XKB_KEY_Return}},
        {NamedKey::LeftWin, {XKB_KEY_Super_L}},
        {NamedKey::RightWin, {XKB_KEY_Super_R}},
        {NamedKey::LeftShift, {XKB_KEY_Shift_L}},
        {NamedKey::RightShift, {XKB_KEY_Shift_R}},
        {NamedKey::LeftAlt, {XKB_KEY_Alt_L}},
        // Layouts with AltGr put the third level's shift on the right Alt key.
        {NamedKey::RightAlt, {XKB_KEY_Alt_R, XKB_KEY_ISO_Level3_Shift}},
        {NamedKey::LeftCtrl, {XKB_KEY_Control_L}},
        {NamedKey::RightCtrl, {XKB_KEY_Control_R}},
    };
    return table;
}

// The least a level of a key needs: nothing, Shift alone, or something else.
CharacterKey::Modifiers modifiersOfLevel(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout,
                                         xkb_level_index_t level, xkb_mod_mask_t shiftMask)
{
    xkb_mod_mask_t masks[16];
    const size_t count = xkb_keymap_key_get_mods_for_level(keymap, key, layout, level, masks, std::size(masks));
    CharacterKey::Modifiers best = CharacterKey::Modifiers::Other;
    for (size_t i = 0; i < count; ++i) {
        if (masks[i] == 0)
            return CharacterKey::Modifiers::None;
        if (masks[i] == shiftMask)
            best = CharacterKey::Modifiers::Shift;
    }
    return best;
}

struct KeymapDeleter
{
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
struct StateDeleter
{
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

} // namespace

X11TypingPort::X11TypingPort() : m_context(nullptr, &xkb_context_unref)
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
    if (m_x11.isUsable() && m_deviceId >= 0)
        return {};
    m_deviceId = -1;
    m_bindings.clear();
    if (const QString error = m_x11.open(); !error.isEmpty())
        return error;
    xcb_connection_t* c = m_x11.handle();
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c, &xcb_test_id);
    if (!xtest || !xtest->present)
        return QStringLiteral("the X server has no XTEST extension");
    if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return QStringLiteral("the X server has no usable XKB extension");
    m_deviceId = xkb_x11_get_core_keyboard_device_id(c);
    if (m_deviceId < 0)
        return QStringLiteral("the X server names no core keyboard");
    if (!m_context)
        m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!m_context)
        return QStringLiteral("no keyboard context");
    return {};
}

void X11TypingPort::readLayout()
{
    m_restoreTimer.stop();
    if (const QString error = open(); !error.isEmpty())
        throw std::runtime_error("No X11 display to type into: " + error.toStdString());

    std::unique_ptr<xkb_keymap, KeymapDeleter> keymap(
        xkb_x11_keymap_new_from_device(m_context.get(), m_x11.handle(), m_deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        throw std::runtime_error("Cannot read the keyboard layout of the X server");
    std::unique_ptr<xkb_state, StateDeleter> state(
        xkb_x11_state_new_from_device(keymap.get(), m_x11.handle(), m_deviceId));
    if (!state)
        throw std::runtime_error("Cannot read the keyboard state of the X server");

    const xkb_mod_index_t shiftIndex = xkb_keymap_mod_get_index(keymap.get(), XKB_MOD_NAME_SHIFT);
    const xkb_mod_mask_t shiftMask = shiftIndex == XKB_MOD_INVALID ? 0 : (xkb_mod_mask_t(1) << shiftIndex);

    m_characters.clear();
    m_namedKeys.clear();
    m_spareKeys.clear();
    const KeyCode first = std::max<KeyCode>(8, xkb_keymap_min_keycode(keymap.get()));
    const KeyCode last = std::min<KeyCode>(kMaxKeyCode, xkb_keymap_max_keycode(keymap.get()));
    for (KeyCode key = first; key <= last; ++key) {
        if (xkb_keymap_num_layouts_for_key(keymap.get(), key) == 0) {
            // A binding of ours that the key lost when the keymap was replaced is gone.
            m_bindings.erase(key);
            m_spareKeys.push_back(key);
            continue;
        }
        const xkb_layout_index_t layout = xkb_state_key_get_layout(state.get(), key);
        if (layout == XKB_LAYOUT_INVALID)
            continue;

        if (const auto binding = m_bindings.find(key); binding != m_bindings.end()) {
            // Ours while it still holds our symbol; else the keymap was replaced since.
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap.get(), key, layout, 0, &symbols);
            if (count == 1 && symbols[0] == xkb_utf32_to_keysym(binding->second.codePoint))
                continue;
            m_bindings.erase(binding);
        }

        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap.get(), key, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap.get(), key, layout, level, &symbols);
            if (count != 1)
                continue;
            if (level == 0)
                noteNamedKey(key, symbols[0]);
            const char32_t codePoint = xkb_keysym_to_utf32(symbols[0]);
            if (codePoint == 0)
                continue;
            const CharacterKey candidate{key, modifiersOfLevel(keymap.get(), key, layout, level, shiftMask)};
            const auto existing = m_characters.find(codePoint);
            // The fewest modifiers win, then the lowest keycode.
            if (existing == m_characters.end() || candidate.modifiers < existing->second.modifiers)
                m_characters[codePoint] = candidate;
        }
    }
    // High keycodes first: they are the least likely to be taken by anything else.
    std::reverse(m_spareKeys.begin(), m_spareKeys.end());
}

void X11TypingPort::noteNamedKey(KeyCode key, quint32 keysym)
{
    for (const NamedKeySymbols& named : namedKeySymbols()) {
        const auto it = std::find(named.symbols.cbegin(), named.symbols.cend(), keysym);
        if (it == named.symbols.cend())
            continue;
        // The first symbol listed wins, then the lowest keycode (keys come in ascending order).
        const int rank = int(it - named.symbols.cbegin());
        const auto known = m_namedKeys.find(named.key);
        if (known == m_namedKeys.end() || rank < known->second.rank)
            m_namedKeys[named.key] = RankedKey{key, rank};
    }
}

std::optional<CharacterKey> X11TypingPort::keyOfCharacter(char32_t codePoint) const
{
    const auto it = m_characters.find(codePoint);
    if (it == m_characters.end())
        return std::nullopt;
    return it->second;
}

std::optional<KeyCode> X11TypingPort::namedKey(NamedKey key) const
{
    const auto it = m_namedKeys.find(key);
    if (it == m_namedKeys.end())
        return std::nullopt;
    return it->second.key;
}

std::vector<bool> X11TypingPort::keysDown(const std::vector<KeyCode>& keys)
{
    std::vector<bool> down(keys.size(), false);
    if (!m_x11.isUsable())
        return down;
    xcb_connection_t* c = m_x11.handle();
    xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!reply)
        return down;
    for (size_t i = 0; i < keys.size(); ++i) {
        const KeyCode key = keys[i];
        if (key <= kMaxKeyCode)
            down[i] = (reply->keys[key / 8] >> (key % 8)) & 1;
    }
    std::free(reply);
    return down;
}

bool X11TypingPort::sendKey(KeyCode key, bool pressed)
{
    if (!m_x11.isUsable() || key < 8 || key > kMaxKeyCode)
        return false;
    xcb_connection_t* c = m_x11.handle();
    const xcb_void_cookie_t cookie = xcb_test_fake_input_checked(
        c, pressed ? XCB_KEY_PRESS : XCB_KEY_RELEASE, quint8(key), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    std::free(error);
    return !error && m_x11.isUsable();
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
    const auto free = std::find_if(m_spareKeys.cbegin(), m_spareKeys.cend(),
                                   [this](KeyCode spare) { return m_bindings.count(spare) == 0; });
    if (free != m_spareKeys.cend()) {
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
    if (!m_x11.isUsable())
        return false;
    xcb_connection_t* c = m_x11.handle();
    const xcb_keysym_t symbols[2] = {keysym, keysym};
    const xcb_void_cookie_t cookie = xcb_change_keyboard_mapping_checked(c, 1, xcb_keycode_t(key), 2, symbols);
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    std::free(error);
    return !error && m_x11.isUsable();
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

// --- Without a display ----------------------------------------------------

namespace {

class InertTypingPort final : public TypingPort
{
public:
    explicit InertTypingPort(QString reason) : m_reason(std::move(reason)) {}

    void readLayout() override { throw std::runtime_error("No X11 display to type into: " + m_reason.toStdString()); }
    std::optional<CharacterKey> keyOfCharacter(char32_t) const override { return std::nullopt; }
    std::optional<KeyCode> namedKey(NamedKey) const override { return std::nullopt; }
    std::vector<bool> keysDown(const std::vector<KeyCode>& keys) override { return std::vector<bool>(keys.size()); }
    bool sendKey(KeyCode, bool) override { return false; }
    bool sendCharacter(char32_t, bool) override { return false; }

private:
    QString m_reason;
};

} // namespace

std::shared_ptr<TypingPort> platformTypingPort()
{
    static std::weak_ptr<TypingPort> shared;
    if (std::shared_ptr<TypingPort> port = shared.lock())
        return port;

    std::shared_ptr<TypingPort> port;
    auto x11 = std::make_shared<X11TypingPort>();
    const QString error = x11->open();
    if (error.isEmpty()) {
        port = std::move(x11);
    } else {
        static bool warned = false;
        if (!warned) {
            LOG_WARNING << "No X11 display (" << Log::raw(error) << "): text actions cannot be typed";
            warned = true;
        }
        port = std::make_shared<InertTypingPort>(error);
    }
    shared = port;
    return port;
}

} // namespace Typing
