#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_External.h"

#include "L06-device-features/DeviceFeatures/FwUpdate/VendorUpdaterFile.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/Futures.h"

#include <QProcess>

LOG_MODULE(FeatureModuleNames::kFwUpdate_External);

FwUpdate_External::FwUpdate_External(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IFwUpdate(controller, config)
{
    LOG_DEBUG;
}

FwUpdate_External::~FwUpdate_External() = default;

QStringList FwUpdate_External::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_External")};
}

int FwUpdate_External::fwSize() const { return -1; }
QString FwUpdate_External::bootloaderType() const { return QStringLiteral("External"); }
int FwUpdate_External::installProgress() const { return -1; }
void FwUpdate_External::setInstallProgress(int) {}
bool FwUpdate_External::forceUpdateAvailable() const { return false; }

void FwUpdate_External::updateFirmware()
{
    LOG_DEBUG;
    setUpdateInProgress(true);
    UtilsQt::onFinished(getFwFile(fwFilePath(VendorUpdaterFile::kSuffix)), lifetimeContext(),
                        [this](const QFuture<FileResult>& file) {
                            // A cancelled fetch is no file as well.
                            const auto result = UtilsQt::resultOf(file);
                            const QByteArray* program = result ? std::get_if<QByteArray>(&*result) : nullptr;
                            if (!program) {
                                LOG_WARNING << "Could not get firmware file!";
                                setUpdateInProgress(false);
                                return;
                            }
                            start(*program);
                        });
}

void FwUpdate_External::start(const QByteArray& program)
{
    LOG_INFO << "Loaded exe firmware file";
    const std::optional<QString> folder = VendorUpdaterFile::makeFolder();
    if (!folder) {
        LOG_WARNING << "Could not create a temporary directory!";
        setUpdateInProgress(false);
        failUpdate(QStringLiteral("The vendor updater could not be written to a temporary folder."));
        return;
    }
    const std::optional<QString> path = VendorUpdaterFile::writeProgram(*folder, program, zelModuleLogger);
    if (!path) {
        setUpdateInProgress(false);
        failUpdate(QStringLiteral("The vendor updater could not be written to a temporary folder."));
        return;
    }

    awaitReturn(lastVersion());
    // The process lives until it ends, past the feature if need be; so does the
    // clean-up of its folder. The feature's part goes with the feature.
    auto* process = new QProcess();
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), lifetimeContext(),
            [this](int, QProcess::ExitStatus status) {
                setUpdateInProgress(false);
                if (status == QProcess::CrashExit) {
                    LOG_ERROR << "The vendor updater crashed";
                    failUpdate(QStringLiteral("The vendor updater crashed."));
                    return;
                }
                // Its exit code says nothing: the device shows whether it took the update.
                awaitRestart(zelModuleLogger);
            });
    connect(process, &QProcess::errorOccurred, lifetimeContext(), [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash also reports finished
        LOG_ERROR << "The vendor updater could not be started";
        setUpdateInProgress(false);
        failUpdate(QStringLiteral("The vendor updater could not be started."));
    });
    const QString folderPath = *folder;
    const auto cleanUp = [process, folderPath] {
        process->deleteLater();
        VendorUpdaterFile::removeFolder(folderPath);
    };
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process, cleanUp);
    connect(process, &QProcess::errorOccurred, process, [cleanUp](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            cleanUp();
    });
    process->start(*path, {}, QIODevice::ReadWrite);
}
