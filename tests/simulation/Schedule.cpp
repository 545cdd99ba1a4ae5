#include "simulation/Schedule.h"

#include "simulation/LaterChanges.h"
#include "simulation/Models.h"
#include "simulation/NamedSchedules.h"
#include "simulation/OwedSteps.h"
#include "simulation/Random.h"
#include "simulation/World.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Sim {

namespace {

// Of every hundred steps: profile steps, user changes, device changes, faults; the rest leave and return.
constexpr int kProfileSteps = 10;
constexpr int kUserChanges = 35;
constexpr int kDeviceChanges = 15;
constexpr int kFaults = 28;
// A device takes part with this chance; at least one does.
constexpr int kTakesPart = 45;
constexpr int kFewestSteps = 12;
constexpr int kMostSteps = 24;
// Profile rows a profile step names, taken modulo the rows there are.
constexpr int kRowDraw = 8;
// The fault meets the first to third request of its class from then on.
constexpr int kLatestRequest = 3;
// Writes lost in a row where a lost write meets more than one.
constexpr int kLostWritesRun = 6;
// Of every hundred selects, these come as a switch back whose writes are all lost.
constexpr int kLostSwitch = 40;
// ... and the writes lost then: more than every feature's part of the switch and its one more attempt.
constexpr int kLostSwitchWrites = 16;
// Of every hundred steps, these do not wait for the one before to settle.
constexpr int kAtOnce = 25;
// Of every hundred changes and profile steps, these land inside a request that
// the step before set off: between the device taking it and its answer.
constexpr int kWithin = 25;
// ... the first to fifth request of the class from then on: a read-back of a
// change on a keyboard with two lightings reads both switches, then both headers.
constexpr int kLatestWithin = 5;
// Of every hundred steps inside a request of a device that reads lighting
// headers, these land inside the next header read.
constexpr int kWithinHeader = 50;

// The wider fault model comes from a stream of its own, so that the steps a
// seed drew before stay as they were (CI's seeds keep the faults they find).
constexpr quint64 kWiderStream = 0x7769646572ULL;
// Of every hundred replies held until the next request like it, these are held
// for a run of three to five such requests, each until the next.
constexpr int kLongerHeldRun = 35;
constexpr int kLongestHeldRun = 5;
// Of every hundred lost write replies, these are a read's instead.
constexpr int kLostReadReply = 50;
// Of every hundred user changes after a held reply on their device, these land inside the read held.
constexpr int kUserInsideHeld = 40;
// Of every hundred schedules with a keyboard, these weave in one of the held-read patterns.
constexpr int kHeldPattern = 30;
// Of every hundred schedules, these run the battery and mode reads at a
// shortened cadence (milliseconds) alongside.
constexpr int kPolling = 30;
const QVector<int> kPollCadences{150, 400, 900};

// The changes that joined the draw later come from a stream of their own too.
constexpr quint64 kLaterStream = 0x6c61746572ULL;
// Of every hundred places before a step that waits for the program to settle, these get a later change.
constexpr int kLaterChange = 30;
// Of every hundred later changes, these are made on the device, where it offers any.
constexpr int kLaterOnDevice = 30;
// Of every hundred, these come right after a fault armed on the device's requests.
constexpr int kLaterFault = 35;
// Of every hundred changes on the device, these are followed by a later user
// change inside a read the first set off.
constexpr int kLaterInside = 50;
// The models and steps that joined after the later changes: a stream of their
// own again. Of every hundred places before a step that waits to settle, these
// get a newer step; of every hundred newer steps on a device, these unplug it
// and as many drop its link where it has one (each back at its next newer
// step), and these move the desktop's pointer where the device follows it.
// A leave or a link dropped has a profile step follow while the device is
// away, and a return a profile step or a change at once or inside a request
// of the features starting again, each so many times in a hundred.
constexpr quint64 kNewerStream = 0x6e65776572ULL;
constexpr int kNewerStep = 30;
constexpr int kNewerLeave = 12;
constexpr int kNewerPointer = 15;
constexpr int kNewerWhileAway = 40;
constexpr int kNewerWhileBack = 50;
// The changes that joined after the newer steps (LaterChanges.h): a stream of
// their own again. Of every hundred places before a step that waits to settle,
// these get one; fewer than the later changes get, as each model offers fewer.
constexpr quint64 kFurtherStream = 0x66757274686572ULL;
constexpr int kFurtherChange = 12;
// The changes that joined after the further ones (LatestChanges): a stream of
// their own again, offered by few models, so seldom.
constexpr quint64 kLatestStream = 0x6c6174657374ULL;
constexpr int kLatestChange = 6;
// Programs linked to profiles and brought to the foreground: a stream of their own as well.
constexpr quint64 kProgramStream = 0x70726f6772616dULL;
// Of every hundred places before a step that waits to settle, these get a program step.
constexpr int kProgramStep = 12;
// Of every hundred program steps, these link a program; the rest bring one to the foreground ...
constexpr int kLinkProgram = 40;
// ... of which these land inside one of the first requests a device takes after the step before.
constexpr int kForegroundWithin = 30;

// The faults of the queues' memory of owed replies, a stream of their own: a
// late reply after a write's one more attempt, an answer held past the memory,
// answers sent twice, and the program starved while the devices answer.
constexpr quint64 kReplyStream = 0x7265706c79ULL;
// Of every hundred schedules with a table keyboard, these weave in one of the owed-reply patterns.
constexpr int kOwedPattern = 30;
// Of every hundred replies held until the next read like it, of an index or a
// header, these are held past the memory instead.
constexpr int kHeldPastOwed = 30;
// Of every hundred places before a step that waits to settle, these get the
// program starved as it sends one of the first requests that step sets off.
constexpr int kStarved = 4;

// A restart of the program (Step::Kind::Restart), a stream of its own: of every
// hundred places before a step that waits to settle, these get one, so many
// in a schedule at most; of every hundred, these come right after a change
// the device did not take, and of those these at once, while the block is
// owed before the program wrote it again. The kinds, so many in a hundred
// each (RestartKind order).
constexpr quint64 kRestartStream = 0x72657374617274ULL;
constexpr int kRestartStep = 3;
constexpr int kMostRestarts = 2;
constexpr int kOwedAtRestart = 50;
constexpr int kRestartAtOnce = 70;
const QVector<int> kRestartKinds{30, 20, 20, 20, 10};
// A second device of a model that takes part twice, a stream of its own: of
// every hundred schedules with such a model, these get one; of every hundred
// places before a step that waits to settle, these get a step of the second
// device, and these, once, the first owing a block while the second comes and goes.
constexpr quint64 kSiblingStream = 0x7369626c696e67ULL;
constexpr int kSibling = 25;
constexpr int kSiblingStep = 15;
constexpr int kSiblingPattern = 6;

bool canLandWithin(Step::Kind kind)
{
    return kind == Step::Kind::User || kind == Step::Kind::Device || kind == Step::Kind::SelectProfile ||
           kind == Step::Kind::CreateProfile || kind == Step::Kind::DuplicateProfile ||
           kind == Step::Kind::RemoveProfile || kind == Step::Kind::Foreground;
}

// The step lands inside the device's next lighting header read (often, where
// it reads one: the read a read-back's outcome hangs on, however many reads
// come before it), or the first to fifth read (mostly) or request.
void landWithin(Step& step, int device, const SimDevice& model, Random& random)
{
    step.atOnce = false;
    step.within = device;
    if (model.hasLightingHeader() && random.percent(kWithinHeader)) {
        step.withinClass = RequestClass::LightingHeader;
        step.withinNth = 1;
        return;
    }
    step.withinClass = random.percent(70) ? RequestClass::Read : RequestClass::Any;
    step.withinNth = random.between(1, kLatestWithin);
}

Step profileStep(Random& random)
{
    Step step;
    const int kind = random.below(10);
    step.kind = kind < 5   ? Step::Kind::SelectProfile
                : kind < 7 ? Step::Kind::CreateProfile
                : kind < 9 ? Step::Kind::DuplicateProfile
                           : Step::Kind::RemoveProfile;
    step.value = random.below(kRowDraw);
    return step;
}

Step faultStep(Random& random)
{
    Step step;
    step.kind = Step::Kind::Fault;
    step.op = random.below(int(FaultKind::DelayReplyUntilLike) + 1);
    step.extra = FaultKind(step.op) == FaultKind::LoseWriteReply ? int(RequestClass::Write)
                                                                   : random.below(int(RequestClass::Write) + 1);
    step.value = random.between(1, kLatestRequest);
    // Twice in a row: a write and the one more attempt it gets, or a slow device.
    step.times = random.percent(30) ? 2 : 1;
    // A run of lost writes: every part of a profile switch or of a setter's
    // write and its one more attempt (an outage the device never saw).
    if (FaultKind(step.op) == FaultKind::LoseReply && RequestClass(step.extra) == RequestClass::Write &&
        step.times == 2)
        step.times = kLostWritesRun;
    return step;
}

// A hand-made pattern at a drawn place of the schedule; the step after it
// waits for it to settle. Positions are numbered anew.
void insertPattern(Schedule& schedule, const QVector<Step>& pattern, Random& random)
{
    const int at = random.between(0, schedule.steps.size());
    schedule.steps.insert(at, pattern.size(), Step());
    std::copy(pattern.cbegin(), pattern.cend(), schedule.steps.begin() + at);
    if (at + pattern.size() < schedule.steps.size()) {
        Step& after = schedule.steps[at + pattern.size()];
        after.atOnce = false;
        after.within = -1;
    }
    schedule.positions.clear();
    for (int i = 0; i < schedule.steps.size(); ++i)
        schedule.positions << i;
}

// The wider fault model over a drawn schedule: runs of held replies longer
// than two, lost replies to reads, a user change inside a held read, the
// held-read patterns of hand-made schedules, and polls running alongside.
void widen(Schedule& schedule, const std::vector<std::unique_ptr<SimDevice>>& devices)
{
    Random random(schedule.seed ^ kWiderStream);
    QHash<int, RequestClass> heldOn; // the class of the last reply held until the next like it, by device
    for (Step& step : schedule.steps) {
        if (step.kind == Step::Kind::Fault) {
            const auto kind = FaultKind(step.op);
            if (kind == FaultKind::DelayReplyUntilLike) {
                if (random.percent(kLongerHeldRun))
                    step.times = random.between(3, kLongestHeldRun);
                heldOn.insert(step.device, RequestClass(step.extra));
            } else if (kind == FaultKind::LoseWriteReply && random.percent(kLostReadReply)) {
                static const QVector<RequestClass> reads{RequestClass::Read, RequestClass::LightingHeader,
                                                         RequestClass::ProfileIndex};
                step.extra = int(random.pick(reads));
            }
        } else if (step.kind == Step::Kind::User && step.within < 0 && heldOn.contains(step.device) &&
                   random.percent(kUserInsideHeld)) {
            step.atOnce = false;
            step.within = step.device;
            step.withinClass = heldOn.value(step.device);
            step.withinNth = 1;
        }
    }
    QVector<int> keyboards;
    for (int i = 0; i < int(devices.size()); ++i) {
        if (devices.at(size_t(i))->hasLightingHeader())
            keyboards << i;
    }
    if (!keyboards.isEmpty() && random.percent(kHeldPattern)) {
        const int device = random.pick(keyboards);
        const int run = random.between(2, kLongestHeldRun);
        QVector<Step> pattern;
        switch (random.below(3)) {
        case 0:
            pattern = heldIndexPattern(device, run, random.below(8), random.below(8));
            break;
        case 1:
            pattern = heldHeaderPattern(device, run, random.percent(50), random.below(8), random.below(8),
                                        random.below(8));
            break;
        default:
            pattern = heldHeaderPresses(device, run, random.below(8));
            break;
        }
        insertPattern(schedule, pattern, random);
    }
    if (random.percent(kPolling))
        schedule.pollMs = random.pick(kPollCadences);
}


// The models a stream brings take part as the others do, after them, where the
// program would not take them for one device with a model already there.
void join(Schedule& schedule, std::vector<std::unique_ptr<SimDevice>>& devices, const QStringList& names,
          Random& random)
{
    for (const QString& name : names) {
        if (random.percent(kTakesPart) && drawnBeside(name, schedule.devices)) {
            schedule.devices << name;
            devices.push_back(makeModel(name));
        }
    }
}

// The devices whose model offers the steps of a stream (Offers: its interface).
template <class Offers>
QVector<int> offering(const std::vector<std::unique_ptr<SimDevice>>& devices)
{
    QVector<int> indices;
    for (int i = 0; i < int(devices.size()); ++i) {
        if (dynamic_cast<const Offers*>(devices.at(size_t(i)).get()))
            indices << i;
    }
    return indices;
}

using DrawOf = std::function<Draw(Random&)>;

// Sometimes a fault armed on the device's requests, to meet the first of those the step after sets off.
QVector<Step> faultFirst(int device, Random& random)
{
    if (!random.percent(kLaterFault))
        return {};
    Step fault = faultStep(random);
    fault.device = device;
    fault.value = 1;
    return {fault};
}

// A change of a stream on one device, the user's or the device's own where it
// offers any, sometimes right after a fault armed on the device's requests; a
// change on the device is sometimes followed by a user change inside a read
// it set off, while the program reads the device's change back.
QVector<Step> changeSteps(int device, Random& random, const DrawOf& userChange, const DrawOf& deviceChange)
{
    QVector<Step> woven = faultFirst(device, random);
    Step change;
    change.device = device;
    Draw drawn = random.percent(kLaterOnDevice) ? deviceChange(random) : Draw{};
    change.kind = drawn.op >= 0 ? Step::Kind::Device : Step::Kind::User;
    if (drawn.op < 0)
        drawn = userChange(random);
    change.op = drawn.op;
    change.value = drawn.value;
    woven << change;
    if (change.kind == Step::Kind::Device && random.percent(kLaterInside)) {
        Step user;
        user.device = device;
        const Draw inside = userChange(random);
        user.op = inside.op;
        user.value = inside.value;
        user.within = device;
        user.withinClass = RequestClass::Read;
        user.withinNth = random.between(1, 2);
        woven << user;
    }
    return woven;
}

// The changes of a stream (Offers: the models' interface that draws them),
// woven before steps that wait to settle, chance in a hundred places each.
template <class Offers>
void weaveChanges(Schedule& schedule, const std::vector<std::unique_ptr<SimDevice>>& devices, Random& random,
                  int chance, Draw (Offers::*userChange)(Random&) const, Draw (Offers::*deviceChange)(Random&) const)
{
    const QVector<int> offers = offering<Offers>(devices);
    if (offers.isEmpty())
        return;
    weaveBefore(schedule, [&](int) {
        if (!random.percent(chance))
            return QVector<Step>();
        const int device = random.pick(offers);
        const auto& model = dynamic_cast<const Offers&>(*devices.at(size_t(device)));
        return changeSteps(
            device, random, [&model, userChange](Random& r) { return (model.*userChange)(r); },
            [&model, deviceChange](Random& r) { return (model.*deviceChange)(r); });
    });
}

// The later changes (LaterChanges.h), and the models that joined later.
void weaveLater(Schedule& schedule, std::vector<std::unique_ptr<SimDevice>>& devices, bool allModels)
{
    Random random(schedule.seed ^ kLaterStream);
    if (allModels)
        join(schedule, devices, laterModelNames(), random);
    weaveChanges<LaterChanges>(schedule, devices, random, kLaterChange, &LaterChanges::drawLaterUserChange,
                               &LaterChanges::drawLaterDeviceChange);
}

// Programs linked to profiles and brought to the foreground.
void weavePrograms(Schedule& schedule, int deviceCount)
{
    Random random(schedule.seed ^ kProgramStream);
    weaveBefore(schedule, [&](int i) {
        if (!random.percent(kProgramStep))
            return QVector<Step>();
        Step step;
        if (random.percent(kLinkProgram)) {
            step.kind = Step::Kind::LinkProgram;
            step.op = random.below(kPrograms);
            step.value = random.below(kRowDraw);
        } else {
            step.kind = Step::Kind::Foreground;
            step.op = random.below(kPrograms + 1);
            if (i > 0 && random.percent(kForegroundWithin)) {
                step.within = random.below(deviceCount);
                step.withinClass = random.percent(50) ? RequestClass::Read : RequestClass::Any;
                step.withinNth = random.between(1, kLatestRequest);
            }
        }
        return QVector<Step>{step};
    });
}

// The models and steps that joined after the later changes (NewerChanges),
// woven as the later ones are; a device the stream unplugged, or whose link it
// dropped, comes back at the next of its steps.
void weaveNewer(Schedule& schedule, std::vector<std::unique_ptr<SimDevice>>& devices, bool allModels)
{
    Random random(schedule.seed ^ kNewerStream);
    if (allModels)
        join(schedule, devices, newerModelNames(), random);
    const QVector<int> offers = offering<NewerChanges>(devices);
    if (offers.isEmpty())
        return;
    QSet<int> away;
    QSet<int> unlinked;
    weaveBefore(schedule, [&](int) {
        QVector<Step> woven;
        if (!random.percent(kNewerStep))
            return woven;
        const int device = random.pick(offers);
        const SimDevice& model = *devices.at(size_t(device));
        const auto& newer = dynamic_cast<const NewerChanges&>(model);
        const DrawOf userChange = [&newer](Random& r) { return newer.drawNewerUserChange(r); };
        Step step;
        step.device = device;
        if (away.contains(device) || unlinked.contains(device)) {
            step.kind = away.remove(device) ? Step::Kind::Return : Step::Kind::LinkReturn;
            unlinked.remove(device);
            woven << step;
            if (random.percent(kNewerWhileBack)) {
                // Mostly a profile step: a change on the device waits until its
                // features are there again. Half of them make a new profile, which
                // always changes what the features must load.
                Step next = profileStep(random);
                if (random.percent(50))
                    next.kind = Step::Kind::CreateProfile;
                if (random.percent(30)) {
                    const Draw drawn = userChange(random);
                    next = Step();
                    next.device = device;
                    next.op = drawn.op;
                    next.value = drawn.value;
                }
                // Whatever the features send first: a pad that starts again only writes.
                if (random.percent(50)) {
                    next.within = device;
                    next.withinClass = RequestClass::Any;
                    next.withinNth = random.between(1, kLatestWithin);
                } else {
                    next.atOnce = true;
                }
                woven << next;
            }
            return woven;
        }
        const int roll = random.below(100);
        const bool leaves = roll < kNewerLeave && newer.leavesInNewerStream();
        if (leaves || (roll < 2 * kNewerLeave && model.hasLink())) {
            step.kind = leaves ? Step::Kind::Leave : Step::Kind::LinkDrop;
            (leaves ? away : unlinked).insert(device);
            woven << step;
            // What the user selects meanwhile must reach the device once it is back.
            if (random.percent(kNewerWhileAway))
                woven << profileStep(random);
        } else if (roll < 2 * kNewerLeave + kNewerPointer && newer.followsPointer()) {
            woven = faultFirst(device, random);
            step.kind = Step::Kind::Pointer;
            step.value = random.below(1 << 20);
            woven << step;
        } else {
            woven = changeSteps(device, random, userChange,
                                [&newer](Random& r) { return newer.drawNewerDeviceChange(r); });
        }
        return woven;
    });
}

// The further changes, woven as the later ones are.
void weaveFurther(Schedule& schedule, const std::vector<std::unique_ptr<SimDevice>>& devices)
{
    Random random(schedule.seed ^ kFurtherStream);
    weaveChanges<FurtherChanges>(schedule, devices, random, kFurtherChange, &FurtherChanges::drawFurtherUserChange,
                                 &FurtherChanges::drawFurtherDeviceChange);
}

// The latest changes, woven as the later ones are.
void weaveLatest(Schedule& schedule, const std::vector<std::unique_ptr<SimDevice>>& devices)
{
    Random random(schedule.seed ^ kLatestStream);
    weaveChanges<LatestChanges>(schedule, devices, random, kLatestChange, &LatestChanges::drawLatestUserChange,
                                &LatestChanges::drawLatestDeviceChange);
}

// The owed-reply faults (kReplyStream).
void weaveLateReplies(Schedule& schedule, const std::vector<std::unique_ptr<SimDevice>>& devices)
{
    Random random(schedule.seed ^ kReplyStream);
    for (Step& step : schedule.steps) {
        const auto requestClass = RequestClass(step.extra);
        if (step.kind == Step::Kind::Fault && FaultKind(step.op) == FaultKind::DelayReplyUntilLike &&
            (requestClass == RequestClass::ProfileIndex || requestClass == RequestClass::LightingHeader) &&
            random.percent(kHeldPastOwed)) {
            step.op = int(FaultKind::DelayReplyPastOwed);
            step.times = 1;
        }
    }
    QVector<int> keyboards;
    for (int i = 0; i < int(devices.size()); ++i) {
        if (devices.at(size_t(i))->hasLightingHeader())
            keyboards << i;
    }
    if (!keyboards.isEmpty() && random.percent(kOwedPattern)) {
        const QVector<Step> pattern = owedPattern(random.pick(keyboards), random.below(5));
        insertPattern(schedule, pattern, random);
    }
    const int deviceCount = int(devices.size());
    weaveBefore(schedule, [&](int) {
        if (!random.percent(kStarved))
            return QVector<Step>();
        Step starved;
        starved.kind = Step::Kind::Fault;
        starved.op = int(FaultKind::Starve);
        starved.device = random.below(deviceCount);
        starved.extra = random.below(int(RequestClass::Write) + 1);
        starved.value = random.between(1, kLatestRequest);
        return QVector<Step>{starved};
    });
}

// An owed pattern's drawn parts over a device that offers OwedChanges.
OwedPattern drawnOwedPattern(const OwedChanges& model, Random& random)
{
    OwedPattern pattern;
    pattern.lost = random.percent(30) ? FaultKind::LoseWriteReply : FaultKind::LoseReply;
    pattern.change = model.drawOwedChange(random);
    if (random.percent(75))
        pattern.away = model.drawLeavingChange(random);
    return pattern;
}

// A second device of a model that takes part twice, and its steps.
void weaveSiblings(Schedule& schedule, std::vector<std::unique_ptr<SimDevice>>& devices)
{
    Random random(schedule.seed ^ kSiblingStream);
    QVector<int> twice;
    for (int i = 0; i < int(devices.size()); ++i) {
        if (devices.at(size_t(i))->takesPartTwice())
            twice << i;
    }
    if (twice.isEmpty() || !random.percent(kSibling))
        return;
    const int first = random.pick(twice);
    const int second = int(devices.size());
    schedule.devices << schedule.devices.at(first);
    devices.push_back(makeModel(schedule.devices.at(first)));
    const SimDevice& model = *devices.back();
    const auto* owes = dynamic_cast<const OwedChanges*>(&model);
    bool away = false;
    bool patterned = false;
    weaveBefore(schedule, [&](int) {
        QVector<Step> woven;
        if (owes && !patterned && random.percent(kSiblingPattern)) {
            patterned = true;
            const bool secondOwes = random.percent(50);
            // The pattern brings the other device back.
            away = false;
            return siblingOwedSteps(secondOwes ? second : first, secondOwes ? first : second,
                                    drawnOwedPattern(*owes, random));
        }
        if (!random.percent(kSiblingStep))
            return woven;
        Step step;
        step.device = second;
        const int roll = random.below(100);
        if (away || roll < 20) {
            step.kind = away ? Step::Kind::Return : Step::Kind::Leave;
            away = !away;
        } else if (roll < 45) {
            step = faultStep(random);
            step.device = second;
        } else {
            const Draw drawn = roll < 60 ? model.drawDeviceChange(random) : Draw{};
            step.kind = drawn.op >= 0 ? Step::Kind::Device : Step::Kind::User;
            const Draw change = drawn.op >= 0 ? drawn : model.drawUserChange(random);
            step.op = change.op;
            step.value = change.value;
        }
        woven << step;
        return woven;
    });
}

// Restarts of the program, some while a device owes a block.
void weaveRestarts(Schedule& schedule, const std::vector<std::unique_ptr<SimDevice>>& devices)
{
    Random random(schedule.seed ^ kRestartStream);
    const QVector<int> owing = offering<OwedChanges>(devices);
    int made = 0;
    weaveBefore(schedule, [&](int) {
        QVector<Step> woven;
        if (made >= kMostRestarts || !random.percent(kRestartStep))
            return woven;
        ++made;
        Step restart;
        restart.kind = Step::Kind::Restart;
        if (!owing.isEmpty() && random.percent(kOwedAtRestart)) {
            const int device = random.pick(owing);
            OwedPattern pattern = drawnOwedPattern(dynamic_cast<const OwedChanges&>(*devices.at(size_t(device))), random);
            pattern.unplug = false;
            woven = owedSteps(device, pattern);
            // Mostly while the writes are on their way, before the program wrote the block again.
            restart.atOnce = random.percent(kRestartAtOnce);
        }
        int roll = random.below(100);
        int kind = 0;
        while (kind + 1 < kRestartKinds.size() && roll >= kRestartKinds.at(kind))
            roll -= kRestartKinds.at(kind++);
        restart.op = kind;
        woven << restart;
        return woven;
    });
}

} // namespace

