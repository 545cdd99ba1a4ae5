#pragma once

// Keeps a read of the device from undoing a newer change of the program.
//
// A feature reads the device back after the device reported a change made on
// it (a key combination, a button), while the user may change the same values
// in the program. Every write of one group of fields advances the group's
// generation; a read takes a ticket when it is issued and applies its reply only
// while no write of the group came after it. Requests reach the device in the
// order they were issued (a packet sent again after a failure goes out before
// anything queued behind it; a feature that retries a write itself advances
// again for each attempt), so such a write arrives after the read: the device
// ends with the program's value, and the program keeps it. A read issued while
// an earlier write is still on its way reaches the device after that write,
// and its reply is taken.
//
//   const WriteGeneration::Ticket ticket = m_headerWrites.ticket();
//   onFinished(readHeader(), context, [this, ticket](...) {
//       if (m_headerWrites.outdates(ticket, zelModuleLogger, "Lighting header"))
//           return;
//       ... take the device's values ...
//   });
//   ... every header write: m_headerWrites.advance();

#include "kits/log/Log.h"

#include <QtGlobal>

class WriteGeneration
{
public:
    using Ticket = quint64;

    // A write of the group is issued (a setter, an initialisation).
    void advance() { ++m_generation; }
    // Taken when a read of the group is issued.
    Ticket ticket() const { return m_generation; }
    // True when a write was issued after the read that holds the ticket; logs
    // that the read's reply is left unused, under the feature's logger.
    bool outdates(Ticket ticket, const Log::ModuleLogger& logger, const char* group) const
    {
        if (ticket == m_generation)
            return false;
        LOG_INFO_TO(logger) << group << " read back before a newer change of the program: the reply is not taken";
        return true;
    }

private:
    Ticket m_generation = 0;
};
