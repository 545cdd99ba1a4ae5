#pragma once

// The firmware update of the maker's RZ keyboards and dongles, in two stages
// (FwUpdate_TwoStage):
//
// - running firmware (the raw feature endpoint): the 8-byte entry packet (0x7F,
//   the guard, the check byte) restarts the device into its bootloader, found
//   again under its own product id;
// - bootloader: the image without its last 64 bytes is the body, sent through
//   RZ::Bootloader 64 bytes every 5 ms; the last 64 bytes are the closing
//   block, after which the device checks the image and starts it. The closing
//   block goes out only once the whole body was sent: a body that failed never
//   has the device start what it holds.
//
// Progress counts the body against the whole image, so it tops below 100. An
// image must be longer than its closing block, in both stages.

#include "L03-transport/TransportUsbHidFeature.h"
#include "L04-protocol/RZ/Bootloader.h"
#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_TwoStage.h"

using FwUpdate_RZBase = FwUpdate_TwoStage<RZ::Bootloader, TransportUsbHidFeature>;

class FwUpdate_RZ : public FwUpdate_RZBase
{
    Q_OBJECT

public:
    FwUpdate_RZ(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                const QList<std::any>& transports);
    ~FwUpdate_RZ() override;

    QStringList names() const override;
    QString bootloaderType() const override;

protected:
    QByteArray entryPacket() const override;
    void flash(const QByteArray& image) override;
};
