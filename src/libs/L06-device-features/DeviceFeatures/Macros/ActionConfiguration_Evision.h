#pragma once

// The key actions of the keyboards and mice that speak the chip-vendor table
// protocol. The user's actions of every layer live in the selected software
// profile (one set per hardware profile where the device has several) and are
// written into two device memories:
// - the key-mapping memory: one table of mappingTableSize 3-byte entries per
//   layer and hardware profile (MappingCommand, MappingPlacement);
// - the macro memory: one MacroTable per hardware profile, which Macro entries
//   point into by macro number.
//
// Every initialisation (dependencies ready, a software- or hardware-profile
// switch, a retry) overwrites the device: the empty macro table, the default
// table of every layer, then the stored actions of every layer. After that a
// change writes only what it touches; when the device does not take an edit's
// write, the feature initialises again after retryDelay(). What the device has
// not confirmed is owed (OwedWrites.h), per hardware profile: each
// initialisation overwrites, the same way, the memories of every profile the
// device no longer runs that owes an edit, also after it was unplugged or the
// program ended (not while writing is off).
//
// A Macro entry carries the position of its macro in the table the device
// holds. The feature remembers which macros it last wrote into that table and
// writes the table again before any Macro entry whose numbering no longer
// matches it, so a key never plays another key's macro.
//
// Catalogue configuration, besides the keys of IActionConfiguration:
//   "mappingTableSize"   entries per table, 1 .. 21845 (126)
//   "mappingLayers"      the device's layers, in writing order (none)
//   "mappingLayerOffset" offset of the Mac layers (0)
//   "mappingFnOffset"    offset of the Fn layers (0)
//   "defaultLayoutFNEx"  {"<key index>": "<6 hex digits>"}: fixed entries of the Fn layers

#include "L05-device-features-base/OwedWrites.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionsSettings.h"
#include "L06-device-features/DeviceFeatures/Macros/IActionConfiguration.h"
#include "L06-device-features/DeviceFeatures/Macros/MacroTable.h"
#include "L06-device-features/DeviceFeatures/Macros/MappingCommand.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"

#include <any>
#include <map>
#include <optional>

namespace Evision {
class IMemory;
}

class ActionConfiguration_Evision : public IActionConfiguration
{
    Q_OBJECT

public:
    static constexpr int kDefaultMappingTableSize = 126;
    // 3 bytes per entry must fit the 16-bit length of a table read.
    static constexpr int kMaxMappingTableSize = 21845;
    static constexpr int kDefaultMacroCommandCount = 330;
    // The device's identity lies at byte 2044 of the macro memory.
    static constexpr int kIdentityOffset = 2044;
    static constexpr int kIdentitySize = 4;

    ActionConfiguration_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                const QList<std::any>& transports, std::unique_ptr<TextTyper> typer = nullptr);
    ~ActionConfiguration_Evision() override;

    QStringList names() const override;
    IFeatureSettings* settings() override { return &m_settings; }
    void initialize() override;

    void addAction(const ActionData& action) override;
    void removeAction(int index) override;
    bool editAction(int index, const ActionData& action) override;
    int size() const override;
    ActionData at(int index) const override;
    std::optional<ActionData> get(DeviceKeys::Key key) const override;

    bool macrosAvailable() const override;
    int macroCommandsAvailable(int index) const override;

    LayersParameters::LayersList layers() const override { return m_mappingLayers; }
    LayersParameters::Layers activeLayer() const override;
    void setActiveLayer(LayersParameters::Layers layer) override;
    bool isActiveLayerFn() const override;

    // The device's own layout, read once per feature object.
    QFuture<bool> loadDefaultLayout();
    // Entries and tables; size and offset in bytes, the profile and layer parts added.
    QFuture<bool> writeMappingTable(const MappingCommand& command, LayerOpt layer = std::nullopt,
                                    std::optional<qint64> size = std::nullopt, std::optional<int> offset = std::nullopt);
    QFuture<bool> writeMappingTable(const MappingTable& table, LayerOpt layer = std::nullopt,
                                    std::optional<qint64> size = std::nullopt, std::optional<int> offset = std::nullopt);
    // One write per completed action; with useDefaults the keys get the layer's default entries back.
    QList<QFuture<bool>> writeInternal(const QList<ActionData>& actions, LayersParameters::Layers layer,
                                       bool useDefaults);
    MappingCommand mappingCommandFor(const ActionData& action) const;

    // The completed Macro actions of the written layers, in macro-number order.
    QList<ActionData> collectMacros() const;
    MacroTable prepareMacroTable() const;
    // The first size bytes of an image (the whole image by default) at the profile's table.
    QFuture<bool> writeMacroTable(const QByteArray& image, std::optional<qint64> size = std::nullopt);
    // Bytes of macro memory the selected hardware profile's table may take.
    int macroTableRoom() const;

    int mappingTableSize() const { return m_mappingTableSize; }
    const MappingTable& defaultLayout() const { return m_defaultLayout; }
    const MappingTable& defaultFnLayout() const { return m_defaultFnLayout; }
    const ActionsSettings_v0_3_11_1& current() const { return m_settings.current(); }

