#include "L04-protocol/WCH/Bootloader.h"

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/WCH/Commands.h"
#include "L04-protocol/WCH/Queue.h"
#include "kits/futures/Futures.h"

#include <algorithm>

namespace WCH {

namespace {
const Log::ModuleLogger kLogger("WCH_Bootloader");
} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint, int replyTimeoutMs)
    : BootloaderClient(kLogger),
      m_queue(std::make_shared<Queue>(std::make_shared<TransportUsbHid>(endpoint, false), replyTimeoutMs)),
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

QString Bootloader::imageProblem(const QByteArray& firmware)
{
    if (firmware.isEmpty())
        return QStringLiteral("the image is empty");
    if (firmware.size() > kMaxImageSize)
        return QStringLiteral("the image has %1 bytes, more than the %2 the bootloader addresses")
            .arg(firmware.size())
            .arg(kMaxImageSize);
    return {};
}

QFuture<bool> Bootloader::writeFirmware(const QByteArray& firmware)
{
    LOG_DEBUG_TO(kLogger) << "writeFirmware";
    LOG_INFO_TO(kLogger) << "Starting WCH firmware update, size: " << firmware.size() << " bytes";
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    // Checked before the erase: a device is never left erased for an image it cannot take.
    if (const QString problem = imageProblem(firmware); !problem.isEmpty()) {
        LOG_ERROR_TO(kLogger) << "Firmware image refused: " << Log::raw(problem);
        return UtilsQt::createReadyFuture(false);
    }

    return then(writeCmd(eraseCmd()), "Erase done, writing blocks...", "Erase failed", [this, firmware] {
        return then(processBlocks(firmware, false), "Write done, verifying...", "Write failed", [this, firmware] {
            return then(processBlocks(firmware, true), "Verify done, committing...", "Verify failed", [this] {
                // The reset starts the new image: only an acknowledged commit may lead to it.
                return then(writeCmd(commitCmd()), "Commit done, resetting...", "Commit failed", [this] {
                    return then(writeCmdNoAck(resetCmd()), "WCH firmware update complete", "Reset failed",
                                [] { return UtilsQt::createReadyFuture(true); });
                });
            });
        });
    });
}

QFuture<bool> Bootloader::then(const QFuture<bool>& step, const char* done, const char* failure,
                               std::function<QFuture<bool>()> next)
{
    return UtilsQt::convert(step, m_context.get(), [done, failure, next = std::move(next)](bool ok) {
        if (!ok) {
            LOG_ERROR_TO(kLogger) << failure;
            return UtilsQt::createReadyFuture(false);
        }
        LOG_INFO_TO(kLogger) << done;
        return next();
    });
}

QFuture<bool> Bootloader::processBlocks(const QByteArray& firmware, bool verify)
{
    LOG_DEBUG_TO(kLogger) << "processBlocks";
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();

    QVector<QFuture<bool>> blocks;
    blocks.reserve((firmware.size() + kBlockSize - 1) / kBlockSize);
    for (int offset = 0; offset < firmware.size();) {
        const QByteArray block = firmware.mid(offset, kBlockSize);
        const QByteArray command = verify ? verifyBlockCmd(offset, block) : writeBlockCmd(offset, block);
        offset += block.size();
        // Sent first: a write that fails may end the client, and its context with it, at once.
        const QFuture<Queue::Result> written = m_queue->write(command, IQueue::Strict);
        blocks << UtilsQt::convert(written, m_context.get(),
                                   [this, verify, sent = offset](const Queue::Result& result) {
                                       const WriteOperationResult outcome =
                                           WriteOperationResult::fromWriteResult("WCH::processBlocks", result);
                                       if (!outcome.isOk()) {
                                           LOG_ERROR_TO(kLogger) << outcome;
                                           return false;
                                       }
                                       if (!verify)
                                           emit fwDataSent(sent);
                                       return true;
                                   });
    }
    // An empty set of blocks has nothing to acknowledge: it is no success.
    if (blocks.isEmpty())
        return UtilsQt::createCanceledFuture<bool>();

    return UtilsQt::convert(UtilsQt::mergeFutures(m_context.get(), blocks), m_context.get(),
                            [](const QVector<std::optional<bool>>& results) {
                                const BoolOperationResult outcome = BoolOperationResult::combine(
                                    "WCH::Bootloader::processBlocks", results);
                                if (outcome.isOk())
                                    return true;
                                LOG_ERROR_TO(kLogger) << outcome;
                                return false;
                            });
}

QFuture<bool> Bootloader::writeCmd(const QByteArray& command)
{
    LOG_DEBUG_TO(kLogger) << "writeCmd";
    const QFuture<Queue::Result> written = m_queue->write(command, IQueue::Strict);
    return ProtocolUtilities::toBoolFuture(written, m_context.get(), "WCH::Bootloader::writeCmd");
}

QFuture<bool> Bootloader::writeCmdNoAck(const QByteArray& command)
{
    LOG_DEBUG_TO(kLogger) << "writeCmdNoAck";
    const QFuture<Queue::Result> written = m_queue->write(command, IQueue::FireAndForget);
    return ProtocolUtilities::toBoolFuture(written, m_context.get(), "WCH::Bootloader::writeCmdNoAck");
}

} // namespace WCH
