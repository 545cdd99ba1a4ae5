#pragma once

// Haptic presets of the chip-vendor mice. The mouse keeps one 7-byte record per
// preset in table 0x7D, at index * 7:
//
//   [tick mode][distance][force][length][speed compensation, signed][free-wheeling 0/1][threshold]
//
// and the selected preset's index in byte 23 of the mode table (block 0: the
// feature has one value per device, whatever hardware profile is active). Every
// request is checksummed.
//
// The presets and the index live in the selected software profile. Each
// initialisation writes all records, then the index; an edit writes its record
// at once and a choice the index, and everything again where the mouse did
// not take it. A preset switched on the mouse itself (reported as a settings
// change) is taken over once the program has written that preset's stored
// record; a read answered after a newer write of the index (the user's choice, an
// initialisation) is not taken. A read-back that fails, at the read or at the
// record's write, is tried again: the mouse runs that preset whatever we missed.
//
// Byte 23 is the haptics feature's own on every device that has it: the mouse
// performance of such a device writes its record without that byte.

#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/Haptics/Haptics_EvisionSettings.h"
#include "L06-device-features/DeviceFeatures/Haptics/IHaptics.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"

#include <QByteArray>
#include <QList>

#include <any>
#include <memory>
#include <optional>

namespace Evision {
class IMemory;
}

class Haptics_Evision : public IHaptics, public ModeTableOwner
{
    Q_OBJECT

public:
    static constexpr quint8 kPresetTable = 0x7D;
    static constexpr int kPresetRecordSize = 7;

    // The selected preset as the mode table holds it: one byte, the index.
    struct PresetIndexPacket
    {
        static constexpr int kSize = 1;
        quint8 index = 0;

        QByteArray toBytes() const { return QByteArray(1, char(index)); }
        // Nothing for an empty reply.
        static std::optional<PresetIndexPacket> parse(const QByteArray& reply);
    };

    // The device record of a preset: the low 8 bits of each field.
    static QByteArray presetRecord(const HapticsPreset& preset);

    // Raises std::bad_optional_access for a default whose "tickMode" text names no
    // tick mode, std::invalid_argument for fewer "defaults" than "presetsCount",
    // and the JSON readers' errors for a malformed value.
    Haptics_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                    const QList<std::any>& transports);
    ~Haptics_Evision() override;

    QStringList names() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    bool resetPreset(int index) override;
    const HapticsPreset& at(int index) const override;
    bool editPreset(int index, const HapticsPreset& preset) override;
    int selectedPreset() const override;
    QFuture<bool> setSelectedPreset(int index) override;

    // Device requests; failures are logged and give false.
    QFuture<bool> writeHapticsPreset(int index);
    QFuture<bool> writeHapticsPresets();
    QFuture<bool> setSelectedPresetIndex(int index);
    // Cancelled when the read failed (logged).
    QFuture<PresetIndexPacket> getSelectedPresetIndex();

    QVector<ModeTable::Field> modeTableFields() const override;

public slots:
    // Follows a preset switch made on the device, once two reads of the index
    // in a row agree (SteadyReads); until then what is shown stays.
    void reloadPresetIndex();

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    static QList<HapticsPreset> loadDefaults(const QJsonValue& defaults);
    static HapticsPreset translateDefaultPreset(const HapticsPreset& preset);
    Haptics_EvisionSettings defaultSettings() const;
    // A stored list shorter than presetsCount gets the translated defaults it lacks.
    void completePresets(QList<HapticsPreset>& presets) const;

    QList<HapticsPreset> m_defaults;
    std::shared_ptr<Evision::IMemory> m_memory;
    FeatureSettings<Haptics_EvisionSettings, ProfilesController> m_settings;
    // Writes of the index byte, against which a read of it is checked.
    WriteGeneration m_indexWrites;
};
