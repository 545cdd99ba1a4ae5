// Gives the favourite colours test a settings store of its own, in a
// configuration folder of its own, as the program has one from start-up.
#include "QmlTestSetup.h"

#include "Settings/Settings.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace {

struct Store
{
    Store()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
        QCoreApplication::setApplicationName(QStringLiteral("ZEL"));
        qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
        settings = std::make_unique<Settings>(std::chrono::seconds(10));
    }

    QTemporaryDir home;
    std::unique_ptr<Settings> settings;
};

const QmlTestEngineHook hook([](QQmlEngine* engine) {
    // Lives as long as the engine that uses it.
    static std::unique_ptr<Store> store;
    if (!store)
        store = std::make_unique<Store>();
    QObject::connect(engine, &QObject::destroyed, [] { store.reset(); });
});

} // namespace
