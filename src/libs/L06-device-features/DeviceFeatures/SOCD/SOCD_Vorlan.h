#pragma once

// SOCD on the maker-firmware keyboards: pairs of opposing keys, each with the
// rule that decides which key counts while both are held, and the switch that
// turns the function on.
//
// Kept per hardware profile in the selected software profile: the switch, one
// pair list per layer, and the layer being edited (activeLayer). The keyboard
// holds the pairs in two tables per layer group (Windows or Mac) and hardware
// profile:
//   - enabling table 0x64: one byte per key index, 1 for a key of a pair;
//   - pairs table 0x46: four bytes per key index, [partner index, flag, 0, 0].
// The block of a layer and profile starts at the Mac layer offset (Mac layers
// only) plus profile x stride (the strides come from IHwProfiles); with one
// hardware profile everything lies at 0. The switch is byte 62 of the
// profile's mode-table block.
//
// Every initialisation (and every switch of software or hardware profile)
// writes both tables of the active layer whole and the switch. An edit writes
// only the entries of its pair's two keys. What the keyboard has not confirmed
// is owed (OwedWrites.h), per hardware profile's switch and per hardware
// profile's layer group: an edit, a removal or a switch the keyboard did not
// take, or whose answer had not come when the keyboard went away or the
// program ended. Each initialisation writes every owed block whole again, from
// the selected profile's record of it (the feature initialises again
// retryDelay() after a failure), also when the layer group or hardware profile
// has changed since; and an edit of an owed layer group writes it whole. With
// "hasKnownShortcut" the feature
// follows the switch when the keyboard's own key combination toggles it, once
// two reads of it in a row agree (SteadyReads). An
// initialisation while a hardware profile switch the user asked for is on its
// way waits for its end: until the keyboard confirms the index it runs the one
// before, and a switch it refuses is not announced.
//
// A key the selected layout cannot place (no index, or one beyond the keyboard's
// key count) is never written: its pair is skipped with a Warning.

#include "L05-device-features-base/FeatureBase.h"
#include "L05-device-features-base/OwedWrites.h"
#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "L06-device-features/DeviceFeatures/Macros/LayersParameters.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCDPair.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCD_VorlanSettings_v0_3_11_1.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"

#include <QByteArray>
#include <QFuture>
#include <QList>

#include <any>
#include <memory>
#include <optional>

class BasicInfo_Vorlan;

namespace Evision {
class IMemory;
}

class SOCD_Vorlan : public FeatureBase, public ModeTableOwner
{
    Q_OBJECT
    Q_PROPERTY(int maxPairCount READ maxPairCount CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(LayersParameters::LayersList layers READ layers CONSTANT)
    Q_PROPERTY(LayersParameters::Layers activeLayer READ activeLayer WRITE setActiveLayer NOTIFY activeLayerChanged)
    Q_PROPERTY(bool hasKnownShortcut READ hasKnownShortcut CONSTANT)

public:
    static constexpr int kDefaultMaxPairsCount = 5;
    static constexpr quint8 kEnablingTable = 0x64;
    static constexpr quint8 kPairsTable = 0x46;
    static constexpr int kPairEntrySize = 4;
    static constexpr int kPairPacketSize = 2 * kPairEntrySize;

    // The enable byte read back from the mode table; non-zero is on.
    struct SOCDEnablingPacket
    {
        quint8 value = 0;

        bool enabled() const { return value != 0; }
        // Nothing for an empty reply.
        static std::optional<SOCDEnablingPacket> parse(const QByteArray& reply);
    };

    // Throws (failing construction) on a layer name the enumeration lacks and on
    // an offset that is no unsigned 32-bit number.
    SOCD_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                const QList<std::any>& transports);
    ~SOCD_Vorlan() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
    Settings::Category settingsCategory() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    int maxPairCount() const { return m_maxPairsCount; }
    bool enabled() const;
    void setEnabled(bool enabled);
    LayersParameters::LayersList layers() const { return m_layers; }
    LayersParameters::Layers activeLayer() const;
    void setActiveLayer(LayersParameters::Layers layer);
    bool hasKnownShortcut() const { return m_hasKnownShortcut; }

