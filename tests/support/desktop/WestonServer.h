#pragma once

// A Wayland desktop of the test's own: weston with its desktop shell and
// XWayland on the first free X display, drawing either in memory (the headless
// back end) or into a window on the test's private X server (the X11 back end).
// Only the latter has a seat, a keyboard and a pointer: the shell gives the
// focus to each window as it maps, as a user's desktop does. Without a seat
// nothing ever has the focus, and XWayland names no active window. Nothing of
// it reaches a real screen or a real keyboard.
//
//   WestonServer weston;
//   if (!weston.isRunning()) QSKIP or QFAIL with weston.error();
//   process environment: DISPLAY = weston.x11Display(), WAYLAND_DISPLAY = weston.waylandDisplay()

#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

class WestonServer
{
public:
    enum class Backend {
        Headless,
        // Needs DISPLAY to name the test's own X server.
        NestedInX11,
    };

    explicit WestonServer(Backend backend = Backend::Headless, const QSize& size = QSize(1440, 960));
    ~WestonServer();
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    // Whether weston and XWayland are installed at all.
    static QString missingPrograms();

    bool isRunning() const { return !m_x11Display.isEmpty(); }
    QString error() const { return m_error; }
    // ":<number>", the display of its XWayland (started with its first client).
    QString x11Display() const { return m_x11Display; }
    // The absolute path of its socket, as WAYLAND_DISPLAY takes it.
    QString waylandDisplay() const;

    // The output as the compositor composes it, written as a PNG file to path;
    // an empty text when taken, else why not.
    QString screenshot(const QString& path);
    // The compositor's own log so far.
    QString log() const;

private:
    QTemporaryDir m_runtime;
    QProcess m_weston;
    QString m_x11Display;
    QString m_error;
};

} // namespace TestSupport
