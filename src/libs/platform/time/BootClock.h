#pragma once

// A monotonic clock that keeps counting while the machine is suspended, for
// rules that compare times across a suspend (how long since the previous scan,
// since the previous reconnect).

#include <QtGlobal>

namespace Platform {

// Milliseconds since boot, suspended time included.
qint64 bootClockMs();

} // namespace Platform
