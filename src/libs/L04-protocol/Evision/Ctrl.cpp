#include "L04-protocol/Evision/Ctrl.h"

#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Evision/PacketsHeaders.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("Evision_Ctrl");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace Evision {

Ctrl::Ctrl(std::shared_ptr<QueueNormal> queue) : m_queue(std::move(queue))
{
    LOG_DEBUG << "Ctrl";
    m_contextObject = std::make_unique<QObject>();
    m_queue->propagateInvalidationTo(this);
}

Ctrl::~Ctrl()
{
    LOG_DEBUG << "~Ctrl";
    m_contextObject.reset();
    m_queue.reset();
}

void Ctrl::setProtocolContext(const ProtocolContext& context)
{
    m_protocolContext = context;
    m_queue->setProtocolContext(context);
}

int Ctrl::payloadCapacity() const { return Evision::payloadCapacity(m_queue->maxPacketSize()); }

QFuture<ReadResult> Ctrl::read(quint8 command, int offset, quint8 length, bool withChecksum)
{
    LOG_DEBUG << "read";
    if (const auto problem = rangeProblem(offset, length, withChecksum, false)) {
        LOG_ERROR << "Request refused: " << WriteOperationResult::failed("Ctrl::read", *problem, WriteError::ErrorOnWrite);
        return UtilsQt::createReadyFuture(ReadResult(WriteError::ErrorOnWrite));
    }
    const QByteArray packet = withChecksum ? makeChecksummedPacket(command, offset, length, {})
                                           : makePacket(command, offset, length, {}, false);
    const QFuture<ReadResult> reply = m_queue->write(packet, 0);
    if (!m_contextObject)
        return UtilsQt::createCanceledFuture<ReadResult>();
    return UtilsQt::convert(reply, m_contextObject.get(), [packet](const ReadResult& result) -> ReadResult {
        if (const WriteError* error = std::get_if<WriteError>(&result)) {
            LOG_ERROR << WriteOperationResult::fromWriteResult("Ctrl::read", result);
            return *error;
        }
        return replyPayload(normaliseReply(packet, std::get<QByteArray>(result)));
    });
}

QFuture<WriteResult> Ctrl::write(quint8 command, int offset, const QByteArray& payload, bool extendedAddressing,
                                 bool forceChecksum, IQueueAsync::Retry retry)
{
    LOG_DEBUG << "write";
    const bool checksummed = forceChecksum || m_protocolContext.useChecksum;
    std::optional<QString> problem = rangeProblem(offset, payload.size(), checksummed, extendedAddressing);
    if (!problem && payload.size() > qMax(payloadCapacity(), 0))
        problem = QStringLiteral("Payload of %1 bytes exceeds the %2 bytes of one packet")
                      .arg(payload.size())
                      .arg(payloadCapacity());
    if (problem) {
        LOG_ERROR << "Request refused: " << WriteOperationResult::failed("Ctrl::write", *problem, WriteError::ErrorOnWrite);
        return UtilsQt::createReadyFuture(WriteResult(WriteError::ErrorOnWrite));
    }
    const auto length = quint8(payload.size());
    const QByteArray packet = checksummed ? makeChecksummedPacket(command, offset, length, payload)
                                          : makePacket(command, offset, length, payload, extendedAddressing);
    const QFuture<ReadResult> reply = m_queue->write(packet, 1, std::move(retry));
    if (!m_contextObject)
        return UtilsQt::createCanceledFuture<WriteResult>();
    return UtilsQt::convert(reply, m_contextObject.get(), [](const ReadResult& result) -> WriteResult {
        if (const WriteError* error = std::get_if<WriteError>(&result)) {
            LOG_ERROR << WriteOperationResult::fromWriteResult("Ctrl::write", result);
            return *error;
        }
        return std::monostate{};
    });
}

void Ctrl::onInvalidation()
{
    LOG_DEBUG << "onInvalidation";
    m_contextObject.reset();
}

quint64 Ctrl::answersInDoubt() const
{
    return m_queue ? m_queue->answersInDoubt() : 0;
}

} // namespace Evision
