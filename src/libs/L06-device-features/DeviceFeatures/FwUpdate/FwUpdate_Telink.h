#pragma once

// The firmware update of devices with a Telink chip, in place on the running
// device: its catalogue entry lists a Telink OTA endpoint beside its own, and
// updateFirmware sends the model's ".bin" image through the bootloader client
// built for it. The device takes the image once the End command arrives,
// restarts with it and comes back as a new entry, which shows whether it runs
// the new version (IFwUpdate); until then the update state stays on, for
// IFwUpdate::kRestartDeadline at most.
//
// The image is checked before anything is sent: 1 byte to 1 MiB (record
// indexes are 16 bits). A refused image, a failed step or a cancelled transfer
// end the update state with updateFailed.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QList>

#include <any>

namespace Telink {
class Bootloader;
}

class FwUpdate_Telink : public IFwUpdate
{
    Q_OBJECT

public:
    // Throws std::bad_optional_access when the transports hold no Telink bootloader client.
    FwUpdate_Telink(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                    const QList<std::any>& transports);
    ~FwUpdate_Telink() override;

    QStringList names() const override;
    Q_INVOKABLE void updateFirmware() override;
    QString bootloaderType() const override;
    bool forceUpdateAvailable() const override;

protected:
    QString imageProblem(const QByteArray& image) const override;

private:
    std::shared_ptr<Telink::Bootloader> m_bootloader;
};
