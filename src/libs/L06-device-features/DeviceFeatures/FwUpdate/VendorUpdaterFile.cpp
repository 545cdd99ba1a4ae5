#include "L06-device-features/DeviceFeatures/FwUpdate/VendorUpdaterFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace VendorUpdaterFile {

std::optional<QString> makeFolder()
{
    QTemporaryDir folder; // made with mode 0700
    if (!folder.isValid())
        return std::nullopt;
    folder.setAutoRemove(false);
    return folder.path();
}

std::optional<QString> writeProgram(const QString& folder, const QByteArray& program, const Log::ModuleLogger& logger)
{
    const QString path = QFileInfo(QDir(folder), kProgramName + kSuffix).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        LOG_ERROR_TO(logger) << "Failed to create firmware file!";
        return std::nullopt;
    }
    const qint64 written = file.write(program);
    file.close();
    if (written != program.size() || file.error() != QFileDevice::NoError) {
        LOG_ERROR_TO(logger) << "Failed to write all firmware data to file!";
        return std::nullopt;
    }
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        LOG_DEBUG_TO(logger) << "Could not set executable permissions, but proceeding anyway";
    }
    LOG_INFO_TO(logger) << "Firmware file created successfully, starting update process";
    return path;
}

void removeFolder(const QString& folder)
{
    if (!folder.isEmpty())
        QDir(folder).removeRecursively();
}

} // namespace VendorUpdaterFile
