#include "UpdateModule/SwRelease.h"

#include "UpdateModule/IndexNumbers.h"

SwRelease SwRelease::fromJson(const QJsonObject& object)
{
    SwRelease release;
    release.version = QVersionNumber::fromString(object.value(QLatin1String("version")).toString());
    release.architecture = object.value(QLatin1String("architecture")).toString();
    release.os = object.value(QLatin1String("os")).toString();
    release.fileSize = IndexNumbers::toInt32(object.value(QLatin1String("fileSize")));
    release.checksum = object.value(QLatin1String("checksum")).toString();
    release.timestamp = object.value(QLatin1String("timestamp")).toString();
    release.shortDescription = object.value(QLatin1String("shortDescription")).toString();
    return release;
}
