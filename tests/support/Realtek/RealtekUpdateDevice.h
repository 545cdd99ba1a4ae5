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
// container leaves at the restart; plugCompanions puts the device's other
// interfaces back (at the start too) with the release it then runs.
//
// Knobs: no reply from the nth data packet on, the previous index in the reply
// to the nth, the device vanishing at the nth (all counted from 0), latency.

#include "firmware/EmulatedFlash.h"
#include "hid/EmulatedInterface.h"
#include "hid/Reenumerator.h"

#include <QList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Emu {

class RealtekUpdateDevice
{
public:
    static constexpr int kReportSize = 64;
    static constexpr int kPacketData = 56;
    static constexpr std::chrono::milliseconds kRestartDelay{20};

    struct Options
    {
        QByteArray path = "/dev/hidraw-realtek";
        QString containerId = QStringLiteral("realtek");
        QString model = QStringLiteral("P1");
        quint16 vendorId = 0x3151;
        quint16 productId = 0x4050;
        quint16 release = 0x0100;
        int interfaceNumber = 2;
        quint16 usagePage = 0xFF0B;
        quint16 usage = 0x0104;
        std::chrono::milliseconds restartGap = FakeHid::Reenumerator::kDefaultGap;
        std::chrono::microseconds latency{0};
        std::function<void(quint16 release)> plugCompanions;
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
    int restarts() const { return m_reenumerator.restarts(); }
    bool present() const;
    const Hid::DeviceInfo& info() const { return m_info; }
    quint16 release() const { return m_flash.release(); }
    FakeHid::EmulatedInterface* interface() const;

private:
    class UpdateInterface;

    void plug();
    void restart();
    QList<QByteArray> onReport(const QByteArray& report);
    QList<QByteArray> onData(const QByteArray& packet);
    void commit();

    FakeHid::FakeHidBackend& m_backend;
    const Options m_options;
    EmulatedFlash m_flash;
    FakeHid::Reenumerator m_reenumerator;
    QTimer m_restartTimer; // the restart comes a moment after the device's last answer
    Hid::DeviceInfo m_info;
    std::unique_ptr<UpdateInterface> m_interface;
    QList<std::shared_ptr<UpdateInterface>> m_gone;
    int m_generation = 0;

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
