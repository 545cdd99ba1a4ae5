#include "DeviceKeys/Info.h"

#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"
#include "kits/log/Log.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <stdexcept>
#include <string>

LOG_MODULE("DeviceKeysInfo");

namespace DeviceKeys {

namespace {

template <class E>
struct EnumReader
{
    const char* enumName;
    std::optional<E> (*fromName)(const QByteArray&);
    bool (*isValid)(qint64);
};

// An enumerator given by name or by number. A name must exist; a number must be
// one of the enumeration's values (a number that is not whole reads as 0); any
// other JSON value leaves the current value.
template <class E>
E readEnumerator(const QJsonValue& value, E current, const EnumReader<E>& reader)
{
    if (value.isString()) {
        const QByteArray name = value.toString().toLatin1();
        if (const auto e = reader.fromName(name))
            return *e;
        throw std::invalid_argument(std::string("Unknown ") + reader.enumName + " name: \"" + name.toStdString() + "\"");
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        qint64 whole = 0;
        if (std::trunc(number) == number) {
            // Far beyond any enumerator, and kept away from an overflowing cast.
            if (std::fabs(number) > 1e9)
                throw std::invalid_argument(std::string("Unknown ") + reader.enumName + " value: " + std::to_string(number));
            whole = static_cast<qint64>(number);
        }
        if (!reader.isValid(whole))
            throw std::invalid_argument(std::string("Unknown ") + reader.enumName + " value: " + std::to_string(whole));
        return static_cast<E>(whole);
    }
    return current;
}

const EnumReader<Key> kKeyReader{"Key", &keyFromName, &isValidKey};
const EnumReader<Icon> kIconReader{"Icon", &iconFromName, &isValidIcon};
const EnumReader<GradientDirection> kGradientReader{"GradientDirection", &gradientDirectionFromName, &isValidGradientDirection};

// The box around every point of every region; nothing when no region has a point.
std::optional<QRectF> boundingBox(const QVector<KeyRegion>& regions)
{
    bool any = false;
    qreal left = 0, top = 0, right = 0, bottom = 0;
    for (const KeyRegion& region : regions) {
        for (const QPointF& point : region) {
            if (!any) {
                left = right = point.x();
                top = bottom = point.y();
                any = true;
                continue;
            }
            left = std::min(left, point.x());
            right = std::max(right, point.x());
            top = std::min(top, point.y());
            bottom = std::max(bottom, point.y());
        }
    }
    if (!any)
        return std::nullopt;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

Info Info::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    Info info;

    info.key = readEnumerator(object.value(QLatin1String("key")), info.key, kKeyReader);
    info.keyCode = JsonSerialization::readUInt16(object.value(QLatin1String("keyCode")));
    info.keyIndex = JsonSerialization::readInt32(object.value(QLatin1String("keyIndex")));
    if (object.contains(QLatin1String("keyLayer")))
        info.keyLayer = JsonSerialization::readInt32(object.value(QLatin1String("keyLayer")));
    if (object.contains(QLatin1String("customizable")))
        JsonUtils::readBool(object.value(QLatin1String("customizable")), info.customizable);
    if (object.contains(QLatin1String("icon")))
        info.icon = readEnumerator(object.value(QLatin1String("icon")), info.icon, kIconReader);
    if (object.contains(QLatin1String("gradientDirection")))
        info.gradientDirection = readEnumerator(object.value(QLatin1String("gradientDirection")),
                                                info.gradientDirection, kGradientReader);

    for (const QJsonValue& index : object.value(QLatin1String("additionalLedIndexes")).toArray())
        info.additionalLedIndexes.append(JsonSerialization::readInt32(index));

    for (const QJsonValue& points : object.value(QLatin1String("regions")).toArray()) {
        KeyRegion region;
        JsonUtils::readPointList(points, region);
        info.regions.append(region);
    }

    // Regions are kept relative to the key's box, which keeps picture coordinates.
    if (const auto box = boundingBox(info.regions)) {
        info.rect = *box;
        for (KeyRegion& region : info.regions)
            region.translate(-info.rect.topLeft());
    }
    for (KeyRegion& region : info.regions) {
        if (!region.isEmpty() && region.last() != region.first())
            region.append(region.first());
    }
    return info;
}

bool Info::operator==(const Info& other) const
{
    return key == other.key && keyCode == other.keyCode && keyIndex == other.keyIndex
        && keyLayer == other.keyLayer && customizable == other.customizable && icon == other.icon
        && gradientDirection == other.gradientDirection && additionalLedIndexes == other.additionalLedIndexes
        && regions == other.regions && rect == other.rect;
}

} // namespace DeviceKeys
