#include "hid/EmulatedInterface.h"

#include <QMutexLocker>

#include <thread>

namespace FakeHid {

EmulatedInterface::EmulatedInterface(FakeHidBackend& backend, const Hid::DeviceInfo& info, const QString& containerId)
    : m_backend(backend), m_path(info.path), m_node(backend.addInterface(info, containerId))
{
    hook(*m_node);
}

EmulatedInterface::~EmulatedInterface()
{
    detach();
}

void EmulatedInterface::hook(Node& node)
{
    // The node must not own its handler's target strongly; detach() unhooks it.
    node.setOutputHandler([this](const QByteArray& report) { onOutput(report); });
    node.setFeatureHandler([this](const QByteArray& report) { onFeatureOutput(report); });
    node.setFeatureGetter([this](quint8 reportId, int length) {
        QMutexLocker lock(&m_deviceMutex);
        return m_vanished ? QByteArray() : getFeature(reportId, length);
    });
}

void EmulatedInterface::detach()
{
    // Not under the device's lock: unhooking waits for handler calls that take it.
    const std::shared_ptr<Node> current = node();
    current->setOutputHandler({});
    current->setFeatureHandler({});
    current->setFeatureGetter({});
}

std::shared_ptr<Node> EmulatedInterface::node() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_node;
}

QByteArray EmulatedInterface::path() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_path;
}

void EmulatedInterface::replug()
{
    detach();
    m_backend.replug(node(), [this](const std::shared_ptr<Node>& fresh) {
        {
            QMutexLocker lock(&m_deviceMutex);
            m_node = fresh;
            m_path = fresh->info().path;
            m_vanished = false;
            pluggedInAgain();
        }
        hook(*fresh);
    });
}

void EmulatedInterface::pluggedInAgain() {}

void EmulatedInterface::setFeature(const QByteArray&) {}

QByteArray EmulatedInterface::getFeature(quint8, int)
{
    return {};
}

void EmulatedInterface::setLatency(std::chrono::microseconds latency) { node()->setLatency(latency); }

void EmulatedInterface::injectFault(Fault fault, int times, Matcher matches)
{
    QMutexLocker lock(&m_deviceMutex);
    m_faults.append({fault, times, std::move(matches)});
}

void EmulatedInterface::clearFaults()
{
    QMutexLocker lock(&m_deviceMutex);
    m_faults.clear();
    m_starving.clear();
}

void EmulatedInterface::holdReplies(Matcher matches, int times)
{
    QMutexLocker lock(&m_deviceMutex);
    m_holds.append({times, std::move(matches), {}});
}

void EmulatedInterface::holdReplies(Matcher matches, std::function<void()> held)
{
    QMutexLocker lock(&m_deviceMutex);
    m_holds.append({1, std::move(matches), std::move(held)});
}

void EmulatedInterface::setRequestKind(KindOf kindOf)
{
    QMutexLocker lock(&m_deviceMutex);
    m_kindOf = std::move(kindOf);
}

void EmulatedInterface::setLongDelay(int replies)
{
    QMutexLocker lock(&m_deviceMutex);
    m_longDelay = replies;
}

int EmulatedInterface::delayedReplies() const
{
    QMutexLocker lock(&m_deviceMutex);
    int count = m_delayed.size();
    for (const Delayed& delayed : m_delayedLike)
        count += delayed.replies.size();
    return count;
}

void EmulatedInterface::releaseDelayed()
{
    QList<QByteArray> late;
    std::shared_ptr<Node> current;
    {
        QMutexLocker lock(&m_deviceMutex);
        // Nothing more to wait for: the slow answers go out in the order they were asked.
        late.swap(m_delayed);
        for (const Delayed& delayed : qAsConst(m_delayedLike))
            late += delayed.replies;
        m_delayedLike.clear();
        current = m_node;
    }
    for (const QByteArray& reply : late)
        current->pushInput(reply);
}

bool EmulatedInterface::answersAtOnce(const QByteArray&) const
{
    return false;
}

void EmulatedInterface::starveSender(Matcher matches, std::chrono::milliseconds duration)
{
    QMutexLocker lock(&m_deviceMutex);
    m_starving.append({std::move(matches), duration});
}

int EmulatedInterface::heldRequests() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_held.size();
}

void EmulatedInterface::releaseHeld()
{
    QList<QList<QByteArray>> held;
    std::shared_ptr<Node> current;
    {
        QMutexLocker lock(&m_deviceMutex);
        held.swap(m_held);
        current = m_node;
    }
    for (const QList<QByteArray>& replies : held) {
        for (const QByteArray& reply : replies)
            current->pushInput(reply);
    }
}

void EmulatedInterface::setRecordOutputReports(bool record)
{
    QMutexLocker lock(&m_deviceMutex);
    m_recordOutputReports = record;
}

void EmulatedInterface::vanish()
{
    QByteArray path;
    {
        QMutexLocker lock(&m_deviceMutex);
        m_vanished = true;
        // What the device was slow with goes with it.
        m_delayed.clear();
        m_delayedLike.clear();
        path = m_path;
    }
    m_backend.unplug(path);
}

bool EmulatedInterface::hasVanished() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_vanished;
}

void EmulatedInterface::sendInput(const QByteArray& report) { node()->pushInput(report); }

QList<QByteArray> EmulatedInterface::outputReports() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_outputReports;
}

int EmulatedInterface::lostRequests() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_lostRequests;
}

