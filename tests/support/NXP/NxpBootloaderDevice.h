#pragma once

// A keyboard in NXP's MCU bootloader, as its vendor-defined HID interface
// (usage page 0xFF00, usage 0x0001) shows it: every report is 36 bytes,
//
//   [0] report id: 1 command (out), 2 data (out), 3 response (in), 4 data (in)
//   [1] 0   [2..3] length of the packet that follows   [4..] the packet
//
// A command packet is tag, flags, a reserved 0, the parameter count and the
// 32-bit parameters; its length must be 4 + 4 x count. The device answers each
// with a generic response (tag 0xA0: status, the command's tag) or, to
// GetProperty, a property response (tag 0xA7: status, value):
//
//   GetProperty 0x07 (11 = maximum packet size)   the packet size knob
//   FlashEraseRegion 0x02 (start, count, memory)  erases [start, start+count)
//   WriteMemory 0x04, flag 1 (start, count, memory) opens a data phase of count bytes
//   Reset 0x0B                                    answers, then restarts
//
// The data phase: data reports carry at most the packet size in bytes, as the
// length field says; once count bytes came, the device sends the closing
// generic response. Bytes that land on flash not erased since it was last
// written are not programmed, and the closing response carries
// kStatus_FlashCommandFailure. Reset leaves the bootloader: the device comes
// back running its model with the image's release when the flash holds a valid
// image for it behind its vector table (SyntheticImage::makeCortexM), else as
// the bootloader again; the owner plugs
// what comes back (Options::restarted).
//
// A report of another size or report id, a packet whose length does not match,
// and a data report outside a data phase are refused: not answered, counted.
//
// Knobs: the packet size, a status per command (answered, not carried out),
// no response to a command, a status for the data phase, and a late closing
// response. Latency and lost reports come from EmulatedInterface.

#include "firmware/EmulatedFlash.h"
#include "hid/EmulatedInterface.h"
#include "hid/Reenumerator.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>
#include <optional>

namespace Emu {

class NxpBootloaderDevice : public FakeHid::EmulatedInterface
{
public:
    static constexpr int kReportSize = 36;
    static constexpr quint32 kFlashSize = 0x80000;
    // Between the response to Reset and the restart.
    static constexpr std::chrono::milliseconds kResetDelay{20};

    // Status codes of NXP's MCU bootloader reference manual.
    static constexpr quint32 kStatusSuccess = 0;
    static constexpr quint32 kStatusInvalidArgument = 4;
    static constexpr quint32 kStatusFlashCommandFailure = 105;
    static constexpr quint32 kStatusUnknownCommand = 10000;
    static constexpr quint32 kStatusMemoryRangeInvalid = 10200;
    static constexpr quint32 kStatusUnknownProperty = 10300;

    static constexpr quint8 kTagErase = 0x02;
    static constexpr quint8 kTagWriteMemory = 0x04;
    static constexpr quint8 kTagGetProperty = 0x07;
    static constexpr quint8 kTagReset = 0x0B;

    struct Options
    {
        QByteArray path = "/dev/hidraw-nxp";
        QString containerId = QStringLiteral("nxp");
        quint16 vendorId = 0x3151;
        quint16 productId = 0x4021;
        quint16 release = 0x0001;
        QString model = QStringLiteral("V65");
        // The running firmware's release; the flash holds it unless it starts blank.
        quint16 firmwareRelease = 0x0200;
        bool blank = false;
        quint32 packetSize = 32;
        std::chrono::milliseconds restartGap = FakeHid::Reenumerator::kDefaultGap;
        // After Reset and the restart gap, every interface of the container gone:
        // the release of the image it boots, or none when it stays in its
        // bootloader. The owner plugs the identity that comes back.
        std::function<void(std::optional<quint16> release)> restarted;
    };

    struct Command
    {
        quint8 tag = 0;
        quint8 flags = 0;
        QList<quint32> parameters;
    };

    NxpBootloaderDevice(FakeHid::FakeHidBackend& backend, Options options);
    ~NxpBootloaderDevice() override;

    // Knobs.
    void setPacketSize(quint32 size);
    void setStatus(quint8 tag, quint32 status);
    void setNoResponse(quint8 tag);
    void setDataPhaseStatus(quint32 status);
    void setClosingDelay(std::chrono::milliseconds delay);

    // What the device went through.
    const EmulatedFlash& flash() const { return m_flash; }
    QList<Command> commands() const;
    QList<quint8> tags() const;
    QList<int> dataLengths() const; // the length field of every data report taken
    int refusedReports() const;
    int restarts() const { return m_reenumerator.restarts(); }
    bool inDataPhase() const;
    const Hid::DeviceInfo& info() const { return m_info; }
    // The bootloader left (Reset) and has not come back as one.
    bool left() const { return m_left; }

protected:
    QList<QByteArray> respond(const QByteArray& report) override;
    QByteArray corrupt(const QByteArray& reply) const override;

private:
    QList<QByteArray> onCommand(const QByteArray& report);
    QList<QByteArray> onData(const QByteArray& report);
    QList<QByteArray> closeDataPhase();
    QByteArray response(quint8 tag, QList<quint32> parameters) const;
    QByteArray genericResponse(quint32 status, quint8 commandTag) const;
    void restart();

    static Hid::DeviceInfo infoOf(const Options& options);

    const Hid::DeviceInfo m_info;
    const Options m_options;
    EmulatedFlash m_flash;
    FakeHid::Reenumerator m_reenumerator;
    QObject m_context; // timers of late responses and restarts
    quint32 m_packetSize;
    QHash<quint8, quint32> m_statusFor;
    QSet<quint8> m_noResponse;
    std::optional<quint32> m_dataPhaseStatus;
    std::chrono::milliseconds m_closingDelay{0};

    // Flash bookkeeping: [0, m_erasedEnd) was erased and [0, m_writtenEnd) programmed since.
    quint32 m_erasedEnd = 0;
    quint32 m_writtenEnd = 0;
    // The open data phase.
    bool m_receiving = false;
    quint32 m_phaseAddress = 0;
    quint32 m_phaseRemaining = 0;
    quint32 m_phaseStatus = kStatusSuccess;

    QList<Command> m_commands;
    QList<int> m_dataLengths;
    int m_refused = 0;
    bool m_left = false;
};

} // namespace Emu
