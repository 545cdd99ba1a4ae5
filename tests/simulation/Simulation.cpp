#include "simulation/Simulation.h"

#include "L05-device-features-base/IPairing.h"
#include "Profiles/ProfilesImportCheck.h"
#include "Settings/Settings.h"
#include "simulation/World.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPoint>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>

namespace Sim {

namespace {

// No request reached a device for this long, and every feature settled: nothing more will happen.
// A queue may still wait for a reply the device sent but the queue gave to an
// older request: the window outlasts its time-out and the retries after it.
constexpr qint64 kQuietMs = Timing::kReplyTimeout.count() + 2 * Timing::kRetryDelay.count() + 20;
// The same once a request went unanswered: its time-out, the one more attempt
// a write gets, and the feature's retry all lie within this.
constexpr qint64 kQuietAfterLossMs = 3 * Timing::kReplyTimeout.count() + 2 * Timing::kRetryDelay.count() + 100;
// Far beyond anything a step sets off, even on a loaded machine: past this the program hangs.
constexpr int kSettleDeadlineMs = 60000;
constexpr int kMostProfiles = 5;
// Replies to other requests past the queues' owed memory that a reply held past it waits for.
constexpr int kPastOwed = 2;

// The time a waiting loop has given the program to run: a turn of the loop
// counts for kTurnMs at most. On a machine so loaded that the process waits for
// the processor, the wall clock runs on while the program (its reader threads,
// its queues' workers, the loop itself) does not: counted so, a quiet window
// still means the program had its turns to act on what it was sent, and a
// deadline still means it had the time to finish. An idle turn takes far less
// than kTurnMs, and a busy machine's turns of a few tens of milliseconds count in
// full, so this is the wall clock unless the process is starved; the program's
// own timers, which run on the wall clock, have fired by then too.
class RunTime
{
public:
    static constexpr qint64 kTurnMs = 50;

    RunTime() { m_turn.start(); }
    // Ends one turn of the loop. Counted in nanoseconds: an idle turn takes
    // well under a millisecond, and whole milliseconds would count it as none.
    void turn()
    {
        m_countedNs += std::min(m_turn.nsecsElapsed(), kTurnMs * kNsPerMs);
        m_turn.restart();
    }
    void restart() { m_countedNs = 0; }
    bool reached(qint64 ms) const { return m_countedNs >= ms * kNsPerMs; }

private:
    static constexpr qint64 kNsPerMs = 1000000;
    QElapsedTimer m_turn;
    qint64 m_countedNs = 0;
};

// One turn of a waiting loop: the program handles what came, then the loop
// sleeps a millisecond. The devices' replies and the program's timers come on
// their own threads and clocks, so the millisecond costs a schedule nothing
// measurable, while checking the program's state thousands of times a second
// cost a sixth of a schedule's processor time.
void runATurn()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(1000);
}

FakeHid::Fault emulatorFault(FaultKind kind)
{
    switch (kind) {
    case FaultKind::DelayReply:
        return FakeHid::Fault::DelayReply;
    case FaultKind::LoseReply:
        return FakeHid::Fault::LoseRequest;
    case FaultKind::LoseWriteReply:
        return FakeHid::Fault::DropReply;
    case FaultKind::DuplicateReply:
        return FakeHid::Fault::DuplicateReply;
    case FaultKind::DelayReplyUntilLike:
        return FakeHid::Fault::DelayReplyUntilLike;
    case FaultKind::DelayReplyPastOwed:
        return FakeHid::Fault::DelayReplyLong;
    case FaultKind::Starve:
        break; // not a fault of the device's (EmulatedInterface::starveSender)
    }
    return FakeHid::Fault::DropReply;
}

ProfileInfo profileInfo(int number)
{
    ProfileInfo info;
    info.title = QStringLiteral("Simulated %1").arg(number);
    info.picture = QStringLiteral("qrc:/profile.png");
    return info;
}

// How long the process's threads have waited, runnable, for a processor (the
// second figure of each thread's schedstat), in nanoseconds; 0 where the kernel
// does not say.
qint64 waitedForTheProcessorNs()
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> figures = stat.readAll().split(' ');
        if (figures.size() >= 2)
            total += figures.at(1).toLongLong();
    }
    return total;
}

// A change timed from its setter's call until its outcome, on the wall clock.
// On a busy machine each hop between the threads (the setter, the device, the
// reader, the continuation) waits its turn for a processor, and a dozen such
// waits add up to more than a time-out; the program's own waits (a time-out)
// are spent asleep. So a change whose threads waited for a processor for a
// tenth of its time or more is not timed: a loaded machine can hide a slow
// change, never make one up.
struct Timed
{
    QFuture<bool> result;
    QElapsedTimer clock;
    QString text;
    FakeHid::EmulatedInterface* requests = nullptr;
    int requestsBefore = 0; // what the device had taken when the change was made
    qint64 tookMs = -1;
    qint64 waitedBeforeNs = 0;
};

struct Expectation
{
    int device = 0;
    QString field;
    int record = 0;
    QByteArray deviceBytes;
    QFuture<bool> result;
    QString text;
};

