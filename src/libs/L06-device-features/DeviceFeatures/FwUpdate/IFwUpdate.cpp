#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include "L03-transport/ITransport.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareOutcomes.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FirmwareReturns.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "UpdateModule/UpdateModule.h"
#include "common/CliArguments.h"
#include "common/QtResources.h"
#include "kits/futures/Futures.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

LOG_MODULE(FeatureModuleNames::kIFwUpdate);

namespace {

QString g_packRootForTests;
std::chrono::milliseconds g_restartDeadlineForTests{0};

std::chrono::milliseconds restartDeadline()
{
    return g_restartDeadlineForTests.count() > 0 ? g_restartDeadlineForTests : IFwUpdate::kRestartDeadline;
}

QString versionText(Version version)
{
    return QStringLiteral("0x") + fourHexDigits(version);
}

bool readFlag(const QJsonObject& config, const char* key)
{
    const QJsonValue value = config.value(QLatin1String(key));
    return value.isBool() && value.toBool();
}

std::optional<Version> getLatestVersionFromUpdateModule(const QString& model, const QString& bootloaderType)
{
    LOG_DEBUG;
    const UpdateModule* module = UpdateModule::instance();
    return module ? module->getLatestFwVersion(model, bootloaderType) : std::nullopt;
}

} // namespace

struct IFwUpdate::Private
{
    std::shared_ptr<IDeviceInfo> deviceInfo;
    Version currentVersion = 0;
    std::optional<Version> lastVersion;
    QString currentFwModel;
    QStringList fwModelsList;
    int fwSize = 0;
    bool bootloaderModeActive = false;
    bool ignoreVersion = false;
    bool updateInProgress = false;
    int installProgress = 0;
    bool lastUpdateFailed = false;
    // The model whose return this entry's last write is owed; empty before one.
    QString awaitedModel;
    // Counts the writes, so that a restart deadline knows whether a later write came.
    int writes = 0;
    // The last write went through: the device leaves this entry to restart.
    bool restartAwaited = false;
    // Where the device is found again after its restart.
    DevicePlace place;
    QString failureReason;
    bool failureInImage = false;
    // The bootloader's transfer of the last image, where it has one.
    QFuture<bool> transfer;

    QString codeName() const { return deviceInfo ? deviceInfo->codeName() : currentFwModel; }
};

IFwUpdate::IFwUpdate(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config), d(std::make_unique<Private>())
{
    LOG_DEBUG;
    QtResources::loadRCC(kPackFileName.toUtf8());
    if (const DeviceControllerPtr device = controller.lock()) {
        d->currentVersion = device->fwVersion();
        d->place = device->place();
    }
    const QJsonObject object = config.toObject();
    d->bootloaderModeActive = readFlag(object, "bootloaderMode");
    d->ignoreVersion = readFlag(object, "ignoreVersion");

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const DeviceControllerPtr& device) { onControllerReady(device); });
    // Once told, the user is not told again when the device comes back; and
    // whatever entry the device comes back as does not start the same update
    // again on its own.
    connect(this, &IFwUpdate::updateFailed, this, [this] {
        if (!d->awaitedModel.isEmpty())
            FirmwareReturns::failureReported(d->awaitedModel, d->place);
        FirmwareReturns::Awaited failed;
        failed.model = d->awaitedModel.isEmpty() ? d->currentFwModel : d->awaitedModel;
        failed.writer = d->codeName();
        failed.bootloaderType = bootloaderType();
        failed.place = d->place;
        FirmwareReturns::updateFailed(failed);
        setLastUpdateFailed(true);
    });
}

IFwUpdate::~IFwUpdate()
{
    if (!d->awaitedModel.isEmpty())
        FirmwareReturns::writerGone(d->awaitedModel, d->place);
}

QStringList IFwUpdate::names() const
{
    return {QStringLiteral("IFwUpdate")};
}

