#pragma once

// One file of a firmware release, and once a download of it has been verified,
// its contents.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

struct FwFileInfo
{
    QString name;
    int fileSize = 0;
    QString checksum; // SHA-256, lower-case hexadecimal
    // Empty until verified; empty data therefore never counts as cached.
    QByteArray data;

    static FwFileInfo fromJson(const QJsonObject& object);
};
