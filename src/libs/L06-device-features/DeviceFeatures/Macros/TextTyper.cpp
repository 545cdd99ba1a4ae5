#include "L06-device-features/DeviceFeatures/Macros/TextTyper.h"

#include <stdexcept>
#include <thread>

using Typing::NamedKey;

namespace {

struct ModifierKeys
{
    quint8 flag;
    NamedKey key;      // without the Right flag
    NamedKey rightKey; // with it
};

// The order in which modifiers are pressed and released.
constexpr ModifierKeys kModifierKeys[] = {
    {TextTyper::Win, NamedKey::LeftWin, NamedKey::RightWin},
    {TextTyper::Shift, NamedKey::LeftShift, NamedKey::RightShift},
    {TextTyper::Alt, NamedKey::LeftAlt, NamedKey::RightAlt},
    {TextTyper::Ctrl, NamedKey::LeftCtrl, NamedKey::RightCtrl},
};

struct ProbedKey
{
    NamedKey key;
    quint8 flags; // set while the key is down
};

constexpr ProbedKey kProbedKeys[] = {
    {NamedKey::LeftWin, TextTyper::Win | TextTyper::Left},
    {NamedKey::RightWin, TextTyper::Win | TextTyper::Right},
    {NamedKey::LeftShift, TextTyper::Shift | TextTyper::Left},
    {NamedKey::RightShift, TextTyper::Shift | TextTyper::Right},
    {NamedKey::LeftAlt, TextTyper::Alt | TextTyper::Left},
    {NamedKey::RightAlt, TextTyper::Alt | TextTyper::Right},
    {NamedKey::LeftCtrl, TextTyper::Ctrl | TextTyper::Left},
    {NamedKey::RightCtrl, TextTyper::Ctrl | TextTyper::Right},
};

constexpr char32_t kLineFeed = 0x0A;

} // namespace

TextTyper::TextTyper() : TextTyper(Typing::platformTypingPort()) {}

TextTyper::TextTyper(std::shared_ptr<Typing::TypingPort> port) : TextTyper(std::move(port), Settings()) {}

TextTyper::TextTyper(std::shared_ptr<Typing::TypingPort> port, const Settings& settings)
    : m_port(std::move(port)), m_settings(settings)
{
}

TextTyper::~TextTyper() = default;

void TextTyper::typeText(const std::u32string& text)
{
    if (text.empty())
        return;
    m_port->readLayout();
    quint8 held = 0;
    try {
        if (m_settings.waitForModifierRelease)
            waitForModifiers();

        std::vector<std::optional<KeyCombination>> combinations;
        combinations.reserve(text.size());
        for (char32_t codePoint : text)
            combinations.push_back(combinationOf(codePoint));

        for (size_t i = 0; i < text.size(); ++i) {
            const char32_t codePoint = text[i];
            if (codePoint == 0)
                throw std::invalid_argument("Typing a null character is not possible");
            const std::optional<KeyCombination>& combination = combinations[i];
            const quint8 wanted = combination ? combination->modifiers : 0;
            for (const ModifierKeys& modifier : kModifierKeys) {
                const bool needed = wanted & modifier.flag;
                if (needed != bool(held & modifier.flag)) {
                    sendTransition(0, keyOf(modifier.key), needed);
                    held ^= modifier.flag;
                }
            }
            const std::optional<Typing::KeyCode> key =
                combination ? std::optional<Typing::KeyCode>(combination->key) : std::nullopt;
            sendTransition(codePoint, key, true);
            sendTransition(codePoint, key, false);
        }
        for (const ModifierKeys& modifier : kModifierKeys) {
            if (held & modifier.flag) {
                sendTransition(0, keyOf(modifier.key), false);
                held &= quint8(~modifier.flag);
            }
        }
    } catch (...) {
        releaseQuietly(held);
        m_port->endText();
        throw;
    }
    m_port->endText();
}

std::optional<TextTyper::KeyCombination> TextTyper::combinationOf(char32_t codePoint) const
{
    if (codePoint > 0xFFFF)
        return std::nullopt;
    if (codePoint == kLineFeed)
        return KeyCombination{keyOf(NamedKey::Enter), 0};
    const std::optional<Typing::CharacterKey> key = m_port->keyOfCharacter(codePoint);
    if (!key)
        return std::nullopt;
    switch (key->modifiers) {
    case Typing::CharacterKey::Modifiers::None:
        return KeyCombination{key->key, 0};
    case Typing::CharacterKey::Modifiers::Shift:
        return KeyCombination{key->key, Shift};
    case Typing::CharacterKey::Modifiers::Other:
        // Characters that need Ctrl, Alt or AltGr go as characters of their own.
        break;
    }
    return std::nullopt;
}

void TextTyper::waitForModifiers()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    quint8 held = heldModifiers();
    while (held) {
        if (m_settings.releaseHeldModifiers)
            sendModifiers(held, false);
        std::this_thread::sleep_for(m_settings.probeStep);
        if (std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
            > m_settings.modifierReleaseTimeout)
            throw std::runtime_error("Modifier key not released");
        held = heldModifiers();
    }
}

quint8 TextTyper::heldModifiers()
{
    std::vector<Typing::KeyCode> keys;
    std::vector<quint8> flags;
    for (const ProbedKey& probed : kProbedKeys) {
        // A modifier the layout lacks cannot be held.
        if (const std::optional<Typing::KeyCode> key = m_port->namedKey(probed.key)) {
            keys.push_back(*key);
            flags.push_back(probed.flags);
        }
    }
    const std::vector<bool> down = m_port->keysDown(keys);
    quint8 held = 0;
    for (size_t i = 0; i < keys.size() && i < down.size(); ++i) {
        if (down[i])
            held |= flags[i];
    }
    return held;
}

void TextTyper::sendModifiers(quint8 flags, bool pressed)
{
    for (const ModifierKeys& modifier : kModifierKeys) {
        if (flags & modifier.flag)
            sendTransition(0, keyOf((flags & Right) ? modifier.rightKey : modifier.key), pressed);
    }
}

void TextTyper::sendTransition(char32_t codePoint, std::optional<Typing::KeyCode> key, bool pressed)
{
    if (codePoint != 0 && (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)))
        throw std::invalid_argument("Bad character: " + std::to_string(quint32(codePoint)));
    const bool taken = key ? m_port->sendKey(*key, pressed) : m_port->sendCharacter(codePoint, pressed);
    if (!taken)
        throw std::runtime_error("SendInput error");
}

Typing::KeyCode TextTyper::keyOf(NamedKey key) const
{
    const std::optional<Typing::KeyCode> code = m_port->namedKey(key);
    if (!code)
        throw std::invalid_argument("Key code " + std::to_string(int(key)) + " not supported");
    return *code;
}

void TextTyper::releaseQuietly(quint8 flags) noexcept
{
    for (const ModifierKeys& modifier : kModifierKeys) {
        if (!(flags & modifier.flag))
            continue;
        try {
            sendTransition(0, keyOf(modifier.key), false);
        } catch (...) {
        }
    }
}
