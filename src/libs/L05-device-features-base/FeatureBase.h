#pragma once

// The base of most configurable features. At set-up it gathers the device's
// standard features (device information, identity and, as the subclass chooses,
// hardware profiles, event monitor and pairing state), watches them, and calls
// initialize() when all of them are ready; a lost one makes the feature
// unavailable. It initialises again when the user switches the software profile
// and, for per-hardware-profile settings, when the device's hardware profile
// changes; such a feature waits with an initialisation while a switch is on its
// way (waitForHardwareProfileSwitch).
//
//   MyFeature::MyFeature(...) : FeatureBase(controller, config)
//   {
//       DependencyFlags flags;
//       flags.usesHwProfiles = true;
//       flags.reinitOnHwProfileChange = true;
//       setDependencyFlags(flags);
//   }

#include "L05-device-features-base/DependencyWatcher.h"
#include "L05-device-features-base/HwProfileSwitchWait.h"
#include "L05-device-features-base/IDeviceFeature.h"

#include <functional>
#include <memory>

class IDeviceInfo;
class IDeviceUid;
class IEventsMonitor;
class IHwProfiles;

class FeatureBase : public IDeviceFeature
{
public:
    struct DependencyFlags
    {
        bool usesPairing = false;
        bool usesHwProfiles = false;
        bool usesEventsMonitor = false;
        bool reinitOnProfileChange = true;
        bool reinitOnHwProfileChange = false;

        // Every dependency, and a new initialisation on every profile switch:
        // the settings kept per hardware profile of a device that may pair.
        static constexpr DependencyFlags all() { return {true, true, true, true, true}; }
    };

    FeatureBase(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~FeatureBase() override;

    void setup(const std::shared_ptr<DeviceController>& controller) override;

    const DependencyFlags& dependencyFlags() const { return m_flags; }

protected:
    // From the subclass constructor, before setup runs.
    void setDependencyFlags(const DependencyFlags& flags) { m_flags = flags; }

    // Called by setup once the standard watches are in place and before the
    // watcher is consulted: the place to fetch further features and add watches.
    virtual void onDependenciesSetup(const std::shared_ptr<DeviceController>& controller);

    // Empty where the flags leave the dependency out or the device lacks it.
    std::shared_ptr<IHwProfiles> hwProfiles() const { return m_hwProfiles; }
    std::shared_ptr<IDeviceInfo> deviceInfo() const { return m_deviceInfo; }
    std::shared_ptr<IDeviceUid> deviceUid() const { return m_deviceUid; }
    std::shared_ptr<IEventsMonitor> eventsMonitor() const { return m_eventsMonitor; }
    DependencyWatcher& dependencyWatcher() { return m_watcher; }
    // Calls handler on the event monitor's settingsChanged (a change made on the
    // device itself) for the feature's life; nothing without a monitor.
    void followDeviceSettingsChanges(std::function<void()> handler);
    // For an initialisation of settings kept per hardware profile: true while a
    // switch the user asked for is on its way (HwProfileSwitchWait), and
    // initialize() runs again once the switch has ended.
    bool waitForHardwareProfileSwitch();

    void releaseReferences() override;

private:
    void reinitializeIfAvailable();
    void watchPairing(const std::shared_ptr<DeviceController>& controller);
    void connectProfileSwitches();

    std::shared_ptr<IHwProfiles> m_hwProfiles;
    std::shared_ptr<IDeviceInfo> m_deviceInfo;
    std::shared_ptr<IDeviceUid> m_deviceUid;
    std::shared_ptr<IEventsMonitor> m_eventsMonitor;
    DependencyWatcher m_watcher;
    DependencyFlags m_flags;
    bool m_reinitializePending = false;
    HwProfileSwitchWait m_switchWait;
};
