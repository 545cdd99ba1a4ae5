#pragma once

// The pairing endpoint of a chip-vendor dongle, emulated: [0x08][command] goes to
// the radio and is never answered; an 8-byte normal command [04 00 00 cmd 00 00 00 00]
// of 0x20 or 0x21 is answered with exactly those 8 bytes.
//
//   Emu::EvisionPairingEndpoint dongle(fake, "/dev/hidraw7");
//   dongle.setPaddedEcho(true);   // the echo comes at 64 bytes: no longer the reply

#include "Evision/EvisionPairingFirmware.h"
#include "hid/EmulatedInterface.h"

#include <QStringList>

namespace Emu {

class EvisionPairingEndpoint : public FakeHid::EmulatedInterface
{
public:
    ~EvisionPairingEndpoint() override { detach(); }
    EvisionPairingEndpoint(FakeHid::FakeHidBackend& backend, const QByteArray& path,
                           const QString& containerId = QStringLiteral("evision-dongle"));

    // Echo padded to the report size (a firmware that would break the exact-echo rule).
    void setPaddedEcho(bool padded);
    // Commands as received: "EP 01" for the pairing-endpoint form, "N 20" for the normal form.
    QStringList commands() const;
    bool pairingModeRequested() const;
    // Its commands, for a radio to listen to.
    EvisionPairingFirmware& firmware() { return m_firmware; }

protected:
    QList<QByteArray> respond(const QByteArray& report) override;
    QByteArray corrupt(const QByteArray& reply) const override;

private:
    EvisionPairingFirmware m_firmware;
};

} // namespace Emu
