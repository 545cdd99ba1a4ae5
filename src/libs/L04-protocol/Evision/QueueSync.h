#pragma once

// The synchronous request queue of a chip-vendor table endpoint: the packets go
// out on the queue's worker thread over the blocking HID transport, so a long
// write runs as one request that reports its progress.

#include "L03-transport/ITransportSync.h"
#include "L04-protocol/Common/IQueueSync.h"
#include "L04-protocol/Common/WriteError.h"

#include <QFuture>
#include <QVector>

#include <memory>

namespace Evision {

class QueueSync : public IQueueSync
{
    Q_OBJECT

public:
    struct InternalContext : IQueue::UserContext
    {
        explicit InternalContext(int write) : isWrite(write) {}
        int isWrite = 0; // 1 for a table write, 0 for a read
    };

    explicit QueueSync(std::shared_ptr<ITransportSync> transport);
    // Ends the worker before this object's overrides go away.
    ~QueueSync() override;

    // One packet, Strict; the blocking transport bounds the wait. The bytes are the whole reply.
    QFuture<ProtocolUtilities::ReadResult> write(const QByteArray& packet, int isWrite);
    // The packets in order as one request, progress 0 to 100; ends with the reply
    // to the last packet sent, stopping at the first packet without a reply.
    QFuture<ProtocolUtilities::ReadResult> write(const QVector<QByteArray>& packets, int isWrite);

protected:
    // These run on the worker thread and read only the request, the input and the command set.
    void validateOutputPacket(const IQueue::RequestContext& request) override;
    bool validateInputPacket(const std::optional<IQueue::RequestContext>& current, const QByteArray& input) override;
    bool inputMatchesRequest(const IQueue::RequestContext& request, const QByteArray& input) override;
    bool inputAnswersRemembered(const IQueue::RequestContext& request, const QByteArray& input) override;
    bool maySendAgain(const IQueue::RequestContext& request) const override;
};

} // namespace Evision
