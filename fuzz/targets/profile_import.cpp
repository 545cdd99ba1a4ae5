// Profile import of any file a user could be handed. Beyond "no crash": a
// refused file changes nothing, and whatever an import adds is stored in a
// settings file that the next start reads back with the same profiles.

#include "FuzzSupport.h"

#include "QuietProfiles.h"
#include "L06-device-features/Registration/ProfileSettingsSchemas.h"
#include "Settings/Settings.h"

#include <QJsonDocument>

#include <chrono>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::ensureApplication();
    Fuzz::usePictureDecoder();
    // An import is checked against the features' own stored settings: without
    // them every file holding a device's settings would be refused before the
    // code that takes it in.
    registerProfileSettingsSchemas();
    const Fuzz::ConfigFolder folder;
    folder.write(QStringLiteral("import.vorlanprofile"), Fuzz::bytes(data, size));
    const QUrl url = QUrl::fromLocalFile(folder.path(QStringLiteral("import.vorlanprofile")));

    ProfilesState after;
    {
        Settings settings(std::chrono::hours(1));
        auto profiles = Fuzz::makeProfilesController();
        const ProfilesState before = profiles->state();
        if (!profiles->importProfiles(url)) {
            FUZZ_CHECK(profiles->state().profilesList == before.profilesList);
            FUZZ_CHECK(profiles->selectedProfile() == before.selectedProfile);
        }
        after = profiles->state();
    }
    const QByteArray written = folder.read(QStringLiteral("settings.json"));
    FUZZ_CHECK(QJsonDocument::fromJson(written).isObject());
    {
        Settings settings(std::chrono::hours(1));
        auto profiles = Fuzz::makeProfilesController();
        FUZZ_CHECK(profiles->state().profilesList == after.profilesList);
        FUZZ_CHECK(profiles->selectedProfile() == after.selectedProfile);
    }
    return 0;
}
