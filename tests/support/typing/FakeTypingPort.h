#pragma once

// A typing port for tests. Its layout is a small US one (letters, digits, space,
// a few punctuation marks, Return) plus "ä" behind AltGr; keys have names, and
// every transition is written to a journal as "<key> down" / "<key> up", a
// character event as "U+20AC down". Probes of the held modifiers and layout
// reads are journalled too ("probe", "layout"), each entry with the time since
// the port was made.
//
// Knobs: keys held for a number of probes, one injection that is refused, a
// port that cannot type at all.

#include "platform/typing/TypingPort.h"

#include <QElapsedTimer>
#include <QMap>
#include <QStringList>

#include <map>

namespace TestSupport {

class FakeTypingPort final : public Typing::TypingPort
{
public:
    struct Entry
    {
        QString text;
        qint64 elapsedMs = 0;
    };

    FakeTypingPort();

    // Everything the typer did, in order.
    const QList<Entry>& journal() const { return m_journal; }
    // Only the key and character transitions.
    QStringList transitions() const;
    void clearJournal() { m_journal.clear(); }

    // The keys read as held by the next `probes` probes; -1 holds them for good.
    void holdKeys(const QList<Typing::NamedKey>& keys, int probes = -1);
    // The n-th transition from now (0 = the next) is refused; the others go through.
    void failTransition(int n) { m_failAt = m_transitionCount + n; }
    // readLayout raises, as on a desktop without a display.
    void setUnusable(bool unusable) { m_unusable = unusable; }

    void readLayout() override;
    std::optional<Typing::CharacterKey> keyOfCharacter(char32_t codePoint) const override;
    std::optional<Typing::KeyCode> namedKey(Typing::NamedKey key) const override;
    std::vector<bool> keysDown(const std::vector<Typing::KeyCode>& keys) override;
    bool sendKey(Typing::KeyCode key, bool pressed) override;
    bool sendCharacter(char32_t codePoint, bool pressed) override;
    void endText() override;

private:
    void note(const QString& text);
    bool take(const QString& transition);
    Typing::KeyCode addKey(const QString& name);

    QElapsedTimer m_clock;
    QList<Entry> m_journal;
    std::map<char32_t, Typing::CharacterKey> m_layout;
    std::map<Typing::NamedKey, Typing::KeyCode> m_namedKeys;
    QMap<Typing::KeyCode, QString> m_keyNames;
    QList<Typing::KeyCode> m_held;
    int m_heldProbes = 0;
    int m_transitionCount = 0;
    int m_failAt = -1;
    bool m_unusable = false;
};

} // namespace TestSupport