class Runner
{
public:
    explicit Runner(const Schedule& schedule)
        : m_schedule(schedule),
          m_world(schedule.devices, std::chrono::milliseconds(schedule.pollMs), schedule.owedReplies),
          m_present(int(m_world.devices.size()), true),
          m_linked(int(m_world.devices.size()), true),
          m_stale(int(m_world.devices.size()), false)
    {
        // A reply held past the queues' memory waits for a few more than it keeps.
        const int owed = schedule.owedReplies > 0 ? schedule.owedReplies : Timing::kOwedReplies;
        for (const auto& model : m_world.devices) {
            const SimDevice* kindOf = model.get();
            for (FakeHid::EmulatedInterface* requests : model->requestPaths()) {
                requests->setLongDelay(owed + kPastOwed);
                // Every request that reaches the device is asked its kind: the polls among them are counted there.
                auto polls = std::make_shared<std::atomic<qint64>>(0);
                m_polls.insert(requests, polls);
                requests->setRequestKind([kindOf, polls](const QByteArray& report) {
                    if (kindOf->isPoll(report))
                        ++*polls;
                    return kindOf->requestKind(report);
                });
            }
        }
    }

    Outcome run()
    {
        if (!settle(QStringLiteral("at the start")))
            return m_outcome;
        noteSettled();
        const QVector<Step>& steps = m_schedule.steps;
        for (int i = 0; i < steps.size() && !m_outcome.failed(); ++i) {
            enter(i);
            // The store last wrote its files before this step, whose changes a
            // kill among the steps it sets off, or the next one, then takes.
            for (int next = i + 1; next < steps.size(); ++next) {
                const Step& later = steps.at(next);
                if (later.kind == Step::Kind::Restart && RestartKind(later.op) == RestartKind::Killed) {
                    m_lastWritten = storeWrites();
                    break;
                }
                if (!later.atOnce && later.within < 0)
                    break;
            }
            carryOut(steps.at(i));
            // The steps that do not wait for this one to settle.
            while (i + 1 < steps.size() && steps.at(i + 1).atOnce && !m_outcome.failed()) {
                const Step& before = steps.at(i);
                ++i;
                // A leave waits for the program to settle: not inside the signal
                // that showed the first effect, whose receivers would wait with it.
                afterFirstEffectOf(
                    before,
                    [this, i] {
                        enter(i);
                        carryOut(m_schedule.steps.at(i));
                    },
                    steps.at(i).kind == Step::Kind::Leave);
            }
            // The step that lands inside a request this one sets off.
            std::unique_ptr<Within> within;
            if (i + 1 < steps.size() && steps.at(i + 1).within >= 0 && !m_outcome.failed())
                within = landWithin(++i);
            if (!settle(QStringLiteral("after %1").arg(m_step)))
                break;
            if (within && !landedWithin(*within) && !settle(QStringLiteral("after %1").arg(m_step)))
                break;
            noteSettled();
            checkLeftProfiles();
        }
        if (!m_outcome.failed())
            finish();
        return m_outcome;
    }

private:
    // A step waiting for its request. The device takes the request on the
    // thread that sent it; the step runs on this one, and the device answers
    // once it ran. Claimed by whichever comes first: the request, or the runner
    // finding that none came.
    struct Within
    {
        enum State { Waiting, Taken, Dropped };
        struct Claim
        {
            std::atomic<int> state{Waiting};
            int seen = 0; // requests of the class so far, counted under the device's lock
        };
        int step = 0;
        // The device keeps its matcher past this step; the claim outlives the step.
        std::shared_ptr<Claim> claim = std::make_shared<Claim>();
        bool ran = false;
        QObject context; // the step is posted to it; gone with it, the step is not run
    };

    SimDevice& device(int index) { return *m_world.devices.at(size_t(index)); }

    std::unique_ptr<Within> landWithin(int i)
    {
        auto within = std::make_unique<Within>();
        within->step = i;
        const Step& step = m_schedule.steps.at(i);
        if (step.within >= int(m_world.devices.size()) || !reachable(step.within))
            return within; // no request will come: carried out after the step before settled
        SimDevice* model = &device(step.within);
        FakeHid::EmulatedInterface* requests = &model->requestsArrive();
        Within* pending = within.get();
        const RequestClass requestClass = step.withinClass;
        const int n = std::max(1, step.withinNth);
        requests->holdReplies(
            [claim = within->claim, model, requestClass, n](const QByteArray& report) {
                if (claim->state.load() != Within::Waiting || !model->inClass(report, requestClass) ||
                    ++claim->seen < n)
                    return false;
                int waiting = Within::Waiting;
                return claim->state.compare_exchange_strong(waiting, Within::Taken);
            },
            [this, pending, requests] {
                QMetaObject::invokeMethod(
                    &pending->context,
                    [this, pending, requests] {
                        enter(pending->step);
                        note(QStringLiteral("%1 took a request and waits with its answer")
                                 .arg(device(m_schedule.steps.at(pending->step).within).name()));
                        carryOut(m_schedule.steps.at(pending->step));
                        requests->releaseHeld();
                        pending->ran = true;
                    },
                    Qt::QueuedConnection);
            });
        return within;
    }

