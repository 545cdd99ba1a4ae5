#pragma once

// Test catalogue entries of the firmware families, shaped as the built-in ones
// but with a stand-in for the device information (the real one needs the layout
// files): "Info_Test" with the code name and device type given.

#include <QByteArray>

namespace FirmwareCatalogues {

// The K75 (its old firmware inoperable) and the Sonix chip's own bootloader.
inline const QByteArray kK75 = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4002"}}, "hwVersions": {"low": "0x0105"},
   "transports": [{"type": "usb-endpoint-bootloader-sonix", "data": {"interfaceNum": 0, "usagePage": "0x0001", "usage": "0x0006"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "K75", "deviceType": "Keyboard"}}, "FwUpdate_Sonix"]},
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4002"}}, "hwVersions": {"high": "0x0104"}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-bootloader-sonix", "data": {"interfaceNum": 0, "usagePage": "0x0001", "usage": "0x0006"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "K75", "deviceType": "Bootloader"}}, "FwUpdate_Sonix",
                {"name": "HideDevice", "config": {"hideOnNoFwUpdate": true}}]}
])";
inline const QByteArray kSonixBoot = R"([
  {"id": {"type": "usb", "data": {"vid": "0x0C45", "pid": "0x7040"}}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-bootloader-sonix", "data": {"interfaceNum": 0, "usagePage": "0x0001", "usage": "0x0006"}, "isOptional": true}],
   "features": [{"name": "Info_Test", "config": {"codeName": "SonixBoot", "deviceType": "Bootloader"}}, "FwUpdate_Sonix"]}
])";

// A wireless keyboard's running firmware and its bootloader identity.
inline const QByteArray kK87W = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4012"}}, "hwVersions": {"low": "0x0110"},
   "transports": [{"type": "usb-endpoint-vorlan", "data": {"interfaceNum": 2, "usagePage": "0xFF13", "usage": "0x0001", "maxBufferSize": 64}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "K87W", "deviceType": "Keyboard"}},
                {"name": "FwUpdate_Wireless", "config": {"bootloaderMode": false}}]},
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4013"}}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-bootloader-wireless", "data": {"interfaceNum": -1, "usagePage": "0x000C", "usage": "0x0001"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "K87W", "deviceType": "Bootloader"}},
                {"name": "FwUpdate_Wireless", "config": {"bootloaderMode": true, "ignoreVersion": true}}]}
])";

// The M3 mouse and its WCH bootloader identity.
inline const QByteArray kM3 = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4024"}},
   "transports": [{"type": "usb-endpoint-raw", "data": {"interfaceNum": 1, "usagePage": "0xFF60", "usage": "0x0061", "endpointIndex": 1}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "M3", "deviceType": "Mouse"}},
                {"name": "FwUpdate_WCH", "config": {"bootloaderMode": false}}]},
  {"id": {"type": "usb", "data": {"vid": "0x1A86", "pid": "0xE0E4"}}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-bootloader-wch", "data": {"interfaceNum": -1, "usagePage": "0xFF00", "usage": "0x0001"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "M3", "deviceType": "Bootloader"}},
                {"name": "FwUpdate_WCH", "config": {"bootloaderMode": true, "ignoreVersion": true}}]}
])";

// The R8 and its RZ bootloader identity.
inline const QByteArray kR8 = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4070"}}, "hwVersions": {"low": "0x0104"},
   "transports": [{"type": "usb-endpoint-raw-feature", "data": {"interfaceNum": 2, "usagePage": "0xFFFF", "usage": "0x0002"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "R8", "deviceType": "Mouse"}},
                {"name": "FwUpdate_RZ", "config": {"bootloaderMode": false}}]},
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4071"}}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-bootloader-rz", "data": {"interfaceNum": -1, "usagePage": "0xFF01", "usage": "0x0001"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "R8", "deviceType": "Bootloader"}},
                {"name": "FwUpdate_RZ", "config": {"bootloaderMode": true, "ignoreVersion": true}}]}
])";

// The V65's running firmware and its NXP bootloader identity.
inline const QByteArray kV65 = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4020"}}, "hwVersions": {"low": "0x0200"},
   "transports": [{"type": "usb-endpoint-vorlan-sync", "data": {"interfaceNum": 3, "usagePage": "0xFF14", "usage": "0x0001", "maxBufferSize": 64}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "V65", "deviceType": "Keyboard"}},
                {"name": "FwUpdate_NXP", "config": {"bootloaderMode": false}}]},
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4021"}}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-bootloader-nxp", "data": {"interfaceNum": -1, "usagePage": "0xFF00", "usage": "0x0001", "maxBufferSize": 36}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "V65", "deviceType": "Bootloader"}},
                {"name": "FwUpdate_NXP", "config": {"bootloaderMode": true, "ignoreVersion": true}}]}
])";

// T2 (short reports) and T3 (long reports) running with their OTA interface;
// P1 running with its update interface, and its old firmware that shows that
// interface alone.
inline const QByteArray kT2 = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4060"}},
   "transports": [{"type": "usb-endpoint-bootloader-telink", "data": {"interfaceNum": -1, "usagePage": "0xFF02", "usage": "0x0001"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "T2"}}, {"name": "FwUpdate_Telink", "config": {"bootloaderMode": false}}]}
])";
inline const QByteArray kT3 = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4061"}},
   "transports": [{"type": "usb-endpoint-bootloader-telink-long", "data": {"interfaceNum": -1, "usagePage": "0xFF02", "usage": "0x0002"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "T3"}}, {"name": "FwUpdate_Telink", "config": {"bootloaderMode": false}}]}
])";
inline const QByteArray kP1 = R"([
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4050"}}, "hwVersions": {"low": "0x0100"},
   "transports": [{"type": "usb-endpoint-bootloader-realtek", "data": {"interfaceNum": 2, "usagePage": "0xFF0B", "usage": "0x0104"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "P1"}}, {"name": "FwUpdate_Realtek", "config": {"bootloaderMode": false}}]},
  {"id": {"type": "usb", "data": {"vid": "0x3151", "pid": "0x4050"}}, "hwVersions": {"high": "0x00FF"}, "isInoperable": true,
   "transports": [{"type": "usb-endpoint-bootloader-realtek", "data": {"interfaceNum": 2, "usagePage": "0xFF0B", "usage": "0x0104"}}],
   "features": [{"name": "Info_Test", "config": {"codeName": "P1"}}, {"name": "FwUpdate_Realtek", "config": {"bootloaderMode": false}}]}
])";

} // namespace FirmwareCatalogues
