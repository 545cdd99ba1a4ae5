#pragma once

// Where and how the chip vendor's keyboards keep their lighting.
//
// Mode table (ModeTableRead / ModeTableWrite), one block of kModeTableBlockSize
// bytes per hardware profile p, at p * kModeTableBlockSize:
//   main header   p * 64 + 1 .. + 8        side header   40 .. 47, every profile
//   on/off byte   p * 64 + lightingsEnabledOffset (21, the side lighting's 0x34)
// Custom colours (CustomColorsWrite): kCustomColorsCount RGB triples at
//   p * the hardware profiles' "customLightingsOffset" stride.
// Index table (CustomColorsTableRead) at 0: byte i is the LED slot of custom
//   colour i; kCustomColorsCount or more means colour i has no LED.

#include "L06-device-features/DeviceFeatures/Lightings/LightingParameters.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_9.h"

#include <QByteArray>

#include <array>
#include <optional>

namespace LightingsDeviceFormat {

constexpr int kModeTableBlockSize = ModeTable::kBlockSize;
constexpr int kMainHeaderOffset = ModeTable::kLightingHeader.offset;
constexpr int kSideHeaderAddress = ModeTable::kSideLightingHeader.offset;
constexpr int kDefaultLightingsEnabledOffset = 21;
constexpr int kCustomColorsCount = LightingsSettings_v0_3_9::kCustomColorsCount;
constexpr int kCustomColorsBlockSize = 3 * kCustomColorsCount;
constexpr quint8 kAudioOverlayBit = 0x40;

} // namespace LightingsDeviceFormat

// The 8 bytes that select the effect.
struct LightingsHeader
{
    static constexpr int kSize = 8;

    quint8 mode = 0;
    quint8 brightness = 0;
    quint8 speed = 0;
    quint8 direction = 0;
    quint8 random = 0;
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;

    // Brightness and delay as stored (low 8 bits), the colour without alpha.
    static LightingsHeader fromSettings(const LightingsSettings_v0_3_9& settings,
                                        LightingParameters::MappingTable table, bool audioOverlay);
    QByteArray toBytes() const;
    // The first 8 bytes of a read; nothing when it is shorter.
    static std::optional<LightingsHeader> fromBytes(const QByteArray& bytes);

    // What a header read back says; the overlay bit or an unknown byte gives no mode.
    std::optional<LightingParameters::Mode> decodedMode(LightingParameters::MappingTable table) const;
    std::optional<LightingParameters::Direction> decodedDirection() const;
};
static_assert(sizeof(LightingsHeader) == LightingsHeader::kSize, "the header is 8 plain bytes");

// The lighting's on/off switch: 0 is on, anything else off.
struct LightingsEnabledPacket
{
    static constexpr int kSize = 1;

    quint8 value = 0;

    static LightingsEnabledPacket fromEnabled(bool on) { return {quint8(on ? 0 : 1)}; }
    bool enabled() const { return value == 0; }
    QByteArray toBytes() const { return QByteArray(1, char(value)); }
    static std::optional<LightingsEnabledPacket> fromBytes(const QByteArray& bytes);
};
static_assert(sizeof(LightingsEnabledPacket) == LightingsEnabledPacket::kSize, "the switch is one byte");

namespace LightingsDeviceFormat {

using IndexTable = std::array<quint8, kCustomColorsCount>;

// The first 126 bytes of a read; nothing when it is shorter.
std::optional<IndexTable> indexTableFromBytes(const QByteArray& bytes);

// The 378-byte block: colour i in slot i, or in the slot the index table names
// (dropped when that is no slot). Missing colours are black; extra ones are not written.
QByteArray customColorsBlock(const QVector<QColor>& colors, const std::optional<IndexTable>& indexTable);

} // namespace LightingsDeviceFormat
