#include "L06-device-features/Registration/RegisterDeviceFeatures.h"

#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L06-device-features/Registration/FeatureQmlTypes.h"
#include "L06-device-features/Registration/FeatureRegistrations.h"
#include "L06-device-features/Registration/ProfileSettingsSchemas.h"

void registerDeviceFeatures(DeviceFeaturesFactory& registry)
{
    FeatureQmlTypes::registerAll();
    registerProfileSettingsSchemas();
    for (const FeatureRegistration& row : featureRegistrations()) {
        if (row.isActive())
            registry.registerFeature(row.names, row.creator, row.schemaFactory);
    }
}
