#include "L04-protocol/Brask/ActionsCtrl.h"

#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Brask/Reports.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("ActionsCtrl");

using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace Brask {

namespace {
// The offset and total bytes in front of each chunk.
constexpr int kChunkOverhead = 2;
} // namespace

ActionsCtrl::ActionsCtrl(std::shared_ptr<Queue> queue)
    : m_queue(std::move(queue)), m_contextObject(std::make_unique<QObject>())
{
    LOG_DEBUG << "ActionsCtrl";
}

ActionsCtrl::~ActionsCtrl()
{
    LOG_DEBUG << "~ActionsCtrl";
    m_contextObject.reset();
    m_queue.reset();
}

QFuture<WriteResult> ActionsCtrl::setData(quint8 command, const QByteArray& header, const QByteArray& data)
{
    LOG_DEBUG << "setData";
    const bool chunked = command == kActionsCommand;
    std::optional<QString> problem;
    if (chunked && data.size() > kActionsMaxDataSize)
        problem = QStringLiteral("Action table of %1 bytes exceeds the %2 bytes its one-byte offset and length address")
                      .arg(data.size())
                      .arg(kActionsMaxDataSize);
    const int largest = kPacketHeaderSize + header.size()
        + (chunked ? kChunkOverhead + qMin(data.size(), kActionsChunkSize) : data.size());
    const int limit = m_queue->maxPacketSize();
    if (!problem && limit >= 0 && largest > limit)
        problem = QStringLiteral("Report of %1 bytes exceeds the %2 bytes of one report").arg(largest).arg(limit);
    if (problem) {
        LOG_ERROR << "Request refused: "
                  << WriteOperationResult::failed("Brask::ActionsCtrl::setData", *problem, WriteError::ErrorOnWrite);
        return UtilsQt::createReadyFuture(WriteResult(WriteError::ErrorOnWrite));
    }

    QVector<QFuture<WriteResult>> requests;
    if (chunked) {
        for (const auto& [offset, bytes] : ProtocolUtilities::splitToChunks(data, kActionsChunkSize, 0))
            requests << m_queue->setData(command, header, actionsChunkPayload(offset, data.size(), bytes));
    } else {
        requests << m_queue->setData(command, header, data);
    }
    if (!m_contextObject)
        return UtilsQt::createCanceledFuture<WriteResult>();
    const auto merged = UtilsQt::mergeFutures(m_contextObject.get(), requests);
    return UtilsQt::convert(merged, m_contextObject.get(), [](const QVector<std::optional<WriteResult>>& results) {
        const WriteOperationResult outcome = WriteOperationResult::combine("Brask::ActionsCtrl::setData", results);
        if (outcome.isOk())
            return std::optional<WriteResult>(std::monostate{});
        LOG_WARNING << "Request finished with error: " << outcome;
        if (outcome.isCanceled())
            return std::optional<WriteResult>();
        return std::optional<WriteResult>(*outcome.code());
    });
}

void ActionsCtrl::onInvalidation()
{
    LOG_DEBUG << "onInvalidation";
    m_contextObject.reset();
}

} // namespace Brask
