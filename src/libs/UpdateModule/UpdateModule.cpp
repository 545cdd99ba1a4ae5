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
#include <QTemporaryFile>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <optional>

LOG_MODULE("UpdateModule");

namespace {

const QString kIndexFileName = QStringLiteral("updates_v2.json");
const QString kTestingIndexFileName = QStringLiteral("updates_v2_testing.json");
const QString kDownloadFailed = QStringLiteral("Error occurred during update downloading: ");
const QString kCheckFailed = QStringLiteral("Error occurred while checking for app updates: ");
// The share of the progress bar that the transfer fills; the rest follows verification.
constexpr double kDownloadShare = 95.0;
// Every limit counts the bytes on the wire: a body must come as the server holds it.
const QByteArray kIdentityEncoding = QByteArrayLiteral("identity");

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
    // The running check's outcome is shown: it was asked for, or asked for again while it ran.
    bool checkIsManual = false;
    QString failureReason;
    bool updateInProgress = false;
    int updateDownloadProgress = 0;
    bool updatesChecked = false;

    // The installer download: its reply, the private folder it goes to and
    // the file there that takes the body as it arrives.
    QPointer<QNetworkReply> updateReply;
    std::unique_ptr<QTemporaryDir> installerDir;
    std::unique_ptr<QFile> installerFile;
    // Where firmware files are written as they arrive, made on the first download.
    std::unique_ptr<QTemporaryDir> firmwareDir;

    bool hasServer() const { return !options.server.host.isEmpty(); }

    QNetworkAccessManager& networkManager()
    {
        if (!network)
            network = std::make_unique<QNetworkAccessManager>();
        return *network;
    }

    // A private folder of the user's in the temporary location; none (and a
    // Warning) when it cannot be made.
    static std::unique_ptr<QTemporaryDir> makePrivateFolder(const QString& pattern)
    {
        const QString tempRoot = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        auto folder = std::make_unique<QTemporaryDir>(QDir(tempRoot).filePath(pattern));
        if (folder->isValid())
            return folder;
        LOG_WARNING << "Failed to create a temporary folder for the update: " << Log::raw(folder->errorString());
        return nullptr;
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

QString UpdateModule::failureReason() const
{
    LOG_DEBUG;
    return d->failureReason;
}

void UpdateModule::showError(const QString& reason)
{
    if (d->failureReason != reason) {
        d->failureReason = reason;
        emit failureReasonChanged(reason);
    }
    emit showErrorDialog();
}

QString UpdateModule::reasonOf(const BoundedReply& reply, const QString& damaged)
{
    switch (reply.outcome()) {
    case BoundedReply::Outcome::Running:
    case BoundedReply::Outcome::Finished: return {};
    case BoundedReply::Outcome::Stalled:
    case BoundedReply::Outcome::TimedOut: return FailureReason::kNoAnswer;
    case BoundedReply::Outcome::TooLarge:
    case BoundedReply::Outcome::Encoded: return damaged;
    case BoundedReply::Outcome::NotStored: return FailureReason::kNotStarted;
    case BoundedReply::Outcome::HttpStatus: return FailureReason::kServerError;
    case BoundedReply::Outcome::NetworkError: break;
    }
    const QNetworkReply::NetworkError error = reply.reply()->error();
    if (error == QNetworkReply::OperationCanceledError)
        return {}; // the user's own cancel
    if (error == QNetworkReply::SslHandshakeFailedError)
        return FailureReason::kUntrusted;
    // Below 200: the connection or a proxy failed; from 200 on the server answered with an error.
    return error < QNetworkReply::ContentAccessDenied ? FailureReason::kNoAnswer : FailureReason::kServerError;
}

std::chrono::milliseconds UpdateModule::downloadDeadline(qint64 size, const Options& options)
{
    const qint64 rate = std::max<qint64>(options.slowestRate, 1);
    const std::chrono::milliseconds needed{std::max<qint64>(size, 0) * 1000 / rate};
    return std::max(options.shortestDownloadDeadline, needed);
}

QVersionNumber UpdateModule::currentSwVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return QVersionNumber::fromString(version.section(QLatin1Char('-'), 0, 0));
}

BoundedReply* UpdateModule::get(const QUrl& url, qint64 maxBytes, std::chrono::milliseconds deadline, QIODevice* sink)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(d->sslConfig());
    // Asked for in so many words, Qt neither offers compression nor inflates a reply.
    request.setRawHeader("Accept-Encoding", kIdentityEncoding);
    return new BoundedReply(d->networkManager().get(request), {maxBytes, d->options.stallTimeout, deadline}, sink);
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
    if (d->updatesCheckInProgress) {
        // The user asked: the running check answers, and the user learns so
        // rather than waiting for a result that never comes.
        if (isManual) {
            LOG_INFO << "A check for updates is already running: its outcome will be shown";
            d->checkIsManual = true;
            emit showCheckRunningDialog();
        }
        return;
    }
    if (d->updateInProgress) {
        // The download's own dialog is on screen meanwhile.
        if (isManual) {
            LOG_INFO << "No check for updates while the update downloads";
        }
        return;
    }
    if (!d->hasServer()) {
        if (isManual)
            showError(FailureReason::kNoServer);
        LOG_ERROR << Log::raw(kCheckFailed) << "no update server is configured";
        return;
    }

