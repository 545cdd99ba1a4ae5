#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

#include <QColor>
#include <QVariantList>

const QVector<LightingParameters::Direction>& LightingParameters::allDirections()
{
    static const QVector<Direction> directions{Left,      Right,           Up,      Down,   Horizontal,
                                               Vertical,  Clockwise,       Counterclockwise, Inward, Outward};
    return directions;
}

namespace {

template <class Enum>
QVariantList numbersOf(const QVector<Enum>& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const Enum value : values)
        list.append(int(value));
    return list;
}

} // namespace

QVariantList LightingParameters::toVariantList(const LightingModes& modes)
{
    return numbersOf(modes);
}

QVariantList LightingParameters::toVariantList(const LightingDirections& directions)
{
    return numbersOf(directions);
}

QVariantList LightingParameters::toVariantList(const QVector<QColor>& colors)
{
    QVariantList list;
    list.reserve(colors.size());
    for (const QColor& color : colors)
        list.append(color);
    return list;
}

QVector<QColor> LightingParameters::colorsFromVariantList(const QVariantList& list)
{
    QVector<QColor> colors;
    colors.reserve(list.size());
    for (const QVariant& value : list)
        colors.append(value.value<QColor>());
    return colors;
}

void LightingParameters::registerMetaTypes()
{
    qRegisterMetaType<LightingParameters::Mode>("LightingParameters::Mode");
    qRegisterMetaType<LightingParameters::Direction>("LightingParameters::Direction");
    qRegisterMetaType<LightingParameters::RandomFlag>("LightingParameters::RandomFlag");
    qRegisterMetaType<LightingModes>("LightingModes");
    qRegisterMetaType<LightingDirections>("LightingDirections");
    qRegisterMetaType<QVector<QColor>>("QVector<QColor>");
}
