#pragma once

// The client of a Telink OTA interface: the image goes to the running device in
// place, through the chip vendor's over-the-air update commands, over an
// interrupt-report transport with a short- or long-report queue (Queue.h).
//
// A transfer is a start command, the image in numbered 20-byte records and an
// end command that names the last record:
//
//   Start  01 FF                                     getData: any valid reply
//   Data   records, 1 per payload (short reports)    getData; on short reports
//          or up to 3 (long reports)                 bytes 9-10 of the reply hold
//                                                    the index of the next record
//   End    02 FF <L, 16 bits LE> <check 0> <check 1> setData: written, no reply
//
// A record: index (offset / 16, 16 bits LE), 16 image bytes (the last record
// padded with kPadByte), CRC-16/MODBUS of those 18 bytes (LE). L is the index
// of the last record sent, (offset - 16) / 16 rounded down; check byte 1 is the
// complement of L's high byte, check byte 0 the complement of its low byte,
// plus one (modulo 256, no carry) on long reports.
//
// writeFirmware(image) runs the transfer from offset 0. Each step waits for the
// one before: a start without a valid reply, a payload without one (or with the
// wrong next index) ends the transfer with false, and the End command, which
// makes the device take the new image, goes out only after the start and every
// data payload succeeded. The result is true once End has been written.
// fwDataSent reports the offset reached by each acknowledged data payload.
//
// After invalidation every pending and later operation ends cancelled.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/AcceptingQueue.h"
#include "L04-protocol/Common/BootloaderClient.h"
#include "kits/futures/Promise.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <memory>

namespace Telink {

class Queue;

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    enum ReportKind { ShortReports = 0, LongReports = 1 };

    static constexpr int kRecordDataSize = 16;
    static constexpr int kRecordSize = 20;
    static constexpr int kRecordsPerLongPayload = 3;
    // The value of the bytes that fill the image's last record.
    static constexpr char kPadByte = char(0xFF);
    // Record indexes are 16 bits wide: larger images cannot be addressed.
    static constexpr int kMaxImageSize = 65536 * kRecordDataSize;

    // reportKind 0: short reports; anything else: long reports.
    Bootloader(const UsbEndpoint& endpoint, int reportKind,
               int replyTimeoutMs = AcceptingQueueAsync::kDefaultTimeoutMs);
    ~Bootloader() override;

    // The whole transfer from offset 0: true once every step succeeded and the
    // End command was written; false after a failed step or for an image that
    // imageProblem refuses (nothing sent then); cancelled after invalidation.
    QFuture<bool> writeFirmware(const QByteArray& firmware);
    // Why the image cannot be written; empty when it can.
    static QString imageProblem(const QByteArray& firmware);

    QFuture<bool> startUpdate();
    // The data payloads from the current offset to the end of the image, one at
    // a time; stops at the first that fails. Cancelled when there is none.
    QFuture<bool> writeFirmware();
    QFuture<bool> endUpdate();
    // The next data payload; advances the offset.
    QByteArray createNextFwPayLoad();

    static quint16 crc16Modbus(const QByteArray& data);
    static QByteArray endPayload(int offset, int reportKind);

    int reportKind() const { return m_reportKind; }
    int offset() const { return m_offset; }
    const std::shared_ptr<Queue>& queue() const { return m_queue; }

signals:
    void fwDataSent(int bytes);

protected:
    void onInvalidation() override;

private:
    void sendNextPayload(UtilsQt::Promise<bool> done);
    bool acknowledges(const QByteArray& reply, int offsetReached) const;

    const int m_reportKind;
    std::shared_ptr<Queue> m_queue;
    int m_offset = 0;
    QByteArray m_firmware;
    std::unique_ptr<QObject> m_context; // every conversion and continuation; gone at invalidation
};

} // namespace Telink
