#include "UpdateModule/UpdateModule.h"

#include "UpdateModule/AddressText.h"
#include "UpdateModule/BoundedReply.h"
#include "UpdateModule/FwCatalogue.h"
#include "UpdateModule/SwRelease.h"
#include "UpdateModule/UpdateIndex.h"
#include "common/CliArguments.h"
#include "kits/futures/Continuations.h"
#include "kits/futures/Promise.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/log/Log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

LOG_MODULE("UpdateModule");

namespace {

const QString kIndexFileName = QStringLiteral("updates_v2.json");
const QString kTestingIndexFileName = QStringLiteral("updates_v2_testing.json");
const QString kDownloadFailed = QStringLiteral("Error occurred during update downloading: ");
const QString kCheckFailed = QStringLiteral("Error occurred while checking for app updates: ");
// The share of the progress bar that the transfer fills; the rest follows verification.
constexpr double kDownloadShare = 95.0;

// Only installers built for the running system can be started here.
#if defined(Q_OS_WIN)
const QString kInstallerOs = QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
const QString kInstallerOs = QStringLiteral("macos");
#else
const QString kInstallerOs = QStringLiteral("linux");
#endif

UpdateModule::Options& defaultOptionsStore()
{
    static UpdateModule::Options options;
    return options;
}

QSslConfiguration sslConfiguration(const UpdateServerSettings& server)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Peer verification stays as Qt sets it for a client: on, against the system store.
    if (!server.extraCaCertificates.isEmpty())
        configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + server.extraCaCertificates);
    return configuration;
}

} // namespace

struct UpdateModule::Private
{
    Options options;
    QTimer timer;
    // Made on the first request: a network manager starts Qt's bearer
    // machinery, and the TLS configuration loads OpenSSL (a few MiB), which a
    // program sitting in the tray without a server never needs.
    std::unique_ptr<QNetworkAccessManager> network;
    std::optional<QSslConfiguration> ssl;
    SwRelease release;
    FwCatalogue availableFirmwares;
    bool swUpdateIsDisabled = false;
    bool updatesCheckInProgress = false;
    bool updateInProgress = false;
    int updateDownloadProgress = 0;
    bool updatesChecked = false;

    // The installer download: its reply and the private folder it goes to.
    QPointer<QNetworkReply> updateReply;
    std::unique_ptr<QTemporaryDir> installerDir;

    bool hasServer() const { return !options.server.host.isEmpty(); }

    QNetworkAccessManager& networkManager()
    {
        if (!network)
            network = std::make_unique<QNetworkAccessManager>();
        return *network;
    }

    const QSslConfiguration& sslConfig()
    {
        if (!ssl)
            ssl = sslConfiguration(options.server);
        return *ssl;
    }

    QList<QNetworkReply*> requests() const
    {
        return network ? network->findChildren<QNetworkReply*>() : QList<QNetworkReply*>();
    }
};

void UpdateModule::setDefaultOptions(Options options)
{
    defaultOptionsStore() = std::move(options);
}

UpdateModule::Options UpdateModule::defaultOptions()
{
    return defaultOptionsStore();
}

UpdateModule::UpdateModule(QObject* parent)
    : UpdateModule(defaultOptions(), parent)
{
}

UpdateModule::UpdateModule(Options options, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    LOG_DEBUG;
    d->options = std::move(options);
    if (d->options.markerFolder.isEmpty())
        d->options.markerFolder = QCoreApplication::applicationDirPath();
    if (!d->options.quit)
        d->options.quit = [] { QCoreApplication::quit(); };

    if (QFile::exists(QDir(d->options.markerFolder).filePath(kMarkerFileName))) {
        LOG_INFO << "found disableSWUpdate.txt => disable online SW update";
        d->swUpdateIsDisabled = true;
    }
    if (!d->hasServer()) {
        LOG_INFO << "no update server configured";
        return;
    }

    connect(&d->timer, &QTimer::timeout, this, [this] { checkUpdates(false); });
    checkUpdates(false);
    d->timer.start(d->options.checkInterval);
}

