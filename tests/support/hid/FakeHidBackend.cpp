#include "hid/FakeHidBackend.h"

#include "hid/SpinPause.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include <sys/timerfd.h>
#include <unistd.h>

namespace FakeHid {

namespace {
// How long before a report falls due a reader stops sleeping and spins instead:
// a timed sleep ends up to the scheduler's wake-up slack late. Kept short: a
// core spinning for long slows the wake-ups of the others on a virtual machine.
constexpr std::chrono::microseconds kDueSpin{300};

// The write whose handler runs on this thread: a reply pushed from there falls
// due one latency after the write arrived, not after the emulator's own work.
struct WriteInProgress
{
    const Node* node = nullptr;
    Node::Clock::time_point arrivedAt;
};
thread_local WriteInProgress t_write;
// How long after taking a report a reader polls for the next before it sleeps,
// when the node answers in less: a device that answers at once answers within
// it, and neither side pays for a sleep and a wake-up per exchange (on a
// virtual machine the wake-up of an idle core costs more than the exchange).
// A slower node's reader would only sleep again after the next write.
constexpr std::chrono::microseconds kPollAfterReport{200};

// How long a reader or writer spins on the node's lock before it sleeps.
constexpr std::chrono::microseconds kLockSpin{20};

// The node's lock on the paths of an exchange (write, input, read). The other
// side holds it for a microsecond or two; sleeping on it would cost a wake-up
// per exchange, so a contended lock is spun on a little first.
class ExchangeLocker
{
public:
    explicit ExchangeLocker(QMutex& mutex) : m_mutex(mutex) { relock(); }
    ~ExchangeLocker()
    {
        if (m_locked)
            m_mutex.unlock();
    }
    ExchangeLocker(const ExchangeLocker&) = delete;
    ExchangeLocker& operator=(const ExchangeLocker&) = delete;

    void unlock()
    {
        m_locked = false;
        m_mutex.unlock();
    }
    void relock()
    {
        const auto until = std::chrono::steady_clock::now() + kLockSpin;
        while (!m_mutex.tryLock()) {
            if (std::chrono::steady_clock::now() >= until) {
                m_mutex.lock();
                break;
            }
            spinPause();
        }
        m_locked = true;
    }

private:
    QMutex& m_mutex;
    bool m_locked = false;
};
} // namespace

Node::HandleQueue::~HandleQueue()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

Node::Node(Hid::DeviceInfo info, QString containerId)
    : m_info(std::move(info)),
      m_containerId(std::move(containerId)),
      m_collections{{m_info, {}, 64}}
{
}

QVector<Node::Collection> Node::collections() const
{
    QMutexLocker lock(&m_mutex);
    return m_collections;
}

void Node::insertCollection(int index, const Hid::DeviceInfo& info, QVector<quint8> reportIds)
{
    QMutexLocker lock(&m_mutex);
    m_collections.insert(qBound(0, index, int(m_collections.size())), {info, std::move(reportIds), 64});
}

void Node::setReportIds(int index, QVector<quint8> reportIds, int reportSize)
{
    QMutexLocker lock(&m_mutex);
    if (index < 0 || index >= m_collections.size())
        return;
    m_collections[index].reportIds = std::move(reportIds);
    m_collections[index].reportSize = reportSize;
}

int Node::indexOf(quint16 usagePage, quint16 usage) const
{
    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < m_collections.size(); ++i) {
        if (m_collections[i].info.usagePage == usagePage && m_collections[i].info.usage == usage)
            return i;
    }
    return -1;
}

QString Node::containerId() const
{
    QMutexLocker lock(&m_mutex);
    return m_containerId;
}

void Node::setContainerId(const QString& id)
{
    QMutexLocker lock(&m_mutex);
    m_containerId = id;
}

QString Node::location() const
{
    QMutexLocker lock(&m_mutex);
    return m_location.value_or(m_containerId);
}

void Node::setLocation(const QString& location)
{
    QMutexLocker lock(&m_mutex);
    m_location = location;
}

