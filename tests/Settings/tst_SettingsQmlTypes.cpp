#include "Settings/SettingsQmlTypes.h"

#include "Settings/ImagesSettings.h"
#include "Settings/Settings.h"
#include "SettingsTestFolder.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Category = Settings::Category;
using namespace std::chrono_literals;

// The "Settings" module as the interface sees it: each singleton reachable, a
// fresh object per engine for all but the images service.
class tst_SettingsQmlTypes : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_store;
    std::unique_ptr<ImagesSettings> m_images;
    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        // The desktop of this test: no session bus, no X display, and a GTK
        // configuration that prefers dark applications.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        qunsetenv("DISPLAY");
        m_folder = std::make_unique<SettingsTestFolder>();
        QDir().mkpath(m_folder->home() + QStringLiteral("/gtk-3.0"));
        QFile gtk(m_folder->home() + QStringLiteral("/gtk-3.0/settings.ini"));
        QVERIFY(gtk.open(QIODevice::WriteOnly));
        gtk.write("[Settings]\ngtk-application-prefer-dark-theme=1\n");
        gtk.close();
        m_store = std::make_unique<Settings>(10s);
        m_images = std::make_unique<ImagesSettings>();
        registerSettingsQmlTypes();
    }

    void cleanupTestCase()
    {
        m_images.reset();
        m_store.reset();
        m_folder.reset();
    }

    void everySingletonFromQml()
    {
        const QUrl sounds = QUrl::fromLocalFile(m_folder->home() + QStringLiteral("/sounds"));
        for (int run = 0; run < 2; ++run) {
            QQmlEngine engine;
            QList<QQmlError> warnings;
            connect(&engine, &QQmlEngine::warnings, this, [&](const QList<QQmlError>& list) { warnings += list; });
            QQmlComponent component(&engine);
            component.setData(R"(
                import QtQml 2.15
                import Settings 1.0
                QtObject {
                    property bool firstTheme: SettingsAccessor.currentTheme === undefined
                    property bool dark: ThemeSetting.getSystemTheme() === ThemeSetting.Dark
                    property bool left: MouseSetting.primaryMouseButton === MouseSetting.Left
                    property url soundsBefore: PathsSettings.getFolder(PathsSettings.Sounds)
                    property bool fwBefore: NotificationSettings.isFwVersionDisabled("M", 0x0105)
                    property var images: ImagesSettings.backgroundImages
                    property int setAside: SettingsRecovery.keptAside.length
                    property string settingsFile: SettingsRecovery.settingsFile
                    function act(soundsFolder) {
                        SettingsAccessor.currentTheme = "system"
                        PathsSettings.setFolder(PathsSettings.Sounds, soundsFolder)
                        NotificationSettings.saveDisabledFwVersion("M", 0x0105)
                        return NotificationSettings.isFwVersionDisabled("M", 0x0105)
                    }
                })",
                              QUrl());
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
            QCOMPARE(object->property("firstTheme").toBool(), run == 0);
            QVERIFY(object->property("dark").toBool());
            QVERIFY(object->property("left").toBool());
            QCOMPARE(object->property("fwBefore").toBool(), run == 1);
            QCOMPARE(object->property("setAside").toInt(), 0);
            QCOMPARE(object->property("settingsFile").toString(), m_store->settingsFilePath());
            QCOMPARE(object->property("soundsBefore").toUrl(),
                     run == 0 ? QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              : sounds);
            QVariant disabled;
            QVERIFY(QMetaObject::invokeMethod(object.get(), "act", Q_RETURN_ARG(QVariant, disabled),
                                              Q_ARG(QVariant, sounds)));
            QVERIFY(disabled.toBool());
            QVERIFY2(warnings.isEmpty(), qPrintable(warnings.value(0).toString()));
        }
        QCOMPARE(m_store->loadAppWide(Category::CurrentTheme), QJsonValue(QStringLiteral("system")));
        QCOMPARE(ImagesSettings::instance(), m_images.get());
    }
};

QTEST_GUILESS_MAIN(tst_SettingsQmlTypes)
#include "tst_SettingsQmlTypes.moc"