void IFwUpdate::onControllerReady(const std::shared_ptr<DeviceController>& controller)
{
    d->deviceInfo = std::dynamic_pointer_cast<IDeviceInfo>(controller->getFeature(QStringLiteral("IDeviceInfo")));
    controller->loggedAssert(d->deviceInfo != nullptr);
    if (d->deviceInfo)
        setCurrentFwModel(d->deviceInfo->codeName());
    updateFwModelsList();
    if (UpdateModule* module = UpdateModule::instance()) {
        connect(module, &UpdateModule::firmwareListChanged, this, [this] {
            updateFwModelsList();
            updateLatestVersion();
        });
    }
    // Known before the entry is offered, so that its question never counts down for a device that failed.
    setLastUpdateFailed(d->deviceInfo && FirmwareReturns::failedBefore(returnsEntry()));
    judgeReturn();
    setAvailable(true);
}

bool IFwUpdate::knowsNoModel() const
{
    return forceUpdateAvailable() && d->deviceInfo && d->deviceInfo->deviceType() == DeviceInfoParameters::Bootloader;
}

FirmwareReturns::Entry IFwUpdate::returnsEntry() const
{
    return {d->codeName(), bootloaderType(), knowsNoModel(), d->place};
}

void IFwUpdate::forgetFailure()
{
    if (d->deviceInfo)
        FirmwareReturns::updateStarting(returnsEntry());
    setLastUpdateFailed(false);
}

void IFwUpdate::failUpdate(const QString& reason, bool imageAtFault)
{
    d->failureReason = reason;
    d->failureInImage = imageAtFault;
    emit updateFailed();
    FirmwareOutcomes::instance().reportFailure(d->awaitedModel.isEmpty() ? d->currentFwModel : d->awaitedModel, reason,
                                               imageAtFault);
}

QFuture<bool> IFwUpdate::tracked(const QFuture<bool>& transfer)
{
    d->transfer = transfer;
    return transfer;
}

void IFwUpdate::leftMidUpdate()
{
    const QString reason = QStringLiteral("%1 was unplugged during its firmware update, with %2 % of its image written")
                               .arg(d->currentFwModel)
                               .arg(installProgress());
    setUpdateActive(false);
    const QFuture<bool> transfer = std::exchange(d->transfer, QFuture<bool>());
    if (transfer.isFinished() && !transfer.isCanceled() && transfer.resultCount() > 0 && transfer.result())
        return; // the device was told to restart: its return decides
    if (!transfer.isStarted() || transfer.isFinished()) {
        LOG_ERROR << "Firmware update failed: " << Log::raw(reason);
        failUpdate(reason);
        return;
    }
    // The transfer is still on its way, and this entry is going: its end decides.
    FirmwareReturns::Awaited failed;
    failed.model = d->awaitedModel.isEmpty() ? d->currentFwModel : d->awaitedModel;
    failed.writer = d->codeName();
    failed.bootloaderType = bootloaderType();
    failed.place = d->place;
    UtilsQt::onFinished(transfer, &FirmwareOutcomes::instance(), [failed, reason](const QFuture<bool>& ended) {
        if (UtilsQt::resultOf(ended) == std::optional<bool>(true))
            return;
        LOG_ERROR << "Firmware update failed: " << Log::raw(reason);
        FirmwareReturns::failureReported(failed.model, failed.place);
        FirmwareReturns::updateFailed(failed);
        FirmwareOutcomes::instance().reportFailure(failed.model, reason, false);
    });
}

QString IFwUpdate::transferFailure() const
{
    return QStringLiteral("The update of %1 stopped before the device had taken its whole image.")
        .arg(d->currentFwModel);
}

bool IFwUpdate::writesImage() const
{
    return !bootloaderModeNeeded() || bootloaderModeActive();
}

void IFwUpdate::awaitReturn(Version written)
{
    // An image on its way is an update started, also where no fetchFilesAndWrite started it.
    forgetFailure();
    ++d->writes;
    d->restartAwaited = false;
    d->awaitedModel = d->currentFwModel;
    FirmwareReturns::Awaited awaited;
    awaited.model = d->currentFwModel;
    awaited.writer = d->codeName();
    awaited.bootloaderType = bootloaderType();
    awaited.version = written;
    awaited.place = d->place;
    FirmwareReturns::expect(awaited);
}

void IFwUpdate::awaitRestart(const Log::ModuleLogger& logger)
{
    const std::chrono::milliseconds deadline = restartDeadline();
    d->restartAwaited = true;
    QTimer::singleShot(deadline, lifetimeContext(), [this, logger, deadline, write = d->writes] {
        if (write != d->writes)
            return; // another update has started here since
        const QString reason = QStringLiteral("%1 did not restart into its new firmware within %2 s")
                                   .arg(d->awaitedModel)
                                   .arg(std::chrono::duration_cast<std::chrono::seconds>(deadline).count());
        LOG_ERROR_TO(logger) << "Firmware update failed: " << Log::raw(reason);
        setUpdateActive(false);
        failUpdate(reason);
    });
}

