#include "ProfilesServices.h"

#include "DeviceKeys/DeviceKeys.h"
#include "DeviceKeys/Tools.h"
#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "L06-device-features/Registration/FeatureQmlTypes.h"
#include "Profiles/ProfilesAppModel.h"
#include "Profiles/ProfilesAppMonitor.h"
#include "Profiles/ProfilesController.h"
#include "Profiles/ShortcutController.h"
#include "QmlTools/QmlToolsTypes.h"
#include "Settings/ImagesSettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsQmlTypes.h"
#include "desktop/FakeForegroundProgram.h"
#include "desktop/FakeHooks.h"
#include "kits/qmlutils/UtilsQtQml.h"
#include "L05-device-features-base/DeviceController.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMetaEnum>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QTemporaryDir>

#include <chrono>

struct ProfilesServices::Services
{
    std::unique_ptr<Settings> settings;
    std::unique_ptr<ProfilesAppModel> appsModel;
    FakeHooks hooks;
    std::unique_ptr<GlobalEventsMonitor> monitor;
    std::unique_ptr<ShortcutController> shortcuts;
    std::shared_ptr<FakeForegroundProgram::Handle> foreground = std::make_shared<FakeForegroundProgram::Handle>();
    std::unique_ptr<ProfilesController> profiles;
    // The display pictures' lists, for the Screen page; made once, as QML keeps the service it was given.
    std::unique_ptr<ImagesSettings> images;
};

namespace {

std::optional<DeviceKeys::Key> keyNamed(const QString& name)
{
    const QMetaEnum keys = QMetaEnum::fromType<DeviceKeys::Key>();
    bool ok = false;
    const int value = keys.keyToValue(name.toLatin1().constData(), &ok);
    if (!ok)
        return std::nullopt;
    return static_cast<DeviceKeys::Key>(value);
}

QTemporaryDir& home()
{
    static QTemporaryDir dir;
    return dir;
}

void registerOnce()
{
    static const bool done = [] {
        QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
        QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
        // Settings and file dialogs' folders never touch the user's own.
        qputenv("XDG_CONFIG_HOME", home().filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("HOME", home().path().toLocal8Bit());
        // The engines do not own the tools; they live as long as the application.
        auto* tools = new DeviceKeys::Tools();
        tools->setParent(QCoreApplication::instance());
        tools->registerQmlSingleton();
        FeatureQmlTypes::registerAll();
        registerQmlToolsTypes();
        DeviceController::registerQmlType();
        registerUtilsQtQmlModule();
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

void ProfilesServices::attachTo(QQmlEngine* engine)
{
    registerOnce();
    auto* services = new ProfilesServices(engine);
    QQmlContext* context = engine->rootContext();
    context->setContextProperty(QStringLiteral("TestDesktop"), services);
    context->setContextProperty(QStringLiteral("AppsModel"), services->m_services->appsModel.get());
    context->setContextProperty(QStringLiteral("ProfilesModel"), services->m_services->profiles.get());
    context->setContextProperty(QStringLiteral("ShortcutController"), services->m_services->shortcuts.get());
    // No devices: the selected device is always none.
    auto* devices = new QQmlPropertyMap(services);
    devices->insert(QStringLiteral("selectedDevice"), QVariant::fromValue(DeviceControllerWPtr()));
    context->setContextProperty(QStringLiteral("DevicesListModel"), devices);
    // The services go with the engine, after everything QML made with them.
    QObject::connect(engine, &QObject::destroyed, [services] { delete services; });
}

ProfilesServices::ProfilesServices(QQmlEngine*) : m_services(std::make_unique<Services>())
{
    start();
}

ProfilesServices::~ProfilesServices()
{
    stop();
}

void ProfilesServices::start()
{
    Services& s = *m_services;
    s.settings = std::make_unique<Settings>(std::chrono::hours(1));
    static const bool settingsTypes = [] {
        registerSettingsQmlTypes();
        return true;
    }();
    Q_UNUSED(settingsTypes);
    s.appsModel = std::make_unique<ProfilesAppModel>();
    s.monitor = std::make_unique<GlobalEventsMonitor>(s.hooks.backend());
    s.shortcuts = std::make_unique<ShortcutController>();
    s.profiles = std::make_unique<ProfilesController>(
        std::make_unique<ProfilesAppMonitor>(std::make_unique<FakeForegroundProgram>(s.foreground)));
    if (!s.images)
        s.images = std::make_unique<ImagesSettings>();
}

void ProfilesServices::stop()
{
    Services& s = *m_services;
    s.profiles.reset();
    s.shortcuts.reset();
    s.monitor.reset();
    s.appsModel.reset();
    s.settings.reset();
}

bool ProfilesServices::press(const QString& keyName)
{
    const std::optional<DeviceKeys::Key> key = keyNamed(keyName);
    return key && m_services->hooks.press(*key).has_value();
}

bool ProfilesServices::release(const QString& keyName)
{
    const std::optional<DeviceKeys::Key> key = keyNamed(keyName);
    return key && m_services->hooks.release(*key).has_value();
}

QUrl ProfilesServices::makeExecutable(const QString& name)
{
    const QString path = home().filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return QUrl::fromLocalFile(path);
}

QUrl ProfilesServices::makeImage(const QString& name)
{
    const QString path = home().filePath(name);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "PNG");
    return QUrl::fromLocalFile(path);
}

QUrl ProfilesServices::makeTextFile(const QString& name, const QString& text)
{
    const QString path = home().filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return QUrl::fromLocalFile(path);
}

QUrl ProfilesServices::fileUrl(const QString& name) const
{
    return QUrl::fromLocalFile(home().filePath(name));
}

bool ProfilesServices::fileExists(const QUrl& url) const
{
    return QFile::exists(url.toLocalFile());
}

void ProfilesServices::reset()
{
    ProfilesController& profiles = *m_services->profiles;
    while (profiles.rowCount() > 1)
        profiles.removeProfile(profiles.rowCount() - 1);
    profiles.setData(profiles.index(0), QStringLiteral("Profile"), ProfilesController::TitleRole);
    profiles.setData(profiles.index(0), QStringList(), ProfilesController::AppListRole);
    profiles.setData(profiles.index(0), true, ProfilesController::AppEnabledRole);
    profiles.setSwitchingEnabled(true);
    m_services->shortcuts->recordBack(false);
    m_services->shortcuts->recordForward(false);
    m_services->shortcuts->clearBack();
    m_services->shortcuts->clearForward();
}
