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
// It installs its handlers on the device; other commands keep theirs. The status
// record is cut to the device's report size, so a small report size gives a short record.

#include "Brask/BraskDevice.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QVector>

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

    // ---- pairing: command 0xFB [03 01 01], acknowledged with its own bytes
    // (0xFB [02 01 01] is the entry into the bootloader: never answered)
    // false: the command goes unanswered, as a device that ignores it.
    void setAcknowledgesPairing(bool acknowledges) { m_acknowledgesPairing = acknowledges; }
    // Pairing commands received so far, acknowledged or not.
    int pairingCommands() const { return m_pairingCommands; }
    // Called on the device's thread each time the firmware acknowledges the
    // pairing command, with the mode it was in then (the radio listens here).
    void setPairingListener(std::function<void(quint8 mode)> listener);

    // ---- Lighting and button actions (commands 0x07, 0x48, 0x4A) ----------------
    // Kept per hardware profile; writes go to the active one. A request of the
    // wrong form gets no reply, as does every request of a refused command.

    // The lighting as last written through 0x07 [03][setting][payload].
    struct Lighting
    {
        std::optional<quint8> brightness;
        std::optional<quint8> effect;
        std::optional<quint16> delay;
        std::optional<QByteArray> color; // R G B
        std::optional<quint8> direction;
        bool operator==(const Lighting& other) const
        {
            return brightness == other.brightness && effect == other.effect && delay == other.delay
                && color == other.color && direction == other.direction;
        }
    };
    Lighting lighting(int profile) const;
    // The 3-byte entry of a button (0x48 by key index); empty when never written.
    QByteArray actionEntry(int profile, int keyIndex) const;
    QMap<int, QByteArray> actionTable(int profile) const;
    // A macro slot as reassembled from its 0x4A pieces; empty when never written whole.
    QByteArray macroSlot(int profile, int slot) const;
    QMap<int, QByteArray> macroSlots(int profile) const;
    // A refused command gets no reply, so the request times out.
    void setRefused(quint8 command, bool refused);

    // ---- Performance and power: what the mouse was told (BraskMouseFirmwarePower.cpp) ----
    // DPI record (0x44), polling-rate index (0x40) and debounce time (0x4E) are
    // kept per onboard profile, for the active one; the sleep timers (0x42) and
    // the battery thresholds (0xF8, by their header byte) once per mouse. Empty
    // or -1 until the mouse was told.
    struct ProfilePerformance
    {
        QByteArray dpiRecord;
        int pollingRateIndex = -1;
        int debounceTime = -1;
    };
    // How the firmware treats one command: Ignore answers and keeps nothing,
    // Fail neither keeps nor answers (the host's request times out).
    enum class Refusal { None, Ignore, Fail };

    ProfilePerformance performance(int profile) const;
    QByteArray sleepPayload() const;
    // -1 for a threshold never written.
    int threshold(quint8 header) const;
    void setRefusal(quint8 command, Refusal refusal);

private:
    std::optional<QByteArray> onPairingCommand(const QByteArray& request);

    struct ProfileMemory
    {
        Lighting lighting;
        QMap<int, QByteArray> entries;
        QMap<int, QByteArray> macros;
        QMap<int, QByteArray> assembling; // a slot's pieces so far
    };
    std::optional<QByteArray> onLighting(const QByteArray& request);
    std::optional<QByteArray> onActionEntry(const QByteArray& request);
    std::optional<QByteArray> onMacroPiece(const QByteArray& request);
    bool refuses(quint8 command) const;
    ProfileMemory& activeMemory();

    mutable QMutex m_memoryMutex;
    QHash<int, ProfileMemory> m_memory;
    QSet<quint8> m_refused;
    // ---- end of lighting and button actions -----------------------------------

    void installPowerHandlers();
    // Whether the request may change the firmware's state; nullopt: no reply at all.
    std::optional<bool> admit(quint8 command) const;

    mutable QMutex m_powerMutex;
    QHash<int, ProfilePerformance> m_performance;
    QByteArray m_sleepPayload;
    QHash<quint8, int> m_thresholds;
    QHash<quint8, Refusal> m_refusals;
    // ---- end of performance and power ----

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
