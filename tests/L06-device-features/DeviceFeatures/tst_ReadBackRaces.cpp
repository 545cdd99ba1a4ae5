// A change made on the device and a change made by the user at the same time.
// The device reports a change made with its own keys or buttons; the feature
// reads the bytes back, and the device is slow to answer. While the read waits,
// the user changes the same value in the program. The read's late reply must not
// undo the user's change: the program shows the user's value, the profile keeps
// it, and the device, which gets the user's write after the read, ends with it.
//
// One row per feature that reads the device back, each over the emulated table
// device behind the real transport, queue and memory.
//
// The same holds for the software profiles: a read-back whose reply comes after
// another profile was selected changes no profile, and a profile selected again
// while a read-back is on its way ends with the program, the stored profile and
// the keyboard holding one value. Key sounds turned off, and replies of reads
// that timed out, leave the three agreeing too.

#include "DeviceFeatures/MouseRig.h"
#include "DeviceFeatures/EvisionCatalogueRig.h"
#include "Evision/EvisionWirelessPair.h"
#include "Evision/EvisionMouse.h"
#include "DeviceFeatures/EvisionFeatureRig.h"
#include "L04-protocol/Common/LateReplies.h"
#include "hid/LateReplyFaults.h"
#include "L04-protocol/Evision/TableRig.h"
#include "L05-device-features-base/SteadyReads.h"
#include "L06-device-features/DeviceFeatures/BasicInfo/BasicInfo_Vorlan.h"
#include "L06-device-features/DeviceFeatures/Haptics/Haptics_Evision.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Evision.h"
#include "L06-device-features/DeviceFeatures/KeyboardPerformance/KeyboardPerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision.h"
#include "L06-device-features/DeviceFeatures/Lightings/SideLightings_Evision.h"
#include "L06-device-features/DeviceFeatures/ModTap/ModTap_Vorlan.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Evision.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Vorlan.h"
#include "L06-device-features/DeviceFeatures/OsSwitcher/OsSwitcher_Vorlan.h"
#include "L06-device-features/DeviceFeatures/SOCD/SOCD_Vorlan.h"
#include "L06-device-features/DeviceFeatures/Sounds/KeyboardSound_Vorlan.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDeviceInfo.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <algorithm>
#include <functional>

using Family = Emu::EvisionTableDevice::Family;

using P = LightingParameters;

namespace {

// Far above the moment the test holds a reply: a loaded machine must not time the read out.
constexpr int kSlowDeviceTimeoutMs = 10000;

// The device, its standard features made ready by hand, and the feature under test.
struct RaceRig
{
    RaceRig(const Emu::EvisionTableDevice::Options& options, const QJsonObject& hwProfilesConfig = {},
            int timeoutMs = kSlowDeviceTimeoutMs)
        : table(options, 64, timeoutMs)
    {
        table.device.setTable(0x05, QByteArray(256, '\0'));
        table.device.setKeyCount(96);
        uid = device.addIdentity();
        uid->setUid(MouseTest::kUid);
        monitor = device.add<FakeEventsMonitor>();
        if (!hwProfilesConfig.isEmpty())
            hwProfiles = device.add<FakeHwProfiles>(hwProfilesConfig, hwProfilesConfig.value("profilesCount").toInt());
    }

    template <class T>
    std::shared_ptr<T> add(const QJsonValue& config = {})
    {
        return device.add<T>(config, QList<std::any>{std::any(table.memory)});
    }

    bool start(const IDeviceFeature& feature)
    {
        device.complete();
        uid->setAvailable(true);
        monitor->setAvailable(true);
        if (hwProfiles)
            hwProfiles->setAvailable(true);
        return QTest::qWaitFor([&] { return feature.available() && !table.device.inSession(); }, 5000);
    }

    Emu::EvisionTableDevice& keyboard() { return table.device; }