std::shared_ptr<Node> Node::madeAgainAt(const QByteArray& path) const
{
    Hid::DeviceInfo info = m_info;
    info.path = path;
    QMutexLocker lock(&m_mutex);
    auto made = std::make_shared<Node>(info, m_containerId);
    made->m_collections = m_collections;
    for (Collection& collection : made->m_collections)
        collection.info.path = path;
    made->m_location = m_location;
    made->m_reportDescriptor = m_reportDescriptor;
    made->m_latency = m_latency;
    made->m_inputDescriptors = m_inputDescriptors;
    return made;
}

void Node::setOutputHandler(ReportHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_outputHandler = std::move(handler);
    waitForHandlersElsewhere(lock);
}

void Node::setFeatureHandler(ReportHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_featureHandler = std::move(handler);
    waitForHandlersElsewhere(lock);
}

void Node::setFeatureGetter(FeatureGetter getter)
{
    QMutexLocker lock(&m_mutex);
    m_featureGetter = std::move(getter);
    waitForHandlersElsewhere(lock);
}

void Node::pushInput(const QByteArray& report)
{
    const Clock::time_point from = t_write.node == this ? t_write.arrivedAt : Clock::now();
    ExchangeLocker lock(m_mutex);
    const Pending pending{from + m_latency, report};
    for (const std::shared_ptr<HandleQueue>& queue : m_handleQueues) {
        if (queue->reports.size() < std::size_t(kHandleBufferReports))
            queue->reports.push_back(pending);
    }
    wakeReaders();
}

void Node::wakeReaders()
{
    ++m_inputGeneration;
    m_inputArrived.wakeAll();
    for (const std::shared_ptr<HandleQueue>& queue : m_handleQueues)
        signalInput(*queue);
}

void Node::signalInput(const HandleQueue& queue) const
{
    if (queue.descriptor < 0)
        return;
    // Readable at once when a read fails, at the first report's due time when
    // one waits, never when none does (a zero time disarms; setting the timer
    // clears an expiry not yet read).
    itimerspec when{};
    if (m_gone || !queue.readError.isEmpty()) {
        when.it_value.tv_nsec = 1; // long past
    } else if (!queue.reports.empty()) {
        const auto due = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             queue.reports.front().due.time_since_epoch())
                             .count();
        when.it_value.tv_sec = due / 1000000000;
        when.it_value.tv_nsec = std::max<long>(due % 1000000000, 1);
    }
    ::timerfd_settime(queue.descriptor, TFD_TIMER_ABSTIME, &when, nullptr);
}

void Node::setLatency(std::chrono::microseconds latency)
{
    QMutexLocker lock(&m_mutex);
    m_latency = latency;
}

void Node::setOpenFails(bool fails)
{
    QMutexLocker lock(&m_mutex);
    m_openFails = fails;
}

void Node::setOpenDenied(bool denied)
{
    QMutexLocker lock(&m_mutex);
    m_openDenied = denied;
}

void Node::setInputDescriptors(bool enabled)
{
    QMutexLocker lock(&m_mutex);
    m_inputDescriptors = enabled;
}

void Node::failNextWrites(int count)
{
    QMutexLocker lock(&m_mutex);
    m_failWrites = count;
}

void Node::setShortWrites(bool shortWrites)
{
    QMutexLocker lock(&m_mutex);
    m_shortWrites = shortWrites;
}

void Node::failNextRead(const QString& errorText)
{
    QMutexLocker lock(&m_mutex);
    for (const std::shared_ptr<HandleQueue>& queue : m_handleQueues)
        queue->readError = errorText;
    wakeReaders();
}

void Node::setGone(bool gone)
{
    QMutexLocker lock(&m_mutex);
    m_gone = gone;
    wakeReaders();
}

bool Node::isGone() const
{
    QMutexLocker lock(&m_mutex);
    return m_gone;
}

void Node::setContainerIdUnreadable(bool unreadable)
{
    QMutexLocker lock(&m_mutex);
    m_containerIdUnreadable = unreadable;
}

bool Node::containerIdUnreadable() const
{
    QMutexLocker lock(&m_mutex);
    return m_containerIdUnreadable;
}

void Node::setReportDescriptor(const QByteArray& descriptor)
{
    QMutexLocker lock(&m_mutex);
    m_reportDescriptor = descriptor;
}

std::optional<QByteArray> Node::reportDescriptor() const
{
    QMutexLocker lock(&m_mutex);
    if (m_reportDescriptor)
        return m_reportDescriptor->isEmpty() ? std::nullopt : m_reportDescriptor;
    return builtDescriptor();
}