UpdateModule::~UpdateModule()
{
    LOG_DEBUG;
    d->timer.stop();
    // Requests still running die with the network manager; their completions
    // must not run into a module being torn down, and their futures finish cancelled.
    for (QNetworkReply* reply : d->requests()) {
        disconnect(reply, nullptr, this, nullptr);
        for (BoundedReply* bounded : reply->findChildren<BoundedReply*>(QString(), Qt::FindDirectChildrenOnly))
            disconnect(bounded, nullptr, this, nullptr);
    }
    d.reset();
}

bool UpdateModule::swUpdateIsDisabled() const
{
    return d->swUpdateIsDisabled;
}

bool UpdateModule::updatesCheckInProgress() const
{
    LOG_DEBUG;
    return d->updatesCheckInProgress;
}

bool UpdateModule::updateAvailable() const
{
    LOG_DEBUG;
    return !d->swUpdateIsDisabled && d->release.version > currentSwVersion();
}

bool UpdateModule::updateInProgress() const
{
    LOG_DEBUG;
    return d->updateInProgress;
}

int UpdateModule::updateDownloadProgress() const
{
    LOG_DEBUG;
    return d->updateDownloadProgress;
}

void UpdateModule::setUpdateDownloadProgress(int value)
{
    LOG_DEBUG;
    if (d->updateDownloadProgress == value)
        return;
    d->updateDownloadProgress = value;
    emit updateDownloadProgressChanged(value);
}

QString UpdateModule::description() const
{
    LOG_DEBUG;
    return d->release.shortDescription;
}

QString UpdateModule::newSwVersion() const
{
    LOG_DEBUG;
    return d->release.version.toString();
}

void UpdateModule::setStallTimeout(std::chrono::milliseconds timeout)
{
    d->options.stallTimeout = timeout;
}

bool UpdateModule::updatesChecked() const
{
    LOG_DEBUG;
    return d->updatesChecked;
}

QVersionNumber UpdateModule::currentSwVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return QVersionNumber::fromString(version.section(QLatin1Char('-'), 0, 0));
}

BoundedReply* UpdateModule::get(const QUrl& url, qint64 maxBytes)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(d->sslConfig());
    return new BoundedReply(d->networkManager().get(request), maxBytes, d->options.stallTimeout);
}

// ---- Index checks ----

void UpdateModule::checkUpdates()
{
    LOG_DEBUG;
    checkUpdates(false);
}

void UpdateModule::checkUpdates(bool isManual)
{
    LOG_DEBUG;
    if (d->updatesCheckInProgress || d->updateInProgress)
        return;
    if (!d->hasServer()) {
        if (isManual)
            emit showErrorDialog();
        LOG_ERROR << Log::raw(kCheckFailed) << "no update server is configured";
        return;
    }

    d->updatesCheckInProgress = true;
    emit updatesCheckInProgressChanged(true);

    const bool testing = CliArguments::instance() && CliArguments::instance()->hasArgument(CliArguments::TestingServer, false);
    const QUrl url(QStringLiteral("https://%1/%2").arg(d->options.server.host, testing ? kTestingIndexFileName : kIndexFileName),
                   QUrl::TolerantMode);
    LOG_DEBUG << "Requesting updates file from: " << Log::raw(url.toString());
    BoundedReply* reply = get(url, UpdateIndex::kMaxSize);
    connect(reply, &BoundedReply::finished, this, [this, reply, isManual] {
        checkDataReadFinished(reply, isManual);
        reply->reply()->deleteLater();
    });
}

void UpdateModule::checkDataReadFinished(BoundedReply* reply, bool isManual)
{
    if (!reply->succeeded()) {
        failCheck(reply->failure(), isManual);
        return;
    }
    LOG_DEBUG << "Loading app update status info...";
    // Parsed and validated on a pool thread: a large index must not stop the
    // interface meanwhile. The check stays in progress until it is applied.
    struct Parsed
    {
        std::optional<UpdateIndex> index;
        QString error;
    };
    const QFuture<Parsed> parsed = QtConcurrent::run(QThreadPool::globalInstance(), [body = reply->body()] {
        Parsed result;
        result.index = UpdateIndex::read(body, &result.error);
        return result;
    });
    UtilsQt::onFinished(parsed, this, [this, isManual](const QFuture<Parsed>& future) {
        if (future.isCanceled() || future.resultCount() == 0) {
            failCheck(QStringLiteral("the index was not read"), isManual);
            return;
        }
        const Parsed result = future.result();
        applyIndex(result.index, result.error, isManual);
    });
}

