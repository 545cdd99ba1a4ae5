#include "platform/time/BootClock.h"

#include <time.h>

namespace Platform {

qint64 bootClockMs()
{
    timespec now{};
    // CLOCK_BOOTTIME is CLOCK_MONOTONIC plus the time spent in suspend.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

qint64 awakeClockMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace Platform
