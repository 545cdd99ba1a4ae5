// The simulation's runner. Each seed draws a schedule (Schedule.h), runs it
// against the real program over the emulated devices (Simulation.h) and checks
// the invariants; a failing seed is printed with its findings, its schedule
// and the arguments that replay it, shrunk to the fewest steps that still fail
// when asked to.
//
//   tst_Simulation --seeds 1-40                  seeds 1 to 40 (or 1-8,17,23: ranges and single ones)
//   tst_Simulation --seeds 100- --budget 600     from seed 100 on, for ten minutes
//   tst_Simulation --seeds 1- --stride 4 --offset 2 --budget 600
//                                                every fourth seed from 3 on (one of four runners)
//   tst_Simulation --seed 17 --keep 2,5,9        replays steps 2, 5 and 9 of seed 17's schedule
//   --shrink      shrink each failing schedule before printing it
//   --shrink-to T ... to schedules whose findings still contain the text T
//   --log         print the program's log of each failing run
//   --trace       print the steps of passing runs too (with --log, their log as well)
//   --models K75,D87   draw schedules over these models only; K87W+D87 (one
//                      K87W on its cable and through its D87 at once) is drawn only when named;
//                      P1 (the desk pad) and B7D (the B7 through its receiver) join a schedule
//                      over all models through streams of their own; a second K75 or V65
//                      joins through a stream of its own, or named twice (--models V65,V65)
//   --schedule held-index/K75   runs hand-made schedules (NamedSchedules.h) instead of seeds:
//                      names, patterns (every model of one) or "all", joined by commas;
//                      --keep applies to them as to a seed's; --schedules lists them
// Exits with 1 when a schedule failed.

#include "kits/log/LogPipeline.h"
#include "simulation/Models.h"
#include "simulation/NamedSchedules.h"
#include "simulation/Simulation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The program's records of the run in progress, kept for a failure's report.
class RunLog final : public Log::Sink
{
public:
    void write(const Log::Entry&, const QString& line) override
    {
        QMutexLocker lock(&m_mutex);
        m_lines << line;
    }
    QStringList take()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    QMutex m_mutex;
    QStringList m_lines;
};

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Seeds as "A-B", "A-" (open, with a budget) or single ones, joined by commas.
struct Seeds
{
    QVector<std::pair<quint64, std::optional<quint64>>> ranges; // each first and last (none: open)

    bool open() const
    {
        return std::any_of(ranges.cbegin(), ranges.cend(), [](const auto& range) { return !range.second; });
    }
};

std::optional<Seeds> parseSeeds(const QString& text)
{
    Seeds seeds;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList bounds = part.split(QLatin1Char('-'));
        bool ok = false;
        const quint64 first = bounds.value(0).toULongLong(&ok);
        if (!ok || bounds.size() > 2)
            return std::nullopt;
        // A plain number and a flag rather than an optional built in place:
        // g++ -O2 takes the latter for one read uninitialised.
        quint64 last = first;
        const bool open = bounds.size() == 2 && bounds.at(1).isEmpty();
        if (bounds.size() == 2 && !open) {
            last = bounds.at(1).toULongLong(&ok);
            if (!ok)
                return std::nullopt;
        }
        if (open)
            seeds.ranges.append({first, std::nullopt});
        else
            seeds.ranges.append({first, last});
    }
    if (seeds.ranges.isEmpty())
        return std::nullopt;
    return seeds;
}

