#pragma once

// Unplugged while a device owes: a user change whose writes the device does
// not take (lost on the way, or taken with their answers lost), the user at
// once on another hardware profile (or another layer group of the V65's
// SOCD), and the device unplugged before anything is written again; it comes
// back at once or once the program settled. The block the change was meant
// for must end holding the selected profile's record of it, and a boot choice
// what the user chose. A stream of its own weaves the pattern into drawn
// schedules; the hand-made ones (NamedSchedules.h) spell out SOCD's, the boot
// choice's and the custom colours'.

#include "simulation/Schedule.h"
#include "simulation/SimDevice.h"

#include <QVector>

#include <memory>
#include <optional>
#include <vector>

namespace Sim {

class Random;

class OwedChanges
{
public:
    virtual ~OwedChanges() = default;
    // A user change whose write goes to the block of the hardware profile the
    // device runs, or to what no profile holds (a display's boot choice).
    virtual Draw drawOwedChange(Random& random) const = 0;
    // A user change that takes the program to another block: another hardware
    // profile, or another layer group.
    virtual Draw drawLeavingChange(Random& random) const = 0;
};

struct OwedPattern
{
    FaultKind lost = FaultKind::LoseReply;
    int lostWrites = 2; // the change's write and its one more attempt
    Draw change;
    std::optional<Draw> away; // none: the user stays on the block
    bool unplug = true;
    bool backAtOnce = false;
};

QVector<Step> owedSteps(int device, const OwedPattern& pattern);
// Two devices of one model: the pattern on the first, which is unplugged at
// once; the other is unplugged and plugged back while the first is away, and
// the first comes back last. What the first owes is its own.
QVector<Step> siblingOwedSteps(int device, int other, OwedPattern pattern);

// The pattern over the devices that offer OwedChanges, now and then, from a stream of its own.
void weaveOwed(Schedule& schedule, const std::vector<std::unique_ptr<SimDevice>>& devices);

} // namespace Sim