// One application collection per collection of the node, each with a vendor
// input and output report of its size under each of its ids.
QByteArray Node::builtDescriptor() const
{
    const auto item = [](QByteArray& out, quint8 prefix, quint32 value, int size) {
        out.append(char(prefix | (size == 4 ? 3 : size)));
        for (int i = 0; i < size; ++i)
            out.append(char((value >> (8 * i)) & 0xFF));
    };
    QByteArray descriptor;
    for (const Collection& collection : m_collections) {
        item(descriptor, 0x04, collection.info.usagePage, 2); // Usage Page
        item(descriptor, 0x08, collection.info.usage, 2);     // Usage
        item(descriptor, 0xA0, 0x01, 1);                      // Collection (Application)
        for (const quint8 id : collection.reportIds) {
            const quint32 bytes = quint32(collection.reportSize - 1); // after the report id
            item(descriptor, 0x84, id, 1);    // Report ID
            item(descriptor, 0x74, 8, 1);     // Report Size: 8 bits
            item(descriptor, 0x94, bytes, 1); // Report Count
            item(descriptor, 0x08, 0x01, 1);  // Usage
            item(descriptor, 0x80, 0x02, 1);  // Input (Data, Var)
            item(descriptor, 0x08, 0x01, 1);  // Usage
            item(descriptor, 0x90, 0x02, 1);  // Output (Data, Var)
        }
        descriptor.append(char(0xC0)); // End Collection
    }
    return descriptor;
}

int Node::openCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_openCount;
}

int Node::openHandles() const
{
    QMutexLocker lock(&m_mutex);
    return m_openHandles;
}

QList<QByteArray> Node::writtenReports() const
{
    QMutexLocker lock(&m_mutex);
    return m_written;
}

QList<QByteArray> Node::writtenFeatureReports() const
{
    QMutexLocker lock(&m_mutex);
    return m_writtenFeatures;
}

int Node::readCalls() const
{
    QMutexLocker lock(&m_mutex);
    return m_readCalls;
}

int Node::inputsTaken() const
{
    QMutexLocker lock(&m_mutex);
    return m_inputsTaken;
}

std::shared_ptr<Node::HandleQueue> Node::registerOpen(bool forInput, bool* denied)
{
    QMutexLocker lock(&m_mutex);
    if (denied)
        *denied = m_openDenied && !m_gone;
    if (m_openFails || m_openDenied || m_gone)
        return nullptr;
    auto queue = std::make_shared<HandleQueue>();
    if (forInput && m_inputDescriptors) {
        // steady_clock is CLOCK_MONOTONIC, so due times arm the timer as they are.
        queue->descriptor = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (queue->descriptor < 0)
            return nullptr;
    }
    ++m_openCount;
    ++m_openHandles;
    m_handleQueues.push_back(std::move(queue));
    return m_handleQueues.back();
}

void Node::registerClose(const std::shared_ptr<HandleQueue>& queue)
{
    QMutexLocker lock(&m_mutex);
    --m_openHandles;
    m_handleQueues.erase(std::remove(m_handleQueues.begin(), m_handleQueues.end(), queue), m_handleQueues.end());
}

int Node::write(const unsigned char* data, std::size_t length, bool feature)
{
    const Clock::time_point arrivedAt = Clock::now();
    const QByteArray report(reinterpret_cast<const char*>(data), static_cast<int>(length));
    ReportHandler handler;
    int result = static_cast<int>(length);
    {
        ExchangeLocker lock(m_mutex);
        if (m_gone)
            return -1;
        if (m_failWrites > 0) {
            --m_failWrites;
            return -1;
        }
        (feature ? m_writtenFeatures : m_written).append(report);
        handler = feature ? m_featureHandler : m_outputHandler;
        if (m_shortWrites && result > 0)
            --result;
        if (!handler)
            return result;
        enterHandler();
    }
    const WriteInProgress outer = std::exchange(t_write, WriteInProgress{this, arrivedAt});
    handler(report);
    t_write = outer;
    ExchangeLocker lock(m_mutex);
    leaveHandler();
    return result;
}