int EmulatedInterface::droppedReplies() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_droppedReplies;
}

int EmulatedInterface::wrongReplies() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_wrongReplies;
}

int EmulatedInterface::repliesSent() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_repliesSent;
}

int EmulatedInterface::requestsReceived() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_requestsReceived;
}

int EmulatedInterface::requestsAnsweredAtOnce() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_requestsAnsweredAtOnce;
}

int EmulatedInterface::requestsUnanswered() const
{
    QMutexLocker lock(&m_deviceMutex);
    return m_requestsUnanswered;
}

QByteArray EmulatedInterface::padded(const QByteArray& report, int size)
{
    if (report.size() >= size)
        return report;
    return report + QByteArray(size - report.size(), '\0');
}

std::optional<Fault> EmulatedInterface::takeFault(const QByteArray& report)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->matches && !it->matches(report))
            continue;
        const Fault fault = it->fault;
        if (--it->remaining <= 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

void EmulatedInterface::onOutput(const QByteArray& report)
{
    std::chrono::milliseconds starved{0};
    {
        QMutexLocker lock(&m_deviceMutex);
        for (auto it = m_starving.begin(); it != m_starving.end(); ++it) {
            if (!m_vanished && (!it->matches || it->matches(report))) {
                starved = it->duration;
                m_starving.erase(it);
                break;
            }
        }
    }
    takeRequest(report);
    // Outside the device's lock: the device and the host's other threads go on.
    if (starved.count() > 0) {
        ++m_sendersStarving;
        std::this_thread::sleep_for(starved);
        --m_sendersStarving;
    }
}

void EmulatedInterface::takeRequest(const QByteArray& report)
{
    QList<QByteArray> replies;
    std::function<void()> held;
    bool vanishNow = false;
    std::shared_ptr<Node> current;
    QByteArray path;
    {
        QMutexLocker lock(&m_deviceMutex);
        if (m_vanished)
            return;
        current = m_node;
        path = m_path;
        ++m_requestsReceived;
        if (m_recordOutputReports)
            m_outputReports.append(report);
        const std::optional<Fault> fault = takeFault(report);
        if (fault == Fault::LoseRequest) {
            ++m_lostRequests;
            ++m_requestsUnanswered;
            return;
        }
        if (fault == Fault::Vanish) {
            m_vanished = true;
            m_delayed.clear();
            m_delayedLike.clear();
            vanishNow = true;
            ++m_requestsUnanswered;
        } else {
            // A request that reached the firmware: what it was slow to answer goes first.
            QList<QByteArray> late;
            const QByteArray kind = m_kindOf ? m_kindOf(report) : report;
            if (answersAtOnce(report)) {
                ++m_requestsAnsweredAtOnce;
            } else {
                // The older of two slow answers goes first, whichever fault held it.
                late.swap(m_delayed);
                for (auto it = m_delayedLike.begin(); it != m_delayedLike.end();) {
                    if (it->kind == kind && m_repliesSent >= it->dueAfter) {
                        late += it->replies;
                        if (it->twice)
                            m_delayed += it->replies;
                        it = m_delayedLike.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
            replies = respond(report);
            if (fault == Fault::DropReply) {
                m_droppedReplies += replies.size();
                replies.clear();
            } else if (fault == Fault::WrongReply) {
                m_wrongReplies += replies.size();
                for (QByteArray& reply : replies)
                    reply = corrupt(reply);
            } else if (fault == Fault::DuplicateReply) {
                replies += QList<QByteArray>(replies);
            } else if (fault == Fault::DelayReply) {
                m_delayed += replies;
                replies.clear();
            } else if (fault == Fault::DelayReplyUntilLike || fault == Fault::DelayReplyLong ||
                       fault == Fault::DelayReplyLongTwice) {
                const bool longer = fault != Fault::DelayReplyUntilLike;
                if (!replies.isEmpty())
                    m_delayedLike.append(
                        {kind, replies, longer ? m_repliesSent + m_longDelay : 0, fault == Fault::DelayReplyLongTwice});
                replies.clear();
            }
            if (replies.isEmpty())
                ++m_requestsUnanswered;
            replies = late + replies;
            m_repliesSent += replies.size();
            for (auto it = m_holds.begin(); it != m_holds.end(); ++it) {
                if (it->matches && !it->matches(report))
                    continue;
                held = it->held;
                if (--it->remaining <= 0)
                    m_holds.erase(it);
                m_held.append(replies);
                replies.clear();
                if (!held)
                    ++m_requestsUnanswered;
                break;
            }
        }
    }
    if (held) {
        held();
        return;
    }
    if (vanishNow) {
        m_backend.unplug(path);
        return;
    }
    for (const QByteArray& reply : replies)
        current->pushInput(reply);
}

// Feature reports meet the faults that make sense for them: lost, or the
// device vanishing as the report arrives. They are logged with the output reports.
void EmulatedInterface::onFeatureOutput(const QByteArray& report)
{
    QByteArray path;
    {
        QMutexLocker lock(&m_deviceMutex);
        if (m_vanished)
            return;
        path = m_path;
        if (m_recordOutputReports)
            m_outputReports.append(report);
        const std::optional<Fault> fault = takeFault(report);
        if (fault == Fault::LoseRequest) {
            ++m_lostRequests;
            return;
        }
        if (fault != Fault::Vanish) {
            setFeature(report);
            return;
        }
        m_vanished = true;
    }
    m_backend.unplug(path);
}

} // namespace FakeHid
