#include "L04-protocol/Realtek/Bootloader.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Realtek/QueueSync.h"
#include "kits/futures/Futures.h"

#include <QFutureWatcher>
#include <QtEndian>

namespace Realtek {

namespace {

const Log::ModuleLogger kLogger("Realtek_Bootloader");

constexpr char kDataReportId = 0x2A;
constexpr int kDataHeaderSize = 5;

} // namespace

Bootloader::Bootloader(const UsbEndpoint& endpoint, int replyTimeoutMs)
    : BootloaderClient(kLogger),
      m_queue(std::make_shared<QueueSync>(std::make_shared<TransportUsbHidSync>(endpoint, false, replyTimeoutMs))),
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

QString Bootloader::imageProblem(const QByteArray& image)
{
    if (image.size() < kPacketDataSize || image.size() > kMaxImageSize)
        return QStringLiteral("the image has %1 bytes; the 16-bit packet index addresses %2 to %3")
            .arg(image.size())
            .arg(kPacketDataSize)
            .arg(kMaxImageSize);
    return {};
}

QByteArray Bootloader::startPacket()
{
    return QByteArray::fromHex("2d00800f00013000100000000004000000");
}

QVector<QByteArray> Bootloader::dataPackets(const QByteArray& image)
{
    QVector<QByteArray> packets;
    if (image.size() < kPacketDataSize)
        return packets;
    auto packet = [&image](int offset, quint8 flag) {
        QByteArray data(kDataHeaderSize, '\0');
        data[0] = kDataReportId;
        data[1] = char(flag);
        qToLittleEndian(quint16(offset / kPacketDataSize), data.data() + 3);
        QByteArray bytes = image.mid(offset, kPacketDataSize);
        bytes.append(QByteArray(kPacketDataSize - bytes.size(), '\0'));
        return data + bytes;
    };
    int offset = 0;
    for (; offset < image.size() - kPacketDataSize; offset += kPacketDataSize)
        packets << packet(offset, offset == 0 ? kFirstPacket : 0x00);
    const QByteArray last = packet(offset, kLastPacket);
    packets << last << last;
    return packets;
}

QFuture<bool> Bootloader::startUpdate()
{
    LOG_DEBUG_TO(kLogger) << "startUpdate";
    const QByteArray start = startPacket();
    return ProtocolUtilities::toBoolFuture(m_queue->writePackets({start, start}), m_context.get(),
                                           "Realtek::Bootloader::startUpdate");
}

QFuture<bool> Bootloader::writeFw(const QByteArray& image)
{
    LOG_DEBUG_TO(kLogger) << "writeFw";
    if (!m_context)
        return UtilsQt::createCanceledFuture<bool>();
    if (const QString problem = imageProblem(image); !problem.isEmpty()) {
        LOG_ERROR_TO(kLogger) << "Firmware image refused: " << Log::raw(problem);
        return UtilsQt::createReadyFuture(false);
    }
    const QVector<QByteArray> packets = dataPackets(image);
    const QFuture<IQueue::Result> request = m_queue->writePackets(packets);

    auto* watcher = new QFutureWatcher<IQueue::Result>(m_context.get());
    connect(watcher, &QFutureWatcherBase::progressValueChanged, watcher, [this, size = qint64(image.size())](int progress) {
        emit fwDataSent(int(size * progress / 100));
    });
    connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(request);

    return ProtocolUtilities::toBoolFuture(request, m_context.get(), "Realtek::Bootloader::writeFw");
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
    // No data after a failed start: the repeated last packet makes the device take the image.
    return UtilsQt::convert(startUpdate(), m_context.get(), [this, image](bool started) {
        return started ? writeFw(image) : UtilsQt::createReadyFuture(false);
    });
}

} // namespace Realtek
