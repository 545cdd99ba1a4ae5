#pragma once

// The firmware update of keyboards, and one mouse, whose chip carries a Sonix
// bootloader, through the chip vendor's bootloader client. One updateFirmware
// sends the whole sequence, on the running device's boot interface as on the
// chip's own bootloader identity:
//
//   "Preboot"              0x5AA555AA  0x013300FF  0
//   "Boot to bootloader"   0x5AA555AA  0xCC3300FF  0
//   "Initializing device"  0x55AA01    0           0
//   "Preparing for flash"  0x55AA05    0           image length / 64 (whole blocks)
//   "Flashing"             the image in 64-byte packets
//   "Reboot"               0x55AA07    0           0, only when every step succeeded
//
// All five steps are queued at once and judged together: a failed step does not
// stop the later ones, it only keeps the restart into the new image from going
// out. An empty image is refused before anything is sent.
//
// forceUpdateAvailable: on the bootloader identity ("deviceType" "Bootloader"),
// or anywhere with --allow-force-fw-update. The model list is the base's, with
// its change signal: a firmware screen made before the update index arrived
// shows the models once it is there.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QList>

#include <any>

namespace Evision {
class Bootloader;
}

class FwUpdate_Sonix : public IFwUpdate
{
    Q_OBJECT

public:
    static constexpr int kBlockSize = 64;
    static constexpr quint32 kPrebootParam = 0x013300FF;
    static constexpr quint32 kBootParam = 0xCC3300FF;

    // Throws when the transports hold no chip-vendor bootloader client.
    FwUpdate_Sonix(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                   const QList<std::any>& transports);
    ~FwUpdate_Sonix() override;

    QStringList names() const override;
    Q_INVOKABLE void updateFirmware() override;
    QString bootloaderType() const override;
    bool forceUpdateAvailable() const override;

protected:
    QString imageProblem(const QByteArray& image) const override;

private:
    void flash(const QByteArray& image);

    std::shared_ptr<Evision::Bootloader> m_bootloader;
};
