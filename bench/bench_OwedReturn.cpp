// How long a keyboard that comes back owing blocks takes to agree with the
// stored profile again: in the simulation's world (the real detector, factory,
// features, queues, profiles and settings over the emulated K75, V65 and D87),
// a custom colour set whose write is lost, hardware profile 1 picked at once
// and the keyboard unplugged; then it is plugged back, and the time runs from
// there until every block it ran holds its record (the simulation's own
// check) and the features have settled. The queues' time-out is the
// simulation's (150 ms) and a feature's retry delay 40 ms, not the program's
// 1000 ms; the figure is the program's own work and the device's round trips.
//
//   bench_OwedReturn [runs per model, 5 by default]

#include "kits/log/LogPipeline.h"
#include "simulation/TableKeyboards.h"
#include "simulation/World.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <optional>

namespace {

using Sim::TableKeyboard;

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Runs the event loop until done() holds; false past the deadline.
template <class Done>
bool runUntil(Done done, int deadlineMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > deadlineMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return true;
}

Sim::Program programOf(Sim::World& world, Sim::SimDevice& model)
{
    Sim::Program program;
    program.controller = world.controllerOf(model);
    program.list = &world.list();
    program.profiles = &world.profiles();
    program.config = [&world, &model](const QString& feature) { return world.featureConfig(model, feature); };
    return program;
}

// Listed, settled, and holding what the profile says in every block it ran.
bool agrees(Sim::World& world, Sim::SimDevice& model)
{
    const DeviceControllerPtr controller = world.controllerOf(model);
    return controller && model.settled(controller) && model.check(programOf(world, model)).isEmpty();
}

Sim::Step user(int op, int value)
{
    Sim::Step step;
    step.kind = Sim::Step::Kind::User;
    step.op = op;
    step.value = value;
    return step;
}

struct Run
{
    std::optional<qint64> agreedAfterMs; // nothing: it never did
    bool cameBackOwing = false;          // the block held another colour than its record when it came back
};

Run timeOneReturn(const QString& model)
{
    Sim::World world({model});
    Sim::SimDevice& device = *world.devices.front();
    if (!runUntil([&] { return agrees(world, device); }))
        return {};
    device.noteSettled();
    // The colour's writes lost on the way, the user on profile 1 at once, the keyboard gone.
    device.requestsArrive().injectFault(FakeHid::Fault::LoseRequest, 2, [&device](const QByteArray& report) {
        return device.inClass(report, Sim::RequestClass::DataWrite);
    });
    const std::optional<Sim::Made> made =
        device.makeUserChange(user(TableKeyboard::CustomColours, 7), world.controllerOf(device));
    device.makeUserChange(user(TableKeyboard::HwProfile, 1), world.controllerOf(device));
    device.leave();
    if (!made || !runUntil([&] { return !world.controllerOf(device); }))
        return {};
    device.requestsArrive().clearFaults();
    Run run;
    run.cameBackOwing = device.fieldOnDevice(made->field, 0) != made->deviceBytes;
    QElapsedTimer clock;
    clock.start();
    device.comeBack();
    if (runUntil([&] { return agrees(world, device); }))
        run.agreedAfterMs = clock.elapsed();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Only the figures: the runs lose writes on purpose, and say so.
    Log::setSinks({});
    Log::setThreshold(Log::Severity::Critical);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    for (const QString& model : {QStringLiteral("K75"), QStringLiteral("V65"), QStringLiteral("D87")}) {
        QList<qint64> times;
        int never = 0;
        int owing = 0;
        for (int i = 0; i < runs; ++i) {
            const Run run = timeOneReturn(model);
            owing += run.cameBackOwing ? 1 : 0;
            if (run.agreedAfterMs)
                times << *run.agreedAfterMs;
            else
                ++never;
        }
        std::sort(times.begin(), times.end());
        out() << model << ": back and agreeing with its profile in ";
        if (times.isEmpty())
            out() << "no run";
        else
            out() << "median " << times.at(times.size() / 2) << " ms (" << times.first() << " to " << times.last()
                  << " ms, " << times.size() << " runs)";
        out() << "; " << owing << " of " << runs << " came back owing the colour";
        if (never > 0)
            out() << "; " << never << " runs never agreed";
        out() << Qt::endl;
    }
    return 0;
}
