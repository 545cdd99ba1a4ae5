#include "L04-protocol/RZ/Bootloader.h"

#include "L03-transport/TransportUsbHidFeature.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "kits/futures/Futures.h"

namespace RZ {

namespace {

const Log::ModuleLogger kLogger("RZ_Bootloader");

std::shared_ptr<Queue> makeQueue(const UsbEndpoint& endpoint, bool skipReadAfterWrite, int pieceTimeoutMs)
{
    return std::make_shared<Queue>(std::make_shared<TransportUsbHidFeature>(endpoint, false, false, skipReadAfterWrite),
                                   pieceTimeoutMs);
}

} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint, int pieceTimeoutMs)
    : BootloaderClient(kLogger),
      m_commandQueue(makeQueue(endpoint, false, pieceTimeoutMs)),
      m_dataQueue(makeQueue(endpoint, true, pieceTimeoutMs)),
      m_context(std::make_unique<QObject>())
{
    // The data connection carries the image; the command connection alone does not end the client.
    follow(*m_dataQueue);
}

Bootloader::~Bootloader()
{
    m_context.reset();
    m_commandQueue.reset();
    m_dataQueue.reset();
}

void Bootloader::onInvalidation()
{
    BootloaderClient::onInvalidation();
    m_context.reset();
}

QString Bootloader::imageProblem(const QByteArray& image)
{
    if (image.size() <= kClosingBlockSize)
        return QStringLiteral("the image has %1 bytes; it needs more than its %2-byte closing block")
            .arg(image.size())
            .arg(kClosingBlockSize);
    return {};
}

QFuture<bool> Bootloader::writeFirmware(const QByteArray& body)
{
    LOG_DEBUG_TO(kLogger) << "writeFirmware";
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();

    // Every piece is queued at once; the queue sends them in order, 5 ms apart.
    QVector<QFuture<bool>> pieces;
    pieces.reserve((body.size() + kPieceSize - 1) / kPieceSize);
    for (int offset = 0; offset < body.size(); offset += kPieceSize) {
        const QByteArray piece = body.mid(offset, kPieceSize);
        const int sent = offset + piece.size();
        // Sent first: a write that fails may end the client, and its context with it, at once.
        const QFuture<ProtocolUtilities::WriteResult> written = m_dataQueue->setData(piece);
        pieces << UtilsQt::convert(written, m_context.get(),
                                   [this, sent](const ProtocolUtilities::WriteResult& result) {
                                       const WriteOperationResult outcome =
                                           WriteOperationResult::fromWriteResult("Bootloader::writeFw", result);
                                       if (!outcome.isOk()) {
                                           LOG_ERROR_TO(kLogger) << outcome;
                                           return false;
                                       }
                                       emit fwDataSent(sent);
                                       return true;
                                   });
    }
    return UtilsQt::convert(UtilsQt::mergeFutures(m_context.get(), pieces), m_context.get(),
                            [](const QVector<std::optional<bool>>& results) {
                                const BoolOperationResult outcome =
                                    BoolOperationResult::combine("RZ::Bootloader::writeFirmware", results);
                                if (outcome.isOk())
                                    return true;
                                LOG_ERROR_TO(kLogger) << outcome;
                                return false;
                            });
}

QFuture<bool> Bootloader::finish(const QByteArray& closingBlock)
{
    LOG_DEBUG_TO(kLogger) << "finish";
    const QFuture<ProtocolUtilities::WriteResult> written = m_commandQueue->setData(closingBlock);
    return ProtocolUtilities::toBoolFuture(written, m_context.get(), "RZ::Bootloader::finish");
}

} // namespace RZ
