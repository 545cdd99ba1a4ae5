#include "L06-device-features/FeatureLibrary/EnumListFromConfig.h"

#include "common/JsonErrors.h"
#include "common/JsonSerialization.h"

#include <QJsonArray>
#include <QMetaEnum>

#include <optional>
#include <stdexcept>

namespace {

// otherElement: the value of an element that is neither a string nor a number;
// empty means such an element is an error.
template <typename E>
QVector<E> readList(const QJsonValue& json, std::optional<E> otherElement)
{
    if (!json.isArray())
        JsonUtils::throwIntegrityCheckFailed();
    const QMetaEnum metaEnum = QMetaEnum::fromType<E>();
    const QJsonArray array = json.toArray();
    QVector<E> values;
    values.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (element.isString()) {
            const QByteArray name = element.toString().toLatin1();
            bool known = false;
            const int value = metaEnum.keyToValue(name.constData(), &known);
            if (!known)
                throw std::invalid_argument(std::string("Unknown ") + metaEnum.enumName() + " name: " + name.toStdString());
            values.append(static_cast<E>(value));
        } else if (element.isDouble()) {
            values.append(JsonSerialization::readEnum<E>(element));
        } else if (otherElement) {
            values.append(*otherElement);
        } else {
            JsonUtils::throwIntegrityCheckFailed();
        }
    }
    return values;
}

} // namespace

template <>
QVector<DeviceKeys::Key> enumListFromConfig<DeviceKeys::Key>(const QJsonValue& json)
{
    return readList<DeviceKeys::Key>(json, DeviceKeys::Key::Key_Unknown);
}

template <>
QVector<LayersParameters::Layers> enumListFromConfig<LayersParameters::Layers>(const QJsonValue& json)
{
    return readList<LayersParameters::Layers>(json, std::nullopt);
}
