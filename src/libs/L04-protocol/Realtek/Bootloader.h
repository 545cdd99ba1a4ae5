#pragma once

// The client of the Realtek update interface of a running device: a blocking
// transport with a synchronous queue over it, so every packet is one write and
// one read on the queue's worker thread.
//
//   start packet  2D 00 80 0F 00 01 30 00 10 00 00 00 00 04 00 00 00, sent twice;
//                 any input answers it
//   data packet   2A <flag> 00 <index, 16 bits LE> <56 image bytes>; flag 0x80 on
//                 the first packet, 0x40 on the last (alone on a one-packet
//                 image), 0x00 between; the last packet's bytes past the image
//                 are zero and it is sent twice, which makes the device take the
//                 image; the device answers 2C <index>
//
// An image must fill at least one packet, and its packet indexes fit 16 bits
// (kMaxImageSize): packet 65,536 would go out as index 0 and overwrite the
// image's start. writeFirmware refuses any other before the start packet.
//
// writeFirmware runs the start request and, only when it succeeded, the data
// request: a packet without its reply, or with another index, ends the
// request there and the result is false, so the repeated last packet never
// follows a failed step. fwDataSent estimates the image bytes written from the
// data request's progress (replied packets over packets sent).
//
// After invalidation every pending and later operation ends cancelled.

#include "L01-base-types/UsbEndpoint.h"
#include "L03-transport/TransportUsbHidSync.h"
#include "L04-protocol/Common/BootloaderClient.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QVector>

#include <memory>

namespace Realtek {

class QueueSync;

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    static constexpr int kPacketDataSize = 56;
    static constexpr char kStartReportId = 0x2D;
    static constexpr quint8 kFirstPacket = 0x80;
    static constexpr quint8 kLastPacket = 0x40;
    static constexpr int kMaxImageSize = 65536 * kPacketDataSize;

    explicit Bootloader(const UsbEndpoint& endpoint,
                        int replyTimeoutMs = TransportUsbHidSync::kDefaultReplyTimeoutMs);
    ~Bootloader() override;

    QFuture<bool> startUpdate();
    QFuture<bool> writeFw(const QByteArray& image);
    // startUpdate, then writeFw once the start succeeded: true only when both did.
    QFuture<bool> writeFirmware(const QByteArray& image);

    // Why the image cannot be written; empty when it can.
    static QString imageProblem(const QByteArray& image);

    static QByteArray startPacket();
    // The data request of an image of at least kPacketDataSize bytes, the last packet twice.
    static QVector<QByteArray> dataPackets(const QByteArray& image);

    const std::shared_ptr<QueueSync>& queue() const { return m_queue; }

signals:
    void fwDataSent(int bytes);

protected:
    void onInvalidation() override;

private:
    std::shared_ptr<QueueSync> m_queue;
    std::unique_ptr<QObject> m_context; // every conversion and watcher; gone at invalidation
};

} // namespace Realtek
