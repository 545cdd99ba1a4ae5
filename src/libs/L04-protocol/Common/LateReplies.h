#pragma once

// The requests of a queue that ended without their reply, kept for the replies
// a slow device still sends them, in order, however long it took.
//
// A reply that one of them matches goes to the oldest such request, even where
// it would also answer the request in flight (a second read of the same bytes):
// the request in flight waits on for its own. A device may hold a slow table's
// reply while it answers others, so replies to other requests do not mean the
// remembered ones were lost. One that was lost is told apart when the request
// in flight gets no other reply before its time-out: the one passed on was its
// own after all. That request is remembered in its turn (its own reply may
// still be on its way), up to kPassedOnLimit in a row, so that a lost reply
// slows a few alike requests down rather than every later one.

#include "L04-protocol/Common/IQueue.h"

#include <deque>
#include <functional>
#include <optional>

class LateReplies
{
public:
    // How many requests that ended without their reply are remembered.
    static constexpr int kMemory = 8;
    // Alike requests in a row that took a reply passed on, after which the last is not remembered.
    static constexpr int kPassedOnLimit = 2;

    using Matches = std::function<bool(const IQueue::RequestContext& request, const QByteArray& input)>;

    // What the request in flight knows of the replies it passed on.
    struct InFlight
    {
        std::optional<QByteArray> passedOn; // the last input it matched that went to an older request
        int depth = 0;                      // how many alike requests in a row passed theirs on so
    };

    // Whether input answers one remembered: the oldest that matches takes it,
    // and is forgotten. Where it also answers the request in flight, inFlight
    // keeps it.
    bool take(const QByteArray& input, bool answersInFlight, InFlight& inFlight, const Matches& matches)
    {
        for (auto it = m_requests.begin(); it != m_requests.end(); ++it) {
            if (!matches(it->request, input))
                continue;
            if (answersInFlight)
                inFlight = {input, it->depth + 1};
            m_requests.erase(it);
            return true;
        }
        return false;
    }

    // The request in flight ended without a reply of its own.
    void remember(const IQueue::RequestContext& request, const InFlight& inFlight)
    {
        if (inFlight.depth >= kPassedOnLimit)
            return;
        m_requests.push_back({request, inFlight.depth});
        if (m_requests.size() > size_t(kMemory))
            m_requests.pop_front();
    }

    bool empty() const { return m_requests.empty(); }
    void clear() { m_requests.clear(); }

private:
    struct Remembered
    {
        IQueue::RequestContext request;
        int depth = 0;
    };
    std::deque<Remembered> m_requests; // oldest first
};
