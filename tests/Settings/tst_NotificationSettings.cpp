#include "Settings/NotificationSettings.h"

#include "Settings/Settings.h"
#include "SettingsTestStore.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Category = Settings::Category;
using Log::Severity;

namespace {

const QString kLoadFailed = QStringLiteral("Failed to load settings for notifications!");

QJsonObject textEnvelope(const QString& text)
{
    return {{QStringLiteral("content"), text}, {QStringLiteral("version"), 0}};
}

QJsonObject currentLayout(const QString& software, const QJsonArray& firmware)
{
    return {{QStringLiteral("content"),
             QJsonObject{{QStringLiteral("disabledSoftwareVersion"), textEnvelope(software)},
                         {QStringLiteral("disabledFirmwareVersions"),
                          QJsonObject{{QStringLiteral("content"), firmware}, {QStringLiteral("version"), 0}}}}},
            {QStringLiteral("version"), 1}};
}

QJsonObject firmwareEntry(const QString& model, const QJsonValue& version)
{
    return {{QStringLiteral("key"), textEnvelope(model)}, {QStringLiteral("value"), version}};
}

} // namespace

class tst_NotificationSettings : public QObject
{
    Q_OBJECT

    SettingsTestStore m_settings;

private slots:
    void init() { m_settings.start(); }
    void cleanup() { m_settings.stop(); }

    void firstStartDisablesNothing()
    {
        Log::LogCapture capture;
        NotificationSettings notifications;
        QVERIFY(capture.contains(Severity::Info, QStringLiteral("Settings for notifications not found!")));
        QVERIFY(!notifications.isSwVersionDisabled(QStringLiteral("3.13")));
        QVERIFY(!notifications.isFwVersionDisabled(QStringLiteral("M"), 0x0105));
        QVERIFY(!notifications.isFwVersionDisabled(QString(), 0));
    }

    void softwareVersion()
    {
        NotificationSettings notifications;
        QSignalSpy stored(m_settings.store.get(), &Settings::settingsChanged);
        notifications.saveDisabledSwVersion(QStringLiteral("3.13"));
        QVERIFY(notifications.isSwVersionDisabled(QStringLiteral("3.13")));
        QVERIFY(!notifications.isSwVersionDisabled(QStringLiteral("3.14")));
        notifications.saveDisabledSwVersion(QString());
        notifications.saveDisabledSwVersion(QStringLiteral("3.13"));
        QCOMPARE(stored.count(), 1);
        notifications.saveDisabledSwVersion(QStringLiteral("3.14"));
        QVERIFY(!notifications.isSwVersionDisabled(QStringLiteral("3.13")));
        QVERIFY(notifications.isSwVersionDisabled(QStringLiteral("3.14")));
    }

    void firmwareVersionPerModel()
    {
        NotificationSettings notifications;
        QSignalSpy stored(m_settings.store.get(), &Settings::settingsChanged);
        notifications.saveDisabledFwVersion(QStringLiteral("M"), 0x0105);
        notifications.saveDisabledFwVersion(QStringLiteral("N"), 0x0200);
        QVERIFY(notifications.isFwVersionDisabled(QStringLiteral("M"), 0x0105));
        QVERIFY(!notifications.isFwVersionDisabled(QStringLiteral("M"), 0x0106));
        notifications.saveDisabledFwVersion(QStringLiteral("M"), 0x0106);
        QVERIFY(!notifications.isFwVersionDisabled(QStringLiteral("M"), 0x0105));
        QVERIFY(notifications.isFwVersionDisabled(QStringLiteral("M"), 0x0106));
        QVERIFY(notifications.isFwVersionDisabled(QStringLiteral("N"), 0x0200));
        notifications.saveDisabledFwVersion(QStringLiteral("M"), 0x0106);
        notifications.saveDisabledFwVersion(QString(), 0x0300);
        QCOMPARE(stored.count(), 3);
    }