void report(const Sim::Schedule& schedule, const Sim::Outcome& outcome, const QStringList& log)
{
    out() << "FAIL " << (schedule.name.isEmpty() ? QStringLiteral("seed %1").arg(schedule.seed) : schedule.name) << " (" << schedule.devices.join(QStringLiteral(", ")) << ")\n";
    for (const QString& finding : outcome.findings)
        out() << "  finding: " << finding << '\n';
    out() << "  replay: " << schedule.replayArguments() << '\n';
    out() << "  steps:\n";
    for (const QString& line : outcome.trace)
        out() << "    " << line << '\n';
    if (!log.isEmpty()) {
        out() << "  log:\n";
        for (const QString& line : log)
            out() << "    " << line << '\n';
    }
    out().flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Seeded simulation of the program against emulated devices."));
    parser.addHelpOption();
    const QCommandLineOption seeds(QStringLiteral("seeds"), QStringLiteral("Seeds to run: A-B, or A- with a budget."),
                                   QStringLiteral("range"), QStringLiteral("1-10"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("One seed."), QStringLiteral("seed"));
    const QCommandLineOption keep(QStringLiteral("keep"), QStringLiteral("Only these steps of the seed's schedule."),
                                  QStringLiteral("positions"));
    const QCommandLineOption budget(QStringLiteral("budget"), QStringLiteral("Stop starting seeds after this many seconds."),
                                    QStringLiteral("seconds"));
    const QCommandLineOption stride(QStringLiteral("stride"), QStringLiteral("Run every n-th seed of the range."),
                                    QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption offset(QStringLiteral("offset"), QStringLiteral("... starting this many after its first."),
                                    QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption shrink(QStringLiteral("shrink"), QStringLiteral("Shrink each failing schedule."));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Print the program's log of failing runs."));
    const QCommandLineOption focus(QStringLiteral("shrink-to"),
                                   QStringLiteral("Shrink to schedules whose findings still contain this text."),
                                   QStringLiteral("text"));
    const QCommandLineOption trace(QStringLiteral("trace"), QStringLiteral("Print the steps of passing runs too."));
    const QCommandLineOption models(QStringLiteral("models"), QStringLiteral("Draw over these models only."),
                                    QStringLiteral("names"));
    const QCommandLineOption named(QStringLiteral("schedule"), QStringLiteral("Run these hand-made schedules."),
                                   QStringLiteral("names"));
    const QCommandLineOption listNamed(QStringLiteral("schedules"), QStringLiteral("List the hand-made schedules."));
    parser.addOptions({seeds, seed, keep, budget, stride, offset, shrink, focus, log, trace, models, named, listNamed});
    parser.process(app);
    if (parser.isSet(listNamed)) {
        out() << Sim::namedScheduleNames().join('\n') << '\n';
        return 0;
    }
    std::optional<QVector<Sim::Schedule>> handMade;
    if (parser.isSet(named)) {
        handMade = Sim::namedSchedules(parser.value(named));
        if (!handMade) {
            out() << "No hand-made schedule " << parser.value(named) << "; there are "
                  << Sim::namedScheduleNames().join(QStringLiteral(", ")) << '\n';
            return 2;
        }
    }

    const std::optional<Seeds> wanted = parseSeeds(parser.isSet(seed) ? parser.value(seed) : parser.value(seeds));
    const int every = qMax(1, parser.value(stride).toInt());
    const int skip = qMax(0, parser.value(offset).toInt());
    if (!wanted || (wanted->open() && !parser.isSet(budget))) {
        out() << "Seeds as A-B, single ones joined by commas, or an open range (A-) with --budget\n";
        return 2;
    }
    const QStringList only = parser.isSet(models) ? parser.value(models).split(QLatin1Char(',')) : QStringList();
    const QStringList known =
        Sim::modelNames() + Sim::askedModelNames() + Sim::laterModelNames() + Sim::newerModelNames();
    for (const QString& name : only) {
        if (!known.contains(name)) {
            out() << "No model " << name << "; there are " << known.join(QStringLiteral(", ")) << '\n';
            return 2;
        }
    }
    for (const QString& name : only) {
        if (!Sim::drawnBeside(name, only)) {
            out() << name << " is one device to the program with another model named: draw them apart\n";
            return 2;
        }
    }
    std::optional<QVector<int>> kept;
    if (parser.isSet(keep)) {
        kept = QVector<int>();
        for (const QString& position : parser.value(keep).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (position != QLatin1String("none"))
                kept->append(position.toInt());
        }
    }

    auto runLog = std::make_shared<RunLog>();
    Log::setSinks({runLog});
    // A replay with its log shows every request and reply. Without --log the
    // lines are never printed, and the program's debug records (about a million
    // a schedule, most of them the settle checks' feature lookups) would only be
    // formed and kept in memory: only warnings and errors are.
    Log::setThreshold(parser.isSet(log) ? Log::Severity::Verbose : Log::Severity::Warning);
    Log::installQtMessageHandler();

    QElapsedTimer clock;
    clock.start();
    const qint64 budgetMs = parser.isSet(budget) ? parser.value(budget).toLongLong() * 1000 : -1;
    int ran = 0;
    int failed = 0;
    // The seeds of the ranges in order; this runner takes every stride-th from its offset on.
    quint64 position = 0;
    const auto runSchedule = [&](Sim::Schedule schedule) {
        const QString current = schedule.name.isEmpty() ? QStringLiteral("seed %1").arg(schedule.seed) : schedule.name;
        if (kept)
            schedule = schedule.keeping(*kept);
        QElapsedTimer took;
        took.start();
        Sim::Outcome outcome = Sim::run(schedule);
        QStringList lines = runLog->take();
        ++ran;
        if (!outcome.failed()) {
            out() << "pass " << current << " (" << schedule.devices.join(QStringLiteral(", ")) << ": "
                  << schedule.steps.size() << " steps, " << took.elapsed() << " ms)\n";
            if (parser.isSet(trace)) {
                for (const QString& line : outcome.trace)
                    out() << "    " << line << '\n';
                if (parser.isSet(log)) {
                    out() << "  log:\n";
                    for (const QString& line : lines)
                        out() << "    " << line << '\n';
                }
            }
            out().flush();
            return;
        }
        ++failed;
        if (parser.isSet(shrink)) {
            out() << current << " fails; shrinking...\n";
            out().flush();
            // A failure that timing decides may never come again: its first
            // run is what there is to report then.
            const Sim::Schedule drawn = schedule;
            const Sim::Outcome first = outcome;
            const QStringList firstLines = lines;
            const QString wantedText = parser.value(focus);
            schedule = Sim::shrink(schedule, [&](const Sim::Schedule& candidate) {
                const Sim::Outcome tried = Sim::run(candidate);
                runLog->take();
                return tried.failed() && (wantedText.isEmpty() || tried.findings.join('\n').contains(wantedText));
            });
            outcome = Sim::run(schedule);
            lines = runLog->take();
            if (!outcome.failed()) {
                out() << "  (the shrunk schedule passed when run again: timing decides it; the first run follows)\n";
                schedule = drawn;
                outcome = first;
                lines = firstLines;
                outcome.findings << QStringLiteral("the shrunk schedule passed when run again");
            }
        }
        report(schedule, outcome, parser.isSet(log) ? lines : QStringList());
    };
    if (handMade) {
        for (const Sim::Schedule& schedule : qAsConst(*handMade))
            runSchedule(schedule);
    }
    for (const auto& [first, last] : handMade ? decltype(wanted->ranges)() : wanted->ranges) {
        for (quint64 current = first; !last || current <= *last; ++current) {
            if (budgetMs >= 0 && clock.elapsed() >= budgetMs)
                break;
            if (position++ % quint64(every) == quint64(skip))
                runSchedule(Sim::Schedule::draw(current, only));
        }
    }
    out() << ran << " schedules, " << failed << " failed, " << clock.elapsed() / 1000 << " s\n";
    Log::uninstallQtMessageHandler();
    return failed > 0 ? 1 : 0;
}
