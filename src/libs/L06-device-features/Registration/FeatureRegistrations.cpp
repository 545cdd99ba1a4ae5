#include "L06-device-features/Registration/FeatureRegistrations.h"

#include "L06-device-features/DeviceFeatures/BasicInfo/BasicInfo_Vorlan.h"
#include "L06-device-features/DeviceFeatures/DeviceInfo/DeviceInfo.h"
#include "L06-device-features/DeviceFeatures/DeviceInfo/DeviceInfoText.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DeviceUid_Stub.h"
#include "L06-device-features/DeviceFeatures/HideDevice/HideDevice.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Sonix.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Wireless.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_NXP.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Nordic.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_WCH.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_RZ.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Telink.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Realtek.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_External.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_External_N47_Wired.h"
#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Brask.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Brask.h"
#include "L06-device-features/DeviceFeatures/DeviceTime/DeviceTime_Evision.h"
#include "L06-device-features/DeviceFeatures/Haptics/Haptics_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceUid/DeviceUid_Evision.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Evision.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Evision.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Wireless_Evision.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Brask.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Wireless_Brask.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/SideLightings_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_QmlAdapter.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Stub.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Vorlan.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Brask.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Brask.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Tessora.h"
#include "L06-device-features/DeviceFeatures/SpecialLightColor/SpecialLightColor_Vorlan.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCD_Vorlan.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactive_Evision.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactive_Stub.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/ModTap/ModTap_Vorlan.h"
#include "L06-device-features/DeviceFeatures/OsSwitcher/OsSwitcher_Vorlan.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSound_Vorlan.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Evision.h"
#include "L06-device-features/DeviceFeatures/DeviceDisplay/DeviceDisplay_Stub.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Brask.h"
#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Brask.h"
#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Brask.h"
#include "L06-device-features/Schemas/FeatureSchemas.h"

namespace {

// The DPI slot limits of the mouse families, which their classes also report.
constexpr int kDpiSlotLimitEvision = 4;
constexpr int kDpiSlotLimitBrask = 5;
static_assert(MousePerformance_Evision::kSlotLimit == kDpiSlotLimitEvision);
static_assert(MousePerformance_Vorlan::kSlotLimit == kDpiSlotLimitEvision);
static_assert(MousePerformance_Brask::kSlotLimit == kDpiSlotLimitBrask);

// Constants rather than objects, so the table is whole whenever it is first asked for.
constexpr std::nullptr_t notBuilt = nullptr;
constexpr std::nullptr_t noSchema = nullptr;

constexpr auto lighting = &FeatureSchemas::lighting;
constexpr auto deviceInformation = &FeatureSchemas::deviceInformation;
constexpr auto battery = &FeatureSchemas::battery;
constexpr auto keyboardPerformance = &FeatureSchemas::keyboardPerformance;
constexpr auto sleepMode = &FeatureSchemas::sleepMode;
constexpr auto haptics = &FeatureSchemas::haptics;
constexpr auto keySounds = &FeatureSchemas::keySounds;
constexpr auto hiding = &FeatureSchemas::hiding;

std::shared_ptr<UtilsQt::JsonValidator::Root> mousePerformanceEvision()
{
    return FeatureSchemas::mousePerformance(kDpiSlotLimitEvision);
}

std::shared_ptr<UtilsQt::JsonValidator::Root> mousePerformanceBrask()
{
    return FeatureSchemas::mousePerformance(kDpiSlotLimitBrask);
}

std::shared_ptr<UtilsQt::JsonValidator::Root> informationTexts()
{
    return FeatureSchemas::informationTexts(QMetaEnum::fromType<DeviceInfoText::DeviceTextType>(),
                                            QMetaEnum::fromType<DeviceInfoText::PanelTextType>());
}

} // namespace

