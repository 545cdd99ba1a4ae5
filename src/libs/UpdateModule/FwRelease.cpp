#include "UpdateModule/FwRelease.h"

#include <QJsonArray>

FwRelease FwRelease::fromJson(const QJsonObject& object)
{
    FwRelease release;
    release.version = parseVersion(object.value(QLatin1String("version")).toString());
    release.device = object.value(QLatin1String("device")).toString();
    release.bootloaderType = object.value(QLatin1String("bootloaderType")).toString();
    release.timestamp = object.value(QLatin1String("timestamp")).toString();
    release.shortDescription = object.value(QLatin1String("shortDescription")).toString();
    const QJsonValue files = object.value(QLatin1String("files"));
    for (const QJsonValue& file : files.toArray()) {
        if (file.isObject())
            release.files.append(FwFileInfo::fromJson(file.toObject()));
    }
    return release;
}

Version FwRelease::parseVersion(const QString& text)
{
    QStringView digits(text);
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    bool ok = false;
    const int value = digits.toString().toInt(&ok, 16);
    return ok ? static_cast<Version>(static_cast<quint32>(value) & 0xFFFFu) : Version(0);
}

FwFileInfo* FwRelease::file(const QString& name)
{
    for (FwFileInfo& info : files) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}
