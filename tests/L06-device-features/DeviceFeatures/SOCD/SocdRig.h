#pragma once

// A maker-firmware keyboard for the SOCD tests: the emulated table device behind
// the real transport, queue and memory, its real basic information (the key
// count), fake device information with a small layout, an event monitor and
// hardware profiles made ready by hand, and the feature under test. The
// software profiles are real, so what the feature stores can be read back.
//
//   SocdRig keyboard(kConfig, 3);
//   keyboard.hwProfiles->setCurrentIndex(1);
//   QVERIFY(keyboard.start());

#include "L04-protocol/Evision/TableRig.h"
#include "L06-device-features/DeviceFeatures/BasicInfo/BasicInfo_Vorlan.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCD_Vorlan.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakeEventsMonitor.h"
#include "features/FakeHwProfiles.h"

#include <QJsonObject>
#include <QTest>

#include <chrono>
#include <memory>

namespace SocdTest {

using DeviceKeys::Key;
using Settings_t = SOCD_VorlanSettings_v0_3_11_1;

constexpr UniqueDeviceId kUid = 0x50CD;
constexpr int kKeyCount = 96;
constexpr quint8 kEnabling = SOCD_Vorlan::kEnablingTable;
constexpr quint8 kPairs = SOCD_Vorlan::kPairsTable;

// Q and E sit at the indexes of the device examples (10 and 12); Z lies beyond
// the key count and X is not in the layout at all.
inline QList<DeviceKeys::Info> layoutKeys()
{
    const QList<std::pair<Key, int>> keys{{Key::Key_A, 8},  {Key::Key_Q, 10}, {Key::Key_E, 12},
                                          {Key::Key_W, 13}, {Key::Key_S, 14}, {Key::Key_D, 20},
                                          {Key::Key_Z, 200}};
    QList<DeviceKeys::Info> infos;
    for (const auto& [key, index] : keys) {
        DeviceKeys::Info info;
        info.key = key;
        info.keyIndex = index;
        infos << info;
    }
    return infos;
}

// The V65's configuration: Mac blocks at 0x200 (pairs) and 0x80 (enabling).
inline QJsonObject macConfig(bool hasKnownShortcut = true)
{
    return {{"maxPairsCount", 5},
            {"SOCDLayers", QJsonArray{"WinDefault", "MacDefault"}},
            {"SOCDPairsLayerOffset", "0x200"},
            {"SOCDEnablingLayerOffset", "0x80"},
            {"hasKnownShortcut", hasKnownShortcut}};
}

struct Profiles
{
    SettingsTestFolder folder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;

    QJsonValue load() { return profiles.loadPerDevice(kUid, Settings::Category::SOCD); }
    void store(const QJsonValue& value) { profiles.savePerDevice(kUid, Settings::Category::SOCD, value); }
    void storeValues(const QVector<Settings_t>& values)
    {
        store(values.size() == 1 ? JsonSerialization::writeVersioned(values.first(), true)
                                 : JsonSerialization::writeVersioned(values, true));
    }
    // What a switch to another software profile does to the features.
    void switchProfile() { emit profiles.selectedProfileChanged(0); }
};

struct SocdRig
{
    static constexpr std::chrono::milliseconds kRetryDelay{60};

    // hwProfilesCount below 2 gives the single-valued store.
    explicit SocdRig(const QJsonObject& config = macConfig(), int hwProfilesCount = 3, bool withMemory = true)
        : table(options())
    {
        table.device.setTable(0x05, QByteArray(256, '\0'));
        table.device.setKeyCount(kKeyCount);
        uid = device.addIdentity();
        uid->setUid(kUid);
        info = std::dynamic_pointer_cast<FakeDeviceInfo>(device.controller()->getFeature(QStringLiteral("IDeviceInfo")));
        info->m_layouts = {{"ANSI-US", "ANSI", "Test", 1.0, layoutKeys()}};
        monitor = device.add<FakeEventsMonitor>();
        hwProfiles = device.add<FakeHwProfiles>(
            QJsonObject{{"profilesCount", hwProfilesCount}, {"SOCDPairsOffset", "0x400"}, {"SOCDEnablingOffset", "0x100"}},
            hwProfilesCount);
        const QList<std::any> transports{std::any(table.memory)};
        basicInfo = device.add<BasicInfo_Vorlan>(QJsonValue(), transports);
        feature = device.add<SOCD_Vorlan>(config, withMemory ? transports : QList<std::any>{});
        feature->setRetryDelay(kRetryDelay);
        device.complete();
    }

    static Emu::EvisionTableDevice::Options options()
    {
        Emu::EvisionTableDevice::Options options;
        options.family = Emu::EvisionTableDevice::Family::Vorlan;
        options.requireChecksum = true;
        return options;
    }

    void makeReady()
    {
        uid->setAvailable(true);
        monitor->setAvailable(true);
        hwProfiles->setAvailable(true);
    }

    // True once the feature is available.
    bool start()
    {
        makeReady();
        return QTest::qWaitFor([this] { return feature->available(); }, 3000);
    }

    Emu::EvisionTableDevice& keyboard() { return table.device; }
    QByteArray block(quint8 command, int offset, int size) const { return table.device.tableBlock(command, offset, size); }
    // The switch byte of a hardware profile's mode-table block.
    quint8 switchByte(int profile) const { return quint8(table.device.tableBlock(0x05, profile * 64 + 62, 1).at(0)); }

    TableRig table;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<FakeEventsMonitor> monitor;
    std::shared_ptr<FakeHwProfiles> hwProfiles;
    std::shared_ptr<BasicInfo_Vorlan> basicInfo;
    std::shared_ptr<SOCD_Vorlan> feature;
};

inline SOCDPair pair(SOCDPair::Mode mode, Key first, Key second)
{
    SOCDPair value;
    value.mode = mode;
    value.firstKey = first;
    value.secondKey = second;
    return value;
}

// One value with the given pairs on one layer, the layer active.
inline Settings_t withPairs(LayersParameters::Layers layer, const QList<SOCDPair>& pairs, bool enabled = false)
{
    Settings_t value;
    value.enabled = enabled;
    value.pairs.insert(layer, pairs);
    value.activeLayer = layer;
    return value;
}

} // namespace SocdTest
