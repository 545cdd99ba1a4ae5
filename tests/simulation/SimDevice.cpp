#include "simulation/SimDevice.h"

#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"
#include "L08-devices-collection/DevicesList.h"

#include <QMetaEnum>

#include <algorithm>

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
    case LightingChange::Speed: {
        const int span = lighting.getMaxDelay() - lighting.getMinDelay() + 1;
        const int delay = lighting.getMinDelay() + draw % std::max(1, span);
        made.result = lighting.setDelay(delay);
        made.text = QStringLiteral("lighting speed (delay) %1").arg(delay);
        break;
    }
    case LightingChange::Direction: {
        const auto direction = LightingParameters::Direction(draw % 4);
        made.result = lighting.setDirection(direction);
        made.text = QStringLiteral("lighting direction %1")
                        .arg(QString::fromLatin1(QMetaEnum::fromType<LightingParameters::Direction>().valueToKey(direction)));
        break;
    }
    case LightingChange::RandomColour: {
        const auto flag = LightingParameters::RandomFlag(draw % 2);
        made.result = lighting.setRandom(flag);
        made.text = QStringLiteral("lighting random colour %1").arg(flag == LightingParameters::On ? "on" : "off");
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

DeviceControllerPtr SimDevice::entryIn(const DevicesList& list) const
{
    const QList<DeviceControllerPtr> found = list.devicesByPid(productId());
    return found.isEmpty() ? nullptr : found.constFirst();
}

QString SimDevice::busyFeatures(const DeviceControllerPtr& controller)
{
    QStringList busy;
    for (const IDeviceFeaturePtr& feature : controller->features()) {
        if (!feature->available() || feature->initInProgress() || feature->followUpPending())
            busy << feature->featureName() + (feature->available() ? QStringLiteral(" (busy)") : QString());
    }
    return busy.join(QStringLiteral(", "));
}

QString SimDevice::unsettled(const DevicesList& list, bool present, bool linked) const
{
    const DeviceControllerPtr controller = entryIn(list);
    if (!present)
        return controller ? QStringLiteral("%1 is still listed").arg(name()) : QString();
    if (!controller)
        return QStringLiteral("%1 is not listed").arg(name());
    if (!linked) {
        const IDeviceFeaturePtr pairing = controller->getFeature(QStringLiteral("IPairing_Dongle"));
        if (!pairing || pairing->property("isConnected").toBool())
            return QStringLiteral("%1 still says it is linked").arg(name());
        return {};
    }
    // A feature that will write again or read back later, after its wait, is not done either.
    const QList<IDeviceFeaturePtr>& features = controller->features();
    const bool followUps = std::any_of(features.begin(), features.end(),
                                       [](const IDeviceFeaturePtr& feature) { return feature->followUpPending(); });
    if (!settled(controller) || followUps)
        return QStringLiteral("%1 has not settled (not available or busy: %2)").arg(name(), busyFeatures(controller));
    return {};
}

void SimDevice::programRestarted(StoreKept kept)
{
    if (kept == StoreKept::Nothing)
        forgetSettled();
}

QString SimDevice::makeDeviceChange(const Step&, const DeviceControllerPtr&)
{
    return {};
}

} // namespace Sim
