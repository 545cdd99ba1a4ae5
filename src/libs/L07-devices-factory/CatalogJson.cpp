#include "L07-devices-factory/CatalogJson.h"

#include <cmath>
#include <limits>

namespace CatalogJson {

quint16 readHex16(const QJsonValue& json)
{
    if (!json.isString())
        return 0;
    QString text = json.toString();
    if (text.startsWith(QLatin1String("0x")))
        text.remove(0, 2);
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    return ok ? quint16(value & 0xFFFF) : 0;
}

qint32 readWholeInt(const QJsonValue& json)
{
    if (!json.isDouble())
        return 0;
    const double value = json.toDouble();
    if (!std::isfinite(value) || std::trunc(value) != value)
        return 0;
    if (value < double(std::numeric_limits<qint32>::min()) || value > double(std::numeric_limits<qint32>::max()))
        return 0;
    return qint32(value);
}

bool readBool(const QJsonValue& json)
{
    return json.isBool() && json.toBool();
}

std::optional<HwVersionRange> readRange(const QJsonObject& object, const QString& key)
{
    if (!object.contains(key))
        return std::nullopt;
    const QJsonObject bounds = object.value(key).toObject();
    HwVersionRange range;
    if (bounds.contains(QLatin1String("low")))
        range.low = readHex16(bounds.value(QLatin1String("low")));
    if (bounds.contains(QLatin1String("high")))
        range.high = readHex16(bounds.value(QLatin1String("high")));
    if (!range.low && !range.high)
        return std::nullopt;
    return range;
}

std::optional<int> enumKeyValue(const QMetaEnum& metaEnum, const QString& text)
{
    // QMetaEnum::keyToValue would also take "Scope::key"; the catalogue names the bare key only.
    const QByteArray key = text.toUtf8();
    for (int i = 0; i < metaEnum.keyCount(); ++i) {
        if (key == metaEnum.key(i))
            return metaEnum.value(i);
    }
    return std::nullopt;
}

} // namespace CatalogJson
