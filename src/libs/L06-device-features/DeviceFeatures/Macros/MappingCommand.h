#pragma once

// One key's entry of a chip-vendor key-mapping table: an action byte and two
// arguments, sent to the device as they stand. Tables lie in the device's
// mapping memory one per layer and hardware profile; MappingPlacement says where.

#include "L06-device-features/DeviceFeatures/Macros/LayersParameters.h"

#include <QByteArray>
#include <QVector>

#include <array>
#include <optional>

struct MappingCommand
{
    std::array<quint8, 3> bytes{};

    static constexpr int kSize = 3;

    QByteArray toBytes() const { return QByteArray(reinterpret_cast<const char*>(bytes.data()), kSize); }
    // The first three bytes; empty when there are fewer.
    static std::optional<MappingCommand> fromBytes(const QByteArray& data);

    bool operator==(const MappingCommand& other) const { return bytes == other.bytes; }
    bool operator!=(const MappingCommand& other) const { return !(*this == other); }
};
static_assert(sizeof(MappingCommand) == MappingCommand::kSize, "an entry is exactly the device's 3 bytes");

using MappingTable = QVector<MappingCommand>;

QByteArray toBytes(const MappingTable& table);

// The byte offset of an entry or a table in the mapping memory: the entry's own
// offset within its table, the stride of the selected hardware profile, and on
// a device with layers the Mac and Fn parts of the layer.
struct MappingPlacement
{
    quint32 profileStride = 0; // 0 where settings are not kept per hardware profile
    int profileIndex = 0;
    bool layered = false; // the device lists its layers; otherwise the layer adds nothing
    quint32 layerOffset = 0;
    quint32 fnOffset = 0;

    int offsetOf(int offsetInTable, std::optional<LayersParameters::Layers> layer) const;
};
