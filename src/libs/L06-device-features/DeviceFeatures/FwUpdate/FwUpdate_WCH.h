#pragma once

// The firmware update of devices with a WCH HID bootloader, in two stages on two
// catalogue entries of one device:
//
// - running firmware ("bootloaderMode" false, a raw vendor endpoint): once the
//   image can be had and checks out, the 64-byte entry report (04 06 and the
//   guard) restarts the device into its bootloader, found again as 0x1A86:...;
// - bootloader ("bootloaderMode" true): the image is erased, written, verified,
//   committed and started by WCH::Bootloader. On success the device leaves and
//   comes back running the new image; the feature stays in its update until its
//   device is removed.
//
// An image of 1 to 65,536 bytes is accepted, in both stages, so a bad one never
// sends the device into its bootloader nor erases it.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QList>

#include <any>

class TransportUsbHid;
namespace WCH {
class Bootloader;
}

class FwUpdate_WCH : public IFwUpdate
{
    Q_OBJECT

public:
    // Throws std::bad_optional_access when the transports lack the stage's
    // endpoint: the raw transport, or the bootloader in bootloader mode.
    FwUpdate_WCH(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                 const QList<std::any>& transports);
    ~FwUpdate_WCH() override;

    QStringList names() const override;
    Q_INVOKABLE void updateFirmware() override;
    QString bootloaderType() const override;
    bool bootloaderModeNeeded() const override;
    bool inoperableInBootloaderMode() const override;
    bool forceUpdateAvailable() const override;

protected:
    QString imageProblem(const QByteArray& image) const override;

private:
    void flash(const QByteArray& image);

    std::shared_ptr<TransportUsbHid> m_transport;
    std::shared_ptr<WCH::Bootloader> m_bootloader;
};