void UpdateModule::failCheck(const QString& why, bool isManual)
{
    if (isManual)
        emit showErrorDialog();
    LOG_ERROR << Log::raw(kCheckFailed) << Log::raw(why);
    finishCheck();
}

void UpdateModule::finishCheck()
{
    d->updatesCheckInProgress = false;
    emit updatesCheckInProgressChanged(false);
}

void UpdateModule::applyIndex(const std::optional<UpdateIndex>& index, const QString& error, bool isManual)
{
    if (!index) {
        failCheck(QStringLiteral("Unsupported file format (%1)").arg(error), isManual);
        return;
    }
    for (const UpdateIndex::Entry& entry : index->entries) {
        if (entry.type == UpdateIndex::Entry::Type::Software) {
            readSoftwareEntry(entry.releases);
            continue;
        }
        for (const FwRelease& release : entry.devices) {
            auto [it, inserted] = d->availableFirmwares.try_emplace(FwKey{release.device, release.bootloaderType}, release);
            if (!inserted && it->second.version < release.version)
                it->second = release;
        }
        emit firmwareListChanged();
    }
    if (!d->updatesChecked) {
        d->updatesChecked = true;
        emit updatesCheckedChanged(true);
    }

    if (updateAvailable()) {
        if (!d->swUpdateIsDisabled)
            emit showSwUpdateDialog(isManual);
        emit updateAvailableChanged(true);
        emit descriptionChanged(d->release.shortDescription);
        emit newSwVersionChanged(d->release.version.toString());
    } else if (isManual && !d->swUpdateIsDisabled) {
        emit showUpToDateDialog();
    }
    finishCheck();
}

void UpdateModule::readSoftwareEntry(const QList<SwRelease>& releases)
{
    LOG_DEBUG << "Available release versions:";
    QVersionNumber best = currentSwVersion();
    for (const SwRelease& release : releases) {
        LOG_DEBUG << Log::raw(release.version.toString());
        if (release.os != kInstallerOs) {
            LOG_DEBUG << "Skipped: its installer is for " << release.os;
            continue;
        }
        if (release.version > best) {
            best = release.version;
            d->release = release;
        }
    }
}

// ---- Firmware catalogue ----

std::optional<Version> UpdateModule::getLatestFwVersion(const QString& device, const QString& bootloaderType) const
{
    LOG_DEBUG;
    const auto it = d->availableFirmwares.find(FwKey{device, bootloaderType});
    if (it == d->availableFirmwares.end())
        return std::nullopt;
    return it->second.version;
}

QStringList UpdateModule::getCodeNamesForBootloaderType(const QString& bootloaderType) const
{
    LOG_DEBUG;
    QStringList names;
    for (const auto& [key, release] : d->availableFirmwares) {
        if (key.bootloaderType == bootloaderType)
            names.append(key.device);
    }
    return names;
}

