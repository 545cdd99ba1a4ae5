#pragma once

// The firmware update of devices with a Realtek chip, in place: the running
// device's catalogue entry lists the Realtek update endpoint beside its own (an
// old firmware's entry lists that endpoint alone, inoperable), and
// updateFirmware writes the model's ".bin" image through the bootloader client
// built for it. The device takes the image with the repeated last packet,
// restarts with it and comes back as a new entry, which shows whether it runs
// the new version (IFwUpdate); until then the update state stays on, with the
// progress at 100, for IFwUpdate::kRestartDeadline at most.
//
// The image is checked before anything is sent: at least one 56-byte packet.
// A refused image, a failed request or a cancelled transfer end the update
// state with updateFailed.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QList>

#include <any>

namespace Realtek {
class Bootloader;
}

class FwUpdate_Realtek : public IFwUpdate
{
    Q_OBJECT

public:
    // Throws std::bad_optional_access when the transports hold no Realtek bootloader client.
    FwUpdate_Realtek(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                     const QList<std::any>& transports);
    ~FwUpdate_Realtek() override;

    QStringList names() const override;
    Q_INVOKABLE void updateFirmware() override;
    QString bootloaderType() const override;
    bool forceUpdateAvailable() const override;

protected:
    QString imageProblem(const QByteArray& image) const override;

private:
    std::shared_ptr<Realtek::Bootloader> m_bootloader;
};
