#pragma once

// The request queue of the NXP bootloader endpoint, over its interrupt-report
// transport. Three request forms:
//
// - getData: a command (report id 1) that waits for its response (report id 3),
//   strictly, at most the reply time-out;
// - setData: a data-phase report (report id 2) that waits for nothing and
//   completes one pace (1 ms) after it was written; inputs meanwhile are dropped;
// - closeDataPhase: the last data-phase report, which waits for the response
//   the device sends once it has taken the whole data phase.
//
// Every response's status word (offsets 8..11) must be 0: a response with
// another status is logged ("Error status code in response: <n>") and passed
// over, so the request ends with the reply time-out. An input shorter than 12
// bytes holds no status and is passed over the same way; nothing past its end
// is read. Outgoing reports other than 1 and 2 are logged ("Unsupported
// report") and still sent.
//
// A response is matched on its report alone, so one that a command remembered
// as unanswered would take does not say it is that command's: a command the
// bootloader let go unanswered (a reset) is not answered later, and the
// response goes to the command in flight.

#include "L04-protocol/Common/IQueueAsync.h"

namespace NXP {

class Queue : public IQueueAsync
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 1500;
    static constexpr int kDefaultDataPaceMs = 1;

    explicit Queue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs,
                   int dataPaceMs = kDefaultDataPaceMs);
    ~Queue() override;

    QFuture<ProtocolUtilities::ReadResult> getData(const QByteArray& report);
    QFuture<ProtocolUtilities::WriteResult> setData(const QByteArray& report);
    QFuture<ProtocolUtilities::ReadResult> closeDataPhase(const QByteArray& report);

protected:
    void validateOutputPacket(const RequestContext& request) override;
    bool validateInputPacket(const std::optional<RequestContext>& current, const QByteArray& input) override;
    bool inputMatchesRequest(const RequestContext& request, const QByteArray& input) override;
    bool repliesInOrder(const RequestContext& request) const override;

private:
    struct ClosesDataPhase : UserContext
    {
    };

    const int m_dataPaceMs;
};

} // namespace NXP
