#include "L04-protocol/Evision/MemorySync.h"

#include "L03-transport/TransportUsbHidSync.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/PacketsHeaders.h"
#include "L04-protocol/Evision/QueueSync.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

#include <QFutureWatcher>

LOG_MODULE("Evision_MemorySync");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace Evision {

namespace {
std::shared_ptr<QueueSync> queueOn(const UsbEndpoint& endpoint, std::optional<int> replyTimeoutMs)
{
    return std::make_shared<QueueSync>(std::make_shared<TransportUsbHidSync>(
        endpoint, false, replyTimeoutMs.value_or(TransportUsbHidSync::kDefaultReplyTimeoutMs)));
}
} // namespace

MemorySync::MemorySync(const UsbEndpoint& endpoint, std::optional<int> replyTimeoutMs)
    : MemorySync(queueOn(endpoint, replyTimeoutMs))
{
}

MemorySync::MemorySync(std::shared_ptr<QueueSync> queue) : m_queue(std::move(queue))
{
    LOG_DEBUG << "MemorySync";
    m_queue->propagateInvalidationTo(this);
}

MemorySync::~MemorySync() { LOG_DEBUG << "~MemorySync"; }

void MemorySync::setProtocolContext(const ProtocolContext& context)
{
    IMemory::setProtocolContext(context);
    m_queue->setProtocolContext(context);
}

int MemorySync::payloadCapacity() const { return Evision::payloadCapacity(m_queue->maxPacketSize()); }

void MemorySync::sendSessionCommand(Protocol::CmdId command)
{
    if (const std::optional<quint8> byte = commandSet()->require(command))
        m_queue->write(makePacket(*byte, 0, 0, {}, false), 1);
}

void MemorySync::sendStx() { sendSessionCommand(Protocol::CmdId::Stx); }

void MemorySync::sendEtx() { sendSessionCommand(Protocol::CmdId::Etx); }

QFuture<ReadResult> MemorySync::readTable(quint8 command, quint16 size, int offset, bool forceChecksum)
{
    LOG_DEBUG << "readTable";
    endPendingSession();
    const bool withChecksum = useChecksum(forceChecksum);
    const int capacity = payloadCapacity();
    if (!isAddressable(zelModuleLogger, "MemorySync::readTable", capacity, offset, size, withChecksum, false))
        return UtilsQt::createReadyFuture(ReadResult(WriteError::ErrorOnWrite));

    // One request per piece; they run one after the other on the worker thread.
    QVector<QByteArray> requests;
    QVector<QFuture<ReadResult>> pieces;
    for (int remaining = size, position = offset; remaining > 0;) {
        const int n = qMin(capacity, remaining);
        const QByteArray packet = withChecksum ? makeChecksummedPacket(command, position, quint8(n), {})
                                               : makePacket(command, position, quint8(n), {}, false);
        requests << packet;
        pieces << m_queue->write(packet, 0);
        remaining -= n;
        position += n;
    }
    return joinPieces(zelModuleLogger, "MemorySync::readTable", pieces, [requests](int i, const QByteArray& reply) {
        return replyPayload(normaliseReply(requests[i], reply));
    });
}

QFuture<WriteResult> MemorySync::writeTableImpl(quint8 command, const QByteArray& data, std::optional<int> offset,
                                                bool extendedAddressing, bool forceChecksum)
{
    LOG_DEBUG << "writeTableImpl";
    const bool withChecksum = useChecksum(forceChecksum);
    const int capacity = payloadCapacity();
    if (!isAddressable(zelModuleLogger, "MemorySync::writeTableImpl", capacity, offset.value_or(0), data.size(),
                       withChecksum, extendedAddressing))
        return UtilsQt::createReadyFuture(WriteResult(WriteError::ErrorOnWrite));

    QVector<QByteArray> packets;
    for (const auto& [chunkOffset, bytes] : ProtocolUtilities::splitToChunks(data, unsigned(capacity), offset.value_or(0))) {
        const auto length = quint8(bytes.size());
        packets << (withChecksum ? makeChecksummedPacket(command, chunkOffset, length, bytes)
                                 : makePacket(command, chunkOffset, length, bytes, extendedAddressing));
    }
    const QFuture<ReadResult> request = m_queue->write(packets, 1);
    QObject* context = contextObject();
    if (!context)
        return UtilsQt::createCanceledFuture<WriteResult>();

    UtilsQt::Promise<WriteResult> promise;
    promise.setProgressRange(0, 100);
    promise.setProgressValue(0);
    // The worker reports progress into the request; the caller watches this promise.
    auto* watcher = new QFutureWatcher<ReadResult>(context);
    QObject::connect(watcher, &QFutureWatcherBase::progressValueChanged, watcher,
                     [promise](int value) mutable { promise.setProgressValue(value); });
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(request);

    UtilsQt::onFinished(request, context, [promise](const QFuture<ReadResult>& done) mutable {
        const std::optional<ReadResult> result = UtilsQt::resultOf(done);
        const WriteOperationResult outcome =
            ProtocolUtilities::checkOptionalWriteResult("MemorySync::writeTableImpl", result);
        if (outcome.isOk()) {
            promise.setProgressValue(100);
            promise.finish(std::monostate{});
            return;
        }
        LOG_ERROR << "Request finished with error: " << outcome;
        if (outcome.isCanceled())
            promise.cancel();
        else
            promise.finish(*outcome.code());
    });
    return promise.future();
}

quint64 MemorySync::answersInDoubt() const
{
    return m_queue ? m_queue->answersInDoubt() : 0;
}

} // namespace Evision