void Node::enterHandler()
{
    m_handlerThreads.push_back(QThread::currentThreadId());
}

void Node::leaveHandler()
{
    m_handlerThreads.erase(std::find(m_handlerThreads.begin(), m_handlerThreads.end(), QThread::currentThreadId()));
    m_handlerLeft.wakeAll();
}

void Node::waitForHandlersElsewhere(QMutexLocker& lock)
{
    // A call on this thread is the caller itself (a handler replacing handlers): never waited for.
    const Qt::HANDLE self = QThread::currentThreadId();
    while (std::any_of(m_handlerThreads.begin(), m_handlerThreads.end(), [self](Qt::HANDLE t) { return t != self; }))
        m_handlerLeft.wait(lock.mutex());
}

int Node::read(HandleQueue& handle, unsigned char* data, std::size_t length, int timeoutMs, QString& error)
{
    ExchangeLocker lock(m_mutex);
    // Every return holds the lock: the descriptor then tells what the next read finds.
    const auto rearm = qScopeGuard([&] { signalInput(handle); });
    ++m_readCalls;
    const Clock::time_point deadline =
        timeoutMs < 0 ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::deque<Pending>& inputs = handle.reports;
    for (;;) {
        if (m_gone) {
            error = kGoneErrorText;
            return -1;
        }
        if (!handle.readError.isEmpty()) {
            error = std::exchange(handle.readError, QString());
            return -1;
        }
        const Clock::time_point now = Clock::now();
        if (!inputs.empty() && inputs.front().due <= now) {
            const QByteArray report = std::move(inputs.front().report);
            inputs.pop_front();
            ++m_inputsTaken;
            handle.lastTaken = now;
            const std::size_t n = std::min<std::size_t>(length, static_cast<std::size_t>(report.size()));
            std::memcpy(data, report.constData(), n);
            return static_cast<int>(n);
        }
        if (now >= deadline)
            return 0;
        if (!inputs.empty() && inputs.front().due <= deadline) {
            // A report falls due: sleep until just before, then spin until it is
            // due, so the latency is met to microseconds, not to the scheduler's
            // wake-up slack. Spun, not yielded: on a loaded machine a yield hands
            // the core to another task for a whole time slice.
            const Clock::time_point due = inputs.front().due;
            if (due - now > kDueSpin) {
                m_inputArrived.wait(&m_mutex, QDeadlineTimer(due - kDueSpin, Qt::PreciseTimer));
                continue;
            }
            lock.unlock();
            while (Clock::now() < due)
                spinPause();
            lock.relock();
            continue;
        }
        const Clock::time_point pollUntil = std::min(handle.lastTaken + kPollAfterReport, deadline);
        if (inputs.empty() && m_latency < kPollAfterReport && now < pollUntil) {
            const quint64 generation = m_inputGeneration.load();
            lock.unlock();
            while (m_inputGeneration.load() == generation && Clock::now() < pollUntil)
                spinPause();
            lock.relock();
            continue;
        }
        m_inputArrived.wait(&m_mutex, QDeadlineTimer(deadline, Qt::PreciseTimer));
    }
}

int Node::getFeature(unsigned char* data, std::size_t length, QString& error)
{
    FeatureGetter getter;
    {
        QMutexLocker lock(&m_mutex);
        if (m_gone) {
            error = kGoneErrorText;
            return -1;
        }
        getter = m_featureGetter;
        if (!getter || length == 0) {
            error = QStringLiteral("No feature report");
            return -1;
        }
        enterHandler();
    }
    const QByteArray report = getter(data[0], static_cast<int>(length));
    {
        QMutexLocker lock(&m_mutex);
        leaveHandler();
    }
    if (report.isEmpty()) {
        error = QStringLiteral("No feature report");
        return -1;
    }
    const std::size_t n = std::min<std::size_t>(length, static_cast<std::size_t>(report.size()));
    std::memcpy(data, report.constData(), n);
    return static_cast<int>(n);
}

namespace {

class FakeDevice final : public Hid::Device
{
public:
    FakeDevice(std::shared_ptr<Node> node, std::shared_ptr<Node::HandleQueue> inputs)
        : m_node(std::move(node)), m_inputs(std::move(inputs))
    {
    }
    ~FakeDevice() override { m_node->registerClose(m_inputs); }

