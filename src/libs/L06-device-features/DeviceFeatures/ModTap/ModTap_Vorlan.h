#pragma once

// How the maker-firmware keyboards' conflict keys (Fn, right Shift, Menu, right
// Ctrl) behave: as themselves, as arrows, or arrows on a tap and themselves when
// held. One mode per hardware profile, kept in the selected software profile
// and written to the last byte (63) of the profile's mode-table block; a mode
// switched on the keyboard (Fn + M, reported as a settings change) is read back
// and stored once two reads in a row agree (SteadyReads), never written back; a
// failed read or none agreeing keeps what is shown and reads again after
// retryDelay(). A mode the keyboard has not confirmed is
// owed (OwedWrites.h), per hardware profile: written again with the rest (the
// feature initialises again after retryDelay()), and at every initialisation
// into the block of a profile the keyboard has left, also after it was
// unplugged or the program ended.

#include "kits/jsonschema/Node.h"
#include "DeviceKeys/DeviceKeys.h"
#include "L05-device-features-base/FeatureBase.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"

#include <QFuture>
#include <QVector>

#include <any>
#include <memory>
#include <optional>

class ModTap_Vorlan : public FeatureBase, public ModeTableOwner
{
    Q_OBJECT
    // QML compares the keys with the key values it holds: they reach it as numbers.
    Q_PROPERTY(QVector<int> conflictKeys READ conflictKeyValues CONSTANT)
    Q_PROPERTY(ModTap_Vorlan::Mode mode READ mode WRITE setMode NOTIFY modeChanged)

public:
    // The schema of what the feature keeps in a software profile (StoredSettingsSchemas).
    static UtilsQt::JsonValidator::NodePtr storedSettingsSchema();
    enum Mode : quint8 {
        Standard = 0,
        Arrows = 1,
        ModTap = 2,
    };
    Q_ENUM(Mode)

    // The device's byte as read.
    using ModePacket = quint8;

    // Raises std::invalid_argument for a "conflictKeys" name that is no key.
    ModTap_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                  const QList<std::any>& transports);
    ~ModTap_Vorlan() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
    Settings::Category settingsCategory() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    QVector<DeviceKeys::Key> conflictKeys() const;
    QVector<int> conflictKeyValues() const;
    Mode mode() const;
    void setMode(ModTap_Vorlan::Mode mode);

    QFuture<bool> writeMode(Mode mode);
    // Cancelled when the read failed (logged).
    QFuture<ModePacket> readMode();

    // The stored "mode": an enumerator name, or a number for a value without one.
    static QJsonValue writeStoredMode(Mode mode);
    // A name (exact case), a whole number or a number's text; missing or of
    // another type: Standard; other text raises "Integrity check failed!".
    static Mode readStoredMode(const QJsonValue& stored);

signals:
    void modeChanged(ModTap_Vorlan::Mode mode);

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    struct Private;

    void syncModeFromDevice();

    std::unique_ptr<Private> d;
};