void weaveBefore(Schedule& schedule, const std::function<QVector<Step>(int)>& at)
{
    QVector<Step> woven;
    for (int i = 0; i <= schedule.steps.size(); ++i) {
        const bool waits = i == schedule.steps.size() ||
                           (!schedule.steps.at(i).atOnce && schedule.steps.at(i).within < 0);
        const bool afterFault = i > 0 && schedule.steps.at(i - 1).kind == Step::Kind::Fault;
        if (waits && !afterFault)
            woven << at(i);
        if (i < schedule.steps.size())
            woven << schedule.steps.at(i);
    }
    if (woven.size() == schedule.steps.size())
        return;
    schedule.steps = woven;
    schedule.positions.clear();
    for (int i = 0; i < schedule.steps.size(); ++i)
        schedule.positions << i;
}

Schedule Schedule::draw(quint64 seed, const QStringList& models)
{
    Random random(seed);
    Schedule schedule;
    schedule.seed = seed;
    const QStringList names = models.isEmpty() ? modelNames() : models;
    for (const QString& name : names) {
        if (random.percent(kTakesPart))
            schedule.devices << name;
    }
    if (schedule.devices.isEmpty())
        schedule.devices << names.at(random.below(names.size()));

    std::vector<std::unique_ptr<SimDevice>> devices;
    for (const QString& name : schedule.devices)
        devices.push_back(makeModel(name));
    QVector<bool> present(devices.size(), true);
    QVector<bool> linked(devices.size(), true);

    const int count = random.between(kFewestSteps, kMostSteps);
    // The step after a pattern waits for it to settle: nothing lands in its middle.
    bool quiet = false;
    for (int i = 0; i < count; ++i) {
        const int roll = random.below(100);
        Step step;
        if (roll < kProfileSteps) {
            step = profileStep(random);
            // A switch back to a profile while every write is lost: a copy of
            // the first profile is made and changed, and the first selected
            // again while the device takes none of the switch's writes.
            if (step.kind == Step::Kind::SelectProfile && i + 3 < count && random.percent(kLostSwitch)) {
                const int device = random.below(int(devices.size()));
                Step copy;
                copy.kind = Step::Kind::DuplicateProfile;
                copy.value = 0;
                Step change;
                change.kind = Step::Kind::User;
                change.device = device;
                const Draw drawn = devices.at(size_t(device))->drawUserLightingChange(random);
                change.op = drawn.op;
                change.value = drawn.value;
                Step lost;
                lost.kind = Step::Kind::Fault;
                lost.device = device;
                lost.op = int(FaultKind::LoseReply);
                // Where the device has a lighting header, its write and the one
                // more attempt it gets; elsewhere every write of the switch.
                const bool header = devices.at(size_t(device))->hasLightingHeader();
                lost.extra = int(header ? RequestClass::LightingHeaderWrite : RequestClass::Write);
                lost.value = 1;
                lost.times = header ? 2 : kLostSwitchWrites;
                Step back;
                back.kind = Step::Kind::SelectProfile;
                back.value = 0;
                for (const Step& next : {copy, change, lost, back}) {
                    schedule.steps << next;
                    schedule.positions << i++;
                }
                --i;
                quiet = true;
                continue;
            }
        } else {
            const int device = random.below(int(devices.size()));
            const SimDevice& model = *devices.at(device);
            // A device away is mostly brought back before anything else is done with it.
            const bool away = !present[device] && random.percent(50);
            if (away) {
                step.kind = Step::Kind::Return;
                present[device] = true;
            } else if (roll < kProfileSteps + kUserChanges + kDeviceChanges) {
                const bool onDevice = roll >= kProfileSteps + kUserChanges;
                Draw change = onDevice ? model.drawDeviceChange(random) : Draw{};
                step.kind = change.op >= 0 ? Step::Kind::Device : Step::Kind::User;
                if (change.op < 0)
                    change = model.drawUserChange(random);
                step.op = change.op;
                step.value = change.value;
                // A key pressed twice: the second change on the keyboard follows the first.
                if (onDevice && step.kind == Step::Kind::Device && i + 1 < count && random.percent(30)) {
                    Step again = step;
                    const Draw second = model.drawDeviceChange(random);
                    again.op = second.op;
                    again.value = second.value;
                    again.device = device;
                    const int when = random.below(3);
                    again.atOnce = when == 0;
                    if (when == 1)
                        landWithin(again, device, model, random);
                    step.device = device;
                    step.atOnce = i > 0 && random.percent(kAtOnce);
                    schedule.steps << step;
                    schedule.positions << i;
                    step = again;
                    ++i;
                    schedule.steps << step;
                    schedule.positions << i;
                    continue;
                }
                // The user changes something in the program while it reads the
                // keyboard's change back: the read's answer comes after the write.
                if (onDevice && step.kind == Step::Kind::Device && i + 1 < count && random.percent(40)) {
                    step.device = device;
                    step.atOnce = i > 0 && random.percent(kAtOnce);
                    Step user;
                    user.kind = Step::Kind::User;
                    user.device = device;
                    const Draw change = model.drawUserChange(random);
                    user.op = change.op;
                    user.value = change.value;
                    landWithin(user, device, model, random);
                    schedule.steps << step << user;
                    schedule.positions << i << i + 1;
                    ++i;
                    continue;
                }
            } else if (roll < kProfileSteps + kUserChanges + kDeviceChanges + kFaults) {
                step = faultStep(random);
                // A reply held for the next read like it, and the device changes
                // twice: the second change lands inside a read the first set off,
                // so the old reply and the new ones come in order, each late.
                // On a device that reads lighting headers the held reply is a
                // header's, the changes are the lighting's, and the second lands
                // inside the header read the first set off.
                const bool header = model.hasLightingHeader();
                const Draw first = header ? model.drawDeviceLightingChange(random) : model.drawDeviceChange(random);
                if (FaultKind(step.op) == FaultKind::DelayReplyUntilLike && first.op >= 0 && i + 2 < count &&
                    random.percent(50)) {
                    step.device = device;
                    // The held reply is the first read's the first change sets off.
                    step.extra = int(header ? RequestClass::LightingHeader : RequestClass::Read);
                    step.value = 1;
                    step.times = 1;
                    step.atOnce = i > 0 && random.percent(kAtOnce);
                    Step change;
                    change.kind = Step::Kind::Device;
                    change.device = device;
                    change.op = first.op;
                    change.value = first.value;
                    Step again = change;
                    const Draw second = header ? model.drawDeviceLightingChange(random) : model.drawDeviceChange(random);
                    // The same key pressed again: the held reply and the new one differ where it reads.
                    again.op = first.op;
                    again.value = second.value;
                    landWithin(again, device, model, random);
                    again.withinClass = header ? RequestClass::LightingHeader : RequestClass::Read;
                    again.withinNth = 1;
                    for (const Step& next : {step, change, again}) {
                        schedule.steps << next;
                        schedule.positions << i++;
                    }
                    --i;
                    quiet = true;
                    continue;
                }
            } else if (model.hasLink() && random.percent(50)) {
                step.kind = linked[device] ? Step::Kind::LinkDrop : Step::Kind::LinkReturn;
                linked[device] = !linked[device];
            } else {
                step.kind = present[device] ? Step::Kind::Leave : Step::Kind::Return;
                present[device] = !present[device];
                if (step.kind == Step::Kind::Leave)
                    step.value = model.drawLeavingPath(random);
            }
            step.device = device;
        }
        const bool afterPattern = std::exchange(quiet, false);
        step.atOnce = i > 0 && random.percent(kAtOnce) && !afterPattern;
        if (i > 0 && canLandWithin(step.kind) && random.percent(kWithin) && !afterPattern) {
            // Inside a request of the device the step before set to work, or of
            // any device where that step named none.
            const int before = schedule.steps.isEmpty() ? -1 : schedule.steps.constLast().device;
            const int within = before >= 0 ? before : random.below(int(devices.size()));
            landWithin(step, within, *devices.at(size_t(within)), random);
        }
        schedule.steps << step;
        schedule.positions << i;
        // A device or its link back, and the user does something with profiles
        // as its features initialise.
        if ((step.kind == Step::Kind::Return || step.kind == Step::Kind::LinkReturn) && i + 1 < count &&
            random.percent(30)) {
            Step next = profileStep(random);
            next.atOnce = true;
            if (random.percent(50))
                landWithin(next, step.device, *devices.at(size_t(step.device)), random);
            schedule.steps << next;
            schedule.positions << ++i;
        }
    }
    widen(schedule, devices);
    weaveLater(schedule, devices, models.isEmpty());
    weavePrograms(schedule, int(devices.size()));
    weaveNewer(schedule, devices, models.isEmpty());
    weaveOwed(schedule, devices);
    weaveFurther(schedule, devices);
    weaveLateReplies(schedule, devices);
    weaveLatest(schedule, devices);
    weaveSiblings(schedule, devices);
    weaveRestarts(schedule, devices);
    return schedule;
}

