#pragma once

// A firmware pack folder of the test's own, read by the firmware-update
// features in place of ":/firmware/" while it lives.
//
//   PackFolder pack;
//   pack.put("K75/0173/Sonix/0173.bin", image);

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

struct PackFolder
{
    PackFolder() { IFwUpdate::setPackRootForTests(dir.path()); }
    ~PackFolder() { IFwUpdate::setPackRootForTests({}); }
    PackFolder(const PackFolder&) = delete;
    PackFolder& operator=(const PackFolder&) = delete;

    // Fails the running test when the file cannot be written.
    void put(const QString& path, const QByteArray& contents) const
    {
        QDir(dir.path()).mkpath(QFileInfo(path).path());
        QFile file(dir.filePath(path));
        if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
            qFatal("cannot write the test pack file %s", qPrintable(path));
    }
    void mkdir(const QString& path) const { QDir(dir.path()).mkpath(path); }

    QTemporaryDir dir;
};