    // Whether the step found its request (and ran); if none came, it is carried out now.
    bool landedWithin(Within& within)
    {
        int waiting = Within::Waiting;
        if (within.claim->state.compare_exchange_strong(waiting, Within::Dropped)) {
            enter(within.step);
            note(QStringLiteral("no request came to land in: carried out once settled"));
            carryOut(m_schedule.steps.at(within.step));
            return false;
        }
        RunTime waited;
        while (!within.ran && !waited.reached(kSettleDeadlineMs)) {
            runATurn();
            waited.turn();
        }
        if (!within.ran)
            find(QStringLiteral("the step never ran inside its request"));
        return true;
    }

    void enter(int i)
    {
        m_step = QStringLiteral("step %1").arg(m_schedule.positions.value(i, i));
        const Step& step = m_schedule.steps.at(i);
        if (step.within >= 0)
            m_step += QStringLiteral(" (inside %1 #%2)").arg(className(step.withinClass)).arg(step.withinNth);
        else if (step.atOnce)
            m_step += QStringLiteral(" (at once)");
    }

    // Runs next as soon as the step carried out last shows its first effect: a
    // device back is listed again (its features have just begun to initialise),
    // a link back is seen by the dongle (the same); anything else at once, in
    // the same turn of the event loop. afterEmission: next runs once the
    // signal that showed the effect has reached all its receivers.
    void afterFirstEffectOf(const Step& step, const std::function<void()>& next, bool afterEmission)
    {
        QObject context;
        bool done = false;
        const auto runNow = [&] {
            if (done)
                return;
            done = true;
            next();
        };
        const auto runNext = [&] {
            if (afterEmission)
                QMetaObject::invokeMethod(&context, runNow, Qt::QueuedConnection);
            else
                runNow();
        };
        if (step.kind == Step::Kind::Return && m_world.controllerOf(device(step.device)) == nullptr) {
            SimDevice* model = &device(step.device);
            QObject::connect(&m_world.list(), &DevicesList::deviceAdded, &context,
                             [this, model, &runNext](const DeviceControllerPtr& added) {
                                 if (m_world.controllerOf(*model) == added)
                                     runNext();
                             });
        } else if (step.kind == Step::Kind::LinkReturn) {
            const DeviceControllerPtr controller = m_world.controllerOf(device(step.device));
            const auto pairing = controller ? std::dynamic_pointer_cast<IPairing>(
                                                  controller->getFeature(QStringLiteral("IPairing_Dongle")))
                                            : nullptr;
            if (!pairing || pairing->isConnected())
                return runNow();
            QObject::connect(pairing.get(), &IPairing::isConnectedChanged, &context, [&runNext](bool connected) {
                if (connected)
                    runNext();
            });
        } else {
            return runNow();
        }
        RunTime waited;
        while (!done && !waited.reached(kSettleDeadlineMs)) {
            runATurn();
            waited.turn();
        }
        if (!done)
            find(QStringLiteral("%1 never showed its first effect").arg(kindName(step.kind)));
    }
    bool reachable(int index) const
    {
        return m_world.devices.at(size_t(index))->reachable(m_present.at(index), m_linked.at(index));
    }

    void note(const QString& text)
    {
        m_outcome.trace << QStringLiteral("%1: %2").arg(m_step, text);
        // Marks the step in the program's log.
        qInfo().noquote() << "=== simulation" << m_outcome.trace.constLast();
    }
    void find(const QString& text) { m_outcome.findings << QStringLiteral("%1: %2").arg(m_step, text); }

    void carryOut(const Step& step)
    {
        switch (step.kind) {
        case Step::Kind::User:
            return userChange(step);
        case Step::Kind::Device:
            return deviceChange(step);
        case Step::Kind::Fault:
            return fault(step);
        case Step::Kind::Leave:
            return leave(step.device, step.value);
        case Step::Kind::Return:
            if (!m_present.at(step.device)) {
                note(QStringLiteral("%1 comes back").arg(device(step.device).pathName(m_leftBy.value(step.device))));
                noteNewConnection(step.device);
                device(step.device).comeBack();
                m_present[step.device] = true;
                m_stale[step.device] = false;
            }
            return;
        case Step::Kind::LinkDrop:
        case Step::Kind::LinkReturn: {
            const bool up = step.kind == Step::Kind::LinkReturn;
            if (m_linked.at(step.device) != up) {
                note(QStringLiteral("%1's link %2").arg(device(step.device).name(), up ? "returns" : "drops"));
                if (up)
                    noteNewConnection(step.device);
                device(step.device).setLinked(up);
                m_linked[step.device] = up;
                forget(step.device);
            }
            return;
        }
        case Step::Kind::SelectProfile:
        case Step::Kind::CreateProfile:
        case Step::Kind::DuplicateProfile:
        case Step::Kind::RemoveProfile:
            return profileStep(step);
        case Step::Kind::LinkProgram:
            return linkProgram(step);
        case Step::Kind::Foreground:
            return foreground(step);
        case Step::Kind::Pointer:
            return pointerMoves(step.value);
        case Step::Kind::Restart:
            return restartProgram(RestartKind(step.op));
        }
    }

    using Files = QMap<QString, QByteArray>;

