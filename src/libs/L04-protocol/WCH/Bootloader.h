#pragma once

// The client of a WCH bootloader endpoint and its update procedure:
//
//   erase -> write pass (one block per 32 bytes) -> verify pass (the same blocks)
//         -> commit -> reset into the new image
//
// Every command but the reset waits for the bootloader's acknowledgement (any
// input report) or its time-out; the blocks of a pass are queued at once and go
// out one at a time. A failed step ends the procedure with false and sends
// nothing after it: the commit and the reset that starts the new image go out
// only after an acknowledged verify pass, and the reset only after an
// acknowledged commit, so a device whose image did not check out stays in its
// bootloader. An image outside 1 to 65,536 bytes is refused before the erase.
//
// fwDataSent carries the image bytes acknowledged in the write pass: 32, 64, ...
// and the image size for the last block. After invalidation every pending and
// later operation ends cancelled.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/BootloaderClient.h"
#include "L04-protocol/Common/AcceptingQueue.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>

namespace WCH {

class Queue;

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    explicit Bootloader(const UsbEndpoint& endpoint, int replyTimeoutMs = AcceptingQueueAsync::kDefaultTimeoutMs);
    ~Bootloader() override;

    QFuture<bool> writeFirmware(const QByteArray& firmware);

    // Why the image cannot be written through this bootloader; empty when it can.
    static QString imageProblem(const QByteArray& firmware);

    const std::shared_ptr<Queue>& queue() const { return m_queue; }

signals:
    void fwDataSent(int bytes);

protected:
    void onInvalidation() override;

private:
    QFuture<bool> processBlocks(const QByteArray& firmware, bool verify);
    QFuture<bool> writeCmd(const QByteArray& command);
    QFuture<bool> writeCmdNoAck(const QByteArray& command);
    // Runs next once step gave true; otherwise logs failure and ends with false.
    QFuture<bool> then(const QFuture<bool>& step, const char* done, const char* failure,
                       std::function<QFuture<bool>()> next);

    std::shared_ptr<Queue> m_queue;
    std::unique_ptr<QObject> m_context; // every continuation; gone at invalidation
};

} // namespace WCH
