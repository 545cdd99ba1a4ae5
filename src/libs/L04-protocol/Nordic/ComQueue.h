#pragma once

// The request queue of Nordic's Secure DFU serial bootloader. A request is one
// packet, the opcode and its parameters; every answer starts 0x60 (Response),
// then the opcode it answers and a result code, of which only 0x01 (Success)
// is taken. SLIP framing is the transport's: this queue sees whole packets.
//
// - getData waits for the answer to its opcode (at most the time-out) and
//   yields the whole answer, 60 <opcode> 01 included;
// - setData waits for nothing: it completes as soon as the packet is written.
//
// An answer with another result code only logs "Operation failed"; the request
// keeps waiting and ends by its time-out. An answer to another opcode is
// dropped ("'operation' field in reply doesn't match request! Expected: <n>"),
// and so is any answer while nothing waits.

#include "L04-protocol/Common/IQueueAsync.h"

namespace Nordic {

class ComQueue : public IQueueAsync
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 1500;
    static constexpr quint8 kResponse = 0x60;
    static constexpr quint8 kSuccess = 0x01;
    // Response opcode, request opcode, result code.
    static constexpr int kResponseHeaderSize = 3;

    explicit ComQueue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs = kDefaultTimeoutMs);
    ~ComQueue() override;

    QFuture<ProtocolUtilities::ReadResult> getData(quint8 opcode, const QByteArray& parameters = {});
    QFuture<ProtocolUtilities::WriteResult> setData(quint8 opcode, const QByteArray& parameters);

protected:
    void validateOutputPacket(const RequestContext&) override {}
    bool validateInputPacket(const std::optional<RequestContext>& current, const QByteArray& input) override;
    bool inputMatchesRequest(const RequestContext& request, const QByteArray& input) override;
    bool isNotification(const std::optional<RequestContext>&, const QByteArray&) override { return true; }
};

} // namespace Nordic
