// The initial load of the chip-vendor key actions on an emulated keyboard with
// four layers and three hardware profiles: 40 stored actions of which 8 are
// macros. Every iteration connects a fresh device and times it from set-up to
// available, at 0 and 1 ms reply latency. Printed beside the wall time: the
// packets the device received, and packets × latency, the time the same
// exchange needs when every packet waits for its reply and nothing else costs.
//
//   build/test/bench/bench_ActionsInitialLoad

#include "Evision/EvisionActionMemory.h"
#include "RunUntilFinished.h"
#include "L04-protocol/Evision/TableRig.h"
#include "L06-device-features/DeviceFeatures/Macros/ActionConfiguration_Evision.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "features/FakeDevice.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakeHwProfiles.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

constexpr UniqueDeviceId kUid = 0x75;
constexpr int kActionsPerLayer = 10;
constexpr int kMacrosPerLayer = 2;

const QJsonObject kConfig{
    {"mappingTableSize", 128},
    {"mappingLayers", QJsonArray{"WinDefault", "WinFn", "MacDefault", "MacFn"}},
    {"mappingLayerOffset", "0x200"},
    {"mappingFnOffset", "0xC00"},
    {"maxMacroCommandCount", 250},
};

ActionsSettings_v0_3_11_1 storedActions()
{
    ActionsSettings_v0_3_11_1 settings;
    int macroIndex = 0;
    for (auto layer : {LayersParameters::WinDefault, LayersParameters::WinFn, LayersParameters::MacDefault,
                       LayersParameters::MacFn}) {
        for (int i = 0; i < kActionsPerLayer; ++i) {
            ActionData action;
            action.title = QStringLiteral("Action %1").arg(i);
            action.boundKey = DeviceKeys::Key::Key_A;
            action.keyIndex = i * 3;
            if (i < kMacrosPerLayer) {
                action.type = ActionParameters::Macro;
                KeySequence sequence;
                for (int e = 0; e < 6; ++e)
                    sequence << KeySequenceEvent{20, e % 2 ? ActionParameters::KeyRelease : ActionParameters::KeyPress,
                                                 DeviceKeys::Key::Key_B};
                action.setKeySequence(sequence);
                action.setMacroIndex(macroIndex++);
                settings.macroList << sequence;
            } else {
                action.type = ActionParameters::Map;
                action.setMappedKey(DeviceKeys::Key::Key_F4);
            }
            settings.actionMap[layer] << action;
        }
    }
    return settings;
}

void initialLoad(benchmark::State& state)
{
    const auto latency = std::chrono::milliseconds(state.range(0));
    SettingsTestFolder folder;
    Settings settings(std::chrono::hours(1));
    ProfilesController profiles;
    profiles.savePerDevice(kUid, Settings::Category::Actions,
                           JsonSerialization::writeVersioned(QVector<ActionsSettings_v0_3_11_1>(3, storedActions()), true));

    qint64 packets = 0;
    for (auto _ : state) {
        Emu::EvisionTableDevice::Options options;
        options.family = Emu::EvisionTableDevice::Family::Vorlan;
        TableRig table(options, 64, 1000);
        table.device.setLatency(latency);
        Emu::EvisionActionMemory(table.device).presetDefaultLayout(128);
        FakeDevice device;
        device.add<FakeDeviceInfo>()->setAvailable(true);
        auto uid = device.add<FakeDeviceUid>();
        uid->setUid(kUid);
        uid->setAvailable(true);
        device.add<FakeHwProfiles>(QJsonObject{{"profilesCount", 3}, {"mappingOffset", "0x400"}, {"macroTableOffset", "0x1000"}}, 3)
            ->setAvailable(true);
        auto feature = device.add<ActionConfiguration_Evision>(kConfig, QList<std::any>{std::any(table.memory)});

        QElapsedTimer elapsed;
        elapsed.start();
        device.complete();
        // Not QTest::qWaitFor: it sleeps 10 ms between looks, and the load
        // would wait that long for nearly every reply.
        if (!runUntil([&] { return feature->available(); }, std::chrono::seconds(60))) {
            state.SkipWithError("the initial load did not finish");
            break;
        }
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
        packets = table.device.packets().size();
    }
    state.counters["packets"] = double(packets);
    state.counters["packets x latency ms"] = double(packets * latency.count());
}

} // namespace

BENCHMARK(initialLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Debug records of every packet would dominate the figure.
    Log::setThreshold(Log::Severity::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
