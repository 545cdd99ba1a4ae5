// Load and save time of a settings file of 20 devices with their feature
// settings in 10 software profiles, the size a busy user reaches.

#include "Settings/Settings.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using Category = Settings::Category;

namespace {

constexpr int kDevices = 20;
constexpr int kProfiles = 10;

// A feature's stored value: a hashed envelope around some kilobytes of content.
QJsonValue featureValue(int seed, int entries)
{
    QJsonArray content;
    for (int i = 0; i < entries; ++i)
        content.append(QJsonObject{{"key", QStringLiteral("Key_%1").arg(i)}, {"value", (seed * 31 + i) % 1000}});
    return JsonSerialization::writeVersioned(QJsonObject{{"entries", content}}, true);
}

// Fills the store the way the program does: per-device values in the common
// file, and the profiles state holding every device's settings per profile.
void fill(Settings& settings)
{
    QJsonArray profiles;
    for (int p = 0; p < kProfiles; ++p) {
        QJsonObject devices;
        for (int d = 0; d < kDevices; ++d) {
            devices.insert(QString::number(4000000000u + d),
                           QJsonObject{{"Actions", featureValue(p * d, 120)},
                                       {"Lightings", featureValue(p + d, 60)},
                                       {"MousePerfomance", featureValue(d, 10)}});
        }
        profiles.append(QJsonObject{{"uid", p}, {"settings", QJsonObject{{"devices", devices}}}});
    }
    settings.saveAppWide(Category::Profiles, JsonSerialization::writeVersioned(QJsonValue(profiles), true));
    for (int d = 0; d < kDevices; ++d) {
        settings.savePerDevice(4000000000u + d, Category::SleepMode, featureValue(d, 4));
        settings.savePerDevice(4000000000u + d, Category::DeviceInfo, featureValue(d, 2));
    }
    settings.saveSettings();
}

void BM_LoadSettings(benchmark::State& state)
{
    {
        Settings settings;
        fill(settings);
    }
    for (auto _ : state) {
        Settings settings;
        benchmark::DoNotOptimize(settings.loadAppWide(Category::Profiles));
    }
    state.counters["file_kB"] = QFileInfo(Settings().settingsFilePath()).size() / 1024.0;
}
BENCHMARK(BM_LoadSettings)->Unit(benchmark::kMillisecond);

void BM_SaveSettings(benchmark::State& state)
{
    Settings settings;
    fill(settings);
    int round = 0;
    for (auto _ : state) {
        settings.savePerDevice(4000000000u, Category::SleepMode, featureValue(++round, 4));
        benchmark::DoNotOptimize(settings.saveSettings());
    }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

// Reading the profiles state back checks the hash over the whole of it.
void BM_ReadHashedProfilesState(benchmark::State& state)
{
    Settings settings;
    fill(settings);
    const QJsonValue stored = settings.loadAppWide(Category::Profiles);
    for (auto _ : state) {
        QJsonValue profiles;
        JsonSerialization::readVersioned(stored, profiles, true);
        benchmark::DoNotOptimize(profiles);
    }
}
BENCHMARK(BM_ReadHashedProfilesState)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
    Log::setThreshold(Log::Severity::Warning);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
