#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_External_N47_Wired.h"

#include "L03-transport/TransportUsbHid.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/VendorUpdaterFile.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "platform/window/WindowAutomation.h"

#include <QMetaEnum>
#include <QRegularExpression>
#include <QTimer>

LOG_MODULE(FeatureModuleNames::kFwUpdate_External_N47_Wired);

namespace {

int ms(std::chrono::milliseconds duration)
{
    return int(duration.count());
}

QString exitStatusText(QProcess::ExitStatus status)
{
    const QMetaEnum meta = QMetaEnum::fromType<QProcess::ExitStatus>();
    return QStringLiteral("ExitStatus(%1, %2)").arg(int(status)).arg(QLatin1String(meta.valueToKey(status)));
}

} // namespace

struct FwUpdate_External_N47_Wired::Private
{
    Timing timing;
    std::shared_ptr<Platform::WindowAutomation> automation;
    std::shared_ptr<TransportUsbHid> transport; // normal mode only
    QProcess* process = nullptr;                // the running updater
    QString tempDirPath;                        // its folder; empty when none is recorded
};

FwUpdate_External_N47_Wired::FwUpdate_External_N47_Wired(const std::weak_ptr<DeviceController>& controller,
                                                         const QJsonValue& config, const QList<std::any>& transports)
    : FwUpdate_External_N47_Wired(controller, config, transports, Timing(), Platform::platformWindowAutomation())
{
}

FwUpdate_External_N47_Wired::FwUpdate_External_N47_Wired(const std::weak_ptr<DeviceController>& controller,
                                                         const QJsonValue& config, const QList<std::any>& transports,
                                                         Timing timing,
                                                         std::shared_ptr<Platform::WindowAutomation> automation)
    : IFwUpdate(controller, config), d(std::make_unique<Private>())
{
    LOG_DEBUG;
    d->timing = timing;
    d->automation = std::move(automation);
    if (bootloaderModeActive())
        return;
    for (const std::any& argument : transports) {
        LOG_INFO << "Argument of type " << Log::raw(QString::fromLatin1(argument.type().name()));
        if (auto transport = TransportRules::heldBy<TransportUsbHid>(argument)) {
            d->transport = std::move(transport);
            break;
        }
    }
    if (!d->transport)
        throw std::bad_optional_access();
    d->transport->propagateInvalidationTo(this);
}

FwUpdate_External_N47_Wired::~FwUpdate_External_N47_Wired()
{
    LOG_DEBUG << "~FwUpdate_External_N47_Wired";
    stopUpdateProcess();
}

QStringList FwUpdate_External_N47_Wired::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_External_N47_Wired")};
}

int FwUpdate_External_N47_Wired::fwSize() const { return -1; }
QString FwUpdate_External_N47_Wired::bootloaderType() const { return QStringLiteral("External"); }
bool FwUpdate_External_N47_Wired::bootloaderModeNeeded() const { return true; }
bool FwUpdate_External_N47_Wired::inoperableInBootloaderMode() const { return true; }
int FwUpdate_External_N47_Wired::installProgress() const { return -1; }
void FwUpdate_External_N47_Wired::setInstallProgress(int) {}
bool FwUpdate_External_N47_Wired::forceUpdateAvailable() const { return false; }

void FwUpdate_External_N47_Wired::updateFirmware()
{
    LOG_DEBUG;
    if (updateInProgress()) {
        LOG_INFO << "Update already in progress, ignoring request";
        return;
    }
    if (d->process)
        stopUpdateProcess();
    // In normal mode only whether the updater can be had matters: the mouse goes
    // into its bootloader only when the update can go on there.
    fetchImageAndWrite(VendorUpdaterFile::kSuffix, zelModuleLogger, [this](const QByteArray& program) {
        if (bootloaderModeActive())
            startUpdater(program);
        else
            sendBootloaderEntry(*d->transport, kBootloaderEntry, zelModuleLogger);
    });
}

void FwUpdate_External_N47_Wired::startUpdater(const QByteArray& program)
{
    LOG_INFO << "Loaded exe firmware file";
    const std::optional<QString> folder = VendorUpdaterFile::makeFolder();
    if (!folder) {
        LOG_ERROR << "Failed to create temporary directory";
        failureCleanUp();
        return;
    }
    d->tempDirPath = *folder;
    const std::optional<QString> path = VendorUpdaterFile::writeProgram(*folder, program, zelModuleLogger);
    if (!path) {
        failureCleanUp();
        return;
    }

    delete d->process;
    d->process = new QProcess();
    Platform::requestHiddenStart(*d->process);
    connect(d->process, &QProcess::started, this, [this] {
        QTimer::singleShot(ms(d->timing.firstAttempt), lifetimeContext(), [this] { attemptPressUpdateButton(0); });
    });
    connect(d->process, &QProcess::readyReadStandardOutput, this, &FwUpdate_External_N47_Wired::onOutputReceived);
    connect(d->process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &FwUpdate_External_N47_Wired::onProcessFinished);
    connect(d->process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        LOG_ERROR << "Update process error: " << Log::raw(d->process ? d->process->errorString() : QString());
        // A failed read or write of its channels leaves the updater running.
        if (error == QProcess::FailedToStart || error == QProcess::Crashed)
            failureCleanUp();
    });
    d->process->start(*path, {}, QIODevice::ReadWrite);
}

