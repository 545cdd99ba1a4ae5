#pragma once

// The firmware update of devices with a WCH HID bootloader, in two stages
// (FwUpdate_TwoStage):
//
// - running firmware (a raw vendor endpoint): the 64-byte entry report (04 06
//   and the guard) restarts the device into its bootloader, found again as
//   0x1A86:...;
// - bootloader: the image is erased, written, verified, committed and started
//   by WCH::Bootloader. On success the device leaves, and the entry it comes
//   back as shows whether it runs the new image (IFwUpdate); the feature stays
//   in its update until its device is removed, for IFwUpdate::kRestartDeadline
//   at most.
//
// An image of 1 to 65,536 bytes is accepted, in both stages, so a bad one never
// sends the device into its bootloader nor erases it.

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/WCH/Bootloader.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_TwoStage.h"

using FwUpdate_WCHBase = FwUpdate_TwoStage<WCH::Bootloader, TransportUsbHid>;

class FwUpdate_WCH : public FwUpdate_WCHBase
{
    Q_OBJECT

public:
    FwUpdate_WCH(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                 const QList<std::any>& transports);
    ~FwUpdate_WCH() override;

    QStringList names() const override;
    QString bootloaderType() const override;

protected:
    QByteArray entryPacket() const override;
    void flash(const QByteArray& image) override;
};
