#include "L04-protocol/Telink/Queue.h"

#include "L04-protocol/Common/OperationResult.h"
#include "kits/futures/Futures.h"

#include <QtEndian>

namespace Telink {

namespace {

const Log::ModuleLogger kQueueLogger("Telink_Queue");
const Log::ModuleLogger kLongLogger("Telink_QueueLong");
const Log::ModuleLogger kShortLogger("Telink_QueueShort");

// The ATT Write Command that carries a short report's payload: opcode and attribute handle.
constexpr char kAttWriteCommand = 0x52;
constexpr quint16 kOtaAttributeHandle = 0x0028;

} // namespace

Queue::Queue(std::shared_ptr<ITransport> transport, int defaultTimeoutMs, const Log::ModuleLogger& logger)
    : AcceptingQueueAsync(std::move(transport), defaultTimeoutMs), m_logger(logger)
{
    LOG_DEBUG_TO(kQueueLogger) << "Queue";
}

Queue::~Queue()
{
    LOG_DEBUG_TO(kQueueLogger) << "~Queue";
}

QFuture<IQueue::Result> Queue::send(const QByteArray& payload, ReplyMode replyMode)
{
    const QByteArray report = wrapPayload(payload);
    if (!report.isEmpty())
        return writeImpl(report, replyMode, std::nullopt, {});
    LOG_ERROR_TO(m_logger) << "Payload of " << payload.size() << " bytes does not fit a report of "
                           << maxPayloadSize() << " payload bytes";
    return failedFuture(ProtocolUtilities::WriteError::ErrorOnWrite);
}

QFuture<IQueue::Result> Queue::getData(const QByteArray& payload)
{
    LOG_DEBUG_TO(kQueueLogger) << "getData";
    return send(payload, Lenient);
}

QFuture<Queue::SetResult> Queue::setData(const QByteArray& payload)
{
    LOG_DEBUG_TO(kQueueLogger) << "setData";
    return UtilsQt::convert(send(payload, FireAndForget), this, [](const Result& result) -> SetResult {
        const WriteOperationResult outcome = WriteOperationResult::fromWriteResult("Telink_Queue::setData", result);
        if (outcome.isOk())
            return std::monostate{};
        LOG_ERROR_TO(kQueueLogger) << "Error returned: " << outcome;
        return *outcome.code();
    });
}

bool Queue::validateInputPacket(const std::optional<RequestContext>&, const QByteArray& input)
{
    if (input.size() < reportSize()) {
        LOG_WARNING_TO(m_logger) << "Received packet smaller than Packet size!";
        return false;
    }
    if (input.at(0) != kReportId) {
        LOG_WARNING_TO(m_logger) << "Received packet with unexpected report id!";
        return false;
    }
    return true;
}

QueueLong::QueueLong(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : Queue(std::move(transport), defaultTimeoutMs, kLongLogger)
{
    LOG_DEBUG_TO(kLongLogger) << "QueueLong";
}

QueueLong::~QueueLong()
{
    LOG_DEBUG_TO(kLongLogger) << "~QueueLong";
}

QByteArray QueueLong::wrapPayload(const QByteArray& payload) const
{
    if (payload.size() > kMaxPayloadSize)
        return {};
    QByteArray report(kReportSize, '\0');
    report[0] = kReportId;
    report[1] = 0x02;
    qToLittleEndian(quint16(payload.size()), report.data() + 2);
    report.replace(4, payload.size(), payload);
    return report;
}

QueueShort::QueueShort(std::shared_ptr<ITransport> transport, int defaultTimeoutMs)
    : Queue(std::move(transport), defaultTimeoutMs, kShortLogger)
{
    LOG_DEBUG_TO(kShortLogger) << "QueueShort";
}

QueueShort::~QueueShort()
{
    LOG_DEBUG_TO(kShortLogger) << "~QueueShort";
}

QByteArray QueueShort::wrapPayload(const QByteArray& payload) const
{
    if (payload.size() > kMaxPayloadSize)
        return {};
    const int n = payload.size();
    QByteArray report(kReportSize, '\0');
    report[0] = kReportId;
    report[1] = char(n + 9); // the bytes of the report in use
    report[2] = 0x01;
    report[3] = char(n + 7);
    report[4] = char(n + 3);
    report[5] = 0x04;
    report[6] = kAttWriteCommand;
    qToLittleEndian(kOtaAttributeHandle, report.data() + 7);
    report.replace(9, n, payload);
    return report;
}

} // namespace Telink
