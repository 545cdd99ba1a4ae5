#include "Settings/SettingsAccessor.h"

#include "Settings/Settings.h"
#include "SettingsTestStore.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Category = Settings::Category;

class tst_SettingsAccessor : public QObject
{
    Q_OBJECT

    SettingsTestStore m_settings;

    static QJsonValue valueOf(const SettingsAccessor& accessor, const QString& name)
    {
        return accessor.value(name).value<QJsonValue>();
    }

    // Runs a QML snippet against the accessor published under its QML name.
    static void runQml(SettingsAccessor& accessor, const QByteArray& body)
    {
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("SettingsAccessor"), &accessor);
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject { Component.onCompleted: {" + body + "} }", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
    }

private slots:
    void init() { m_settings.start(); }
    void cleanup() { m_settings.stop(); }

    void oneAppWidePropertyPerCategory()
    {
        m_settings.store->saveAppWide(Category::FavoriteColors, QJsonArray{1, 2});
        m_settings.store->savePerDevice(7, Category::Lightings, QJsonValue(true));
        SettingsAccessor accessor;

        QCOMPARE(accessor.count(), 24);
        QVERIFY(!accessor.contains(QStringLiteral("none")));
        // The profiles reach the interface through their model alone.
        QVERIFY(!accessor.contains(QStringLiteral("profiles")));
        for (const char* name : {"deviceInfo", "mousePerfomance", "currentTheme", "sOCD", "osSwitcher"})
            QVERIFY2(accessor.contains(QLatin1String(name)), name);
        QCOMPARE(valueOf(accessor, QStringLiteral("favoriteColors")), QJsonValue(QJsonArray{1, 2}));
        // Per-device values are not app-wide values.
        QVERIFY(valueOf(accessor, QStringLiteral("lightings")).isUndefined());
        QVERIFY(valueOf(accessor, QStringLiteral("currentTheme")).isUndefined());
    }

    void propertyNamesAndCategories()
    {
        QCOMPARE(SettingsAccessor::propertyName(Category::CurrentTheme), QStringLiteral("currentTheme"));
        QCOMPARE(SettingsAccessor::propertyName(Category::SOCD), QStringLiteral("sOCD"));
        QCOMPARE(SettingsAccessor::categoryOf(QStringLiteral("mousePerfomance")).value_or(Category::None),
                 Category::MousePerfomance);
        QCOMPARE(SettingsAccessor::categoryOf(QStringLiteral("osSwitcher")).value_or(Category::None),
                 Category::OsSwitcher);
        QVERIFY(!SettingsAccessor::categoryOf(QStringLiteral("theme")));
        QVERIFY(!SettingsAccessor::categoryOf(QString()));
        Log::LogCapture capture;
        QCOMPARE(SettingsAccessor::propertyName(static_cast<Category>(99)), QString());
        QVERIFY(capture.contains(Log::Severity::Critical, QStringLiteral("Assertion failed: !catName.isEmpty()")));
    }

    void qmlWritesAreStored()
    {
        SettingsAccessor accessor;
        QSignalSpy stored(m_settings.store.get(), &Settings::settingsChanged);
        runQml(accessor,
               "if (SettingsAccessor.currentTheme !== undefined) throw new Error('theme before the first start');"
               "SettingsAccessor.currentTheme = 'system';"
               "SettingsAccessor.currentTheme = 'dark';"
               "if (SettingsAccessor.currentTheme !== 'dark') throw new Error('read back: ' + "
               "SettingsAccessor.currentTheme);"
               "SettingsAccessor.language = { code: 'de_DE', list: [1, 2] };");
        QCOMPARE(stored.count(), 3);
        QCOMPARE(m_settings.store->loadAppWide(Category::CurrentTheme), QJsonValue(QStringLiteral("dark")));
        QCOMPARE(m_settings.store->loadAppWide(Category::Language),
                 QJsonValue(QJsonObject{{QStringLiteral("code"), QStringLiteral("de_DE")},
                                        {QStringLiteral("list"), QJsonArray{1, 2}}}));
        QCOMPARE(valueOf(accessor, QStringLiteral("currentTheme")), QJsonValue(QStringLiteral("dark")));
    }

    void saveElsewhereRefreshesWithoutSignal()
    {
        SettingsAccessor accessor;
        QSignalSpy changed(&accessor, &QQmlPropertyMap::valueChanged);
        m_settings.store->saveAppWide(Category::FavoriteColors, QJsonArray{3});
        QCOMPARE(valueOf(accessor, QStringLiteral("favoriteColors")), QJsonValue(QJsonArray{3}));
        QCOMPARE(changed.count(), 0);
    }

    // QML can add properties of its own to a property map; writing one stores
    // nothing, nor does a write to the profiles, which have no property.
    void qmlPropertyOfNoCategoryIsNotStored()
    {
        SettingsAccessor accessor;
        QSignalSpy stored(m_settings.store.get(), &Settings::settingsChanged);
        Log::LogCapture capture;
        runQml(accessor, "SettingsAccessor.currentThme = 'dark'; SettingsAccessor.none = 1; SettingsAccessor.profiles = 2;");
        QCOMPARE(stored.count(), 0);
        QCOMPARE(capture.count(QStringLiteral("Assertion failed: cat.has_value()")), 3);
    }
};

QTEST_GUILESS_MAIN(tst_SettingsAccessor)
#include "tst_SettingsAccessor.moc"