QFuture<UpdateModule::FwFileResult> UpdateModule::downloadFwFile(const QString& path, const QString& device,
                                                                 const QString& bootloaderType)
{
    LOG_DEBUG;
    const QUrl url(QStringLiteral("https://%1/fw/%2").arg(d->options.server.host, path), QUrl::TolerantMode);
    LOG_DEBUG << "Requesting firmware file from: " << Log::raw(path);
    const QString fileName = path.section(QLatin1Char('/'), -1);
    // The path names a file below the server's firmware folder and nothing else.
    if (!AddressText::isSafePath(path)) {
        LOG_WARNING << "Refused firmware path " << path << ": each element must be " << Log::raw(AddressText::rule());
        emit showFwErrorDialog();
        return UtilsQt::createReadyFuture<FwFileResult>(std::monostate{});
    }

    const auto findFile = [this, device, bootloaderType, fileName]() -> FwFileInfo* {
        const auto it = d->availableFirmwares.find(FwKey{device, bootloaderType});
        return it == d->availableFirmwares.end() ? nullptr : it->second.file(fileName);
    };

    const FwFileInfo* listed = findFile();
    if (!listed) {
        LOG_WARNING << "No File info found for " << Log::raw(fileName);
        emit showFwErrorDialog();
        return UtilsQt::createReadyFuture<FwFileResult>(std::monostate{});
    }
    if (!listed->data.isEmpty()) {
        LOG_INFO << "Fw-File is already available: " << Log::raw(fileName) << " for " << Log::raw(device);
        return UtilsQt::createReadyFuture<FwFileResult>(listed->data);
    }

    UtilsQt::Promise<FwFileResult> promise;
    // No more than the index lists: a longer body cannot verify anyway.
    BoundedReply* reply = get(url, listed->fileSize);
    connect(reply, &BoundedReply::finished, this, [this, reply, promise, findFile, fileName, device]() mutable {
        reply->reply()->deleteLater();
        if (!reply->succeeded()) {
            if (reply->outcome() != BoundedReply::Outcome::NetworkError) {
                LOG_WARNING << "Firmware download of " << Log::raw(fileName) << " failed: " << Log::raw(reply->failure());
            }
            emit showFwErrorDialog();
            promise.finish(std::monostate{});
            return;
        }
        const QByteArray body = reply->body();
        LOG_DEBUG << "Firmware download complete. Verifying downloaded data for " << Log::raw(device);
        // The entry may have moved to a newer release meanwhile: judge by what is listed now.
        FwFileInfo* file = findFile();
        if (file && isDataValid(body, file->fileSize, file->checksum)) {
            file->data = body;
            promise.finish(body);
            return;
        }
        if (file)
            LOG_WARNING << "Expected file size is " << file->fileSize << "and checksum " << Log::raw(file->checksum);
        else
            LOG_WARNING << "No File info found for " << Log::raw(fileName);
        emit showFwErrorDialog();
        promise.finish(std::monostate{});
    });
    return promise.future();
}

bool UpdateModule::isDataValid(const QByteArray& data, qint64 expectedSize, const QString& expectedChecksum)
{
    if (data.size() != expectedSize) {
        LOG_WARNING << "File size validation failed! Expected: " << expectedSize << ", but got: " << data.size();
        return false;
    }
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    if (digest == expectedChecksum)
        return true;
    LOG_WARNING << "Data validation was failed!";
    return false;
}

// ---- Software installer ----

QUrl UpdateModule::downloadUpdateUrl() const
{
    const QString version = d->release.version.toString().replace(QLatin1Char('.'), QLatin1Char('_'));
    return QUrl(QStringLiteral("https://%1/sw/%2/%3/%4/%5")
                    .arg(d->options.server.host, version, d->release.os, d->release.architecture, kInstallerFileName),
                QUrl::TolerantMode);
}

QString UpdateModule::installerPath() const
{
    return d->installerDir ? d->installerDir->filePath(kInstallerFileName) : QString();
}

void UpdateModule::setUpdateInProgress(bool inProgress)
{
    d->updateInProgress = inProgress;
    emit updateInProgressChanged(inProgress);
}

