#pragma once

// A monotonic clock that keeps counting while the machine is suspended, for
// rules that compare times across a suspend (how long since the previous scan,
// since the previous reconnect).

#include <QtGlobal>

namespace Platform {

// Milliseconds since boot, suspended time included.
qint64 bootClockMs();
// Milliseconds on a monotonic clock that stands still while suspended; the
// difference to bootClockMs() grows by the time spent in suspend.
qint64 awakeClockMs();

} // namespace Platform
