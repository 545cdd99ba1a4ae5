#include "L06-device-features/DeviceFeatures/DeviceInfo/LayoutRecord.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "common/JsonUtils.h"
#include "kits/log/Log.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

LOG_MODULE(FeatureModuleNames::kDeviceInfo);

QString LayoutRecord::filePath(const QString& codeName, const QString& layoutName)
{
    return QStringLiteral(":/devices-info-collection/devices/%1/%2/layout.json").arg(codeName, layoutName);
}

LayoutRecord LayoutRecord::read(const QString& codeName, const QString& layoutName)
{
    LOG_DEBUG << "Loading layout.json for codeName(" << codeName << ") and layoutName(" << layoutName << ")";
    const QString path = filePath(codeName, layoutName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_WARNING << "Layout file is missing: " << path;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        LOG_WARNING << "Layout file is no JSON object: " << path << " (" << error.errorString() << ")";
        return {};
    }
    return fromJson(document.object());
}

LayoutRecord LayoutRecord::fromJson(const QJsonObject& object)
{
    LayoutRecord record;
    JsonUtils::readString(object.value(QLatin1String("layoutName")), record.layoutName);
    JsonUtils::readString(object.value(QLatin1String("layoutDisplayName")), record.layoutDisplayName);
    JsonUtils::readString(object.value(QLatin1String("modelName")), record.modelName);
    JsonUtils::readDouble(object.value(QLatin1String("modelPictureScale")), record.modelPictureScale);
    const QJsonArray keys = object.value(QLatin1String("keysInfo")).toArray();
    record.keysInfo.reserve(keys.size());
    for (const QJsonValue& key : keys)
        record.keysInfo.append(DeviceKeys::Info::fromJson(key));
    return record;
}

DeviceKeys::Layout LayoutRecord::keysLayoutOf(const QString& layoutName)
{
    static const QHash<QString, DeviceKeys::Layout> table{
        {QStringLiteral("ANSI-US"), DeviceKeys::Layout::US},
        {QStringLiteral("ISO-DE"), DeviceKeys::Layout::DE},
        {QStringLiteral("KR"), DeviceKeys::Layout::KR},
        {QStringLiteral("JIS-JP"), DeviceKeys::Layout::JP},
    };
    return table.value(layoutName, DeviceKeys::Layout::US);
}
