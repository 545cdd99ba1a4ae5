#pragma once

// The request queues of the Telink OTA interface: each OTA payload travels as
// one output report with report id 0x05. The endpoint kind of the catalogue
// picks the variant:
//
//   QueueLong, 64 bytes:  05 02 <n, 16 bits LE> <payload> 00…
//   QueueShort, 33 bytes: 05 <n+9> 01 <n+7> <n+3> 04 52 28 00 <payload> 00…
//
// (The short form wraps the payload in a Bluetooth ATT Write Command, opcode
// 0x52, to the attribute handle 0x0028; its length bytes keep the low 8 bits.)
// A long report carries up to 60 payload bytes, a short one up to 24; a longer
// payload is refused with ErrorOnWrite and nothing is sent.
//
// getData waits (Lenient) for the first valid input report, whatever it holds;
// setData completes once the report is written. An input report is valid when
// it is at least the variant's report size long and starts with 0x05; anything
// else is logged and passed over while the request keeps waiting.

#include "L04-protocol/Common/AcceptingQueue.h"
#include "kits/log/Log.h"

#include <variant>

namespace Telink {

class Queue : public AcceptingQueueAsync
{
    Q_OBJECT

public:
    static constexpr char kReportId = 0x05;

    using SetResult = ProtocolUtilities::WriteResult;

    ~Queue() override;

    // The whole input report that answered, or the error.
    QFuture<Result> getData(const QByteArray& payload);
    QFuture<SetResult> setData(const QByteArray& payload);

    // The output report that carries payload; empty when it does not fit.
    virtual QByteArray wrapPayload(const QByteArray& payload) const = 0;
    virtual int reportSize() const = 0;
    virtual int maxPayloadSize() const = 0;

protected:
    Queue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs, const Log::ModuleLogger& logger);

    bool validateInputPacket(const std::optional<RequestContext>& current, const QByteArray& input) override;

private:
    // Queues the report that carries payload; ErrorOnWrite when it does not fit.
    QFuture<Result> send(const QByteArray& payload, ReplyMode replyMode);

    const Log::ModuleLogger& m_logger;
};

class QueueLong : public Queue
{
    Q_OBJECT

public:
    static constexpr int kReportSize = 64;
    static constexpr int kMaxPayloadSize = 60;

    explicit QueueLong(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs);
    ~QueueLong() override;

    QByteArray wrapPayload(const QByteArray& payload) const override;
    int reportSize() const override { return kReportSize; }
    int maxPayloadSize() const override { return kMaxPayloadSize; }
};

class QueueShort : public Queue
{
    Q_OBJECT

public:
    static constexpr int kReportSize = 33;
    static constexpr int kMaxPayloadSize = 24;

    explicit QueueShort(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs);
    ~QueueShort() override;

    QByteArray wrapPayload(const QByteArray& payload) const override;
    int reportSize() const override { return kReportSize; }
    int maxPayloadSize() const override { return kMaxPayloadSize; }
};

} // namespace Telink
