#pragma once

// The client of the chip vendor's USB HID bootloader: 12-byte commands and the
// firmware image in 64-byte pieces, each as one feature report with report id
// 0, through a queue of its own. The features choose the commands and their
// order; the client fixes the packet forms, the reply rule of each command, the
// time-outs and the outcome of each operation.
//
// Kind 0 (the Sonix boot interface) reads the report once after each write;
// kind 1 (the wireless bootloader) also polls it every 10 ms.
//
//   | command                         | kind 0               | kind 1             |
//   | 0x5AA555AA, 0x55AA05, 0x55AA07  | FirstInput, 10 s     | NoReply, 10 s      |
//   | every other command             | Lenient + ack, 10 s  | Lenient + ack, 10 s|
//   | firmware packets                | FirstInput, 10 s     | NoReply, 10 ms     |
//
// Failures of 0x55AA05 and 0x55AA07 count as success (the device may already be
// restarting). fwDataSent reports the offset of each packet the device took, so
// the last report of an image is its last packet's offset, never its length.
//
// After invalidation every pending and later operation ends cancelled.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/BootloaderClient.h"
#include "L04-protocol/Common/WriteError.h"

#include <QByteArray>
#include <QFuture>

#include <memory>
#include <variant>

namespace Evision {

class QueueBootloader;

// The time-outs of the client; tests shorten them.
struct BootloaderTiming
{
    static constexpr int kDefaultReplyTimeoutMs = 10000;
    static constexpr int kDefaultPacketPaceMs = 10;

    int replyTimeoutMs = kDefaultReplyTimeoutMs; // every command, and kind 0's packets
    int packetPaceMs = kDefaultPacketPaceMs;     // kind 1's packets
};

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    enum Mode { SonixMode = 0, WirelessMode = 1 };

    static constexpr quint32 kCodeEnter = 0x5AA555AA;
    static constexpr quint32 kCodeInit = 0x55AA01;
    static constexpr quint32 kCodePrepare = 0x55AA05;
    static constexpr quint32 kCodeReboot = 0x55AA07;
    static constexpr int kCommandSize = 12;

    using Timing = BootloaderTiming;

    using Result = std::variant<std::monostate, ProtocolUtilities::WriteError>;

    Bootloader(const UsbEndpoint& endpoint, int mode, Timing timing = {});
    ~Bootloader() override;

    QFuture<Result> writeCommand(quint32 code, quint32 param1, quint32 param2);
    QFuture<Result> writeFirmware(const QByteArray& image);

    static QByteArray commandPacket(quint32 code, quint32 param1, quint32 param2);

    int mode() const { return m_mode; }
    const std::shared_ptr<QueueBootloader>& queue() const { return m_queue; }

signals:
    void fwDataSent(int bytes);

protected:
    void onInvalidation() override;

private:
    const int m_mode;
    const Timing m_timing;
    std::shared_ptr<QueueBootloader> m_queue;
    std::unique_ptr<QObject> m_context; // the outcome conversions; gone at invalidation
};

} // namespace Evision
