#include "L04-protocol/Evision/Bootloader.h"

#include "L03-transport/TransportUsbHidFeature.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/QueueBootloader.h"
#include "kits/futures/Futures.h"

#include <QtEndian>

namespace Evision {

namespace {

const Log::ModuleLogger kLogger("Evision_Bootloader");

std::shared_ptr<QueueBootloader> makeQueue(const UsbEndpoint& endpoint, int mode)
{
    const bool pollInput = mode == Bootloader::WirelessMode;
    return std::make_shared<QueueBootloader>(std::make_shared<TransportUsbHidFeature>(endpoint, pollInput, false, false));
}

// Commands whose reply is any input (kind 0) or none (kind 1).
bool isUnacknowledged(quint32 code)
{
    return code == Bootloader::kCodeEnter || code == Bootloader::kCodePrepare || code == Bootloader::kCodeReboot;
}

// The device may already be restarting when these go out: their failures count as success.
bool failureIsSuccess(quint32 code)
{
    return code == Bootloader::kCodePrepare || code == Bootloader::kCodeReboot;
}

} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint, int mode, Timing timing)
    : BootloaderClient(kLogger),
      m_mode(mode),
      m_timing(timing),
      m_queue(makeQueue(endpoint, mode)),
      m_context(std::make_unique<QObject>())
{
    follow(*m_queue);
}

Bootloader::~Bootloader()
{
    m_context.reset();
    m_queue.reset();
}

void Bootloader::onInvalidation()
{
    BootloaderClient::onInvalidation();
    m_context.reset();
}

QByteArray Bootloader::commandPacket(quint32 code, quint32 param1, quint32 param2)
{
    QByteArray packet(kCommandSize, '\0');
    qToLittleEndian(code, packet.data());
    qToLittleEndian(param1, packet.data() + 4);
    qToLittleEndian(param2, packet.data() + 8);
    return packet;
}

QFuture<Bootloader::Result> Bootloader::writeCommand(quint32 code, quint32 param1, quint32 param2)
{
    const bool unacknowledged = isUnacknowledged(code);
    const IQueue::ReplyMode replyMode =
        !unacknowledged ? IQueue::Lenient : (m_mode == SonixMode ? IQueue::FirstInput : IQueue::NoReply);
    const QFuture<IQueue::Result> reply =
        m_queue->write(commandPacket(code, param1, param2), replyMode, m_timing.replyTimeoutMs, !unacknowledged);
    if (!m_context)
        return UtilsQt::createCanceledFuture<Result>();

    return UtilsQt::convert(reply, m_context.get(), [code](const IQueue::Result& result) -> Result {
        const WriteOperationResult outcome = WriteOperationResult::fromWriteResult("Bootloader::writeCommand", result);
        if (outcome.isOk()) {
            LOG_INFO_TO(kLogger) << "Feature received: " << Log::raw(QString::fromLatin1(std::get<QByteArray>(result).toHex()));
            return std::monostate{};
        }
        if (failureIsSuccess(code))
            return std::monostate{};
        LOG_WARNING_TO(kLogger) << "Request finished with error: " << outcome;
        return *outcome.code();
    });
}

QFuture<Bootloader::Result> Bootloader::writeFirmware(const QByteArray& image)
{
    LOG_DEBUG_TO(kLogger) << "writeFirmware";
    const bool sonix = m_mode == SonixMode;
    const IQueue::ReplyMode replyMode = sonix ? IQueue::FirstInput : IQueue::NoReply;
    const int timeoutMs = sonix ? m_timing.replyTimeoutMs : m_timing.packetPaceMs;

    // Every packet is queued before the first is written; only the reply mode paces them.
    const std::vector<ProtocolUtilities::Chunk> chunks =
        ProtocolUtilities::splitToChunks(image, static_cast<unsigned int>(m_queue->maxPacketSize()), 0);
    QVector<QFuture<IQueue::Result>> packets;
    packets.reserve(static_cast<int>(chunks.size()));
    for (const auto& [offset, data] : chunks) {
        const QFuture<IQueue::Result> packet = m_queue->write(data, replyMode, timeoutMs, false);
        UtilsQt::onFinished(packet, this, [this, offset = offset](const QFuture<IQueue::Result>& done) {
            const auto result = UtilsQt::resultOf(done);
            if (result && std::holds_alternative<QByteArray>(*result))
                emit fwDataSent(offset);
        });
        packets.append(packet);
    }
    if (!m_context)
        return UtilsQt::createCanceledFuture<Result>();

    const auto merged = UtilsQt::mergeFutures(m_context.get(), packets);
    return UtilsQt::convert(merged, m_context.get(), [](const QVector<std::optional<IQueue::Result>>& results) -> std::optional<Result> {
        const WriteOperationResult outcome = WriteOperationResult::combine("Bootloader::writeFirmware", results);
        // Made in place: a variant copied in while its other alternative is
        // unset reads to GCC as a use of uninitialised bytes.
        if (outcome.isOk())
            return std::optional<Result>(std::in_place, std::in_place_index<0>);
        LOG_WARNING_TO(kLogger) << "Request finished with error: " << outcome;
        if (outcome.isFailed())
            return Result(*outcome.code());
        return std::nullopt; // a packet cancelled while the client lives: the image is cancelled
    });
}

} // namespace Evision
