#pragma once

// A WCH HID bootloader as hidraw shows it: 64-byte output reports (report id
// 0x00, the command, its fields) and one input report for each command it
// acknowledges: the command code and a status byte (0x00, or 0x01 for a verify
// block that does not match the flash).
//
//   0x80 write block   n (1..32), 16-bit address: programs the n bytes there
//   0x81 erase         02 00 00: empties the flash
//   0x82 verify block  n (1..32), 16-bit address: compares the n bytes with the flash
//   0x83 commit        02 00 00: marks the image complete
//   0x84 reset         01 01 00: not acknowledged; restarts
//
// A report of another size, report id, code or field form is refused: not
// applied, not answered. The reset starts the flash's image only when it was
// committed, every verify block since the erase matched, and the image is a
// valid one for the model (EmulatedFlash); otherwise the device stays in its
// bootloader. The restart itself is the owner's (restart()).
//
// The knobs are EmulatedInterface's: injectFault(DropReply, ..., isCommand(0x83))
// leaves a commit unacknowledged, Vanish unplugs the device at a report.

#include "firmware/EmulatedFlash.h"
#include "hid/EmulatedInterface.h"

#include <functional>

namespace Emu {

class WchBootloaderDevice : public FakeHid::EmulatedInterface
{
public:
    ~WchBootloaderDevice() override { detach(); }
    static constexpr int kReportSize = 64;
    static constexpr quint8 kWriteBlock = 0x80;
    static constexpr quint8 kErase = 0x81;
    static constexpr quint8 kVerifyBlock = 0x82;
    static constexpr quint8 kCommit = 0x83;
    static constexpr quint8 kReset = 0x84;

    // restart(boots): the reset arrived; boots says whether the new image runs.
    WchBootloaderDevice(FakeHid::FakeHidBackend& backend, const Hid::DeviceInfo& info, const QString& containerId,
                        EmulatedFlash& flash, std::function<void(bool boots)> restart);

    // Matches the reports of one command, for injectFault; with an address, only that block's.
    static Matcher isCommand(quint8 code, std::optional<int> address = {});

    QList<quint8> commands() const;       // every command applied, in order
    int refusedReports() const;
    int verifyMismatches() const;
    bool committed() const;

protected:
    QList<QByteArray> respond(const QByteArray& report) override;
    QByteArray corrupt(const QByteArray& reply) const override;

private:
    QByteArray reply(quint8 code, quint8 status = 0x00) const;

    EmulatedFlash& m_flash;
    const std::function<void(bool)> m_restart;
    QList<quint8> m_commands;
    int m_refused = 0;
    int m_verifyMismatches = 0;
    bool m_committed = false;
};

} // namespace Emu
