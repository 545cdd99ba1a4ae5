#include "Brask/BraskDevice.h"

#include <QMutexLocker>

#include <algorithm>

namespace Emu {

namespace {
constexpr quint8 kOutputReportId = 0xA0;
constexpr quint8 kInputReportId = 0xA1;
constexpr quint8 kActionsCommand = 0x4A;
// What a dongle answers by itself, whether its mouse is in reach or not.
constexpr quint8 kStatusCommand = 0x02;
constexpr quint8 kPairingCommand = 0xFB;
constexpr int kActionsChunkSize = 55;
} // namespace

BraskDevice::BraskDevice(FakeHid::FakeHidBackend& backend, const QByteArray& path)
    : BraskDevice(backend, path, Options{})
{
}

BraskDevice::BraskDevice(FakeHid::FakeHidBackend& backend, const QByteArray& path, Options options)
    : EmulatedInterface(backend, FakeHid::interfaceInfo(path, options.vendorId, options.productId, 1, options.usagePage,
                                                              0x0002, options.releaseNumber),
                        options.containerId),
      m_options(std::move(options))
{
    node()->setReportIds(0, {kOutputReportId, kInputReportId}, m_options.reportSize);
}

void BraskDevice::setCommandHandler(quint8 command, Handler handler)
{
    QMutexLocker lock(&deviceMutex());
    m_handlers[command] = std::move(handler);
}

void BraskDevice::notify(char kind, const QByteArray& data)
{
    QByteArray report;
    report.append(char(kInputReportId));
    report.append(kind);
    sendInput(padded(report + data, m_options.reportSize));
}

QList<quint8> BraskDevice::commands() const
{
    QMutexLocker lock(&deviceMutex());
    return m_commands;
}

QList<BraskDevice::ActionsChunk> BraskDevice::actionsChunks() const
{
    QMutexLocker lock(&deviceMutex());
    return m_chunks;
}

QList<QByteArray> BraskDevice::actionTables() const
{
    QMutexLocker lock(&deviceMutex());
    return m_tables;
}

void BraskDevice::receiveActionsChunk(const QByteArray& report)
{
    const int at = 2 + m_options.actionsHeaderSize;
    if (report.size() < at + 2)
        return;
    ActionsChunk chunk;
    chunk.header = report.mid(2, m_options.actionsHeaderSize);
    chunk.offset = quint8(report.at(at));
    chunk.total = quint8(report.at(at + 1));
    // The firmware knows a chunk's size only from the total; the rest is padding.
    chunk.bytes = report.mid(at + 2, std::clamp(chunk.total - chunk.offset, 0, kActionsChunkSize));
    m_chunks.append(chunk);

    if (chunk.offset == 0)
        m_assembling.clear();
    if (m_assembling.size() < chunk.offset + chunk.bytes.size())
        m_assembling.resize(chunk.offset + chunk.bytes.size());
    m_assembling.replace(chunk.offset, chunk.bytes.size(), chunk.bytes);
    if (chunk.offset + chunk.bytes.size() >= chunk.total)
        m_tables.append(m_assembling.left(chunk.total));
}

void BraskDevice::setPartnerInReach(bool inReach)
{
    QMutexLocker lock(&deviceMutex());
    m_partnerInReach = inReach;
}

void BraskDevice::setOtherReportHandler(std::function<void(const QByteArray& report)> handler)
{
    QMutexLocker lock(&deviceMutex());
    m_otherReportHandler = std::move(handler);
}

QList<QByteArray> BraskDevice::respond(const QByteArray& report)
{
    QMutexLocker lock(&deviceMutex());
    if (!report.isEmpty() && m_otherReportHandler)
        m_otherReportHandler(report);
    if (report.size() < 2 || quint8(report.at(0)) != kOutputReportId)
        return {};
    const quint8 command = quint8(report.at(1));
    m_commands.append(command);
    if (!m_partnerInReach && command != kStatusCommand && command != kPairingCommand)
        return {};
    if (command == kActionsCommand)
        receiveActionsChunk(report);

    QByteArray data = report.mid(2);
    if (const auto handler = m_handlers.constFind(command); handler != m_handlers.cend()) {
        const std::optional<QByteArray> answer = (*handler)(report);
        if (!answer)
            return {};
        data = *answer;
    }
    QByteArray reply;
    reply.append(char(kInputReportId));
    reply.append(char(command));
    return {padded(reply + data, m_options.reportSize)};
}

QByteArray BraskDevice::corrupt(const QByteArray& reply) const
{
    // The reply of another command, and not an event report either.
    QByteArray wrong = reply;
    wrong[1] = char(quint8(wrong.at(1)) == 0xEE ? 0xEF : 0xEE);
    return wrong;
}

} // namespace Emu
