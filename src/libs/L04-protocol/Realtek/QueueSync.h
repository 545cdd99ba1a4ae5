#pragma once

// The request queue of the Realtek update interface, served by a worker thread.
//
// A data packet (report id 0x2A) is answered by report 0x2C carrying the same
// packet index in bytes 1-2 (the request's bytes 3-4); any other input refuses
// it, with a Warning, and ends the packet list there. Every other request (the
// start packet) takes any input as its reply.

#include "L04-protocol/Common/AcceptingQueue.h"
#include "L04-protocol/Common/IQueueSync.h"

namespace Realtek {

class QueueSync : public AcceptingQueue<IQueueSync>
{
    Q_OBJECT

public:
    static constexpr char kDataReportId = 0x2A;
    static constexpr char kReplyReportId = 0x2C;

    explicit QueueSync(std::shared_ptr<ITransportSync> transport);
    // Ends the worker before the queue goes: it runs this queue's reply matching.
    ~QueueSync() override;

    // The packets in order as one request (Strict); progress 0..100 as their
    // replies come. Each reply is awaited by the transport's own read time-out.
    QFuture<Result> writePackets(const QVector<QByteArray>& packets);

protected:
    bool inputMatchesRequest(const RequestContext& request, const QByteArray& input) override;
    // The bootloader's replies carry only a packet index, and one it left
    // unanswered is not answered later: nothing is kept for late replies.
    bool repliesInOrder(const RequestContext&) const override { return false; }
};

} // namespace Realtek
