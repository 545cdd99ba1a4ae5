#include "L04-protocol/Realtek/QueueSync.h"

#include "kits/log/Log.h"

#include <QtEndian>

LOG_MODULE("Realtek_QueueSync");

namespace Realtek {

QueueSync::QueueSync(std::shared_ptr<ITransportSync> transport) : AcceptingQueue(std::move(transport)) {}

QueueSync::~QueueSync()
{
    shutdown();
}

QFuture<IQueue::Result> QueueSync::writePackets(const QVector<QByteArray>& packets)
{
    return writeImpl(packets, Strict, std::nullopt, {});
}

bool QueueSync::inputMatchesRequest(const RequestContext& request, const QByteArray& input)
{
    // Runs on the worker thread.
    if (request.data.isEmpty() || request.data.at(0) != kDataReportId)
        return true;
    if (input.isEmpty() || input.at(0) != kReplyReportId) {
        LOG_WARNING << "Received end packet, with wrong Report Id " << (input.isEmpty() ? -1 : int(quint8(input.at(0))));
        return false;
    }
    // The packet index, 16 bits little-endian; -1 where the report is too short to hold one.
    auto indexAt = [](const QByteArray& report, int offset) {
        return report.size() >= offset + 2 ? int(qFromLittleEndian<quint16>(report.constData() + offset)) : -1;
    };
    const int requested = indexAt(request.data, 3);
    const int answered = indexAt(input, 1);
    if (requested >= 0 && requested == answered)
        return true;
    LOG_WARNING << "Index mismatch: request index " << requested << " response index " << answered;
    return false;
}

} // namespace Realtek