    // The pairs of the active layer.
    int pairCount() const;
    // An empty pair for an index outside the list (refused with an Error).
    SOCDPair at(int index) const;
    // Replaces the pair at index, or appends it at index pairCount(); false for
    // an index outside the list or an unchanged pair. A complete pair is written
    // to the keyboard at once.
    bool editPair(int index, const SOCDPair& pair);
    // Erases the pair's device entries when it was complete.
    void removePair(int index);

    // Reads the switch back from the keyboard and follows it once two reads in
    // a row agree; a failed read or none agreeing keeps what is shown (logged).
    void checkEnabledState();

    // Bytes 0-3: the first key's pairs-table entry; bytes 4-7: the second key's.
    // Nothing when a key of the pair cannot be placed (logged).
    std::optional<QByteArray> prepareSOCDPairPacket(const SOCDPair& pair) const;
    // Flag bytes of the pairs table: (first key's entry, second key's entry).
    static std::pair<quint8, quint8> modeFlags(SOCDPair::Mode mode);

    // Table writes; each future gives the success flag of the device write.
    QFuture<bool> writeData(quint8 table, const QByteArray& data, int offset = 0);
    QFuture<bool> enableSOCD(bool enabled);
    QFuture<bool> writeSOCDPair(const QByteArray& packet, bool remove);
    QFuture<bool> writeAllPairs();

signals:
    void pairsAboutToChange();
    void pairsChanged();
    void pairChanged(int index);
    void enabledChanged(bool enabled);
    void activeLayerChanged(LayersParameters::Layers layer);

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    void loadConfig(const QJsonObject& config);
    QList<SOCDPair>& activePairs();
    const QList<SOCDPair>* activePairsIfAny() const;
    bool isListIndex(int index, const char* errorPrefix) const;
    // The key's index in the device tables, when the layout places it below the key count.
    std::optional<quint8> keyIndexOf(DeviceKeys::Key key) const;
    int keysNumber() const;
    // The hardware profile whose blocks the current value goes to (0 with one value).
    int currentProfile() const;
    // Where a layer's block of the table starts in a hardware profile.
    qint64 baseOffset(quint8 table, int profile, LayersParameters::Layers layer) const;
    QFuture<bool> writeDataAt(int profile, LayersParameters::Layers layer, quint8 table, const QByteArray& data,
                              int offset = 0);
    QFuture<bool> enableSOCDAt(int profile, bool enabled);
    // Both tables of a layer's block, whole.
    QFuture<bool> writeLayer(int profile, LayersParameters::Layers layer, const QList<SOCDPair>& pairs);
    // The owed blocks: a hardware profile's switch, and a layer group's tables
    // (the layer whose list fills them is the block's payload).
    QString pairsBlock(int profile, LayersParameters::Layers layer) const;
    static QString switchBlock(int profile);
    // Every owed block the writes just sent do not carry, written whole again.
    void rewriteOwedBlocks();
    // Every block the keyboard keeps of it: each hardware profile's switch and layer groups.
    QStringList everyBlock() const;
    void concludeInitialize(const QList<std::optional<bool>>& results, int previousIndex, bool writtenEnabled);

    int m_maxPairsCount = kDefaultMaxPairsCount;
    std::shared_ptr<Evision::IMemory> m_memory;
    std::shared_ptr<BasicInfo_Vorlan> m_basicInfo;
    FeatureSettings<SOCD_VorlanSettings_v0_3_11_1, ProfilesController> m_settings;
    // Writes of the switch byte, against which a read of it is checked.
    WriteGeneration m_switchWrites;
    LayersParameters::LayersList m_layers;
    quint32 m_pairsLayerOffset = 0;
    quint32 m_enablingLayerOffset = 0;
    bool m_hasKnownShortcut = true;
    OwedWrites m_owed;
};
