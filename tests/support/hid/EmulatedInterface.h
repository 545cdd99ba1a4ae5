#pragma once

// Base of the device emulators: one emulated HID interface on the fake backend
// that answers each output report with the input reports its firmware would send.
//
//   class MyDevice : public FakeHid::EmulatedInterface { QList<QByteArray> respond(const QByteArray&) override; ... };
//   MyDevice device(fake, "/dev/hidraw3");
//   device.injectFault(FakeHid::Fault::DropReply, 1, [](const QByteArray& r) { return r.at(3) == 0x06; });
//
// The knobs are the failures a real device shows: reply latency, requests that
// never arrive, replies that get lost, replies that answer something else, and
// the device vanishing as a request arrives. Faults fire in the order of the
// requests, so a test says exactly which request meets which fault.
//
// Derived emulators keep their state under deviceMutex(); it is recursive, so a
// command handler may call back into its device. Destroy an emulator after the
// transports that talk to it; where a test cannot, a concrete emulator's
// destructor calls detach() first, so a report being handled on a transport's
// thread finishes while the emulator's own state still lives.

#include "hid/FakeHidBackend.h"

#include <QByteArray>
#include <QList>
#include <QRecursiveMutex>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace FakeHid {

enum class Fault {
    LoseRequest, // never reaches the firmware: not applied, not answered
    DropReply,   // applied, but the reply is lost
    WrongReply,  // applied, and answered with a reply that does not match the request
    Vanish,      // the device is unplugged as the request arrives; not applied
    DuplicateReply, // applied, and every reply is sent twice
    // Applied, but the device is slow to answer: the reply waits until the next
    // request reaches the device and goes out just before that request's own,
    // so it comes after the host gave up on it, and still in order.
    DelayReply,
    // Applied, but the device is slow with this one table: the reply waits
    // until a later request of the same kind (setRequestKind) reaches the
    // device and goes out just before that request's own. Requests of other
    // kinds are answered meanwhile.
    DelayReplyUntilLike,
    // The same, later still: the reply waits until the device has sent as many
    // other replies as setLongDelay says, and then for the next request of the
    // same kind.
    DelayReplyLong,
    // The same, and the reply is sent once more once let go: the copy waits
    // for the next request, and goes out just before that one's own.
    DelayReplyLongTwice,
};

class EmulatedInterface
{
public:
    using Matcher = std::function<bool(const QByteArray& report)>;
    // What makes two requests alike for DelayReplyUntilLike (a command and its address, say).
    using KindOf = std::function<QByteArray(const QByteArray& report)>;

    EmulatedInterface(FakeHidBackend& backend, const Hid::DeviceInfo& info, const QString& containerId);
    virtual ~EmulatedInterface();
    EmulatedInterface(const EmulatedInterface&) = delete;
    EmulatedInterface& operator=(const EmulatedInterface&) = delete;

    // The node the device is plugged in as now.
    std::shared_ptr<Node> node() const;
    QByteArray path() const;

    // Knobs.
    void setLatency(std::chrono::microseconds latency);
    // The next `times` output reports that match (any report without a matcher) meet the fault.
    void injectFault(Fault fault, int times = 1, Matcher matches = {});
    void clearFaults(); // starveSender too
    // A slow device whose answers the test lets go: the next `times` output
    // reports that match are taken as usual (applied to the device's state at
    // once), but their replies wait until releaseHeld(), which sends every
    // waiting reply in order.
    void holdReplies(Matcher matches, int times = 1);
    // The same, and then `held` is called (on the thread that sent the request,
    // outside the device's lock) for the one request that meets the hold:
    // something the test does between the device taking a request and its
    // answer, which the test lets go with releaseHeld() once done. The host is
    // not kept waiting for long, so such a request does not count as unanswered.
    void holdReplies(Matcher matches, std::function<void()> held);
    // The host starved of the processor as it sends: the thread that sends the
    // next output report that matches is held for that long once the device
    // took it (or lost it), while the device's answers wait for the host.
    void starveSender(Matcher matches, std::chrono::milliseconds duration);
    // Requests whose replies are waiting.
    int heldRequests() const;
    // Whether a sender is held by starveSender now: a request the host sent is
    // still on its way, so the host has not settled.
    bool senderStarving() const { return m_sendersStarving.load() > 0; }
    void releaseHeld();
    // Which requests are alike for DelayReplyUntilLike; by default only equal ones.
    void setRequestKind(KindOf kindOf);
    // The replies to other requests a DelayReplyLong reply waits for (64 by default).
    void setLongDelay(int replies);
    // Replies of DelayReply and DelayReplyUntilLike that no later request has let go yet.
    int delayedReplies() const;
    // The slow device answers at last, with no request to follow: every delayed reply goes out, in order.
    void releaseDelayed();
    // Off: outputReports() stops growing, for uploads of many thousand packets.
    void setRecordOutputReports(bool record);
    // Unplugged now: enumeration loses it, open handles read as gone.
    void vanish();
    bool hasVanished() const;
    // Plugged in again (unplugged first where it still is): the device keeps
    // its state and answers on a new node under a new path; handles of the old
    // node stay hung up, as hidraw leaves them.
    void replug();

