#pragma once

// The request queue of one connection to the RZ bootloader endpoint. Nothing is
// ever awaited: each payload goes out as one feature report, and its request
// succeeds when the 5 ms pause after it has passed. That pause is all the pacing
// the bootloader gets.

#include "L04-protocol/Common/AcceptingQueue.h"

#include <QFuture>

namespace RZ {

class Queue : public AcceptingQueueAsync
{
    Q_OBJECT

public:
    static constexpr int kPieceTimeoutMs = 5;

    explicit Queue(std::shared_ptr<ITransport> transport, int pieceTimeoutMs = kPieceTimeoutMs);
    ~Queue() override;

    // One payload of at most 64 bytes; the transport zero-pads it to the report.
    QFuture<ProtocolUtilities::WriteResult> setData(const QByteArray& payload);

private:
    const int m_pieceTimeoutMs;
};

} // namespace RZ