    d->updatesCheckInProgress = true;
    d->checkIsManual = isManual;
    emit updatesCheckInProgressChanged(true);

    const bool testing = CliArguments::instance() && CliArguments::instance()->hasArgument(CliArguments::TestingServer, false);
    const QUrl url(QStringLiteral("https://%1/%2").arg(d->options.server.host, testing ? kTestingIndexFileName : kIndexFileName),
                   QUrl::TolerantMode);
    LOG_DEBUG << "Requesting updates file from: " << Log::raw(url.toString());
    BoundedReply* reply = get(url, UpdateIndex::kMaxSize, d->options.indexDeadline);
    connect(reply, &BoundedReply::finished, this, [this, reply] {
        checkDataReadFinished(reply);
        reply->reply()->deleteLater();
    });
}

void UpdateModule::checkDataReadFinished(BoundedReply* reply)
{
    if (!reply->succeeded()) {
        failCheck(reply->failure(), reasonOf(*reply, FailureReason::kDamagedList));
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
    UtilsQt::onFinished(parsed, this, [this](const QFuture<Parsed>& future) {
        if (future.isCanceled() || future.resultCount() == 0) {
            failCheck(QStringLiteral("the index was not read"), FailureReason::kDamagedList);
            return;
        }
        const Parsed result = future.result();
        applyIndex(result.index, result.error);
    });
}

void UpdateModule::failCheck(const QString& why, const QString& reason)
{
    if (d->checkIsManual)
        showError(reason);
    LOG_ERROR << Log::raw(kCheckFailed) << Log::raw(why);
    finishCheck();
}

void UpdateModule::finishCheck()
{
    d->updatesCheckInProgress = false;
    d->checkIsManual = false;
    emit updatesCheckInProgressChanged(false);
}

void UpdateModule::applyIndex(const std::optional<UpdateIndex>& index, const QString& error)
{
    const bool isManual = d->checkIsManual;
    if (!index) {
        failCheck(QStringLiteral("Unsupported file format (%1)").arg(error), FailureReason::kDamagedList);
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

    // The body goes to a file of a private folder as it arrives: only a
    // verified file is taken into memory.
    if (!d->firmwareDir)
        d->firmwareDir = Private::makePrivateFolder(QStringLiteral("zelmar-firmware-XXXXXX"));
    auto* sink = d->firmwareDir ? new QTemporaryFile(d->firmwareDir->filePath(QStringLiteral("download-XXXXXX")))
                                : nullptr;
    if (!sink || !sink->open()) {
        if (sink) {
            LOG_WARNING << "Failed to create a file for the firmware download: " << Log::raw(sink->errorString());
        }
        delete sink;
        emit showFwErrorDialog();
        return UtilsQt::createReadyFuture<FwFileResult>(std::monostate{});
    }

    UtilsQt::Promise<FwFileResult> promise;
    // No more than the index lists: a longer body cannot verify anyway.
    BoundedReply* reply = get(url, listed->fileSize, downloadDeadline(listed->fileSize, d->options), sink);
    sink->setParent(reply); // written to as long as the request runs, and gone with it
    connect(reply, &BoundedReply::finished, this, [this, reply, sink, promise, findFile, fileName, device]() mutable {
        reply->reply()->deleteLater();
        if (!reply->succeeded()) {
            if (reply->outcome() != BoundedReply::Outcome::NetworkError) {
                LOG_WARNING << "Firmware download of " << Log::raw(fileName) << " failed: " << Log::raw(reply->failure());
            }
            emit showFwErrorDialog();
            promise.finish(std::monostate{});
            return;
        }
        LOG_DEBUG << "Firmware download complete. Verifying downloaded data for " << Log::raw(device);
        // The entry may have moved to a newer release meanwhile: judge by what is listed now.
        FwFileInfo* file = findFile();
        if (file && isDigestValid(reply->received(), reply->digest(), file->fileSize, file->checksum)) {
            // No larger than the index allows, and in a folder nobody else may enter.
            QByteArray body;
            if (sink->flush() && sink->seek(0))
                body = sink->readAll();
            if (body.size() == reply->received()) {
                file->data = body;
                promise.finish(body);
                return;
            }
            LOG_WARNING << "Failed to read the firmware download back: " << Log::raw(sink->errorString());
            emit showFwErrorDialog();
            promise.finish(std::monostate{});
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

QString UpdateModule::listedFwFileProblem(const QString& path, const QString& device, const QString& bootloaderType,
                                          const QByteArray& data) const
{
    const auto entry = d->availableFirmwares.find(FwKey{device, bootloaderType});
    if (entry == d->availableFirmwares.end())
        return {};
    const FwRelease& release = entry->second;
    bool ok = false;
    const uint version = path.section(QLatin1Char('/'), 1, 1).toUInt(&ok, 16);
    if (!ok || version != release.version)
        return {};
    const QString fileName = path.section(QLatin1Char('/'), -1);
    const auto listed = std::find_if(release.files.cbegin(), release.files.cend(),
                                     [&fileName](const FwFileInfo& file) { return file.name == fileName; });
    if (listed == release.files.cend())
        return {};
    if (data.size() != listed->fileSize)
        return QStringLiteral("the update index lists %1 as %2 bytes, the image has %3")
            .arg(path)
            .arg(listed->fileSize)
            .arg(data.size());
    if (QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex()) != listed->checksum)
        return QStringLiteral("the update index lists %1 with another SHA-256 digest").arg(path);
    return {};
}

bool UpdateModule::isDataValid(const QByteArray& data, qint64 expectedSize, const QString& expectedChecksum)
{
    if (data.size() != expectedSize)
        return isDigestValid(data.size(), QString(), expectedSize, expectedChecksum);
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
    return isDigestValid(data.size(), digest, expectedSize, expectedChecksum);
}

bool UpdateModule::isDigestValid(qint64 size, const QString& digest, qint64 expectedSize, const QString& expectedChecksum)
{
    if (size != expectedSize) {
        LOG_WARNING << "File size validation failed! Expected: " << expectedSize << ", but got: " << size;
        return false;
    }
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
        showError(FailureReason::kNoServer);
        return;
    }
    setUpdateDownloadProgress(0);
    setUpdateInProgress(true);

    // A folder of our own (0700): nobody else can place or swap the file we start.
    removeInstaller();
    d->installerDir = Private::makePrivateFolder(QStringLiteral("zelmar-update-XXXXXX"));
    if (!d->installerDir) {
        failUpdate(FailureReason::kNotStarted);
        return;
    }
    // The body goes to the installer's file as it arrives, never whole into memory.
    LOG_DEBUG << "Creating a temporary file for update...";
    d->installerFile = std::make_unique<QFile>(installerPath());
    if (!d->installerFile->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
        LOG_WARNING << "Failed to create a temporary file!";
        failUpdate(FailureReason::kNotStarted);
        return;
    }

    const QUrl url = downloadUpdateUrl();
    LOG_DEBUG << "Starting update download from: " << Log::raw(url.toString());
    // No more than the index lists: a longer body cannot verify anyway.
    BoundedReply* reply = get(url, d->release.fileSize, downloadDeadline(d->release.fileSize, d->options),
                              d->installerFile.get());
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
    QString reason;
    if (!handleUpdateDownloadReply(reply, &reason))
        failUpdate(reason);
    reply->reply()->deleteLater();
}

void UpdateModule::failUpdate(const QString& reason)
{
    removeInstaller();
    setUpdateDownloadProgress(0);
    setUpdateInProgress(false);
    showError(reason);
}

bool UpdateModule::handleUpdateDownloadReply(BoundedReply* reply, QString* reason)
{
    if (!reply->succeeded()) {
        LOG_WARNING << Log::raw(kDownloadFailed) << Log::raw(reply->failure());
        *reason = reasonOf(*reply, FailureReason::kDamagedDownload);
        return false;
    }
    LOG_DEBUG << "Download complete. Verifying downloaded data...";
    if (!isDigestValid(reply->received(), reply->digest(), d->release.fileSize, d->release.checksum)) {
        *reason = FailureReason::kDamagedDownload;
        return false;
    }

    setUpdateDownloadProgress(100);
    setUpdateInProgress(false);
    LOG_DEBUG << "Applying update data...";
    *reason = FailureReason::kNotStarted;
    return applyUpdateData();
}

bool UpdateModule::applyUpdateData()
{
    // The file holds what was verified as it arrived; it lies in a folder only
    // this user may enter, so what starts is what was checked.
    QFile& file = *d->installerFile;
    const QString path = installerPath();
    const bool flushed = file.flush();
    file.close();
    if (!flushed || file.error() != QFileDevice::NoError) {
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
    d->installerFile.reset();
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
