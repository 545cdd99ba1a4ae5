#include "Settings/PathsSettings.h"

#include "Settings/Settings.h"
#include "SettingsTestStore.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/LogPipeline.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Category = Settings::Category;
using PathType = PathsSettings::PathType;

namespace {

const QString kDefaultsSet = QStringLiteral("Failed to load paths settings! Default paths settings were set.");

QString documents()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString pictures()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

QJsonObject entry(const QJsonValue& key, const QJsonValue& folder)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("value"), folder}};
}

QJsonValue hashed(const QJsonArray& entries)
{
    return hashedValue({{QStringLiteral("content"), entries}, {QStringLiteral("version"), 0}});
}

} // namespace

class tst_PathsSettings : public QObject
{
    Q_OBJECT

    SettingsTestStore m_settings;

private slots:
    void init() { m_settings.start(); }
    void cleanup() { m_settings.stop(); }

    void firstStartStoresTheDefaults()
    {
        Log::LogCapture capture;
        PathsSettings paths;
        QVERIFY(capture.contains(Log::Severity::Debug, kDefaultsSet));
        QCOMPARE(paths.getFolder(PathsSettings::ProfilesAppLinks),
                 QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)));
        QCOMPARE(paths.getFolder(PathsSettings::Sounds), QUrl::fromLocalFile(documents()));
        QCOMPARE(paths.getFolder(PathsSettings::ScreenImages), QUrl::fromLocalFile(pictures()));

        const QJsonArray expected{
            entry(QStringLiteral("FavoriteColors"), documents()),
            entry(QStringLiteral("ProfilesExportImport"), documents()),
            entry(QStringLiteral("ProfilesImages"), pictures()),
            entry(QStringLiteral("ProfilesAppLinks"),
                  QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)),
            entry(QStringLiteral("ScreenImages"), pictures()),
            entry(QStringLiteral("Default"), documents()),
        };
        QCOMPARE(m_settings.store->loadAppWide(Category::Paths), hashed(expected));
    }

    void rememberedFolderSurvivesARestart()
    {
        const QUrl folder = QUrl::fromLocalFile(m_settings.folder->home() + QStringLiteral("/shots"));
        {
            PathsSettings paths;
            QSignalSpy stored(m_settings.store.get(), &Settings::settingsChanged);
            paths.setFolder(PathsSettings::ScreenImages, folder);
            QCOMPARE(paths.getFolder(PathsSettings::ScreenImages), folder);
            QCOMPARE(stored.count(), 1);
        }
        PathsSettings reloaded;
        QCOMPARE(reloaded.getFolder(PathsSettings::ScreenImages), folder);
        QCOMPARE(reloaded.getFolder(PathsSettings::ProfilesImages), QUrl::fromLocalFile(pictures()));
    }

    // A dialog opens in the remembered folder while it is there, else in the
    // usual one of its kind while that is there, else at home: never in a
    // folder that is gone, nor in the folder the program was started from.
    void openingFolderIsOneThatIsThere_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("remembered"); // below the home folder
        QTest::addColumn<QStringList>("present"); // folders made below the home folder
        QTest::addColumn<QString>("opening");     // below the home folder; empty: the home folder itself
        QTest::newRow("remembered") << int(PathsSettings::ScreenImages) << "shots" << QStringList{"shots", "Pictures"}
                                    << "shots";
        QTest::newRow("remembered gone: pictures") << int(PathsSettings::ScreenImages) << "shots"
                                                   << QStringList{"Pictures"} << "Pictures";
        QTest::newRow("no pictures folder: home") << int(PathsSettings::ScreenImages) << "shots" << QStringList{}
                                                  << QString();
        QTest::newRow("profile pictures") << int(PathsSettings::ProfilesImages) << "gone"
                                          << QStringList{"Pictures", "Documents"} << "Pictures";
        QTest::newRow("sounds: music") << int(PathsSettings::Sounds) << "gone" << QStringList{"Music"} << "Music";
        QTest::newRow("exports: documents") << int(PathsSettings::ProfilesExportImport) << "gone"
                                            << QStringList{"Documents"} << "Documents";
    }

    void openingFolderIsOneThatIsThere()
    {
        QFETCH(int, type);
        QFETCH(QString, remembered);
        QFETCH(QStringList, present);
        QFETCH(QString, opening);
        QTemporaryDir home;
        const QByteArray homeBefore = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        for (const QString& folder : present)
            QVERIFY(QDir(home.path()).mkpath(folder));
        {
            PathsSettings paths;
            paths.setFolder(PathType(type), QUrl::fromLocalFile(home.filePath(remembered)));
            QCOMPARE(paths.openingFolder(PathType(type)),
                     QUrl::fromLocalFile(opening.isEmpty() ? home.path() : home.filePath(opening)));
        }
        qputenv("HOME", homeBefore);
    }

    void foldersThatCannotBeRemembered_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("the same folder again") << QUrl::fromLocalFile(pictures());
        QTest::newRow("invalid") << QUrl(QStringLiteral("http://[::1"));
        QTest::newRow("empty") << QUrl();
        QTest::newRow("not a local file") << QUrl(QStringLiteral("https://example.org/pictures"));
    }

    void foldersThatCannotBeRemembered()
    {
        QFETCH(QUrl, url);
        PathsSettings paths;
        QSignalSpy stored(m_settings.store.get(), &Settings::settingsChanged);
        Log::LogCapture capture;
        paths.setFolder(PathsSettings::ScreenImages, url);
        QVERIFY(capture.contains(Log::Severity::Debug, QStringLiteral("The path cannot be saved:")));
        QCOMPARE(stored.count(), 0);
        QCOMPARE(paths.getFolder(PathsSettings::ScreenImages), QUrl::fromLocalFile(pictures()));
    }

    void storedEntries_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<bool>("defaults");
        QTest::addColumn<QString>("sounds");

        QTest::newRow("number key") << hashed({entry(5, QStringLiteral("/music"))}) << false << "/music";
        QTest::newRow("later entry wins")
            << hashed({entry(QStringLiteral("Sounds"), QStringLiteral("/a")), entry(5, QStringLiteral("/b"))}) << false
            << "/b";
        QTest::newRow("empty list") << hashed({}) << false << QString();
        QTest::newRow("key of no kind is left out")
            << hashed({entry(QJsonValue::Null, QStringLiteral("/x")), entry(5, QStringLiteral("/music"))}) << false
            << "/music";
        QTest::newRow("unknown name") << hashed({entry(QStringLiteral("Songs"), QStringLiteral("/music"))}) << true
                                      << QString();
        QTest::newRow("wrong hash") << QJsonValue(QJsonObject{{QStringLiteral("hash"), 1},
                                                              {QStringLiteral("content"), QJsonObject()}})
                                    << true << QString();
    }

    void storedEntries()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(bool, defaults);
        QFETCH(QString, sounds);

        m_settings.store->saveAppWide(Category::Paths, stored);
        QSignalSpy written(m_settings.store.get(), &Settings::settingsChanged);
        Log::LogCapture capture;
        PathsSettings paths;
        QCOMPARE(capture.contains(kDefaultsSet), defaults);
        QCOMPARE(written.count(), defaults ? 1 : 0);
        QCOMPARE(paths.getFolder(PathsSettings::Sounds), QUrl::fromLocalFile(sounds.isEmpty() ? documents() : sounds));
        if (!defaults) {
            QCOMPARE(paths.getFolder(PathsSettings::ScreenImages), QUrl::fromLocalFile(documents()));
            return;
        }
        QCOMPARE(paths.getFolder(PathsSettings::ScreenImages), QUrl::fromLocalFile(pictures()));
        QVERIFY(m_settings.store->saveSettings());
        QCOMPARE(m_settings.folder->readObject("settings.json")["common-settings"]["Paths.broken"], stored);
    }

    // Numbers outside the kinds, or beyond 32 bits, must neither become a kind
    // (1e10 truncated to 0 would be the favourite colours) nor reach a save.
    void storedKeysOfNoKindAreSkipped()
    {
        const QJsonValue stored = hashed({entry(100, QStringLiteral("/hundred")), entry(1e10, QStringLiteral("/big")),
                                          entry(-1, QStringLiteral("/minus")), entry(2.5, QStringLiteral("/half")),
                                          entry(5, QStringLiteral("/music"))});
        m_settings.store->saveAppWide(Category::Paths, stored);
        Log::LogCapture capture;
        PathsSettings paths;
        QVERIFY(!capture.contains(kDefaultsSet));
        QVERIFY(capture.contains(Log::Severity::Warning, QStringLiteral("Stored folder of unknown kind ")));
        QCOMPARE(capture.count(QStringLiteral("Stored folder of unknown kind ")), 4);
        QCOMPARE(paths.getFolder(PathsSettings::Sounds), QUrl::fromLocalFile(QStringLiteral("/music")));
        QCOMPARE(paths.getFolder(PathsSettings::FavoriteColors), QUrl::fromLocalFile(documents()));

        paths.setFolder(PathsSettings::ScreenImages, QUrl::fromLocalFile(QStringLiteral("/screens")));
        paths.setFolder(static_cast<PathType>(100), QUrl::fromLocalFile(QStringLiteral("/nowhere")));
        QJsonArray expected{entry(QStringLiteral("ScreenImages"), QStringLiteral("/screens")),
                            entry(QStringLiteral("Sounds"), QStringLiteral("/music"))};
        QCOMPARE(m_settings.store->loadAppWide(Category::Paths), hashed(expected));
    }
};

QTEST_GUILESS_MAIN(tst_PathsSettings)
#include "tst_PathsSettings.moc"