void IFwUpdate::judgeReturn()
{
    if (!d->deviceInfo)
        return;
    const QString codeName = d->deviceInfo->codeName();
    const FirmwareReturns::Entry entry = returnsEntry();
    const std::optional<FirmwareReturns::Awaited> awaited = FirmwareReturns::answered(entry);
    if (!awaited)
        return;
    // What the device runs is what its descriptor says now, read as it came back.
    QString found;
    if (bootloaderModeActive() || codeName != awaited->model)
        found = QStringLiteral("came back in its bootloader, not running ") + versionText(awaited->version);
    else if (currentVersion() != awaited->version)
        found = QStringLiteral("came back running %1, not %2")
                    .arg(versionText(currentVersion()), versionText(awaited->version));
    if (found.isEmpty()) {
        FirmwareReturns::settle(awaited->model, awaited->place);
        forgetFailure(); // one said when the device was not back in time
        LOG_INFO << "Firmware update confirmed: " << Log::raw(awaited->model) << " came back running "
                 << Log::raw(versionText(awaited->version));
        FirmwareOutcomes::instance().reportConfirmed(awaited->model, versionText(awaited->version),
                                                     awaited->failureReported);
        return;
    }
    // The device's old identity may be built once more on its way out: only an
    // entry that stays answers. Either way this entry does not go on with the
    // update by itself.
    setLastUpdateFailed(true);
    QTimer::singleShot(FirmwareReturns::kSettle, lifetimeContext(),
                       [this, entry, model = awaited->model, place = awaited->place, found] {
                           const std::optional<FirmwareReturns::Awaited> owed = FirmwareReturns::answered(entry);
                           if (!owed || owed->model != model || owed->place != place ||
                               !FirmwareReturns::settle(model, place))
                               return; // answered by another entry meanwhile
                           FirmwareReturns::updateFailed(*owed);
                           if (owed->failureReported) {
                               LOG_INFO << "After its failed firmware update " << Log::raw(model) << " " << Log::raw(found);
                               return;
                           }
                           LOG_ERROR << "Firmware update failed: " << Log::raw(model) << " " << Log::raw(found);
                           // The device took all of the image and does not run it: the image is the cause.
                           failUpdate(model + QLatin1Char(' ') + found, true);
                       });
}

void IFwUpdate::releaseReferences()
{
    if (d->updateInProgress && !d->restartAwaited && !leavesWhileUpdating())
        leftMidUpdate();
    // The entry goes with its device: the window for its return starts, whoever still holds the feature.
    if (!d->awaitedModel.isEmpty())
        FirmwareReturns::writerGone(d->awaitedModel, d->place);
    d->deviceInfo.reset();
    IDeviceFeature::releaseReferences();
}

// ---- Properties ----

int IFwUpdate::fwSize() const { return d->fwSize; }
Version IFwUpdate::lastVersion() const { return d->lastVersion.value_or(0); }
QString IFwUpdate::currentFwModel() const { return d->currentFwModel; }
bool IFwUpdate::bootloaderModeNeeded() const { return false; }
bool IFwUpdate::inoperableInBootloaderMode() const { return false; }
int IFwUpdate::installProgress() const { return d->installProgress; }
bool IFwUpdate::updateInProgress() const { return d->updateInProgress; }
bool IFwUpdate::bootloaderModeActive() const { return d->bootloaderModeActive; }
bool IFwUpdate::lastUpdateFailed() const { return d->lastUpdateFailed; }
QString IFwUpdate::failureReason() const { return d->failureReason; }
bool IFwUpdate::failureInImage() const { return d->failureInImage; }
QStringList IFwUpdate::fwModelsList() const { return d->fwModelsList; }
Version IFwUpdate::currentVersion() const { return d->currentVersion; }
std::shared_ptr<IDeviceInfo> IFwUpdate::deviceInfo() const { return d->deviceInfo; }

