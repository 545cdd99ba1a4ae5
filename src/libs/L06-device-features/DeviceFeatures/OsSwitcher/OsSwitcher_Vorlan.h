#pragma once

// The Windows / Mac layer switch of the maker-firmware keyboards: one flag per
// hardware profile, kept in the selected software profile and written to byte
// 59 of the profile's mode-table block (1: the Mac layer). Every initialisation
// writes it; a layer switched on the keyboard (reported as a settings change)
// is read back and stored once two reads in a row agree (SteadyReads); a failed
// read or none agreeing keeps what is shown and reads again after retryDelay().
// A switch the keyboard has not confirmed is owed (OwedWrites.h), per hardware
// profile: written again (the feature initialises again after retryDelay()),
// and at every initialisation into the block of a profile the keyboard has
// left, also after it was unplugged or the program ended.

#include "kits/jsonschema/Node.h"
#include "L05-device-features-base/FeatureBase.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableOwner.h"

#include <QFuture>

#include <any>
#include <memory>

class OsSwitcher_Vorlan : public FeatureBase, public ModeTableOwner
{
    Q_OBJECT
    Q_PROPERTY(bool isMacLayerEnabled READ isMacLayerEnabled WRITE enableMacLayer NOTIFY isMacLayerEnabledChanged)

public:
    // The schema of what the feature keeps in a software profile (StoredSettingsSchemas).
    static UtilsQt::JsonValidator::NodePtr storedSettingsSchema();
    OsSwitcher_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                      const QList<std::any>& transports);
    ~OsSwitcher_Vorlan() override;

    QStringList names() const override;
    QVector<ModeTable::Field> modeTableFields() const override;
    Settings::Category settingsCategory() const override;
    IFeatureSettings* settings() override;
    void initialize() override;

    bool isMacLayerEnabled() const;
    void enableMacLayer(bool enabled);
    QFuture<bool> writeMacLayerEnabled(bool enabled);

signals:
    void isMacLayerEnabledChanged(bool enabled);

protected:
    void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller) override;
    void releaseReferences() override;

private:
    struct Private;

    void syncModeFromDevice();

    std::unique_ptr<Private> d;
};
