// Start-up of the real program: the time from starting the process to the
// first frame of its window, and its resident memory once the window is up
// and the devices are listed. Runs each program a few times and prints the
// median. Usage: bench_Startup [program [label]]...; without arguments the
// programs this build made.

#include "ZelProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

constexpr int kRuns = 5;
// After the first frame, for the device scans and feature initialisation to settle.
constexpr int kSettleMs = 3000;

qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const auto match = rss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T() : values[values.size() / 2];
}

bool measure(const QString& program, const QString& label)
{
    std::vector<qint64> firstFrameMs;
    std::vector<qint64> rssAtFrame;
    std::vector<qint64> rssSettled;
    for (int run = 0; run < kRuns; ++run) {
        ZelSandbox sandbox;
        ZelProcess zel(sandbox, program);
        QElapsedTimer elapsed;
        elapsed.start();
        zel.start({});
        if (!zel.waitForOutput(QStringLiteral("First frame shown"), 60000)) {
            std::fprintf(stderr, "%s: no first frame\n%s\n", qPrintable(label), qPrintable(zel.standardError()));
            return false;
        }
        firstFrameMs.push_back(elapsed.elapsed());
        rssAtFrame.push_back(residentKiB(zel.pid()));
        QThread::msleep(kSettleMs);
        rssSettled.push_back(residentKiB(zel.pid()));
        zel.signal(SIGTERM);
        zel.waitForFinished(30000);
    }
    std::printf("%-28s first frame %6lld ms   RSS at first frame %7lld KiB   RSS after %d s %7lld KiB   "
                "(median of %d)\n",
                qPrintable(label), median(firstFrameMs), median(rssAtFrame), kSettleMs / 1000, median(rssSettled),
                kRuns);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        args = QString::fromUtf8(ZEL_BENCH_PROGRAMS).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    bool ok = true;
    for (int i = 0; i + 1 < args.size(); i += 2)
        ok = measure(args[i], args[i + 1]) && ok;
    return ok ? 0 : 1;
}
