#include "simulation/SimDevice.h"

#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"

#include <QMetaEnum>

namespace Sim {

Made changeLighting(ILightings& lighting, LightingChange change, int draw)
{
    static const QVector<QColor> palette{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::white};
    Made made;
    switch (change) {
    case LightingChange::Mode: {
        const LightingModes modes = lighting.availableModes();
        const LightingParameters::Mode mode = modes.at(draw % modes.size());
        made.result = lighting.setMode(mode);
        made.text = QStringLiteral("lighting mode %1")
                        .arg(QString::fromLatin1(QMetaEnum::fromType<LightingParameters::Mode>().valueToKey(mode)));
        break;
    }
    case LightingChange::Brightness: {
        const int span = lighting.getMaxBrightness() - lighting.getMinBrightness() + 1;
        const int brightness = lighting.getMinBrightness() + draw % span;
        made.result = lighting.setBrightness(brightness);
        made.text = QStringLiteral("lighting brightness %1").arg(brightness);
        break;
    }
    case LightingChange::Colour: {
        const QColor colour = palette.at(draw % palette.size());
        made.result = lighting.setColor(colour);
        made.text = QStringLiteral("lighting colour %1").arg(colour.name());
        break;
    }
    }
    return made;
}

Draw SimDevice::drawDeviceChange(Random&) const
{
    return {};
}

QString SimDevice::describe(const Step& step) const
{
    return QStringLiteral("%1 %2 %3 (%4)").arg(name(), kindName(step.kind)).arg(step.op).arg(step.value);
}

QString SimDevice::makeDeviceChange(const Step&, const DeviceControllerPtr&)
{
    return {};
}

} // namespace Sim
