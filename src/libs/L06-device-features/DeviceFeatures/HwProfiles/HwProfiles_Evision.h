#pragma once

// The onboard hardware profiles of a chip-vendor keyboard. The device keeps its
// active profile index in byte 0 of the mode table; the index the program wants
// is a per-device setting of the selected software profile, so every software
// profile brings its own hardware profile with it:
// - each initialisation (dependencies ready, a software-profile switch, a retry)
//   writes the stored index to the device;
// - a switch made on the keyboard, reported by the event monitor, is read back
//   and stored in the selected software profile. The keyboard changes its index
//   by itself, so a read decides it only once two reads in a row agree
//   (SteadyReads): a late or doubled reply of an older read decides nothing.
//   A keyboard that answers every read twice puts every pair in doubt: after
//   kRunsBeforeTaking runs of reads that all gave one index, that index is
//   taken; runs that disagree are read again, within the feature base's
//   bound, after which the device is said to be one the program cannot follow.
// Once per connection the profile blocks are numbered (byte p at p * 64).
//
// Every successful index write emits currentIndexChanged, so the features that
// keep one value per hardware profile load and write the active one. A new
// index the keyboard does not confirm is followed by a read of the keyboard's
// index: the settings take the index the keyboard holds (the new one when only
// the answer was lost), so that no feature writes into another block.

#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L05-device-features-base/WriteGeneration.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_EvisionSettings.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"
#include "kits/futures/Promise.h"

#include <QByteArray>
#include <QList>

#include <any>
#include <memory>
#include <optional>

class IDeviceUid;
class IEventsMonitor;

namespace Evision {
class IMemory;
}

class HwProfiles_Evision : public IHwProfiles, public ModeTableOwner
{
    Q_OBJECT

public:
    // Runs of reads in a row that all gave one index, yet never two that decided, after which it is taken.
    static constexpr int kRunsBeforeTaking = 3;

    // The device's active profile index, as a 1-byte read of mode-table offset 0 returns it.
    struct ProfileIndexPacket
    {
        quint8 index = 0;

        // Empty for an empty reply.
        static std::optional<ProfileIndexPacket> fromReply(const QByteArray& reply);
    };

    HwProfiles_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                       const QList<std::any>& transports);
    ~HwProfiles_Evision() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
    void initialize() override;
    int currentIndex() const override;

    // Writes the index to the device; true when the device took it.
    QFuture<bool> setProfileIndex(int index);
    // The device's active index; cancelled when the read failed or the index is
    // out of range (logged). One read: a switch on the keyboard is followed with two.
    QFuture<ProfileIndexPacket> getProfileIndex();
    // Numbers the profile blocks 1 .. count - 1; true when no write was cancelled.
    QFuture<bool> arrangeIndexes();

public slots:
    // Stores the index in the selected software profile and writes it; the stored
    // index again gives true at once, with no request. An index outside the
    // device's range gives false and moves the device to profile 0.
    QFuture<bool> setCurrentIndex(int index) override;

protected:
    void releaseReferences() override;

private:
    using StoredSettings = FeatureSettings<HwProfiles_EvisionSettings, ProfilesController>;

    void setUpDependencies();
    void onProfileSwitched();
    void onInitializationFinished(const BoolOperationResult& outcome, int indexBefore);
    // restoreOnFailure: a write the keyboard does not take puts the index it
    // holds back into the settings (a change asked for by the user).
    QFuture<bool> writeIndex(int index, bool restoreOnFailure);
    // After a write of asked the keyboard did not confirm: its index is read
    // until two reads agree and followed; promise gives whether it holds asked.
    void followKeyboardIndex(UtilsQt::Promise<bool> promise, int asked, quint64 generation);
    // Read n of the index (SteadyReads); empty when it failed (logged).
    QFuture<std::optional<int>> readIndex(int n);
    // The index the keyboard was read to hold, after a switch on it.
    void takeKeyboardIndex(int index);
    // An index the device cannot hold is replaced by 0, with the error lines.
    int sanitizedIndex(int index) const;
    void storeIndex(int index);

    bool m_indexesArranged = false;
    std::shared_ptr<IDeviceUid> m_deviceUid;
    std::shared_ptr<IEventsMonitor> m_eventsMonitor;
    std::shared_ptr<Evision::IMemory> m_memory;
    DependencyWatcher m_watcher;
    StoredSettings m_settings;
    // Writes of the active index, against which a read of it is checked.
    WriteGeneration m_indexWrites;
    // The index the keyboard was last seen to hold (written or read back), to
    // which the other features were moved; an index it took while a newer
    // one was on its way is not, as the features never ran it.
    std::optional<int> m_deviceIndex;
    // Runs of read-backs in a row that did not settle.
    int m_unsettledRuns = 0;
};
