#pragma once

// The lighting of the chip vendor's keyboards, common to the main lighting
// (Lightings_Evision) and the side lighting (SideLightings_Evision), which add
// their names, header address and, for the side lighting, a few refusals.
//
// One record per hardware profile in the selected software profile
// (LightingsSettings_v0_3_9). Once its dependencies are ready, and again after a
// software- or hardware-profile switch, the feature loads the record and writes
// the on/off byte, the header and the custom colours (LightingsDeviceFormat.h).
// Setters store the value, then write the header; the future is the write's.
//
// Initialisations supersede each other: a newer one cancels the running one,
// and the record from before the first of a burst is kept, so that the one
// completion that counts emits one change signal per field that differs. A
// software- or hardware-profile switch that comes while the first
// initialisation runs starts it again with the profile now selected.
//
// What the keyboard has not confirmed is owed (OwedWrites.h), per hardware
// profile's header, switch and custom colours: a write it did not take (an
// initialisation's or a setter's), and one whose answer had not come when the
// keyboard went away or the program ended. The record stays the selected
// profile's, and what is owed is written again until the keyboard takes it,
// after a wait that grows with each failure in a row, as the feature base
// grows it (failedAgain: from the third the controller says the keyboard takes
// no changes); until then an initialisation with the same record writes too. A block of a hardware profile the keyboard runs no longer is written
// again into that profile's block (header, switch and custom colours), then
// and at each initialisation, from the selected profile's record of it. (The
// initialisation itself counts as done unless a part was cancelled.) A read-back
// that failed, or whose reads never agreed, is tried again, unless a newer
// write of the same bytes makes its reply unwanted: in the feature base's chain
// of read-backs (readBackAgain), whose waits grow and which ends after
// kMaxReadBacks, the controller then saying that the keyboard cannot be
// followed; one chain for every record, a read-back due carrying every record
// owed by then. A read-back belongs to the hardware
// profile it was issued for: one whose reply comes (or whose retry is due) after
// the keyboard moved to another hardware profile of the same software profile
// still goes to that profile's record, which keeps what the keyboard changed in
// its block rather than writing it over when the profile is used again. (The
// side lighting's header lies in one block for all profiles, which the profile
// now current writes: there only its switch, in each profile's block, is taken.)
//
// Custom colours changed while a block is being written are folded into one more
// write; writeInProgressChanged brackets the whole chain.
//
// A change made on the keyboard itself (settingsChanged of the event monitor)
// is read back: the on/off byte, then brightness, speed, direction and mode of
// the header, each of which counts once two reads in a row give the same bytes
// (SteadyReads: a slow keyboard may hand a read an older read's reply that the
// queue no longer waits for, or send a reply twice). The random flag and the colour keep the program's values. A read
// whose reply comes after a newer write of the same bytes (a setter, the
// overlay, an initialisation) is not taken: the program's write reaches the
// keyboard after it, and the program keeps its value. A write that turns the
// lighting off leaves the header as the keyboard has it, so a read of the switch
// not taken for such a write is read back again after retryDelay(), header
// included.
//
// initInProgress is set while an initialisation's writes are on their way. An
// initialisation while a hardware profile switch the user asked for is on its
// way waits for its end: until the keyboard confirms the index it runs the
// one before, and a switch it refuses is not announced.
//
// Catalogue configuration, besides ILightings' own: "mappingTable" (a
// MappingTable name; missing or unknown: Regular, with a Warning), "defaults"
// (LightingsSettings_v0_3_9.h) and, with "hasLightingsEnabled", the on/off
// byte's "lightingsEnabledOffset" (number, decimal or "0x" string; 21 by default).

#include "L04-protocol/Common/Protocol.h"
#include "L04-protocol/Common/WriteError.h"
#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/HwProfileSwitchWait.h"
#include "L05-device-features-base/OwedWrites.h"
#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "L06-device-features/DeviceFeatures/Lightings/ILightings.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsDeviceFormat.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_9.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "kits/futures/Promise.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <any>
#include <memory>
#include <optional>

