#pragma once

// The state a gaming-brand mouse keeps behind its BraskDevice interface: the
// status record (command 2: battery at byte 22, connection mode at byte 25 of the
// input report) and the onboard profiles (0x61 selects, 0x62 reads back at byte 5).
//
//   Emu::BraskDevice device(fake, "/dev/hidraw-brask");
//   Emu::BraskMouseFirmware mouse(device);
//   mouse.setMode(Emu::BraskMouseFirmware::kWifi);
//   mouse.switchProfileOnDevice(3);          // active 3, then a 'P' notification
//
// It installs its handlers on the device; other commands keep theirs.

#include "Brask/BraskDevice.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace Emu {

class BraskMouseFirmware
{
public:
    static constexpr quint8 kUsb = 0;
    static constexpr quint8 kWifi = 1;
    static constexpr quint8 kBluetooth = 2;

    explicit BraskMouseFirmware(BraskDevice& device, int profilesCount = 5);

    void setMode(quint8 mode) { m_mode = mode; }
    quint8 mode() const { return m_mode; }
    void setBattery(quint8 percent) { m_battery = percent; }

    int activeProfile() const { return m_activeProfile; }
    void setActiveProfile(int index) { m_activeProfile = index; }
    // false: selects are answered but change nothing, as a mouse that refuses them.
    void setAcceptsSelect(bool accepts) { m_acceptsSelect = accepts; }
    // Select requests received so far.
    int selects() const { return m_selects; }
    int profilesCount() const { return m_profilesCount; }

    // The user switches profile on the mouse: the active index changes and the
    // mouse tells with a 'P' notification carrying the profile flag.
    void switchProfileOnDevice(int index);
    // The wireless link comes or goes: a 'P' notification without the profile flag.
    void reportConnection(bool connected);

    // ---- pairing: command 0xFB, acknowledged with its own bytes
    // false: the command goes unanswered, as a device that ignores it.
    void setAcknowledgesPairing(bool acknowledges) { m_acknowledgesPairing = acknowledges; }
    // Pairing commands received so far, acknowledged or not.
    int pairingCommands() const { return m_pairingCommands; }
    // Called on the device's thread each time the firmware acknowledges the
    // pairing command, with the mode it was in then (the radio listens here).
    void setPairingListener(std::function<void(quint8 mode)> listener);

private:
    std::optional<QByteArray> onPairingCommand(const QByteArray& request);

    BraskDevice& m_device;
    const int m_profilesCount;
    std::atomic<quint8> m_mode{kUsb};
    std::atomic<quint8> m_battery{100};
    std::atomic<int> m_activeProfile{0};
    std::atomic<bool> m_acceptsSelect{true};
    std::atomic<int> m_selects{0};

    std::atomic<bool> m_acknowledgesPairing{true};
    std::atomic<int> m_pairingCommands{0};
    std::mutex m_pairingListenerMutex;
    std::function<void(quint8 mode)> m_pairingListener;
};

} // namespace Emu