    // The store writes its files now; what they hold then.
    Files storeWrites()
    {
        m_world.settings().saveSettings();
        Files files;
        const QDir folder(m_world.folder.folder());
        for (const QString& name : folder.entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                files.insert(name, file.readAll());
        }
        return files;
    }

    // The settings folder holds these files and no others.
    void putFiles(const Files& files)
    {
        QDir folder(m_world.folder.folder());
        for (const QString& name : folder.entryList(QDir::Files)) {
            if (!files.contains(name))
                folder.remove(name);
        }
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            m_world.folder.writeFile(it.key(), it.value());
    }

    // Every record of what a device owes in settings.json replaced by 5, or
    // each feature's entry in it (of a device's, or of the model as a whole)
    // by "junk"; how many records there were.
    int damageDebts(bool entries)
    {
        const QString name = QStringLiteral("settings.json");
        QJsonObject root = m_world.folder.readObject(name);
        QJsonObject models = root.value(QStringLiteral("devices")).toObject();
        int damaged = 0;
        const QString key = Settings::categoryKey(Settings::Category::OwedBlocks);
        for (auto it = models.begin(); it != models.end(); ++it) {
            QJsonObject model = it.value().toObject();
            if (!model.contains(key))
                continue;
            ++damaged;
            QJsonObject record = model.value(key).toObject();
            const auto junkIn = [](QJsonObject& holder, const QString& kept) {
                for (auto entry = holder.begin(); entry != holder.end(); ++entry) {
                    if (entry.key() != kept)
                        entry.value() = QStringLiteral("junk");
                }
            };
            if (entries) {
                junkIn(record, QStringLiteral("devices"));
                QJsonObject devices = record.value(QStringLiteral("devices")).toObject();
                for (auto device = devices.begin(); device != devices.end(); ++device) {
                    QJsonObject entry = device.value().toObject();
                    junkIn(entry, QStringLiteral("taken"));
                    device.value() = entry;
                }
                if (!devices.isEmpty())
                    record.insert(QStringLiteral("devices"), devices);
                model.insert(key, record);
            } else {
                model.insert(key, 5);
            }
            it.value() = model;
        }
        root.insert(QStringLiteral("devices"), models);
        if (damaged > 0)
            m_world.folder.writeFile(name, QJsonDocument(root).toJson());
        return damaged;
    }

    void restartProgram(RestartKind kind)
    {
        note(restartName(kind));
        QString damage;
        m_world.restart([&] {
            switch (kind) {
            case RestartKind::Quit:
                break;
            case RestartKind::Killed:
                putFiles(m_lastWritten);
                break;
            case RestartKind::DebtsUnreadable:
            case RestartKind::DebtEntriesUnreadable:
                damage = QStringLiteral("%1 records of what devices owe damaged")
                             .arg(damageDebts(kind == RestartKind::DebtEntriesUnreadable));
                break;
            case RestartKind::Truncated: {
                const QByteArray whole = m_world.folder.readFile(QStringLiteral("settings.json"));
                m_world.folder.writeFile(QStringLiteral("settings.json"), whole.left(whole.size() / 2));
                damage = QStringLiteral("settings.json cut from %1 to %2 bytes").arg(whole.size()).arg(whole.size() / 2);
                break;
            }
            }
        });
        if (!damage.isEmpty())
            note(damage);
        const SimDevice::StoreKept kept = kind == RestartKind::Quit ? SimDevice::StoreKept::All
                                          : kind == RestartKind::DebtsUnreadable || kind == RestartKind::DebtEntriesUnreadable
                                              ? SimDevice::StoreKept::AllButDebts
                                              : SimDevice::StoreKept::Nothing;
        // Every entry is new, made from what the store holds now.
        for (int i = 0; i < int(m_world.devices.size()); ++i) {
            noteNewConnection(i);
            device(i).programRestarted(kept);
            m_stale[i] = false;
        }
        if (kept == SimDevice::StoreKept::Nothing) {
            m_left.clear();
            m_expected.clear();
        }
    }

    // Devices of one model share their stored settings: what one stores, the
    // other's features show only once they load it again (the device back, the
    // program started again; a software profile selected loads only what
    // changes). Until then the other is held to nothing it ran.
    void siblingsStale(int index)
    {
        for (int i = 0; i < int(m_world.devices.size()); ++i) {
            if (i != index && m_schedule.devices.value(i) == m_schedule.devices.value(index)) {
                m_stale[i] = true;
                device(i).forgetSettled();
                forget(i);
            }
        }
    }

    // The pointer moves on the desktop, on the mouse hook's thread as the
    // platform's hook would tell it; it rests from then on.
    void pointerMoves(int to)
    {
        const QPoint where(to % 1920, to / 1920 % 1080);
        const bool followed = m_world.hooks.move(where);
        note(QStringLiteral("the pointer moves to %1,%2%3")
                 .arg(where.x())
                 .arg(where.y())
                 .arg(followed ? QString() : QStringLiteral(" (nothing follows it)")));
    }