    TableRig table;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeEventsMonitor> monitor;
    std::shared_ptr<FakeHwProfiles> hwProfiles;
};

// One feature in the race: how the user changes the value, and the value the program shows.
struct Subject
{
    std::unique_ptr<RaceRig> rig;
    std::shared_ptr<IDeviceFeature> feature;
    std::function<void()> userChange;
    std::function<int()> shown;
    // What the device reports: the settings changed on it, unless the row says otherwise.
    std::function<void()> report;
};
using Build = std::function<Subject()>;

template <class T>
Subject subject(std::unique_ptr<RaceRig> rig, const QJsonValue& config, std::function<void(T&)> change,
                std::function<int(const T&)> shown)
{
    Subject made;
    auto feature = rig->add<T>(config);
    made.feature = feature;
    made.userChange = [feature, change] { change(*feature); };
    made.shown = [feature, shown] { return shown(*feature); };
    made.report = [monitor = rig->monitor] { emit monitor->settingsChanged(); };
    made.rig = std::move(rig);
    return made;
}

Emu::EvisionTableDevice::Options chipVendorKeyboard()
{
    return {};
}

// The wireless keyboard and its dongle, paired, the keyboard's cable out.
Emu::EvisionWirelessPair::Options cableOut()
{
    Emu::EvisionWirelessPair::Options options;
    options.cablePlugged = false;
    return options;
}

Emu::EvisionTableDevice::Options makerKeyboard()
{
    Emu::EvisionTableDevice::Options options;
    options.family = Family::Vorlan;
    options.requireChecksum = true;
    return options;
}

Emu::EvisionTableDevice::Options mouse(Family family)
{
    Emu::EvisionTableDevice::Options options;
    options.family = family;
    options.formRules = family == Family::Vorlan ? Emu::EvisionMouse::makerFormRules()
                                                 : Emu::EvisionMouse::chipVendorFormRules();
    return options;
}

QJsonObject lightingConfig(const char* table, bool withSwitch)
{
    QJsonObject config{{"mappingTable", table},
                       {"modes", QJsonArray{"Wave", "Spectrum", "Breathing", "Static"}},
                       {"minBrightness", 0}, {"maxBrightness", 4}, {"minDelay", 0}, {"maxDelay", 4}};
    if (withSwitch) {
        config["hasLightingsEnabled"] = true;
        config["lightingsEnabledOffset"] = 21;
    }
    return config;
}

const QJsonObject kMouseConfig{{"dpiFormula", "Evision_V2"}, {"dpiSlotCount", 4},   {"dpiMin", 200},
                               {"dpiMax", 8000},            {"dpiStep", 100},       {"dpiIndication", "No"},
                               {"pollingRates", QJsonArray{125, 250, 500, 1000}}};

QJsonObject hapticsConfig()
{
    QJsonArray defaults;
    for (const char* name : {"Basic", "Smooth", "Precision", "Control"}) {
        defaults.append(QJsonObject{{"name", name}, {"tickMode", "Round"}, {"tickDistance", 10}, {"tickForce", 40},
                                    {"tickLength", 14}, {"speedCompensation", 0}, {"freeWheelingEnabled", false},
                                    {"freeWheelingThreshold", 6}});
    }
    return {{"presetsCount", 4},           {"tickForceMin", 0},           {"tickForceMax", 100},
            {"tickLengthMin", 1},          {"tickLengthMax", 50},         {"tickDistanceMin", 1},
            {"tickDistanceMax", 36},       {"speedCompensationMin", -10}, {"speedCompensationMax", 10},
            {"freeWheelingThresholdMin", 1}, {"freeWheelingThresholdMax", 10}, {"defaults", defaults}};
}

// Rows that change one value with one write.
Build mainLightingMode()
{
    return [] {
        return subject<Lightings_Evision>(
            std::make_unique<RaceRig>(chipVendorKeyboard()), lightingConfig("Regular", false),
            [](auto& f) { f.setMode(P::Breathing); }, [](const auto& f) { return int(f.getMode()); });
    };
}

Build chipVendorMouseSlot()
{
    return [] {
        return subject<MousePerformance_Evision>(
            std::make_unique<RaceRig>(mouse(Family::Evision)), kMouseConfig,
            [](auto& f) { f.setSelectedDpi(3); }, [](const auto& f) { return f.selectedDpi(); });
    };
}

// Rows whose device meets lost requests: a time-out that a test waits out.
Build quickLightingMode()
{
    return [] {
        return subject<Lightings_Evision>(
            std::make_unique<RaceRig>(chipVendorKeyboard(), QJsonObject(), TableRig::kTimeoutMs),
            lightingConfig("Regular", false), [](auto& f) { f.setMode(P::Breathing); },
            [](const auto& f) { return int(f.getMode()); });
    };
}

Build quickKeyLocks()
{
    return [] {
        const QJsonObject config{{"pollingRatesWired", QJsonArray{125, 250, 500, 1000}},
                                 {"pollingRatesDongle", QJsonArray{125, 250, 500, 1000}},
                                 {"availableLocks", QJsonArray{"Win", "AltF4"}}};
        return subject<KeyboardPerformance_Evision>(
            std::make_unique<RaceRig>(makerKeyboard(), QJsonObject(), TableRig::kTimeoutMs), config,
            [](auto& f) { f.setLocksEnabled(true); }, [](const auto& f) { return int(f.locksEnabled()); });
    };
}

Build quickMouseSlot()
{
    return [] {
        return subject<MousePerformance_Evision>(
            std::make_unique<RaceRig>(mouse(Family::Evision), QJsonObject(), TableRig::kTimeoutMs), kMouseConfig,
            [](auto& f) { f.setSelectedDpi(3); }, [](const auto& f) { return f.selectedDpi(); });
    };
}

Build quickHardwareProfile()
{
    return [] {
        auto made = subject<HwProfiles_Evision>(
            std::make_unique<RaceRig>(chipVendorKeyboard(), QJsonObject(), TableRig::kTimeoutMs),
            QJsonObject{{"profilesCount", 3}}, [](auto& f) { f.setCurrentIndex(2); },
            [](const auto& f) { return f.currentIndex(); });
        made.report = [monitor = made.rig->monitor] { emit monitor->profileSwitched(); };
        return made;
    };
}

// Switches the user flips on the keyboard, over a keyboard whose lost read a test waits out; the user turns each off.
Build quickMacLayer()
{
    return [] {
        return subject<OsSwitcher_Vorlan>(
            std::make_unique<RaceRig>(makerKeyboard(), QJsonObject(), TableRig::kTimeoutMs), QJsonObject(),
            [](auto& f) { f.enableMacLayer(false); }, [](const auto& f) { return int(f.isMacLayerEnabled()); });
    };
}

Build quickSocdSwitch()
{
    return [] {
        auto rig = std::make_unique<RaceRig>(
            makerKeyboard(), QJsonObject{{"profilesCount", 1}, {"SOCDPairsOffset", "0x400"}, {"SOCDEnablingOffset", "0x100"}},
            TableRig::kTimeoutMs);
        rig->add<BasicInfo_Vorlan>();
        return subject<SOCD_Vorlan>(
            std::move(rig), QJsonObject{{"maxPairsCount", 5}, {"SOCDLayers", QJsonArray{"WinDefault"}}},
            [](auto& f) { f.setEnabled(false); }, [](const auto& f) { return int(f.enabled()); });
    };
}

// Values the user changes on the device, over a device whose lost read a test
// waits out; the device changes each to 1, the user sets it back to where it
// started.
Build quickModTapMode()
{
    return [] {
        return subject<ModTap_Vorlan>(
            std::make_unique<RaceRig>(makerKeyboard(), QJsonObject(), TableRig::kTimeoutMs),
            QJsonObject{{"conflictKeys", QJsonArray{"Key_Fn"}}}, [](auto& f) { f.setMode(ModTap_Vorlan::Standard); },
            [](const auto& f) { return int(f.mode()); });
    };
}

Build quickKeySound()
{
    return [] {
        return subject<KeyboardSound_Vorlan>(
            std::make_unique<RaceRig>(makerKeyboard(), QJsonObject(), TableRig::kTimeoutMs),
            QJsonObject{{"sounds", QJsonArray{"NoAudio", "SilkTone", "StepEcho"}}},
            [](auto& f) { f.setSoundsEnabled(false); }, [](const auto& f) { return int(f.soundsEnabled()); });
    };
}

Build quickHapticsPreset()
{
    return [] {
        return subject<Haptics_Evision>(
            std::make_unique<RaceRig>(mouse(Family::Evision), QJsonObject(), TableRig::kTimeoutMs), hapticsConfig(),
            [](auto& f) { f.setSelectedPreset(0); }, [](const auto& f) { return f.selectedPreset(); });
    };
}

Build quickMouseSlotBack(Family family)
{
    return [family] {
        QJsonObject config = kMouseConfig;
        // Where each family's slot starts.
        const int start = family == Family::Evision ? 2 : 0;
        const auto back = [start](auto& f) { f.setSelectedDpi(start); };
        const auto shown = [](const auto& f) { return f.selectedDpi(); };
        auto rig = std::make_unique<RaceRig>(mouse(family), QJsonObject(), TableRig::kTimeoutMs);
        if (family == Family::Evision)
            return subject<MousePerformance_Evision>(std::move(rig), config, back, shown);
        config["dpiFormula"] = "Vorlan";
        return subject<MousePerformance_Vorlan>(std::move(rig), config, back, shown);
    };
}

// Rows over a keyboard of three hardware profiles whose lost read the test outruns.
constexpr int kLostReadTimeoutMs = 1000;
const QJsonObject kThreeHardwareProfiles{{"profilesCount", 3}};

Build profiledLightingBrightness()
{
    return [] {
        return subject<Lightings_Evision>(
            std::make_unique<RaceRig>(chipVendorKeyboard(), kThreeHardwareProfiles, kLostReadTimeoutMs),
            lightingConfig("Regular", false), [](auto& f) { f.setBrightness(2); },
            [](const auto& f) { return f.getBrightness(); });
    };
}

Build profiledKeyLocks()
{
    return [] {
        const QJsonObject config{{"pollingRatesWired", QJsonArray{125, 250, 500, 1000}},
                                 {"pollingRatesDongle", QJsonArray{125, 250, 500, 1000}},
                                 {"availableLocks", QJsonArray{"Win", "AltF4"}}};
        return subject<KeyboardPerformance_Evision>(
            std::make_unique<RaceRig>(makerKeyboard(), kThreeHardwareProfiles, kLostReadTimeoutMs), config,
            [](auto& f) { f.setLocksEnabled(true); }, [](const auto& f) { return int(f.locksEnabled()); });
    };
}

Build hapticsPreset()
{
    return [] {
        return subject<Haptics_Evision>(
            std::make_unique<RaceRig>(mouse(Family::Evision)), hapticsConfig(),
            [](auto& f) { f.setSelectedPreset(1); }, [](const auto& f) { return f.selectedPreset(); });
    };
}

Build keySoundVolume()
{
    return [] {
        return subject<KeyboardSound_Vorlan>(
            std::make_unique<RaceRig>(makerKeyboard()), QJsonObject{{"sounds", QJsonArray{"NoAudio", "SilkTone", "StepEcho"}}},
            [](auto& f) { f.setVolume(75); }, [](const auto& f) { return f.volume(); });
    };
}

// The offset of a table request: bytes 5 and 6 of the packet.
int offsetOf(const QByteArray& report)
{
    return quint8(report.at(5)) | (quint8(report.at(6)) << 8);
}

// A read of the main lighting's header (profile 0), as request or as its reply.
bool isHeaderRead(const QByteArray& report)
{
    return report.size() > 6 && quint8(report.at(3)) == ModeTable::kReadCommand && offsetOf(report) == 1;
}

// A request of the mode table, read or write, at an offset.
FakeHid::EmulatedInterface::Matcher modeTableRequest(quint8 command, int offset)
{
    return [command, offset](const QByteArray& report) {
        return report.size() > 6 && quint8(report.at(3)) == command && offsetOf(report) == offset;
    };
}

// The main lighting's record that the selected software profile stores.
LightingsSettings_v0_3_9 storedLighting(const ProfilesController& profiles)
{
    LightingsSettings_v0_3_9 record;
    JsonSerialization::readVersioned(profiles.loadPerDevice(MouseTest::kUid, Settings::Category::Lightings), record, true);
    return record;
}

// A keyboard whose hardware profile the user switches on it: its profiles
// feature, the interface the program talks to, the keyboard's own tables and
// how its switch reaches the features.
struct IndexKeyboard
{
    std::shared_ptr<void> rig; // owns the rest
    std::shared_ptr<HwProfiles_Evision> profiles;
    DeviceControllerPtr controller;
    Emu::EvisionTableDevice* port = nullptr;
    Emu::EvisionTableDevice* keyboard = nullptr;
    std::function<void()> report;
    // Runs of index reads the program makes before the profiles' own: the
    // event monitor's check of a switch, where the keyboard's event comes to it.
    int checks = 0;
};
using IndexBuild = std::function<std::optional<IndexKeyboard>()>;

// The keyboard on its cable, its profiles feature made ready by hand.
IndexBuild onItsCable(const Emu::EvisionTableDevice::Options& options)
{
    return [options]() -> std::optional<IndexKeyboard> {
        auto rig = std::make_shared<RaceRig>(options, QJsonObject(), TableRig::kTimeoutMs);
        auto profiles = rig->add<HwProfiles_Evision>(QJsonObject{{"profilesCount", 3}});
        profiles->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        if (!rig->start(*profiles))
            return std::nullopt;
        return IndexKeyboard{rig, profiles, rig->device.controller(), &rig->keyboard(), &rig->keyboard(),
                             [monitor = rig->monitor] { emit monitor->profileSwitched(); }};
    };
}

// The wireless keyboard out of its cable, reached through its dongle as the
// catalogue's D87 entry builds it: the real detector, factory, transports and
// queue; the keyboard's switch comes to the program over the air.
IndexBuild throughItsDongle()
{
    return []() -> std::optional<IndexKeyboard> {
        struct Rig
        {
            CatalogueDevices devices;
            Emu::EvisionWirelessPair pair{devices.hid, cableOut()};
        };
        auto rig = std::make_shared<Rig>();
        rig->devices.list->enablePolling(true);
        std::shared_ptr<HwProfiles_Evision> profiles;
        const bool ready = QTest::qWaitFor(
            [&] {
                profiles = rig->devices.feature<HwProfiles_Evision>(QStringLiteral("IHwProfiles"));
                if (!profiles || !rig->devices.listening() || rig->pair.memory().inSession())
                    return false;
                const QList<IDeviceFeaturePtr> features = rig->devices.list->deviceAt(0)->features();
                return std::all_of(features.begin(), features.end(), [](const IDeviceFeaturePtr& feature) {
                    return feature->available() && !feature->initInProgress();
                });
            },
            10000);
        if (!ready)
            return std::nullopt;
        profiles->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        return IndexKeyboard{rig, profiles, rig->devices.list->deviceAt(0), &rig->pair.dongle.tables(),
                             &rig->pair.memory(), [] {}, 1};
    };
}

const ProfileInfo kSecondProfile{QStringLiteral("Second"), QStringLiteral("qrc:/profile.png"), {}, true};

} // namespace

Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(IndexBuild)
class tst_ReadBackRaces : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_profiles = std::make_unique<MouseTest::Profiles>(); }
    void cleanup() { m_profiles.reset(); }

    void userChangeWinsOverTheSlowReadBack_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("readAt");            // the mode-table read the device is slow to answer
        QTest::addColumn<int>("changeAt");          // where the change made on the device lands
        QTest::addColumn<QByteArray>("onDevice");   // the device's own change
        QTest::addColumn<QByteArray>("userBytes");  // what the device holds at changeAt once the user's write landed
        QTest::addColumn<int>("userValue");         // what the program shows and stores

        using KP = KeyboardPerformance_Evision;
        QTest::newRow("main lighting: mode") << mainLightingMode() << 1 << 1 << QByteArray::fromHex("00") << QByteArray::fromHex("02") << int(P::Breathing);
        QTest::newRow("main lighting with its switch: brightness") << Build([] {
            return subject<Lightings_Evision>(
                std::make_unique<RaceRig>(chipVendorKeyboard()), lightingConfig("Regular", true),
                [](auto& f) { f.setBrightness(2); }, [](const auto& f) { return f.getBrightness(); });
        }) << 1 << 2 << QByteArray::fromHex("01") << QByteArray::fromHex("02") << 2;
        QTest::newRow("side lighting: mode") << Build([] {
            return subject<SideLightings_Evision>(
                std::make_unique<RaceRig>(chipVendorKeyboard()), lightingConfig("Side", false),
                [](auto& f) { f.setMode(P::Static); }, [](const auto& f) { return int(f.getMode()); });
        }) << 40 << 40 << QByteArray::fromHex("00") << QByteArray::fromHex("05") << int(P::Static);
        QTest::newRow("chip-vendor mouse: selected DPI slot") << chipVendorMouseSlot() << 14 << 23 << QByteArray::fromHex("00") << QByteArray::fromHex("03") << 3;
        QTest::newRow("maker mouse: selected DPI slot") << Build([] {
            QJsonObject config = kMouseConfig;
            config["dpiFormula"] = "Vorlan";
            return subject<MousePerformance_Vorlan>(
                std::make_unique<RaceRig>(mouse(Family::Vorlan)), config,
                [](auto& f) { f.setSelectedDpi(3); }, [](const auto& f) { return f.selectedDpi(); });
        }) << 22 << 22 << QByteArray::fromHex("00") << QByteArray::fromHex("03") << 3;
        QTest::newRow("haptics: preset") << hapticsPreset() << 23 << 23 << QByteArray::fromHex("02") << QByteArray::fromHex("01") << 1;
        // A switch: the keyboard turns it on, the user turns it on and off again.
        QTest::newRow("keyboard performance: key locks") << Build([] {
            const QJsonObject config{{"pollingRatesWired", QJsonArray{125, 250, 500, 1000}},
                                     {"pollingRatesDongle", QJsonArray{125, 250, 500, 1000}},
                                     {"availableLocks", QJsonArray{"Win", "AltF4"}}};
            return subject<KP>(
                std::make_unique<RaceRig>(makerKeyboard()), config,
                [](auto& f) {
                    f.setLocksEnabled(true);
                    f.setLocksEnabled(false);
                },
                [](const auto& f) { return int(f.locksEnabled()); });
        }) << 22 << 22 << QByteArray::fromHex("01") << QByteArray::fromHex("00") << 0;
        QTest::newRow("key sounds: volume") << keySoundVolume() << 55 << 56 << QByteArray::fromHex("01") << QByteArray::fromHex("03") << 75;
        QTest::newRow("Mac layer") << Build([] {
            return subject<OsSwitcher_Vorlan>(
                std::make_unique<RaceRig>(makerKeyboard()), QJsonObject(),
                [](auto& f) {
                    f.enableMacLayer(true);
                    f.enableMacLayer(false);
                },
                [](const auto& f) { return int(f.isMacLayerEnabled()); });
        }) << 59 << 59 << QByteArray::fromHex("01") << QByteArray::fromHex("00") << 0;
        QTest::newRow("mod-tap mode") << Build([] {
            auto options = makerKeyboard();
            options.requireChecksum = false;
            options.formRules = {{0x05, 0, 1 << 24, true, std::nullopt}};
            return subject<ModTap_Vorlan>(
                std::make_unique<RaceRig>(options),
                QJsonObject{{"conflictKeys", QJsonArray{"Key_Fn"}}},
                [](auto& f) { f.setMode(ModTap_Vorlan::ModTap); }, [](const auto& f) { return int(f.mode()); });
        }) << 63 << 63 << QByteArray::fromHex("01") << QByteArray::fromHex("02") << int(ModTap_Vorlan::ModTap);
        QTest::newRow("SOCD switch") << Build([] {
            auto rig = std::make_unique<RaceRig>(
                makerKeyboard(), QJsonObject{{"profilesCount", 1}, {"SOCDPairsOffset", "0x400"}, {"SOCDEnablingOffset", "0x100"}});
            rig->add<BasicInfo_Vorlan>();
            return subject<SOCD_Vorlan>(
                std::move(rig), QJsonObject{{"maxPairsCount", 5}, {"SOCDLayers", QJsonArray{"WinDefault"}}},
                [](auto& f) {
                    f.setEnabled(true);
                    f.setEnabled(false);
                },
                [](const auto& f) { return int(f.enabled()); });
        }) << 62 << 62 << QByteArray::fromHex("01") << QByteArray::fromHex("00") << 0;
        QTest::newRow("hardware profile switched on the keyboard") << Build([] {
            auto made = subject<HwProfiles_Evision>(
                std::make_unique<RaceRig>(chipVendorKeyboard()), QJsonObject{{"profilesCount", 3}},
                [](auto& f) { f.setCurrentIndex(2); }, [](const auto& f) { return f.currentIndex(); });
            made.report = [monitor = made.rig->monitor] { emit monitor->profileSwitched(); };
            return made;
        }) << 0 << 0 << QByteArray::fromHex("01") << QByteArray::fromHex("02") << 2;
    }

    void userChangeWinsOverTheSlowReadBack()
    {
        QFETCH(Build, build);
        QFETCH(int, readAt);
        QFETCH(int, changeAt);
        QFETCH(QByteArray, onDevice);
        QFETCH(QByteArray, userBytes);
        QFETCH(int, userValue);

        Subject race = build();
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*race.feature));

        Log::LogCapture log;
        device.holdReplies([readAt](const QByteArray& report) {
            return quint8(report.at(3)) == ModeTable::kReadCommand && offsetOf(report) == readAt;
        });
        device.changeOnKeyboard(changeAt, onDevice);
        race.report();
        QTRY_COMPARE(device.heldRequests(), 1);

        race.userChange();
        device.releaseHeld();
        QTRY_VERIFY(log.contains("read back before a newer change of the program"));
        QTRY_COMPARE(device.table(0x05).mid(changeAt, userBytes.size()), userBytes);
        QCOMPARE(race.shown(), userValue);

        // The profile holds the user's value: the next initialisation loads it again.
        emit m_profiles->profiles.selectedProfileChanged(0);
        QCoreApplication::processEvents();
        QCOMPARE(race.shown(), userValue);
        QTRY_VERIFY(race.feature->available() && !race.feature->initInProgress());
    }

    // The user's write goes out first, but the device refuses it (a reply that
    // does not answer it) while the read that the device's own change brought
    // is already waiting. The write is sent again ahead of that read; the read,
    // issued while the write was on its way, is not taken either way.
    void retriedUserWriteWinsOverTheReadBack_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("changeAt");
        QTest::addColumn<QByteArray>("onDevice");
        QTest::addColumn<QByteArray>("userBytes");
        QTest::addColumn<int>("userValue");

        QTest::newRow("main lighting: mode") << mainLightingMode() << 1 << QByteArray::fromHex("00")
                                             << QByteArray::fromHex("02") << int(P::Breathing);
        QTest::newRow("chip-vendor mouse: selected DPI slot")
            << chipVendorMouseSlot() << 23 << QByteArray::fromHex("00") << QByteArray::fromHex("03") << 3;
        QTest::newRow("haptics: preset") << hapticsPreset() << 23 << QByteArray::fromHex("02")
                                         << QByteArray::fromHex("01") << 1;
        QTest::newRow("key sounds: volume") << keySoundVolume() << 56 << QByteArray::fromHex("01")
                                            << QByteArray::fromHex("03") << 75;
    }

    void retriedUserWriteWinsOverTheReadBack()
    {
        QFETCH(Build, build);
        QFETCH(int, changeAt);
        QFETCH(QByteArray, onDevice);
        QFETCH(QByteArray, userBytes);
        QFETCH(int, userValue);

        Subject race = build();
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*race.feature));

        device.clearTrace();
        device.refuseNext(ModeTable::kWriteCommand, 1, Emu::EvisionTableDevice::Refusal::WrongReply);
        device.changeOnKeyboard(changeAt, onDevice);
        // Both are issued before the refusal comes back: the read waits behind
        // the first try, the second try goes ahead of it.
        race.userChange();
        race.report();

        const auto first = [&device](const char* entry, int from) {
            const QStringList trace = device.trace();
            for (int at = std::max(from, 0); at < trace.size(); ++at) {
                if (trace.at(at).startsWith(QLatin1String(entry)))
                    return at;
            }
            return -1;
        };
        QTRY_VERIFY(first("R 05 ", first("X 06 ", 0)) >= 0);
        const int refused = first("X 06 ", 0);
        const int retried = first("W 06 ", refused);
        const int read = first("R 05 ", refused);
        QVERIFY2(refused >= 0 && retried > refused && read > retried, qPrintable(device.trace().join(", ")));
        QTRY_VERIFY(race.feature->available() && !race.feature->initInProgress());
        QCOMPARE(device.table(0x05).mid(changeAt, userBytes.size()), userBytes);
        QCOMPARE(race.shown(), userValue);

        emit m_profiles->profiles.selectedProfileChanged(0);
        QCoreApplication::processEvents();
        QCOMPARE(race.shown(), userValue);
        QTRY_VERIFY(race.feature->available() && !race.feature->initInProgress());
    }

    // Sounds off leave "no sound" on the keyboard, and any Fn combination reads
    // it back. The sound chosen stays chosen, so that turning sounds on plays it
    // again; "no sound" set on the keyboard only turns sounds off.
    void keySoundsOffKeepTheChosenSound_data()
    {
        QTest::addColumn<bool>("offInTheProgram");
        QTest::addColumn<int>("changeAt");
        QTest::addColumn<QByteArray>("onKeyboard");
        QTest::addColumn<int>("volume"); // what the program shows once the keyboard's bytes are read

        QTest::newRow("off in the program, then a volume change on the keyboard")
            << true << 56 << QByteArray::fromHex("03") << 75;
        QTest::newRow("off on the keyboard") << false << 55 << QByteArray::fromHex("00") << 50;
    }

    void keySoundsOffKeepTheChosenSound()
    {
        QFETCH(bool, offInTheProgram);
        QFETCH(int, changeAt);
        QFETCH(QByteArray, onKeyboard);
        QFETCH(int, volume);

        RaceRig rig(makerKeyboard());
        auto sound = rig.add<KeyboardSound_Vorlan>(QJsonObject{{"sounds", QJsonArray{"NoAudio", "SilkTone", "StepEcho"}}});
        QVERIFY(rig.start(*sound));
        Emu::EvisionTableDevice& device = rig.keyboard();
        const auto soundBytes = [&device] { return device.table(0x05).mid(55, 2); };
        sound->setSoundsEnabled(true);
        sound->setSelectedSound(SoundParameters::StepEcho);
        sound->setVolume(50);
        QTRY_COMPARE(soundBytes(), QByteArray::fromHex("0202"));
        if (offInTheProgram) {
            sound->setSoundsEnabled(false);
            QTRY_COMPARE(soundBytes(), QByteArray::fromHex("0002"));
        }

        device.changeOnKeyboard(changeAt, onKeyboard);
        emit rig.monitor->settingsChanged(); // the Fn release
        QTRY_COMPARE(sound->volume(), volume);
        QTRY_VERIFY(!sound->soundsEnabled());

        sound->setSoundsEnabled(true);
        const QByteArray played = QByteArray::fromHex("02") + char(volume / KeyboardSound_Vorlan::kVolumeStep);
        QTRY_COMPARE(soundBytes(), played);
        QCOMPARE(sound->selectedSound(), SoundParameters::StepEcho);
        // The profile keeps it: the next initialisation writes it again.
        emit m_profiles->profiles.selectedProfileChanged(0);
        QTRY_VERIFY(sound->available() && !device.inSession());
        QCOMPARE(sound->selectedSound(), SoundParameters::StepEcho);
        QVERIFY(sound->soundsEnabled());
        QCOMPARE(soundBytes(), played);
    }

    // The profile is selected again (forced, as removing another profile or
    // duplicating this one does) while a change made on the keyboard is being
    // read back. The program, the stored profile and the keyboard end with one
    // mode: the keyboard's when the same profile stays, the copy's when the copy
    // is selected (the read was issued for the profile left).
    void profileSelectedAgainWhileAReadBackIsOnItsWay_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("agreed");
        QTest::addColumn<quint8>("agreedByte");
        QTest::newRow("another profile removed") << "remove" << int(P::Wave) << quint8(0x00);
        QTest::newRow("the profile duplicated") << "duplicate" << int(P::Breathing) << quint8(0x02);
    }

    void profileSelectedAgainWhileAReadBackIsOnItsWay()
    {
        QFETCH(QString, selection);
        QFETCH(int, agreed);
        QFETCH(quint8, agreedByte);

        ProfilesController& profiles = m_profiles->profiles;
        profiles.createProfile(kSecondProfile);
        profiles.setSelectedProfile(0, false);
        RaceRig rig(chipVendorKeyboard());
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", false));
        QVERIFY(rig.start(*lighting));
        Emu::EvisionTableDevice& device = rig.keyboard();
        QCOMPARE(TestSupport::outcomeOf(lighting->setMode(P::Breathing)), std::optional<bool>(true));

        Log::LogCapture log;
        device.holdReplies(isHeaderRead);
        device.changeOnKeyboard(1, QByteArray::fromHex("00")); // Wave
        emit rig.monitor->settingsChanged();
        QTRY_COMPARE(device.heldRequests(), 1);
        if (selection == "remove")
            profiles.removeProfile(1);
        else
            profiles.duplicateProfile(0, kSecondProfile);
        // The re-initialisation the selection brings has run before the reply comes.
        QTRY_VERIFY(log.contains("No settings changes present skip initiaize") || lighting->initInProgress());
        device.releaseHeld();

        QTRY_COMPARE(int(lighting->getMode()), agreed);
        QTRY_VERIFY(!lighting->initInProgress() && !device.inSession());
        QCOMPARE(quint8(device.table(0x05).at(1)), agreedByte);
        QCOMPARE(int(storedLighting(profiles).mode), agreed);
    }

    // The user picks another profile in the event-loop turn in which the reply of
    // a read-back arrives, before the lighting has loaded that profile. The reply
    // was read for the profile left: it changes no profile, and the profile
    // picked keeps its lighting and brings it to the keyboard.
    void profilePickedAsTheReadBackReplyArrives()
    {
        ProfilesController& profiles = m_profiles->profiles;
        profiles.createProfile(kSecondProfile);
        RaceRig rig(chipVendorKeyboard());
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", false));
        QVERIFY(rig.start(*lighting));
        Emu::EvisionTableDevice& device = rig.keyboard();
        lighting->setMode(P::Static);
        QCOMPARE(TestSupport::outcomeOf(lighting->setBrightness(3)), std::optional<bool>(true));
        profiles.setSelectedProfile(0, false);
        QTRY_VERIFY(lighting->getMode() != P::Static);
        lighting->setMode(P::Breathing);
        QCOMPARE(TestSupport::outcomeOf(lighting->setBrightness(4)), std::optional<bool>(true));
        QTRY_VERIFY(!lighting->initInProgress() && !device.inSession());

        bool picked = false;
        QObject guard;
        connect(rig.table.transport.get(), &ITransport::newData, &guard, [&](const QByteArray& input) {
            if (!picked && isHeaderRead(input)) {
                picked = true;
                profiles.setSelectedProfile(1, false);
            }
        });
        device.changeOnKeyboard(1, QByteArray::fromHex("00")); // Wave
        emit rig.monitor->settingsChanged();
        QTRY_VERIFY(picked);

        QTRY_COMPARE(lighting->getMode(), P::Static);
        QTRY_VERIFY(!lighting->initInProgress() && !device.inSession());
        QCOMPARE(lighting->getBrightness(), 3);
        QCOMPARE(device.table(0x05).mid(1, 2), QByteArray::fromHex("0303"));
        const LightingsSettings_v0_3_9 second = storedLighting(profiles);
        QCOMPARE(second.mode, P::Static);
        QCOMPARE(second.brightness, 3);
        profiles.setSelectedProfile(0, false);
        const LightingsSettings_v0_3_9 first = storedLighting(profiles);
        QCOMPARE(first.mode, P::Breathing);
        QCOMPARE(first.brightness, 4);
    }

    // Two reads of a slow keyboard time out; it answers them late, in order,
    // while the user's write session waits for its answers. The write the
    // keyboard took is reported as taken, and sent once.
    void lateRepliesOfTimedOutReadsLeaveTheWriteTaken()
    {
        constexpr int kTimeoutMs = 400;
        RaceRig rig(chipVendorKeyboard(), {}, kTimeoutMs);
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", false));
        QVERIFY(rig.start(*lighting));
        Emu::EvisionTableDevice& device = rig.keyboard();
        // Each read is answered only with the next request, just before its answer.
        device.injectFault(FakeHid::Fault::DelayReply, 2,
                           [](const QByteArray& report) { return quint8(report.at(3)) == ModeTable::kReadCommand; });
        device.clearTrace();

        Log::LogCapture log;
        emit rig.monitor->settingsChanged();
        emit rig.monitor->settingsChanged();
        const QFuture<bool> written = lighting->setMode(P::Breathing);
        QCOMPARE(TestSupport::outcomeOf(written, 4 * kTimeoutMs + 5000), std::optional<bool>(true));
        QCOMPARE(quint8(device.table(0x05).at(1)), quint8(0x02));
        QCOMPARE(device.trace().filter(QStringLiteral("W 06 1+")).size(), 1);
        QVERIFY(log.contains("Late reply to"));
        QCOMPARE(lighting->getMode(), P::Breathing);
    }

    // A slow keyboard answers a read of the lighting header only after the
    // queue gave up on it. A change made on the keyboard since brings a second
    // read of the same bytes, and both replies then come, in order: each read
    // takes its own, so the program ends with the keyboard's newer value.
    void aLateReplyAnswersTheReadItWasAskedFor()
    {
        RaceRig rig(chipVendorKeyboard(), {}, TableRig::kTimeoutMs);
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", false));
        lighting->setRetryDelay(std::chrono::hours(1)); // no read again of its own within the test
        QVERIFY(rig.start(*lighting));
        Emu::EvisionTableDevice& device = rig.keyboard();
        QCOMPARE(lighting->getBrightness(), 4);

        Log::LogCapture log;
        device.injectFault(FakeHid::Fault::DelayReply, 1, isHeaderRead);
        device.changeOnKeyboard(2, QByteArray::fromHex("02"));
        emit rig.monitor->settingsChanged();
        QTRY_VERIFY(log.contains("Failed to reload lightings header"));
        QCOMPARE(device.delayedReplies(), 1);

        device.changeOnKeyboard(2, QByteArray::fromHex("01"));
        emit rig.monitor->settingsChanged();
        QTRY_VERIFY(log.contains("Late reply to an earlier request received"));
        QTRY_COMPARE(lighting->getBrightness(), 1);
        QTRY_VERIFY(!device.inSession() && device.delayedReplies() == 0);
        QCOMPARE(lighting->getBrightness(), 1);
        QCOMPARE(storedLighting(m_profiles->profiles).brightness, 1);
    }

    // A profile is selected whose lighting the keyboard does not take (the
    // header lost on both attempts): the program knows the keyboard is out of
    // step and writes again, and the selected profile keeps its own record; the
    // one left is not copied into it.
    void aSwitchTheKeyboardDidNotTakeIsWrittenAgain()
    {
        ProfilesController& profiles = m_profiles->profiles;
        RaceRig rig(chipVendorKeyboard(), {}, TableRig::kTimeoutMs);
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", false));
        lighting->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        QVERIFY(rig.start(*lighting));
        Emu::EvisionTableDevice& device = rig.keyboard();
        QCOMPARE(TestSupport::outcomeOf(lighting->setMode(P::Breathing)), std::optional<bool>(true));
        profiles.createProfile(kSecondProfile);
        QTRY_VERIFY(!lighting->initInProgress());
        QCOMPARE(TestSupport::outcomeOf(lighting->setMode(P::Static)), std::optional<bool>(true));
        const quint8 staticMode = quint8(device.table(0x05).at(1));
        profiles.setSelectedProfile(0, false);
        QTRY_COMPARE(lighting->getMode(), P::Breathing);
        QTRY_VERIFY(!lighting->initInProgress() && !device.inSession());

        const auto isHeaderWrite = [](const QByteArray& report) {
            return quint8(report.at(3)) == ModeTable::kWriteCommand && offsetOf(report) == 1;
        };
        device.injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts, isHeaderWrite);
        profiles.setSelectedProfile(1, false);
        QTRY_COMPARE(lighting->getMode(), P::Static);
        QTRY_COMPARE(quint8(device.table(0x05).at(1)), staticMode);
        QTRY_VERIFY(lighting->available() && !lighting->initInProgress() && !device.inSession());
        QCOMPARE(lighting->getMode(), P::Static);
        // The next save keeps the selected profile's own record.
        QCOMPARE(TestSupport::outcomeOf(lighting->setBrightness(2)), std::optional<bool>(true));
        QCOMPARE(storedLighting(profiles).mode, P::Static);
    }

    // A read-back of a change made on the device whose request is lost is read
    // again: the change is not lost. The same again and again, each change
    // taken in between: every one is followed, however many come, and the
    // device is never said to be one the program cannot follow.
    void aFailedReadBackIsReadAgain_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("readAt");
        QTest::addColumn<int>("changeAt");
        QTest::addColumn<QByteArray>("onDevice");
        QTest::addColumn<int>("deviceValue");

        QTest::newRow("main lighting: mode") << quickLightingMode() << 1 << 1 << QByteArray::fromHex("02") << int(P::Breathing);
        QTest::newRow("keyboard performance: key locks") << quickKeyLocks() << 22 << 22 << QByteArray::fromHex("01") << 1;
        QTest::newRow("chip-vendor mouse: selected DPI slot")
            << quickMouseSlot() << 14 << 23 << QByteArray::fromHex("00") << 0;
        QTest::newRow("hardware profile switched on the keyboard")
            << quickHardwareProfile() << 0 << 0 << QByteArray::fromHex("01") << 1;
        QTest::newRow("Mac layer") << quickMacLayer() << ModeTable::kMacLayer.offset << ModeTable::kMacLayer.offset
                                   << QByteArray::fromHex("01") << 1;
        QTest::newRow("mod-tap mode") << quickModTapMode() << ModeTable::kModTap.offset << ModeTable::kModTap.offset
                                      << QByteArray::fromHex("01") << 1;
        QTest::newRow("haptics preset") << quickHapticsPreset() << ModeTable::kHapticPreset.offset
                                        << ModeTable::kHapticPreset.offset << QByteArray::fromHex("01") << 1;
    }

    void aFailedReadBackIsReadAgain()
    {
        QFETCH(Build, build);
        QFETCH(int, readAt);
        QFETCH(int, changeAt);
        QFETCH(QByteArray, onDevice);
        QFETCH(int, deviceValue);

        Subject race = build();
        race.feature->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*race.feature));
        const int start = race.shown();
        QVERIFY(start != deviceValue);
        const QByteArray startBytes = device.table(0x05).mid(changeAt, onDevice.size());

        // One change more than a chain of read-backs that never settles may have.
        for (int i = 0; i <= IDeviceFeature::kMaxReadBacks; ++i) {
            const bool there = i % 2 == 0;
            device.injectFault(FakeHid::Fault::LoseRequest, 1, modeTableRequest(ModeTable::kReadCommand, readAt));
            device.changeOnKeyboard(changeAt, there ? onDevice : startBytes);
            race.report();
            QTRY_COMPARE(device.lostRequests(), i + 1);
            QTRY_COMPARE(race.shown(), there ? deviceValue : start);
            QTRY_VERIFY(!race.feature->followUpPending() && !device.inSession());
        }
        QVERIFY(!race.rig->device.controller()->cannotFollow());
    }

    // A change made in the program whose write the device did not take (lost
    // on every attempt) is written again: the device ends with it.
    void aWriteTheDeviceDidNotTakeIsWrittenAgain_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("writeAt");
        QTest::addColumn<int>("changeAt");
        QTest::addColumn<QByteArray>("userBytes");

        QTest::newRow("main lighting: mode") << quickLightingMode() << 1 << 1 << QByteArray::fromHex("02");
        QTest::newRow("keyboard performance: key locks") << quickKeyLocks() << 22 << 22 << QByteArray::fromHex("01");
        QTest::newRow("chip-vendor mouse: selected DPI slot") << quickMouseSlot() << 14 << 23 << QByteArray::fromHex("03");
    }

    void aWriteTheDeviceDidNotTakeIsWrittenAgain()
    {
        QFETCH(Build, build);
        QFETCH(int, writeAt);
        QFETCH(int, changeAt);
        QFETCH(QByteArray, userBytes);

        Subject race = build();
        race.feature->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*race.feature));
        QVERIFY(device.table(0x05).mid(changeAt, userBytes.size()) != userBytes);

        device.injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts,
                           modeTableRequest(ModeTable::kWriteCommand, writeAt));
        race.userChange();
        QTRY_COMPARE(device.lostRequests(), Evision::Memory::kWriteAttempts);
        QTRY_COMPARE(device.table(0x05).mid(changeAt, userBytes.size()), userBytes);
    }

    // The user picks another profile while the lighting's first
    // initialisation is on its way: the lighting ends with the profile
    // selected, in the program as on the keyboard, and takes the keyboard's own
    // changes from then on.
    void aSwitchDuringTheFirstLightingInitialisationIsTaken()
    {
        ProfilesController& profiles = m_profiles->profiles;
        profiles.createProfile(kSecondProfile);
        LightingsSettings_v0_3_9 chosen;
        chosen.mode = P::Static;
        chosen.brightness = 3;
        profiles.savePerDevice(MouseTest::kUid, Settings::Category::Lightings, JsonSerialization::writeVersioned(chosen, true));
        profiles.setSelectedProfile(0, false);

        RaceRig rig(chipVendorKeyboard());
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", false));
        Emu::EvisionTableDevice& device = rig.keyboard();
        device.holdReplies([](const QByteArray& report) {
            return quint8(report.at(3)) == ModeTable::kWriteCommand && offsetOf(report) == 1;
        });
        QVERIFY(startHeld(rig));
        profiles.setSelectedProfile(1, false);
        device.releaseHeld();

        QTRY_VERIFY(lighting->available() && !lighting->initInProgress() && !device.inSession());
        QCOMPARE(lighting->getMode(), P::Static);
        QCOMPARE(lighting->getBrightness(), 3);
        QCOMPARE(device.table(0x05).mid(2, 1), QByteArray::fromHex("03"));
        device.changeOnKeyboard(2, QByteArray::fromHex("01"));
        emit rig.monitor->settingsChanged();
        QTRY_COMPARE(lighting->getBrightness(), 1);
        QCOMPARE(storedLighting(profiles).brightness, 1);
    }

    // The same for the features built on FeatureBase: the keyboard performance
    // that the first initialisation of another profile was writing ends with
    // the profile selected.
    void aSwitchDuringTheFirstInitialisationIsTaken()
    {
        ProfilesController& profiles = m_profiles->profiles;
        const QJsonObject config{{"pollingRatesWired", QJsonArray{125, 250, 500, 1000, 2000, 4000, 8000}},
                                 {"pollingRatesDongle", QJsonArray{125, 250, 500, 1000}}};
        profiles.createProfile(kSecondProfile);
        {
            RaceRig chosen(makerKeyboard());
            auto performance = chosen.add<KeyboardPerformance_Evision>(config);
            QVERIFY(chosen.start(*performance));
            QCOMPARE(TestSupport::outcomeOf(performance->setPollingRateWiredIndex(3)), std::optional<bool>(true));
        }
        profiles.setSelectedProfile(0, false);

        RaceRig rig(makerKeyboard());
        auto performance = rig.add<KeyboardPerformance_Evision>(config);
        Emu::EvisionTableDevice& device = rig.keyboard();
        device.holdReplies([](const QByteArray& report) {
            return quint8(report.at(3)) == ModeTable::kWriteCommand && offsetOf(report) == ModeTable::kPollingRateCable.offset;
        });
        QVERIFY(startHeld(rig));
        profiles.setSelectedProfile(1, false);
        device.releaseHeld();

        QTRY_VERIFY(performance->available() && !performance->initInProgress() && !device.inSession());
        QTRY_COMPARE(performance->pollingRateWiredIndex(), 3);
        QTRY_COMPARE(quint8(device.table(0x05).at(ModeTable::kPollingRateCable.offset)), quint8(3));
    }

    // Brightness 1 is set on a slow keyboard that holds its header reads'
    // replies, each until its next read like it; the user sets a colour while
    // that read is out, and then brightness 3 is set on the keyboard. The
    // first read's late "1" goes to it, not to the read that follows the 3:
    // the program and the profile end with 3, as the keyboard.
    void aLateHeaderReplyNeverAnswersALaterRead()
    {
        RaceRig rig(chipVendorKeyboard(), {}, TableRig::kTimeoutMs);
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", false));
        lighting->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        QVERIFY(rig.start(*lighting));
        Emu::EvisionTableDevice& device = rig.keyboard();
        const auto headerReads = [&device] {
            const QList<QByteArray> reports = device.outputReports();
            return int(std::count_if(reports.cbegin(), reports.cend(), isHeaderRead));
        };
        const int before = headerReads();
        device.injectFault(FakeHid::Fault::DelayReplyUntilLike, 2, isHeaderRead);

        device.changeOnKeyboard(2, QByteArray::fromHex("01"));
        emit rig.monitor->settingsChanged();
        QTRY_COMPARE(headerReads(), before + 1);
        QCOMPARE(TestSupport::outcomeOf(lighting->setColor(Qt::red), 5000), std::optional<bool>(true));

        device.changeOnKeyboard(2, QByteArray::fromHex("03"));
        emit rig.monitor->settingsChanged();
        QTRY_VERIFY(device.delayedReplies() == 0 && lighting->getBrightness() == 3);
        QTRY_VERIFY(!device.inSession());
        QCOMPARE(lighting->getBrightness(), 3);
        QCOMPARE(storedLighting(m_profiles->profiles).brightness, 3);
        QCOMPARE(quint8(device.table(0x05).at(2)), quint8(3));
    }

    // The keyboard still holds a header reply that the program no longer waits
    // for: it sent another reply twice while holding a run of header replies,
    // each until its next read like it (the queue took the copy for the reply it
    // still owed), or it answers a timed-out read later than the queue remembers
    // it. Each later press of Fn brightness releases the older reply to the next
    // read. The program must not take that reply for the keyboard's header: it
    // ends with the brightness the keyboard holds, and so does the profile.
    void aHeaderReplyTheQueueNoLongerAwaitsDecidesNothing_data()
    {
        QTest::addColumn<bool>("sentTwice");
        QTest::addColumn<QByteArray>("presses");

        QTest::newRow("a reply sent twice inside a run of held replies") << true << QByteArray::fromHex("010203");
        QTest::newRow("a reply later than its read is remembered") << false << QByteArray::fromHex("0102");
    }

    void aHeaderReplyTheQueueNoLongerAwaitsDecidesNothing()
    {
        QFETCH(bool, sentTwice);
        QFETCH(QByteArray, presses);

        constexpr int kOwedReplies = 2;
        if (!sentTwice)
            LateReplies::setOwedForTesting(kOwedReplies);
        RaceRig rig(chipVendorKeyboard(), {}, TableRig::kTimeoutMs);
        LateReplies::setOwedForTesting(LateReplies::kOwedReplies);
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", false));
        // Without a reply sent twice, the read that timed out is not read again
        // within the test: the keyboard keeps its reply past the queue's memory.
        lighting->setRetryDelay(sentTwice ? EvisionFeatureRig::kRetryDelay : std::chrono::hours(1));
        QVERIFY(rig.start(*lighting));
        Emu::EvisionTableDevice& device = rig.keyboard();
        Log::LogCapture log;
        if (sentTwice) {
            auto headerReads = std::make_shared<int>(0);
            device.injectFault(FakeHid::Fault::DuplicateReply, 1,
                               [headerReads](const QByteArray& report) { return isHeaderRead(report) && ++*headerReads == 2; });
        }
        device.injectFault(FakeHid::Fault::DelayReplyUntilLike, sentTwice ? 4 : 1, isHeaderRead);

        for (int i = 0; i < presses.size(); ++i) {
            const quint8 brightness = quint8(presses.at(i));
            device.changeOnKeyboard(2, QByteArray(1, char(brightness)));
            emit rig.monitor->settingsChanged();
            if (i == 0) {
                QTRY_VERIFY(log.contains("Failed to reload lightings header"));
                if (!sentTwice) {
                    QCOMPARE(device.delayedReplies(), 1);
                    // The queue forgets the read that timed out once the keyboard has answered others.
                    for (int k = 0; k < kOwedReplies; ++k)
                        QVERIFY(TestSupport::outcomeOf(rig.table.memory->readTable(0x05, 1, 200)));
                    continue;
                }
            }
            QTRY_COMPARE(lighting->getBrightness(), int(brightness));
            QTRY_VERIFY(!device.inSession());
        }
        const int last = quint8(presses.back());
        QTRY_COMPARE(lighting->getBrightness(), last);
        QCOMPARE(storedLighting(m_profiles->profiles).brightness, last);
        QCOMPARE(quint8(device.table(0x05).at(2)), quint8(last));
    }

    // The keyboard switches to profile 1 while it holds its index reads'
    // replies, each until its next read like it, and the user picks profile 2
    // while the first read is out. The first read's late "1" goes to it, not to
    // the next index read: the program keeps the profile the keyboard runs.
    void aUserSwitchDuringAHeldIndexReadStays()
    {
        Subject race = quickHardwareProfile()();
        auto profiles = std::static_pointer_cast<HwProfiles_Evision>(race.feature);
        profiles->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*profiles));
        const auto isIndexRead = modeTableRequest(ModeTable::kReadCommand, ModeTable::kProfileIndex.offset);
        const auto indexReads = [&device, isIndexRead] {
            const QList<QByteArray> reports = device.outputReports();
            return int(std::count_if(reports.cbegin(), reports.cend(), isIndexRead));
        };
        device.injectFault(FakeHid::Fault::DelayReplyUntilLike, 2, isIndexRead);

        device.changeOnKeyboard(ModeTable::kProfileIndex.offset, QByteArray::fromHex("01"));
        race.report();
        QTRY_COMPARE(indexReads(), 1);
        QCOMPARE(TestSupport::outcomeOf(profiles->setCurrentIndex(2)), std::optional<bool>(true));
        QCOMPARE(quint8(device.table(0x05).at(ModeTable::kProfileIndex.offset)), quint8(2));

        Log::LogCapture log;
        race.report(); // the keyboard reports again: its index is read once more
        QTRY_VERIFY(log.contains("Profile index loaded: 2"));
        QTRY_VERIFY(device.delayedReplies() == 0 && !device.inSession());
        QVERIFY(!log.contains("Profile index loaded: 1"));
        QCOMPARE(profiles->currentIndex(), 2);
        QCOMPARE(quint8(device.table(0x05).at(ModeTable::kProfileIndex.offset)), quint8(2));
    }

    // The keyboard's answer to an index read reaches a later index read: it
    // answers it only after more answers to other requests than the queue keeps
    // it owed for, or it sends it twice and the copy comes while the read its
    // next switch sets off waits; or both, the copy of the late answer coming
    // while the read after the one that took it waits. The queue cannot tell
    // such an answer from the later read's own; a read alone decides nothing,
    // nor do two whose lengths would let one answer the other, so the program
    // ends on the profile the keyboard runs.
    void aLateOrDoubledIndexAnswerDecidesNothing_data()
    {
        FakeHid::addLateOrDoubledReplyRows();
    }

    void aLateOrDoubledIndexAnswerDecidesNothing()
    {
        QFETCH(FakeHid::Fault, fault);
        constexpr int kOwedReplies = 1;
        LateReplies::setOwedForTesting(kOwedReplies);
        Subject race = quickHardwareProfile()();
        LateReplies::setOwedForTesting(LateReplies::kOwedReplies);
        auto profiles = std::static_pointer_cast<HwProfiles_Evision>(race.feature);
        profiles->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*profiles));
        const auto isIndexRead = modeTableRequest(ModeTable::kReadCommand, ModeTable::kProfileIndex.offset);
        Log::LogCapture log;
        device.setLongDelay(kOwedReplies + 2);
        if (fault == FakeHid::Fault::DuplicateReply)
            device.holdReplies(isIndexRead, 1);
        device.injectFault(fault, 1, isIndexRead);

        device.switchProfileOnKeyboard(1);
        race.report();
        if (fault == FakeHid::Fault::DuplicateReply) {
            // Both answers ("1") come once the keyboard is on 2 and the read of that switch waits.
            QTRY_COMPARE(device.heldRequests(), 1);
            device.switchProfileOnKeyboard(2);
            race.report();
            device.releaseHeld();
        } else {
            QTRY_VERIFY(log.contains("Failed to load HwProfiles_Evision profile index"));
            QTRY_COMPARE(profiles->currentIndex(), 1);
            QCOMPARE(TestSupport::outcomeOf(profiles->setCurrentIndex(2)), std::optional<bool>(true));
            for (int k = 0; k <= kOwedReplies + 2; ++k)
                QVERIFY(TestSupport::outcomeOf(race.rig->table.memory->readTable(0x05, 1, 200)));
            log.clear();
            race.report(); // on 2, the keyboard reports again: the late "1" comes first
        }
        QTRY_VERIFY(log.contains("Profile index loaded: 2") && device.delayedReplies() == 0);
        QTRY_VERIFY(!device.inSession());
        QTest::qWait(4 * TableRig::kTimeoutMs); // every read the reports set off has ended
        QCOMPARE(profiles->currentIndex(), 2);
        QCOMPARE(quint8(device.table(0x05).at(ModeTable::kProfileIndex.offset)), quint8(2));
    }

    // The same for the values the user changes on the device (the Mac layer,
    // SOCD, the mod-tap mode, the key sound, the mouse's haptics preset and DPI
    // slot): the device changes one to 1 and the answer to its read reaches a
    // later read of it, once the program set it back or the device did. The
    // program keeps the value it started with, as the device holds it.
    void aLateOrDoubledReadBackAnswerDecidesNothing_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("readAt");
        QTest::addColumn<int>("changeAt");
        QTest::addColumn<bool>("readsAgain"); // after a failed read, by itself
        QTest::addColumn<QString>("failed");
        QTest::addColumn<FakeHid::Fault>("fault");

        const struct
        {
            const char* name;
            Build build;
            int readAt;
            int changeAt;
            bool readsAgain;
            const char* failed;
        } values[] = {
            {"Mac layer", quickMacLayer(), ModeTable::kMacLayer.offset, ModeTable::kMacLayer.offset, true,
             "Error while loading Os Mode"},
            {"SOCD switch", quickSocdSwitch(), ModeTable::kSocdEnabled.offset, ModeTable::kSocdEnabled.offset, false,
             "Failed to load SOCD_Vorlan enabled state"},
            {"mod-tap mode", quickModTapMode(), ModeTable::kModTap.offset, ModeTable::kModTap.offset, true,
             "Failed to load ModTap_Vorlan mode"},
            {"key sound", quickKeySound(), ModeTable::kKeySound.offset, ModeTable::kKeySound.offset, false,
             "Failed to load KeyboardSound_Vorlan audio mode table"},
            {"haptics preset", quickHapticsPreset(), ModeTable::kHapticPreset.offset, ModeTable::kHapticPreset.offset,
             true, "Failed to load Haptics_Evision preset index"},
            {"chip-vendor mouse: selected DPI slot", quickMouseSlotBack(Family::Evision), ModeTable::kMouseRecord.offset,
             ModeTable::kMouseSelectedDpiSlot.offset, true, "Failed to load device MousePerformance data"},
            {"maker mouse: selected DPI slot", quickMouseSlotBack(Family::Vorlan),
             ModeTable::kVorlanMouseSelectedDpiSlot.offset, ModeTable::kVorlanMouseSelectedDpiSlot.offset, false,
             "Failed to load device MousePerformance_Vorlan DPI slot"}};
        for (const auto& changed : values) {
            for (const FakeHid::NamedFault& late : FakeHid::kLateOrDoubledReplies) {
                QTest::addRow("%s: %s", changed.name, late.name)
                    << changed.build << changed.readAt << changed.changeAt << changed.readsAgain
                    << QString::fromLatin1(changed.failed) << late.fault;
            }
        }
    }

    void aLateOrDoubledReadBackAnswerDecidesNothing()
    {
        QFETCH(Build, build);
        QFETCH(int, readAt);
        QFETCH(int, changeAt);
        QFETCH(bool, readsAgain);
        QFETCH(QString, failed);
        QFETCH(FakeHid::Fault, fault);
        constexpr int kOwedReplies = 1;
        LateReplies::setOwedForTesting(kOwedReplies);
        Subject race = build();
        LateReplies::setOwedForTesting(LateReplies::kOwedReplies);
        race.feature->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*race.feature));
        const int start = race.shown();
        QCOMPARE(quint8(device.table(0x05).at(changeAt)), quint8(start));
        QVERIFY(start != 1);
        const auto isRead = modeTableRequest(ModeTable::kReadCommand, readAt);
        Log::LogCapture log;
        device.setLongDelay(kOwedReplies + 2);
        if (fault == FakeHid::Fault::DuplicateReply)
            device.holdReplies(isRead, 1);
        device.injectFault(fault, 1, isRead);

        device.changeOnKeyboard(changeAt, QByteArray::fromHex("01"));
        race.report();
        if (fault == FakeHid::Fault::DuplicateReply) {
            // Both answers ("1") come once the device is back where it started and the read of that change waits.
            QTRY_COMPARE(device.heldRequests(), 1);
            device.changeOnKeyboard(changeAt, QByteArray(1, char(start)));
            race.report();
            device.releaseHeld();
        } else {
            QTRY_VERIFY(log.contains(failed));
            if (!readsAgain)
                race.report(); // the device reports again
            QTRY_COMPARE(race.shown(), 1);
            race.userChange();
            QTRY_COMPARE(quint8(device.table(0x05).at(changeAt)), quint8(start));
            QTRY_VERIFY(!race.feature->initInProgress() && !device.inSession());
            for (int k = 0; k <= kOwedReplies + 2; ++k)
                QVERIFY(TestSupport::outcomeOf(race.rig->table.memory->readTable(0x05, 1, 200)));
            race.report(); // set back, the device reports again: the late "1" comes first
        }
        QTRY_VERIFY(device.delayedReplies() == 0 && !device.inSession());
        QTest::qWait(4 * TableRig::kTimeoutMs); // every read the reports set off has ended
        QCOMPARE(race.shown(), start);
        QCOMPARE(quint8(device.table(0x05).at(changeAt)), quint8(start));
    }

    // A change is made on the keyboard in hardware profile 0, and the read of
    // it is lost; the keyboard moves to profile 1 before that read times out,
    // or before it is read again. The change still goes to profile 0's record:
    // back in profile 0, the keyboard keeps it and the program shows it, instead
    // of the older record being written over it.
    void aReadBackOfAHardwareProfileLeftGoesToItsRecord_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("readAt");
        QTest::addColumn<int>("changeAt");
        QTest::addColumn<QByteArray>("onDevice");
        QTest::addColumn<int>("deviceValue");
        QTest::addColumn<QString>("taken");

        QTest::newRow("main lighting: brightness") << profiledLightingBrightness() << 1 << 2 << QByteArray::fromHex("01")
                                                   << 1 << "Lighting header of hardware profile 0 taken";
        QTest::newRow("keyboard performance: key locks") << profiledKeyLocks() << 22 << 22 << QByteArray::fromHex("01")
                                                         << 1 << "Key locks of hardware profile 0 taken";
    }

    void aReadBackOfAHardwareProfileLeftGoesToItsRecord()
    {
        QFETCH(Build, build);
        QFETCH(int, readAt);
        QFETCH(int, changeAt);
        QFETCH(QByteArray, onDevice);
        QFETCH(int, deviceValue);
        QFETCH(QString, taken);

        Subject race = build();
        race.feature->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*race.feature));
        QVERIFY(race.shown() != deviceValue);

        Log::LogCapture log;
        device.injectFault(FakeHid::Fault::LoseRequest, 1, modeTableRequest(ModeTable::kReadCommand, readAt));
        device.changeOnKeyboard(changeAt, onDevice);
        race.report();
        QTRY_COMPARE(device.lostRequests(), 1);
        race.rig->hwProfiles->setCurrentIndex(1);
        QTRY_VERIFY(log.contains(taken));
        QTRY_VERIFY(!race.feature->initInProgress() && !device.inSession());

        race.rig->hwProfiles->setCurrentIndex(0);
        QTRY_COMPARE(race.shown(), deviceValue);
        QTRY_VERIFY(!race.feature->initInProgress() && !device.inSession());
        QCOMPARE(race.shown(), deviceValue);
        QCOMPARE(device.table(0x05).mid(changeAt, onDevice.size()), onDevice);
    }

    // AltF4 is chosen in hardware profile 0 with the locks off; the locks are
    // switched on on the keyboard there, and it runs profile 1 before the
    // program took the change: the change's report comes once the switch is
    // done, or its read is lost and read again after it. Profile 0's record
    // takes the switch, and its block gets AltF4 as well: the keyboard holds in
    // each block what the program stores for it.
    void keyLocksSwitchedOnInAHardwareProfileLeft_data()
    {
        QTest::addColumn<bool>("reportedAfterTheSwitch");
        QTest::newRow("reported after the switch") << true;
        QTest::newRow("read again after the switch") << false;
    }

    void keyLocksSwitchedOnInAHardwareProfileLeft()
    {
        QFETCH(bool, reportedAfterTheSwitch);
        using KeyboardPerformanceParameters::AltF4;
        using KeyboardPerformanceParameters::Win;
        constexpr int kLocksAt = 22;

        Subject race = profiledKeyLocks()();
        race.feature->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        const auto performance = std::dynamic_pointer_cast<KeyboardPerformance_Evision>(race.feature);
        QVERIFY(performance);
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*race.feature));
        performance->setLocked(AltF4, true);
        QTRY_VERIFY(!performance->initInProgress() && !device.inSession());
        QCOMPARE(quint8(device.table(0x05).at(kLocksAt)), quint8(0));

        Log::LogCapture log;
        if (reportedAfterTheSwitch) {
            device.changeOnKeyboard(kLocksAt, QByteArray::fromHex("01"));
            race.rig->hwProfiles->setCurrentIndex(1);
            QTRY_VERIFY(!performance->initInProgress() && !device.inSession());
            race.report();
        } else {
            device.injectFault(FakeHid::Fault::LoseRequest, 1, modeTableRequest(ModeTable::kReadCommand, kLocksAt));
            device.changeOnKeyboard(kLocksAt, QByteArray::fromHex("01"));
            race.report();
            QTRY_COMPARE(device.lostRequests(), 1);
            race.rig->hwProfiles->setCurrentIndex(1);
        }
        QTRY_VERIFY(log.contains("Key locks of hardware profile 0 taken"));
        QTRY_COMPARE(quint8(device.table(0x05).at(kLocksAt)), quint8(Win | AltF4));
        QTRY_VERIFY(!performance->initInProgress() && !device.inSession());

        race.rig->hwProfiles->setCurrentIndex(0);
        QTRY_VERIFY(performance->locksEnabled());
        QTRY_VERIFY(!performance->initInProgress() && !device.inSession());
        QCOMPARE(performance->selectedLocks(), Win | AltF4);
        QCOMPARE(quint8(device.table(0x05).at(kLocksAt)), quint8(Win | AltF4));
    }

    // The user sets a brightness whose header write the keyboard does not take
    // (lost on every attempt), and the keyboard runs hardware profile 1 before
    // it is written again. Profile 0's block still gets it: the keyboard holds
    // in each block what the program stores for it.
    void aWriteNotTakenForAHardwareProfileLeftIsWrittenIntoItsBlock()
    {
        RaceRig rig(chipVendorKeyboard(), kThreeHardwareProfiles, TableRig::kTimeoutMs);
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", false));
        lighting->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        QVERIFY(rig.start(*lighting));
        Emu::EvisionTableDevice& device = rig.keyboard();
        QVERIFY(lighting->getBrightness() != 2);

        const auto isBlock0HeaderWrite = modeTableRequest(ModeTable::kWriteCommand, 1);
        device.injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts, isBlock0HeaderWrite);
        const QFuture<bool> written = lighting->setBrightness(2);
        rig.hwProfiles->setCurrentIndex(1);
        QCOMPARE(TestSupport::outcomeOf(written, 5000), std::optional<bool>(false));
        QTRY_COMPARE(quint8(device.table(0x05).at(2)), quint8(2));
        QTRY_VERIFY(!lighting->initInProgress() && !device.inSession());
        QCOMPARE(device.lostRequests(), Evision::Memory::kWriteAttempts);

        rig.hwProfiles->setCurrentIndex(0);
        QTRY_COMPARE(lighting->getBrightness(), 2);
    }

    // A keyboard that answers every read of its profile index twice puts
    // every pair of reads in doubt, so no two ever decide: the chip vendor's
    // and the maker's keyboard on their cables, and the wireless keyboard
    // behind its dongle, as the catalogue's D87 reaches it. The switch made on
    // it settles all the same, once runs enough of reads that all gave one
    // index have come, and the read-backs end; the program never says it
    // cannot follow a keyboard it followed.
    void aKeyboardThatAnswersTwiceIsFollowedWithinABound_data()
    {
        QTest::addColumn<IndexBuild>("build");
        QTest::newRow("chip-vendor keyboard") << onItsCable(chipVendorKeyboard());
        QTest::newRow("maker's keyboard") << onItsCable(makerKeyboard());
        QTest::newRow("wireless keyboard through its D87") << throughItsDongle();
    }

    void aKeyboardThatAnswersTwiceIsFollowedWithinABound()
    {
        QFETCH(IndexBuild, build);
        const std::optional<IndexKeyboard> keyboard = build();
        QVERIFY(keyboard);
        // A read of the index alone (one byte, or two), not a longer read of block 0.
        const auto isIndexRead = [](const QByteArray& report) {
            return modeTableRequest(ModeTable::kReadCommand, ModeTable::kProfileIndex.offset)(report) &&
                   quint8(report.at(4)) <= ModeTable::kProfileIndex.size + 1;
        };
        const auto indexReads = [&] {
            const QList<QByteArray> reports = keyboard->port->outputReports();
            return int(std::count_if(reports.begin(), reports.end(), isIndexRead));
        };
        keyboard->port->injectFault(FakeHid::Fault::DuplicateReply, 1 << 20, isIndexRead);
        const int readsBefore = indexReads();
        Log::LogCapture log;

        keyboard->keyboard->switchProfileOnKeyboard(1);
        keyboard->report();
        QTRY_COMPARE_WITH_TIMEOUT(keyboard->profiles->currentIndex(), 1, 20000);
        QVERIFY(log.contains("stayed in doubt: it is taken"));
        const int reads = indexReads();
        QTest::qWait(int(10 * EvisionFeatureRig::kRetryDelay.count()) + 4 * TableRig::kTimeoutMs);
        QCOMPARE(indexReads(), reads); // nothing is read again
        // Each run reads until its doubts are spent: twice kReads at the most.
        QVERIFY2(reads - readsBefore <= (HwProfiles_Evision::kRunsBeforeTaking + keyboard->checks) * 2 * SteadyReads::kReads,
                 qPrintable(QString::number(reads - readsBefore)));
        QVERIFY(!keyboard->controller->cannotFollow());
    }

    // A keyboard that takes no write: what it owes stays owed and is written
    // again, ever less often, and the controller says that it takes no
    // changes until it takes them again; the lighting, which writes what it
    // owes on its own, as the other features.
    void aKeyboardThatTakesNoWriteIsWrittenAgainLessOften_data()
    {
        QTest::addColumn<Build>("build");
        QTest::addColumn<int>("writeAt");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("key locks") << quickKeyLocks() << 22 << QByteArray::fromHex("01");
        QTest::newRow("main lighting: mode") << quickLightingMode() << 1 << QByteArray::fromHex("02");
    }

    void aKeyboardThatTakesNoWriteIsWrittenAgainLessOften()
    {
        QFETCH(Build, build);
        QFETCH(int, writeAt);
        QFETCH(QByteArray, written);
        Subject race = build();
        race.feature->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        Emu::EvisionTableDevice& device = race.rig->keyboard();
        QVERIFY(race.rig->start(*race.feature));
        const DeviceControllerPtr controller = race.rig->device.controller();
        QSignalSpy trouble(controller.get(), &DeviceController::troubleChanged);
        device.injectFault(FakeHid::Fault::LoseRequest, 1 << 20, modeTableRequest(ModeTable::kWriteCommand, writeAt));
        race.userChange();
        QTRY_VERIFY(device.lostRequests() > 0);

        // Written again every retry delay, its two attempts lost each time, the
        // keyboard would see some 40 writes in this time; backing off, a third.
        QTest::qWait(8000);
        const int lost = device.lostRequests();
        QVERIFY2(lost <= 20, qPrintable(QString::number(lost)));
        QVERIFY(controller->takesNoChanges());
        QCOMPARE(trouble.size(), 1);

        device.clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(device.table(0x05).mid(writeAt, written.size()), written, 10000);
        QTRY_VERIFY(!controller->takesNoChanges());
    }

    // A keyboard that answers every read of its lighting twice, after a
    // change made on it: the header's, and the switch's where the lighting
    // has one. No two reads decide; they are read again, ever less often, and
    // after the feature base's bound no more, the controller saying that the
    // keyboard cannot be followed. The program keeps what it showed.
    void aLightingThatAnswersTwiceIsReadWithinABound_data()
    {
        QTest::addColumn<bool>("withSwitch");
        QTest::addColumn<int>("changeAt");
        QTest::addColumn<QByteArray>("onDevice");
        QTest::newRow("header: brightness") << false << 2 << QByteArray::fromHex("01");
        QTest::newRow("switch: off") << true << LightingsDeviceFormat::kDefaultLightingsEnabledOffset
                                     << QByteArray::fromHex("01");
    }

    void aLightingThatAnswersTwiceIsReadWithinABound()
    {
        QFETCH(bool, withSwitch);
        QFETCH(int, changeAt);
        QFETCH(QByteArray, onDevice);
        RaceRig rig(chipVendorKeyboard(), {}, TableRig::kTimeoutMs);
        auto lighting = rig.add<Lightings_Evision>(lightingConfig("Regular", withSwitch));
        lighting->setRetryDelay(EvisionFeatureRig::kRetryDelay);
        QVERIFY(rig.start(*lighting));
        Emu::EvisionTableDevice& device = rig.keyboard();
        const DeviceControllerPtr controller = rig.device.controller();
        const int brightness = lighting->getBrightness();
        QVERIFY(device.table(0x05).mid(changeAt, 1) != onDevice);
        const auto isRead = modeTableRequest(ModeTable::kReadCommand, changeAt == 2 ? 1 : changeAt);
        const auto reads = [&] {
            const QList<QByteArray> reports = device.outputReports();
            return int(std::count_if(reports.begin(), reports.end(), isRead));
        };
        device.injectFault(FakeHid::Fault::DuplicateReply, 1 << 20, isRead);
        Log::LogCapture log;

        device.changeOnKeyboard(changeAt, onDevice);
        emit rig.monitor->settingsChanged();
        QTRY_VERIFY_WITH_TIMEOUT(controller->cannotFollow(), 20000);
        QVERIFY(log.contains("changes made on it are not followed"));
        const int read = reads();
        QTest::qWait(int(IDeviceFeature::kMaxBackoff * EvisionFeatureRig::kRetryDelay.count()) + 4 * TableRig::kTimeoutMs);
        QCOMPARE(reads(), read); // nothing is read again
        // The first run and each read-back read until their doubts are spent: twice kReads at the most.
        QVERIFY2(read <= (IDeviceFeature::kMaxReadBacks + 1) * 2 * SteadyReads::kReads, qPrintable(QString::number(read)));
        QCOMPARE(lighting->getBrightness(), brightness);
        QVERIFY(lighting->getLightingsEnabled());
    }

private:
    // The dependencies ready, and the first initialisation waiting for a held reply.
    static bool startHeld(RaceRig& rig)
    {
        rig.device.complete();
        rig.uid->setAvailable(true);
        rig.monitor->setAvailable(true);
        return QTest::qWaitFor([&rig] { return rig.keyboard().heldRequests() == 1; }, 5000);
    }

    std::unique_ptr<MouseTest::Profiles> m_profiles;

};

QTEST_MAIN(tst_ReadBackRaces)
#include "tst_ReadBackRaces.moc"
