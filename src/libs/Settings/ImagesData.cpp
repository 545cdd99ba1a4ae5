#include "Settings/ImagesData.h"

#include "common/JsonSerializationVersioned.h"

using JsonSerialization::readField;
using JsonSerialization::writeField;

namespace {

const QString kData = QStringLiteral("data");
const QString kId = QStringLiteral("id");
const QString kBootImages = QStringLiteral("bootImages");
const QString kBackgroundImages = QStringLiteral("backgroundImages");

} // namespace

QJsonObject ImageEntry::writeJsonContent() const
{
    QJsonObject content;
    writeField(content, kData, data);
    writeField(content, kId, id);
    return content;
}

ImageEntry ImageEntry::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    return {readField<QString>(object, kData), readField<QString>(object, kId)};
}

QJsonObject ImagesData::writeJsonContent() const
{
    QJsonObject content;
    writeField(content, kBootImages, bootImages);
    writeField(content, kBackgroundImages, backgroundImages);
    return content;
}

ImagesData ImagesData::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    return {readField<QList<ImageEntry>>(object, kBootImages), readField<QList<ImageEntry>>(object, kBackgroundImages)};
}

QJsonObject LegacyDeviceImages::writeJsonContent() const
{
    QJsonObject content;
    writeField(content, kBootImages, bootImages);
    writeField(content, kBackgroundImages, backgroundImages);
    return content;
}

LegacyDeviceImages LegacyDeviceImages::readJsonContent(const QJsonValue& content, quint8)
{
    const QJsonObject object = content.toObject();
    return {readField<QList<QString>>(object, kBootImages), readField<QList<QString>>(object, kBackgroundImages)};
}
