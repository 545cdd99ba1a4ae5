#pragma once

// Input reports on their way from a reader thread to the owner's thread.
//
// The reader drops each report in and tells the owner only when no notice is
// on its way already; the owner takes everything waiting at once. So a burst,
// or a device that answers while the owner still delivers the report before,
// costs one notice (one posted event) instead of one per report.
//
//   reader:  if (mailbox.put(report)) post a notice;
//   owner:   on the notice: while (report = takeOne()) deliver it;
//            then if (!mailbox.release()) done, else take again.
//
// One report at a time, so that an owner delivering again from a nested event
// loop keeps the order.

#include <QByteArray>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

class ReportMailbox
{
public:
    // Reader thread. True when the owner must be sent a notice.
    bool put(const QByteArray& report)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_reports.push_back(report);
        }
        return !m_noticeOnItsWay.exchange(true, std::memory_order_acq_rel);
    }

    // Owner's thread: the oldest report waiting.
    std::optional<QByteArray> takeOne()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_reports.empty())
            return std::nullopt;
        QByteArray report = std::move(m_reports.front());
        m_reports.pop_front();
        return report;
    }

    // Owner's thread, after takeOne() found nothing: the owner stops listening,
    // and a notice will come with the next report. True when a report slipped
    // in meanwhile with no notice for it: the owner goes on taking.
    bool release()
    {
        m_noticeOnItsWay.store(false, std::memory_order_release);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_reports.empty())
                return false;
        }
        return !m_noticeOnItsWay.exchange(true, std::memory_order_acq_rel);
    }

private:
    std::mutex m_mutex;
    std::deque<QByteArray> m_reports;
    std::atomic<bool> m_noticeOnItsWay{false};
};
