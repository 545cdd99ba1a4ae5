#pragma once

// The firmware update of devices with Nordic's Secure DFU bootloader on a
// serial port, in two stages on two catalogue entries of one device:
//
// - running firmware ("bootloaderMode" false): once both files of the latest
//   version (".dat", the init packet, and ".bin", the image) can be had, the
//   class's entry packet goes to the raw Nordic endpoint and the stage ends.
//   The device restarts as a USB serial port, found again under its serial
//   entry;
// - serial bootloader ("bootloaderMode" true): Nordic::Bootloader sends both
//   files; its fwDataSent is the progress. A failure emits updateFailed and
//   leaves the device in its bootloader.
//
// Files that are empty are refused in both stages, so a bad pair never sends
// the device into its bootloader. The subclasses differ only in the entry
// packet.

#include "L06-device-features/DeviceFeatures/FwUpdate/IFwUpdate.h"

#include <QList>

#include <any>
#include <memory>

class TransportUsbHidNordic;
namespace Nordic {
class Bootloader;
}

class FwUpdate_Nordic : public IFwUpdate
{
    Q_OBJECT

public:
    ~FwUpdate_Nordic() override;

    QStringList names() const override;
    Q_INVOKABLE void updateFirmware() override;
    QString bootloaderType() const override;
    bool bootloaderModeNeeded() const override;
    bool inoperableInBootloaderMode() const override;
    bool forceUpdateAvailable() const override;

    // The packet that restarts the running firmware into its bootloader; its
    // first byte is the report id.
    virtual QByteArray bootloaderEntryPacket() const = 0;

protected:
    // Throws std::bad_optional_access when the transports lack the stage's
    // object: the TransportUsbHidNordic, or the Nordic::Bootloader in bootloader mode.
    FwUpdate_Nordic(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                    const QList<std::any>& transports);

    QString missingFileMessage() const override;

private:
    void transfer(const QByteArray& initPacket, const QByteArray& firmware);

    std::shared_ptr<TransportUsbHidNordic> m_entryTransport;
    std::shared_ptr<Nordic::Bootloader> m_bootloader;
};

// The maker's keyboards, mice and dongles. "doubleReportID": true for a device
// that wants the report id repeated as the report's first byte.
class FwUpdate_Nordic_Zazidi : public FwUpdate_Nordic
{
    Q_OBJECT

public:
    FwUpdate_Nordic_Zazidi(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                           const QList<std::any>& transports);

    QStringList names() const override;
    QByteArray bootloaderEntryPacket() const override;

private:
    bool m_doubleReportId = false;
};

// The gaming-brand mouse and its dongle: an output report of the brand's
// protocol (A0 FB 02 01 01) straight on the raw endpoint, not through the
// brand's request queue, with no answer awaited.
class FwUpdate_Nordic_Brask : public FwUpdate_Nordic
{
    Q_OBJECT

public:
    FwUpdate_Nordic_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                          const QList<std::any>& transports);

    QStringList names() const override;
    QByteArray bootloaderEntryPacket() const override;
};
