#pragma once

// The client of an RZ bootloader endpoint: two feature-report connections to
// the same endpoint, each with its own queue. The data connection carries the
// image body in 64-byte pieces back to back, 5 ms apart, unacknowledged; the
// command connection carries the closing block and reads a report back after
// it, which is not inspected. The order of the two transfers is the caller's.
//
// fwDataSent carries the body bytes sent so far, counted from the start. After
// invalidation (the data connection fails or the device leaves) every pending
// and later operation ends cancelled.

#include "L01-base-types/UsbEndpoint.h"
#include "L04-protocol/Common/BootloaderClient.h"
#include "L04-protocol/RZ/Queue.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <memory>

namespace RZ {

class Bootloader : public BootloaderClient
{
    Q_OBJECT

public:
    static constexpr int kPieceSize = 64;
    // The image's last 64 bytes close the transfer; the rest is its body.
    static constexpr int kClosingBlockSize = 64;

    explicit Bootloader(const UsbEndpoint& endpoint, int pieceTimeoutMs = Queue::kPieceTimeoutMs);
    ~Bootloader() override;

    // true when every piece was sent.
    QFuture<bool> writeFirmware(const QByteArray& body);
    // true when the block was sent.
    QFuture<bool> finish(const QByteArray& closingBlock);

    // Why the image cannot be written as body and closing block; empty when it can.
    static QString imageProblem(const QByteArray& image);

    const std::shared_ptr<Queue>& commandQueue() const { return m_commandQueue; }
    const std::shared_ptr<Queue>& dataQueue() const { return m_dataQueue; }

signals:
    void fwDataSent(int bytes);

protected:
    void onInvalidation() override;

private:
    std::shared_ptr<Queue> m_commandQueue;
    std::shared_ptr<Queue> m_dataQueue;
    std::unique_ptr<QObject> m_context; // every continuation; gone at invalidation
};

} // namespace RZ
