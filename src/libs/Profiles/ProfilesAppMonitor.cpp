#include "Profiles/ProfilesAppMonitor.h"

#include "kits/log/Log.h"

LOG_MODULE("ProfilesAppMonitor");

ProfilesAppMonitor::ProfilesAppMonitor() : ProfilesAppMonitor(Desktop::createPlatformForegroundProgram()) {}

ProfilesAppMonitor::ProfilesAppMonitor(std::unique_ptr<Desktop::ForegroundProgram> source,
                                       std::chrono::milliseconds interval)
    : m_source(std::move(source))
{
    LOG_DEBUG;
    m_lastApplication = activeApplicationPath();
    if (m_source && m_source->watchChanges([this] { poll(); }))
        return;
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &ProfilesAppMonitor::poll);
    m_timer.start();
}

ProfilesAppMonitor::~ProfilesAppMonitor()
{
    LOG_DEBUG;
}

QString ProfilesAppMonitor::activeApplicationPath() const
{
    return m_source ? m_source->activeProgramPath() : QString();
}

void ProfilesAppMonitor::poll()
{
    const QString app = activeApplicationPath();
    if (app == m_lastApplication)
        return;
    m_lastApplication = app;
    emit activeApplicationChanged(app);
}
