#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

#include <QColor>
#include <QVariantList>

#include <type_traits>

const QVector<LightingParameters::Direction>& LightingParameters::allDirections()
{
    static const QVector<Direction> directions{Left,      Right,           Up,      Down,   Horizontal,
                                               Vertical,  Clockwise,       Counterclockwise, Inward, Outward};
    return directions;
}

namespace {

template <class Vector>
QVariantList toVariantList(const Vector& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const auto& value : values) {
        if constexpr (std::is_enum_v<typename Vector::value_type>)
            list.append(int(value));
        else
            list.append(QVariant::fromValue(value));
    }
    return list;
}

// A JS array of colours; an element that is no colour becomes an invalid one.
QVector<QColor> toColors(const QVariantList& list)
{
    QVector<QColor> colors;
    colors.reserve(list.size());
    for (const QVariant& value : list)
        colors.append(value.value<QColor>());
    return colors;
}

} // namespace

// QML has no sequence types of its own for these: reading them gives plain
// arrays (of numbers for the enums), and an array written to a colour list
// arrives as the list.
void LightingParameters::registerMetaTypes()
{
    static const bool converters = [] {
        QMetaType::registerConverter<LightingModes, QVariantList>(&toVariantList<LightingModes>);
        QMetaType::registerConverter<LightingDirections, QVariantList>(&toVariantList<LightingDirections>);
        QMetaType::registerConverter<QVector<QColor>, QVariantList>(&toVariantList<QVector<QColor>>);
        QMetaType::registerConverter<QVariantList, QVector<QColor>>(&toColors);
        return true;
    }();
    Q_UNUSED(converters)

    qRegisterMetaType<LightingParameters::Mode>("LightingParameters::Mode");
    qRegisterMetaType<LightingParameters::Direction>("LightingParameters::Direction");
    qRegisterMetaType<LightingParameters::RandomFlag>("LightingParameters::RandomFlag");
    qRegisterMetaType<LightingModes>("LightingModes");
    qRegisterMetaType<LightingDirections>("LightingDirections");
    qRegisterMetaType<QVector<QColor>>("QVector<QColor>");
}
