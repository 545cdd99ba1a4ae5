#pragma once

// Keeps a read of the device from undoing a newer change of the program.
//
// A feature reads the device back after the device reported a change made on
// it (a key combination, a button), while the user may change the same values
// in the program. Every write of one group of fields advances the group's
// generation and stays counted as on its way until its future has finished; a
// read takes a ticket when it is issued and applies its reply only when no write
// of the group was issued after it and none was still on its way when it was
// issued.
//
// The second condition matters because a write is not always answered in its
// turn: a chunk whose confirmation timed out or did not validate is sent again
// behind whatever was queued meanwhile, a read included. That read then meets
// the device before the program's value lands and would hand back the older one.
//
//   const WriteGeneration::Ticket ticket = m_headerWrites.ticket();
//   onFinished(readHeader(), context, [this, ticket](...) {
//       if (m_headerWrites.outdates(ticket, zelModuleLogger, "Lighting header"))
//           return;
//       ... take the device's values ...
//   });
//   ... every header write:
//   WriteGeneration::Pending pending = m_headerWrites.advance();
//   const auto write = m_memory->writeTable(...);
//   pending.holdUntilFinished(write, context);   // or captured in the write's own continuation

#include "kits/futures/Continuations.h"
#include "kits/log/Log.h"

#include <QFuture>
#include <QObject>
#include <QtGlobal>

#include <atomic>
#include <memory>

class WriteGeneration
{
public:
    struct Ticket
    {
        quint64 generation = 0;
        bool writeOnItsWay = false;
    };

    // One write of the group on its way. Copies share it; the write counts as on
    // its way until the last copy is gone. It holds only the group's counter, so
    // it may outlive the feature that issued the write.
    class [[nodiscard]] Pending
    {
    public:
        Pending() = default;

        // Keeps this write counted until the future has finished, or until the
        // context dies (the feature is gone and nobody reads back any more).
        template <class T>
        void holdUntilFinished(const QFuture<T>& write, QObject* context) const
        {
            UtilsQt::onFinished(write, context, [held = *this](const QFuture<T>&) {});
        }

    private:
        friend class WriteGeneration;
        struct Hold
        {
            explicit Hold(std::shared_ptr<std::atomic<int>> counter) : inFlight(std::move(counter)) { ++*inFlight; }
            ~Hold() { --*inFlight; }
            Hold(const Hold&) = delete;
            Hold& operator=(const Hold&) = delete;
            const std::shared_ptr<std::atomic<int>> inFlight;
        };
        explicit Pending(std::shared_ptr<std::atomic<int>> counter) : m_hold(std::make_shared<Hold>(std::move(counter))) {}
        std::shared_ptr<const Hold> m_hold;
    };

    // A write of the group is issued (a setter, an initialisation). Keep the
    // token until the write's future has finished.
    [[nodiscard]] Pending advance()
    {
        ++m_generation;
        return Pending(m_inFlight);
    }
    // Reads issued before now are of no use any more (another profile is shown),
    // though nothing is written yet.
    void outdateEarlierReads() { ++m_generation; }

    // Taken when a read of the group is issued.
    Ticket ticket() const { return {m_generation, *m_inFlight > 0}; }

    // True when a write was issued after the read that holds the ticket, or was
    // still on its way when the read was issued; logs that the read's reply is
    // left unused, under the feature's logger.
    bool outdates(const Ticket& ticket, const Log::ModuleLogger& logger, const char* group) const
    {
        if (ticket.generation == m_generation && !ticket.writeOnItsWay)
            return false;
        LOG_INFO_TO(logger) << group << " read back before a newer change of the program: the reply is not taken";
        return true;
    }

private:
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic<int>> m_inFlight = std::make_shared<std::atomic<int>>(0);
};
