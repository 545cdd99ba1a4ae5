#pragma once

// A running device with a Realtek chip, as its update interface shows it
// (interface 2, usage page 0xFF0B, usage 0x0104): output reports of the
// interface's full 64 bytes.
//
//   start  2D 00 80 0F 00 01 30 00 10 00 00 00 00 04 00 00 00, answered with
//          the same report id; it opens a transfer and erases the flash
//   data   2A <flag> 00 <index, 16 bits LE> <56 bytes>: flag 0x80 on index 0,
//          0x40 on the last, 0x00 between; answered 2C <index>. Packets must
//          come in order after a start; the last packet sent again commits the
//          image: the device restarts, and comes back with the new release when
//          the flash holds a valid image for its model (SyntheticImage), else
//          with the old firmware
//
// Any other form is refused and changes nothing. Every interface of the
// container leaves at the restart; the endpoint's plugCompanions puts the
// device's other interfaces back (at the start too) with the release it then runs.
//
// Knobs: no reply from the nth data packet on, the previous index in the reply
// to the nth, the device vanishing at the nth (all counted from 0), latency.

#include "firmware/EmulatedFlash.h"
#include "hid/RestartingEndpoint.h"

#include <QList>

#include <optional>

namespace Emu {

class RealtekUpdateDevice
{
public:
    static constexpr int kReportSize = 64;
    static constexpr int kPacketData = 56;

    struct Options
    {
        QString model = QStringLiteral("P1");
        quint16 release = 0x0100;
        FakeHid::RestartingEndpoint::Options endpoint{"/dev/hidraw-realtek", QStringLiteral("realtek"), 0x3151, 0x4050,
                                                      2, 0xFF0B, 0x0104};
    };

    RealtekUpdateDevice(FakeHid::FakeHidBackend& backend, Options options);
    ~RealtekUpdateDevice();

    void setSilentFromPacket(int n) { m_silentFrom = n; }
    void setPreviousIndexAtPacket(int n) { m_previousIndexAt = n; }
    void setVanishAtPacket(int n) { m_vanishAt = n; }

    const EmulatedFlash& flash() const { return m_flash; }
    int startPackets() const { return m_starts; }
    // The data packets taken, as they arrived (61 bytes each).
    QList<QByteArray> dataPackets() const { return m_data; }
    bool committed() const { return m_committed; }
    int refusedReports() const { return m_refused; }
    int restarts() const { return m_endpoint.restarts(); }
    bool present() const { return m_endpoint.present(); }
    const Hid::DeviceInfo& info() const { return m_endpoint.info(); }
    quint16 release() const { return m_flash.release(); }
    FakeHid::EmulatedInterface* interface() const { return m_endpoint.interface(); }
    // Its restart, which a test may hold.
    FakeHid::RestartingEndpoint& endpoint() { return m_endpoint; }

private:
    QList<QByteArray> onReport(const QByteArray& report);
    QList<QByteArray> onData(const QByteArray& packet);
    void commit();

    const Options m_options;
    EmulatedFlash m_flash;
    FakeHid::RestartingEndpoint m_endpoint;

    bool m_open = false;
    int m_nextIndex = 0;
    std::optional<int> m_lastIndex; // set by the 0x40 packet
    bool m_committed = false;
    int m_starts = 0;
    QList<QByteArray> m_data;
    int m_refused = 0;
    std::optional<int> m_silentFrom;
    std::optional<int> m_previousIndexAt;
    std::optional<int> m_vanishAt;
};

} // namespace Emu