void FwUpdate_External_N47_Wired::failureCleanUp()
{
    VendorUpdaterFile::removeFolder(d->tempDirPath);
    d->tempDirPath.clear();
    // An update that has ended already has been reported: an updater terminated
    // after five attempts, or crashing after its success line, fails nothing more.
    if (!updateInProgress())
        return;
    setUpdateInProgress(false);
    failUpdate(QStringLiteral("The vendor updater could not be started or ended with an error."));
}

bool FwUpdate_External_N47_Wired::pressUpdateButton()
{
    const std::optional<Platform::WindowAutomation::Window> window = d->automation->findWindow(kWindowTitle);
    if (!window) {
        LOG_ERROR << "Update app not found";
        return false;
    }
    const QRegularExpression pattern(kButtonPattern);
    int pressed = 0;
    for (const Platform::WindowAutomation::Control& control : d->automation->pressableControls(*window)) {
        if (pattern.match(control.text.left(kWindowTextLength - 1)).hasMatch() && d->automation->press(control))
            ++pressed;
    }
    if (pressed == 0) {
        LOG_ERROR << "Update button not found";
        return false;
    }
    LOG_INFO << "Update button clicked";
    return true;
}

void FwUpdate_External_N47_Wired::attemptPressUpdateButton(int attempt)
{
    // A success, a failure or the updater's end has settled the update already.
    if (!updateInProgress()) {
        LOG_DEBUG << "Update no longer in progress: no further attempt";
        return;
    }
    if (pressUpdateButton()) {
        LOG_INFO << "Update button found and clicked on attempt " << attempt + 1;
        return;
    }
    if (attempt >= kAttempts - 1) {
        LOG_ERROR << "Update button not found after " << kAttempts << " attempts";
        if (d->process)
            d->process->terminate();
        setUpdateInProgress(false);
        failUpdate(QStringLiteral("The vendor updater's update button was not found."));
        return;
    }
    LOG_DEBUG << "Update button not found, attempt " << attempt + 1 << " of " << kAttempts << ", retrying...";
    QTimer::singleShot(ms(d->timing.attemptInterval), lifetimeContext(),
                       [this, attempt] { attemptPressUpdateButton(attempt + 1); });
}

void FwUpdate_External_N47_Wired::onOutputReceived()
{
    while (d->process && d->process->canReadLine()) {
        const QString line = QString::fromLocal8Bit(d->process->readLine()).trimmed();
        LOG_WARNING << Log::raw(line);
        if (line.contains(kSuccessMarker)) {
            LOG_INFO << "The updater reports success";
            if (updateInProgress())
                awaitRestart(zelModuleLogger);
            setUpdateInProgress(false);
            return;
        }
        if (line.contains(kDeviceChangeMarker) && updateInProgress()) {
            QTimer::singleShot(ms(d->timing.newSeriesDelay), lifetimeContext(), [this] { attemptPressUpdateButton(0); });
            return;
        }
    }
}

void FwUpdate_External_N47_Wired::onProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    LOG_INFO << "Update process finished. Exit code: " << exitCode << " Exit status: "
             << Log::raw(exitStatusText(exitStatus));
    if (updateInProgress()) {
        setUpdateInProgress(false);
        failUpdate(QStringLiteral("The vendor updater ended before it reported success."));
    }
    VendorUpdaterFile::removeFolder(d->tempDirPath);
    d->tempDirPath.clear();
    // Deferred: the process is still delivering this signal.
    if (d->process) {
        d->process->disconnect(this);
        d->process->deleteLater();
        d->process = nullptr;
    }
}

void FwUpdate_External_N47_Wired::stopUpdateProcess()
{
    if (d->process) {
        LOG_INFO << "Stopping update process";
        // A stop reports nothing: what the waits below signal is not the update's end.
        d->process->disconnect(this);
        if (d->process->state() != QProcess::NotRunning) {
            d->process->terminate();
            if (!d->process->waitForFinished(ms(d->timing.terminateWait))) {
                LOG_WARNING << "Update process did not terminate properly, forcing kill";
                d->process->kill();
                d->process->waitForFinished(ms(d->timing.killWait));
            }
        }
        delete d->process;
        d->process = nullptr;
    }
    VendorUpdaterFile::removeFolder(d->tempDirPath);
    d->tempDirPath.clear();
}