bool IFwUpdate::updateAvailable() const
{
    if (!d->lastVersion)
        return false;
    if (d->currentVersion < *d->lastVersion)
        return true;
    return d->ignoreVersion || isForceUpdateAllowed();
}

bool IFwUpdate::isForceUpdateAllowed()
{
    const CliArguments* arguments = CliArguments::instance();
    return arguments && arguments->hasArgument(CliArguments::AllowForceFwUpdate, false);
}

void IFwUpdate::setCurrentFwModel(const QString& model)
{
    LOG_DEBUG;
    if (model == d->currentFwModel)
        return;
    d->currentFwModel = model;
    emit currentFwModelChanged(model);
    updateLatestVersion();
}

void IFwUpdate::setFwSize(int size)
{
    if (size == d->fwSize)
        return;
    d->fwSize = size;
    emit fwSizeChanged(size);
}

void IFwUpdate::setInstallProgress(int bytesWritten)
{
    const int progress = d->fwSize == 0 ? 0 : int(qint64(bytesWritten) * 100 / d->fwSize);
    if (progress == d->installProgress)
        return;
    d->installProgress = progress;
    emit installProgressChanged(progress);
}

void IFwUpdate::setUpdateInProgress(bool inProgress)
{
    if (inProgress == d->updateInProgress)
        return;
    d->updateInProgress = inProgress;
    emit updateInProgressChanged(inProgress);
}

void IFwUpdate::setLastUpdateFailed(bool failed)
{
    if (failed == d->lastUpdateFailed)
        return;
    d->lastUpdateFailed = failed;
    emit lastUpdateFailedChanged(failed);
}

void IFwUpdate::setUpdateActive(bool active)
{
    setInstallProgress(0);
    if (!active)
        setFwSize(0);
    setUpdateInProgress(active);
}

// ---- Versions and models ----

void IFwUpdate::updateLatestVersion()
{
    LOG_DEBUG;
    const std::optional<Version> fromPack = getLatestVersionFromResource();
    const std::optional<Version> fromIndex = getLatestVersionFromUpdateModule(d->currentFwModel, bootloaderType());

    std::optional<Version> latest = fromPack;
    if (fromIndex && (!latest || *fromIndex > *latest))
        latest = fromIndex;
    if (!latest) {
        // Firmware files come from the update server: before its index has
        // been read, and for a model it lists nothing for, there is nothing to
        // offer, and nothing for anyone to mend.
        const UpdateModule* module = UpdateModule::instance();
        if (module && module->updatesChecked())
            LOG_INFO << "No latest version found for " << Log::raw(d->currentFwModel);
        else
            LOG_DEBUG << "No latest version found for " << Log::raw(d->currentFwModel);
    }
    if (latest == d->lastVersion)
        return;
    d->lastVersion = latest;
    emit lastVersionChanged(lastVersion());
    emit updateAvailableChanged(updateAvailable());
}

std::optional<Version> IFwUpdate::getLatestVersionFromResource() const
{
    LOG_DEBUG;
    const QStringList entries = QDir(packRoot() + d->currentFwModel).entryList(QDir::NoFilter, QDir::NoSort);
    std::optional<Version> best;
    uint bestValue = 0;
    for (const QString& entry : entries) {
        if (entry == QLatin1String(".") || entry == QLatin1String(".."))
            continue;
        bool ok = false;
        uint value = entry.toUInt(&ok, 16);
        if (!ok)
            value = 0;
        if (!best || value > bestValue) {
            bestValue = value;
            best = Version(value);
        }
    }
    return best;
}

