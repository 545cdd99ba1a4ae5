// The X11 foreground query against a private virtual X server, with the test in
// the window manager's place: it names the active window on the root window.

#include "platform/desktop/X11ForegroundProgram.h"
#include "desktop/XTestInput.h"

#include <QCoreApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <unistd.h>

class tst_X11ForegroundProgram : public QObject
{
    Q_OBJECT

private:
    XTestInput m_input;

    xcb_connection_t* c() { return m_input.connection().handle(); }
    quint32 root() { return m_input.connection().root(); }

    quint32 createWindow(std::optional<quint32> pid)
    {
        const quint32 window = xcb_generate_id(c());
        xcb_create_window(c(), XCB_COPY_FROM_PARENT, window, root(), 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        if (pid)
            xcb_change_property(c(), XCB_PROP_MODE_REPLACE, window, m_input.connection().atom("_NET_WM_PID"),
                                XCB_ATOM_CARDINAL, 32, 1, &*pid);
        m_input.sync();
        return window;
    }

    void setActive(quint32 window)
    {
        xcb_change_property(c(), XCB_PROP_MODE_REPLACE, root(), m_input.connection().atom("_NET_ACTIVE_WINDOW"),
                            XCB_ATOM_WINDOW, 32, 1, &window);
        m_input.sync();
    }

private slots:
    void initTestCase()
    {
        if (const QString skip = m_input.openOnPrivateXvfb(); !skip.isEmpty())
            QSKIP(qPrintable(skip));
    }

    void activeWindowsProgram()
    {
        Desktop::X11ForegroundProgram foreground;
        QCOMPARE(foreground.activeProgramPath(), QString()); // no window manager has named one

        const quint32 own = createWindow(quint32(getpid()));
        setActive(own);
        QCOMPARE(foreground.activeProgramPath(), QCoreApplication::applicationFilePath());

        setActive(createWindow(std::nullopt));
        QCOMPARE(foreground.activeProgramPath(), QString());

        setActive(createWindow(quint32(0x7FFFFFF0))); // no such process
        QCOMPARE(foreground.activeProgramPath(), QString());

        // A window that is gone by the time it is asked about.
        const quint32 gone = createWindow(quint32(getpid()));
        setActive(gone);
        xcb_destroy_window(c(), gone);
        m_input.sync();
        QCOMPARE(foreground.activeProgramPath(), QString());

        setActive(XCB_WINDOW_NONE);
        QCOMPARE(foreground.activeProgramPath(), QString());
    }

    // Announced only where the window manager says it keeps _NET_ACTIVE_WINDOW:
    // then a change of the active window, or of the active window's process or
    // class, calls back; other properties and other windows do not.
    void changesAreAnnouncedWhereTheWindowManagerSupportsThem()
    {
        const quint32 supported = m_input.connection().atom("_NET_SUPPORTED");
        xcb_delete_property(c(), root(), supported);
        m_input.sync();
        {
            Desktop::X11ForegroundProgram foreground;
            QVERIFY(!foreground.watchChanges([] {}));
        }

        const quint32 atoms[] = {m_input.connection().atom("_NET_WM_NAME"),
                                 m_input.connection().atom("_NET_ACTIVE_WINDOW")};
        xcb_change_property(c(), XCB_PROP_MODE_REPLACE, root(), supported, XCB_ATOM_ATOM, 32, 2, atoms);
        const quint32 first = createWindow(quint32(getpid()));
        const quint32 second = createWindow(std::nullopt);
        setActive(first);

        Desktop::X11ForegroundProgram foreground;
        int calls = 0;
        QVERIFY(foreground.watchChanges([&] { ++calls; }));

        setActive(second);
        QTRY_COMPARE(calls, 1);
        QCOMPARE(foreground.activeProgramPath(), QString());
        // The active window names its process late.
        const quint32 pid = quint32(getpid());
        xcb_change_property(c(), XCB_PROP_MODE_REPLACE, second, m_input.connection().atom("_NET_WM_PID"),
                            XCB_ATOM_CARDINAL, 32, 1, &pid);
        m_input.sync();
        QTRY_COMPARE(calls, 2);
        QCOMPARE(foreground.activeProgramPath(), QCoreApplication::applicationFilePath());

        // The window no longer active, and an unrelated root property: nothing.
        setActive(first);
        QTRY_COMPARE(calls, 3);
        xcb_change_property(c(), XCB_PROP_MODE_REPLACE, second, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, 3, "a\0b");
        xcb_change_property(c(), XCB_PROP_MODE_REPLACE, root(), m_input.connection().atom("_NET_WM_NAME"),
                            XCB_ATOM_STRING, 8, 1, "x");
        m_input.sync();
        QTest::qWait(100);
        QCOMPARE(calls, 3);

        // The active window goes away: the window manager names none.
        xcb_destroy_window(c(), first);
        setActive(XCB_WINDOW_NONE);
        QTRY_COMPARE(calls, 4);
        QCOMPARE(foreground.activeProgramPath(), QString());
        xcb_delete_property(c(), root(), supported);
        m_input.sync();
    }
};

QTEST_GUILESS_MAIN(tst_X11ForegroundProgram)
#include "tst_X11ForegroundProgram.moc"
