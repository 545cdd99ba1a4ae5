#pragma once

// The firmware update of the maker's RZ keyboards and dongles, in two stages on
// the catalogue entries of one device:
//
// - running firmware ("bootloaderMode" false, the raw feature endpoint): once
//   the image can be had and checks out, the 8-byte entry packet (0x7F, the
//   guard, the check byte) restarts the device into its bootloader, found again
//   under its own product id;
// - bootloader ("bootloaderMode" true): the image without its last 64 bytes is
//   the body, sent through RZ::Bootloader 64 bytes every 5 ms; the last 64 bytes
//   are the closing block, after which the device checks the image and starts
//   it. The closing block goes out only once the whole body was sent: a body
//   that failed never has the device start what it holds.
//
// Progress counts the body against the whole image, so it tops below 100. An
// image must be longer than its closing block, in both stages.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QList>

#include <any>

class TransportUsbHidFeature;
namespace RZ {
class Bootloader;
}

class FwUpdate_RZ : public IFwUpdate
{
    Q_OBJECT

public:
    // Throws std::bad_optional_access when the transports lack the stage's
    // endpoint: the raw feature transport, or the bootloader in bootloader mode.
    FwUpdate_RZ(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                const QList<std::any>& transports);
    ~FwUpdate_RZ() override;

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

    std::shared_ptr<TransportUsbHidFeature> m_transport;
    std::shared_ptr<RZ::Bootloader> m_bootloader;
};
