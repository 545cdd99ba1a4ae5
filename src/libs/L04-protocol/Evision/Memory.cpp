#include "L04-protocol/Evision/Memory.h"

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/Ctrl.h"
#include "L04-protocol/Evision/QueueNormal.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("Evision_Memory");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace Evision {

namespace {

std::shared_ptr<Ctrl> ctrlOn(const UsbEndpoint& endpoint, std::optional<int> replyTimeoutMs)
{
    auto transport = std::make_shared<TransportUsbHid>(endpoint, false);
    return std::make_shared<Ctrl>(
        std::make_shared<QueueNormal>(std::move(transport), replyTimeoutMs.value_or(QueueNormal::kDefaultTimeoutMs)));
}

} // namespace

Memory::Memory(const UsbEndpoint& endpoint, std::optional<int> replyTimeoutMs)
    : Memory(ctrlOn(endpoint, replyTimeoutMs))
{
}

Memory::Memory(std::shared_ptr<Ctrl> ctrl) : m_ctrl(std::move(ctrl))
{
    LOG_DEBUG << "Memory";
    m_ctrl->propagateInvalidationTo(this);
}

Memory::~Memory() { LOG_DEBUG << "~Memory"; }

void Memory::setProtocolContext(const ProtocolContext& context)
{
    IMemory::setProtocolContext(context);
    m_ctrl->setProtocolContext(context);
}

void Memory::sendSessionCommand(Protocol::CmdId command)
{
    if (const std::optional<quint8> byte = commandSet()->require(command))
        m_ctrl->write(*byte, 0, {}, false, false);
}

void Memory::sendStx() { sendSessionCommand(Protocol::CmdId::Stx); }

void Memory::sendEtx() { sendSessionCommand(Protocol::CmdId::Etx); }

QFuture<ReadResult> Memory::readTable(quint8 command, quint16 size, int offset, bool forceChecksum)
{
    LOG_DEBUG << "readTable";
    endPendingSession();
    const bool withChecksum = useChecksum(forceChecksum);
    const int capacity = m_ctrl->payloadCapacity();
    if (!isAddressable(zelModuleLogger, "Memory::readTable", capacity, offset, size, withChecksum, false))
        return UtilsQt::createReadyFuture(ReadResult(WriteError::ErrorOnWrite));

    // All pieces are queued at once; a read of 0 bytes sends nothing and gives empty bytes.
    QVector<QFuture<ReadResult>> pieces;
    for (int remaining = size, position = offset; remaining > 0;) {
        const int n = qMin(capacity, remaining);
        pieces << m_ctrl->read(command, position, quint8(n), withChecksum);
        remaining -= n;
        position += n;
    }
    return joinPieces(zelModuleLogger, "Memory::readTable", pieces, [](int, const QByteArray& bytes) { return bytes; });
}

QFuture<WriteResult> Memory::writeTableImpl(quint8 command, const QByteArray& data, std::optional<int> offset,
                                            bool extendedAddressing, bool forceChecksum)
{
    LOG_DEBUG << "writeTableImpl";
    const bool withChecksum = useChecksum(forceChecksum);
    const int capacity = m_ctrl->payloadCapacity();
    if (!isAddressable(zelModuleLogger, "Memory::writeTableImpl", capacity, offset.value_or(0), data.size(), withChecksum,
                       extendedAddressing))
        return UtilsQt::createReadyFuture(WriteResult(WriteError::ErrorOnWrite));

    QVector<QFuture<WriteResult>> chunks;
    for (const auto& [chunkOffset, bytes] : ProtocolUtilities::splitToChunks(data, unsigned(capacity), offset.value_or(0)))
        chunks << writeWithRetry(command, chunkOffset, bytes, extendedAddressing, withChecksum, kWriteAttempts);
    return joinPieces(zelModuleLogger, "Memory::writeTableImpl", chunks);
}

QFuture<WriteResult> Memory::writeWithRetry(quint8 command, int offset, const QByteArray& bytes,
                                            bool extendedAddressing, bool withChecksum, int attempts)
{
    IQueueAsync::Retry retry;
    retry.attempts = attempts;
    retry.announce = [](WriteError error, int attemptsLeft) {
        LOG_ERROR << "Request failed: "
                  << ProtocolUtilities::checkOptionalWriteResult("Memory::writeWithRetry", std::optional<WriteResult>(error))
                  << ". Retrying (" << attemptsLeft << " attempts left)...";
    };
    return m_ctrl->write(command, offset, bytes, extendedAddressing, withChecksum, std::move(retry));
}

quint64 Memory::answersInDoubt() const
{
    return m_ctrl ? m_ctrl->answersInDoubt() : 0;
}

} // namespace Evision