Schedule Schedule::keeping(const QVector<int>& positions) const
{
    Schedule kept;
    kept.seed = seed;
    kept.name = name;
    kept.pollMs = pollMs;
    kept.owedReplies = owedReplies;
    kept.devices = devices;
    for (int i = 0; i < steps.size(); ++i) {
        if (positions.contains(this->positions.value(i, i))) {
            kept.steps << steps.at(i);
            kept.positions << this->positions.value(i, i);
        }
    }
    return kept;
}

QString Schedule::replayArguments() const
{
    QStringList kept;
    for (const int position : positions)
        kept << QString::number(position);
    const QString which = name.isEmpty() ? QStringLiteral("--seed %1").arg(seed) : QStringLiteral("--schedule %1").arg(name);
    return QStringLiteral("%1 --keep %2").arg(which, kept.isEmpty() ? QStringLiteral("none") : kept.join(','));
}

QString kindName(Step::Kind kind)
{
    switch (kind) {
    case Step::Kind::User:
        return QStringLiteral("user change");
    case Step::Kind::Device:
        return QStringLiteral("device change");
    case Step::Kind::Fault:
        return QStringLiteral("fault");
    case Step::Kind::Leave:
        return QStringLiteral("leaves");
    case Step::Kind::Return:
        return QStringLiteral("comes back");
    case Step::Kind::LinkDrop:
        return QStringLiteral("link drops");
    case Step::Kind::LinkReturn:
        return QStringLiteral("link returns");
    case Step::Kind::SelectProfile:
        return QStringLiteral("select profile");
    case Step::Kind::CreateProfile:
        return QStringLiteral("create profile");
    case Step::Kind::DuplicateProfile:
        return QStringLiteral("duplicate profile");
    case Step::Kind::RemoveProfile:
        return QStringLiteral("remove profile");
    case Step::Kind::LinkProgram:
        return QStringLiteral("link program");
    case Step::Kind::Foreground:
        return QStringLiteral("foreground program");
    case Step::Kind::Pointer:
        return QStringLiteral("pointer moves");
    case Step::Kind::Restart:
        return QStringLiteral("program restarts");
    }
    return {};
}

