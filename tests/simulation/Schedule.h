#pragma once

// What one simulated run does, drawn from a seed: which devices take part and
// the steps, in order. A step is plain data; the devices and the profiles
// carry it out (Simulation.cpp). The same seed draws the same schedule on every
// machine, and a subset of its steps (a shrunk schedule) stays a schedule.

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>

namespace Sim {

class Random;

// The faults an emulator meets one request with (FakeHid::Fault): its reply
// comes after the time-out; it is lost on the way and the device never sees it;
// the device takes it and its reply is lost; its reply comes twice.
// Or its reply waits past the time-out for the device's next request of the same
// kind (a second read of the same table, say), and goes out just before that one's.
// Or, later still, only once the device has sent more replies to other
// requests than the program's queues keep a request owed its reply for
// (World's owed memory), and then for the next request like it. Or the
// program is starved as it sends it: the thread that sends it gets no
// processor for Timing::kStarved while the devices answer (the request itself
// meets whatever other fault it meets).
enum class FaultKind { DelayReply, LoseReply, LoseWriteReply, DuplicateReply, DelayReplyUntilLike, DelayReplyPastOwed, Starve };
// Which of a device's requests a fault counts; its periodic reads never count.
// LightingHeader: a read of a lighting's header, the table a read-back of a
// lighting change ends with, wherever it comes among the read-back's reads.
// LightingHeaderWrite: a write of a lighting's header, the table a profile
// switch writes the effect to; any write on a device that has none.
// ProfileIndex: a read of the hardware-profile index; any read on a device that has none.
// ProfileIndexWrite: a write of it; any write on a device that has none.
// DataWrite: a write that carries a table's bytes, not a session's bracket;
// any write on a device that has none.
// CustomColoursWrite: a write of a block of per-key colours; any write on a device that has none.
enum class RequestClass {
    Any,
    Read,
    Write,
    LightingHeader,
    LightingHeaderWrite,
    ProfileIndex,
    ProfileIndexWrite,
    DataWrite,
    CustomColoursWrite
};

// The programs a software profile may be linked to.
constexpr int kPrograms = 3;

// How the program ends before it starts again (Step::Kind::Restart), and what
// it finds then: the store's files as it wrote them when it ended; as it last
// wrote them before it was killed (its writes are whole files, so that is what
// a kill leaves); with every device's record of what it owes replaced by a
// number, or each feature's entry in it by a text; or settings.json cut short
// (damaged by something else: the program never writes part of a file).
enum class RestartKind { Quit, Killed, DebtsUnreadable, DebtEntriesUnreadable, Truncated };

struct Step
{
    enum class Kind {
        User,   // a change made in the program, through a feature's setter
        Device, // a change made on the device itself
        Fault,  // the value-th next request of a class meets a fault
        Leave,  // the device is unplugged
        Return, // ... and plugged in again
        LinkDrop,
        LinkReturn,
        SelectProfile,
        CreateProfile,
        DuplicateProfile,
        RemoveProfile,
        // A program (op, below kPrograms) linked to a software profile
        // (value: its row), which the program selects when that program
        // comes to the foreground.
        LinkProgram,
        // A program comes to the foreground (op: one of kPrograms, or that
        // many: a program no profile is linked to).
        Foreground,
        // The desktop's pointer moves (value: where to), and rests.
        Pointer,
        // The program ends and starts again (op: a RestartKind).
        Restart,
    };

    Kind kind = Kind::User;
    int device = -1; // index into Schedule::devices; -1 for the profile steps
    int op = 0;      // the device's own numbering of its changes; a fault's FaultKind
    int value = 0;   // what a change sets (taken modulo what the feature offers), a profile row, a fault's n
    int extra = 0;   // a fault's RequestClass
    int times = 1;   // a fault meets this many requests of its class in a row
    // Carried out as soon as the step before shows its first effect (a device
    // back is listed again), not once everything settled: it lands in the
    // middle of what the step before set off.
    bool atOnce = false;
    // Carried out inside a request: when this device (an index into
    // Schedule::devices) takes the withinNth next request of withinClass from
    // the step before on, the step runs before the device answers it. -1: not.
    int within = -1;
    int withinNth = 1;
    RequestClass withinClass = RequestClass::Read;
    // A user change that must finish within one of the program's time-outs: its
    // own requests meet no fault, whatever an earlier request lost.
    bool quick = false;

    bool operator==(const Step& other) const
    {
        return kind == other.kind && device == other.device && op == other.op && value == other.value &&
               extra == other.extra && times == other.times && atOnce == other.atOnce && within == other.within &&
               withinNth == other.withinNth && withinClass == other.withinClass && quick == other.quick;
    }
};

struct Schedule
{
    quint64 seed = 0;
    QString name; // a hand-made schedule's (NamedSchedules.h); empty for a drawn one
    QStringList devices; // model names (Models.h)
    QVector<Step> steps;
    // The positions of steps in the seed's full schedule, for replaying a shrunk one.
    QVector<int> positions;
    // The battery and connection-mode reads' cadence in milliseconds; 0: not within a run.
    int pollMs = 0;
    // How many replies to other requests the queues keep a request owed its
    // reply for; 0: Timing::kOwedReplies.
    int owedReplies = 0;

    // The seed's schedule over the models named (all models when empty).
    static Schedule draw(quint64 seed, const QStringList& models = {});
    // Only the steps at these positions of this schedule, in order.
    Schedule keeping(const QVector<int>& positions) const;
    // "--seed 17 --keep 2,5,9" (or "--schedule NAME --keep ..."): what the runner takes to replay it.
    QString replayArguments() const;
};

// Steps woven into a drawn schedule: only before a step that waits for the
// program to settle anyway, and never between a fault and the step it was
// armed for. at(i) gives the steps to put before step i (or at the end).
void weaveBefore(Schedule& schedule, const std::function<QVector<Step>(int)>& at);

QString kindName(Step::Kind kind);
QString restartName(RestartKind kind);
QString faultName(FaultKind kind);
QString className(RequestClass requestClass);

} // namespace Sim