    int write(const unsigned char* data, std::size_t length) override
    {
        const int result = m_node->write(data, length, false);
        if (result < 0)
            m_error = QStringLiteral("Write failed");
        return result;
    }
    int readTimeout(unsigned char* data, std::size_t length, int timeoutMs) override
    {
        return m_node->read(*m_inputs, data, length, timeoutMs, m_error);
    }
    int sendFeatureReport(const unsigned char* data, std::size_t length) override
    {
        const int result = m_node->write(data, length, true);
        if (result < 0)
            m_error = QStringLiteral("Feature write failed");
        return result;
    }
    int getFeatureReport(unsigned char* data, std::size_t length) override
    {
        return m_node->getFeature(data, length, m_error);
    }
    QString lastError() const override { return m_error; }
    int inputDescriptor() const override { return m_inputs->descriptor; }

private:
    std::shared_ptr<Node> m_node;
    std::shared_ptr<Node::HandleQueue> m_inputs; // this handle's own copy of the node's input
    QString m_error;
};

} // namespace

FakeHidBackend::FakeHidBackend() { Hid::setBackend(this); }

FakeHidBackend::~FakeHidBackend() { Hid::setBackend(nullptr); }

std::shared_ptr<Node> FakeHidBackend::addInterface(const Hid::DeviceInfo& info, const QString& containerId)
{
    auto node = std::make_shared<Node>(info, containerId);
    {
        QMutexLocker lock(&m_mutex);
        m_nodes[info.path] = node;
        m_usedPaths.insert(info.path);
    }
    announceChange();
    return node;
}

void FakeHidBackend::setAnnouncesChanges(bool announces)
{
    m_announcesChanges = announces;
}

std::unique_ptr<Platform::DeviceChangeMonitor> FakeHidBackend::createChangeMonitor()
{
    if (!m_announcesChanges)
        return nullptr;
    auto monitor = std::make_unique<Platform::DeviceChangeMonitor>();
    QMutexLocker lock(&m_mutex);
    m_monitors.append(monitor.get());
    return monitor;
}

void FakeHidBackend::announceChange()
{
    if (!m_announcesChanges)
        return;
    QList<QPointer<Platform::DeviceChangeMonitor>> monitors;
    {
        QMutexLocker lock(&m_mutex);
        m_monitors.removeAll(nullptr);
        monitors = m_monitors;
    }
    for (const QPointer<Platform::DeviceChangeMonitor>& monitor : qAsConst(monitors)) {
        if (monitor)
            emit monitor->changed();
    }
}

void FakeHidBackend::addCollection(const Hid::DeviceInfo& info, QVector<quint8> reportIds)
{
    const std::shared_ptr<Node> found = node(info.path);
    Q_ASSERT_X(found, "FakeHidBackend::addCollection", "add the interface first");
    if (found)
        found->insertCollection(int(found->collections().size()), info, std::move(reportIds));
    announceChange();
}

void FakeHidBackend::unplug(const QByteArray& path)
{
    std::shared_ptr<Node> removed;
    {
        QMutexLocker lock(&m_mutex);
        auto it = m_nodes.find(path);
        if (it == m_nodes.end())
            return;
        removed = it->second;
        m_nodes.erase(it);
    }
    removed->setGone(true);
    announceChange();
}

void FakeHidBackend::unplugContainer(const QString& containerId)
{
    QList<QByteArray> paths;
    {
        QMutexLocker lock(&m_mutex);
        for (const auto& [path, node] : m_nodes) {
            if (node->containerId() == containerId)
                paths.append(path);
        }
    }
    for (const QByteArray& path : paths)
        unplug(path);
}

