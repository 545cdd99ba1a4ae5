#include "simulation/OwedSteps.h"

#include "simulation/Random.h"

namespace Sim {

namespace {

// A stream of its own, so that the steps every seed drew before stay as they were.
constexpr quint64 kOwedStream = 0x6f776564ULL;
// Of every hundred places before a step that waits for the program to settle,
// these get the pattern, once per schedule at most.
constexpr int kOwedStep = 5;
// Of every hundred patterns: the user goes to another block before the device
// leaves; the device comes back at once; the writes reach the device but their
// answers are lost (else they are lost on the way).
constexpr int kAway = 75;
constexpr int kBackAtOnce = 40;
constexpr int kAnswersLost = 30;

Step stepOf(Step::Kind kind, int device, const Draw& draw = {})
{
    Step step;
    step.kind = kind;
    step.device = device;
    step.op = draw.op;
    step.value = draw.value;
    return step;
}

} // namespace

QVector<Step> owedSteps(int device, const OwedPattern& pattern)
{
    Step lost = stepOf(Step::Kind::Fault, device);
    lost.op = int(pattern.lost);
    lost.extra = int(RequestClass::DataWrite);
    lost.value = 1;
    lost.times = pattern.lostWrites;
    QVector<Step> steps{lost, stepOf(Step::Kind::User, device, pattern.change)};
    if (pattern.away) {
        Step away = stepOf(Step::Kind::User, device, *pattern.away);
        away.atOnce = true;
        steps << away;
    }
    if (pattern.unplug) {
        Step leave = stepOf(Step::Kind::Leave, device);
        leave.atOnce = true;
        Step back = stepOf(Step::Kind::Return, device);
        back.atOnce = pattern.backAtOnce;
        steps << leave << back;
    }
    return steps;
}

QVector<Step> siblingOwedSteps(int device, int other, OwedPattern pattern)
{
    pattern.unplug = false;
    QVector<Step> steps = owedSteps(device, pattern);
    Step leave = stepOf(Step::Kind::Leave, device);
    leave.atOnce = true;
    steps << leave << stepOf(Step::Kind::Leave, other) << stepOf(Step::Kind::Return, other)
          << stepOf(Step::Kind::Return, device);
    return steps;
}

void weaveOwed(Schedule& schedule, const std::vector<std::unique_ptr<SimDevice>>& devices)
{
    Random random(schedule.seed ^ kOwedStream);
    QVector<int> offers;
    for (int i = 0; i < int(devices.size()); ++i) {
        if (dynamic_cast<const OwedChanges*>(devices.at(size_t(i)).get()))
            offers << i;
    }
    if (offers.isEmpty())
        return;
    bool woven = false;
    weaveBefore(schedule, [&](int) {
        if (woven || !random.percent(kOwedStep))
            return QVector<Step>();
        woven = true;
        const int device = random.pick(offers);
        const auto& model = dynamic_cast<const OwedChanges&>(*devices.at(size_t(device)));
        OwedPattern pattern;
        pattern.lost = random.percent(kAnswersLost) ? FaultKind::LoseWriteReply : FaultKind::LoseReply;
        pattern.change = model.drawOwedChange(random);
        if (random.percent(kAway))
            pattern.away = model.drawLeavingChange(random);
        pattern.backAtOnce = random.percent(kBackAtOnce);
        return owedSteps(device, pattern);
    });
}

} // namespace Sim
