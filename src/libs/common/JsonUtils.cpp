#include "common/JsonUtils.h"

#include "common/JsonSerialization.h"
#include "kits/log/Log.h"

#include <QJsonArray>
#include <QRgba64>

#include <array>
#include <cmath>

LOG_MODULE("JsonUtils");

namespace JsonUtils {

namespace {

using JsonSerialization::readInt32;
using JsonSerialization::readUInt16;
using JsonSerialization::writeInt64;
using JsonSerialization::writeUInt16;

constexpr int kMaxComponents = 5;
using Components = std::array<int, kMaxComponents>;

// The component keys of a colour object, in writing order; alpha is always last.
struct ColorLayout
{
    QColor::Spec spec;
    int count;
    std::array<const char*, kMaxComponents> keys;
};

constexpr ColorLayout kColorLayouts[] = {
    {QColor::Rgb, 4, {"r", "g", "b", "a"}},
    {QColor::Hsv, 4, {"h", "s", "v", "a"}},
    {QColor::Cmyk, 5, {"c", "m", "y", "k", "a"}},
    {QColor::Hsl, 4, {"h", "s", "l", "a"}},
    {QColor::ExtendedRgb, 4, {"r", "g", "b", "a"}}, // 16-bit components
};

const ColorLayout* colorLayout(qint64 spec)
{
    for (const ColorLayout& layout : kColorLayouts) {
        if (layout.spec == spec)
            return &layout;
    }
    return nullptr;
}

// The colour of a colour model ("spec") with every component 0; where readColor leaves
// its output when a component fails.
QColor zeroColor(qint64 spec)
{
    switch (spec) {
    case QColor::Rgb:
        return QColor::fromRgb(0, 0, 0, 0);
    case QColor::Hsv:
        return QColor::fromHsv(0, 0, 0, 0);
    case QColor::Cmyk:
        return QColor::fromCmyk(0, 0, 0, 0, 0);
    case QColor::Hsl:
        return QColor::fromHsl(0, 0, 0, 0);
    case QColor::ExtendedRgb:
        return QColor::fromRgba64(0, 0, 0, 0).toExtendedRgb();
    default:
        return QColor();
    }
}

// Sets all components in one call, so that the colour class checks them together.
void setComponents(QColor& color, QColor::Spec spec, const Components& c)
{
    switch (spec) {
    case QColor::Rgb:
        color.setRgb(c[0], c[1], c[2], c[3]);
        break;
    case QColor::Hsv:
        color.setHsv(c[0], c[1], c[2], c[3]);
        break;
    case QColor::Cmyk:
        color.setCmyk(c[0], c[1], c[2], c[3], c[4]);
        break;
    case QColor::Hsl:
        color.setHsl(c[0], c[1], c[2], c[3]);
        break;
    case QColor::ExtendedRgb:
        // An RGB colour with these exact 16-bit components: QColor's own extended
        // RGB keeps half-floats, which would not give the written numbers back.
        color.setRgba64(QRgba64::fromRgba64(quint16(c[0]), quint16(c[1]), quint16(c[2]), quint16(c[3])));
        break;
    case QColor::Invalid:
        break;
    }
}

Components sixteenBitComponentsOf(const QColor& color)
{
    const QRgba64 rgba = color.rgba64();
    return {rgba.red(), rgba.green(), rgba.blue(), rgba.alpha()};
}

Components componentsOf(const QColor& color)
{
    switch (color.spec()) {
    case QColor::Rgb:
        return {color.red(), color.green(), color.blue(), color.alpha()};
    case QColor::Hsv:
        return {color.hsvHue(), color.hsvSaturation(), color.value(), color.alpha()};
    case QColor::Cmyk:
        return {color.cyan(), color.magenta(), color.yellow(), color.black(), color.alpha()};
    case QColor::Hsl:
        return {color.hslHue(), color.hslSaturation(), color.lightness(), color.alpha()};
    case QColor::ExtendedRgb:
        return sixteenBitComponentsOf(color);
    case QColor::Invalid:
        break;
    }
    return {};
}

// An RGB colour finer than 8 bits per component: what a stored extended RGB
// colour reads back as. Written again as extended RGB, so no save rounds it.
bool hasSixteenBitComponents(const QColor& color)
{
    if (color.spec() != QColor::Rgb)
        return false;
    const QRgba64 rgba = color.rgba64();
    const auto isWidened8Bit = [](quint16 c) { return c == (c >> 8) * 0x101; };
    return !isWidened8Bit(rgba.red()) || !isWidened8Bit(rgba.green()) || !isWidened8Bit(rgba.blue())
        || !isWidened8Bit(rgba.alpha());
}

} // namespace

void readBool(const QJsonValue& json, bool& out)
{
    if (json.isBool()) {
        out = json.toBool();
        return;
    }
    if (!json.isDouble())
        throwIntegrityCheckFailed();
    // Qt's integer conversion gives 0 for anything but a whole number in the
    // 32-bit range, so only 0, -0 and 1 pass the comparison below.
    const double d = json.toDouble();
    const int i = json.toInt(0);
    const bool whole = std::fabs(d - i) * 1e12 <= std::min(std::fabs(d), std::fabs(double(i)));
    if (!whole || (i != 0 && i != 1))
        throwIntegrityCheckFailed();
    out = i == 1;
}

void readDouble(const QJsonValue& json, double& out)
{
    out = json.toDouble(0);
}

void readString(const QJsonValue& json, QString& out)
{
    out = json.toString();
}

void readValue(const QJsonValue& json, QJsonValue& out)
{
    out = json;
}

void readObject(const QJsonValue& json, QJsonObject& out)
{
    out = json.toObject();
}

void readPointList(const QJsonValue& json, QVector<QPointF>& out)
{
    out.clear();
    const QJsonArray points = json.toArray();
    out.reserve(points.size());
    for (const QJsonValue& element : points) {
        const QJsonObject point = element.toObject();
        out.append(QPointF(point.value(QLatin1String("x")).toDouble(0), point.value(QLatin1String("y")).toDouble(0)));
    }
}

void readColor(const QJsonValue& json, QColor& out)
{
    const QJsonObject object = json.toObject();
    const qint64 spec = JsonSerialization::readInt64(object.value(QLatin1String("spec")));
    out = zeroColor(spec);
    const ColorLayout* layout = colorLayout(spec);
    if (!layout)
        return;

    Components components{};
    for (int i = 0; i < layout->count; ++i) {
        const QJsonValue value = object.value(QLatin1String(layout->keys[i]));
        components[i] = layout->spec == QColor::ExtendedRgb ? readUInt16(value) : readInt32(value);
    }
    setComponents(out, layout->spec, components);
}

void readColorString(const QJsonValue& json, QColor& out)
{
    const QString text = json.toString();
    // Checked first: QColor warns about a text that names no colour.
    out = QColor::isValidColor(text) ? QColor(text) : QColor();
}

QJsonValue writeBool(bool value)
{
    return QJsonValue(value);
}

QJsonValue writeString(const QString& value)
{
    return QJsonValue(value);
}

QJsonValue writeValue(const QJsonValue& value)
{
    return value;
}

QJsonValue writeObject(const QJsonObject& value)
{
    return QJsonValue(value);
}

QJsonValue writeColor(const QColor& value)
{
    const QColor::Spec spec = hasSixteenBitComponents(value) ? QColor::ExtendedRgb : value.spec();
    QJsonObject object;
    object.insert(QLatin1String("spec"), writeInt64(spec));
    if (const ColorLayout* layout = colorLayout(spec)) {
        const Components components = spec == QColor::ExtendedRgb ? sixteenBitComponentsOf(value) : componentsOf(value);
        for (int i = 0; i < layout->count; ++i) {
            const int c = components[i];
            object.insert(QLatin1String(layout->keys[i]),
                          layout->spec == QColor::ExtendedRgb ? writeUInt16(quint16(c)) : writeInt64(c));
        }
    }
    return QJsonValue(object);
}

} // namespace JsonUtils