std::shared_ptr<Node> FakeHidBackend::replug(const std::shared_ptr<Node>& node,
                                             const std::function<void(const std::shared_ptr<Node>&)>& prepare)
{
    const QByteArray oldPath = node->info().path;
    if (this->node(oldPath) == node)
        unplug(oldPath);

    // The next free number after the old one ("/dev/hidraw3" -> "/dev/hidraw4").
    int digits = 0;
    while (digits < oldPath.size() && std::isdigit(static_cast<unsigned char>(oldPath.at(oldPath.size() - 1 - digits))))
        ++digits;
    const QByteArray stem = oldPath.left(oldPath.size() - digits);
    QByteArray path;
    {
        QMutexLocker lock(&m_mutex);
        for (int number = digits ? oldPath.right(digits).toInt() + 1 : 1;; ++number) {
            path = stem + QByteArray::number(number);
            if (!m_usedPaths.contains(path))
                break;
        }
        m_usedPaths.insert(path);
    }

    std::shared_ptr<Node> fresh = node->madeAgainAt(path);
    if (prepare)
        prepare(fresh);
    {
        QMutexLocker lock(&m_mutex);
        m_nodes[path] = fresh;
    }
    announceChange();
    return fresh;
}

std::shared_ptr<Node> FakeHidBackend::node(const QByteArray& path) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_nodes.find(path);
    return it == m_nodes.end() ? nullptr : it->second;
}

bool FakeHidBackend::init()
{
    m_initCalled = true;
    return true;
}

QVector<Hid::DeviceInfo> FakeHidBackend::enumerate(quint16 vendorId, quint16 productId)
{
    ++m_enumerateCalls;
    QVector<Hid::DeviceInfo> result;
    QMutexLocker lock(&m_mutex);
    const auto matches = [&](const Hid::DeviceInfo& info) {
        return (vendorId == 0 || info.vendorId == vendorId) && (productId == 0 || info.productId == productId);
    };
    for (const auto& [path, node] : m_nodes) {
        for (const Node::Collection& collection : node->collections()) {
            if (matches(collection.info))
                result.append(collection.info);
        }
    }
    return result;
}

std::unique_ptr<Hid::Device> FakeHidBackend::open(const QByteArray& path, Hid::OpenError* error)
{
    return openHandle(path, false, error);
}

std::unique_ptr<Hid::Device> FakeHidBackend::openInput(const QByteArray& path, Hid::OpenError* error)
{
    return openHandle(path, true, error);
}

std::unique_ptr<Hid::Device> FakeHidBackend::openHandle(const QByteArray& path, bool forInput, Hid::OpenError* error)
{
    std::shared_ptr<Node> found = node(path);
    bool denied = false;
    std::shared_ptr<Node::HandleQueue> inputs = found ? found->registerOpen(forInput, &denied) : nullptr;
    if (!inputs) {
        if (error) {
            // hidapi's text for a failed open(2) of the node.
            const QString reason = denied ? QString::fromLocal8Bit(std::strerror(EACCES))
                                          : QStringLiteral("No such file or directory");
            error->text = QStringLiteral("Failed to open a device with path '%1': %2").arg(QString::fromLatin1(path), reason);
            error->accessDenied = denied;
        }
        return nullptr;
    }
    return std::make_unique<FakeDevice>(std::move(found), std::move(inputs));
}

std::optional<QString> FakeHidBackend::containerId(const Hid::DeviceInfo& info, QString* error)
{
    std::shared_ptr<Node> found = node(info.path);
    if (!found || found->containerIdUnreadable()) {
        if (error)
            *error = QStringLiteral("Container id unreadable for ") + QString::fromLatin1(info.path);
        return std::nullopt;
    }
    return found->containerId();
}

QString FakeHidBackend::portPath(const Hid::DeviceInfo& info)
{
    const std::shared_ptr<Node> found = node(info.path);
    return found ? found->location() : QString();
}

bool FakeHidBackend::isDeviceGoneError(const QByteArray& path, const QString& errorText) const
{
    return errorText == kGoneErrorText || !node(path);
}

std::optional<QByteArray> FakeHidBackend::reportDescriptor(const QByteArray& path) const
{
    const std::shared_ptr<Node> found = node(path);
    return found ? found->reportDescriptor() : std::nullopt;
}

Hid::DeviceInfo interfaceInfo(const QByteArray& path, quint16 vid, quint16 pid, int interfaceNumber,
                              quint16 usagePage, quint16 usage, quint16 releaseNumber)
{
    Hid::DeviceInfo info;
    info.path = path;
    info.vendorId = vid;
    info.productId = pid;
    info.interfaceNumber = interfaceNumber;
    info.usagePage = usagePage;
    info.usage = usage;
    info.releaseNumber = releaseNumber;
    return info;
}

} // namespace FakeHid
