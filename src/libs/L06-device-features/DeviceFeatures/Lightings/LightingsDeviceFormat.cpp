#include "L06-device-features/DeviceFeatures/Lightings/LightingsDeviceFormat.h"

#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Remaps.h"

#include <algorithm>

LightingsHeader LightingsHeader::fromSettings(const LightingsSettings_v0_3_9& settings,
                                              LightingParameters::MappingTable table, bool audioOverlay)
{
    const QColor rgb = settings.color.toRgb();
    LightingsHeader header;
    header.mode = remapMode(settings.mode, table);
    if (audioOverlay)
        header.mode |= LightingsDeviceFormat::kAudioOverlayBit;
    header.brightness = quint8(settings.brightness & 0xFF);
    header.speed = quint8(settings.delay & 0xFF);
    header.direction = remapDirection(settings.direction);
    header.random = remapRandomFlag(settings.random);
    header.red = quint8(rgb.red());
    header.green = quint8(rgb.green());
    header.blue = quint8(rgb.blue());
    return header;
}

QByteArray LightingsHeader::toBytes() const
{
    const char bytes[kSize]{char(mode), char(brightness), char(speed), char(direction),
                            char(random), char(red),      char(green), char(blue)};
    return QByteArray(bytes, kSize);
}

std::optional<LightingsHeader> LightingsHeader::fromBytes(const QByteArray& bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    const auto at = [&bytes](int i) { return quint8(bytes.at(i)); };
    return LightingsHeader{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
}

std::optional<LightingParameters::Mode> LightingsHeader::decodedMode(LightingParameters::MappingTable table) const
{
    return modeFromByte(mode, table);
}

std::optional<LightingParameters::Direction> LightingsHeader::decodedDirection() const
{
    return directionFromByte(direction);
}

std::optional<LightingsEnabledPacket> LightingsEnabledPacket::fromBytes(const QByteArray& bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    return LightingsEnabledPacket{quint8(bytes.at(0))};
}

namespace LightingsDeviceFormat {

std::optional<IndexTable> indexTableFromBytes(const QByteArray& bytes)
{
    if (bytes.size() < kCustomColorsCount)
        return std::nullopt;
    IndexTable table;
    std::copy_n(bytes.cbegin(), kCustomColorsCount, table.begin());
    return table;
}

QByteArray customColorsBlock(const QVector<QColor>& colors, const std::optional<IndexTable>& indexTable)
{
    QByteArray block(kCustomColorsBlockSize, '\0');
    for (int i = 0; i < kCustomColorsCount; ++i) {
        const int slot = indexTable ? (*indexTable)[std::size_t(i)] : i;
        if (slot >= kCustomColorsCount)
            continue;
        // An invalid colour converts to black.
        const QColor rgb = i < colors.size() ? colors.at(i).toRgb() : QColor(0, 0, 0);
        block[3 * slot] = char(rgb.red());
        block[3 * slot + 1] = char(rgb.green());
        block[3 * slot + 2] = char(rgb.blue());
    }
    return block;
}

} // namespace LightingsDeviceFormat
