#pragma once

// A device with the chip vendor's HID bootloader, as its boot interface shows
// it through feature reports of 65 bytes (report id 0, then 64 data bytes).
//
// Kind 0 is a keyboard's (or mouse's) standard boot interface: the running
// firmware takes 0x5AA555AA with 0xCC3300FF and enters its bootloader in place.
// Kind 1 is the wireless bootloader: polled, its acknowledgements come late.
//
// Commands (12 bytes: code, param1, param2, little-endian) and what the device
// answers in its feature report, kind 0:
//   0x5AA555AA            the echo; with 0xCC3300FF the bootloader starts
//   0x55AA01 .. 0x55AA04  the echo and FA FA FA FA (the acknowledgement)
//   0x55AA05              erases the flash and takes the image that follows,
//                         64 bytes a packet, each echoed and acknowledged
//   0x55AA07              restarts: every interface leaves; after a gap the
//                         device returns as its model with the new release when
//                         the flash holds a valid image for it, else as the
//                         chip's bootloader (0x0C45:0x7040) without firmware
// kind 1:
//   0x55AA01              the echo and the acknowledgement
//   0x55AA02              erases the flash (acknowledged)
//   0x55AA03              takes the image that follows (acknowledged)
//   0x55AA04              compares param2 with its checksum of the image it took
//                         (SyntheticImage::wirelessChecksum) and acknowledges a
//                         match only; a mismatch keeps the image from booting
//   0x55AA05              restarts as 0x55AA07 does on kind 0; with bootsInto
//                         set, a bootable image hands the device back to its
//                         running firmware instead of a boot interface
// A report of another size or report id is refused and changes nothing.
//
// Knobs: a code it never acknowledges, no input after the nth image packet, the
// device vanishing at the nth image packet, and a delay before an answer can be
// read (kind 1 starts with one).

#include "firmware/EmulatedFlash.h"
#include "hid/EmulatedInterface.h"
#include "hid/Reenumerator.h"

#include <QList>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Emu {

class EvisionBootloaderDevice
{
public:
    static constexpr int kReportSize = 65;
    static constexpr quint16 kChipVendorId = 0x0C45;
    static constexpr quint16 kChipBootloaderPid = 0x7040;
    static constexpr std::chrono::milliseconds kWirelessAckDelay{25};

    struct Options
    {
        int kind = 0;
        QByteArray path = "/dev/hidraw-boot";
        QString containerId = QStringLiteral("boot");
        QString model = QStringLiteral("K75");
        quint16 vendorId = 0x3151; // the model's identity when it runs
        quint16 productId = 0x4002;
        quint16 release = 0x0104;
        int interfaceNumber = 0;
        quint16 usagePage = 0x0001;
        quint16 usage = 0x0006;
        bool startsInBootloader = false; // shows up as its bootloader identity, without firmware
        // Its identity while in the bootloader without firmware.
        quint16 bootloaderVendorId = kChipVendorId;
        quint16 bootloaderProductId = kChipBootloaderPid;
        quint16 bootloaderRelease = 0x0100;
        // Kind 1: where a bootable image restarts into (its release given), in
        // place of the boot interface coming back under the model's identity.
        std::function<void(quint16 release)> bootsInto;
        std::chrono::milliseconds restartGap = FakeHid::Reenumerator::kDefaultGap;
        std::chrono::milliseconds latency{0}; // of each feature read
    };

    struct Command
    {
        quint32 code = 0;
        quint32 param1 = 0;
        quint32 param2 = 0;
    };

    EvisionBootloaderDevice(FakeHid::FakeHidBackend& backend, Options options);
    ~EvisionBootloaderDevice();

    // Knobs.
    void setNoAckFor(quint32 code) { m_noAck.insert(code); }
    void setNoInputAfterPacket(int n) { m_silentAfterPacket = n; }
    void setVanishAtPacket(int n) { m_vanishAtPacket = n; }
    void setAckDelay(std::chrono::milliseconds delay) { m_ackDelay = delay; }

    // What the device went through.
    const EmulatedFlash& flash() const { return m_flash; }
    bool inBootloader() const { return m_inBootloader; }
    QList<Command> commands() const { return m_commands; }
    int imagePackets() const { return m_imagePackets; }
    int refusedReports() const { return m_refused; }
    // Kind 1: the checksums 0x55AA04 compared, in order, and whether the last one matched.
    QList<quint32> checksumsChecked() const { return m_checksums; }
    bool checksumMatched() const { return m_verified; }
    int restarts() const { return m_reenumerator.restarts(); }
    bool present() const;
    // The identity it shows now.
    const Hid::DeviceInfo& info() const { return m_info; }
    FakeHid::EmulatedInterface* interface() const;

private:
    class BootInterface;

    void plug();
    void onReport(const QByteArray& report);
    QByteArray featureReport();
    void answer(const QByteArray& data, bool ack);
    void restart();
    void onWirelessCommand(const QByteArray& data, const Command& command);

    FakeHid::FakeHidBackend& m_backend;
    const Options m_options;
    EmulatedFlash m_flash;
    FakeHid::Reenumerator m_reenumerator;
    Hid::DeviceInfo m_info;
    std::unique_ptr<BootInterface> m_interface;
    QList<std::shared_ptr<BootInterface>> m_gone; // left while answering; kept until the end
    bool m_inBootloader = false;
    bool m_receiving = false;
    int m_generation = 0;
    QByteArray m_answer;
    QByteArray m_lastAnswer;
    std::chrono::steady_clock::time_point m_answerReadyAt;
    QSet<quint32> m_noAck;
    std::optional<int> m_silentAfterPacket;
    std::optional<int> m_vanishAtPacket;
    std::chrono::milliseconds m_ackDelay{0};
    QList<Command> m_commands;
    int m_imagePackets = 0;
    int m_refused = 0;
    QList<quint32> m_checksums;
    bool m_verified = false;
};

} // namespace Emu