void IFwUpdate::updateFwModelsList()
{
    LOG_DEBUG;
    std::set<QString> names;
    const QString kind = bootloaderType();
    const QDir root(packRoot());
    for (const QString& model : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir modelDir(root.filePath(model));
        for (const QString& version : modelDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (QDir(modelDir.filePath(version)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains(kind))
                names.insert(model);
        }
    }
    if (const UpdateModule* module = UpdateModule::instance()) {
        for (const QString& name : module->getCodeNamesForBootloaderType(kind))
            names.insert(name);
    }
    QStringList list(names.begin(), names.end()); // std::set orders case-sensitively
    d->fwModelsList = list;
    emit fwModelsListChanged(list);
}

// ---- Files ----

QString IFwUpdate::fwFilePath(const QString& suffix) const
{
    if (!d->lastVersion)
        return {};
    const QString version = fourHexDigits(*d->lastVersion);
    return d->currentFwModel + QLatin1Char('/') + version + QLatin1Char('/') + bootloaderType() + QLatin1Char('/') +
           version + suffix;
}

QString IFwUpdate::packRoot()
{
    return g_packRootForTests.isEmpty() ? kPackRoot : g_packRootForTests;
}

void IFwUpdate::setRestartDeadlineForTests(std::chrono::milliseconds deadline)
{
    g_restartDeadlineForTests = deadline;
}

void IFwUpdate::setPackRootForTests(const QString& root)
{
    g_packRootForTests = root.isEmpty() || root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
}

QFuture<IFwUpdate::FileResult> IFwUpdate::getFwFile(const QString& relativePath)
{
    LOG_DEBUG;
    QFile file(packRoot() + relativePath);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            LOG_CRITICAL << "Assertion failed: " << "f.open(QIODevice::ReadOnly)";
            // What could not be read is no image: an empty one would reach the bootloader.
            return UtilsQt::createReadyFuture<FileResult>(std::monostate{});
        }
        return UtilsQt::createReadyFuture<FileResult>(file.readAll());
    }
    LOG_INFO << "Did not found file in resources -> try download instead: " << Log::raw(relativePath);
    UpdateModule* module = UpdateModule::instance();
    if (!module) {
        LOG_WARNING << "No update module to download " << Log::raw(relativePath);
        return UtilsQt::createReadyFuture<FileResult>(std::monostate{});
    }
    return module->downloadFwFile(relativePath, d->currentFwModel, bootloaderType());
}

QFuture<QList<IFwUpdate::FileResult>> IFwUpdate::getFwFiles(const QStringList& relativePaths)
{
    LOG_DEBUG;
    QVector<QFuture<FileResult>> files;
    for (const QString& path : relativePaths)
        files.append(getFwFile(path));
    if (!lifetimeContext())
        return UtilsQt::createCanceledFuture<QList<FileResult>>();
    return UtilsQt::convert(UtilsQt::mergeFutures(lifetimeContext(), files), lifetimeContext(),
                            [](const QVector<std::optional<FileResult>>& results) {
                                QList<FileResult> list;
                                for (const std::optional<FileResult>& result : results) {
                                    if (result)
                                        list.append(*result);
                                    else
                                        list.append(std::monostate{});
                                }
                                return list;
                            });
}

// ---- The common start of an update ----

QString IFwUpdate::imageProblem(const QByteArray&) const
{
    return {};
}

void IFwUpdate::finishWhenAllDone(const QVector<QFuture<ProtocolUtilities::WriteResult>>& steps,
                                  const char* context, const Log::ModuleLogger& logger,
                                  std::function<void()> restart)
{
    using Results = QVector<std::optional<ProtocolUtilities::WriteResult>>;
    UtilsQt::onFinished(UtilsQt::mergeFutures(lifetimeContext(), steps), lifetimeContext(),
                        [this, context, logger, restart = std::move(restart)](const QFuture<Results>& merged) {
                            const auto results = UtilsQt::resultOf(merged);
                            const WriteOperationResult outcome = results
                                                                     ? WriteOperationResult::combine(context, *results)
                                                                     : WriteOperationResult::canceled(context);
                            if (outcome.isOk()) {
                                LOG_INFO_TO(logger) << "Reboot";
                                restart();
                                awaitRestart(logger);
                            } else {
                                LOG_ERROR_TO(logger) << "Firmware update failed: " << outcome;
                                failUpdate(transferFailure());
                            }
                            setUpdateActive(false);
                        });
}

void IFwUpdate::sendBootloaderEntry(ITransport& transport, const QByteArray& packet, const Log::ModuleLogger& logger)
{
    LOG_INFO_TO(logger) << "Sending bootloader entry command...";
    try {
        transport.write(packet);
    } catch (const std::exception& error) {
        LOG_ERROR_TO(logger) << "Bootloader entry command not sent: " << Log::raw(QString::fromLocal8Bit(error.what()));
        setUpdateActive(false);
        failUpdate(QStringLiteral("%1 could not be sent into its bootloader: %2")
                       .arg(d->currentFwModel, QString::fromLocal8Bit(error.what())));
        return;
    }
    setUpdateActive(false);
}

