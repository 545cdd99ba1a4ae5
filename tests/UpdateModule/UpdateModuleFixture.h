#pragma once

// What the update module's tests share: a private HTTPS test server for each
// case, an application folder for the marker file, index builders and the
// module's dialog signals under watch.

#include "UpdateModule/UpdateModule.h"
#include "https/LocalHttpsServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>

namespace UpdateTest {

using Knobs = LocalHttpsServer::Knobs;

inline const QString kIndexPath = QStringLiteral("updates_v2.json");
inline const QString kRunningVersion = QStringLiteral("1.2.0-rc1");
// What a gzip bomb of the test server inflates to: 64 KiB on the wire.
constexpr qint64 kBombSize = 64 * 1024 * 1024;

inline QString sha256(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// The Accept-Encoding of that many requests that asked for bodies as they are.
inline QStringList identityRequests(int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values.append(QStringLiteral("identity"));
    return values;
}

inline QByteArray swRelease(const QString& version, const QString& os = "linux", const QByteArray& installer = "x",
                            const QString& description = "notes", const QString& architecture = "x86")
{
    return QStringLiteral(R"({"version": "%1", "architecture": "%6", "os": "%2", "fileSize": %3,
                              "checksum": "%4", "timestamp": "", "shortDescription": "%5"})")
        .arg(version, os)
        .arg(installer.size())
        .arg(sha256(installer), description, architecture)
        .toUtf8();
}

// A release that declares an installer of any size, whatever is served.
inline QByteArray swReleaseDeclaring(const QString& version, qint64 size)
{
    return QStringLiteral(R"({"version": "%1", "architecture": "x86", "os": "linux", "fileSize": %2,
                              "checksum": "%3", "timestamp": "", "shortDescription": ""})")
        .arg(version)
        .arg(size)
        .arg(QString(64, QLatin1Char('0')))
        .toUtf8();
}

inline QByteArray fwFile(const QString& name, const QByteArray& contents, const QString& checksum = {})
{
    return QStringLiteral(R"({"name": "%1", "fileSize": %2, "checksum": "%3"})")
        .arg(name)
        .arg(contents.size())
        .arg(checksum.isEmpty() ? sha256(contents) : checksum)
        .toUtf8();
}

inline QByteArray fwRelease(const QString& device, const QString& type, const QString& version,
                            const QByteArray& files = {})
{
    return QStringLiteral(R"({"version": "%1", "device": "%2", "bootloaderType": "%3", "timestamp": "",
                              "shortDescription": "", "files": [%4]})")
        .arg(version, device, type, QString::fromUtf8(files))
        .toUtf8();
}

inline QByteArray swEntry(const QList<QByteArray>& releases)
{
    return "{\"updateType\": \"sw\", \"releases\": [" + releases.join(',') + "]}";
}

inline QByteArray fwEntry(const QList<QByteArray>& releases)
{
    return "{\"updateType\": \"fw\", \"devices\": [" + releases.join(',') + "]}";
}

inline QByteArray swIndex(const QList<QByteArray>& releases) { return "[" + swEntry(releases) + "]"; }
inline QByteArray fwIndex(const QList<QByteArray>& releases) { return "[" + fwEntry(releases) + "]"; }

// What the tests watch of a module: its dialog signals and the quit request.
struct Watched
{
    explicit Watched(UpdateModule* module)
        : error(module, &UpdateModule::showErrorDialog)
        , fwError(module, &UpdateModule::showFwErrorDialog)
        , offer(module, &UpdateModule::showSwUpdateDialog)
        , upToDate(module, &UpdateModule::showUpToDateDialog)
        , firmwareList(module, &UpdateModule::firmwareListChanged)
        , progress(module, &UpdateModule::updateDownloadProgressChanged)
        , inProgress(module, &UpdateModule::updateInProgressChanged)
    {
    }
    int dialogs() const { return error.count() + fwError.count() + offer.count() + upToDate.count(); }

    QSignalSpy error, fwError, offer, upToDate, firmwareList, progress, inProgress;
};

// The module over a server of the case's own; init() and cleanup() are the
// test classes' slots of the same names.
class Fixture : public QObject
{
protected:
    std::unique_ptr<LocalHttpsServer> m_server;
    std::unique_ptr<QTemporaryDir> m_appDir;
    int m_quits = 0;
    // Changes the options of the modules the case makes from then on.
    std::function<void(UpdateModule::Options&)> m_tune;

    UpdateModule::Options options(const QString& host)
    {
        UpdateModule::Options options;
        options.server = {host, LocalHttpsServer::caCertificates()};
        options.markerFolder = m_appDir->path();
        options.quit = [this] { ++m_quits; };
        if (m_tune)
            m_tune(options);
        return options;
    }

    // A module over the server, once its first check has been answered.
    std::unique_ptr<UpdateModule> startModule(const QByteArray& index, LocalHttpsServer* server = nullptr)
    {
        server = server ? server : m_server.get();
        server->putFile(kIndexPath, index);
        auto module = std::make_unique<UpdateModule>(options(server->host()));
        waitForCheck(*module);
        return module;
    }

    // What a test knob name stands for; "" leaves the path as it is.
    static Knobs knobsNamed(const QString& name)
    {
        if (name == "stall")
            return stalledAfterAPause();
        if (name == "endless")
            return Knobs::endlessBody();
        if (name == "gzip")
            return Knobs::gzipBomb(kBombSize);
        if (name == "drip")
            return Knobs::dripping(250);
        return Knobs::withStatus(name.toInt());
    }

    // Qt reports download progress at most every few milliseconds from the
    // request on: a pause first lets the half body that arrives be reported.
    static Knobs stalledAfterAPause()
    {
        Knobs knobs = Knobs::stalled();
        knobs.delayMs = 100;
        return knobs;
    }

    // How long an exchange with the test server may take: both run as
    // programs among many on a loaded machine, and the waits end as soon as
    // the exchange does.
    static constexpr int kExchangeMs = 60000;

    static void waitForCheck(UpdateModule& module)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!module.updatesCheckInProgress(), kExchangeMs);
    }

    void setUpTestCase()
    {
        QCoreApplication::setApplicationVersion(kRunningVersion);
    }

    void setUp()
    {
        m_server = std::make_unique<LocalHttpsServer>();
        QVERIFY2(m_server->error().isEmpty(), qPrintable(m_server->error()));
        m_appDir = std::make_unique<QTemporaryDir>();
        m_quits = 0;
        m_tune = nullptr;
    }

    void tearDown()
    {
        m_server.reset();
    }
};

} // namespace UpdateTest
