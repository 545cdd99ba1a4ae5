#pragma once

// One thread that reads the input reports of every open HID input handle that
// has an input descriptor (a hidraw node on Linux): the readers of the
// interrupt-report transports, and the watches of the synchronous ones, which
// only need to hear that their device is gone. It sleeps in one poll over all
// of those descriptors and a wake-up descriptor of its own, so a device at rest
// costs no wake-up at all, and a reader leaves at once when its transport
// closes, without a read time-out to wait out.
//
// A reader is taken off with remove(), which returns once the thread no longer
// touches its handle; its reports reach the owner through its delivery
// function (UsbHidImpl::postReport), and a read error that means the device is
// gone invalidates the owner through its own event loop.
//
// Should the poll itself fail (anything but an interruption), the poller stops
// for good: it invalidates every transport it read for, so that their devices
// are built anew, and no longer counts as running, so that new transports read
// with threads of their own. That holds for the rest of the process: a new
// poller would most likely fail the same way, and rebuild the devices again.

#include <QByteArray>

#include <poll.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Hid {
class Device;
}
class IInvalidatable;
class InputReportFilter;

class HidInputPoller
{
public:
    // Reports read from one descriptor before the others get their turn.
    static constexpr int kReportsPerTurn = 32;

    // The poller of the process, started on first use; it ends when its last
    // holder lets it go. Null once a poller of the process has failed.
    static std::shared_ptr<HidInputPoller> shared();

    HidInputPoller();
    ~HidInputPoller();
    HidInputPoller(const HidInputPoller&) = delete;
    HidInputPoller& operator=(const HidInputPoller&) = delete;

    // Whether the poller runs: false when the system refused its wake-up
    // descriptor, and from the moment its poll failed.
    bool isRunning() const { return m_wake >= 0 && !m_failed; }

    // Called on the poller's thread with each report of the owner's collection.
    using Delivery = std::function<void(const QByteArray& report)>;

    // Reads device for owner from now on: the reports that filter accepts go to
    // deliver; without deliver every report is read and dropped (a watch that
    // waits for the device to go). device, filter and owner outlive the reader's
    // removal. Once the poller has failed, owner is invalidated instead.
    void add(IInvalidatable& owner, Hid::Device& device, const InputReportFilter& filter, int outputSize,
             const QByteArray& path, Delivery deliver = {});
    // Stops reading for owner; the thread does not touch its handle after this
    // returns. Any thread but the poller's own.
    void remove(IInvalidatable& owner);

    // The system's poll() unless a test puts another in its place (one that
    // fails as the system may); set it before the first poller starts.
    using PollFunction = int (*)(pollfd* descriptors, unsigned long count, int timeoutMs);
    static void setPollFunction(PollFunction poll);

private:
    struct Reader;

    void run();
    void wake();
    // After a failed poll: ends every reader and invalidates its owner.
    void fail(int error);
    // Reads what waits on reader's handle; false when the reader is done (a read error).
    bool readReports(Reader& reader);

    int m_wake = -1; // an eventfd
    std::mutex m_mutex; // guards m_readers and every read; held by the thread only while it reads
    std::vector<std::shared_ptr<Reader>> m_readers;
    bool m_changed = false;
    bool m_stopping = false;
    std::atomic<bool> m_failed{false}; // set under m_mutex
    std::thread m_thread;
};
