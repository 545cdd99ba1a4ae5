#include "typing/FakeTypingPort.h"

#include <stdexcept>

using Typing::CharacterKey;
using Typing::KeyCode;
using Typing::NamedKey;

namespace TestSupport {

FakeTypingPort::FakeTypingPort()
{
    m_clock.start();
    for (char c = 'a'; c <= 'z'; ++c) {
        const KeyCode key = addKey(QString(QChar(c)).toUpper());
        m_layout[char32_t(c)] = {key, CharacterKey::Modifiers::None};
        m_layout[char32_t(c - 'a' + 'A')] = {key, CharacterKey::Modifiers::Shift};
    }
    const QString digits = QStringLiteral("0123456789");
    const QString shifted = QStringLiteral(")!@#$%^&*(");
    for (int i = 0; i < digits.size(); ++i) {
        const KeyCode key = addKey(digits.mid(i, 1));
        m_layout[digits.at(i).unicode()] = {key, CharacterKey::Modifiers::None};
        m_layout[shifted.at(i).unicode()] = {key, CharacterKey::Modifiers::Shift};
    }
    m_layout[U' '] = {addKey(QStringLiteral("Space")), CharacterKey::Modifiers::None};
    const KeyCode enter = addKey(QStringLiteral("Return"));
    m_layout[U'\r'] = {enter, CharacterKey::Modifiers::None};
    // Behind AltGr: typed as a character of its own.
    m_layout[U'ä'] = {m_layout[U'a'].key, CharacterKey::Modifiers::Other};

    m_namedKeys[NamedKey::Enter] = enter;
    m_namedKeys[NamedKey::LeftWin] = addKey(QStringLiteral("Win"));
    m_namedKeys[NamedKey::RightWin] = addKey(QStringLiteral("RWin"));
    m_namedKeys[NamedKey::LeftShift] = addKey(QStringLiteral("Shift"));
    m_namedKeys[NamedKey::RightShift] = addKey(QStringLiteral("RShift"));
    m_namedKeys[NamedKey::LeftAlt] = addKey(QStringLiteral("Alt"));
    m_namedKeys[NamedKey::RightAlt] = addKey(QStringLiteral("RAlt"));
    m_namedKeys[NamedKey::LeftCtrl] = addKey(QStringLiteral("Ctrl"));
    m_namedKeys[NamedKey::RightCtrl] = addKey(QStringLiteral("RCtrl"));
}

KeyCode FakeTypingPort::addKey(const QString& name)
{
    const KeyCode key = KeyCode(m_keyNames.size() + 10);
    m_keyNames.insert(key, name);
    return key;
}

QStringList FakeTypingPort::transitions() const
{
    QStringList result;
    for (const Entry& entry : m_journal) {
        if (entry.text.endsWith(QLatin1String(" down")) || entry.text.endsWith(QLatin1String(" up")))
            result.append(entry.text);
    }
    return result;
}

void FakeTypingPort::holdKeys(const QList<NamedKey>& keys, int probes)
{
    m_held.clear();
    for (NamedKey key : keys)
        m_held.append(m_namedKeys.at(key));
    m_heldProbes = probes;
}

void FakeTypingPort::readLayout()
{
    note(QStringLiteral("layout"));
    if (m_unusable)
        throw std::runtime_error("No display to type into");
}

std::optional<CharacterKey> FakeTypingPort::keyOfCharacter(char32_t codePoint) const
{
    const auto it = m_layout.find(codePoint);
    if (it == m_layout.end())
        return std::nullopt;
    return it->second;
}

std::optional<KeyCode> FakeTypingPort::namedKey(NamedKey key) const
{
    const auto it = m_namedKeys.find(key);
    if (it == m_namedKeys.end())
        return std::nullopt;
    return it->second;
}

std::vector<bool> FakeTypingPort::keysDown(const std::vector<KeyCode>& keys)
{
    note(QStringLiteral("probe"));
    const bool holding = m_heldProbes != 0;
    if (m_heldProbes > 0)
        --m_heldProbes;
    std::vector<bool> down;
    for (KeyCode key : keys)
        down.push_back(holding && m_held.contains(key));
    return down;
}

bool FakeTypingPort::sendKey(KeyCode key, bool pressed)
{
    return take(m_keyNames.value(key, QStringLiteral("key %1").arg(key)) + (pressed ? " down" : " up"));
}

bool FakeTypingPort::sendCharacter(char32_t codePoint, bool pressed)
{
    const QString hex = QString::number(quint32(codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    return take(QStringLiteral("U+") + hex + (pressed ? " down" : " up"));
}

void FakeTypingPort::endText()
{
    note(QStringLiteral("end"));
}

bool FakeTypingPort::take(const QString& transition)
{
    const int index = m_transitionCount++;
    if (index == m_failAt)
        return false;
    note(transition);
    return true;
}

void FakeTypingPort::note(const QString& text)
{
    m_journal.append(Entry{text, m_clock.elapsed()});
}

} // namespace TestSupport
