// The typer with the X11 port on the test's private X server, under a window
// manager, typing into a focused text field: what arrives is exactly the text,
// whatever the layout, and a modifier the user holds does not change it.

#include "L06-device-features/DeviceFeatures/Macros/TextTyper.h"
#include "desktop/TypingDesktop.h"

#include <QApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

constexpr quint32 kLeftCtrl = 37;

bool keyDown(XTestInput& input, quint32 keycode)
{
    xcb_connection_t* c = input.connection().handle();
    xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    const bool down = reply && (reply->keys[keycode / 8] >> (keycode % 8)) & 1;
    std::free(reply);
    return down;
}

} // namespace

class tst_TextTyperX11 : public QObject
{
    Q_OBJECT

private:
    TypingDesktop m_desktop;
    std::unique_ptr<TextTyper> m_typer;

private slots:
    void initTestCase()
    {
        if (const QString why = m_desktop.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
        m_typer = std::make_unique<TextTyper>();
    }

    void init() { m_desktop.clear(); }

    void textArrivesExactly()
    {
        m_typer->typeText(U"aB\n€");
        QTRY_COMPARE(m_desktop.text(), QString::fromUtf8("aB\n€"));
        m_typer->typeText(U"\U0001F600");
        QTRY_COMPARE(m_desktop.text(), QString::fromUtf8("aB\n€\U0001F600"));
        // Characters the layout lacks share the spare keys; more of them than one text needs.
        m_typer->typeText(U"€ä€");
        QTRY_COMPARE(m_desktop.text(), QString::fromUtf8("aB\n€\U0001F600€ä€"));
        // The typer of another device shares the display's bindings.
        TextTyper other;
        other.typeText(U"ä!");
        QTRY_COMPARE(m_desktop.text(), QString::fromUtf8("aB\n€\U0001F600€ä€ä!"));
    }

    void germanLayout()
    {
        QVERIFY(m_desktop.setLayout(QStringLiteral("de")));
        // On the German layout @ and € need AltGr: they go as characters of their own,
        // on spare keys bound anew (the new keymap dropped the earlier bindings).
        m_typer->typeText(U"yz@€");
        QTRY_COMPARE(m_desktop.text(), QString::fromUtf8("yz@€"));
        QVERIFY(m_desktop.setLayout(QStringLiteral("us")));
    }

    void heldCtrlIsReleasedFirst()
    {
        m_desktop.input().key(kLeftCtrl, true);
        QVERIFY(keyDown(m_desktop.input(), kLeftCtrl));
        m_typer->typeText(U"ab");
        QTRY_COMPARE(m_desktop.text(), QString("ab"));
        QVERIFY(!keyDown(m_desktop.input(), kLeftCtrl));
    }

    void cleanupTestCase() { m_typer.reset(); }
};

QTEST_MAIN(tst_TextTyperX11)
#include "tst_TextTyperX11.moc"
