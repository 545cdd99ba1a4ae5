#pragma once

// What the system says of the processes that decode pictures (/proc): the
// starter a process has started, and the processor time a process has had.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <unistd.h>

namespace DecodingProcesses {

// The fields of /proc/<pid>/stat after the name (which may hold spaces and
// parentheses): state, ppid, ... (field 3 of the file is the first); empty
// once the process has gone.
inline QList<QByteArray> statFields(int pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// The processes whose parent is pid.
inline QList<int> childrenOf(int pid)
{
    QList<int> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const int candidate = entry.toInt(&number);
        if (!number)
            continue;
        const QList<QByteArray> fields = statFields(candidate);
        if (fields.size() > 1 && fields.at(1).toInt() == pid)
            children.append(candidate);
    }
    return children;
}

// The decoding processes' starter that pid has started, or -1.
inline int starterOf(int pid)
{
    for (const int child : childrenOf(pid)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(child));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(QByteArray("--decode-picture\0starter", 24)))
            return child;
    }
    return -1;
}

enum class Time {
    Own,            // the process's own
    Reaped,         // of the children it has reaped
    OwnAndReaped,
};

// Processor time in nanoseconds, counted by the system in clock ticks (exact
// over many pictures, not in one); -1 once the process has gone. One file read.
inline qint64 cpuNs(int pid, Time time)
{
    const QList<QByteArray> fields = statFields(pid);
    if (fields.size() < 15)
        return -1;
    // utime stime cutime cstime: fields 14 to 17 of the file
    qint64 ticks = 0;
    for (int field = time == Time::Reaped ? 13 : 11; field <= (time == Time::Own ? 12 : 14); ++field)
        ticks += fields.at(field).toLongLong();
    return ticks * (1000000000 / ::sysconf(_SC_CLK_TCK));
}

} // namespace DecodingProcesses
