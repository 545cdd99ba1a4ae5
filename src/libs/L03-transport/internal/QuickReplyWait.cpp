#include "L03-transport/internal/QuickReplyWait.h"

#include "common/SpinPause.h"

#include <QtGlobal>

// Qt's count of the events posted to the calling thread and not yet sent;
// exported by QtCore (its event dispatchers use it) but not declared in a header.
Q_CORE_EXPORT uint qGlobalPostedEventsCount();

std::int64_t QuickReplyWait::nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void QuickReplyWait::noteWrite()
{
    // Before the write: a device may answer inside it.
    m_reportsAtWrite = m_reports.load(std::memory_order_relaxed);
    m_writtenAtNs.store(nowNs(), std::memory_order_release);
}

void QuickReplyWait::noteReport()
{
    const std::int64_t now = nowNs();
    const std::int64_t writtenAt = m_writtenAtNs.load(std::memory_order_acquire);
    // The first report since a write answers it, as far as pacing goes.
    if (writtenAt > m_lastReportNs)
        m_quick.store(now - writtenAt <= std::chrono::nanoseconds(kWait).count(), std::memory_order_relaxed);
    m_lastReportNs = now;
    m_reports.fetch_add(1, std::memory_order_release);
}

void QuickReplyWait::waitBeforeSleep()
{
    // The loop does not sleep while it has events to send: the reply can
    // arrive while it sends them.
    if (qGlobalPostedEventsCount() == 0)
        waitForReply();
}

bool QuickReplyWait::waitForReply()
{
    if (!m_quick.load(std::memory_order_relaxed) || m_reports.load(std::memory_order_acquire) != m_reportsAtWrite)
        return false;
    const std::int64_t until = m_writtenAtNs.load(std::memory_order_relaxed) + std::chrono::nanoseconds(kWait).count();
    while (m_reports.load(std::memory_order_acquire) == m_reportsAtWrite) {
        if (nowNs() >= until)
            return false;
        spinPause();
    }
    return true;
}
