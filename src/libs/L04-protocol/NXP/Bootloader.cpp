#include "L04-protocol/NXP/Bootloader.h"

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/NXP/Packets.h"
#include "L04-protocol/NXP/Queue.h"
#include "kits/futures/Futures.h"

#include <QtEndian>

namespace NXP {

namespace {

const Log::ModuleLogger kLogger("NXP_Bootloader");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteResult;

} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint, Timing timing)
    : BootloaderClient(kLogger),
      m_queue(std::make_shared<Queue>(std::make_shared<TransportUsbHid>(endpoint, false), timing.replyTimeoutMs,
                                      timing.dataPaceMs)),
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

QFuture<bool> Bootloader::writeFirmware(const QByteArray& image)
{
    LOG_DEBUG_TO(kLogger) << "writeFirmware";
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    if (const QString problem = imageProblem(image); !problem.isEmpty()) {
        LOG_ERROR_TO(kLogger) << "Firmware image refused: " << Log::raw(problem);
        return UtilsQt::createReadyFuture(false);
    }

    UtilsQt::Promise<bool> result;
    UtilsQt::onFinished(requestMaxPacketSize(), m_context.get(), [this, image, result](const QFuture<bool>& sized) mutable {
        if (UtilsQt::resultOf(sized) != std::optional<bool>(true)) {
            result.finish(false);
            return;
        }
        if (m_maxPacketSize == 0 || m_maxPacketSize > maxDataPerReport()) {
            LOG_ERROR_TO(kLogger) << "The device reported a maximum packet size of " << m_maxPacketSize
                                  << ", outside 1.." << maxDataPerReport() << ": nothing written";
            result.finish(false);
            return;
        }
        // The queue serves them one after another; a failure does not hold back the rest.
        const QVector<QFuture<bool>> steps{eraseFlash(), writeMemory(image), writeFw(image)};
        UtilsQt::onFinished(allSucceeded(steps, "NXP::Bootloader::writeFirmware"), m_context.get(),
                            [this, result](const QFuture<bool>& written) mutable {
                                if (UtilsQt::resultOf(written) != std::optional<bool>(true)) {
                                    LOG_ERROR_TO(kLogger) << "Image not written: the device stays in its bootloader";
                                    result.finish(false);
                                    return;
                                }
                                UtilsQt::onFinished(reset(), m_context.get(),
                                                    [result](const QFuture<bool>& reset) mutable {
                                                        result.finish(UtilsQt::resultOf(reset).value_or(false));
                                                    });
                            });
    });
    return result.future();
}

QString Bootloader::imageProblem(const QByteArray& image)
{
    if (image.isEmpty())
        return QStringLiteral("the image is empty");
    if (quint32(image.size()) > kEraseSize)
        return QStringLiteral("the image of %1 bytes is larger than the %2 bytes the bootloader erases")
            .arg(image.size())
            .arg(kEraseSize);
    if (image.size() < kVectorTableHead)
        return QStringLiteral("the image of %1 bytes holds no vector table").arg(image.size());
    const quint32 reset = qFromLittleEndian<quint32>(image.constData() + 4);
    if ((reset & 1) == 0 || (reset & ~1u) >= quint32(image.size()))
        return QStringLiteral("the image's reset vector 0x%1 is no Thumb code within its %2 bytes")
            .arg(reset, 8, 16, QLatin1Char('0'))
            .arg(image.size());
    return {};
}

quint32 Bootloader::maxDataPerReport() const
{
    // The length field has 16 bits; the transport may carry less.
    const int transportLimit = m_queue->maxPacketSize() - Packets::kHeaderSize;
    return transportLimit > 0 ? qMin<quint32>(quint32(transportLimit), 0xFFFF) : 0xFFFF;
}

QFuture<bool> Bootloader::requestMaxPacketSize()
{
    const QFuture<ReadResult> reply = m_queue->getData(Packets::getProperty(Packets::kPropertyMaxPacketSize));
    return UtilsQt::convert(reply, m_context.get(), [this](const ReadResult& result) {
        const auto outcome = WriteOperationResult::fromWriteResult("Bootloader::requestMaxPacketSize", result);
        if (!outcome.isOk()) {
            LOG_ERROR_TO(kLogger) << "Request max packet size failed: " << outcome;
            return false;
        }
        // The queue passes only responses that hold a status, and this value sits right after it.
        m_maxPacketSize = Packets::propertyValue(std::get<QByteArray>(result)).value_or(0);
        LOG_INFO_TO(kLogger) << "Request max packet size success: " << m_maxPacketSize;
        return true;
    });
}

QFuture<bool> Bootloader::eraseFlash()
{
    return ProtocolUtilities::toBoolFuture(m_queue->getData(Packets::flashEraseRegion(kFlashStart, kEraseSize)),
                                           m_context.get(), "NXP::Bootloader::eraseFlash");
}

QFuture<bool> Bootloader::writeMemory(const QByteArray& image)
{
    return ProtocolUtilities::toBoolFuture(m_queue->getData(Packets::writeMemory(kFlashStart, quint32(image.size()))),
                                           m_context.get(), "NXP::Bootloader::writeMemory");
}

QFuture<bool> Bootloader::writeFw(const QByteArray& image)
{
    LOG_DEBUG_TO(kLogger) << "writeFw";
    const int packetSize = int(qMin<quint32>(m_maxPacketSize, quint32(image.size())));
    QVector<QFuture<bool>> reports;
    reports.reserve(image.size() / packetSize + 1);
    for (int sent = 0; sent < image.size();) {
        const QByteArray chunk = image.mid(sent, packetSize);
        const QByteArray report = Packets::data(chunk, int(m_maxPacketSize));
        sent += chunk.size();
        const bool last = sent == image.size();
        const auto done = [this, sent](bool ok) {
            if (ok)
                emit fwDataSent(sent);
            return ok;
        };
        if (last) {
            const QFuture<ReadResult> closed = m_queue->closeDataPhase(report);
            reports << UtilsQt::convert(closed, m_context.get(), [done](const ReadResult& result) {
                const auto outcome = WriteOperationResult::fromWriteResult("Bootloader::writeFw", result);
                if (!outcome.isOk()) {
                    LOG_ERROR_TO(kLogger) << "The data phase did not close: " << outcome;
                }
                return done(outcome.isOk());
            });
        } else {
            reports << UtilsQt::convert(m_queue->setData(report), m_context.get(), [done](const WriteResult& result) {
                const auto outcome = WriteOperationResult::fromWriteResult("Bootloader::writeFw", result);
                if (!outcome.isOk()) {
                    LOG_ERROR_TO(kLogger) << "Data report failed: " << outcome;
                }
                return done(outcome.isOk());
            });
        }
    }
    return allSucceeded(reports, "NXP::Bootloader::writeFw");
}

QFuture<bool> Bootloader::reset()
{
    return ProtocolUtilities::toBoolFuture(m_queue->getData(Packets::reset()), m_context.get(),
                                           "NXP::Bootloader::reset");
}

QFuture<bool> Bootloader::allSucceeded(const QVector<QFuture<bool>>& steps, const char* context)
{
    return UtilsQt::convert(UtilsQt::mergeFutures(m_context.get(), steps), m_context.get(),
                            [context](const QVector<std::optional<bool>>& results) {
                                const BoolOperationResult outcome = BoolOperationResult::combine(context, results);
                                if (!outcome.isOk()) {
                                    LOG_ERROR_TO(kLogger) << "Steps failed: " << outcome;
                                }
                                return outcome.isOk();
                            });
}

} // namespace NXP
