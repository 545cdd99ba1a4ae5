#include "L06-device-features/DeviceFeatures/Macros/MappingCommand.h"

std::optional<MappingCommand> MappingCommand::fromBytes(const QByteArray& data)
{
    if (data.size() < kSize)
        return std::nullopt;
    MappingCommand command;
    for (int i = 0; i < kSize; ++i)
        command.bytes[size_t(i)] = quint8(data.at(i));
    return command;
}

QByteArray toBytes(const MappingTable& table)
{
    QByteArray data;
    data.reserve(table.size() * MappingCommand::kSize);
    for (const MappingCommand& command : table)
        data.append(command.toBytes());
    return data;
}

int MappingPlacement::offsetOf(int offsetInTable, std::optional<LayersParameters::Layers> layer) const
{
    qint64 offset = offsetInTable + qint64(profileStride) * profileIndex;
    if (layered && layer) {
        if (*layer == LayersParameters::MacDefault || *layer == LayersParameters::MacFn)
            offset += layerOffset;
        if (*layer == LayersParameters::WinFn || *layer == LayersParameters::MacFn)
            offset += fnOffset;
    }
    return int(offset);
}