QString restartName(RestartKind kind)
{
    switch (kind) {
    case RestartKind::Quit:
        return QStringLiteral("the program quits and starts again");
    case RestartKind::Killed:
        return QStringLiteral("the program is killed and starts again over the files it last wrote");
    case RestartKind::DebtsUnreadable:
        return QStringLiteral("the program quits; every record of what a device owes is replaced by 5; it starts again");
    case RestartKind::DebtEntriesUnreadable:
        return QStringLiteral("the program quits; each entry of every record of what a device owes is replaced by "
                              "\"junk\"; it starts again");
    case RestartKind::Truncated:
        return QStringLiteral("the program quits; settings.json is cut short; it starts again");
    }
    return {};
}

QString faultName(FaultKind kind)
{
    switch (kind) {
    case FaultKind::DelayReply:
        return QStringLiteral("reply delayed past the time-out");
    case FaultKind::LoseReply:
        return QStringLiteral("lost: neither taken nor answered");
    case FaultKind::LoseWriteReply:
        return QStringLiteral("taken, its reply lost");
    case FaultKind::DuplicateReply:
        return QStringLiteral("reply sent twice");
    case FaultKind::DelayReplyUntilLike:
        return QStringLiteral("reply delayed past the time-out until the next request like it");
    case FaultKind::DelayReplyPastOwed:
        return QStringLiteral("reply delayed past the queue's owed memory, then until the next request like it");
    case FaultKind::Starve:
        return QStringLiteral("the program starved as it sends it");
    }
    return {};
}

QString className(RequestClass requestClass)
{
    switch (requestClass) {
    case RequestClass::Any:
        return QStringLiteral("request");
    case RequestClass::Read:
        return QStringLiteral("read");
    case RequestClass::Write:
        return QStringLiteral("write");
    case RequestClass::LightingHeader:
        return QStringLiteral("lighting header read");
    case RequestClass::LightingHeaderWrite:
        return QStringLiteral("lighting header write");
    case RequestClass::ProfileIndex:
        return QStringLiteral("hardware-profile index read");
    case RequestClass::ProfileIndexWrite:
        return QStringLiteral("hardware-profile index write");
    case RequestClass::DataWrite:
        return QStringLiteral("table write");
    case RequestClass::CustomColoursWrite:
        return QStringLiteral("custom colours write");
    }
    return {};
}

} // namespace Sim
