#pragma once

// Keeps a read of the device from undoing a newer change of the program, and
// from landing in a profile it was not issued for.
//
// A feature reads the device back after the device reported a change made on
// it (a key combination, a button), while the user may change the same values
// in the program or pick another software profile. Every write of one group of
// fields advances the group's generation; a read takes a ticket when it is
// issued and applies its reply only while no write of the group came after it.
// Requests reach the device in the order they were issued (a packet sent again
// after a failure goes out before anything queued behind it; a feature that
// retries a write itself advances again for each attempt), so such a write
// arrives after the read: the device ends with the program's value, and the
// program keeps it. A read issued while an earlier write is still on its way
// reaches the device after that write, and its reply is taken.
//
// The ticket also names the stored record the reply would change: the software
// profile the feature's settings were loaded from and their hardware-profile
// index. Once another software profile is selected (even before the feature has
// loaded it) or another hardware profile's record is current, the reply is not
// taken: it would otherwise be saved into a profile it was not read for.
//
//   const WriteGeneration::Ticket ticket = m_headerWrites.ticket(m_settings);
//   onFinished(readHeader(), context, [this, ticket](...) {
//       if (m_headerWrites.outdates(ticket, m_settings, zelModuleLogger, "Lighting header"))
//           return;
//       ... take the device's values ...
//   });
//   ... every header write: m_headerWrites.advance();
//
// Stored is a FeatureSettings (loadedFrom, holdsSelected, currentIndex).

#include "kits/log/Log.h"

#include <QtGlobal>

class WriteGeneration
{
public:
    struct Ticket
    {
        quint64 generation = 0;
        quint32 profile = 0; // the software profile the record was loaded from
        int record = 0;      // its hardware-profile index
    };

    // A write of the group is issued (a setter, an initialisation).
    void advance() { ++m_generation; }

    // Taken when a read of the group is issued for the current record of stored.
    template <class Stored>
    Ticket ticket(const Stored& stored) const
    {
        return {m_generation, stored.loadedFrom(), stored.currentIndex()};
    }

    // True when a write was issued after the read that holds the ticket, or when
    // stored no longer holds the record the read was issued for; logs why the
    // read's reply is left unused, under the feature's logger.
    template <class Stored>
    bool outdates(const Ticket& ticket, const Stored& stored, const Log::ModuleLogger& logger, const char* group) const
    {
        if (ticket.generation != m_generation) {
            LOG_INFO_TO(logger) << group << " read back before a newer change of the program: the reply is not taken";
            return true;
        }
        if (ticket.profile != stored.loadedFrom() || ticket.record != stored.currentIndex() || !stored.holdsSelected()) {
            LOG_INFO_TO(logger) << group << " read back for a profile that is no longer selected: the reply is not taken";
            return true;
        }
        return false;
    }

    // A read issued for a hardware profile's record that is no longer current,
    // the same software profile still loaded: its reply may go into that record
    // while no write of the group was issued since (one may have been that
    // record's, and the reply would then undo it). Otherwise it is read again.
    template <class Stored>
    bool takenIntoItsRecord(const Ticket& ticket, const Stored& stored) const
    {
        return ticket.generation == m_generation && ticket.profile == stored.loadedFrom() && stored.holdsSelected();
    }

private:
    quint64 m_generation = 0;
};
