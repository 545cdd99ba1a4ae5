#include "platform/typing/X11Keyboard.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Typing {

namespace {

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

struct RankedKey
{
    KeyCode key = 0;
    int rank = 0;
};

void noteNamedKey(std::map<NamedKey, RankedKey>& named, KeyCode key, xkb_keysym_t keysym)
{
    for (const NamedKeySymbols& candidate : namedKeySymbols()) {
        const auto it = std::find(candidate.symbols.cbegin(), candidate.symbols.cend(), keysym);
        if (it == candidate.symbols.cend())
            continue;
        // The first symbol listed wins, then the lowest keycode (keys come in ascending order).
        const int rank = int(it - candidate.symbols.cbegin());
        const auto known = named.find(candidate.key);
        if (known == named.end() || rank < known->second.rank)
            named[candidate.key] = RankedKey{key, rank};
    }
}

} // namespace

X11Keyboard::X11Keyboard() : m_context(nullptr, &xkb_context_unref) {}

X11Keyboard::~X11Keyboard() = default;

QString X11Keyboard::open()
{
    if (isUsable())
        return {};
    m_deviceId = -1;
    if (const QString error = m_x11.open(); !error.isEmpty())
        return error;
    xcb_connection_t* c = m_x11.handle();
    if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return QStringLiteral("the X server has no usable XKB extension");
    const qint32 deviceId = xkb_x11_get_core_keyboard_device_id(c);
    if (deviceId < 0)
        return QStringLiteral("the X server names no core keyboard");
    if (!m_context)
        m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!m_context)
        return QStringLiteral("no keyboard context");
    m_deviceId = deviceId;
    return {};
}

bool X11Keyboard::isUsable() const
{
    return m_x11.isUsable() && m_deviceId >= 0;
}

X11Layout X11Keyboard::readLayout(const std::function<bool(KeyCode key, quint32 keysym)>& keepAside)
{
    if (!isUsable())
        throw std::runtime_error("No X11 keyboard to read the layout from");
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

    X11Layout result;
    std::map<NamedKey, RankedKey> named;
    const KeyCode first = std::max<KeyCode>(8, xkb_keymap_min_keycode(keymap.get()));
    const KeyCode last = std::min<KeyCode>(kMaxX11KeyCode, xkb_keymap_max_keycode(keymap.get()));
    for (KeyCode key = first; key <= last; ++key) {
        if (xkb_keymap_num_layouts_for_key(keymap.get(), key) == 0) {
            result.spareKeys.push_back(key);
            continue;
        }
        const xkb_layout_index_t layout = xkb_state_key_get_layout(state.get(), key);
        if (layout == XKB_LAYOUT_INVALID)
            continue;
        if (keepAside) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap.get(), key, layout, 0, &symbols);
            if (keepAside(key, count == 1 ? symbols[0] : XKB_KEY_NoSymbol))
                continue;
        }

        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap.get(), key, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap.get(), key, layout, level, &symbols);
            if (count != 1)
                continue;
            if (level == 0)
                noteNamedKey(named, key, symbols[0]);
            const char32_t codePoint = xkb_keysym_to_utf32(symbols[0]);
            if (codePoint == 0)
                continue;
            const CharacterKey candidate{key, modifiersOfLevel(keymap.get(), key, layout, level, shiftMask)};
            const auto existing = result.characters.find(codePoint);
            if (existing == result.characters.end() || candidate.modifiers < existing->second.modifiers)
                result.characters[codePoint] = candidate;
        }
    }
    for (const auto& [key, ranked] : named)
        result.namedKeys[key] = ranked.key;
    // High keycodes first: they are the least likely to be taken by anything else.
    std::reverse(result.spareKeys.begin(), result.spareKeys.end());
    return result;
}

std::vector<bool> X11Keyboard::keysDown(const std::vector<KeyCode>& keys)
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
        if (key <= kMaxX11KeyCode)
            down[i] = (reply->keys[key / 8] >> (key % 8)) & 1;
    }
    std::free(reply);
    return down;
}

} // namespace Typing