    void linkProgram(const Step& step)
    {
        ProfilesController& profiles = m_world.profiles();
        const int row = step.value % profiles.rowCount();
        const QString program = m_world.programPath(step.op);
        note(QStringLiteral("profile %1 is linked to %2").arg(row).arg(QFileInfo(program).fileName()));
        profiles.setData(profiles.index(row), QStringList{program}, ProfilesController::AppListRole);
        profiles.setData(profiles.index(row), true, ProfilesController::AppEnabledRole);
    }

    // The profile a program in the foreground selects: the first linked to it; -1 for none.
    int linkedRow(const QString& program) const
    {
        const QList<Profile>& list = m_world.profiles().state().profilesList;
        for (int row = 0; row < list.size(); ++row) {
            if (list.at(row).info.appEnabled && list.at(row).info.appList.contains(program))
                return row;
        }
        return -1;
    }

    void foreground(const Step& step)
    {
        ProfilesController& profiles = m_world.profiles();
        const QString program = m_world.programPath(step.op);
        const bool changes = profiles.appMonitor().lastApplication() != program;
        const int linked = changes ? linkedRow(program) : -1;
        note(QStringLiteral("%1 comes to the foreground%2")
                 .arg(QFileInfo(program).fileName(),
                      linked >= 0 ? QStringLiteral(", linked to profile %1").arg(linked) : QString()));
        const quint32 before = profiles.selectedProfileUid();
        const QJsonObject beforeSettings = settingsOf(before);
        m_world.foreground->path = program;
        if (m_world.foreground->announce)
            m_world.foreground->announce();
        if (linked >= 0 && profiles.selectedProfile() != linked)
            find(QStringLiteral("%1 came to the foreground, but profile %2 is selected, not %3, which is linked to it")
                     .arg(QFileInfo(program).fileName())
                     .arg(profiles.selectedProfile())
                     .arg(linked));
        if (profiles.selectedProfileUid() != before)
            afterProfileStep(before, beforeSettings);
    }

    // The profile left keeps its records from now on, and what a setter
    // promised under the one selected before is no longer expected.
    void afterProfileStep(quint32 before, const QJsonObject& beforeSettings)
    {
        if (m_world.profiles().selectedProfileUid() != before && exists(before))
            m_left.insert(before, beforeSettings);
        m_expected.clear();
        for (const auto& model : m_world.devices)
            model->forgetSettled();
    }

    void userChange(const Step& step)
    {
        SimDevice& target = device(step.device);
        if (!reachable(step.device)) {
            note(QStringLiteral("%1 is away: no change").arg(target.name()));
            return;
        }
        const std::optional<Made> made = target.makeUserChange(step, m_world.controllerOf(target));
        if (!made) {
            note(QStringLiteral("%1: nothing to change (%2)").arg(target.name(), target.describe(step)));
            return;
        }
        note(QStringLiteral("%1: the user sets %2%3")
                 .arg(target.name(), made->text, step.quick ? QStringLiteral(" (must finish within a time-out)") : QString()));
        siblingsStale(step.device);
        // A change made through older records writes its own part of the block, not the rest of it.
        if (m_stale.at(step.device))
            target.forgetSettled();
        if (step.quick) {
            FakeHid::EmulatedInterface* requests = &target.requestsArrive();
            m_timed.append({made->result, {}, QStringLiteral("%1: %2 (%3)").arg(target.name(), made->text, m_step),
                            requests, int(requests->outputReports().size())});
            m_timed.last().waitedBeforeNs = waitedForTheProcessorNs();
            m_timed.last().clock.start();
        }
        if (made->field.isEmpty())
            return;
        // A newer change of the field replaces what the older one promised; a
        // new hardware profile leaves the per-profile fields to their own records.
        const QString key = QStringLiteral("%1/%2/%3").arg(step.device).arg(made->field).arg(made->record);
        m_expected.insert(key, Expectation{step.device, made->field, made->record, made->deviceBytes, made->result,
                                           QStringLiteral("%1 (%2)").arg(made->text, m_step)});
    }

    void deviceChange(const Step& step)
    {
        SimDevice& target = device(step.device);
        if (!reachable(step.device)) {
            note(QStringLiteral("%1 is away: no change on it").arg(target.name()));
            return;
        }
        // What a setter reported still holds for every field the change leaves as it was.
        const std::optional<Field> touched = target.fieldTouched(step);
        note(QStringLiteral("%1: %2").arg(target.name(), target.makeDeviceChange(step, m_world.controllerOf(target))));
        siblingsStale(step.device);
        if (m_stale.at(step.device))
            target.forgetSettled();
        if (!touched)
            forget(step.device);
        else
            m_expected.remove(QStringLiteral("%1/%2/%3").arg(step.device).arg(touched->name).arg(touched->record));
    }

