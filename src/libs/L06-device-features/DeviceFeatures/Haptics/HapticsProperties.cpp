#include "L06-device-features/DeviceFeatures/Haptics/HapticsProperties.h"

void HapticsProperties::registerMetaTypes()
{
    qRegisterMetaType<HapticsProperties>("HapticsProperties");
    qRegisterMetaType<HapticsProperties::TickMode>("HapticsProperties::TickMode");
}
