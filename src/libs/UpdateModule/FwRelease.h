#pragma once

// One firmware release of the update index: the newest firmware of one model
// for one bootloader type, with its files.

#include "L01-base-types/Version.h"
#include "UpdateModule/FwFileInfo.h"

#include <QJsonObject>
#include <QList>
#include <QString>

struct FwRelease
{
    Version version = 0;
    QString device;         // catalogue code name
    QString bootloaderType; // firmware kind, such as "Sonix"
    QString timestamp;
    QString shortDescription;
    QList<FwFileInfo> files;

    static FwRelease fromJson(const QJsonObject& object);

    // Hexadecimal digits with an optional "0x", kept to 16 bits; text that is
    // not hexadecimal or leaves the signed 32-bit range reads as 0.
    static Version parseVersion(const QString& text);

    // The first file of that exact name; null when there is none.
    FwFileInfo* file(const QString& name);
};
