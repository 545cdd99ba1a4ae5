#pragma once

// The versioned form of the program's stored values.
//
// A value of a composite kind is stored as an envelope
//     {"content": <the kind's content>, "version": <layout version, 0..255>}
// so that a later layout can still read an older one. A top-level value can be
// wrapped once more with the hash of its envelope,
//     {"hash": qHash(envelope, 0) as an unsigned 32-bit integer, "content": envelope}
// so that a value damaged or edited by hand is refused on reading. The hash is
// taken over the parsed JSON value, so indentation and member order in a file
// do not change it. Stored files depend on the hash: never change how it is computed.
//
// Kinds:
//   leaves (no envelope): bool, signed and unsigned integers, registered enumerations
//   composites (envelope, version 0): QString, QColor, QJsonObject, QJsonValue,
//       QList<E>, QVector<E>, QMap<K, V> (an array of {"key", "value"} in key order)
//   records (envelope, the record's version): a type that has
//       static constexpr quint8 kJsonVersion;
//       QJsonObject writeJsonContent() const;
//       static T readJsonContent(const QJsonValue& content, quint8 version);
//     or a specialisation of JsonSerialization::Versioned<T> with the same three
//     parts (version, writeContent, readContent). The record reads every layout it
//     knows by the version it is given and returns its defaults for a newer one.
//     Fields are written and read with writeField/readField; a missing member reaches
//     the field's reader as an undefined value.
//
// Readers raise the errors of common/JsonErrors.h and never deliver a partial value.

#include "common/JsonSerialization.h"
#include "common/JsonUtils.h"

#include <QColor>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace JsonSerialization {

// The hash of a stored envelope: Qt's qHash of the JSON value with seed 0.
inline quint32 envelopeHash(const QJsonValue& envelope)
{
    return qHash(envelope, 0u);
}

// The primary template serves records through their own members.
template <typename T, typename Enable = void>
struct Versioned
{
    static constexpr quint8 version = T::kJsonVersion;
    static QJsonValue writeContent(const T& value) { return value.writeJsonContent(); }
    static T readContent(const QJsonValue& content, quint8 version) { return T::readJsonContent(content, version); }
};

template <typename T> QJsonValue write(const T& value);
template <typename T> T read(const QJsonValue& json);

