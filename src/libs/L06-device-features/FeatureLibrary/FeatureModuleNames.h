#pragma once

// The module names under which the source files of the feature library log,
// one per source file: the name of the class the file implements, spelled as
// the class (interfaces with their I, implementations with their vendor, brand
// or product suffix). A file starts with, for example,
//
//   LOG_MODULE(FeatureModuleNames::kLightings_Brask);
//
// Two names are not class names: the file of DeviceTime_Evision logs as
// "DeviceTime", which is also what its messages call the feature, and the
// feature helper functions (the search for the chip-vendor memory among others)
// log as "FeatureHelpers".

namespace FeatureModuleNames {

inline constexpr char kActionConfiguration_Brask[] = "ActionConfiguration_Brask";
inline constexpr char kActionConfiguration_Evision[] = "ActionConfiguration_Evision";
inline constexpr char kActionData[] = "ActionData";
inline constexpr char kAudioLoopbackSource[] = "AudioLoopbackSource";
inline constexpr char kAudioLoopbackSourceWinImpl[] = "AudioLoopbackSourceWinImpl";
inline constexpr char kAudioSpectrumService[] = "AudioSpectrumService";
inline constexpr char kBasicInfo_Vorlan[] = "BasicInfo_Vorlan";
inline constexpr char kBraskDeviceMode[] = "BraskDeviceMode";
inline constexpr char kDeviceBattery_Brask[] = "DeviceBattery_Brask";
inline constexpr char kDeviceBattery_Evision[] = "DeviceBattery_Evision";
inline constexpr char kDeviceDisplay_Evision[] = "DeviceDisplay_Evision";
inline constexpr char kDeviceDisplay_Stub[] = "DeviceDisplay_Stub";
inline constexpr char kDeviceInfo[] = "DeviceInfo";
inline constexpr char kDeviceInfoText[] = "DeviceInfoText";
inline constexpr char kDeviceSleepMode_Brask[] = "DeviceSleepMode_Brask";
inline constexpr char kDeviceSleepMode_Evision[] = "DeviceSleepMode_Evision";
inline constexpr char kDeviceTime_Evision[] = "DeviceTime";
inline constexpr char kDeviceUid_Evision[] = "DeviceUid_Evision";
inline constexpr char kDeviceUid_Stub[] = "DeviceUid_Stub";
inline constexpr char kEventsMonitor_Brask[] = "EventsMonitor_Brask";
inline constexpr char kEventsMonitor_Evision[] = "EventsMonitor_Evision";
inline constexpr char kEventsMonitor_System[] = "EventsMonitor_System";
inline constexpr char kFeatureBase[] = "FeatureBase";
inline constexpr char kFeatureHelpers[] = "FeatureHelpers";
inline constexpr char kFwUpdate_External[] = "FwUpdate_External";
inline constexpr char kFwUpdate_External_N47_Wired[] = "FwUpdate_External_N47_Wired";
inline constexpr char kFwUpdate_NXP[] = "FwUpdate_NXP";
inline constexpr char kFwUpdate_Nordic[] = "FwUpdate_Nordic";
inline constexpr char kFwUpdate_Nordic_Zazidi[] = "FwUpdate_Nordic_Zazidi";
inline constexpr char kFwUpdate_Realtek[] = "FwUpdate_Realtek";
inline constexpr char kFwUpdate_RZ[] = "FwUpdate_RZ";
inline constexpr char kFwUpdate_Sonix[] = "FwUpdate_Sonix";
inline constexpr char kFwUpdate_Telink[] = "FwUpdate_Telink";
inline constexpr char kFwUpdate_WCH[] = "FwUpdate_WCH";
inline constexpr char kFwUpdate_Wireless[] = "FwUpdate_Wireless";
inline constexpr char kHaptics_Evision[] = "Haptics_Evision";
inline constexpr char kHideDevice[] = "HideDevice";
inline constexpr char kHwProfiles_Brask[] = "HwProfiles_Brask";
inline constexpr char kHwProfiles_Evision[] = "HwProfiles_Evision";
inline constexpr char kIActionConfiguration[] = "IActionConfiguration";
inline constexpr char kIDeviceBattery[] = "IDeviceBattery";
inline constexpr char kIDeviceDisplay[] = "IDeviceDisplay";
inline constexpr char kIDeviceSleepMode[] = "IDeviceSleepMode";
inline constexpr char kIEventsMonitor[] = "IEventsMonitor";
inline constexpr char kIFwUpdate[] = "IFwUpdate";
inline constexpr char kIHaptics[] = "IHaptics";
inline constexpr char kIHwProfiles[] = "IHwProfiles";
inline constexpr char kIKeyboardPerformance[] = "IKeyboardPerformance";
inline constexpr char kILightings[] = "ILightings";
inline constexpr char kIMousePerformance[] = "IMousePerformance";
inline constexpr char kIMusicReactive[] = "IMusicReactive";
inline constexpr char kIPairing[] = "IPairing";
inline constexpr char kKeyboardPerformance_Evision[] = "KeyboardPerformance_Evision";
inline constexpr char kKeyboardSound_Vorlan[] = "KeyboardSound_Vorlan";
inline constexpr char kLightings_Brask[] = "Lightings_Brask";
inline constexpr char kLightings_Evision[] = "Lightings_Evision";
inline constexpr char kLightings_Evision_Base[] = "Lightings_Evision_Base";
inline constexpr char kLightings_Evision_Remaps[] = "Lightings_Evision_Remaps";
inline constexpr char kLightingsSettings_v0_3_9[] = "LightingsSettings_v0_3_9";
inline constexpr char kLightings_QmlAdapter[] = "Lightings_QmlAdapter";
inline constexpr char kLightings_Stub[] = "Lightings_Stub";
inline constexpr char kLightings_Tessora[] = "Lightings_Tessora";
inline constexpr char kModTap_Vorlan[] = "ModTap_Vorlan";
inline constexpr char kMousePerformance_Brask[] = "MousePerformance_Brask";
inline constexpr char kMousePerformance_Evision[] = "MousePerformance_Evision";
inline constexpr char kMousePerformance_Vorlan[] = "MousePerformance_Vorlan";
inline constexpr char kMusicReactive_Evision[] = "MusicReactive_Evision";
inline constexpr char kMusicReactive_Stub[] = "MusicReactive_Stub";
inline constexpr char kOsSwitcher_Vorlan[] = "OsSwitcher_Vorlan";
inline constexpr char kPairing_Dongle_Brask[] = "Pairing_Dongle_Brask";
inline constexpr char kPairing_Dongle_Evision[] = "Pairing_Dongle_Evision";
inline constexpr char kPairing_Wireless_Brask[] = "Pairing_Wireless_Brask";
inline constexpr char kPairing_Wireless_Evision[] = "Pairing_Wireless_Evision";
inline constexpr char kSideLightings_Evision[] = "SideLightings_Evision";
inline constexpr char kSOCD_Vorlan[] = "SOCD_Vorlan";
inline constexpr char kSpecialLightColor_Vorlan[] = "SpecialLightColor_Vorlan";

} // namespace FeatureModuleNames
