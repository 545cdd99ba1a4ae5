#pragma once

// JSON readers and writers of the program's stored values, one pair per value
// kind. This file holds the leaf kinds: integers and registered enumerations.
//
// Readers return the value or raise the errors of common/JsonErrors.h, so a
// caller's variable is only ever assigned a value that was read completely.
//
// Integer number rule: a JSON number d counts as the whole number i (d converted
// to a 64-bit integer) when |d - i| * 1e12 <= min(|d|, |i|); zero passes. Not
// whole: "Integrity check failed!". Whole but outside the type: "Out of range".
//
// Integer string rule: base 16 when the text begins with "0x" or "-0x"
// (case-sensitive), else base 10, converted by Qt as a whole; text that does not
// convert fails the integrity check. Unsigned readers never accept a minus sign.
//
// Any other JSON type fails the integrity check.

#include "common/JsonErrors.h"

#include <QJsonValue>
#include <QMetaEnum>
#include <QString>

#include <algorithm>
#include <limits>
#include <type_traits>

namespace JsonSerialization {

qint64 readInt64(const QJsonValue& json);
qint32 readInt32(const QJsonValue& json);
quint32 readUInt32(const QJsonValue& json);
quint16 readUInt16(const QJsonValue& json);

// A JSON number when the value fits in a signed 32-bit integer, else its decimal text.
QJsonValue writeInt64(qint64 value);
// A JSON number below 2^31, else its decimal text.
QJsonValue writeUInt32(quint32 value);
// Always a JSON number.
QJsonValue writeUInt16(quint16 value);

namespace detail {

// The integer rules for a signed result within [min, max].
qint64 readSignedInRange(const QJsonValue& json, qint64 min, qint64 max);
// The integer rules for an unsigned result within [0, max].
quint64 readUnsignedInRange(const QJsonValue& json, quint64 max);

template <typename E>
constexpr void checkRegisteredEnum()
{
    static_assert(std::is_enum_v<E> && QtPrivate::IsQEnumHelper<E>::Value,
                  "readEnum/writeEnum need an enumeration registered with Q_ENUM or Q_ENUM_NS");
}

} // namespace detail

// A JSON string is first taken as an enumerator name; an unknown name is then
// read by the integer string rule. A JSON number is read by the integer number
// rule. Only declared values are accepted: a number that no enumerator has fails
// the integrity check, so a stored file can never put an undeclared value into
// a variable of the enumeration. Anything else (null, a boolean, an object, an
// array) fails the integrity check.
template <typename E>
E readEnum(const QJsonValue& json)
{
    detail::checkRegisteredEnum<E>();
    using Underlying = std::underlying_type_t<E>;
    if (json.isString()) {
        bool known = false;
        const int value = QMetaEnum::fromType<E>().keyToValue(json.toString().toLatin1().constData(), &known);
        if (known)
            return static_cast<E>(value);
    }
    // Enumerator values are handed around as int by Qt's meta-object system;
    // the bounds of the enumeration's own type still apply.
    constexpr qint64 min = std::is_signed_v<Underlying> ? qint64(std::numeric_limits<Underlying>::min()) : 0;
    constexpr qint64 max = qint64(std::min<quint64>(std::numeric_limits<Underlying>::max(),
                                                    quint64(std::numeric_limits<qint64>::max())));
    const qint64 value = detail::readSignedInRange(json, min, max);
    const bool declared = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
        && QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)) != nullptr;
    if (!declared)
        JsonUtils::throwIntegrityCheckFailed();
    return static_cast<E>(value);
}

// The enumerator's name as a JSON string; a value without a name as a signed integer.
template <typename E>
QJsonValue writeEnum(E value)
{
    detail::checkRegisteredEnum<E>();
    using Underlying = std::underlying_type_t<E>;
    const auto number = static_cast<Underlying>(value);
    // Compared by signedness: a plain enumeration's underlying type may be
    // unsigned, and int's minimum converted to it would be 2^31.
    bool fitsInt = false;
    if constexpr (std::is_signed_v<Underlying>) {
        const qint64 signedNumber = qint64(number);
        fitsInt = signedNumber >= std::numeric_limits<int>::min() && signedNumber <= std::numeric_limits<int>::max();
    } else {
        fitsInt = quint64(number) <= quint64(std::numeric_limits<int>::max());
    }
    if (fitsInt) {
        if (const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(number)))
            return QJsonValue(QString::fromLatin1(key));
    }
    return writeInt64(static_cast<qint64>(number));
}

} // namespace JsonSerialization
