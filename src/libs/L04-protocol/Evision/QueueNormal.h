#pragma once

// The asynchronous request queue of a chip-vendor table endpoint: one table
// packet at a time over an interrupt-report HID transport, each answered by the
// reply that echoes its header (see standardReplyMatchesRequest). The key-event
// reports a device sends on the same interface, and the echoes of the pairing
// commands sent there, are notifications: they pass by a pending request
// instead of failing it.

#include "L03-transport/ITransport.h"
#include "L04-protocol/Common/IQueueAsync.h"
#include "L04-protocol/Common/WriteError.h"

#include <QFuture>

#include <memory>

namespace Evision {

class QueueNormal : public IQueueAsync
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 1500;

    struct InternalContext : IQueue::UserContext
    {
        explicit InternalContext(int write) : isWrite(write) {}
        int isWrite = 0; // 1 for a table write, 0 for a read
    };

    explicit QueueNormal(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs);

    // One packet, Strict, with the default time-out. The bytes are the whole reply
    // as the device sent it (see normaliseReply for the dongle-state command).
    QFuture<ProtocolUtilities::ReadResult> write(const QByteArray& packet, int isWrite, Retry retry = {});

protected:
    void validateOutputPacket(const IQueue::RequestContext& request) override;
    bool validateInputPacket(const std::optional<IQueue::RequestContext>& current, const QByteArray& input) override;
    bool inputMatchesRequest(const IQueue::RequestContext& request, const QByteArray& input) override;
    bool inputAnswersRemembered(const IQueue::RequestContext& request, const QByteArray& input) override;
    bool maySendAgain(const IQueue::RequestContext& request) const override;
    bool replyOnlyAcknowledges(const IQueue::RequestContext& request) const override;
    bool isNotification(const std::optional<IQueue::RequestContext>& current, const QByteArray& input) override;
    void onNotification(const QByteArray& input) override;
};

} // namespace Evision