const QList<FeatureRegistration>& featureRegistrations()
{
    static const QList<FeatureRegistration> rows{
        /*  1 */ {{"IActionConfiguration", "ActionConfiguration_Evision"}, creatorOf<ActionConfiguration_Evision>(), noSchema},
        /*  2 */ {{"ILightings", "Lightings_Evision"}, creatorOf<Lightings_Evision>(), lighting},
        /*  3 */ {{"ILightings", "SideLightings_Evision"}, creatorOf<SideLightings_Evision>(), lighting},
        /*  4 */ {{"ILightings", "Lightings_Stub"}, creatorOf<Lightings_Stub>(), lighting},
        /*  5 */ {{"Lightings_QmlAdapter"}, creatorOf<Lightings_QmlAdapter>(), noSchema},
        /*  6 */ {{"IEventsMonitor", "EventsMonitor_Evision"}, creatorOf<EventsMonitor_Evision>(), noSchema},
        /*  7 */ {{"IDeviceInfo", "DeviceInfo"}, creatorOf<DeviceInfo>(), deviceInformation},
        /*  8 */ {{"IDeviceUid", "DeviceUid_Evision"}, creatorOf<DeviceUid_Evision>(), noSchema},
        /*  9 */ {{"IDeviceUid", "DeviceUid_Stub"}, creatorOf<DeviceUid_Stub>(), noSchema},
        /* 10 */ {{"IFwUpdate", "FwUpdate_Telink"}, creatorOf<FwUpdate_Telink>(), noSchema},
        /* 11 */ {{"IFwUpdate", "FwUpdate_Realtek"}, creatorOf<FwUpdate_Realtek>(), noSchema},
        /* 12 */ {{"IFwUpdate", "FwUpdate_Sonix"}, creatorOf<FwUpdate_Sonix>(), noSchema},
        /* 13 */ {{"IFwUpdate", "FwUpdate_Wireless"}, creatorOf<FwUpdate_Wireless>(), noSchema},
        /* 14 */ {{"IFwUpdate", "FwUpdate_NXP"}, creatorOf<FwUpdate_NXP>(), noSchema},
        /* 15 */ {{"IDeviceBattery", "DeviceBattery_Evision"}, creatorOf<DeviceBattery_Evision>(), battery},
        /* 16 */ {{"IPairing", "IPairing_Wireless", "Pairing_Wireless_Evision"}, creatorOf<Pairing_Wireless_Evision>(), noSchema},
        /* 17 */ {{"IPairing", "IPairing_Dongle", "Pairing_Dongle_Evision"}, creatorOf<Pairing_Dongle_Evision>(), noSchema},
        /* 18 */ {{"IMousePerformance", "MousePerformance_Evision"}, creatorOf<MousePerformance_Evision>(), &mousePerformanceEvision},
        /* 19 */ {{"IKeyboardPerformance", "KeyboardPerformance_Evision"}, creatorOf<KeyboardPerformance_Evision>(), keyboardPerformance},
        /* 20 */ {{"IDeviceSleepMode", "DeviceSleepMode_Evision"}, creatorOf<DeviceSleepMode_Evision>(), sleepMode},
        /* 21 */ {{"DeviceTime_Evision"}, creatorOf<DeviceTime_Evision>(), noSchema},
        /* 22 */ {{"IHwProfiles", "HwProfiles_Evision"}, creatorOf<HwProfiles_Evision>(), noSchema},
        /* 23 */ {{"IDeviceDisplay", "DeviceDisplay_Evision"}, creatorOf<DeviceDisplay_Evision>(), noSchema},
        /* 24 */ {{"IDeviceDisplay", "DeviceDisplay_Stub"}, creatorWithoutProtocolObjects<DeviceDisplay_Stub>(), noSchema},
        /* 25 */ {{"IHaptics", "Haptics_Evision"}, creatorOf<Haptics_Evision>(), haptics},
        /* 26 */ {{"IMusicReactive", "MusicReactive_Evision"}, creatorOf<MusicReactive_Evision>(), noSchema},
        /* 27 */ {{"IMusicReactive", "MusicReactive_Stub"}, creatorWithoutProtocolObjects<MusicReactive_Stub>(), noSchema},
        /* 28 */ {{"ILightings", "Lightings_Tessora"}, creatorOf<Lightings_Tessora>(), lighting},
        /* 29 */ {{"IFwUpdate", "FwUpdate_WCH"}, creatorOf<FwUpdate_WCH>(), noSchema},
        /* 30 */ {{"BraskDeviceMode"}, creatorOf<BraskDeviceMode>(), noSchema},
        /* 31 */ {{"ILightings", "Lightings_Brask"}, creatorOf<Lightings_Brask>(), lighting},
        /* 32 */ {{"IHwProfiles", "HwProfiles_Brask"}, creatorOf<HwProfiles_Brask>(), noSchema},
        /* 33 */ {{"IEventsMonitor", "EventsMonitor_Brask"}, creatorOf<EventsMonitor_Brask>(), noSchema},
        /* 34 */ {{"IActionConfiguration", "ActionConfiguration_Brask"}, creatorOf<ActionConfiguration_Brask>(), noSchema},
        /* 35 */ {{"IMousePerformance", "MousePerformance_Brask"}, creatorOf<MousePerformance_Brask>(), &mousePerformanceBrask},
        /* 36 */ {{"IPairing", "IPairing_Dongle", "Pairing_Dongle_Brask"}, creatorOf<Pairing_Dongle_Brask>(), noSchema},
        /* 37 */ {{"IPairing", "IPairing_Wireless", "Pairing_Wireless_Brask"}, creatorOf<Pairing_Wireless_Brask>(), noSchema},
        /* 38 */ {{"IDeviceBattery", "DeviceBattery_Brask"}, creatorOf<DeviceBattery_Brask>(), battery},
        /* 39 */ {{"IDeviceSleepMode", "DeviceSleepMode_Brask"}, creatorOf<DeviceSleepMode_Brask>(), sleepMode},
        /* 40 */ {{"IFwUpdate", "FwUpdate_Nordic_Brask"}, creatorOf<FwUpdate_Nordic_Brask>(), noSchema},
        /* 41 */ {{"IFwUpdate", "FwUpdate_Nordic_Zazidi"}, creatorOf<FwUpdate_Nordic_Zazidi>(), noSchema},
        /* 42 */ {{"BasicInfo_Vorlan"}, creatorOf<BasicInfo_Vorlan>(), noSchema},
        /* 43 */ {{"ModTap_Vorlan"}, creatorOf<ModTap_Vorlan>(), noSchema},
        /* 44 */ {{"IMousePerformance", "MousePerformance_Vorlan"}, creatorOf<MousePerformance_Vorlan>(), &mousePerformanceEvision},
        /* 45 */ {{"SOCD_Vorlan"}, creatorOf<SOCD_Vorlan>(), noSchema},
        /* 46 */ {{"SpecialLightColor_Vorlan"}, creatorOf<SpecialLightColor_Vorlan>(), noSchema},
        /* 47 */ {{"KeyboardSound_Vorlan"}, creatorOf<KeyboardSound_Vorlan>(), keySounds},
        /* 48 */ {{"OsSwitcher_Vorlan"}, creatorOf<OsSwitcher_Vorlan>(), noSchema},
        /* 49 */ {{"IFwUpdate", "FwUpdate_RZ"}, creatorOf<FwUpdate_RZ>(), noSchema},
        /* 50 */ {{"IFwUpdate", "FwUpdate_External"}, creatorWithoutProtocolObjects<FwUpdate_External>(), noSchema},
        /* 51 */ {{"IFwUpdate", "FwUpdate_External_N47_Wired"}, creatorOf<FwUpdate_External_N47_Wired>(), noSchema},
        /* 52 */ {{"HideDevice"}, creatorOf<HideDevice>(), hiding},
        /* 53 */ {{"DeviceInfoText"}, creatorOf<DeviceInfoText>(), &informationTexts},
    };
    return rows;
}
