#include "platform/desktop/X11ForegroundProgram.h"

#include "kits/log/Log.h"

#include <QFileInfo>

#include <xcb/xcb.h>

#include <cstdlib>

LOG_MODULE("ForegroundProgram");

namespace Desktop {

namespace {

class NoForegroundProgram final : public ForegroundProgram
{
public:
    QString activeProgramPath() override { return {}; }
};

} // namespace

bool X11ForegroundProgram::connect()
{
    if (m_x11.isUsable())
        return true;
    if (const QString error = m_x11.open(); !error.isEmpty()) {
        if (!m_unreachableLogged) {
            LOG_INFO << "No X11 display (" << Log::raw(error) << "): the foreground program is not known";
        }
        m_unreachableLogged = true;
        return false;
    }
    if (m_unreachableLogged) {
        LOG_INFO << "X11 display reached: the foreground program is known again";
    }
    m_unreachableLogged = false;
    m_activeWindowAtom = m_x11.atom("_NET_ACTIVE_WINDOW");
    m_pidAtom = m_x11.atom("_NET_WM_PID");
    return true;
}

QString X11ForegroundProgram::activeProgramPath()
{
    if (!connect())
        return {};
    const std::optional<quint32> window = m_x11.cardinalProperty(m_x11.root(), m_activeWindowAtom, XCB_ATOM_WINDOW);
    if (!window || *window == XCB_WINDOW_NONE)
        return {};
    const std::optional<quint32> pid = m_x11.cardinalProperty(*window, m_pidAtom, XCB_ATOM_CARDINAL);
    if (!pid)
        return {};
    return executableOfProcess(qint64(*pid));
}

X11ForegroundProgram::~X11ForegroundProgram() = default;

bool X11ForegroundProgram::watchChanges(std::function<void()> onChange)
{
    if (const QString error = m_events.open(); !error.isEmpty())
        return false;
    xcb_connection_t* c = m_events.handle();
    m_eventsActiveAtom = m_events.atom("_NET_ACTIVE_WINDOW");
    m_eventsPidAtom = m_events.atom("_NET_WM_PID");

    // Only a window manager that keeps _NET_ACTIVE_WINDOW up to date says so.
    bool supported = false;
    const quint32 supportedAtom = m_events.atom("_NET_SUPPORTED");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, m_events.root(), supportedAtom, XCB_ATOM_ATOM, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const quint32*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !supported; ++i)
            supported = atoms[i] == m_eventsActiveAtom;
    }
    std::free(reply);
    if (!supported || !m_eventsActiveAtom) {
        LOG_INFO << "The window manager does not announce the active window: it is asked for on a timer";
        m_events.close();
        return false;
    }

    const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, m_events.root(), XCB_CW_EVENT_MASK, &mask);
    m_onChange = std::move(onChange);
    m_notifier = std::make_unique<QSocketNotifier>(m_events.fileDescriptor(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    followActiveWindow();
    LOG_INFO << "The window manager announces the active window";
    return true;
}

void X11ForegroundProgram::followActiveWindow()
{
    xcb_connection_t* c = m_events.handle();
    const quint32 active =
        m_events.cardinalProperty(m_events.root(), m_eventsActiveAtom, XCB_ATOM_WINDOW).value_or(XCB_WINDOW_NONE);
    if (active == m_followedWindow)
        return;
    // The previous window may be gone: the error that brings is read and dropped with the events.
    const quint32 none = XCB_EVENT_MASK_NO_EVENT;
    if (m_followedWindow != XCB_WINDOW_NONE)
        xcb_change_window_attributes(c, m_followedWindow, XCB_CW_EVENT_MASK, &none);
    const quint32 mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (active != XCB_WINDOW_NONE)
        xcb_change_window_attributes(c, active, XCB_CW_EVENT_MASK, &mask);
    m_followedWindow = active;
    xcb_flush(c);
}

void X11ForegroundProgram::readEvents()
{
    xcb_connection_t* c = m_events.handle();
    bool changed = false;
    for (;;) {
        bool activeChanged = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (notify->window == m_events.root() && notify->atom == m_eventsActiveAtom)
                    activeChanged = true;
                else if (notify->window == m_followedWindow
                         && (notify->atom == m_eventsPidAtom || notify->atom == XCB_ATOM_WM_CLASS))
                    changed = true;
            }
            std::free(event);
        }
        if (!activeChanged)
            break;
        changed = true;
        // Its reply may bring more events along: read again.
        followActiveWindow();
    }
    if (xcb_connection_has_error(c)) {
        LOG_WARNING << "The X11 connection for the active window broke: it is no longer followed";
        m_notifier.reset();
    }
    if (changed && m_onChange)
        m_onChange();
}

QString executableOfProcess(qint64 pid)
{
    if (pid <= 0)
        return {};
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

std::unique_ptr<ForegroundProgram> createPlatformForegroundProgram()
{
    // Probed once here, so that a desktop without X11 says so once and then
    // costs nothing four times a second.
    X11Connection probe;
    if (const QString error = probe.open(); !error.isEmpty()) {
        LOG_INFO << "No X11 display (" << Log::raw(error) << "): the foreground program is not known";
        return std::make_unique<NoForegroundProgram>();
    }
    return std::make_unique<X11ForegroundProgram>();
}

} // namespace Desktop
