#pragma once

// The events a device reports by itself — key presses and releases, text-action
// triggers, settings changed on the device, onboard profile switches, wireless
// connection changes — leave through these signals. Input the user makes inside
// the program's own window leaves through the same key and mouse signals, so a
// listener does not care where an event came from.
//
// The in-application monitor (EventsMonitor_System) is owned here and lives as
// long as the feature; its key signal is forwarded while "enableKeyboardEvents"
// is set, its mouse signal while "enableMouseEvents" is set, both until the
// feature's init context is replaced or the feature is invalidated.
//
// Catalogue configuration: "enableMouseEvents", "enableKeyboardEvents" (booleans,
// anything else reads false), "initializeProtocol" (default true) and
// "supportsAppConnectionStatus" (default false), the last two taken only from a
// JSON boolean.

#include "DeviceKeys/ActionParameters.h"
#include "DeviceKeys/DeviceKeys.h"
#include "L05-device-features-base/EventsMonitor_System.h"
#include "L05-device-features-base/IDeviceFeature.h"

#include <memory>

class IEventsMonitor : public IDeviceFeature
{
    Q_OBJECT
    Q_PROPERTY(bool enabledMouseEvents READ enabledMouseEvents CONSTANT)

public:
    IEventsMonitor(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config);
    ~IEventsMonitor() override;

    QStringList names() const override;
    Settings::Category settingsCategory() const override;
    void setup(const std::shared_ptr<DeviceController>& controller) override;

    bool enabledMouseEvents() const { return m_enableMouseEvents; }
    bool enabledKeyboardEvents() const { return m_enableKeyboardEvents; }
    // Whether the implementation opens its session (Stx/Etx) before it listens.
    bool initializeProtocol() const { return m_initializeProtocol; }
    // Whether the device is told that the application is connected.
    bool supportsAppConnectionStatus() const { return m_supportsAppConnectionStatus; }

    // The monitor of the program's own window.
    EventsMonitor_System* systemMonitor() const { return m_systemMonitor.get(); }

    // The modifier keys report ModifierKeyPress/ModifierKeyRelease.
    static bool isModifierKey(DeviceKeys::Key key);

signals:
    void keyStringAssigned(DeviceKeys::Key key);
    void keyPressRelease(ActionParameters::KeyEvent event, DeviceKeys::Key key);
    void mousePressRelease(ActionParameters::KeyEvent event, DeviceKeys::Key key);
    void settingsChanged();
    void profileSwitched();
    void isConnectedChanged(bool isConnected);

private:
    bool m_enableMouseEvents = false;
    bool m_enableKeyboardEvents = false;
    bool m_initializeProtocol = true;
    bool m_supportsAppConnectionStatus = false;
    std::unique_ptr<EventsMonitor_System> m_systemMonitor;
};
