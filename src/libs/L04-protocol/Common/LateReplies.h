#pragma once

// The requests of a queue that ended without their reply, kept for the replies
// a slow device still sends them.
//
// Replies carry no request number: which request a reply answers can only be
// told from its content and from the order the device answers in. The rule
// keeps one invariant:
//
//   A request is only ever finished with a reply that was sent for it or for a
//   copy of it sent after it. A reply that may belong to an older request goes
//   to that request, never to a newer one, so no read takes a value from
//   before it was asked (a profile index, a lighting header, a read-back), and
//   no write is confirmed by another write's answer.
//
// How it holds:
// - A device answers in the order it was asked. A reply that matches a
//   remembered request goes to the oldest such one, even where it would also
//   answer the request in flight.
// - That reply may have been the one in flight's own (the older one's was
//   lost) or the older one's (the one in flight's comes later, or is held until
//   the device's next request like it). Once no remembered request is left that
//   the reply matches, the request in flight is sent again at once: the next
//   matching reply is then its own or its copy's, both asked no earlier than it,
//   and it takes that one. A lost reply so costs its own request's time-out and
//   one more exchange of the next alike request, never a time-out of a later one.
// - One reply may still be on its way for each copy sent again: after such a
//   request finishes, it is remembered once for each, so that reply never
//   answers a later request.
// - A remembered request expires kOwedForMs after it ended: a reply that late is
//   taken as lost. Requests made after that run at full speed again. At most
//   kMemory are remembered; the oldest goes first. (A test that holds replies
//   for longer than that on purpose may lengthen it for the queues it builds
//   next: setOwedForTesting.)

#include "L04-protocol/Common/IQueue.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <deque>
#include <functional>

class LateReplies
{
public:
    // How many requests that ended without their reply are remembered.
    static constexpr int kMemory = 8;
    // How long after its request ended a reply is still taken as that request's.
    static constexpr int kOwedForMs = 5000;

    using Matches = std::function<bool(const IQueue::RequestContext& request, const QByteArray& input)>;

    enum class Taken {
        No,                // no remembered request matches the input
        ByEarlier,         // an older request took it
        ByEarlierAskAgain, // an older request took it; it would have answered the one in flight too, whose
                           // own reply may have been this one: send that request again
    };

    LateReplies() : m_owedForMs(s_owedForMs) {}

    static void setOwedForTesting(int owedForMs) { s_owedForMs = owedForMs; }

    // Whether input answers a remembered request: the oldest that matches takes
    // it and is forgotten. inFlight, where given, is the request waiting now;
    // the answer says when it must be sent again to get a reply of its own.
    Taken take(const QByteArray& input, const IQueue::RequestContext* inFlight, const Matches& matches)
    {
        forgetExpired();
        const auto matching = [&](const Remembered& remembered) { return matches(remembered.request, input); };
        const auto oldest = std::find_if(m_requests.begin(), m_requests.end(), matching);
        if (oldest == m_requests.end())
            return Taken::No;
        m_requests.erase(oldest);
        if (!inFlight || !matches(*inFlight, input))
            return Taken::ByEarlier;
        // While another remembered request still matches, the next reply may be its.
        if (std::any_of(m_requests.begin(), m_requests.end(), matching))
            return Taken::ByEarlier;
        return Taken::ByEarlierAskAgain;
    }

    // A request ended with `owed` of its sends still unanswered.
    void remember(const IQueue::RequestContext& request, int owed = 1)
    {
        for (int k = 0; k < owed; ++k) {
            m_requests.push_back({request, QDeadlineTimer(m_owedForMs)});
            if (m_requests.size() > size_t(kMemory))
                m_requests.pop_front();
        }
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
        QDeadlineTimer expires;
    };

    void forgetExpired()
    {
        while (!m_requests.empty() && m_requests.front().expires.hasExpired())
            m_requests.pop_front();
    }

    static inline int s_owedForMs = kOwedForMs; // main thread: read when a queue is built
    const int m_owedForMs;
    std::deque<Remembered> m_requests; // oldest first; each expires after the one before it
};
