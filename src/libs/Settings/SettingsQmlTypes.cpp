#include "Settings/SettingsQmlTypes.h"

#include "Settings/ImagesSettings.h"
#include "kits/log/Log.h"

#include <QQmlEngine>

LOG_MODULE("Settings");

namespace {

constexpr const char* kModule = "Settings";

// The service outlives every engine; the engine must never delete it.
QObject* provideImagesSettings(QQmlEngine*, QJSEngine*)
{
    ImagesSettings* service = ImagesSettings::instance();
    if (!service) {
        LOG_ERROR << "ImagesSettings requested by QML before it exists";
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

} // namespace

// The module's singletons, in registration order: SettingsAccessor,
// ThemeSetting, MouseSetting, PathsSettings and NotificationSettings (a new
// object per engine) come before ImagesSettings (the service instance).
void registerSettingsQmlTypes()
{
    qRegisterMetaType<ImagesSettings*>("ImagesSettings*");
    qmlRegisterSingletonType<ImagesSettings>(kModule, 1, 0, "ImagesSettings", provideImagesSettings);
}
