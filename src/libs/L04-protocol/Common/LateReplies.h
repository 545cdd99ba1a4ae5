#pragma once

// The requests of a queue that ended without their reply, kept for the replies
// a slow device still sends them.
//
// Replies carry no request number: which request a reply answers can only be
// told from its content and from the order the device answers in. The rule
// keeps one invariant:
//
//   A request that may be sent again (a read, or a table write) is only ever
//   finished with a reply that was sent for it or for a copy of it sent after
//   it. A reply that may belong to an older request goes to that request,
//   never to a newer one, so no read takes a value from before it was asked (a
//   profile index, a lighting header, a read-back), and no table write is
//   confirmed by another write's answer.
//
// How it holds:
// - A device answers in the order it was asked. A reply that matches a
//   remembered request goes to the oldest such one, even where it would also
//   answer the request in flight.
// - That reply may have been the one in flight's own (the older one's was
//   lost) or the older one's (the one in flight's comes later, or is held until
//   the device's next request like it). Where the queue may send the request in
//   flight again (a read, or a write of the same bytes to the same place), it
//   does so at once for each reply it passed on; once no remembered request is
//   left that a reply matches, the next one is the request's own or a copy's,
//   both asked no earlier than it, and it takes that one. A lost reply so
//   costs its own request's time-out and a few more exchanges of the next
//   alike request, never a time-out of a later one.
// - A request the queue may not send again (a command that acts each time it
//   arrives, whose reply only acknowledges it) takes the acknowledgement it
//   passed on at once (an acknowledgement carries no value to be wrong about,
//   and the older request's and its own look alike), and is remembered in the
//   older one's place until that one would have been forgotten: one of the
//   two replies may still come. A lost acknowledgement, or one the device
//   never sends (a command it refused), so costs its own request's time-out
//   only. Where the queue does not say a reply only acknowledges, such a
//   request waits for its own reply, and at its time-out takes the one it
//   passed on, remembering nothing: one more time-out, of the next alike
//   request only.
// - One reply may still be on its way for each copy sent again: after such a
//   request finishes, it is remembered once for each, so that reply never
//   answers a later request. The same holds for a request given another
//   attempt after its time-out: the attempt is the same request, so either
//   send's reply answers it, and the other one is owed from then on.
// - A remembered request is forgotten once kOwedReplies replies to other
//   requests have come after it ended: a reply that late is taken as lost.
//   The doubt is counted in the device's own answers, not in time, so a
//   program starved of the processor for however long (its replies waiting
//   meanwhile) forgets nothing it still owes; and a device that answers
//   nothing makes no remembered request older. A copy remembered in place of a
//   request whose reply it took is forgotten when that request would have
//   been: the doubt a lost reply leaves lasts kOwedReplies answers, and alike
//   requests after that run at full speed again. At most kMemory are
//   remembered; the oldest goes first. (A test may make the memory shorter or
//   longer for the queues it builds next: setOwedForTesting.)
//
// Where it stops: the invariant holds while the device sends each reply once,
// before it has answered kOwedReplies other requests, and with fewer than
// kMemory newer requests ended unanswered before it. A reply sent twice, or
// one later than that, is taken by the next alike request, which may be a
// read. So a read whose reply decides a state the device changes by itself is
// confirmed by the reader, not by this rule: the lighting header and its
// on/off switch, the key locks and a keyboard's or a mouse's profile index are
// taken only once two reads in a row agree. A copy of the answer the request
// before took, which an alike table write of other data would take for its
// own, has the queue send that write again (IQueueAsync): the copy is not
// told from its own answer by content, and a second send changes nothing
// but the cost.
//
// What a write leaves the device owing, once the queue has given its outcome,
// is kept by the features' rule: L05-device-features-base/OwedWrites.h.

#include "L04-protocol/Common/IQueue.h"

#include <QtGlobal>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

class LateReplies
{
public:
    // How many requests that ended without their reply are remembered.
    static constexpr int kMemory = 8;
    // How many replies to other requests may come before a remembered
    // request's own, which is still taken as that request's.
    static constexpr int kOwedReplies = 64;

    // A point in the count of replies the queue has had: a remembered request is forgotten there.
    using Expiry = quint64;

    using Matches = std::function<bool(const IQueue::RequestContext& request, const QByteArray& input)>;

    enum class Taken {
        No,                // no remembered request matches the input
        ByEarlier,         // an older request took it
        ByEarlierAskAgain, // an older request took it; it would have answered the one in flight too, whose
                           // own reply may have been this one: send that request again where the queue may
    };

    LateReplies() : m_owedReplies(s_owedReplies) {}

    static void setOwedForTesting(int replies) { s_owedReplies = replies; }

    // Whether input answers a remembered request: the oldest that matches takes
    // it and is forgotten. inFlight, where given, is the request waiting now;
    // the answer says when it must be sent again to get a reply of its own.
    // doubtUntil then keeps the earliest expiry of the requests so taken.
    Taken take(const QByteArray& input, const IQueue::RequestContext* inFlight, const Matches& matches,
               std::optional<Expiry>* doubtUntil = nullptr)
    {
        forgetExpired();
        const auto oldest = std::find_if(m_requests.begin(), m_requests.end(), [&](const Remembered& remembered) {
            return matches(remembered.request, input);
        });
        if (oldest == m_requests.end())
            return Taken::No;
        const Expiry expires = oldest->expires;
        m_requests.erase(oldest);
        replied();
        if (!inFlight || !matches(*inFlight, input))
            return Taken::ByEarlier;
        if (doubtUntil && (!*doubtUntil || expires < **doubtUntil))
            *doubtUntil = expires;
        return Taken::ByEarlierAskAgain;
    }

    // The request in flight took its reply: one more answer the remembered
    // requests' own replies did not come before.
    void replied() { ++m_replies; }

    // A request ended with `owed` of its sends still unanswered; they are
    // forgotten kOwedReplies replies from now, or where expires says.
    void remember(const IQueue::RequestContext& request, int owed = 1, std::optional<Expiry> expires = std::nullopt)
    {
        for (int k = 0; k < owed; ++k) {
            m_requests.push_back({request, expires.value_or(m_replies + Expiry(std::max(1, m_owedReplies)))});
            if (m_requests.size() > size_t(kMemory))
                m_requests.pop_front();
        }
        // Kept in order of expiry, so that the expired ones are always the oldest.
        std::stable_sort(m_requests.begin(), m_requests.end(),
                         [](const Remembered& a, const Remembered& b) { return a.expires < b.expires; });
    }

    bool empty()
    {
        forgetExpired();
        return m_requests.empty();
    }
    void clear() { m_requests.clear(); }

private:
    struct Remembered
    {
        IQueue::RequestContext request;
        Expiry expires;
    };

    void forgetExpired()
    {
        while (!m_requests.empty() && m_requests.front().expires <= m_replies)
            m_requests.pop_front();
    }

    static inline int s_owedReplies = kOwedReplies; // main thread: read when a queue is built
    const int m_owedReplies;
    Expiry m_replies = 0; // replies the queue has had
    std::deque<Remembered> m_requests; // by expiry, the first to expire first
};