    // A change that must be quick took at least one of the program's time-outs.
    void timeQuickChanges()
    {
        for (Timed& timed : m_timed) {
            if (timed.tookMs >= 0 || !timed.result.isFinished())
                continue;
            timed.tookMs = timed.clock.elapsed();
            // Threads that ended meanwhile take their waits with them: never below nothing.
            const qint64 starvedMs = std::max<qint64>(0, waitedForTheProcessorNs() - timed.waitedBeforeNs) / 1000000;
            const double timeOuts = double(timed.tookMs) / double(Timing::kReplyTimeout.count());
            if (timeOuts < 1.0)
                note(QStringLiteral("%1 took %2 ms (%3 of a time-out)").arg(timed.text).arg(timed.tookMs).arg(timeOuts, 0, 'f', 2));
            else if (starvedMs * 10 >= timed.tookMs)
                note(QStringLiteral("%1 took %2 ms, %3 ms of it waiting for a processor: too busy a machine to time it")
                         .arg(timed.text)
                         .arg(timed.tookMs)
                         .arg(starvedMs));
            else
                find(QStringLiteral("%1 took %2 ms (%3 of the program's time-outs), though its own requests met "
                                    "no fault: an earlier request's lost reply still slows it")
                         .arg(timed.text)
                         .arg(timed.tookMs)
                         .arg(timeOuts, 0, 'f', 2));
            // Counted in requests: none of its requests is sent twice in a row.
            const QList<QByteArray> sent = timed.requests->outputReports().mid(timed.requestsBefore);
            for (int i = 1; i < sent.size(); ++i) {
                if (sent.at(i) == sent.at(i - 1)) {
                    find(QStringLiteral("%1 sent %2 twice: an earlier request's lost reply still costs it an exchange")
                             .arg(timed.text, QString::fromLatin1(sent.at(i).left(8).toHex(' '))));
                    break;
                }
            }
        }
    }

    void fault(const Step& step)
    {
        SimDevice& target = device(step.device);
        const auto kind = FaultKind(step.op);
        const auto requestClass = RequestClass(step.extra);
        const int n = step.value;
        const int times = std::max(1, step.times);
        auto seen = std::make_shared<int>(0);
        SimDevice* model = &target;
        // From the n-th request of the class on, as many in a row as the step says.
        const auto matches = [model, requestClass, n, seen](const QByteArray& report) {
            return model->inClass(report, requestClass) && ++*seen >= n;
        };
        if (kind == FaultKind::Starve) // the thread that sends it is held, whatever the device does with it
            target.requestsArrive().starveSender(matches, Timing::kStarved);
        else
            target.requestsArrive().injectFault(emulatorFault(kind), times, matches);
        note(QStringLiteral("%1: %2 #%3 from now%4 meets: %5")
                 .arg(target.name(), className(requestClass))
                 .arg(n)
                 .arg(times > 1 ? QStringLiteral(" and the next") : QString(), faultName(kind)));
    }

    void leave(int index, int path)
    {
        SimDevice& target = device(index);
        if (!m_present.at(index))
            return;
        note(QStringLiteral("%1 leaves").arg(target.pathName(path)));
        QList<std::weak_ptr<IDeviceFeature>> features;
        if (const DeviceControllerPtr controller = target.entryLeavingBy(m_world.list(), path)) {
            for (const IDeviceFeaturePtr& feature : controller->features())
                features << feature;
        }
        target.leaveBy(path);
        m_leftBy[index] = path;
        m_present[index] = false;
        forget(index);
        if (!settle(QStringLiteral("after %1 (%2 left)").arg(m_step, target.name())))
            return;
        for (const std::weak_ptr<IDeviceFeature>& held : features) {
            const IDeviceFeaturePtr feature = held.lock();
            if (feature && feature->available())
                find(QStringLiteral("%1 left, but its %2 still says it is available")
                         .arg(target.name(), feature->featureName()));
        }
    }

    void profileStep(const Step& step)
    {
        ProfilesController& profiles = m_world.profiles();
        const int count = profiles.rowCount();
        const int row = step.value % count;
        const quint32 before = profiles.selectedProfileUid();
        const QJsonObject beforeSettings = settingsOf(before);
        // Past the rows a user would keep, or with one row left, a step only selects.
        Step::Kind kind = step.kind;
        if ((kind == Step::Kind::CreateProfile || kind == Step::Kind::DuplicateProfile) && count >= kMostProfiles)
            kind = Step::Kind::SelectProfile;
        if (kind == Step::Kind::RemoveProfile && count < 2)
            kind = Step::Kind::SelectProfile;
        switch (kind) {
        case Step::Kind::CreateProfile:
            note(QStringLiteral("a new profile is created and selected"));
            profiles.createProfile(profileInfo(++m_profilesMade));
            break;
        case Step::Kind::DuplicateProfile:
            note(QStringLiteral("profile %1 is duplicated, the copy selected").arg(row));
            profiles.duplicateProfile(row, profileInfo(++m_profilesMade));
            break;
        case Step::Kind::RemoveProfile:
            note(QStringLiteral("profile %1 is removed").arg(row));
            profiles.removeProfile(row);
            break;
        default:
            note(QStringLiteral("profile %1 is selected").arg(row));
            profiles.setSelectedProfile(row, false);
            break;
        }
        afterProfileStep(before, beforeSettings);
    }

    void forget(int index)
    {
        for (auto it = m_expected.begin(); it != m_expected.end();) {
            if (it->device == index)
                it = m_expected.erase(it);
            else
                ++it;
        }
    }

    bool exists(quint32 uid) const
    {
        for (const Profile& profile : m_world.profiles().state().profilesList) {
            if (profile.uid == uid)
                return true;
        }
        return false;
    }

