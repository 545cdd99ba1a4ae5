#include "L04-protocol/NXP/Queue.h"

#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/NXP/Packets.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("NXP_Queue");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace NXP {

namespace {

quint8 reportId(const QByteArray& report)
{
    return report.isEmpty() ? 0 : quint8(report.at(0));
}

} // namespace

Queue::Queue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs, int dataPaceMs)
    : IQueueAsync(std::move(transport), defaultTimeoutMs), m_dataPaceMs(dataPaceMs)
{
    LOG_DEBUG << "Queue";
}

Queue::~Queue()
{
    LOG_DEBUG << "~Queue";
}

QFuture<ReadResult> Queue::getData(const QByteArray& report)
{
    LOG_DEBUG << "getData";
    return writeImpl(report, Strict, std::nullopt, nullptr);
}

QFuture<WriteResult> Queue::setData(const QByteArray& report)
{
    LOG_DEBUG << "setData";
    return UtilsQt::convert(writeImpl(report, NoReply, m_dataPaceMs, nullptr), this,
                            [](const ReadResult& result) -> WriteResult {
                                const auto outcome = WriteOperationResult::fromWriteResult("NXP_Queue::setData", result);
                                if (outcome.isOk())
                                    return std::monostate{};
                                LOG_ERROR << "Error returned: " << outcome;
                                return *outcome.code();
                            });
}

QFuture<ReadResult> Queue::closeDataPhase(const QByteArray& report)
{
    LOG_DEBUG << "closeDataPhase";
    return writeImpl(report, Strict, std::nullopt, std::make_shared<ClosesDataPhase>());
}

void Queue::validateOutputPacket(const RequestContext& request)
{
    const quint8 id = reportId(request.data);
    if (id != Packets::CommandOut && id != Packets::DataOut) {
        LOG_ERROR << "Unsupported report";
    }
}

bool Queue::validateInputPacket(const std::optional<RequestContext>&, const QByteArray& input)
{
    const std::optional<quint32> status = Packets::status(input);
    if (!status) {
        LOG_ERROR << "Response too short: " << input.size() << " bytes";
        return false;
    }
    if (*status != 0) {
        LOG_ERROR << "Error status code in response: " << *status;
        return false;
    }
    return true;
}

bool Queue::inputMatchesRequest(const RequestContext& request, const QByteArray& input)
{
    const quint8 sent = reportId(request.data);
    const quint8 received = reportId(input);
    const bool closing = dynamic_cast<const ClosesDataPhase*>(request.userContext.get()) != nullptr;
    const quint8 answer = sent == Packets::CommandOut || closing ? Packets::CommandIn
                          : sent == Packets::DataOut               ? Packets::DataIn
                                                                   : 0;
    if (answer != 0 && received == answer)
        return true;
    LOG_ERROR << "Unsupported report";
    return false;
}

bool Queue::repliesInOrder(const RequestContext&) const { return false; }

} // namespace NXP
