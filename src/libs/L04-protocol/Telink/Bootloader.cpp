#include "L04-protocol/Telink/Bootloader.h"

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Telink/Queue.h"
#include "kits/futures/Futures.h"

#include <QtEndian>

namespace Telink {

namespace {

const Log::ModuleLogger kLogger("Telink_Bootloader");

const QByteArray kStartPayload = QByteArray::fromHex("01ff"); // OTA command 0xFF01
constexpr char kEndCommand[] = {0x02, char(0xFF)};             // OTA command 0xFF02

std::shared_ptr<Queue> makeQueue(const UsbEndpoint& endpoint, int reportKind, int replyTimeoutMs)
{
    auto transport = std::make_shared<TransportUsbHid>(endpoint, false);
    if (reportKind == Bootloader::ShortReports)
        return std::make_shared<QueueShort>(std::move(transport), replyTimeoutMs);
    return std::make_shared<QueueLong>(std::move(transport), replyTimeoutMs);
}

// Division rounded toward minus infinity: the end command of an empty transfer names record -1.
int floorDiv(int dividend, int divisor)
{
    const int quotient = dividend / divisor;
    return (dividend % divisor != 0 && (dividend < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Byte 9 of a short reply: the next expected record index, 16 bits little-endian.
constexpr int kNextIndexOffset = 9;

} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint, int reportKind, int replyTimeoutMs)
    : BootloaderClient(kLogger),
      m_reportKind(reportKind),
      m_queue(makeQueue(endpoint, reportKind, replyTimeoutMs)),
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

quint16 Bootloader::crc16Modbus(const QByteArray& data)
{
    quint16 crc = 0xFFFF;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray Bootloader::endPayload(int offset, int reportKind)
{
    const auto last = quint16(floorDiv(offset - kRecordDataSize, kRecordDataSize));
    const auto low = quint8(last & 0xFF);
    const auto high = quint8(last >> 8);
    quint8 check0 = quint8(~low);
    if (reportKind != ShortReports)
        check0 = quint8(check0 + 1); // the two's complement of the low byte, no carry
    QByteArray payload(kEndCommand, sizeof(kEndCommand));
    payload.append(char(low)).append(char(high)).append(char(check0)).append(char(~high));
    return payload;
}

QByteArray Bootloader::createNextFwPayLoad()
{
    if (m_offset >= m_firmware.size()) {
        LOG_ERROR_TO(kLogger) << "Invalid offset " << m_offset << " for firmware size " << m_firmware.size();
        return {};
    }
    const int records = m_reportKind == ShortReports ? 1 : kRecordsPerLongPayload;
    QByteArray payload;
    payload.reserve(records * kRecordSize);
    for (int n = 0; n < records && m_offset < m_firmware.size(); ++n) {
        QByteArray record(2, '\0');
        qToLittleEndian(quint16(m_offset / kRecordDataSize), record.data());
        QByteArray data = m_firmware.mid(m_offset, kRecordDataSize);
        data.append(QByteArray(kRecordDataSize - data.size(), kPadByte));
        record += data;
        const quint16 crc = crc16Modbus(record);
        record.append(char(crc & 0xFF)).append(char(crc >> 8));
        payload += record;
        m_offset += kRecordDataSize;
    }
    return payload;
}

QString Bootloader::imageProblem(const QByteArray& firmware)
{
    if (firmware.isEmpty() || firmware.size() > kMaxImageSize)
        return QStringLiteral("the image has %1 bytes; the 16-bit record index addresses 1 to %2")
            .arg(firmware.size())
            .arg(kMaxImageSize);
    return {};
}

QFuture<bool> Bootloader::writeFirmware(const QByteArray& firmware)
{
    LOG_DEBUG_TO(kLogger) << "writeFirmware";
    m_firmware = firmware;
    m_offset = 0;
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    if (const QString problem = imageProblem(firmware); !problem.isEmpty()) {
        LOG_ERROR_TO(kLogger) << "Firmware image refused: " << Log::raw(problem);
        return UtilsQt::createReadyFuture(false);
    }
    // Each step only after the one before succeeded: End makes the device take the image.
    return UtilsQt::convert(startUpdate(), m_context.get(), [this](bool started) {
        if (!started)
            return UtilsQt::createReadyFuture(false);
        return UtilsQt::convert(writeFirmware(), m_context.get(), [this](bool written) {
            return written ? endUpdate() : UtilsQt::createReadyFuture(false);
        });
    });
}

QFuture<bool> Bootloader::startUpdate()
{
    LOG_DEBUG_TO(kLogger) << "startUpdate";
    return ProtocolUtilities::toBoolFuture(m_queue->getData(kStartPayload), m_context.get(),
                                           "Telink::Bootloader::startUpdate");
}

QFuture<bool> Bootloader::writeFirmware()
{
    LOG_DEBUG_TO(kLogger) << "writeFirmware";
    if (!m_context || m_offset >= m_firmware.size())
        return UtilsQt::createCanceledFuture<bool>();
    UtilsQt::Promise<bool> done;
    sendNextPayload(done);
    return done.future();
}

void Bootloader::sendNextPayload(UtilsQt::Promise<bool> done)
{
    const QByteArray payload = createNextFwPayLoad();
    const int reached = m_offset;
    // Dropped with the context: the promise then goes with it and the result is cancelled.
    UtilsQt::onFinished(m_queue->getData(payload), m_context.get(),
                        [this, done, reached](const QFuture<IQueue::Result>& reply) mutable {
                            const auto result = UtilsQt::resultOf(reply);
                            const WriteOperationResult outcome =
                                ProtocolUtilities::checkOptionalWriteResult("Bootloader::write", result);
                            if (outcome.isCanceled()) {
                                done.cancel();
                                return;
                            }
                            if (!outcome.isOk()) {
                                LOG_ERROR_TO(kLogger) << outcome;
                            } else {
                                emit fwDataSent(reached);
                                if (acknowledges(std::get<QByteArray>(*result), reached)) {
                                    if (m_offset < m_firmware.size())
                                        sendNextPayload(done);
                                    else
                                        done.finish(true);
                                    return;
                                }
                            }
                            const int record = reached / kRecordDataSize - 1;
                            LOG_ERROR_TO(kLogger) << "Telink::Bootloader::writeFirmware: the payload up to record "
                                                  << record << " failed, the transfer stops";
                            done.finish(false);
                        });
}

bool Bootloader::acknowledges(const QByteArray& reply, int offsetReached) const
{
    if (m_reportKind != ShortReports)
        return true;
    if (reply.size() < kNextIndexOffset + 2)
        return false;
    const auto next = qFromLittleEndian<quint16>(reply.constData() + kNextIndexOffset);
    return next == quint16(offsetReached / kRecordDataSize);
}

QFuture<bool> Bootloader::endUpdate()
{
    LOG_DEBUG_TO(kLogger) << "endUpdate";
    QObject* context = m_context.get();
    const QFuture<Queue::SetResult> written = m_queue->setData(endPayload(m_offset, m_reportKind));
    return ProtocolUtilities::toBoolFuture(written, context, "Telink::Bootloader::endUpdate");
}

} // namespace Telink
