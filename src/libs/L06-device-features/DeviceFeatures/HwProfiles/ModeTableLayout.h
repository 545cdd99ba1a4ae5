#pragma once

// The chip-vendor mode table, written down once for every feature that reads or
// writes it: one block per hardware profile holding the active profile index and
// the small per-profile settings of many features.
//
//   const int at = ModeTable::address(ModeTable::kModTap, profile);
//   memory->writeTable(ModeTable::kWriteCommand, QByteArray(1, char(mode)), at,
//                      ModeTable::kModTap_Vorlan.write.extendedAddressing,
//                      ModeTable::kModTap_Vorlan.write.forceChecksum);
//
// A field is addressed in one of three ways: per profile (p * kBlockSize +
// offset, p being the index the feature's settings are on, 0 when they hold one
// value), in block 0 whatever profile is active, or in every block. Fields that
// share an offset belong to different device families; a device carries one of
// the two features (ModeTableOwner.h: each feature names the fields it owns, and
// no two features of a catalogue entry may own one byte). Every write covers
// exactly its own field's bytes, so the bytes of other fields stay as the device
// holds them.

#include <QVector>
#include <QtGlobal>

namespace ModeTable {

// ModeTableRead and ModeTableWrite: the same bytes in both command sets.
constexpr quint8 kReadCommand = 0x05;
constexpr quint8 kWriteCommand = 0x06;

constexpr int kBlockSize = 64;

enum class Addressing {
    PerProfile, // in the block of the feature's profile
    Block0,     // always in block 0
    EveryBlock, // the same bytes in every block, see everyBlockOrder
};

struct Field
{
    int offset = 0; // within a block
    int size = 0;
    Addressing addressing = Addressing::PerProfile;