class IDeviceInfo;
class IDeviceUid;
class IEventsMonitor;
class IHwProfiles;

namespace Evision {
class IMemory;
}

class Lightings_Evision_Base : public ILightings, public ModeTableOwner
{
    Q_OBJECT

public:
    Lightings_Evision_Base(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                           const QList<std::any>& transports);
    ~Lightings_Evision_Base() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
    void initialize() override;
    // The base's, and what is owed waiting to be written again.
    bool followUpPending() const override;

    QFuture<bool> setMode(LightingParameters::Mode mode) override;
    LightingParameters::Mode getMode() const override;
    QFuture<bool> setBrightness(int brightness) override;
    int getBrightness() const override;
    QFuture<bool> setDirection(LightingParameters::Direction direction) override;
    LightingParameters::Direction getDirection() const override;
    QFuture<bool> setDelay(int delay) override;
    int getDelay() const override;
    QFuture<bool> setRandom(LightingParameters::RandomFlag flag) override;
    LightingParameters::RandomFlag getRandom() const override;
    QFuture<bool> setColor(const QColor& color) override;
    QColor getColor() const override;
    QFuture<bool> setCustomColors(const QVector<QColor>& colors) override;
    QVector<QColor> getCustomColors() const override;
    bool getLightingsEnabled() const override;
    QFuture<bool> setLightingsEnabled(bool on) override;

    // Where the header lies in the mode table for a hardware profile.
    virtual quint16 headerAddress(int profile) const = 0;

    // Bit 0x40 of the header's mode byte, set while the music-reactive lighting
    // plays; not stored, kept across initialisations. A feature that goes away
    // (its device dropped, the program quitting) while the bit is on, or while the
    // write that clears it is still on its way, writes the header once more without it,
    // so that the keyboard is never left showing a stream nobody sends.
    QFuture<bool> setAudioReactiveOverlay(bool on);
    bool audioReactiveOverlay() const { return m_audioReactiveOverlay; }

    // The colours with every additional LED of a key given that key's colour.
    // Positions outside the list are left alone.
    QVector<QColor> updateAdditionalLedsColors(const QVector<QColor>& colors) const;

    LightingParameters::MappingTable mappingTable() const { return m_mappingTable; }
    int lightingsEnabledOffset() const { return m_lightingsEnabledOffset; }

public slots:
    void reloadLightingSettings();

protected:
    // What a failed write sets off: initialize() again after retryDelay().
    void markOutOfStep();

    void releaseReferences() override;

private:
    using StoredSettings = FeatureSettings<LightingsSettings_v0_3_9, ProfilesController>;

    void setUpDependencies(const std::shared_ptr<DeviceController>& device);
    void onInitializeFinished(const QFuture<bool>& attempt);
    void emitChanges(const LightingsSettings_v0_3_9& before);

