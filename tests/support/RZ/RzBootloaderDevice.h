#pragma once

// The bootloader of the maker's RZ devices as hidraw shows it: feature reports
// of 65 bytes (report id 0x00, then 64 bytes), no header of its own.
//
// Every report it is sent is a 64-byte piece of the image, programmed after the
// ones before (EmulatedFlash::program), with no answer. A feature read after a
// report makes that report the closing block: the device answers the read with
// its status report (00 01: the image checks out; 00 00: it does not), then
// restarts; the image starts only when the flash, closing block included, is a
// valid image for the model (restart(true)); otherwise the device stays in its
// bootloader (restart(false)). A report of another size or report id is
// refused and changes nothing. The restart itself is the owner's.
//
// It records when each report arrived, so a test sees the 5 ms pacing.
// Knobs beside EmulatedInterface's: the device stalls the transfers of the
// nth piece (the host sees its writes fail) for a number of attempts.

#include "firmware/EmulatedFlash.h"
#include "hid/EmulatedInterface.h"

#include <QList>

#include <chrono>
#include <functional>
#include <optional>

namespace Emu {

class RzBootloaderDevice : public FakeHid::EmulatedInterface
{
public:
    ~RzBootloaderDevice() override { detach(); }
    static constexpr int kReportSize = 65;

    RzBootloaderDevice(FakeHid::FakeHidBackend& backend, const Hid::DeviceInfo& info, const QString& containerId,
                       EmulatedFlash& flash, std::function<void(bool boots)> restart);

    // From the nth piece (1-based) on, the next `transfers` writes fail.
    void stallAtPiece(int n, int transfers);

    QList<QByteArray> pieces() const;                     // every piece taken, in order
    QList<std::chrono::microseconds> gaps() const;        // between consecutive pieces
    std::optional<QByteArray> closingBlock() const;       // once the closing read came
    int refusedReports() const;

protected:
    QList<QByteArray> respond(const QByteArray&) override { return {}; } // no input reports
    QByteArray corrupt(const QByteArray& reply) const override { return reply; }
    void setFeature(const QByteArray& report) override;
    QByteArray getFeature(quint8 reportId, int length) override;

private:
    EmulatedFlash& m_flash;
    const std::function<void(bool)> m_restart;
    QList<QByteArray> m_pieces;
    QList<std::chrono::steady_clock::time_point> m_arrivals;
    std::optional<QByteArray> m_closingBlock;
    std::optional<int> m_stallAtPiece;
    int m_stallTransfers = 0;
    int m_refused = 0;
};

} // namespace Emu
