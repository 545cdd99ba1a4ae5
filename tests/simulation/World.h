#pragma once

// The program's device side as the application composes it, over the fake HID
// backend with the simulation's devices plugged in: the real detector, factory,
// catalogue and feature classes, the devices list, the settings and the
// software profiles, in a settings folder of its own. Everything that waits
// for time is shortened (Timing) so that a schedule runs in seconds; the
// program's defaults stay as they are.

#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "L02-device-detector/DeviceDetector.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L07-devices-factory/DevicesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "L08-devices-collection/DevicesList.h"
#include "PairingModule/PairingModule.h"
#include "Profiles/ProfilesController.h"
#include "Settings/ImagesSettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "desktop/FakeForegroundProgram.h"
#include "desktop/FakeHooks.h"
#include "hid/FakeHidBackend.h"
#include "simulation/SimDevice.h"

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace Sim {

struct Timing
{
    // What a queue waits for a reply. A delayed reply comes with the next
    // request, which a queue sends only after this.
    static constexpr std::chrono::milliseconds kReplyTimeout{150};
    // Between attempts of a feature's initialisation and of an onboard-profile select.
    static constexpr std::chrono::milliseconds kRetryDelay{40};
    // The dongle's link poll: a dropped link is seen this soon.
    static constexpr std::chrono::milliseconds kLinkPoll{100};
    // Battery and connection-mode reads: not within a schedule unless it asks
    // for them (Schedule::pollMs), so that no request comes on a timer between
    // the ones a schedule causes.
    static constexpr std::chrono::milliseconds kIdlePoll = std::chrono::hours(1);
    // The gaming-brand connection mode at the longest: a read of it that timed
    // out (a loaded machine) reads Unknown, and a receiver then says its mouse
    // is not linked, until the next read, which the program makes every 1500 ms.
    static constexpr std::chrono::milliseconds kLongestModePoll{2000};
    // How long the desktop's pointer rests before the desk pad's effect that
    // follows it slows down: well within the window a settle waits for quiet.
    static constexpr std::chrono::milliseconds kPointerRest{60};
    // How many replies to other requests the queues keep a request owed its
    // reply for: far fewer than the program's, so that a run reaches past it.
    static constexpr int kOwedReplies = 16;
    // How long the program is starved (FaultKind::Starve): longer than a
    // memory of owed replies kept by the clock would last, at the program's 5 s
    // scaled as its time-outs are.
    static constexpr std::chrono::milliseconds kStarved{900};
};

class World
{
public:
    // poll: the battery and connection-mode reads' cadence (Timing::kIdlePoll where zero);
    // owedReplies: how many replies to other requests the queues keep a
    // request owed its reply for (Timing::kOwedReplies where zero).
    explicit World(const QStringList& models, std::chrono::milliseconds poll = {}, int owedReplies = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The program ends as the application ends (its services destroyed in the
    // reverse order of their making, the store writing what it holds), then
    // meanwhile runs on the files with no program there, and the program starts
    // again over them and the devices as they are.
    void restart(const std::function<void()>& meanwhile = {});

    // The device's controller in the devices list (SimDevice::entryIn); empty while it is not listed.
    DeviceControllerPtr controllerOf(const SimDevice& device) const;
    // The catalogue configuration of a feature of the device's entry.
    QJsonValue featureConfig(const SimDevice& device, const QString& feature) const;

    // The programs of link and foreground steps (Schedule.h), and one more no
    // profile is linked to: files the existence check finds, whose names do
    // not contain each other.
    QString programPath(int program) const;

    // The program's services, made again by a restart.
    Settings& settings() { return m_program->settings; }
    ProfilesController& profiles() { return m_program->profiles; }
    const ProfilesController& profiles() const { return m_program->profiles; }
    DevicesList& list() const { return *m_program->list; }

    // Declared in the order they are built; they go in the reverse order: the
    // program before the settings folder, both before the emulators and the backend.
    FakeHid::FakeHidBackend hid;
    std::vector<std::unique_ptr<SimDevice>> devices;
    SettingsTestFolder folder;
    QTemporaryDir programs;
    // The desktop's pointer, through the real monitor's hook threads.
    FakeHooks hooks;
    // What the desktop says is in the foreground; announced, never polled.
    std::shared_ptr<FakeForegroundProgram::Handle> foreground = std::make_shared<FakeForegroundProgram::Handle>();

private:
    // The services in the order the application makes them.
    struct Program
    {
        Program(World& world, std::chrono::milliseconds poll);
        ~Program();

        Settings settings{std::chrono::hours(1)};
        // The app-wide picture lists a display's backgrounds come from.
        ImagesSettings images;
        GlobalEventsMonitor desktopEvents;
        ProfilesController profiles;
        DevicesInfoCollection catalogue;
        DeviceFeaturesFactory registry;
        std::unique_ptr<DevicesFactory> factory;
        std::unique_ptr<DeviceDetector> detector;
        std::unique_ptr<DevicesList> list;
        std::unique_ptr<PairingModule> pairing;
    };

    std::chrono::milliseconds m_poll;
    std::unique_ptr<Program> m_program;
};

} // namespace Sim
