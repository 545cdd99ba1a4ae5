#pragma once

// The client of a device running NXP's MCU bootloader over USB HID: writes one
// image at flash address 0 and restarts the device into it.
//
// writeFirmware asks for the maximum packet size (GetProperty 11), then queues
// the erase of 0x60000 bytes from 0, WriteMemory over the image and the data
// phase at once; the last data report waits for the response that closes the
// data phase. Only when every one of them succeeded does Reset go out: after
// any failure the device stays in its bootloader, where the update can be run
// again. The result is true when Reset was answered too.
//
// fwDataSent reports the image bytes written so far after each data report.
// An empty image, one larger than the erased region, one that does not start
// with the vector table of Thumb code (the chip starts what lies at flash
// address 0: its second word, the reset handler's address, has bit 0 set and
// lies within the image), and a reported packet size of 0 (or one larger than
// a report carries) end the update with false before anything is erased.
//
// After invalidation every pending and later operation ends cancelled.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/BootloaderClient.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <memory>

namespace NXP {

class Queue;

// The time-outs of the client; tests shorten them.
struct BootloaderTiming
{
    static constexpr int kDefaultReplyTimeoutMs = 1500;
    static constexpr int kDefaultDataPaceMs = 1;

    int replyTimeoutMs = kDefaultReplyTimeoutMs; // each command, and the data phase's closing response
    int dataPaceMs = kDefaultDataPaceMs;         // each data report
};

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    using Timing = BootloaderTiming;

    static constexpr quint32 kFlashStart = 0;
    static constexpr quint32 kEraseSize = 0x60000;
    // The vector table's first two words: the initial stack pointer and the
    // reset handler's address.
    static constexpr int kVectorTableHead = 8;

    explicit Bootloader(const UsbEndpoint& endpoint, Timing timing = {});
    ~Bootloader() override;

    QFuture<bool> writeFirmware(const QByteArray& image);
    // Why the image cannot be written; empty when it can.
    static QString imageProblem(const QByteArray& image);

    const std::shared_ptr<Queue>& queue() const { return m_queue; }
    quint32 maxPacketSize() const { return m_maxPacketSize; }

signals:
    void fwDataSent(int bytes);

protected:
    void onInvalidation() override;

private:
    // The most image bytes one data report can carry.
    quint32 maxDataPerReport() const;
    QFuture<bool> requestMaxPacketSize();
    QFuture<bool> eraseFlash();
    QFuture<bool> writeMemory(const QByteArray& image);
    QFuture<bool> writeFw(const QByteArray& image);
    QFuture<bool> reset();
    // Waits for every step; true when each one gave true.
    QFuture<bool> allSucceeded(const QVector<QFuture<bool>>& steps, const char* context);

    std::shared_ptr<Queue> m_queue;
    quint32 m_maxPacketSize = 0;
    std::unique_ptr<QObject> m_context; // every continuation; gone at invalidation
};

} // namespace NXP
