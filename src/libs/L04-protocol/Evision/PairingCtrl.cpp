#include "L04-protocol/Evision/PairingCtrl.h"

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Evision/QueuePairing.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("Evision_PairingCtrl");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace Evision {

namespace {
constexpr quint8 kNormalReportId = 0x04;
constexpr quint8 kPairingEndpointReportId = 0x08;
constexpr int kNormalCommandSize = 8;
} // namespace

PairingCtrl::PairingCtrl(const UsbEndpoint& endpoint, int timeoutMs)
    : PairingCtrl(std::make_shared<QueuePairing>(std::make_shared<TransportUsbHid>(endpoint, true), timeoutMs))
{
}

PairingCtrl::PairingCtrl(std::shared_ptr<QueuePairing> queue) : m_queue(std::move(queue))
{
    m_queue->propagateInvalidationTo(this);
    m_contextObject = std::make_unique<QObject>();
    LOG_DEBUG << "PairingCtrl";
}

PairingCtrl::~PairingCtrl()
{
    LOG_DEBUG << "~PairingCtrl";
    m_contextObject.reset();
    m_queue.reset();
}

QFuture<WriteResult> PairingCtrl::writeCmd(quint8 command)
{
    switch (command) {
    case kEnterPairingCommand: return writePairingEndpointCmd(command);
    case kPrepareCommand:
    case kStartPairingCommand: return writeNormalCmd(command);
    default: break;
    }
    LOG_WARNING << "Unknown pairing command " << int(command) << ", nothing sent";
    return UtilsQt::createCanceledFuture<WriteResult>();
}

namespace {
QByteArray normalCommand(quint8 command)
{
    QByteArray packet(kNormalCommandSize, '\0');
    packet[0] = char(kNormalReportId);
    packet[3] = char(command);
    return packet;
}
} // namespace

bool PairingCtrl::isNormalCommandEcho(const QByteArray& input)
{
    return input == normalCommand(kPrepareCommand) || input == normalCommand(kStartPairingCommand);
}

QFuture<WriteResult> PairingCtrl::writeNormalCmd(quint8 command)
{
    LOG_DEBUG << "writeNormalCmd";
    return send(normalCommand(command), false, "PairingCtrl::writeNormalCmd");
}

QFuture<WriteResult> PairingCtrl::writePairingEndpointCmd(quint8 command)
{
    LOG_DEBUG << "writePairingEndpointCmd";
    QByteArray packet;
    packet.append(char(kPairingEndpointReportId));
    packet.append(char(command));
    return send(packet, true, "PairingCtrl::writePairingEndpointCmd");
}

QFuture<WriteResult> PairingCtrl::send(const QByteArray& packet, bool noReply, const char* context)
{
    const QFuture<ReadResult> reply = m_queue->write(packet, noReply);
    if (!m_contextObject)
        return UtilsQt::createCanceledFuture<WriteResult>();
    return UtilsQt::convert(reply, m_contextObject.get(), [context](const ReadResult& result) -> WriteResult {
        if (const WriteError* error = std::get_if<WriteError>(&result)) {
            LOG_WARNING << "Request finished with error: " << WriteOperationResult::fromWriteResult(context, result);
            return *error;
        }
        return std::monostate{};
    });
}

void PairingCtrl::onInvalidation()
{
    LOG_DEBUG << "onInvalidation";
    m_contextObject.reset();
}

} // namespace Evision
