#include "common/JsonSerialization.h"

#include <cmath>

namespace JsonSerialization {

namespace {

// Every double at or beyond these magnitudes is a whole number, just not one
// that a 64-bit integer holds; converting it would be undefined behaviour.
constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

// Qt's fuzzy comparison, relative tolerance 1e-12.
bool sameWithinTolerance(double d, double i)
{
    return std::fabs(d - i) * 1e12 <= std::min(std::fabs(d), std::fabs(i));
}

qint64 signedFromNumber(double d)
{
    if (!std::isfinite(d))
        JsonUtils::throwIntegrityCheckFailed();
    if (d >= kTwoPow63 || d < -kTwoPow63)
        JsonUtils::throwOutOfRange();
    const qint64 i = static_cast<qint64>(d);
    if (!sameWithinTolerance(d, static_cast<double>(i)))
        JsonUtils::throwIntegrityCheckFailed();
    return i;
}

quint64 unsignedFromNumber(double d)
{
    // The only negative number that converts to an unsigned integer is -0.
    if (!std::isfinite(d) || d < 0)
        JsonUtils::throwIntegrityCheckFailed();
    if (d >= kTwoPow64)
        JsonUtils::throwOutOfRange();
    const quint64 u = static_cast<quint64>(d);
    if (!sameWithinTolerance(d, static_cast<double>(u)))
        JsonUtils::throwIntegrityCheckFailed();
    return u;
}

qint64 signedFromText(const QString& text)
{
    const bool hex = text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("-0x"));
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, hex ? 16 : 10);
    if (!ok)
        JsonUtils::throwIntegrityCheckFailed();
    return value;
}

quint64 unsignedFromText(const QString& text)
{
    if (text.contains(QLatin1Char('-')))
        JsonUtils::throwIntegrityCheckFailed();
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, text.startsWith(QLatin1String("0x")) ? 16 : 10);
    if (!ok)
        JsonUtils::throwIntegrityCheckFailed();
    return value;
}

} // namespace

namespace detail {

qint64 readSignedInRange(const QJsonValue& json, qint64 min, qint64 max)
{
    qint64 value = 0;
    if (json.isDouble())
        value = signedFromNumber(json.toDouble());
    else if (json.isString())
        value = signedFromText(json.toString());
    else
        JsonUtils::throwIntegrityCheckFailed();
    if (value < min || value > max)
        JsonUtils::throwOutOfRange();
    return value;
}

quint64 readUnsignedInRange(const QJsonValue& json, quint64 max)
{
    quint64 value = 0;
    if (json.isDouble())
        value = unsignedFromNumber(json.toDouble());
    else if (json.isString())
        value = unsignedFromText(json.toString());
    else
        JsonUtils::throwIntegrityCheckFailed();
    if (value > max)
        JsonUtils::throwOutOfRange();
    return value;
}

} // namespace detail

qint64 readInt64(const QJsonValue& json)
{
    return detail::readSignedInRange(json, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

qint32 readInt32(const QJsonValue& json)
{
    return static_cast<qint32>(
        detail::readSignedInRange(json, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

quint32 readUInt32(const QJsonValue& json)
{
    return static_cast<quint32>(detail::readUnsignedInRange(json, std::numeric_limits<quint32>::max()));
}

quint16 readUInt16(const QJsonValue& json)
{
    return static_cast<quint16>(detail::readUnsignedInRange(json, std::numeric_limits<quint16>::max()));
}

QJsonValue writeInt64(qint64 value)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return QJsonValue(static_cast<int>(value));
    return QJsonValue(QString::number(value));
}

QJsonValue writeUInt32(quint32 value)
{
    if (value <= quint32(std::numeric_limits<qint32>::max()))
        return QJsonValue(static_cast<int>(value));
    return QJsonValue(QString::number(value));
}

QJsonValue writeUInt16(quint16 value)
{
    return QJsonValue(static_cast<int>(value));
}

} // namespace JsonSerialization