namespace detail {

template <typename T>
constexpr bool isIntegerLeaf = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T, typename = void>
constexpr bool isRegisteredEnum = false;
template <typename T>
constexpr bool isRegisteredEnum<T, std::enable_if_t<std::is_enum_v<T>>> = QtPrivate::IsQEnumHelper<T>::Value;

template <typename T>
constexpr bool isLeaf = std::is_same_v<T, bool> || isIntegerLeaf<T> || isRegisteredEnum<T>;

// "version" of an envelope: a whole number keeps its low 8 bits; anything else is 0.
inline quint8 envelopeVersion(const QJsonValue& version)
{
    if (!version.isDouble())
        return 0;
    const double d = version.toDouble();
    if (!std::isfinite(d) || std::fabs(d) >= 9223372036854775808.0)
        return 0;
    const qint64 i = static_cast<qint64>(d);
    if (std::fabs(d - double(i)) * 1e12 > std::min(std::fabs(d), std::fabs(double(i))))
        return 0;
    return static_cast<quint8>(static_cast<quint64>(i) & 0xFFu);
}

template <typename T>
QJsonValue writeEnvelope(const T& value)
{
    return QJsonObject{{QStringLiteral("content"), Versioned<T>::writeContent(value)},
                       {QStringLiteral("version"), int(Versioned<T>::version)}};
}

template <typename T>
T readEnvelope(const QJsonValue& json)
{
    return Versioned<T>::readContent(json[QLatin1String("content")],
                                     envelopeVersion(json[QLatin1String("version")]));
}

template <typename T>
QJsonValue writeInteger(T value)
{
    if constexpr (std::is_signed_v<T>)
        return writeInt64(static_cast<qint64>(value));
    else if constexpr (sizeof(T) <= sizeof(quint16))
        return writeUInt16(static_cast<quint16>(value));
    else {
        static_assert(sizeof(T) <= sizeof(quint32), "unsigned integers wider than 32 bits have no stored form");
        return writeUInt32(static_cast<quint32>(value));
    }
}

template <typename T>
T readInteger(const QJsonValue& json)
{
    if constexpr (std::is_signed_v<T>)
        return static_cast<T>(readSignedInRange(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    else
        return static_cast<T>(readUnsignedInRange(json, std::numeric_limits<T>::max()));
}

template <typename List>
QJsonValue writeListContent(const List& list)
{
    QJsonArray array;
    for (const auto& element : list)
        array.append(JsonSerialization::write(element));
    return array;
}

template <typename List>
List readListContent(const QJsonValue& content)
{
    const QJsonArray array = content.toArray();
    List list;
    list.reserve(array.size());
    for (const QJsonValue& element : array)
        list.append(JsonSerialization::read<typename List::value_type>(element));
    return list;
}

} // namespace detail

// ---- Composite kinds of Qt types -------------------------------------------------

template <>
struct Versioned<QString>
{
    static constexpr quint8 version = 0;
    static QJsonValue writeContent(const QString& value) { return JsonUtils::writeString(value); }
    static QString readContent(const QJsonValue& content, quint8)
    {
        QString value;
        JsonUtils::readString(content, value);
        return value;
    }
};

template <>
struct Versioned<QColor>
{
    static constexpr quint8 version = 0;
    static QJsonValue writeContent(const QColor& value) { return JsonUtils::writeColor(value); }
    static QColor readContent(const QJsonValue& content, quint8)
    {
        QColor value;
        JsonUtils::readColor(content, value);
        return value;
    }
};

template <>
struct Versioned<QJsonObject>
{
    static constexpr quint8 version = 0;
    static QJsonValue writeContent(const QJsonObject& value) { return value; }
    static QJsonObject readContent(const QJsonValue& content, quint8) { return content.toObject(); }
};

template <>
struct Versioned<QJsonValue>
{
    static constexpr quint8 version = 0;
    static QJsonValue writeContent(const QJsonValue& value) { return value; }
    static QJsonValue readContent(const QJsonValue& content, quint8) { return content; }
};

template <typename E>
struct Versioned<QList<E>>
{
    static constexpr quint8 version = 0;
    static QJsonValue writeContent(const QList<E>& value) { return detail::writeListContent(value); }
    static QList<E> readContent(const QJsonValue& content, quint8) { return detail::readListContent<QList<E>>(content); }
};

template <typename E>
struct Versioned<QVector<E>>
{
    static constexpr quint8 version = 0;
    static QJsonValue writeContent(const QVector<E>& value) { return detail::writeListContent(value); }
    static QVector<E> readContent(const QJsonValue& content, quint8)
    {
        return detail::readListContent<QVector<E>>(content);
    }
};

template <typename K, typename V>
struct Versioned<QMap<K, V>>
{
    static constexpr quint8 version = 0;

    static QJsonValue writeContent(const QMap<K, V>& map)
    {
        QJsonArray array;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            array.append(QJsonObject{{QStringLiteral("key"), JsonSerialization::write(it.key())},
                                     {QStringLiteral("value"), JsonSerialization::write(it.value())}});
        }
        return array;
    }

    // A key met twice keeps the later value.
    static QMap<K, V> readContent(const QJsonValue& content, quint8)
    {
        QMap<K, V> map;
        for (const QJsonValue& entry : content.toArray()) {
            map.insert(JsonSerialization::read<K>(entry[QLatin1String("key")]),
                       JsonSerialization::read<V>(entry[QLatin1String("value")]));
        }
        return map;
    }
};

// ---- One value of any kind, as a member of a larger value ---------------------

template <typename T>
QJsonValue write(const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return JsonUtils::writeBool(value);
    else if constexpr (detail::isIntegerLeaf<T>)
        return detail::writeInteger(value);
    else if constexpr (std::is_enum_v<T>)
        return writeEnum(value);
    else
        return detail::writeEnvelope(value);
}

template <typename T>
T read(const QJsonValue& json)
{
    if constexpr (std::is_same_v<T, bool>) {
        bool value = false;
        JsonUtils::readBool(json, value);
        return value;
    } else if constexpr (detail::isIntegerLeaf<T>) {
        return detail::readInteger<T>(json);
    } else if constexpr (std::is_enum_v<T>) {
        return readEnum<T>(json);
    } else {
        return detail::readEnvelope<T>(json);
    }
}

// Record helpers: one member per field, named by the field's stored name.
template <typename T>
void writeField(QJsonObject& object, const QString& name, const T& value)
{
    object.insert(name, write(value));
}

template <typename T>
T readField(const QJsonObject& object, const QString& name)
{
    return read<T>(object.value(name));
}

// ---- Top-level values -----------------------------------------------------------

// The envelope of a composite value, or with withHash the hashed envelope.
template <typename T>
QJsonValue writeVersioned(const T& value, bool withHash)
{
    static_assert(!detail::isLeaf<T>, "leaf kinds are stored without an envelope");
    const QJsonValue envelope = detail::writeEnvelope(value);
    if (!withHash)
        return envelope;
    return QJsonObject{{QStringLiteral("hash"), writeUInt32(envelopeHash(envelope))},
                       {QStringLiteral("content"), envelope}};
}

// Fills out, or raises and leaves out as it was. With withHash the value must be
// an object whose "content" is an object hashing to its "hash".
template <typename T>
void readVersioned(const QJsonValue& json, T& out, bool withHash)
{
    static_assert(!detail::isLeaf<T>, "leaf kinds are stored without an envelope");
    QJsonValue envelope = json;
    if (withHash) {
        if (!json.isObject())
            JsonUtils::throwIntegrityCheckFailed();
        envelope = json[QLatin1String("content")];
        const quint32 storedHash = readUInt32(json[QLatin1String("hash")]);
        // A hashed value without an envelope would otherwise read as defaults
        // whenever its hash happens to be that of an absent value.
        if (!envelope.isObject() || envelopeHash(envelope) != storedHash)
            JsonUtils::throwIntegrityCheckFailed();
    }
    out = detail::readEnvelope<T>(envelope);
}

} // namespace JsonSerialization
