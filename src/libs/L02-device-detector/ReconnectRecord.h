#pragma once

// The throttle state of one device that the devices list asked the detector to
// forget: how many of those requests came in quick succession.

#include <QtGlobal>

struct ReconnectRecord
{
    // Requests that came less than the quick-reconnect interval after the previous one.
    qint32 attempts = 0;
    // Clock time (ms) of the last request that was not refused.
    qint64 lastRemoval = 0;
};
