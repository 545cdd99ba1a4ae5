#pragma once

// A firmware pack folder of the test's own, read in place of ":/firmware/"
// while it lives:
//
//   FirmwarePackFolder pack({{"M3/0103/WCH/0103.bin", image}});

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

class FirmwarePackFolder
{
public:
    explicit FirmwarePackFolder(const QMap<QString, QByteArray>& files)
    {
        IFwUpdate::setPackRootForTests(m_dir.path());
        for (auto it = files.begin(); it != files.end(); ++it) {
            QDir(m_dir.path()).mkpath(QFileInfo(it.key()).path());
            QFile file(m_dir.filePath(it.key()));
            if (file.open(QIODevice::WriteOnly))
                file.write(it.value());
        }
    }
    ~FirmwarePackFolder() { IFwUpdate::setPackRootForTests({}); }
    FirmwarePackFolder(const FirmwarePackFolder&) = delete;
    FirmwarePackFolder& operator=(const FirmwarePackFolder&) = delete;

private:
    QTemporaryDir m_dir;
};
