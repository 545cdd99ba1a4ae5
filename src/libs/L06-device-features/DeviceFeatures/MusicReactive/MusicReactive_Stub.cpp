#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactive_Stub.h"

#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"

LOG_MODULE(FeatureModuleNames::kMusicReactive_Stub);

MusicReactive_Stub::MusicReactive_Stub(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IMusicReactive(controller, config)
{
    LOG_DEBUG << "MusicReactive_Stub";
    setLedPositions(music_effects::defaultLedGrid());
}

QStringList MusicReactive_Stub::names() const
{
    return IMusicReactive::names() << QStringLiteral("MusicReactive_Stub");
}

void MusicReactive_Stub::initialize()
{
    LOG_DEBUG << "initialize";
    setAvailable(true);
}

bool MusicReactive_Stub::previewSupported() const
{
    return true;
}

void MusicReactive_Stub::pushColorsToDevice(const QVector<QColor>&) {}
