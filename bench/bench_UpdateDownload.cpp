// What a hostile update server costs the program: the installer download of a
// release that declares a large size, from a server that sends without end,
// and a gzip bomb. Prints per case the bytes taken, the time, the growth of
// the resident memory over the download and the longest time the event loop
// (the window's thread) went without turning. Not a test: run it by hand,
// best on an optimised build.
//
//   bench_UpdateDownload [declared MiB, default 256]

#include "ResidentMemory.h"
#include "UpdateModule/UpdateModule.h"
#include "https/LocalHttpsServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

using TestSupport::residentBytes;

QByteArray indexDeclaring(qint64 size)
{
    return QStringLiteral(R"([{"updateType": "sw", "releases": [{"version": "99.0", "architecture": "x86_64",
        "os": "linux", "fileSize": %1, "checksum": "%2", "timestamp": "", "shortDescription": ""}]}])")
        .arg(size)
        .arg(QString(64, QLatin1Char('0')))
        .toUtf8();
}

struct Figures
{
    double seconds = 0;
    qint64 rssGrowth = 0;
    qint64 longestGapMs = 0;
    QString outcome;
};

// Runs one installer download against the server as it is set up.
Figures runDownload(LocalHttpsServer& server, qint64 declared)
{
    server.putFile(QStringLiteral("updates_v2.json"), indexDeclaring(declared));
    QTemporaryDir appDir;
    UpdateModule::Options options;
    options.server = {server.host(), LocalHttpsServer::caCertificates()};
    options.markerFolder = appDir.path();
    options.quit = [] {};
    UpdateModule module(options);
    QElapsedTimer wait;
    wait.start();
    while (module.updatesCheckInProgress() && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

    Figures figures;
    const qint64 before = residentBytes();
    qint64 peak = before;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.restart());
        peak = std::max(peak, residentBytes());
    });
    bool done = false;
    QObject::connect(&module, &UpdateModule::showErrorDialog, [&] { done = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    sinceTick.start();
    ticker.start(5);
    module.startUpdate();
    while (!done && elapsed.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ticker.stop();
    figures.seconds = elapsed.elapsed() / 1000.0;
    figures.rssGrowth = peak - before;
    figures.outcome = done ? module.failureReason() : QStringLiteral("still running");
    return figures;
}

void print(const char* name, qint64 declared, const QList<qint64>& sent, const Figures& figures)
{
    std::printf("%-36s declared %5lld MiB  sent %7.1f MiB  %6.2f s  resident +%5.1f MiB  longest loop gap %4lld ms  (%s)\n",
                name, declared >> 20, sent.isEmpty() ? 0.0 : sent.last() / 1048576.0, figures.seconds,
                figures.rssGrowth / 1048576.0, figures.longestGapMs, qPrintable(figures.outcome));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    const qint64 declared = (argc > 1 ? QByteArray(argv[1]).toLongLong() : 256) << 20;
    const QString path = QStringLiteral("/sw/99_0/linux/x86_64/Zelmar.exe");
    {
        LocalHttpsServer server;
        server.setKnobs(path, LocalHttpsServer::Knobs::endlessBody());
        const Figures figures = runDownload(server, declared);
        QElapsedTimer settle;
        settle.start();
        while (server.transfers(path).isEmpty() && settle.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        print("endless body, large declared size", declared, server.transfers(path), figures);
    }
    {
        LocalHttpsServer server;
        server.setKnobs(path, LocalHttpsServer::Knobs::gzipBomb(1024 * 1024 * 1024));
        const Figures figures = runDownload(server, declared);
        print("gzip bomb inflating to 1 GiB", declared, server.transfers(path), figures);
    }
    return 0;
}
