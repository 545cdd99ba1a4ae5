#include "simulation/NamedSchedules.h"

#include "simulation/Mice.h"
#include "simulation/MusicPlays.h"
#include "simulation/OwedSteps.h"
#include "simulation/TableKeyboards.h"
#include "simulation/World.h"

#include <functional>
#include <utility>

namespace Sim {

namespace {

using Op = TableKeyboard;

Step fault(int device, FaultKind kind, RequestClass requestClass, int times)
{
    Step step;
    step.kind = Step::Kind::Fault;
    step.device = device;
    step.op = int(kind);
    step.extra = int(requestClass);
    step.value = 1;
    step.times = times;
    return step;
}

Step change(Step::Kind kind, int device, int op, int value)
{
    Step step;
    step.kind = kind;
    step.device = device;
    step.op = op;
    step.value = value;
    return step;
}

// Lands inside the first request of the class from the step before on.
Step inside(Step step, RequestClass requestClass)
{
    step.within = step.device;
    step.withinClass = requestClass;
    step.withinNth = 1;
    return step;
}

Step quick(Step step)
{
    step.quick = true;
    return step;
}

// Changes of one kind in a row; what follows a loss must be quick.
QVector<Step> lostSwitchCost(int device)
{
    return {fault(device, FaultKind::LoseWriteReply, RequestClass::Write, 1),
            change(Step::Kind::User, device, Op::HwProfile, 1), quick(change(Step::Kind::User, device, Op::HwProfile, 2)),
            quick(change(Step::Kind::User, device, Op::HwProfile, 0)),
            quick(change(Step::Kind::User, device, Op::HwProfile, 1))};
}

QVector<Step> lostLightingCost(int device)
{
    return {fault(device, FaultKind::LoseWriteReply, RequestClass::LightingHeaderWrite, 1),
            change(Step::Kind::User, device, Op::LightingBrightness, 1),
            quick(change(Step::Kind::User, device, Op::LightingBrightness, 3)),
            quick(change(Step::Kind::User, device, Op::LightingColour, 2)),
            quick(change(Step::Kind::User, device, Op::LightingBrightness, 2))};
}

// A profile switch whose index write the keyboard takes while every answer to
// it is lost (the write and its one more attempt), and, where readLost, the
// answer to the read that then asks the keyboard too.
QVector<Step> unconfirmedSwitch(int device, bool readLost)
{
    QVector<Step> steps{fault(device, FaultKind::LoseWriteReply, RequestClass::Write, 2)};
    if (readLost)
        steps << fault(device, FaultKind::LoseWriteReply, RequestClass::ProfileIndex, 1);
    steps << change(Step::Kind::User, device, Op::HwProfile, 1);
    return steps;
}

Step selectProfile(int row)
{
    Step step;
    step.kind = Step::Kind::SelectProfile;
    step.value = row;
    return step;
}

// A new profile is made (and selected); its own changes; profile 0 selected
// and its changes; the device leaves and comes back; profile 1 is selected
// inside the inside-th request of that class.
QVector<Step> switchDuringInitialisation(int device, const QVector<Step>& ownChanges,
                                         const QVector<Step>& firstChanges, RequestClass inside, int nth)
{
    Step create;
    create.kind = Step::Kind::CreateProfile;
    Step second = selectProfile(1);
    second.within = device;
    second.withinClass = inside;
    second.withinNth = nth;
    QVector<Step> steps{create};
    steps << ownChanges << selectProfile(0) << firstChanges;
    steps << change(Step::Kind::Leave, device, 0, 0) << change(Step::Kind::Return, device, 0, 0) << second;
    return steps;
}

// A software profile selected while the keyboard's features initialise after
// it came back, inside the index write of the first initialisation, which
// names the profile selected before: that one keeps hardware profile 0, the
// one selected now 2.
QVector<Step> keyboardSwitchDuringInitialisation(int device)
{
    return switchDuringInitialisation(device, {change(Step::Kind::User, device, Op::HwProfile, 2)}, {},
                                      RequestClass::ProfileIndexWrite, 1);
}

// The same on the M5, which has no hardware profiles: the profile switched to
// keeps a DPI of its own, the one selected before another, and the switch
// comes inside a request of the mouse's performance initialisation after it
// came back, which loads what was selected before.
QVector<Step> mouseSwitchDuringInitialisation(int device)
{
    return switchDuringInitialisation(device, {change(Step::Kind::User, device, M5SlotDpi, 54321)},
                                      {change(Step::Kind::User, device, M5SlotDpi, 12345),
                                       change(Step::Kind::User, device, M5PollingRate, 1)},
                                      RequestClass::Any, 14);
}

// A change whose writes the device does not take, the user at once on another
// block (away), and, where unplug, the device unplugged at once and back once
// the program settled: the block the change was meant for must get it.
// Before, the changes that set the scene.
QVector<Step> owedChange(int device, const QVector<Step>& before, const Draw& change, std::optional<Draw> away,
                         bool unplug)
{
    OwedPattern pattern;
    pattern.change = change;
    pattern.away = away;
    pattern.unplug = unplug;
    return before + owedSteps(device, pattern);
}

// The SOCD pair W/S (Last) on row 1 of the Windows layer of hardware profile
// 0, then hardware profile 1, or the Mac layer (SOCD draw 1 turns the layer).
QVector<Step> owedSocd(int device, bool layer)
{
    return owedChange(device, {}, {Op::Socd, 9}, layer ? Draw{Op::Socd, 1} : Draw{Op::HwProfile, 1}, true);
}

// Two boot animations added (the second plays), then the first chosen, or
// the device's own (boot draws 0: add, 1: choose the first, 2: its own).
QVector<Step> owedBoot(int device, bool own)
{
    const QVector<Step> added{change(Step::Kind::User, device, Op::DisplayBoot, 0),
                              change(Step::Kind::User, device, Op::DisplayBoot, 0)};
    return owedChange(device, added, {Op::DisplayBoot, own ? 2 : 1}, std::nullopt, true);
}

// Key 7's custom colour set to red (draw 7), then hardware profile 1.
QVector<Step> owedColours(int device, bool unplug)
{
    return owedChange(device, {}, {Op::CustomColours, 7}, Draw{Op::HwProfile, 1}, unplug);
}

// The same, the user at once on hardware profile 1, and the program ends at
// once, with the block owed, and starts again as restart says.
QVector<Step> owedAtRestart(int device, const Draw& change, RestartKind restart)
{
    Step again;
    again.kind = Step::Kind::Restart;
    again.op = int(restart);
    again.atOnce = true;
    return owedChange(device, {}, change, Draw{Op::HwProfile, 1}, false) << again;
}

// Two keyboards of one model: the first owes the change's block, at once on
// hardware profile 1 and unplugged; the second is unplugged and plugged back;
// the first comes back.
QVector<Step> siblingOwes(const Draw& change)
{
    OwedPattern pattern;
    pattern.change = change;
    pattern.away = Draw{Op::HwProfile, 1};
    return siblingOwedSteps(0, 1, pattern);
}

// The same with key 7's custom colour, whose write (and its one more attempt)
// the first keyboard does not take: the switch to hardware profile 1 waits in
// the queue behind it, and the keyboard is unplugged once the switch is
// confirmed, as it takes the first colours write after it (hardware profile
// 1's own): the colours of profile 0 are still owed.
QVector<Step> siblingOwesColours()
{
    Step leave = change(Step::Kind::Leave, 0, 0, 0);
    leave.within = 0;
    leave.withinClass = RequestClass::CustomColoursWrite;
    leave.withinNth = 1;
    return {fault(0, FaultKind::LoseReply, RequestClass::CustomColoursWrite, 2),
            change(Step::Kind::User, 0, Op::CustomColours, 7),
            [] {
                Step away = change(Step::Kind::User, 0, Op::HwProfile, 1);
                away.atOnce = true;
                return away;
            }(),
            leave,
            change(Step::Kind::Leave, 1, 0, 0),
            change(Step::Kind::Return, 1, 0, 0),
            change(Step::Kind::Return, 0, 0, 0)};
}

// One byte of the mode table's block (a polling rate, the key locks' master
// switch, the conflict-key mode, the layer switch), or a key's action (a
// macro of draw 5), then hardware profile 1.
QVector<Step> owedModeByte(int device, int op, int value = 1)
{
    return owedChange(device, {}, {op, value}, Draw{Op::HwProfile, 1}, true);
}

// A macro recorded (its type chosen, writing off while its events come in,
// then on again) or a button's action set, whose first writes are all lost:
// what the device did not take must be written again.
QVector<Step> lostKeyAction(int device, int op, int times)
{
    return {fault(device, FaultKind::LoseReply, RequestClass::Write, times), change(Step::Kind::User, device, op, 5)};
}

// Music plays with Audio Sync switched on in hardware profile 0; halfway the
// keyboard runs profile 1, where Audio Sync is off, and once the music ended
// it runs profile 0 again, the desktop silent.
QVector<Step> musicProfileBack(int device)
{
    constexpr int kKeyboardRunsProfile1 = 10 * 1 + 0;
    return {change(Step::Kind::User, device, Op::MusicPlays, musicDraw(0, 600, kKeyboardRunsProfile1)),
            change(Step::Kind::Device, device, Op::HwSwitch, 0)};
}

// Music plays with Audio Sync switched on in hardware profile 0, then in
// profile 1, and halfway the user picks profile 0 again: the music goes on
// there, and profile 1's block is left while it carried the music.
QVector<Step> musicProfilePicked(int device)
{
    constexpr int kNothingMeanwhile = 9;
    constexpr int kProfile0Picked = 10 * 0 + 1;
    return {change(Step::Kind::User, device, Op::MusicPlays, musicDraw(0, 400, kNothingMeanwhile)),
            change(Step::Kind::User, device, Op::HwProfile, 1),
            change(Step::Kind::User, device, Op::MusicPlays, musicDraw(0, 600, kProfile0Picked))};
}

// Music plays with Audio Sync on while every write is lost, and halfway the
// user picks hardware profile 1: the switch is refused, and the keyboard stays
// on profile 0 with the program, whose block 1 nothing wrote.
QVector<Step> musicProfileLost(int device)
{
    constexpr int kLostWrites = 6;
    constexpr int kProfile1Picked = 10 * 1 + 1;
    return {fault(device, FaultKind::LoseReply, RequestClass::Write, kLostWrites),
            change(Step::Kind::User, device, Op::MusicPlays, musicDraw(0, 800, kProfile1Picked))};
}

// The program starved as it sends the third read the key locks changed on the
// keyboard set off, the run's last step: the read that confirms the locks
// waits behind it, and the end comes only once it went out.
QVector<Step> starvedBeforeTheEnd(int device)
{
    Step starved = fault(device, FaultKind::Starve, RequestClass::Read, 1);
    starved.value = 3;
    return {starved, change(Step::Kind::Device, device, Op::FnLocks, 0)};
}

// A table write given another attempt after its time-out, whose first send's
// reply comes late and answers the attempt; the user's next write to the same
// place, made while the attempt waits, is lost on its way, and the attempt's
// own reply comes while that write waits. Each fault is armed before the ones
// it counts past: a fault takes the requests the ones before it take.
QVector<Step> retryLateReply(int device)
{
    Step lost = fault(device, FaultKind::LoseReply, RequestClass::LightingHeaderWrite, 1);
    lost.value = 3; // the user's second write: after the first and its one more attempt
    return {lost, fault(device, FaultKind::DelayReply, RequestClass::LightingHeaderWrite, 1),
            change(Step::Kind::User, device, Op::LightingBrightness, 1),
            inside(change(Step::Kind::User, device, Op::LightingBrightness, 3), RequestClass::LightingHeaderWrite)};
}

// The keyboard switches to profile 1 and holds the answer of the first index
// read that sets off until it has answered more other requests than the
// queues keep a request owed its reply for; the user changes the lighting of
// profile 1 meanwhile. Then the keyboard switches to profile 2: the read that
// checks for a switch takes the held "1", the profile the program is on.
// Where lostWrite, the user picks profile 2 instead, the answers to its index
// write lost: the read that asks the keyboard then takes the held "1".
QVector<Step> heldIndexPastOwed(int device, bool lostWrite)
{
    QVector<Step> steps{fault(device, FaultKind::DelayReplyPastOwed, RequestClass::ProfileIndex, 1),
                        change(Step::Kind::Device, device, Op::HwSwitch, 1),
                        change(Step::Kind::User, device, Op::LightingColour, 1),
                        change(Step::Kind::User, device, Op::LightingBrightness, 2),
                        change(Step::Kind::User, device, Op::LightingMode, 3)};
    if (lostWrite)
        steps << fault(device, FaultKind::LoseWriteReply, RequestClass::ProfileIndexWrite, 2)
              << change(Step::Kind::User, device, Op::HwProfile, 2);
    else
        steps << change(Step::Kind::Device, device, Op::HwSwitch, 2);
    return steps;
}

// The keyboard sends every answer to its index reads twice. It reports a
// switch to the profile it is on (the program's too); inside the read that
// checks it, it switches to profile 1: that read's copy ("0") comes while the
// read checking the second switch waits.
QVector<Step> indexRepliesTwice(int device)
{
    return {fault(device, FaultKind::DuplicateReply, RequestClass::ProfileIndex, 12),
            change(Step::Kind::Device, device, Op::HwSwitch, 0),
            inside(change(Step::Kind::Device, device, Op::HwSwitch, 1), RequestClass::ProfileIndex)};
}

// The retry-late-reply pattern, the program starved as it sends the user's
// next write (lost on its way): the attempt's own reply comes while it waits
// for the processor, longer than a memory of owed replies kept by the clock
// would last.
QVector<Step> starvedLateReply(int device)
{
    Step starved = fault(device, FaultKind::Starve, RequestClass::LightingHeaderWrite, 1);
    starved.value = 3;
    return QVector<Step>{starved} + retryLateReply(device);
}

// A write session whose opening bracket is taken but not answered; the next
// session's opening bracket, whose answer the queue then passes to the first,
// must not be sent again (the keyboard would take it inside its open session).
QVector<Step> lostSessionAnswer(int device)
{
    return {fault(device, FaultKind::LoseWriteReply, RequestClass::Write, 1),
            change(Step::Kind::User, device, Op::Locks, 1), change(Step::Kind::User, device, Op::Locks, 2),
            change(Step::Kind::User, device, Op::Locks, 3)};
}

struct Pattern
{
    const char* name;
    QStringList models;
    std::function<QVector<Step>(int device)> steps;
    // Schedule::owedReplies: the cost of a lost reply ends once it is no longer
    // owed; a reply held past the memory comes sooner.
    int owedReplies = 0;
};

// Past one reply to another request, a reply is taken as lost: the next step
// comes after the program's own requests to settle.
constexpr int kOwedInCost = 1;
constexpr int kOwedPastHeld = 4;

const QVector<Pattern>& patterns()
{
    static const QStringList keyboards{"K75", "V65", "D87", "K87W+D87", "K87W+D87/cable"};
    static const QStringList headerKeyboards{"V65", "D87", "K87W+D87", "K87W+D87/cable"};
    static const QVector<Pattern> all{
        {"held-index", keyboards, [](int device) { return heldIndexPattern(device, 2, 1, 2); }},
        {"held-header-user", headerKeyboards, [](int device) { return heldHeaderPattern(device, 2, false, 1, 2, 3); }},
        {"lost-header-user", headerKeyboards, [](int device) { return heldHeaderPattern(device, 1, true, 1, 2, 3); }},
        {"held-header-presses", headerKeyboards, [](int device) { return heldHeaderPresses(device, 4, 1); }},
        {"unconfirmed-switch", {"K75", "V65"}, [](int device) { return unconfirmedSwitch(device, false); }},
        {"unconfirmed-switch-read-lost", {"K75", "V65"}, [](int device) { return unconfirmedSwitch(device, true); }},
        {"switch-during-init", {"K75", "V65", "D87"}, keyboardSwitchDuringInitialisation},
        {"switch-during-mouse-init", {"M5"}, mouseSwitchDuringInitialisation},
        {"lost-switch-cost", {"K75", "V65"}, lostSwitchCost, kOwedInCost},
        {"lost-lighting-cost", {"K75", "V65"}, lostLightingCost, kOwedInCost},
        {"retry-late-reply", {"K75", "D87", "V65"}, retryLateReply},
        {"held-index-past-owed", {"K75", "V65", "D87"}, [](int device) { return heldIndexPastOwed(device, false); },
         kOwedPastHeld},
        {"held-index-past-owed-write", {"K75", "V65", "D87"}, [](int device) { return heldIndexPastOwed(device, true); },
         kOwedPastHeld},
        {"index-replies-twice", {"D87", "K87W+D87"}, indexRepliesTwice},
        {"starved-late-reply", {"K75", "D87"}, starvedLateReply},
        {"lost-session-answer", {"K75", "D87"}, lostSessionAnswer},
        {"owed-socd-unplugged", {"V65"}, [](int device) { return owedSocd(device, false); }},
        {"owed-socd-layer-unplugged", {"V65"}, [](int device) { return owedSocd(device, true); }},
        {"owed-boot-unplugged", {"V65"}, [](int device) { return owedBoot(device, false); }},
        {"owed-boot-own-unplugged", {"V65"}, [](int device) { return owedBoot(device, true); }},
        {"owed-colours", {"K75", "V65", "D87"}, [](int device) { return owedColours(device, false); }},
        {"owed-colours-unplugged", {"K75", "V65", "D87"}, [](int device) { return owedColours(device, true); }},
        {"owed-rate-unplugged", {"K75"}, [](int device) { return owedModeByte(device, Op::PollingRate); }},
        {"owed-locks-unplugged", {"D87"}, [](int device) { return owedModeByte(device, Op::Locks, 0); }},
        {"owed-modtap-unplugged", {"V65"}, [](int device) { return owedModeByte(device, Op::ModTapMode); }},
        {"owed-oslayer-unplugged", {"V65"}, [](int device) { return owedModeByte(device, Op::OsLayer); }},
        // Key sound draw 5: volume 25.
        {"owed-sound-unplugged", {"V65"}, [](int device) { return owedModeByte(device, Op::KeySound, 5); }},
        {"owed-action-unplugged", {"K75"}, [](int device) { return owedModeByte(device, Op::KeyAction, 5); }},
        {"lost-recorded-macro", {"K75", "V65"}, [](int device) { return lostKeyAction(device, Op::MacroRecorded, 3); }},
        {"lost-recorded-mouse-macro", {"M5"}, [](int device) { return lostKeyAction(device, M5MacroRecorded, 3); }},
        {"lost-button-action", {"B7", "B7D"}, [](int device) { return lostKeyAction(device, B7::ButtonAction, 1); }},
        {"lost-battery-warning", {"B7", "B7D"}, [](int device) { return lostKeyAction(device, B7::BatteryWarning, 3); }},
        {"custom-sound", {"V65"}, [](int device) { return QVector<Step>{change(Step::Kind::User, device, Op::CustomSound, 0)}; }},
        {"music-profile-back", {"V65"}, [](int device) { return musicProfileBack(device); }},
        {"music-profile-picked", {"V65"}, [](int device) { return musicProfilePicked(device); }},
        {"music-profile-lost", {"V65", "K75"}, [](int device) { return musicProfileLost(device); }},
        {"starved-before-the-end", {"V65"}, [](int device) { return starvedBeforeTheEnd(device); }},
        // The SOCD pair W/S, key 7's custom colour, or the lighting's brightness (a header) owed when the program ends.
        {"owed-socd-restart", {"V65"}, [](int device) { return owedAtRestart(device, {Op::Socd, 9}, RestartKind::Quit); }},
        {"owed-socd-record-lost", {"V65"},
         [](int device) { return owedAtRestart(device, {Op::Socd, 9}, RestartKind::DebtsUnreadable); }},
        {"owed-socd-record-junk", {"V65"},
         [](int device) { return owedAtRestart(device, {Op::Socd, 9}, RestartKind::DebtEntriesUnreadable); }},
        {"owed-colours-record-lost", {"K75", "D87"},
         [](int device) { return owedAtRestart(device, {Op::CustomColours, 7}, RestartKind::DebtsUnreadable); }},
        {"owed-colours-record-junk", {"V65"},
         [](int device) { return owedAtRestart(device, {Op::CustomColours, 7}, RestartKind::DebtEntriesUnreadable); }},
        {"owed-header-record-lost", {"V65"},
         [](int device) { return owedAtRestart(device, {Op::LightingBrightness, 1}, RestartKind::DebtsUnreadable); }},
        {"owed-header-record-junk", {"K75", "D87"},
         [](int device) { return owedAtRestart(device, {Op::LightingBrightness, 1}, RestartKind::DebtEntriesUnreadable); }},
        // Two keyboards of one model ("x2").
        {"sibling-owes-socd", {"V65x2"}, [](int) { return siblingOwes({Op::Socd, 9}); }},
        {"sibling-owes-colours", {"K75x2"}, [](int) { return siblingOwesColours(); }},
    };
    return all;
}

Schedule build(const Pattern& pattern, const QString& model)
{
    Schedule schedule;
    schedule.name = QStringLiteral("%1/%2").arg(QString::fromLatin1(pattern.name), model);
    schedule.owedReplies = pattern.owedReplies;
    const bool cable = model.endsWith(QLatin1String("/cable"));
    if (model.endsWith(QLatin1String("x2")))
        schedule.devices << model.chopped(2) << model.chopped(2);
    else
        schedule.devices << (cable ? model.section(QLatin1Char('/'), 0, 0) : model);
    if (cable) // the dongle leaves: the keyboard's cable entry writes it
        schedule.steps << change(Step::Kind::Leave, 0, 0, K87WOnBothPaths::Dongle);
    schedule.steps += pattern.steps(0);
    for (int i = 0; i < schedule.steps.size(); ++i)
        schedule.positions << i;
    return schedule;
}

} // namespace

QVector<Step> owedPattern(int device, int which)
{
    switch (which % 5) {
    case 0:
        return retryLateReply(device);
    case 1:
        return heldIndexPastOwed(device, false);
    case 2:
        return heldIndexPastOwed(device, true);
    case 3:
        return indexRepliesTwice(device);
    default:
        return starvedLateReply(device);
    }
}

QVector<Step> heldIndexPattern(int device, int run, int switchedTo, int picked)
{
    // The keyboard's switch sets off an index read whose reply is held; the
    // user's pick lands inside it; the next index read (the switch's own
    // check) lets the first reply go while its own is held.
    return {fault(device, FaultKind::DelayReplyUntilLike, RequestClass::ProfileIndex, run),
            change(Step::Kind::Device, device, Op::HwSwitch, switchedTo),
            inside(change(Step::Kind::User, device, Op::HwProfile, picked), RequestClass::ProfileIndex)};
}

QVector<Step> heldHeaderPattern(int device, int run, bool loseSecond, int firstPress, int colour, int secondPress)
{
    QVector<Step> steps{fault(device, FaultKind::DelayReplyUntilLike, RequestClass::LightingHeader, run)};
    // Met once the held one is spent: the next header read, the second press's.
    if (loseSecond)
        steps << fault(device, FaultKind::LoseWriteReply, RequestClass::LightingHeader, 1);
    steps << change(Step::Kind::Device, device, Op::FnBrightness, firstPress)
          << inside(change(Step::Kind::User, device, Op::LightingColour, colour), RequestClass::LightingHeader)
          << change(Step::Kind::Device, device, Op::FnBrightness, secondPress);
    return steps;
}

QVector<Step> heldHeaderPresses(int device, int presses, int firstPress)
{
    QVector<Step> steps{fault(device, FaultKind::DelayReplyUntilLike, RequestClass::LightingHeader, presses)};
    for (int i = 0; i < presses; ++i)
        steps << change(Step::Kind::Device, device, Op::FnBrightness, firstPress + i);
    return steps;
}

QStringList namedScheduleNames()
{
    QStringList names;
    for (const Pattern& pattern : patterns()) {
        for (const QString& model : pattern.models)
            names << QStringLiteral("%1/%2").arg(QString::fromLatin1(pattern.name), model);
    }
    return names;
}

std::optional<QVector<Schedule>> namedSchedules(const QString& names)
{
    QVector<Schedule> found;
    for (const QString& wanted : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int before = found.size();
        for (const Pattern& pattern : patterns()) {
            for (const QString& model : pattern.models) {
                const QString name = QStringLiteral("%1/%2").arg(QString::fromLatin1(pattern.name), model);
                if (wanted == QLatin1String("all") || wanted == QLatin1String(pattern.name) || wanted == name)
                    found << build(pattern, model);
            }
        }
        if (found.size() == before)
            return std::nullopt;
    }
    return found;
}

} // namespace Sim
