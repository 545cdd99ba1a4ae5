#pragma once

// Keyboard performance of the chip-vendor keyboards: per hardware profile, the
// wired and the dongle polling-rate index and the system-shortcut locks, kept in
// the selected software profile and written as one byte each into the
// profile's block of the mode table (locks at 22, rates at 53 and 54).
//
// Bit 0 of the selected locks (Win) is at once the master switch: switching the
// locks off writes 0 and keeps the other bits chosen. A switch flipped on the
// keyboard (reported as a settings change) is read back and stored; when the
// keyboard turned it on without the locks chosen here, those are written back.
// The read-back belongs to the hardware profile it was made in: a reply that
// comes, or a read again that is due, once the keyboard runs another profile of
// the same software profile goes to that profile's record, and the locks chosen
// there are written back into its block where the keyboard turned them on
// without them. As the report of a change made just before a switch may come
// once the switch is done, the next report reads the profiles left since as
// well (but for one whose block owes the program's values).
// What the keyboard has not confirmed is owed (OwedWrites.h), per hardware
// profile's block: written again with the rest (the feature initialises again
// after retryDelay()), and at every initialisation into the block of a profile
// the keyboard has left, also after it was unplugged or the program ended.

#include "kits/jsonschema/Node.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/IKeyboardPerformance.h"

#include <any>
#include <memory>

namespace Evision {
class IMemory;
}

class KeyboardPerformance_Evision : public IKeyboardPerformance, public ModeTableOwner
{
    Q_OBJECT

public:
    // The schema of what the feature keeps in a software profile (StoredSettingsSchemas).
    static UtilsQt::JsonValidator::NodePtr storedSettingsSchema();
    KeyboardPerformance_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                const QList<std::any>& transports);
    ~KeyboardPerformance_Evision() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    int pollingRateWiredIndex() const override;
    int pollingRateDongleIndex() const override;
    QFuture<bool> setPollingRateWiredIndex(int index) override;
    QFuture<bool> setPollingRateDongleIndex(int index) override;
    bool locksEnabled() const override;
    void setLocksEnabled(bool enabled) override;
    int selectedLocks() const override;
    bool isLocked(KeyboardPerformanceParameters::Lock lock) const override;
    void setLocked(KeyboardPerformanceParameters::Lock lock, bool locked) override;

    // One byte at offset (53 or 54) of the current block.
    QFuture<bool> writeRateIndex(int index, int offset);
    // The lock byte, in a write session.
    QFuture<bool> writeLocks();

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    struct Private;

    void syncLocks();
    // The lock byte of a hardware profile's block, read until two reads in a
    // row agree (SteadyReads) into its record; a record no longer current keeps
    // what the keyboard changed in its block.
    void readLocksBack(int record);
    // The field's address in the block of a hardware profile.
    int recordAddress(int record, int offset) const;
    QFuture<bool> setRateIndex(int& stored, int index, int offset, void (IKeyboardPerformance::*notify)(int));
    // One byte at offset of a hardware profile's block.
    QFuture<bool> writeByteAt(int record, int offset, char byte, bool inSession);
    // Every byte of a hardware profile's record, into its block.
    QFuture<bool> writeRecord(int record);
    // A setter's write to the current block, owed until the keyboard confirms it.
    QFuture<bool> owedPart(const QFuture<bool>& write);

    std::unique_ptr<Private> d;
};
