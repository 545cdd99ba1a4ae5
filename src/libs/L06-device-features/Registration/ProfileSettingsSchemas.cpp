#include "L06-device-features/Registration/ProfileSettingsSchemas.h"

#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplaySettings_v0_3_8_1.h"
#include "L06-device-features/DeviceFeatures/Haptics/Haptics_EvisionSettings.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_BraskSettings.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_EvisionSettings.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_6.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_9.h"
#include "L06-device-features/DeviceFeatures/Lightings/TessoraSettings.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionsSettings.h"
#include "L06-device-features/DeviceFeatures/ModTap/ModTap_Vorlan.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Vorlan.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MouseSettings_v0_3_6.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactiveSettings.h"
#include "L06-device-features/DeviceFeatures/OsSwitcher/OsSwitcher_Vorlan.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCD_VorlanSettings_v0_3_11_1.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSoundSettings.h"
#include "L06-device-features/DeviceFeatures/SpecialLightColor/SpecialLightColorSettings.h"
#include "Settings/StoredSettingsSchemas.h"

#include <utility>

void registerProfileSettingsSchemas()
{
    static bool added = false;
    if (std::exchange(added, true))
        return;
    using Category = Settings::Category;
    using S = StoredSettingsSchemas;
    S::add(Category::Actions, S::of<ActionsSettings_v0_3_11_1>()); // chip-vendor devices
    S::add(Category::Actions, S::of<ActionsSettings>());           // gaming-brand devices
    S::add(Category::Lightings, S::of<LightingsSettings_v0_3_9>());
    S::add(Category::Lightings, S::of<LightingsSettings_v0_3_6>());
    S::add(Category::Lightings, S::of<TessoraSettings>());
    S::add(Category::SideLightings, S::of<LightingsSettings_v0_3_9>());
    S::add(Category::MousePerfomance, MousePerformance_Evision::storedSettingsSchema());
    S::add(Category::MousePerfomance, MousePerformance_Vorlan::storedSettingsSchema());
    S::add(Category::MousePerfomance, S::of<MouseSettings_v0_3_6>());
    S::add(Category::KeyboardPerformance, KeyboardPerformance_Evision::storedSettingsSchema());
    S::add(Category::HwProfiles, S::of<HwProfiles_EvisionSettings>());
    S::add(Category::HwProfiles, S::of<HwProfiles_BraskSettings>());
    S::add(Category::Display, S::of<DeviceDisplaySettings_v0_3_8_1>());
    S::add(Category::Haptics, S::of<Haptics_EvisionSettings>());
    S::add(Category::SOCD, S::of<SOCD_VorlanSettings_v0_3_11_1>());
    S::add(Category::ModTap, ModTap_Vorlan::storedSettingsSchema());
    S::add(Category::SpecialLightColor, S::of<SpecialLightColorSettings>());
    S::add(Category::KeyboardSound, S::of<KeyboardSoundSettings>());
    S::add(Category::MusicReactive, S::of<MusicReactiveSettings>());
    S::add(Category::OsSwitcher, OsSwitcher_Vorlan::storedSettingsSchema());
}
