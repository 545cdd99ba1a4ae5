#pragma once

// The resident memory of this process now, in bytes (0 where /proc does not
// tell): what a test or a benchmark samples to see what an operation holds.

#include <QFile>

#include <unistd.h>

namespace TestSupport {

inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

} // namespace TestSupport