void UpdateModule::startUpdate()
{
    LOG_DEBUG;
    if (d->updateInProgress || d->updatesCheckInProgress)
        return;
    if (!d->hasServer()) {
        LOG_WARNING << Log::raw(kDownloadFailed) << "no update server is configured";
        emit showErrorDialog();
        return;
    }
    setUpdateDownloadProgress(0);
    setUpdateInProgress(true);

    // A folder of our own (0700): nobody else can place or swap the file we start.
    removeInstaller();
    const QString tempRoot = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    d->installerDir = std::make_unique<QTemporaryDir>(QDir(tempRoot).filePath(QStringLiteral("zelmar-update-XXXXXX")));
    if (!d->installerDir->isValid()) {
        LOG_WARNING << "Failed to create a temporary folder for the update: " << Log::raw(d->installerDir->errorString());
        d->installerDir.reset();
        setUpdateDownloadProgress(0);
        setUpdateInProgress(false);
        emit showErrorDialog();
        return;
    }

    const QUrl url = downloadUpdateUrl();
    LOG_DEBUG << "Starting update download from: " << Log::raw(url.toString());
    // No more than the index lists: a longer body cannot verify anyway.
    BoundedReply* reply = get(url, d->release.fileSize);
    d->updateReply = reply->reply();
    connect(reply->reply(), &QNetworkReply::downloadProgress, this, &UpdateModule::netDownloadProgress);
    connect(reply, &BoundedReply::finished, this, [this, reply] { finishUpdateDownload(reply); });
}

void UpdateModule::netDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (!d->updateReply)
        return;
    // Without a length the share is unknown (Qt still reports a total at the end).
    if (bytesTotal <= 0 || !d->updateReply->header(QNetworkRequest::ContentLengthHeader).isValid())
        return;
    const double percent = double(bytesReceived) / double(bytesTotal) * kDownloadShare;
    LOG_DEBUG << "Download progress: " << Log::raw(QString::asprintf("%f", percent)) << "%";
    setUpdateDownloadProgress(static_cast<int>(percent));
}

void UpdateModule::finishUpdateDownload(BoundedReply* reply)
{
    if (!handleUpdateDownloadReply(reply)) {
        removeInstaller();
        setUpdateDownloadProgress(0);
        setUpdateInProgress(false);
        emit showErrorDialog();
    }
    reply->reply()->deleteLater();
}

bool UpdateModule::handleUpdateDownloadReply(BoundedReply* reply)
{
    if (!reply->succeeded()) {
        LOG_WARNING << Log::raw(kDownloadFailed) << Log::raw(reply->failure());
        return false;
    }
    LOG_DEBUG << "Download complete. Verifying downloaded data...";
    const QByteArray data = reply->body();
    if (!isDataValid(data, d->release.fileSize, d->release.checksum))
        return false;

    setUpdateDownloadProgress(100);
    setUpdateInProgress(false);
    LOG_DEBUG << "Applying update data...";
    return applyUpdateData(data);
}

bool UpdateModule::applyUpdateData(const QByteArray& data)
{
    LOG_DEBUG << "Creating a temporary file for update...";
    const QString path = installerPath();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        LOG_WARNING << "Failed to create a temporary file!";
        return false;
    }
    const qint64 written = file.write(data);
    const bool flushed = file.flush();
    file.close();
    if (written != data.size() || !flushed || file.error() != QFileDevice::NoError) {
        LOG_WARNING << "Failed to write the update data to " << Log::raw(path) << ": " << Log::raw(file.errorString());
        return false;
    }
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        LOG_WARNING << "Failed to make the installer executable: " << Log::raw(file.errorString());
        return false;
    }
    LOG_DEBUG << "Update data saved to a temporary file: " << Log::raw(path);

    if (!QProcess::startDetached(path, {})) {
        LOG_WARNING << "Failed to start the installer " << Log::raw(path);
        return false;
    }
    // The installer runs from the folder: it must outlive us.
    d->installerDir->setAutoRemove(false);
    d->options.quit();
    return true;
}

void UpdateModule::removeInstaller()
{
    d->installerDir.reset(); // removes the folder with whatever it holds
}

void UpdateModule::rejectUpdate()
{
    LOG_DEBUG;
    if (!d->updateInProgress)
        return;
    LOG_DEBUG << "Update rejected. Cancelling download...";
    // Every running request of the module: the installer and any firmware file.
    for (QNetworkReply* reply : d->requests()) {
        if (reply->isRunning()) {
            reply->abort();
            reply->deleteLater();
        }
    }
    removeInstaller();
    setUpdateDownloadProgress(0);
    setUpdateInProgress(false);
}