void IFwUpdate::onFlashed(const QFuture<bool>& written, const char* context, const Log::ModuleLogger& logger,
                          std::function<void()> next)
{
    UtilsQt::onFinished(tracked(written), lifetimeContext(),
                        [this, context, logger, next = std::move(next)](const QFuture<bool>& done) {
                            const BoolOperationResult outcome =
                                BoolOperationResult::fromOptionalBool(context, UtilsQt::resultOf(done));
                            if (outcome.isOk()) {
                                next();
                                return;
                            }
                            LOG_ERROR_TO(logger) << "Firmware update failed: " << outcome;
                            setUpdateActive(false);
                            failUpdate(transferFailure());
                        });
}

void IFwUpdate::finishInPlace(const QFuture<bool>& transfer, const char* context, const Log::ModuleLogger& logger)
{
    UtilsQt::onFinished(tracked(transfer), lifetimeContext(), [this, context, logger](const QFuture<bool>& done) {
        const BoolOperationResult outcome = BoolOperationResult::fromOptionalBool(context, UtilsQt::resultOf(done));
        if (outcome.isOk()) {
            awaitRestart(logger);
            return;
        }
        LOG_ERROR_TO(logger) << "Firmware update failed: " << outcome;
        setUpdateActive(false);
        failUpdate(transferFailure());
    });
}

QString IFwUpdate::listedFileProblem(const QString& relativePath, const QByteArray& file) const
{
    const UpdateModule* module = UpdateModule::instance();
    return module ? module->listedFwFileProblem(relativePath, d->currentFwModel, bootloaderType(), file) : QString();
}

QString IFwUpdate::missingFileMessage() const
{
    return QStringLiteral("Could not get firmware file!");
}

void IFwUpdate::fetchImageAndWrite(const QString& suffix, const Log::ModuleLogger& logger,
                                   std::function<void(const QByteArray& image)> write)
{
    fetchFilesAndWrite(
        {suffix}, logger, [this](const QList<QByteArray>& files) { return imageProblem(files.first()); },
        [write = std::move(write)](const QList<QByteArray>& files) { write(files.first()); });
}

void IFwUpdate::fetchFilesAndWrite(const QStringList& suffixes, const Log::ModuleLogger& logger, FileProblem problem,
                                   std::function<void(const QList<QByteArray>& files)> write)
{
    if (d->updateInProgress) {
        LOG_INFO_TO(logger) << "An update is already running: updateFirmware ignored";
        return;
    }
    setUpdateActive(true);
    if (!d->lastVersion) {
        LOG_WARNING_TO(logger) << "No firmware version known for " << Log::raw(d->currentFwModel)
                               << ": nothing to update to";
        setUpdateActive(false);
        return;
    }
    forgetFailure();
    QStringList paths;
    for (const QString& suffix : suffixes)
        paths << fwFilePath(suffix);
    // The index may be read anew while the files come: what is written is what was asked for.
    const Version version = *d->lastVersion;
    UtilsQt::onFinished(getFwFiles(paths), lifetimeContext(),
                        [this, logger, paths, version, problem = std::move(problem),
                         write = std::move(write)](const QFuture<QList<FileResult>>& fetched) {
                            const auto results = UtilsQt::resultOf(fetched);
                            QList<QByteArray> files;
                            for (const FileResult& result : results.value_or(QList<FileResult>())) {
                                if (const QByteArray* file = std::get_if<QByteArray>(&result))
                                    files << *file;
                            }
                            if (!results || files.size() != results->size() || files.isEmpty()) {
                                LOG_WARNING_TO(logger) << Log::raw(missingFileMessage());
                                setUpdateActive(false);
                                return;
                            }
                            QString refused = problem(files);
                            for (int i = 0; refused.isEmpty() && i < files.size(); ++i)
                                refused = listedFileProblem(paths.at(i), files.at(i));
                            if (!refused.isEmpty()) {
                                LOG_ERROR_TO(logger) << "Firmware image refused: " << Log::raw(refused);
                                setUpdateActive(false);
                                failUpdate(QStringLiteral("The firmware image for %1 was refused: %2")
                                               .arg(d->currentFwModel, refused),
                                           true);
                                return;
                            }
                            if (writesImage())
                                awaitReturn(version);
                            write(files);
                        });
}
