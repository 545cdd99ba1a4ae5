#pragma once

// The value rules of the catalogue files. None of them raises: a value of the
// wrong JSON type reads as 0, false or an absent option, so that a malformed
// entry never stops the catalogue from loading.

#include "L01-base-types/HwVersionRange.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaEnum>
#include <QString>

#include <optional>

namespace CatalogJson {

// Hexadecimal text with or without a leading "0x", cut to its low 16 bits;
// text that does not convert, and anything but a JSON string, reads 0.
quint16 readHex16(const QJsonValue& json);

// A JSON number with a whole value within the signed 32-bit range; anything else reads 0.
qint32 readWholeInt(const QJsonValue& json);

// A JSON boolean; anything else reads false.
bool readBool(const QJsonValue& json);

// The range under key: absent when the key is absent or the object there has
// neither "low" nor "high"; each bound is hexadecimal text.
std::optional<HwVersionRange> readRange(const QJsonObject& object, const QString& key);

// The value of the enumerator whose key is exactly text (case-sensitive, no scope prefix).
std::optional<int> enumKeyValue(const QMetaEnum& metaEnum, const QString& text);

template <class Enum>
std::optional<Enum> enumFromKey(const QString& text)
{
    const std::optional<int> value = enumKeyValue(QMetaEnum::fromType<Enum>(), text);
    if (!value)
        return std::nullopt;
    return static_cast<Enum>(*value);
}

} // namespace CatalogJson
