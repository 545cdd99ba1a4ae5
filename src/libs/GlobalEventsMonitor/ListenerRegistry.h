#pragma once

// The listeners of one kind registered with GlobalEventsMonitor, in registration
// order; a listener registered twice is called twice. The registry owns none.
//
// Dispatch copies the list under the mutex and calls the listeners outside it,
// so that registering never waits for a listener. Removing a listener (and
// clearing) waits in turn for every dispatch that had already copied the list,
// so once remove() has returned the listener is not called again and its owner
// may destroy it. A listener that removes itself from within its own call does
// not wait for that call.

#include <QList>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

template <class Listener>
class ListenerRegistry
{
public:
    // Both return whether the registry holds any listener afterwards.
    bool add(Listener* listener)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listeners.append(listener);
        return true;
    }

    // Removes the first registration of the listener, if any.
    bool remove(Listener* listener)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_listeners.removeOne(listener);
        waitForDispatches(lock);
        return !m_listeners.isEmpty();
    }

    // The number of registrations dropped.
    int clear()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const int count = m_listeners.size();
        m_listeners.clear();
        waitForDispatches(lock);
        return count;
    }

    bool contains(Listener* listener) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listeners.contains(listener);
    }

    // Calls call(listener) for every registration, in order.
    template <class Call>
    void dispatch(Call&& call)
    {
        QList<Listener*> listeners;
        quint64 ticket = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_listeners.isEmpty())
                return;
            listeners = m_listeners;
            ticket = ++m_lastTicket;
            m_inFlight.push_back(ticket);
        }
        const InFlight mark(*this, ticket);
        for (Listener* listener : qAsConst(listeners))
            call(listener);
    }

private:
    // Marks a dispatch in flight for its whole duration, also when a listener throws.
    class InFlight
    {
    public:
        InFlight(ListenerRegistry& registry, quint64 ticket) : m_registry(registry), m_ticket(ticket)
        {
            ownTickets().push_back({&m_registry, m_ticket});
        }
        ~InFlight()
        {
            auto& own = ownTickets();
            own.erase(std::find(own.begin(), own.end(), std::make_pair(static_cast<const void*>(&m_registry), m_ticket)));
            {
                std::lock_guard<std::mutex> lock(m_registry.m_mutex);
                auto& inFlight = m_registry.m_inFlight;
                inFlight.erase(std::find(inFlight.begin(), inFlight.end(), m_ticket));
            }
            m_registry.m_dispatchEnded.notify_all();
        }

    private:
        ListenerRegistry& m_registry;
        const quint64 m_ticket;
    };

    // The dispatches running on this thread, so that a listener removing itself
    // from within its call does not wait for itself.
    static std::vector<std::pair<const void*, quint64>>& ownTickets()
    {
        thread_local std::vector<std::pair<const void*, quint64>> tickets;
        return tickets;
    }

    bool isOwn(quint64 ticket) const
    {
        const auto& own = ownTickets();
        return std::find(own.cbegin(), own.cend(), std::make_pair(static_cast<const void*>(this), ticket)) != own.cend();
    }

    // Dispatches that start later copy the list as it is now, so only those
    // already running are waited for; new ones cannot keep this waiting.
    void waitForDispatches(std::unique_lock<std::mutex>& lock)
    {
        const quint64 horizon = m_lastTicket;
        m_dispatchEnded.wait(lock, [&] {
            return std::none_of(m_inFlight.cbegin(), m_inFlight.cend(),
                                [&](quint64 ticket) { return ticket <= horizon && !isOwn(ticket); });
        });
    }

    mutable std::mutex m_mutex;
    std::condition_variable m_dispatchEnded;
    QList<Listener*> m_listeners;
    quint64 m_lastTicket = 0;
    std::vector<quint64> m_inFlight;
};
