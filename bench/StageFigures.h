#pragma once

// Figures of the request benches: the rate and the process's CPU time per
// request (every thread: the HID reader, a queue's worker and the emulated
// device count too) of one run, the median of several runs, and one printed
// row per stage with what that stage adds to the stage before it.

#include "RunUntilFinished.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

namespace Bench {

struct Figure
{
    double perSecond = 0;
    double cpuMicroseconds = 0; // per request
    bool ok = true;
};

inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Times `requests` requests made by run(), which returns false when one failed.
template <class Run>
Figure measure(int requests, Run&& run)
{
    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    wall.start();
    const bool ok = run();
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const double cpu = processCpuSeconds() - cpuStart;
    return {requests / seconds, cpu / requests * 1e6, ok};
}

// The median of each figure over `runs` runs of once(): the machine may be
// shared, and one slow run says little.
template <class Once>
Figure medianOf(int runs, Once&& once)
{
    std::vector<double> rates;
    std::vector<double> cpus;
    bool ok = true;
    for (int i = 0; i < runs; ++i) {
        const Figure figure = once();
        rates.push_back(figure.perSecond);
        cpus.push_back(figure.cpuMicroseconds);
        ok = ok && figure.ok;
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    return {median(rates), median(cpus), ok};
}

// Spins the event loop until done() or the time limit; false on time-out.
template <class Done>
bool runEventsUntil(Done&& done, int timeoutMs = 5000)
{
    return runUntil(std::forward<Done>(done), std::chrono::milliseconds(timeoutMs));
}

// "--runs N" on the command line, else the default.
inline int runsFrom(int argc, char** argv, int fallback = 3)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

// Prints rows of figures. Stages, built one on the other, name the CPU each
// adds to the row before it; alternative paths do not.
class StageTable
{
public:
    enum Kind { Stages, Paths };

    StageTable(const char* title, double idealPerSecond, Kind kind = Stages)
        : m_ideal(idealPerSecond), m_kind(kind)
    {
        std::printf("%s\n", title);
        std::printf("  %-44s %10s %8s %12s %10s\n", kind == Stages ? "stage" : "path", "per s", "ideal",
                    "CPU us/req", kind == Stages ? "added us" : "");
    }

    void row(const char* stage, const Figure& figure)
    {
        char ideal[16] = "-";
        if (m_ideal > 0)
            std::snprintf(ideal, sizeof ideal, "%.1f%%", figure.perSecond / m_ideal * 100.0);
        char added[16] = "-";
        if (m_kind == Paths)
            added[0] = '\0';
        else if (m_previousCpu >= 0)
            std::snprintf(added, sizeof added, "%+.1f", figure.cpuMicroseconds - m_previousCpu);
        std::printf("  %-44s %10.0f %8s %12.1f %10s%s\n", stage, figure.perSecond, ideal, figure.cpuMicroseconds,
                    added, figure.ok ? "" : "  (FAILED)");
        m_previousCpu = figure.cpuMicroseconds;
        std::fflush(stdout);
    }

private:
    double m_ideal;
    Kind m_kind;
    double m_previousCpu = -1;
};

} // namespace Bench
