#pragma once

// The fixed texts a catalogue entry has the interface show for a device it can
// show but not configure: one in place of the control panel's screens
// (panelText) and one over the device picture (deviceText). Each is chosen by
// enumerator name and may carry arguments for its placeholders:
//
//   {"panelText": "FirmwareUpdateAvailable", "panelTextArgs": ["K75"],
//    "deviceText": "ConnectDeviceForConfiguration", "deviceTextArgs": ["B7"]}
//
// The texts are translated in the context "DeviceInfoText" at every read, so a
// language switch shows at the next read. Needs nothing from the device:
// available from its construction.

#include "L05-device-features-base/IDeviceFeature.h"

#include <QList>
#include <QStringList>

#include <any>

class DeviceInfoText : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(QString panelText READ panelText CONSTANT)
    Q_PROPERTY(QString deviceText READ deviceText CONSTANT)

public:
    // The catalogue names these; the information-texts schema allows exactly
    // their names, so a new enumerator is accepted there at once.
    enum PanelTextType : int {
        NoPanelText = 0,
        UseUSBCableForConfiguration = 1,
        FirmwareUpdateAvailable = 2,
    };
    Q_ENUM(PanelTextType)

    enum DeviceTextType : int {
        NoDeviceText = 0,
        ConnectDeviceForConfiguration = 1,
    };
    Q_ENUM(DeviceTextType)

    // Throws for a text name that is no enumerator of its type.
    DeviceInfoText(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                   const QList<std::any>& transports = {});
    ~DeviceInfoText() override;

    QStringList names() const override;

    // Empty without a text; placeholders without an argument stay as they are,
    // and the arguments are put in as they are, in one pass.
    QString panelText() const;
    QString deviceText() const;

private:
    int m_panelTextType = NoPanelText;
    QStringList m_panelTextArgs;
    int m_deviceTextType = NoDeviceText;
    QStringList m_deviceTextArgs;
};