    constexpr int end() const { return offset + size; }
};

// Block 0: the active profile (0-based); block p >= 1 holds the number p.
constexpr Field kProfileIndex{0, 1, Addressing::Block0};
// Lightings_Tessora's header (the desk pad, which has no hardware profiles).
constexpr Field kTessoraHeader{0, 11, Addressing::Block0};
// Lightings_Evision's main lighting header.
constexpr Field kLightingHeader{1, 8, Addressing::PerProfile};
// MousePerformance_Evision's record, always read and written whole: polling-rate
// index (14), four DPI slots of 2 bytes, the DPI code then 0 (15-22), the
// selected DPI slot (23). On a mouse with haptics byte 23 holds the wheel's
// preset (kHapticPreset): the feature writes the record without its last byte
// and keeps the selected slot to itself.
constexpr Field kMouseRecord{14, 10, Addressing::Block0};
constexpr Field kMouseRecordBesideHaptics{14, 9, Addressing::Block0};
constexpr Field kMousePollingRate{14, 1, Addressing::Block0};
constexpr Field kMouseDpiSlots{15, 8, Addressing::Block0};
constexpr Field kMouseSelectedDpiSlot{23, 1, Addressing::Block0};
// KeyboardPerformance_Evision: bits of KeyboardPerformanceParameters::Lock; 0 while locks are off.
constexpr Field kKeyLocks{22, 1, Addressing::PerProfile};
// MousePerformance_Vorlan's selected DPI slot.
constexpr Field kVorlanMouseSelectedDpiSlot{22, 1, Addressing::Block0};
// Haptics_Evision's selected preset.
constexpr Field kHapticPreset{23, 1, Addressing::Block0};
// DeviceSleepMode_Evision, unsigned 16-bit little-endian, written only.
constexpr Field kSleepDelay{34, 2, Addressing::EveryBlock};       // seconds; 0: sleep off
constexpr Field kHibernationDelay{36, 2, Addressing::EveryBlock}; // minutes
constexpr quint16 kHibernationOff = 4320;
// MousePerformance_Vorlan: 1 on, 0 off; written only.
constexpr Field kHorizontalScrolling{38, 1, Addressing::Block0};
// SideLightings_Evision's header, always at 40.
constexpr Field kSideLightingHeader{40, 8, Addressing::Block0};
// Lightings_Evision_Base's lighting switch, 1 = off, 0 = on, where its
// configuration names "lightingsEnabledOffset"; the catalogue gives 0x34.
constexpr Field kLightingsOff{0x34, 1, Addressing::PerProfile};
// KeyboardPerformance_Evision's polling-rate indexes; written only.
constexpr Field kPollingRateCable{53, 1, Addressing::PerProfile};
constexpr Field kPollingRateDongle{54, 1, Addressing::PerProfile};
// KeyboardSound_Vorlan: the sound (55; NoAudio while sounds are off) and its
// volume 0-4 (56), read and written together.
constexpr Field kKeySound{55, 2, Addressing::PerProfile};
// OsSwitcher_Vorlan: the Mac layer, 1 on, 0 off.
constexpr Field kMacLayer{59, 1, Addressing::PerProfile};
// SOCD_Vorlan: 1 on, 0 off.
constexpr Field kSocdEnabled{62, 1, Addressing::PerProfile};
// ModTap_Vorlan::Mode: Standard 0, Arrows 1, ModTap 2.
constexpr Field kModTap{63, 1, Addressing::PerProfile};

static_assert(kMouseRecord.offset == kMousePollingRate.offset && kMouseRecord.end() == kMouseSelectedDpiSlot.end());
static_assert(kMouseDpiSlots.end() == kMouseSelectedDpiSlot.offset);
static_assert(kMouseRecordBesideHaptics.end() == kHapticPreset.offset && kHapticPreset.offset == kMouseSelectedDpiSlot.offset);
static_assert(kKeySound.end() <= kMacLayer.offset && kModTap.end() == kBlockSize);

// Where a per-profile or block-0 field lies for the given profile. An
// every-block field is addressed block by block (everyBlockOrder).
constexpr int address(const Field& field, int profile)
{
    return (field.addressing == Addressing::PerProfile ? profile * kBlockSize : 0) + field.offset;
}

// The blocks an every-block field is written to, in order: the block after the
// active one first, the active profile's block last. Without hardware profiles
// (count 0 or 1), block 0 only.
inline QVector<int> everyBlockOrder(int activeProfile, int profilesCount)
{
    if (profilesCount <= 1)
        return {0};
    QVector<int> blocks;
    blocks.reserve(profilesCount);
    for (int step = 1; step <= profilesCount; ++step)
        blocks.append((activeProfile + step) % profilesCount);
    return blocks;
}

// The packet form of a feature's mode-table requests where it departs from the
// device's protocol options: the checksummed form whatever the options say,
// and, in the plain form, offset bits 16-23 in byte 7 in place of 0x55.
struct RequestForm
{
    bool forceChecksum = false;
    bool extendedAddressing = false;
};

struct FeatureForms
{
    RequestForm read;
    RequestForm write;
};

constexpr FeatureForms kSOCD_Vorlan{{true, false}, {false, false}};
constexpr FeatureForms kModTap_Vorlan{{true, false}, {false, false}};
constexpr FeatureForms kMousePerformance_Vorlan{{true, false}, {true, true}};
constexpr FeatureForms kKeyboardSound_Vorlan{{true, false}, {true, false}};
constexpr FeatureForms kHaptics_Evision{{true, false}, {true, true}};
constexpr FeatureForms kOsSwitcher_Vorlan{{false, false}, {true, false}};
constexpr FeatureForms kLightings_Tessora{{false, false}, {true, false}};
// Its per-profile writes; the block-0 write of a device without profiles leaves the flag off.
constexpr FeatureForms kDeviceSleepMode_Evision{{false, false}, {false, true}};
// Every other mode-table request follows the device's protocol options.
constexpr FeatureForms kFollowsProtocolOptions{};

} // namespace ModeTable
