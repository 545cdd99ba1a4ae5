#pragma once

// Lets the owner's thread wait a few microseconds for a reply that is about to
// arrive instead of going to sleep first.
//
// A report read on the reader thread reaches the owner's thread through its
// event loop. When the device answers within microseconds (an emulated device,
// or one on a fast link), the owner would fall asleep right after its write and
// be woken again at once: on a virtual machine waking an idle core costs more
// than the whole exchange. So just before the owner's event loop sleeps, while
// a write is unanswered and the last replies came within the wait, it polls for
// the reader's next report for at most kWait after the write. A device slower
// than that (any real USB link: a report interval is 125 µs at best) never makes
// it wait, and nothing waits while no write is unanswered.
//
// The owner delivering reports uses the same wait: a write made while it
// delivers (the next request of a queue) gets its reply delivered in the same
// turn of the event loop.
//
// noteWrite and the waits: the owner's thread; noteReport: the reader's, once
// the report is where the owner finds it.

#include <atomic>
#include <chrono>
#include <cstdint>

class QuickReplyWait
{
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::microseconds kWait{50};

    void noteWrite();
    void noteReport();
    // Before the event loop sleeps; not while it has events to send.
    void waitBeforeSleep();
    // True when a reply to the last write arrived within the wait.
    bool waitForReply();

private:
    static std::int64_t nowNs();

    std::atomic<std::int64_t> m_writtenAtNs{0};
    std::atomic<std::uint32_t> m_reports{0};
    // The last reply came within kWait of its write.
    std::atomic<bool> m_quick{false};
    std::uint32_t m_reportsAtWrite = 0; // owner's thread
    std::int64_t m_lastReportNs = 0;    // reader's thread
};