    QJsonObject settingsOf(quint32 uid) const
    {
        for (const Profile& profile : m_world.profiles().state().profilesList) {
            if (profile.uid == uid)
                return profile.settings;
        }
        return {};
    }

    void noteSettled()
    {
        for (int i = 0; i < int(m_world.devices.size()); ++i) {
            if (reachable(i) && !m_stale.at(i) && m_world.controllerOf(device(i)))
                device(i).noteSettled();
        }
    }

    // A profile not selected keeps what it held when it was left.
    // An export of the profiles as the run left them is taken back by an
    // import: what every model's features stored passes their schemas and the
    // limits of what a profile keeps.
    void checkExportImports()
    {
        const QJsonValue exported = m_world.profiles().state().toStored();
        std::optional<ProfilesImportCheck::ValidationError> fault = ProfilesImportCheck::exceedsLimits(exported);
        if (!fault)
            fault = ProfilesImportCheck::layoutFault(exported);
        if (fault) {
            find(QStringLiteral("an export of the profiles would be refused: %1: %2")
                     .arg(ProfilesImportCheck::readablePath(fault->path), fault->reason));
        }
    }

    void checkLeftProfiles()
    {
        const quint32 selected = m_world.profiles().selectedProfileUid();
        for (auto it = m_left.begin(); it != m_left.end();) {
            if (it.key() == selected || !exists(it.key())) {
                it = m_left.erase(it);
                continue;
            }
            const QJsonObject now = settingsOf(it.key());
            if (now != it.value()) {
                find(QStringLiteral("profile %1 changed while it was not selected:\n    was %2\n    now %3")
                         .arg(it.key())
                         .arg(QString::fromUtf8(QJsonDocument(it.value()).toJson(QJsonDocument::Compact)),
                              QString::fromUtf8(QJsonDocument(now).toJson(QJsonDocument::Compact))));
                it.value() = now;
            }
            ++it;
        }
    }

    // The traffic of every device, and the requests they left unanswered.
    std::pair<qint64, qint64> traffic()
    {
        qint64 all = 0;
        qint64 unanswered = 0;
        for (int i = 0; i < int(m_world.devices.size()); ++i) {
            for (FakeHid::EmulatedInterface* requests : device(i).settlingPaths(m_linked.at(i))) {
                // What a dongle answers by itself (its link state, on a timer) and
                // the polls are not traffic that settles.
                all += requests->requestsReceived() - requests->requestsAnsweredAtOnce() - m_polls.value(requests)->load();
                unanswered += requests->requestsUnanswered();
            }
        }
        return {all + m_world.list().devicesCount(), unanswered};
    }

    // What keeps the program from having settled; empty once it has.
    QString unsettled()
    {
        QStringList waiting;
        for (int i = 0; i < int(m_world.devices.size()); ++i) {
            const QString text = device(i).unsettled(m_world.list(), m_present.at(i), m_linked.at(i));
            if (!text.isEmpty())
                waiting << text;
        }
        return waiting.join(QStringLiteral("; "));
    }

    // A sender held by the starvation fault: what it sends, and what waits behind it, is still to come.
    bool senderStarving()
    {
        for (const auto& model : m_world.devices)
            for (FakeHid::EmulatedInterface* requests : model->requestPaths())
                if (requests->senderStarving())
                    return true;
        return false;
    }

    bool settle(const QString& when)
    {
        RunTime waited;
        RunTime quiet;
        std::pair<qint64, qint64> seen = traffic();
        bool afterLoss = false;
        for (;;) {
            runATurn();
            waited.turn();
            quiet.turn();
            const std::pair<qint64, qint64> now = traffic();
            if (now != seen) {
                afterLoss = afterLoss || now.second != seen.second;
                seen = now;
                quiet.restart();
            }
            if (!unsettled().isEmpty() || senderStarving())
                quiet.restart();
            timeQuickChanges();
            if (quiet.reached(afterLoss ? kQuietAfterLossMs : kQuietMs))
                return true;
            if (waited.reached(kSettleDeadlineMs)) {
                find(QStringLiteral("nothing settles %1: %2").arg(when, unsettled()));
                return false;
            }
        }
    }

