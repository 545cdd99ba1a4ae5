#include "Settings/SettingsQmlTypes.h"

#include "Settings/ImagesSettings.h"
#include "Settings/MouseSettings.h"
#include "Settings/NotificationSettings.h"
#include "Settings/PathsSettings.h"
#include "Settings/SettingsAccessor.h"
#include "Settings/SettingsRecovery.h"
#include "Settings/ThemeSetting.h"
#include "L01-base-types/Version.h"
#include "kits/log/Log.h"

#include <QQmlEngine>

LOG_MODULE("Settings");

namespace {

constexpr const char* kModule = "Settings";

// A new object per engine, without a parent: the engine owns it.
template <typename T>
QObject* provideNew(QQmlEngine*, QJSEngine*)
{
    return new T();
}

template <typename T>
void registerNewPerEngine(const char* qmlName)
{
    qRegisterMetaType<T*>();
    qmlRegisterSingletonType<T>(kModule, 1, 0, qmlName, provideNew<T>);
}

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
// object per engine) come before ImagesSettings (the service instance), and
// SettingsRecovery (a new object per engine) after it.
void registerSettingsQmlTypes()
{
    // NotificationSettings takes firmware versions by this name.
    qRegisterMetaType<Version>("Version");
    registerNewPerEngine<SettingsAccessor>("SettingsAccessor");
    registerNewPerEngine<ThemeSetting>("ThemeSetting");
    registerNewPerEngine<MouseSettings>("MouseSetting");
    registerNewPerEngine<PathsSettings>("PathsSettings");
    registerNewPerEngine<NotificationSettings>("NotificationSettings");
    qRegisterMetaType<ImagesSettings*>("ImagesSettings*");
    qmlRegisterSingletonType<ImagesSettings>(kModule, 1, 0, "ImagesSettings", provideImagesSettings);
    registerNewPerEngine<SettingsRecovery>("SettingsRecovery");
}
