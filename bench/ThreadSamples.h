#pragma once

// Every thread of a process with its CPU time and context switches so far,
// read from /proc: the idle and Audio Sync benches compare two such samples.
// And the processes below a process, whose threads count as its own.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

#include <unistd.h>

struct ThreadSample
{
    QString name;
    qint64 cpuNs = 0;
    qint64 switches = 0;
    // The sleeps it woke from: the voluntary switches alone, without the
    // preemptions that other processes of a busy machine add.
    qint64 wakeups = 0;
};

// Every thread of the process, with its CPU time and context switches so far.
inline QHash<qint64, ThreadSample> sampleThreads(qint64 pid)
{
    QHash<qint64, ThreadSample> threads;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!stat.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray statText = stat.readAll();
        // "tid (name) state ..." where the name may hold spaces and parentheses.
        const int open = statText.indexOf('(');
        const int close = statText.lastIndexOf(')');
        const QList<QByteArray> fields = statText.mid(close + 2).split(' ');
        ThreadSample sample;
        sample.name = QString::fromUtf8(statText.mid(open + 1, close - open - 1));
        // Time on the CPU in nanoseconds: utime and stime of stat count whole
        // clock ticks (10 ms), too coarse for a thread that wakes now and then.
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (schedstat.open(QIODevice::ReadOnly))
            sample.cpuNs = schedstat.readAll().split(' ').value(0).toLongLong();
        else if (fields.size() > 12)
            sample.cpuNs = (fields[11].toLongLong() + fields[12].toLongLong()) * (1000000000LL / sysconf(_SC_CLK_TCK));
        for (const QByteArray& line : status.readAll().split('\n')) {
            const bool voluntary = line.startsWith("voluntary_ctxt_switches:");
            if (!voluntary && !line.startsWith("nonvoluntary_ctxt_switches:"))
                continue;
            const qint64 count = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            sample.switches += count;
            if (voluntary)
                sample.wakeups += count;
        }
        threads.insert(tid.toLongLong(), sample);
    }
    return threads;
}

// The process and every process below it.
inline QList<qint64> processTree(qint64 pid)
{
    QMultiHash<qint64, qint64> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 candidate = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        children.insert(text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong(), candidate);
    }
    QList<qint64> tree{pid};
    for (int i = 0; i < tree.size(); ++i)
        tree += children.values(tree.at(i));
    return tree;
}