protected:
    QFuture<bool> writeImpl(const QList<ActionData>& actions, LayerOpt layer) override;
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    using StoredSettings = FeatureSettings<ActionsSettings_v0_3_11_1, ProfilesController>;

    void readMappingConfig(const QJsonValue& config);
    void buildDefaultFnLayout();
    void writeStoredSettings(quint64 attempt);
    // What an initialisation writes of the current hardware profile's record:
    // the empty macro table, the default table of every layer, then the stored
    // actions of every layer (through write, or for another record than the one
    // shown, writeImpl, which leaves the pending writes alone).
    QList<QFuture<bool>> writeWholeRecord(bool shown);
    // The records owed to the hardware profiles the device does not run.
    void writeOwedRecords();
    void onStoredSettingsWritten(const BoolOperationResult& outcome, int indexBefore,
                                 const ActionsSettings_v0_3_11_1& before);
    void retryLater();
    // Writes of an edit: any the device did not take makes the feature initialise again.
    void writeAgainOnFailure(const QList<QFuture<bool>>& writes);
    // After the active layer may have changed without setActiveLayer (a reload of
    // the settings): activeLayerChanged, and isActiveLayerFnChanged when the Fn
    // state changed with it.
    void announceActiveLayer(LayersParameters::Layers before);

    QList<ActionData>& listOf(LayersParameters::Layers layer);
    QList<ActionData> listOf(LayersParameters::Layers layer) const;
    // The configured layers, or the active one on a device without layers.
    LayersParameters::LayersList writtenLayers() const;
    const MappingTable& defaultTableOf(LayersParameters::Layers layer) const;
    MappingPlacement placement() const;
    int profileIndex() const;
    // Whether the device's macro table was built from these macros.
    bool deviceHoldsMacros(const QList<ActionData>& macros) const;
    void rememberDeviceMacros(const QList<ActionData>& macros);

    std::shared_ptr<Evision::IMemory> m_memory;
    StoredSettings m_settings;

    int m_mappingTableSize = kDefaultMappingTableSize;
    LayersParameters::LayersList m_mappingLayers;
    quint32 m_mappingLayerOffset = 0;
    quint32 m_mappingFnOffset = 0;
    std::map<int, MappingCommand> m_defaultLayoutFNEx;
    MappingTable m_defaultLayout;
    MappingTable m_defaultFnLayout;

    // The key sequences of the macros in the device's table, and the hardware
    // profile whose table that is; empty when unknown.
    struct DeviceMacros
    {
        int profile = 0;
        QList<KeySequence> sequences;
    };
    std::optional<DeviceMacros> m_deviceMacros;
    quint64 m_initAttempt = 0;
    // What the device has not confirmed, by hardware profile.
    OwedWrites m_owed;
};
