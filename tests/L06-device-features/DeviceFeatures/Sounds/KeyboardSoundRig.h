#pragma once

// A maker-firmware keyboard for the key-sound tests: the emulated table device
// (checksummed packets, as the keyboard's protocol options ask) behind the real
// transport, queue and memory, a controller with identity, event monitor and,
// when asked, hardware profiles, and KeyboardSound_Vorlan on top. The software
// profiles are real, so what the feature stores can be read back.
//
//   KeyboardSoundRig keyboard(kSounds, 4);   // four hardware profiles
//   keyboard.hwProfiles->setCurrentIndex(2);
//   QVERIFY(keyboard.start());

#include "L04-protocol/Evision/TableRig.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/ModeTableLayout.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSound_Vorlan.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerialization.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDevice.h"
#include "features/FakeEventsMonitor.h"
#include "features/FakeHwProfiles.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <memory>

namespace KeySoundTest {

constexpr UniqueDeviceId kUid = 0x5065;
constexpr std::chrono::milliseconds kRetryDelay{60};

inline QJsonObject allSounds()
{
    return {{"sounds", QJsonArray{"SilkTone", "StepEcho", "IronClack", "LyreClick", "HornCall", "PondCroak",
                                  "ToySqueak", "CheekyPop", "Custom1", "Custom2"}}};
}

inline Emu::EvisionTableDevice::Options keyboardOptions(int reportSize = 64)
{
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.requireChecksum = true;
    options.reportSize = reportSize;
    options.traceWriteForms = true; // "W" inside a write session, "P" outside
    return options;
}

// The settings file and the software profiles of one test.
struct Profiles
{
    SettingsTestFolder folder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;

    QJsonValue load() { return profiles.loadPerDevice(kUid, Settings::Category::KeyboardSound); }
    void store(const QJsonValue& value) { profiles.savePerDevice(kUid, Settings::Category::KeyboardSound, value); }
    // The content of the stored value (of the hardware profile's element where there are several).
    QJsonObject content(int profile = -1)
    {
        const QJsonValue inner = load()["content"]["content"];
        return (profile < 0 ? inner : inner.toArray().at(profile)["content"]).toObject();
    }
};

struct KeyboardSoundRig
{
    explicit KeyboardSoundRig(const QJsonObject& config = allSounds(), int hwProfilesCount = 0, int reportSize = 64)
        : table(keyboardOptions(reportSize), reportSize)
    {
        table.device.setTable(ModeTable::kReadCommand, QByteArray(4 * ModeTable::kBlockSize, '\0'));
        uid = device.addIdentity();
        uid->setUid(kUid);
        monitor = device.add<FakeEventsMonitor>();
        if (hwProfilesCount > 0)
            hwProfiles = device.add<FakeHwProfiles>(QJsonValue(), hwProfilesCount);
        feature = device.add<KeyboardSound_Vorlan>(config, QList<std::any>{std::any(table.memory)});
        feature->setRetryDelay(kRetryDelay);
        device.complete();
    }

    // True once the feature is available.
    bool start()
    {
        uid->setAvailable(true);
        monitor->setAvailable(true);
        if (hwProfiles)
            hwProfiles->setAvailable(true);
        return QTest::qWaitFor([this] { return feature->available(); }, 5000);
    }

    Emu::EvisionTableDevice& keyboard() { return table.device; }
    // Sound code and level of a hardware profile's block.
    QByteArray keySound(int profile) const
    {
        return table.device.table(ModeTable::kReadCommand).mid(ModeTable::address(ModeTable::kKeySound, profile), 2);
    }
    // A change made with the keyboard's own keys: the bytes, then the event.
    void changeOnKeyboard(int profile, quint8 sound, quint8 level)
    {
        QByteArray mode = table.device.table(ModeTable::kReadCommand);
        const int at = ModeTable::address(ModeTable::kKeySound, profile);
        mode[at] = char(sound);
        mode[at + 1] = char(level);
        table.device.setTable(ModeTable::kReadCommand, mode);
        emit monitor->settingsChanged();
    }

    TableRig table;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeEventsMonitor> monitor;
    std::shared_ptr<FakeHwProfiles> hwProfiles;
    std::shared_ptr<KeyboardSound_Vorlan> feature;
};

} // namespace KeySoundTest
