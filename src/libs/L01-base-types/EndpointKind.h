#pragma once

// The seventeen kinds of catalogue transport, with the name and the catalogue
// "type" text of each. The order is the catalogue's and the order of the
// EndpointSpec variant; this table is the only place that spells them.

#include <QString>

#include <array>
#include <optional>

enum class EndpointKind : int {
    UsbEndpointRaw,
    UsbEndpointRawFeature,
    UsbEndpointRawNordic,
    UsbEndpointVorlan,
    UsbEndpointVorlanSync,
    UsbEndpointPair,
    UsbEndpointBootloaderSonix,
    UsbEndpointBootloaderWireless,
    UsbEndpointBrask,
    UsbEndpointBraskActions,
    UsbEndpointBootloaderTelink,
    UsbEndpointBootloaderTelinkLong,
    UsbEndpointBootloaderRealtek,
    UsbEndpointBootloaderNXP,
    UsbEndpointBootloaderWCH,
    UsbEndpointBootloaderRZ,
    ComNordicEndpoint,
};

// Whether a kind's text shows its fields or only its name.
enum class EndpointTextForm { Full, Name };

struct EndpointKindInfo
{
    EndpointKind kind;
    const char* name;     // the kind's name, as its text form shows it
    const char* typeText; // the catalogue's "type" text
    EndpointTextForm textForm;
};

inline constexpr std::array<EndpointKindInfo, 17> kEndpointKinds{{
    {EndpointKind::UsbEndpointRaw, "UsbEndpointRaw", "usb-endpoint-raw", EndpointTextForm::Full},
    {EndpointKind::UsbEndpointRawFeature, "UsbEndpointRawFeature", "usb-endpoint-raw-feature", EndpointTextForm::Full},
    {EndpointKind::UsbEndpointRawNordic, "UsbEndpointRawNordic", "usb-endpoint-raw-nordic", EndpointTextForm::Full},
    {EndpointKind::UsbEndpointVorlan, "UsbEndpointVorlan", "usb-endpoint-vorlan", EndpointTextForm::Full},
    {EndpointKind::UsbEndpointVorlanSync, "UsbEndpointVorlanSync", "usb-endpoint-vorlan-sync", EndpointTextForm::Full},
    {EndpointKind::UsbEndpointPair, "UsbEndpointPair", "usb-endpoint-pair", EndpointTextForm::Full},
    {EndpointKind::UsbEndpointBootloaderSonix, "UsbEndpointBootloaderSonix", "usb-endpoint-bootloader-sonix",
     EndpointTextForm::Full},
    {EndpointKind::UsbEndpointBootloaderWireless, "UsbEndpointBootloaderWireless", "usb-endpoint-bootloader-wireless",
     EndpointTextForm::Full},
    {EndpointKind::UsbEndpointBrask, "UsbEndpointBrask", "usb-endpoint-brask", EndpointTextForm::Full},
    {EndpointKind::UsbEndpointBraskActions, "UsbEndpointBraskActions", "usb-endpoint-brask-actions",
     EndpointTextForm::Full},
    {EndpointKind::UsbEndpointBootloaderTelink, "UsbEndpointBootloaderTelink", "usb-endpoint-bootloader-telink",
     EndpointTextForm::Name},
    {EndpointKind::UsbEndpointBootloaderTelinkLong, "UsbEndpointBootloaderTelinkLong",
     "usb-endpoint-bootloader-telink-long", EndpointTextForm::Name},
    {EndpointKind::UsbEndpointBootloaderRealtek, "UsbEndpointBootloaderRealtek", "usb-endpoint-bootloader-realtek",
     EndpointTextForm::Name},
    {EndpointKind::UsbEndpointBootloaderNXP, "UsbEndpointBootloaderNXP", "usb-endpoint-bootloader-nxp",
     EndpointTextForm::Full},
    {EndpointKind::UsbEndpointBootloaderWCH, "UsbEndpointBootloaderWCH", "usb-endpoint-bootloader-wch",
     EndpointTextForm::Full},
    {EndpointKind::UsbEndpointBootloaderRZ, "UsbEndpointBootloaderRZ", "usb-endpoint-bootloader-rz",
     EndpointTextForm::Full},
    {EndpointKind::ComNordicEndpoint, "ComNordicEndpoint", "com-bootloader-nordic", EndpointTextForm::Name},
}};

constexpr const EndpointKindInfo& endpointKindInfo(EndpointKind kind)
{
    return kEndpointKinds[static_cast<std::size_t>(kind)];
}

constexpr bool isUsbEndpointKind(EndpointKind kind) { return kind != EndpointKind::ComNordicEndpoint; }

// The kind that a catalogue "type" text names (exact, case-sensitive), if any.
std::optional<EndpointKind> endpointKindFromType(const QString& typeText);
