#pragma once

// One software release of the update index.

#include <QJsonObject>
#include <QString>
#include <QVersionNumber>

struct SwRelease
{
    QVersionNumber version;
    QString architecture;
    QString os;
    int fileSize = 0;
    QString checksum; // SHA-256, lower-case hexadecimal
    QString timestamp;
    QString shortDescription;

    // From a release object that passed the index schema.
    static SwRelease fromJson(const QJsonObject& object);
};
