#pragma once

// Runs one schedule against a fresh program and fresh emulated devices, lets
// everything settle after each step, and checks what must hold under any timing:
//
// - once settled at the end, every feature shows what its device holds, and the
//   selected profile's stored records equal the device;
// - a setter that reported success left its value on the device (unless a later
//   step changed the same value again);
// - a profile that is not selected keeps its stored records unchanged;
// - a device that left is no longer listed, and its features say unavailable;
// - everything settles: no feature stays unavailable or busy;
// - the program started again (Step::Kind::Restart) holds to what its store
//   kept: over the files it wrote when it ended, everything; with the record of
//   what devices owe unreadable, everything but a boot choice only that record
//   held; over files a kill or damage left, nothing it ran before;
// - two devices of one model share their stored settings: what one stores,
//   the other is held to once it loaded it again (plugged in again, the
//   program started again; at the end, one still behind is plugged in again),
//   while what each owes stays its own.
//
// The emulators meet the requests with the faults the schedule switches on,
// counted by request, never by time, so a seed replays the same schedule on a
// loaded machine. shrink() finds the fewest steps of a failing schedule that
// still fail (delta debugging over its steps).

#include "simulation/Schedule.h"

#include <QStringList>

#include <functional>

namespace Sim {

struct Outcome
{
    QStringList findings; // empty: the schedule passed
    QStringList trace;    // what each step did
    bool failed() const { return !findings.isEmpty(); }
};

Outcome run(const Schedule& schedule);

// The smallest schedule, by steps, for which fails() still holds; failing itself when none smaller does.
Schedule shrink(const Schedule& failing, const std::function<bool(const Schedule&)>& fails);

} // namespace Sim
