#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"

const QVector<LightingParameters::Direction>& LightingParameters::allDirections()
{
    static const QVector<Direction> directions{Left,      Right,           Up,      Down,   Horizontal,
                                               Vertical,  Clockwise,       Counterclockwise, Inward, Outward};
    return directions;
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
