#pragma once

// The information texts that a catalogue entry can have the interface show:
// one beside the device, one on its panel. The catalogue names them by these
// enumerator names ("deviceText", "panelText"), and the information-texts schema
// allows exactly these names, so a new enumerator is accepted at once. No instances.

#include <QObject>

class DeviceInfoTextTypes
{
    Q_GADGET
public:
    enum DeviceTextType : int {
        NoDeviceText = 0,
        ConnectDeviceForConfiguration = 1,
    };
    Q_ENUM(DeviceTextType)

    enum PanelTextType : int {
        NoPanelText = 0,
        UseUSBCableForConfiguration = 1,
        FirmwareUpdateAvailable = 2,
    };
    Q_ENUM(PanelTextType)

    DeviceInfoTextTypes() = delete;
};
