#include "L04-protocol/Nordic/Bootloader.h"

#include "L03-transport/TransportCom.h"
#include "L04-protocol/Common/OperationResult.h"
#include "common/Checksums.h"
#include "kits/futures/Futures.h"

namespace Nordic {

namespace {

const Log::ModuleLogger kLogger("Nordic_Bootloader");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteResult;

// Finishes promise with the future's result; a cancelled future leaves the
// promise to be cancelled when its last copy goes.
void forward(const QFuture<bool>& future, QObject* context, UtilsQt::Promise<bool> promise)
{
    UtilsQt::onFinished(future, context, [promise](const QFuture<bool>& done) mutable {
        if (const auto result = UtilsQt::resultOf(done))
            promise.finish(*result);
    });
}

} // namespace

Bootloader::Bootloader(const ComId& port, int replyTimeoutMs)
    : BootloaderClient(kLogger),
      m_queue(std::make_shared<ComQueue>(std::make_shared<TransportCom>(port, false), replyTimeoutMs)),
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

QString Bootloader::imageProblem(const QByteArray& initPacket, const QByteArray& firmware)
{
    if (initPacket.isEmpty())
        return QStringLiteral("the init packet is empty");
    if (firmware.isEmpty())
        return QStringLiteral("the firmware image is empty");
    return {};
}

QFuture<bool> Bootloader::writeFirmware(const QByteArray& initPacket, const QByteArray& firmware)
{
    LOG_DEBUG_TO(kLogger) << "writeFirmware";
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    if (const QString problem = imageProblem(initPacket, firmware); !problem.isEmpty()) {
        LOG_ERROR_TO(kLogger) << "Firmware files refused: " << Log::raw(problem);
        return UtilsQt::createReadyFuture(false);
    }
    m_initPacket = initPacket;
    m_firmware = firmware;

    QVector<QFuture<bool>> parts{getMtu(), ping(), setReceiptNotification()};
    const QFuture<bool> init = transferObject(Dfu::CommandObject, m_initPacket);
    UtilsQt::Promise<bool> image;
    UtilsQt::onFinished(init, m_context.get(), [this, image](const QFuture<bool>& sent) mutable {
        if (UtilsQt::resultOf(sent) == std::optional<bool>(true)) {
            forward(transferObject(Dfu::DataObject, m_firmware), m_context.get(), image);
            return;
        }
        LOG_ERROR_TO(kLogger) << "Finished bin due to failed dat";
        image.finish(false);
    });
    parts << init << image.future();

    // The closing Object Execute starts the image: only after everything before it went through.
    UtilsQt::Promise<bool> result;
    using Results = QVector<std::optional<bool>>;
    UtilsQt::onFinished(UtilsQt::mergeFutures(m_context.get(), parts), m_context.get(),
                        [this, result](const QFuture<Results>& merged) mutable {
                            const auto results = UtilsQt::resultOf(merged);
                            if (!results)
                                return;
                            const BoolOperationResult outcome =
                                BoolOperationResult::combine("Bootloader::writeFirmware", *results);
                            if (!outcome.isOk()) {
                                LOG_ERROR_TO(kLogger)
                                    << "Image not activated, the device stays in its bootloader: " << outcome;
                                result.finish(false);
                                return;
                            }
                            forward(objectExecuteFinish(), m_context.get(), result);
                        });
    return result.future();
}

template <class OnAnswer>
QFuture<bool> Bootloader::judge(const QFuture<ReadResult>& reply, const char* tag, QString failureText,
                                OnAnswer onAnswer, QString failureSuffix)
{
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    return UtilsQt::convert(reply, m_context.get(),
                            [tag, failureText = std::move(failureText), failureSuffix = std::move(failureSuffix),
                             onAnswer](const ReadResult& result) {
                                const auto outcome = WriteOperationResult::fromWriteResult(tag, result);
                                if (!outcome.isOk()) {
                                    LOG_ERROR_TO(kLogger) << Log::raw(failureText) << outcome << Log::raw(failureSuffix);
                                    return false;
                                }
                                return onAnswer(std::get<QByteArray>(result));
                            });
}

QFuture<bool> Bootloader::getMtu()
{
    return judge(m_queue->getData(Dfu::MtuGet), "Bootloader::getMtu", QStringLiteral("Get MTU failed: "),
                 [this](const QByteArray& answer) {
                     const std::optional<quint16> mtu = Dfu::mtu(answer);
                     if (!mtu) {
                         LOG_ERROR_TO(kLogger) << "Get MTU failed: an answer of " << answer.size() << " bytes";
                         return false;
                     }
                     m_mtu = qMin(*mtu, kMaxMtu);
                     LOG_INFO_TO(kLogger) << "Get MTU success: " << m_mtu;
                     return true;
                 });
}

QFuture<bool> Bootloader::ping()
{
    return judge(m_queue->getData(Dfu::Ping, QByteArray(1, char(Dfu::kPingId))), "Bootloader::ping",
                 QStringLiteral("Ping failed: "), [](const QByteArray&) {
                     LOG_INFO_TO(kLogger) << "Ping success";
                     return true;
                 });
}

QFuture<bool> Bootloader::setReceiptNotification()
{
    return judge(m_queue->getData(Dfu::ReceiptNotificationSet, Dfu::receiptNotification(0)),
                 "Bootloader::setReceiptNotification", QStringLiteral("SetReceiptNotification failed: "),
                 [](const QByteArray&) {
                     LOG_INFO_TO(kLogger) << "SetReceiptNotification success";
                     return true;
                 });
}

QFuture<bool> Bootloader::transferObject(Dfu::ObjectType type, const QByteArray& data)
{
    const QFuture<ReadResult> reply = m_queue->getData(Dfu::ObjectSelect, QByteArray(1, char(type)));
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    UtilsQt::Promise<bool> done;
    const QString failureText = QStringLiteral("Select object %1 failed: ").arg(type);
    UtilsQt::onFinished(reply, m_context.get(), [this, type, data, failureText, done](const QFuture<ReadResult>& f) mutable {
        const auto result = UtilsQt::resultOf(f);
        if (!result)
            return;
        const auto outcome = WriteOperationResult::fromWriteResult("Bootloader::selectObject", *result);
        if (!outcome.isOk()) {
            LOG_ERROR_TO(kLogger) << Log::raw(failureText) << outcome;
            done.finish(false);
            return;
        }
        const QByteArray& answer = std::get<QByteArray>(*result);
        const std::optional<Dfu::Selection> selected = Dfu::selection(answer);
        if (!selected) {
            LOG_ERROR_TO(kLogger) << Log::raw(failureText) << "an answer of " << answer.size() << " bytes";
            done.finish(false);
            return;
        }
        LOG_DEBUG_TO(kLogger) << "Object Select success";
        if (m_mtu < 2 || selected->maxSize == 0) {
            LOG_ERROR_TO(kLogger) << "Nothing can be written with an MTU of " << m_mtu << " and objects of at most "
                                  << selected->maxSize << " bytes";
            done.finish(false);
            return;
        }
        forward(sendObjects(type, data, *selected), m_context.get(), done);
    });
    return done.future();
}

QFuture<bool> Bootloader::sendObjects(Dfu::ObjectType type, const QByteArray& data, const Dfu::Selection& selected)
{
    const quint32 size = quint32(data.size());
    const quint32 maxSize = selected.maxSize;
    const quint32 offset = selected.offset;
    if (offset == size && selected.crc == crc32(data)) {
        LOG_DEBUG_TO(kLogger) << "Object already written";
        if (type == Dfu::DataObject)
            return UtilsQt::createReadyFuture(true); // the closing Object Execute follows the whole run
        UtilsQt::Promise<bool> executed;
        UtilsQt::onFinished(objectExecute(type, offset, size), m_context.get(), [executed](const QFuture<bool>& f) mutable {
            const auto result = UtilsQt::resultOf(f);
            if (!result) {
                LOG_ERROR_TO(kLogger) << "Failed to execute object";
            }
            executed.finish(result.value_or(false));
        });
        return executed.future();
    }

    QVector<QFuture<bool>> steps;
    Cursor cursor{offset, 0};
    if (offset != 0) {
        const quint32 rest = offset % maxSize;
        LOG_WARNING_TO(kLogger) << "Partly writed object " << offset << " from " << maxSize;
        if (crc32Prefix(data, offset) == selected.crc) {
            if (offset >= size)
                return allSteps(steps);
            cursor.crc = selected.crc;
            if (rest != 0) {
                steps << objectWrite(data, cursor, qMin(maxSize - rest, size - offset));
                steps << getCrc(cursor.crc);
                if (type != Dfu::DataObject || cursor.position != size)
                    steps << objectExecute(type, cursor.position, size);
            }
        } else {
            cursor.position = rest != 0 ? offset - rest : offset - maxSize;
            cursor.crc = crc32Prefix(data, cursor.position);
            LOG_WARNING_TO(kLogger) << "CRC does not match, restarting from: " << cursor.position;
        }
    }
    while (cursor.position < size) {
        const quint32 count = qMin(maxSize, size - cursor.position);
        LOG_VERBOSE_TO(kLogger) << "Write object offset " << cursor.position << " size " << size << " left " << count;
        steps << objectCreate(type, count);
        steps << objectWrite(data, cursor, count);
        steps << getCrc(cursor.crc);
        if (type != Dfu::DataObject || cursor.position != size)
            steps << objectExecute(type, cursor.position, size);
    }
    return allSteps(steps);
}

QFuture<bool> Bootloader::objectCreate(Dfu::ObjectType type, quint32 size)
{
    return judge(m_queue->getData(Dfu::ObjectCreate, Dfu::objectCreate(type, size)), "Bootloader::objectCreate",
                 QStringLiteral("Firmware update failed: "), [size](const QByteArray&) {
                     LOG_VERBOSE_TO(kLogger) << "Object Create success " << size;
                     return true;
                 });
}

QFuture<bool> Bootloader::objectWrite(const QByteArray& data, Cursor& cursor, quint32 count)
{
    LOG_VERBOSE_TO(kLogger) << "Write data size " << count << " MTU " << m_mtu;
    const quint32 chunkSize = quint32(objectWriteChunkSize(m_mtu));
    QVector<QFuture<WriteResult>> packets;
    packets.reserve(int(count / chunkSize) + 1);
    for (quint32 written = 0; written < count;) {
        const quint32 chunk = qMin(chunkSize, count - written);
        const char* bytes = data.constData() + cursor.position;
        packets << m_queue->setData(Dfu::ObjectWrite, QByteArray(bytes, int(chunk)));
        cursor.crc = crc32Append(cursor.crc, bytes, chunk);
        cursor.position += chunk;
        written += chunk;
    }
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    using Results = QVector<std::optional<WriteResult>>;
    return UtilsQt::convert(UtilsQt::mergeFutures(m_context.get(), packets), m_context.get(),
                            [count, end = cursor, size = data.size()](const Results& results) {
                                const WriteOperationResult outcome =
                                    WriteOperationResult::combine("Bootloader::objectWrite", results);
                                if (!outcome.isOk()) {
                                    LOG_ERROR_TO(kLogger) << "Firmware update failed: " << outcome;
                                    return false;
                                }
                                LOG_VERBOSE_TO(kLogger) << count << " bytes CRC: " << end.crc << " offset "
                                                        << end.position << " full size " << size;
                                return true;
                            });
}

QFuture<bool> Bootloader::getCrc(quint32 expected)
{
    return judge(m_queue->getData(Dfu::CrcGet), "Bootloader::getCrc", QStringLiteral("Get CRC failed: "),
                 [expected](const QByteArray& answer) {
                     const std::optional<quint32> received = Dfu::crc(answer);
                     if (!received) {
                         LOG_ERROR_TO(kLogger) << "Get CRC failed: an answer of " << answer.size()
                                               << " bytes expected: " << expected;
                         return false;
                     }
                     if (*received != expected) {
                         LOG_ERROR_TO(kLogger) << "Wrong CRC: " << *received << " expected: " << expected;
                         return false;
                     }
                     LOG_VERBOSE_TO(kLogger) << "Get CRC success: " << expected;
                     return true;
                 },
                 QStringLiteral(" expected: %1").arg(expected));
}

QFuture<bool> Bootloader::objectExecute(Dfu::ObjectType type, quint32 position, quint32 size)
{
    return judge(m_queue->getData(Dfu::ObjectExecute), "Bootloader::objectExecute",
                 QStringLiteral("Firmware update failed: "), [this, type, position, size](const QByteArray&) {
                     LOG_VERBOSE_TO(kLogger) << "Object Execute success offset " << position << " size " << size;
                     if (type == Dfu::DataObject)
                         emit fwDataSent(int(position));
                     return true;
                 });
}

QFuture<bool> Bootloader::objectExecuteFinish()
{
    const QFuture<WriteResult> written = m_queue->setData(Dfu::ObjectExecute, {});
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    return UtilsQt::convert(written, m_context.get(), [](const WriteResult& result) {
        const auto outcome = WriteOperationResult::fromWriteResult("Bootloader::objectExecuteFinish", result);
        if (!outcome.isOk()) {
            LOG_ERROR_TO(kLogger) << "Firmware update failed: " << outcome;
            return false;
        }
        LOG_VERBOSE_TO(kLogger) << "Object Execute success";
        LOG_INFO_TO(kLogger) << "Update successfull";
        return true;
    });
}

QFuture<bool> Bootloader::allSteps(const QVector<QFuture<bool>>& steps)
{
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    return UtilsQt::convert(UtilsQt::mergeFutures(m_context.get(), steps), m_context.get(),
                            [](const QVector<std::optional<bool>>& results) {
                                const BoolOperationResult outcome =
                                    BoolOperationResult::combine("Bootloader::selectObject", results);
                                if (!outcome.isOk()) {
                                    LOG_ERROR_TO(kLogger) << "Failed to write object: " << outcome;
                                }
                                return outcome.isOk();
                            });
}

} // namespace Nordic