    void storedFormAndReload()
    {
        {
            NotificationSettings notifications;
            notifications.saveDisabledSwVersion(QStringLiteral("3.13"));
            notifications.saveDisabledFwVersion(QStringLiteral("N"), 0x0200);
            notifications.saveDisabledFwVersion(QStringLiteral("M"), 0x0105);
        }
        const QJsonValue expected = hashedValue(
            currentLayout(QStringLiteral("3.13"),
                          {firmwareEntry(QStringLiteral("M"), 0x0105), firmwareEntry(QStringLiteral("N"), 0x0200)}));
        QCOMPARE(m_settings.store->loadAppWide(Category::Notifications), expected);

        NotificationSettings reloaded;
        QVERIFY(reloaded.isSwVersionDisabled(QStringLiteral("3.13")));
        QVERIFY(reloaded.isFwVersionDisabled(QStringLiteral("M"), 0x0105));
        QVERIFY(reloaded.isFwVersionDisabled(QStringLiteral("N"), 0x0200));
    }

    void storedLayouts_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("modelDisabled");

        const QJsonObject legacy{{QStringLiteral("content"),
                                  QJsonObject{{QStringLiteral("enableSwUpdateNotification"), true},
                                              {QStringLiteral("enableFwUpdateNotification"), 0}}},
                                 {QStringLiteral("version"), 0}};
        QTest::newRow("older layout") << hashedValue(legacy) << false << false;
        QJsonObject badLegacy = legacy;
        badLegacy[QStringLiteral("content")] = QJsonObject{{QStringLiteral("enableSwUpdateNotification"), 2}};
        QTest::newRow("older layout, broken switch") << hashedValue(badLegacy) << true << false;
        QJsonObject newer = currentLayout(QString(), {firmwareEntry(QStringLiteral("M"), 0x0105)});
        newer[QStringLiteral("version")] = 2;
        QTest::newRow("newer layout") << hashedValue(newer) << false << false;
        QTest::newRow("hex text version")
            << hashedValue(currentLayout(QString(), {firmwareEntry(QStringLiteral("M"), QStringLiteral("0x0105"))}))
            << false << true;
        QTest::newRow("decimal text version")
            << hashedValue(currentLayout(QString(), {firmwareEntry(QStringLiteral("M"), QStringLiteral("261"))}))
            << false << true;
        QTest::newRow("version beyond 16 bits")
            << hashedValue(currentLayout(QString(), {firmwareEntry(QStringLiteral("M"), QStringLiteral("0x10000"))}))
            << true << false;
        const QJsonObject valid = currentLayout(QString(), {firmwareEntry(QStringLiteral("M"), 0x0105)});
        QJsonObject tampered = hashedValue(valid).toObject();
        tampered[QStringLiteral("hash")] = 12345;
        QTest::newRow("wrong hash") << QJsonValue(tampered) << true << false;
        QTest::newRow("not an object") << QJsonValue(QStringLiteral("3.13")) << true << false;
    }

    void storedLayouts()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, fails);
        QFETCH(bool, modelDisabled);

        m_settings.store->saveAppWide(Category::Notifications, stored);
        Log::LogCapture capture;
        NotificationSettings notifications;
        QCOMPARE(capture.contains(Severity::Error, kLoadFailed), fails);
        QCOMPARE(notifications.isFwVersionDisabled(QStringLiteral("M"), 0x0105), modelDisabled);
        QVERIFY(!notifications.isSwVersionDisabled(QStringLiteral("3.13")));

        notifications.saveDisabledSwVersion(QStringLiteral("3.13"));
        const QJsonObject saved = m_settings.store->loadAppWide(Category::Notifications).toObject();
        QCOMPARE(saved.value(QStringLiteral("content"))[QLatin1String("version")], QJsonValue(1));
        // What could not be read was kept aside before the save replaced it.
        QVERIFY(m_settings.store->saveSettings());
        const QJsonObject file = m_settings.folder->readObject("settings.json");
        QCOMPARE(file["common-settings"]["Notifications.broken"], fails ? stored : QJsonValue(QJsonValue::Undefined));
    }
};

QTEST_GUILESS_MAIN(tst_NotificationSettings)
#include "tst_NotificationSettings.moc"
