#pragma once

// Decides whether a device's entry is left out of the device list the
// interface shows. The entry is hidden exactly when every configured condition
// holds:
//   "hideOnNoFwUpdate": true   the firmware-update feature is available and
//                              reports no update;
//   "hideOnConnectedDevice": N a live device's identity feature is available
//                              and carries the identity N (a decimal number,
//                              or a "0x" text), and that device is listed on
//                              its own with nothing left to pair: a receiver
//                              steps aside for its cabled partner. A partner
//                              with a wireless pairing feature never hides the
//                              receiver: unlinked, it is paired from the
//                              receiver's settings; linked, the list leaves
//                              the partner out and the receiver serves it.
// With neither key the entry is always hidden. Until the first decision the
// entry is hidden; isHiddenChanged announces every change.
//
// A device with "hideOnNoFwUpdate" but no firmware-update feature can never
// offer an update: the condition counts as holding, with a warning.

#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/IDeviceFeature.h"
#include "Settings/UniqueDeviceId.h"

#include <QHash>
#include <QList>

#include <any>
#include <memory>
#include <optional>

class HideDevice : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(bool isHidden READ isHidden NOTIFY isHiddenChanged)

public:
    // Throws "Integrity check failed!" or "Out of range" for a wrongly typed key.
    HideDevice(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
               const QList<std::any>& transports = {});
    ~HideDevice() override;

    QStringList names() const override;

    bool isHidden() const { return m_isHidden; }

signals:
    void isHiddenChanged(bool hidden);

protected:
    void releaseReferences() override;

private:
    void onControllerComplete(const std::shared_ptr<DeviceController>& controller);
    void decide();
    bool fwUpdateConditionHolds() const;
    bool connectedDeviceConditionHolds();
    // Runs the decision again once that identity feature's availability changes.
    void wakeUpOn(const IDeviceFeaturePtr& identity);
    static bool pairsThroughReceiver(const std::shared_ptr<DeviceController>& partner);

    bool m_hideOnNoFwUpdate = false;
    std::optional<UniqueDeviceId> m_hideOnConnectedDevice;
    bool m_isHidden = true;
    bool m_fwUpdateMissing = false;
    DependencyWatcher m_watcher;
    IDeviceFeaturePtr m_fwUpdate;
    QHash<const QObject*, QMetaObject::Connection> m_wakeUps;
};
