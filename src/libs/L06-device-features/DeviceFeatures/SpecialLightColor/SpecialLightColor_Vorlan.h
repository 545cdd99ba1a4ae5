#pragma once

// The logo LED and the dongle LED of a wireless keyboard set: two colours kept
// in the selected software profile (SpecialLightColorSettings) and written
// together with command 0x7A:
//
//   [01][logo R][G][B][01][dongle R][G][B]
//
// Every colour write is tried up to three times, retryDelay() (1000 ms) apart;
// a newer change abandons a write still retrying, so only the newest colours
// are tried again.
//
// The feature waits for the device to be complete, then follows its identity's
// "available" and, where the device has pairing, the wireless link. Each
// initialisation reloads the colours and writes them; a failed one is not
// repeated until the watches call for the next. A software-profile switch
// changes nothing here. A device without IDeviceUid leaves the feature
// unavailable, with a Warning.

#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/IDeviceFeature.h"
#include "L06-device-features/DeviceFeatures/SpecialLightColor/SpecialLightColorSettings.h"
#include "Profiles/ProfilesController.h"
#include "Settings/FeatureSettings.h"

#include <QColor>
#include <QFuture>

#include <any>
#include <memory>

class IDeviceUid;

namespace Evision {
class IMemory;
}

class SpecialLightColor_Vorlan : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(QColor logoColor READ logoColor WRITE setLogoColor NOTIFY logoColorChanged)
    Q_PROPERTY(QColor dongleColor READ dongleColor WRITE setDongleColor NOTIFY dongleColorChanged)

public:
    static constexpr quint8 kColorsCommand = 0x7A;
    static constexpr int kAttempts = 3;

    SpecialLightColor_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                             const QList<std::any>& transports);
    ~SpecialLightColor_Vorlan() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;
    void initialize() override;

    QColor logoColor() const;
    void setLogoColor(const QColor& color);
    QColor dongleColor() const;
    void setDongleColor(const QColor& color);

    // The command's payload for the current colours.
    QByteArray colorsBytes() const;

signals:
    void logoColorChanged(QColor color);
    void dongleColorChanged(QColor color);

protected:
    void releaseReferences() override;

private:
    void setUpDependencies(const std::shared_ptr<DeviceController>& device);
    void setColor(QColor SpecialLightColorSettings::*field, const QColor& color, void (SpecialLightColor_Vorlan::*notify)(QColor));

    QFuture<bool> writeColors();
    QFuture<bool> writeColorsRetrying();

    std::shared_ptr<Evision::IMemory> m_memory;
    std::shared_ptr<IDeviceUid> m_deviceUid;
    DependencyWatcher m_dependencyWatcher;
    QFuture<bool> m_runningWrite;
    FeatureSettings<SpecialLightColorSettings, ProfilesController> m_settings;
};