    void finish()
    {
        m_step = QStringLiteral("the end");
        // The devices answer everything they were slow with, and come back.
        for (int i = 0; i < int(m_world.devices.size()); ++i) {
            SimDevice& model = device(i);
            for (FakeHid::EmulatedInterface* requests : model.requestPaths()) {
                requests->clearFaults();
                requests->releaseDelayed();
            }
            if (!m_present.at(i)) {
                noteNewConnection(i);
                model.comeBack();
                m_present[i] = true;
            }
            if (!m_linked.at(i)) {
                noteNewConnection(i);
                model.setLinked(true);
                m_linked[i] = true;
            }
        }
        if (!settle(QStringLiteral("at the end")))
            return;
        // A device whose features show less than another of its model stored
        // loads it again, as it would the next time it is plugged in.
        bool replugged = false;
        for (int i = 0; i < int(m_world.devices.size()); ++i) {
            if (!m_stale.at(i))
                continue;
            leave(i, 0);
            noteNewConnection(i);
            note(QStringLiteral("%1 comes back").arg(device(i).name()));
            device(i).comeBack();
            m_present[i] = true;
            m_stale[i] = false;
            replugged = true;
        }
        if (replugged && !settle(QStringLiteral("at the end, the devices of one model loaded again")))
            return;
        // What follows the pointer runs as it does once the pointer rests.
        if (m_world.hooks.mouseRunning()) {
            pointerMoves(0);
            if (!settle(QStringLiteral("at the end, the pointer at rest")))
                return;
        }
        checkLeftProfiles();
        checkExportImports();
        checkCommandsSentOnce();
        for (int i = 0; i < int(m_world.devices.size()); ++i) {
            SimDevice& model = device(i);
            Program program;
            program.controller = m_world.controllerOf(model);
            program.list = &m_world.list();
            program.profiles = &m_world.profiles();
            program.config = [this, &model](const QString& feature) { return m_world.featureConfig(model, feature); };
            for (const QString& finding : model.check(program))
                find(finding);
        }
        for (const Expectation& expected : qAsConst(m_expected)) {
            if (!expected.result.isFinished() || expected.result.isCanceled() || expected.result.resultCount() == 0 ||
                !expected.result.result())
                continue;
            const std::optional<QByteArray> onDevice = device(expected.device).fieldOnDevice(expected.field, expected.record);
            if (!onDevice)
                continue;
            const QByteArray& held = *onDevice;
            if (held != expected.deviceBytes) {
                find(QStringLiteral("%1: %2 reported success, but the device holds %3 where it wrote %4")
                         .arg(device(expected.device).name(), expected.text,
                              QString::fromLatin1(held.toHex(' ')), QString::fromLatin1(expected.deviceBytes.toHex(' '))));
            }
        }
    }

    // Where each device's connections began (it came back, its link returned),
    // by interface: the requests each one's traffic starts at.
    void noteNewConnection(int index)
    {
        for (FakeHid::EmulatedInterface* requests : device(index).requestPaths())
            m_connectionStarts[requests].insert(requests->outputReports().size());
    }

    // A command the device acts on each time it arrives went out twice in a
    // row on one connection: the device took it twice (an STX inside the
    // session it opened).
    void checkCommandsSentOnce()
    {
        for (int i = 0; i < int(m_world.devices.size()); ++i) {
            const SimDevice& model = device(i);
            for (FakeHid::EmulatedInterface* requests : device(i).requestPaths()) {
                const QList<QByteArray> sent = requests->outputReports();
                const QSet<int> starts = m_connectionStarts.value(requests);
                for (int k = 1; k < sent.size(); ++k) {
                    if (sent.at(k) == sent.at(k - 1) && model.actsEachTime(sent.at(k)) && !starts.contains(k)) {
                        find(QStringLiteral("%1 was sent %2 twice in a row, which it acts on each time")
                                 .arg(model.name(), QString::fromLatin1(sent.at(k).left(8).toHex(' '))));
                        break;
                    }
                }
            }
        }
    }

    const Schedule& m_schedule;
    World m_world;
    QVector<bool> m_present;
    QVector<bool> m_linked;
    // Devices whose features show older records than another of their model stored since.
    QVector<bool> m_stale;
    // What the store's files held when it last wrote them before a kill.
    QMap<QString, QByteArray> m_lastWritten;
    // The path each device away left by.
    QHash<int, int> m_leftBy;
    Outcome m_outcome;
    QString m_step;
    QMap<QString, Expectation> m_expected;
    QVector<Timed> m_timed;
    // The polls each interface took, by interface.
    QHash<FakeHid::EmulatedInterface*, std::shared_ptr<std::atomic<qint64>>> m_polls;
    // Profiles left, by identifier, with the records they held then.
    QHash<quint32, QJsonObject> m_left;
    int m_profilesMade = 0;
    // Where each interface's connections began (noteNewConnection).
    QHash<FakeHid::EmulatedInterface*, QSet<int>> m_connectionStarts;
};

} // namespace

Outcome run(const Schedule& schedule)
{
    Runner runner(schedule);
    return runner.run();
}

Schedule shrink(const Schedule& failing, const std::function<bool(const Schedule&)>& fails)
{
    // ddmin over the positions of the steps.
    Schedule smallest = failing;
    int parts = 2;
    while (smallest.steps.size() >= 2) {
        const QVector<int> positions = smallest.positions;
        const int size = positions.size();
        const int chunk = (size + parts - 1) / parts;
        bool reduced = false;
        for (int start = 0; start < size && !reduced; start += chunk) {
            QVector<int> complement;
            for (int i = 0; i < size; ++i) {
                if (i < start || i >= start + chunk)
                    complement << positions.at(i);
            }
            const Schedule candidate = smallest.keeping(complement);
            if (fails(candidate)) {
                smallest = candidate;
                parts = std::max(parts - 1, 2);
                reduced = true;
            }
        }
        if (!reduced) {
            if (parts >= size)
                break;
            parts = std::min(size, parts * 2);
        }
    }
    // A single step left may still be more than needed, but a schedule of none would not fail.
    return smallest;
}

} // namespace Sim
