#pragma once

// The firmware update of keyboards whose microcontroller runs NXP's MCU
// bootloader, in two stages on two catalogue entries of one device:
//
// - running firmware ("bootloaderMode" false): once the image can be had,
//   configuration table 0x00 with the payload 01 (offset 0, checksummed)
//   restarts the device into its bootloader, where it is found again under its
//   bootloader identity. The write is not awaited: the device may leave before
//   it answers;
// - bootloader ("bootloaderMode" true): NXP::Bootloader writes the image and,
//   only when all of it was taken, restarts the device into it. A failure ends
//   the update with updateFailed and leaves the device in its bootloader.
//
// An image that is empty or larger than the region the bootloader erases is
// refused in both stages, before the table is written and before anything is
// erased.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QList>

#include <any>

namespace Evision {
class IMemory;
}
namespace NXP {
class Bootloader;
}

class FwUpdate_NXP : public IFwUpdate
{
    Q_OBJECT

public:
    static constexpr quint8 kEnterBootloaderTable = 0x00;
    static constexpr char kEnterBootloaderPayload = 0x01;

    // Throws std::bad_optional_access when the transports lack the stage's
    // client: the configuration memory, or the bootloader in bootloader mode.
    FwUpdate_NXP(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                 const QList<std::any>& transports);
    ~FwUpdate_NXP() override;

    QStringList names() const override;
    Q_INVOKABLE void updateFirmware() override;
    QString bootloaderType() const override;
    bool bootloaderModeNeeded() const override;
    bool inoperableInBootloaderMode() const override;
    bool forceUpdateAvailable() const override;

protected:
    QString imageProblem(const QByteArray& image) const override;

private:
    void enterBootloader();
    void flash(const QByteArray& image);

    std::shared_ptr<Evision::IMemory> m_memory;
    std::shared_ptr<NXP::Bootloader> m_bootloader;
};
