#pragma once

// The request queue of the chip vendor's bootloader endpoint, over its
// feature-report transport. Every input is one feature report without its id.
//
// A reply repeats bytes 0-3 of its request (the command code, or the first four
// bytes of a firmware packet). A request written with expectAck also needs the
// acknowledgement FA FA FA FA in bytes 4-7; an echo without it is passed over
// and the request keeps waiting. Inputs shorter than 8 bytes are never replies
// in Lenient mode.

#include "L04-protocol/Common/IQueueAsync.h"

namespace Evision {

class QueueBootloader : public IQueueAsync
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 1500;
    static constexpr int kMinInputSize = 8;
    static constexpr quint32 kAck = 0xFAFAFAFA;

    struct InternalContext : IQueue::UserContext
    {
        explicit InternalContext(bool expectAck) : expectAck(expectAck) {}
        bool expectAck = false;
    };

    explicit QueueBootloader(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs);
    ~QueueBootloader() override;

    QFuture<Result> write(const QByteArray& data, IQueue::ReplyMode replyMode, int timeoutMs, bool expectAck);

protected:
    void validateOutputPacket(const RequestContext& request) override;
    bool validateInputPacket(const std::optional<RequestContext>& current, const QByteArray& input) override;
    bool inputMatchesRequest(const RequestContext& request, const QByteArray& input) override;
    bool replyIsFailure(const RequestContext& request, const QByteArray& input) override;
};

} // namespace Evision
