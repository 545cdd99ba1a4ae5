#include "simulation/KeySounds.h"

#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSound_Vorlan.h"

#include <QMetaEnum>

namespace Sim::KeySounds {

namespace {

std::shared_ptr<KeyboardSound_Vorlan> soundOf(const DeviceControllerPtr& controller)
{
    return controller ? std::dynamic_pointer_cast<KeyboardSound_Vorlan>(
                            controller->getFeature(QStringLiteral("KeyboardSound_Vorlan")))
                      : nullptr;
}

} // namespace

std::optional<Made> uploadSound(const DeviceControllerPtr& controller, int draw, const QString& file)
{
    const auto sound = soundOf(controller);
    if (!sound || !sound->available() || sound->initInProgress() || !settled(controller) || file.isEmpty())
        return std::nullopt;
    const auto slot = draw % 2 ? SoundParameters::Custom2 : SoundParameters::Custom1;
    Made made;
    made.text = QStringLiteral("custom key sound %1 uploaded")
                    .arg(QString::fromLatin1(QMetaEnum::fromType<SoundParameters::Sound>().valueToKey(slot)));
    if (!sound->addCustomSound(slot, file))
        made.text += QStringLiteral(" (refused at once)");
    return made;
}

bool settled(const DeviceControllerPtr& controller)
{
    const auto sound = soundOf(controller);
    return !sound || (!sound->soundProcessingInProgress() && !sound->soundUploadInProgress());
}

} // namespace Sim::KeySounds
