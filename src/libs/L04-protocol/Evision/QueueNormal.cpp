#include "L04-protocol/Evision/QueueNormal.h"

#include "L04-protocol/Evision/PacketsHeaders.h"
#include "L04-protocol/Evision/PairingCtrl.h"
#include "kits/log/Log.h"

LOG_MODULE("Evision_QueueNormal");

namespace Evision {

namespace {
// What other endpoints of the interface receive, which reaches this queue's handle too.
bool isForeignReport(const QByteArray& input)
{
    return isDeviceEventReport(input) || PairingCtrl::isNormalCommandEcho(input);
}
} // namespace

QueueNormal::QueueNormal(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : IQueueAsync(std::move(transport), defaultTimeoutMs)
{
}

QFuture<ProtocolUtilities::ReadResult> QueueNormal::write(const QByteArray& packet, int isWrite, Retry retry)
{
    return writeRetrying(packet, int(IQueue::ReplyMode::Strict), std::nullopt, std::make_shared<InternalContext>(isWrite),
                         std::move(retry));
}

void QueueNormal::validateOutputPacket(const IQueue::RequestContext&)
{
    // Every packet goes out as built; the packet builders are the one place that checks.
}

bool QueueNormal::validateInputPacket(const std::optional<IQueue::RequestContext>&, const QByteArray& input)
{
    // Event reports and pairing echoes go on to the notification test.
    if (isForeignReport(input))
        return true;
    if (const auto problem = inputPacketProblem(input)) {
        LOG_WARNING << *problem;
        return false;
    }
    return true;
}

bool QueueNormal::inputMatchesRequest(const IQueue::RequestContext& request, const QByteArray& input)
{
    return !isForeignReport(input) && replyMatchesRequest(*commandSet(), request.data, input);
}

bool QueueNormal::inputAnswersRemembered(const IQueue::RequestContext& request, const QByteArray& input)
{
    return !isForeignReport(input) && replyMatchesRequest(*commandSet(), request.data, input, Mismatch::Quiet);
}

bool QueueNormal::isNotification(const std::optional<IQueue::RequestContext>&, const QByteArray& input)
{
    return isForeignReport(input);
}

void QueueNormal::onNotification(const QByteArray& input)
{
    // The event monitor reads event reports from its own raw endpoint; their
    // bytes are key data, which stays out of the log.
    if (PairingCtrl::isNormalCommandEcho(input)) {
        LOG_DEBUG << "Pairing command echo passed over";
    } else {
        LOG_DEBUG << "Device event report passed over";
    }
}

bool QueueNormal::maySendAgain(const IQueue::RequestContext& request) const
{
    return requestMayBeRepeated(*commandSet(), request.data);
}

bool QueueNormal::replyOnlyAcknowledges(const IQueue::RequestContext& request) const
{
    // What acts each time it arrives is a write, whose reply only echoes it.
    return !requestMayBeRepeated(*commandSet(), request.data);
}

} // namespace Evision