    QFuture<bool> writeAll();
    QFuture<bool> writeLightingsHeader(bool save, QFuture<ProtocolUtilities::WriteResult>* request = nullptr);
    QFuture<bool> writeLightingsEnabled(bool save);
    QFuture<bool> writeCustomColors();
    // The index-table read when one is due, then a hardware profile's block of
    // colours; no completion steps.
    QFuture<bool> writeCustomColorsBlock(int record, const QVector<QColor>& colors);
    // A change made on the keyboard, read back from a hardware profile's block
    // into its record (shown only while it is the current one).
    void readBack(int record);
    // The header of a hardware profile's block, read until two reads in a row
    // agree (SteadyReads; where none do, read again after retryDelay()) and
    // taken; the first read's ticket is checked after each, so a newer write
    // drops the series.
    void readLightingsHeader(int record);
    // A setter's write, watched for a failure that leaves the keyboard out of step.
    QFuture<bool> watched(const QFuture<bool>& write);
    // The owed blocks of a hardware profile's record: its header, switch and custom colours.
    enum class Part { Header, Switch, Colors };
    QString blockOf(int record, Part part) const;
    // Every block the keyboard keeps of it: each record's header, switch and custom colours, where it has them.
    QStringList everyBlock() const;
    bool recordOwes(int record) const;
    // The owed blocks of the records the keyboard does not run, written again
    // from the selected profile's records (the current one initialises).
    void writeRecordsLeft();
    void writeRecordLeft(int record);
    // A read-back that failed, or whose record was left before its reply came,
    // is read again with the chain's next read-back, from the same record's block.
    void readBackAgain(int record);
    enum class ReadBackFate { Take, Drop, ReadAgain };
    // oneBlockForAll: the group's bytes lie in one block for every record (the
    // side lighting's header), not in each hardware profile's (any switch).
    ReadBackFate fateOf(const WriteGeneration& writes, const WriteGeneration::Ticket& ticket, const char* group,
                        bool oneBlockForAll) const;
    // Whether the header of the record a read of the switch was issued for is
    // still the current record's and was not written since (headerTicket taken
    // with that read): then it is the keyboard's own, still to be read when the
    // switch read is not taken.
    bool headerLeftToTheKeyboard(const WriteGeneration::Ticket& headerTicket) const;

    QFuture<bool> writeData(Protocol::CmdId command, const QByteArray& data, int address,
                            QFuture<ProtocolUtilities::WriteResult>* request = nullptr);
    // The header without the overlay bit, written while the feature goes away:
    // the table memory is held until the keyboard answered.
    void leaveAudioReactiveOverlay();
    // The bytes read, or empty when the read failed (logged).
    QFuture<QByteArray> readData(Protocol::CmdId command, quint16 length, int address);

    int profileIndex() const;
    LightingsSettings_v0_3_9& current() { return m_settings.current(); }
    const LightingsSettings_v0_3_9& current() const { return m_settings.current(); }

    std::shared_ptr<IDeviceUid> m_deviceUid;
    std::shared_ptr<IDeviceInfo> m_deviceInfo;
    std::shared_ptr<IHwProfiles> m_hwProfiles;
    std::shared_ptr<Evision::IMemory> m_memory;
    std::shared_ptr<IEventsMonitor> m_eventsMonitor;
    DependencyWatcher m_dependencyWatcher;
    std::optional<LightingsDeviceFormat::IndexTable> m_indexTable;
    LightingParameters::MappingTable m_mappingTable = LightingParameters::Regular;
    QMap<int, QVector<int>> m_additionalLeds;
    int m_lightingsEnabledOffset = LightingsDeviceFormat::kDefaultLightingsEnabledOffset;
    bool m_audioReactiveOverlay = false;
    // The last overlay write, while it is on its way.
    QFuture<ProtocolUtilities::WriteResult> m_overlayRequest;
    bool m_customColorsDirty = false;
    // The hardware profile whose record the newest colours not yet written belong to.
    int m_customColorsDirtyRecord = 0;
    UtilsQt::Promise<bool> m_customColorsWrite;
    // Writes of the header and of the on/off byte, against which read-backs are checked.
    WriteGeneration m_headerWrites;
    WriteGeneration m_enabledWrites;
    QFuture<bool> m_initializeFuture;
    // Owns the running initialisation's requests; deleting it cancels them.
    QPointer<QObject> m_initializeContext;
    std::optional<LightingsSettings_v0_3_9> m_settingsSnapshot;
    StoredSettings m_settings;
    // What the keyboard has not confirmed: an owed block of the current record
    // makes the next initialisation write even an unchanged record.
    OwedWrites m_owed;
    QTimer m_resyncTimer;
    HwProfileSwitchWait m_switchWait;
    // The records whose read-back is owed, and the software profile they are of.
    QSet<int> m_readBacksOwed;
    quint32 m_readBacksOwedFrom = 0;
};
