#include "L04-protocol/Brask/Queue.h"

#include "L04-protocol/Brask/Reports.h"
#include "L04-protocol/Common/OperationResult.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("Brask_Queue");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace Brask {

Queue::Queue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : IQueueAsync(std::move(transport), defaultTimeoutMs)
{
    LOG_DEBUG << "Queue";
}

Queue::~Queue() { LOG_DEBUG << "~Queue"; }

QByteArray Queue::buildPacket(quint8 command, const QByteArray& header, const QByteArray& payload)
{
    return buildOutputReport(command, header, payload);
}

namespace {
// Marks a read: its reply carries a value, so a late reply of an earlier read
// must not stand in for it.
struct ReadRequest : IQueue::UserContext
{};
} // namespace

QFuture<ReadResult> Queue::getData(quint8 command, const QByteArray& header, const QByteArray& payload)
{
    LOG_DEBUG << "getData";
    const QByteArray arguments = header + payload;
    const auto known = m_readArguments.constFind(command);
    if (known == m_readArguments.constEnd()) {
        m_readArguments.insert(command, arguments);
    } else if (*known != arguments) {
        LOG_ERROR << "Reads of command " << QByteArray(1, char(command)).toHex().constData()
                  << " with other arguments: a reply names only its command, so one could take the other's";
    }
    return send(command, header, payload, std::make_shared<ReadRequest>());
}

QFuture<ReadResult> Queue::send(quint8 command, const QByteArray& header, const QByteArray& payload,
                                std::shared_ptr<IQueue::UserContext> context)
{
    const QByteArray packet = buildPacket(command, header, payload);
    const int limit = maxPacketSize();
    if (limit >= 0 && packet.size() > limit) {
        // The transport could not send it, and its failure would end every queued request.
        LOG_ERROR << "Request refused: "
                  << WriteOperationResult::failed(
                         "Brask_Queue::getData",
                         QStringLiteral("Report of %1 bytes exceeds the %2 bytes of one report").arg(packet.size()).arg(limit),
                         WriteError::ErrorOnWrite);
        return UtilsQt::createReadyFuture(ReadResult(WriteError::ErrorOnWrite));
    }
    return writeImpl(packet, int(IQueue::ReplyMode::Lenient), std::nullopt, std::move(context));
}

QFuture<WriteResult> Queue::setData(quint8 command, const QByteArray& header, const QByteArray& payload)
{
    LOG_DEBUG << "setData";
    return UtilsQt::convert(send(command, header, payload, nullptr), this, [](const ReadResult& result) -> WriteResult {
        if (const WriteError* error = std::get_if<WriteError>(&result)) {
            LOG_ERROR << "Error returned: " << WriteOperationResult::fromWriteResult("Brask_Queue::setData", result);
            return *error;
        }
        return std::monostate{};
    });
}

void Queue::validateOutputPacket(const IQueue::RequestContext&) {}

bool Queue::validateInputPacket(const std::optional<IQueue::RequestContext>&, const QByteArray& input)
{
    if (const auto problem = inputReportProblem(input)) {
        LOG_WARNING << *problem;
        return false;
    }
    return true;
}

bool Queue::inputMatchesRequest(const IQueue::RequestContext& request, const QByteArray& input)
{
    if (inputAnswersRemembered(request, input))
        return true;
    LOG_WARNING << "'cmd' field in reply doesn't doesn't match request!";
    return false;
}

bool Queue::inputAnswersRemembered(const IQueue::RequestContext& request, const QByteArray& input)
{
    // A reply repeats only its request's command byte: every read of one command
    // must read the same data (getData checks that), or replies could not be told apart.
    return commandOf(input) == commandOf(request.data);
}

bool Queue::isNotification(const std::optional<IQueue::RequestContext>&, const QByteArray& input)
{
    return isNotificationCommand(commandOf(input));
}

void Queue::onNotification(const QByteArray& input) { emit notification(input); }

bool Queue::repliesInOrder(const IQueue::RequestContext& request) const
{
    // A write's reply only confirms it, and a request the device never got
    // is never answered: a write keeps the first reply it matches.
    return dynamic_cast<const ReadRequest*>(request.userContext.get()) != nullptr;
}

bool Queue::maySendAgain(const IQueue::RequestContext& request) const
{
    // A read asks again for what it reads; a write may act each time it arrives.
    return repliesInOrder(request);
}

} // namespace Brask
