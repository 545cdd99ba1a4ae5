#include "L03-transport/internal/HidInputPoller.h"

#include "common/IInvalidatable.h"
#include "L03-transport/internal/InputReportFilter.h"
#include "kits/log/Log.h"
#include "platform/hid/HidBackend.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

// The reader's records are the transport's own.
LOG_MODULE("UsbHidImpl");

struct HidInputPoller::Reader
{
    IInvalidatable* owner;
    Delivery deliver; // empty: reports are dropped
    Hid::Device* device;
    const InputReportFilter* filter;
    int outputSize;
    QByteArray path;
    int descriptor;
    QByteArray buffer;
    bool removed = false; // by remove(): never touched again
    bool done = false;    // after a read error: no longer polled
};

namespace {

// Set by the first poller whose poll failed.
std::atomic<bool> g_pollingFailed{false};

int systemPoll(pollfd* descriptors, unsigned long count, int timeoutMs)
{
    return ::poll(descriptors, nfds_t(count), timeoutMs);
}

std::atomic<HidInputPoller::PollFunction> g_poll{&systemPoll};

} // namespace

std::shared_ptr<HidInputPoller> HidInputPoller::shared()
{
    static std::mutex mutex;
    static std::weak_ptr<HidInputPoller> current;
    std::lock_guard<std::mutex> lock(mutex);
    if (g_pollingFailed)
        return nullptr;
    std::shared_ptr<HidInputPoller> poller = current.lock();
    if (!poller) {
        poller = std::make_shared<HidInputPoller>();
        current = poller;
    }
    return poller;
}

HidInputPoller::HidInputPoller()
{
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wake < 0) {
        LOG_WARNING << "No wake-up descriptor for the input reader: " << std::strerror(errno);
        return;
    }
    m_thread = std::thread([this] { run(); });
}

HidInputPoller::~HidInputPoller()
{
    if (m_wake < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    wake();
    m_thread.join();
    ::close(m_wake);
}

void HidInputPoller::add(IInvalidatable& owner, Hid::Device& device, const InputReportFilter& filter, int outputSize,
                         const QByteArray& path, Delivery deliver)
{
    auto reader = std::make_shared<Reader>(Reader{&owner, std::move(deliver), &device, &filter, outputSize, path,
                                                  device.inputDescriptor(), QByteArray()});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_failed) {
            // Asked for while the poller still ran: the transport is rebuilt and
            // then reads with a thread of its own.
            LOG_WARNING << "The input poller has stopped: " << path << " is opened anew";
            owner.invalidateLater();
            return;
        }
        m_readers.push_back(std::move(reader));
        m_changed = true;
    }
    wake();
}

void HidInputPoller::remove(IInvalidatable& owner)
{
    {
        // Reads happen under the lock and skip removed readers: once it is
        // taken here, the thread has finished with this handle for good.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = std::find_if(m_readers.begin(), m_readers.end(),
                                     [&owner](const std::shared_ptr<Reader>& r) { return r->owner == &owner; });
        if (it == m_readers.end())
            return;
        (*it)->removed = true;
        m_readers.erase(it);
        m_changed = true;
    }
    // The thread may still poll the old descriptor: woken, it polls without it.
    wake();
}

void HidInputPoller::setPollFunction(PollFunction poll)
{
    g_poll = poll ? poll : &systemPoll;
}

void HidInputPoller::wake()
{
    const quint64 one = 1;
    while (::write(m_wake, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void HidInputPoller::run()
{
    pthread_setname_np(pthread_self(), "HidInput");
    std::vector<pollfd> descriptors;
    std::vector<std::shared_ptr<Reader>> polled;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping)
                return;
            if (m_changed || descriptors.empty()) {
                m_changed = false;
                descriptors.assign(1, pollfd{m_wake, POLLIN, 0});
                polled.clear();
                for (const std::shared_ptr<Reader>& reader : m_readers) {
                    if (reader->done)
                        continue;
                    descriptors.push_back(pollfd{reader->descriptor, POLLIN, 0});
                    polled.push_back(reader);
                }
            }
        }

        // Sleeps until a report comes, a device goes, or a reader comes or leaves.
        if (g_poll.load()(descriptors.data(), descriptors.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
            return;
        }
        if (descriptors[0].revents) {
            quint64 count = 0;
            while (::read(m_wake, &count, sizeof count) < 0 && errno == EINTR) {
            }
        }

        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::size_t i = 1; i < descriptors.size(); ++i) {
            Reader& reader = *polled[i - 1];
            if (!descriptors[i].revents || reader.removed || reader.done)
                continue;
            if (!readReports(reader)) {
                reader.done = true;
                m_changed = true;
            }
        }
    }
}

void HidInputPoller::fail(int error)
{
    LOG_ERROR << "Polling the input descriptors failed: " << std::strerror(error)
              << ". The open devices are opened anew and read by threads of their own";
    g_pollingFailed = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = true;
    for (const std::shared_ptr<Reader>& reader : m_readers) {
        if (reader->removed || reader->done)
            continue;
        reader->done = true;
        reader->owner->invalidateLater();
    }
}

bool HidInputPoller::readReports(Reader& reader)
{
    for (int taken = 0; taken < kReportsPerTurn; ++taken) {
        reader.buffer.resize(reader.outputSize);
        auto* bytes = reinterpret_cast<unsigned char*>(reader.buffer.data());
        const int result = reader.device->readTimeout(bytes, static_cast<std::size_t>(reader.outputSize), 0);
        if (result == 0)
            return true;
        if (result > 0) {
            if (!reader.deliver || !reader.filter->accepts(bytes, result))
                continue; // a watch's, or a sibling collection's report: not wanted
            reader.buffer.resize(result);
            // The delivered copy is shared; the next resize detaches this buffer.
            reader.deliver(reader.buffer);
            continue;
        }
        const QString error = reader.device->lastError();
        LOG_WARNING << "Read error occured: " << error;
        if (Hid::backend().isDeviceGoneError(reader.path, error))
            reader.owner->invalidateLater();
        return false;
    }
    return true; // more may wait: the next poll says so at once
}