    // An input report the device sends on its own.
    void sendInput(const QByteArray& report);

    // Counters.
    QList<QByteArray> outputReports() const; // every output report, as it arrived
    int lostRequests() const;
    int droppedReplies() const;
    int wrongReplies() const;
    int repliesSent() const;
    // Output reports that reached the interface, faults or not: a cheap count of the traffic.
    int requestsReceived() const;
    // ... of which the device answered at once by itself (answersAtOnce).
    int requestsAnsweredAtOnce() const;
    // Requests after which no reply went out at once (lost, dropped, delayed,
    // held, or nothing to answer): the host waits out its time-out for each.
    int requestsUnanswered() const;

protected:
    // Unhooks the interface from its node; returns once no report is being
    // handled on another thread. Later writes reach no one. Idempotent.
    void detach();

    // The firmware: the input reports that answer one output report, in order.
    virtual QList<QByteArray> respond(const QByteArray& report) = 0;
    // A reply turned into one that no longer answers its request.
    virtual QByteArray corrupt(const QByteArray& reply) const = 0;
    // A request the device answers by itself at once, ahead of replies it is
    // slow with (a dongle's own state while the keyboard's answers are in the
    // air): it neither waits behind delayed replies nor lets them go. None by default.
    virtual bool answersAtOnce(const QByteArray& report) const;
    // Feature reports, as hidraw's SET and GET FEATURE carry them: report id
    // first. A device without feature reports keeps these defaults; an empty
    // answer fails the read as a device that stalls the request does.
    virtual void setFeature(const QByteArray& report);
    virtual QByteArray getFeature(quint8 reportId, int length);
    // The firmware starts again as replug() plugs it in (under the device's
    // lock): what it keeps only while powered goes. Nothing by default.
    virtual void pluggedInAgain();

    QRecursiveMutex& deviceMutex() const { return m_deviceMutex; }
    // Zero-padded to size (input reports come at the full report size).
    static QByteArray padded(const QByteArray& report, int size);

private:
    struct FaultRule
    {
        Fault fault;
        int remaining;
        Matcher matches;
    };
    struct Hold
    {
        int remaining;
        Matcher matches;
        std::function<void()> held;
    };
    struct Starving
    {
        Matcher matches;
        std::chrono::milliseconds duration;
    };
    struct Delayed
    {
        QByteArray kind;
        QList<QByteArray> replies;
        int dueAfter = 0; // m_repliesSent it waits for
        bool twice = false; // its copy follows with the next request's reply
    };

    void hook(Node& node);
    void onOutput(const QByteArray& report);
    // The firmware takes one output report and answers it.
    void takeRequest(const QByteArray& report);
    void onFeatureOutput(const QByteArray& report);
    std::optional<Fault> takeFault(const QByteArray& report);

    FakeHidBackend& m_backend;
    mutable QRecursiveMutex m_deviceMutex;
    // Replaced by replug(), under m_deviceMutex.
    QByteArray m_path;
    std::shared_ptr<Node> m_node;
    QList<FaultRule> m_faults;
    QList<Hold> m_holds;
    QList<Starving> m_starving;
    QList<QList<QByteArray>> m_held;
    QList<QByteArray> m_delayed;
    // DelayReplyUntilLike's replies, each with the kind of its request, in order.
    QList<Delayed> m_delayedLike;
    KindOf m_kindOf;
    int m_longDelay = 64;
    QList<QByteArray> m_outputReports;
    bool m_vanished = false;
    bool m_recordOutputReports = true;
    int m_lostRequests = 0;
    std::atomic<int> m_sendersStarving{0};
    int m_droppedReplies = 0;
    int m_wrongReplies = 0;
    int m_repliesSent = 0;
    int m_requestsReceived = 0;
    int m_requestsUnanswered = 0;
    int m_requestsAnsweredAtOnce = 0;
};

} // namespace FakeHid
