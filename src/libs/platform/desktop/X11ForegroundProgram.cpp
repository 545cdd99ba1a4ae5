#include "platform/desktop/X11ForegroundProgram.h"

#include "kits/log/Log.h"

#include <QFileInfo>

#include <xcb/xcb.h>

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
