#include "platform/typing/UinputTypingPort.h"

#include <linux/input-event-codes.h>

#include <stdexcept>

namespace Typing {

namespace {

// X keycodes are the kernel's key codes plus this.
constexpr KeyCode kX11Offset = 8;

// The keys of a US layout that carry the hexadecimal digits, 0 to f.
constexpr KeyCode kUsHexKeys[16] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7,
                                    KEY_8, KEY_9, KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F};

} // namespace

UinputTypingPort::UinputTypingPort(std::unique_ptr<KeyEventSink> device) : m_device(std::move(device)) {}

UinputTypingPort::~UinputTypingPort() = default;

std::shared_ptr<UinputTypingPort> UinputTypingPort::create(const char* path, QString* whyNot)
{
    auto device = std::make_unique<UinputKeyboard>();
    UinputKeyboard& keyboard = *device;
    auto port = std::make_shared<UinputTypingPort>(std::move(device));
    QString why = port->open();
    if (why.isEmpty()) {
        if (const QString error = keyboard.create(path); !error.isEmpty())
            why = QStringLiteral("%1: %2").arg(QLatin1String(path), error);
    }
    if (whyNot)
        *whyNot = why;
    return why.isEmpty() ? port : nullptr;
}

QString UinputTypingPort::open()
{
    return m_keyboard.open();
}

void UinputTypingPort::readLayout()
{
    if (const QString error = open(); !error.isEmpty())
        throw std::runtime_error("No keyboard layout to type with: " + error.toStdString());
    const X11Layout layout = m_keyboard.readLayout();
    m_characters.clear();
    m_namedKeys.clear();
    for (const auto& [codePoint, key] : layout.characters) {
        if (key.key > kX11Offset)
            m_characters[codePoint] = CharacterKey{key.key - kX11Offset, key.modifiers};
    }
    for (const auto& [name, key] : layout.namedKeys) {
        if (key > kX11Offset)
            m_namedKeys[name] = key - kX11Offset;
    }
}

std::optional<CharacterKey> UinputTypingPort::keyOfCharacter(char32_t codePoint) const
{
    const auto it = m_characters.find(codePoint);
    if (it == m_characters.end())
        return std::nullopt;
    return it->second;
}

std::optional<KeyCode> UinputTypingPort::namedKey(NamedKey key) const
{
    const auto it = m_namedKeys.find(key);
    if (it == m_namedKeys.end())
        return std::nullopt;
    return it->second;
}

std::vector<bool> UinputTypingPort::keysDown(const std::vector<KeyCode>& keys)
{
    std::vector<KeyCode> x11Keys;
    x11Keys.reserve(keys.size());
    for (KeyCode key : keys)
        x11Keys.push_back(key + kX11Offset);
    return m_keyboard.keysDown(x11Keys);
}

bool UinputTypingPort::sendKey(KeyCode key, bool pressed)
{
    return key <= UinputKeyboard::kMaxKeyCode && m_device->key(quint16(key), pressed);
}

bool UinputTypingPort::tap(KeyCode key)
{
    return sendKey(key, true) && sendKey(key, false);
}

bool UinputTypingPort::typeLatin(char latin, KeyCode usKey)
{
    const std::optional<CharacterKey> key = keyOfCharacter(char32_t(latin));
    if (!key || key->modifiers == CharacterKey::Modifiers::Other)
        return tap(usKey);
    if (key->modifiers == CharacterKey::Modifiers::None)
        return tap(key->key);
    const KeyCode shift = namedKey(NamedKey::LeftShift).value_or(KEY_LEFTSHIFT);
    const bool typed = sendKey(shift, true) && tap(key->key);
    return sendKey(shift, false) && typed;
}

bool UinputTypingPort::sendCharacter(char32_t codePoint, bool pressed)
{
    // The whole sequence goes with the press: the release has nothing left to send.
    if (!pressed)
        return true;
    const KeyCode ctrl = namedKey(NamedKey::LeftCtrl).value_or(KEY_LEFTCTRL);
    const KeyCode shift = namedKey(NamedKey::LeftShift).value_or(KEY_LEFTSHIFT);
    const std::optional<CharacterKey> u = keyOfCharacter(U'u');
    const KeyCode uKey = u ? u->key : KEY_U;

    bool typed = sendKey(ctrl, true) && sendKey(shift, true) && tap(uKey);
    // Modifiers pressed here are released whatever failed before.
    typed = sendKey(shift, false) && typed;
    typed = sendKey(ctrl, false) && typed;
    for (const QChar digit : QString::number(quint32(codePoint), 16)) {
        if (!typed)
            break;
        const int value = digit.isDigit() ? digit.unicode() - '0' : digit.unicode() - 'a' + 10;
        typed = typeLatin(char(digit.unicode()), kUsHexKeys[value]);
    }
    // Space ends the code and puts the character in its place.
    return typed && typeLatin(' ', KEY_SPACE);
}

} // namespace Typing
