#pragma once

// The request queue of the WCH bootloader endpoint. One command is in flight at
// a time, and whatever input report comes next acknowledges it: neither an echo
// nor a status byte is examined. A report that is not 64 bytes long is logged
// and sent all the same.

#include "L04-protocol/Common/AcceptingQueue.h"

#include <QFuture>

#include <optional>
#include <variant>

namespace WCH {

class Queue : public AcceptingQueueAsync
{
    Q_OBJECT

public:
    using Result = ProtocolUtilities::WriteResult;

    explicit Queue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs);
    ~Queue() override;

    // timeoutMs empty: the queue's default. A reply's bytes are dropped.
    QFuture<Result> write(const QByteArray& data, IQueue::ReplyMode replyMode, std::optional<int> timeoutMs = {});

protected:
    void validateOutputPacket(const RequestContext& request) override;
};

} // namespace WCH
