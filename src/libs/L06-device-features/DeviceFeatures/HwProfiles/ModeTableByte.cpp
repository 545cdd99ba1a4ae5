#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableByte.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "kits/futures/Futures.h"

namespace ModeTableByte {

QFuture<bool> write(const std::shared_ptr<Evision::IMemory>& memory, QObject* context, const Request& request,
                    quint8 value)
{
    if (!context || !memory)
        return UtilsQt::createCanceledFuture<bool>();
    const int at = ModeTable::address(request.field, request.profile);
    const QByteArray byte(1, char(value));
    const auto written = request.inSession
        ? memory->writeTableWithSession(ModeTable::kWriteCommand, byte, at, request.form.extendedAddressing,
                                        request.form.forceChecksum)
        : memory->writeTable(ModeTable::kWriteCommand, byte, at, request.form.extendedAddressing,
                             request.form.forceChecksum);
    return ProtocolUtilities::toBoolFuture(written, context, request.tag);
}

QFuture<quint8> read(const std::shared_ptr<Evision::IMemory>& memory, QObject* context, const Request& request)
{
    if (!context || !memory)
        return UtilsQt::createCanceledFuture<quint8>();
    const auto bytes = memory->readTable(ModeTable::kReadCommand, 1, ModeTable::address(request.field, request.profile),
                                         request.form.forceChecksum);
    const char* tag = request.tag;
    return UtilsQt::convert(bytes, context, [tag](const ProtocolUtilities::ReadResult& result) -> std::optional<quint8> {
        const WriteOperationResult outcome = WriteOperationResult::fromWriteResult(tag, result);
        if (!outcome.isOk()) {
            ProtocolUtilities::logProtocolError(outcome, QString());
            return std::nullopt;
        }
        const QByteArray& reply = std::get<QByteArray>(result);
        if (reply.isEmpty())
            return std::nullopt;
        return quint8(reply.at(0));
    });
}

} // namespace ModeTableByte
