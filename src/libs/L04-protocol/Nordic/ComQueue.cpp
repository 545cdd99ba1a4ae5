#include "L04-protocol/Nordic/ComQueue.h"

#include "L04-protocol/Common/OperationResult.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("Nordic_ComQueue");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteResult;

namespace Nordic {

namespace {

QByteArray packet(quint8 opcode, const QByteArray& parameters)
{
    return char(opcode) + parameters;
}

} // namespace

ComQueue::ComQueue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : IQueueAsync(std::move(transport), defaultTimeoutMs)
{
    LOG_DEBUG << "ComQueue";
}

ComQueue::~ComQueue()
{
    LOG_DEBUG << "~ComQueue";
}

QFuture<ReadResult> ComQueue::getData(quint8 opcode, const QByteArray& parameters)
{
    LOG_DEBUG << "getData";
    return writeImpl(packet(opcode, parameters), Lenient, std::nullopt, nullptr);
}

QFuture<WriteResult> ComQueue::setData(quint8 opcode, const QByteArray& parameters)
{
    LOG_DEBUG << "setData";
    return UtilsQt::convert(writeImpl(packet(opcode, parameters), FireAndForget, std::nullopt, nullptr), this,
                            [](const ReadResult& result) -> WriteResult {
                                const auto outcome = WriteOperationResult::fromWriteResult("Nordic_ComQueue::setData", result);
                                if (outcome.isOk())
                                    return std::monostate{};
                                LOG_ERROR << "Request finished with error: " << outcome;
                                return *outcome.code();
                            });
}

bool ComQueue::validateInputPacket(const std::optional<RequestContext>&, const QByteArray& input)
{
    if (input.size() < kResponseHeaderSize) {
        LOG_ERROR << "Response too short: " << input.size() << " bytes";
        return false;
    }
    if (quint8(input.at(0)) != kResponse) {
        LOG_ERROR << "'command' field in response doesn't doesn't match request!";
        return false;
    }
    if (quint8(input.at(2)) != kSuccess) {
        LOG_ERROR << "Operation failed";
        return false;
    }
    return true;
}

bool ComQueue::inputMatchesRequest(const RequestContext& request, const QByteArray& input)
{
    const quint8 expected = request.data.isEmpty() ? 0 : quint8(request.data.at(0));
    if (quint8(input.at(1)) == expected)
        return true;
    LOG_ERROR << "'operation' field in reply doesn't match request! Expected: " << int(expected);
    return false;
}

} // namespace Nordic
