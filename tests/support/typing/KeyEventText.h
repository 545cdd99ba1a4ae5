#pragma once

// What a program receives from a stream of the kernel's key events, as a text
// field with the usual input method would: each key press through the X
// server's keymap (the layout in use on the test's display) to its character,
// Enter as a line feed, and Ctrl+Shift+U, hexadecimal digits and Space as the
// one character of that code. Presses with Ctrl held give no character.
//
//   KeyEventText text;
//   if (const QString why = text.open(); !why.isEmpty()) QSKIP(qPrintable(why));
//   text.key(KEY_A, true); text.key(KEY_A, false);   // text.text() == "a"

#include <QString>
#include <QStringList>

#include <memory>
#include <set>

struct xkb_keymap;
struct xkb_state;

namespace TestSupport {

class KeyEventText
{
public:
    KeyEventText();
    ~KeyEventText();

    // Reads the keymap of the X server named by DISPLAY; an empty text when
    // read, else why not.
    QString open();

    void key(quint16 code, bool pressed);

    QString text() const { return m_text; }
    // Faults of the stream: an unknown key, a code sequence that broke off.
    QStringList faults() const { return m_faults; }
    // The kernel key codes pressed and not released yet.
    std::set<quint16> heldKeys() const { return m_held; }
    void clear();

private:
    std::unique_ptr<xkb_keymap, void (*)(xkb_keymap*)> m_keymap;
    std::unique_ptr<xkb_state, void (*)(xkb_state*)> m_state;
    QString m_text;
    QStringList m_faults;
    std::set<quint16> m_held;
    bool m_inCode = false;
    QString m_code;
};

} // namespace TestSupport
