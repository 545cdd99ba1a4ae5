#pragma once

// A mouse for the mouse-performance tests: the emulated table device behind the
// real transport, queue and memory, a controller with an identity and an event
// monitor made ready by hand, and the feature under test. The software profiles
// are real, so what a feature stores can be read back.
//
//   MouseRig<MousePerformance_Vorlan> mouse(kVorlanConfig, Emu::EvisionTableDevice::Family::Vorlan);
//   QVERIFY(mouse.start());             // dependencies ready; waits for the first initialisation

#include "Evision/EvisionMouse.h"
#include "L04-protocol/Evision/TableRig.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerialization.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDevice.h"
#include "features/FakeEventsMonitor.h"
#include "features/FakeHwProfiles.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <any>
#include <chrono>
#include <memory>

using TestSupport::spinFor;

namespace MouseTest {

constexpr UniqueDeviceId kUid = 0x4D50;
constexpr std::chrono::milliseconds kRetryDelay{60};

// A stored value as the settings keep it: the hashed envelope of one version.
inline QJsonValue stored(const QJsonObject& content, int version)
{
    const QJsonObject envelope{{"content", content}, {"version", version}};
    return QJsonObject{{"hash", JsonSerialization::writeUInt32(JsonSerialization::envelopeHash(envelope))},
                       {"content", envelope}};
}

inline QJsonValue dpiSlots(const QVector<int>& dpis)
{
    return JsonSerialization::write(dpis);
}

// The settings file and the software profiles of one test.
struct Profiles
{
    SettingsTestFolder folder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;

    QJsonValue load() { return profiles.loadPerDevice(kUid, Settings::Category::MousePerfomance); }
    void store(const QJsonValue& value) { profiles.savePerDevice(kUid, Settings::Category::MousePerfomance, value); }
    // What a switch to another software profile does to the features.
    void switchProfile() { emit profiles.selectedProfileChanged(0); }
};

template <class Feature>
struct MouseRig
{
    // With hwProfilesCount, the device has that many hardware profiles.
    MouseRig(const QJsonObject& config, Emu::EvisionTableDevice::Family family, int hwProfilesCount = 0)
        : MouseRig(config, tableOptions(family), hwProfilesCount)
    {
    }

    // Any table feature over a device of the given options (the keyboard features reuse the rig).
    MouseRig(const QJsonObject& config, const Emu::EvisionTableDevice::Options& options, int hwProfilesCount = 0)
        : table(options)
    {
        table.device.setTable(0x05, QByteArray(128, '\0'));
        uid = device.addIdentity();
        uid->setUid(kUid);
        monitor = device.add<FakeEventsMonitor>();
        if (hwProfilesCount > 0)
            hwProfiles = device.add<FakeHwProfiles>(QJsonValue(), hwProfilesCount);
        feature = device.add<Feature>(config, QList<std::any>{std::any(table.memory)});
        feature->setRetryDelay(kRetryDelay);
        device.complete();
    }

    static Emu::EvisionTableDevice::Options tableOptions(Emu::EvisionTableDevice::Family family)
    {
        Emu::EvisionTableDevice::Options options;
        options.family = family;
        options.formRules = family == Emu::EvisionTableDevice::Family::Vorlan
                                ? Emu::EvisionMouse::makerFormRules()
                                : Emu::EvisionMouse::chipVendorFormRules();
        return options;
    }

    // True once the feature is available.
    bool start()
    {
        uid->setAvailable(true);
        monitor->setAvailable(true);
        if (hwProfiles)
            hwProfiles->setAvailable(true);
        return QTest::qWaitFor([this] { return feature->available(); }, 3000);
    }

    Emu::EvisionTableDevice& mouse() { return table.device; }
    QByteArray mode(int offset, int size) const { return table.device.table(0x05).mid(offset, size); }

    TableRig table;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeEventsMonitor> monitor;
    std::shared_ptr<FakeHwProfiles> hwProfiles;
    std::shared_ptr<Feature> feature;
};

} // namespace MouseTest
