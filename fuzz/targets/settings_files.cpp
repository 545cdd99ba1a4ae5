// settings.json or settings_display.json (ZEL_FUZZ_SETTINGS_FILE) as a user
// could be handed it, loaded at start, read by the owners of the stored
// values, and saved. Beyond "no crash":
// - a file that cannot be read is kept aside byte for byte;
// - every file the store writes can be read at the next start;
// - a load-save-load cycle gives the same values.

#include "FuzzSupport.h"

#include "Profiles/ShortcutSettings.h"
#include "QuietProfiles.h"
#include "Settings/FavoriteColorsModel.h"
#include "Settings/ImagesSettings.h"
#include "Settings/NotificationSettings.h"
#include "Settings/PathsSettings.h"
#include "Settings/Settings.h"

#include <QJsonDocument>
#include <QMetaEnum>

#include <chrono>
#include <map>
#include <memory>
#include <utility>

namespace {

const QString kFileName = QStringLiteral(ZEL_FUZZ_SETTINGS_FILE);
const QStringList kFileNames{QStringLiteral("settings.json"), QStringLiteral("settings_display.json")};

// Every value reachable through the store's interface.
using Values = std::map<std::pair<qint64, int>, QJsonValue>;

Values valuesOf(const Settings& settings)
{
    Values values;
    const QMetaEnum categories = QMetaEnum::fromType<Settings::Category>();
    for (int i = 0; i < categories.keyCount(); ++i) {
        const auto category = static_cast<Settings::Category>(categories.value(i));
        values[{-1, int(category)}] = settings.loadAppWide(category);
        for (const UniqueDeviceId id : settings.devicesWithCategory(category))
            values[{qint64(id), int(category)}] = settings.loadPerDevice(id, category);
    }
    return values;
}

bool readable(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    return error.error == QJsonParseError::NoError && document.isObject();
}

void readOwners()
{
    PathsSettings paths;
    NotificationSettings notifications;
    FavoriteColorsModel colors;
    ImagesSettings images;
    const auto profiles = Fuzz::makeProfilesController();
    try {
        ShortcutSettings::fromStored(Settings::instance()->loadAppWide(Settings::Category::Shortcut));
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    const Fuzz::ConfigFolder folder;
    const QByteArray input = Fuzz::bytes(data, size);
    folder.write(kFileName, input);

    Values first;
    {
        Settings settings(std::chrono::hours(1));
        if (!readable(input)) {
            const QStringList kept = folder.keptAside(kFileName);
            FUZZ_CHECK(kept.size() == 1);
            FUZZ_CHECK(folder.read(kept.first()) == input);
        }
        readOwners();
        first = valuesOf(settings);
    }
    // What the store wrote (anything but the untouched input) can be read.
    for (const QString& name : kFileNames) {
        const QByteArray written = folder.read(name);
        if (!written.isNull() && !(name == kFileName && written == input))
            FUZZ_CHECK(readable(written));
    }
    {
        Settings settings(std::chrono::hours(1));
        FUZZ_CHECK(valuesOf(settings) == first);
    }
    return 0;
}
