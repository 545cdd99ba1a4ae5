#pragma once

// The firmware update of the maker's wireless keyboards and dongles, in two
// stages on two catalogue entries of one device:
//
// - running firmware ("bootloaderMode" false): once the image can be had,
//   configuration table 0xEE (no payload) restarts the device into the chip
//   vendor's bootloader, where it is found again under its bootloader identity;
// - bootloader ("bootloaderMode" true): the file is the image followed by the
//   device's own checksum (4 bytes, little-endian), which the device checks:
//
//   "Initializing device"  0x55AA01  0        0
//   "Erase flash"          0x55AA02  0        0
//   "Preparing for flash"  0x55AA03  0x10000  image length / 64 (whole blocks)
//   "Flashing"             the image in 64-byte packets
//   "Checksum validating"  0x55AA04  0        the checksum
//   "Reboot"               0x55AA05  0        0, only when every step succeeded
//
// All five steps are queued at once and judged together, as on the Sonix
// bootloader. A file of 4 bytes or less is refused in both stages, before the
// table is written and before anything is erased.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QList>

#include <any>

namespace Evision {
class Bootloader;
class Memory;
}

class FwUpdate_Wireless : public IFwUpdate
{
    Q_OBJECT

public:
    static constexpr int kBlockSize = 64;
    static constexpr int kChecksumSize = 4;
    static constexpr quint8 kEnterBootloaderTable = 0xEE;
    static constexpr quint32 kCodeInit = 0x55AA01;
    static constexpr quint32 kCodeErase = 0x55AA02;
    static constexpr quint32 kCodePrepare = 0x55AA03;
    static constexpr quint32 kCodeVerify = 0x55AA04;
    static constexpr quint32 kCodeReboot = 0x55AA05;
    static constexpr quint32 kFlashBase = 0x10000;

    // Throws std::bad_optional_access when the transports lack the stage's
    // client: the configuration memory, or the bootloader in bootloader mode.
    FwUpdate_Wireless(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                      const QList<std::any>& transports);
    ~FwUpdate_Wireless() override;

    QStringList names() const override;
    Q_INVOKABLE void updateFirmware() override;
    QString bootloaderType() const override;
    bool bootloaderModeNeeded() const override;
    bool forceUpdateAvailable() const override;

protected:
    QString imageProblem(const QByteArray& file) const override;
    QString missingFileMessage() const override;

private:
    void enterBootloader();
    void flash(const QByteArray& file);

    std::shared_ptr<Evision::Memory> m_memory;
    std::shared_ptr<Evision::Bootloader> m_bootloader;
};
