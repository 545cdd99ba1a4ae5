// Profiles selected by the program in the foreground, with a foreground source
// the test sets.

#include "Profiles/ProfilesAppMonitor.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "desktop/FakeForegroundProgram.h"
#include "kits/log/LogPipeline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

class tst_ProfilesAppSwitching : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<QTemporaryDir> m_programs;
    std::shared_ptr<FakeForegroundProgram::Handle> m_foreground;
    std::unique_ptr<ProfilesController> m_profiles;

    void start(std::chrono::milliseconds existenceCheckInterval = ProfilesController::kExistenceCheckInterval)
    {
        auto monitor = std::make_unique<ProfilesAppMonitor>(std::make_unique<FakeForegroundProgram>(m_foreground), 5ms);
        m_profiles = std::make_unique<ProfilesController>(std::move(monitor), existenceCheckInterval);
    }

    // An executable file under the programs folder.
    QString program(const QString& relativePath)
    {
        const QString path = m_programs->filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    // Profiles "Default", then one per entry; each links the given programs
    // through setData, which runs the existence check.
    void arrange(const QList<QPair<QString, QStringList>>& profiles)
    {
        for (const auto& [title, apps] : profiles) {
            m_profiles->createProfile(ProfileInfo{title, {}, {}, true});
            const int row = m_profiles->rowCount() - 1;
            m_profiles->setData(m_profiles->index(row), apps, ProfilesController::AppListRole);
        }
        m_profiles->setSelectedProfile(0, false);
    }

    QString selectedTitle() const
    {
        return m_profiles->data(m_profiles->index(m_profiles->selectedProfile()), ProfilesController::TitleRole)
            .toString();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
        m_programs = std::make_unique<QTemporaryDir>();
        m_foreground = std::make_shared<FakeForegroundProgram::Handle>();
    }
    void cleanup()
    {
        m_profiles.reset();
        m_settings.reset();
        m_folder.reset();
        m_programs.reset();
    }

    void foregroundProgramSelectsItsProfile()
    {
        start();
        const QString game = program("Games/Foo/foo.bin");
        const QString editor = program("Tools/editor");
        arrange({{"Game", {game}}, {"Tools", {editor}}});

        m_foreground->path = game;
        QTRY_COMPARE(selectedTitle(), QString("Game"));
        m_foreground->path = editor;
        QTRY_COMPARE(selectedTitle(), QString("Tools"));
        // Another program, or none, keeps the selection.
        m_foreground->path = QStringLiteral("/usr/bin/zelmar");
        const int queries = m_foreground->queries;
        QTRY_VERIFY(m_foreground->queries > queries + 2);
        m_foreground->path.clear();
        QTRY_VERIFY(m_foreground->queries > queries + 4);
        QCOMPARE(selectedTitle(), QString("Tools"));
    }

    void matching_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("matches");
        QTest::newRow("the same path") << "Games/Foo/foo.bin" << "Games/Foo/foo.bin" << true;
        QTest::newRow("letter case") << "Games/Foo/foo.bin" << "GAMES/foo/FOO.BIN" << true;
        QTest::newRow("subfolder and a containing name") << "Games/Foo/foo.bin" << "Games/Foo/bin/FOO64.run" << true;
        QTest::newRow("another extension") << "Games/Foo/foo.bin" << "Games/Foo/foo" << true;
        QTest::newRow("a sibling folder") << "Games/Foo/foo.bin" << "Games/Bar/foo.bin" << false;
        QTest::newRow("a name not containing it") << "Games/Foo/foo.bin" << "Games/Foo/fo.bin" << false;
    }

    void matching()
    {
        QFETCH(QString, linked);
        QFETCH(QString, active);
        QFETCH(bool, matches);
        start();
        arrange({{"Linked", {program(linked)}}});
        m_profiles->selectProfileForApplication(m_programs->path() + QLatin1Char('/') + active);
        QCOMPARE(selectedTitle(), matches ? QString("Linked") : QString("Profile"));
    }

    void earlierProfileWins()
    {
        start();
        const QString game = program("game");
        arrange({{"First", {program("other"), game}}, {"Second", {game}}});
        m_profiles->selectProfileForApplication(game);
        QCOMPARE(selectedTitle(), QString("First"));
    }

    void appEnabledOffNeverSwitches()
    {
        start();
        const QString game = program("game");
        arrange({{"Off", {game}}, {"On", {game}}});
        m_profiles->setData(m_profiles->index(1), false, ProfilesController::AppEnabledRole);
        m_profiles->selectProfileForApplication(game);
        QCOMPARE(selectedTitle(), QString("On"));
        m_profiles->setData(m_profiles->index(2), false, ProfilesController::AppEnabledRole);
        m_profiles->setSelectedProfile(0, false);
        m_profiles->selectProfileForApplication(game);
        QCOMPARE(selectedTitle(), QString("Profile"));
    }

    void switchingDisabled()
    {
        start();
        const QString game = program("game");
        arrange({{"Game", {game}}});
        m_profiles->setSwitchingEnabled(false);
        Log::LogCapture capture;
        m_profiles->selectProfileForApplication(game);
        QCOMPARE(selectedTitle(), QString("Profile"));
        QVERIFY(capture.contains(Log::Severity::Debug, "Profile switching disabled"));
    }

    // A link made with createProfile takes part only after the next timed check.
    void newLinkWaitsForTheTimedCheck()
    {
        start(300ms);
        const QString game = program("game");
        m_profiles->createProfile(ProfileInfo{"Game", {}, {game}, true});
        m_profiles->setSelectedProfile(0, false);
        m_profiles->selectProfileForApplication(game);
        QCOMPARE(selectedTitle(), QString("Profile"));
        QTRY_VERIFY(m_profiles->existingApps().contains(game));
        m_profiles->selectProfileForApplication(game);
        QCOMPARE(selectedTitle(), QString("Game"));
    }

    void missingProgramDropsOut()
    {
        start();
        const QString game = program("game");
        arrange({{"Game", {game}}});
        QFile::remove(game);
        Log::LogCapture capture;
        m_profiles->checkLinkedAppsExistence();
        m_profiles->checkLinkedAppsExistence();
        QCOMPARE(capture.count("File no longer exists: \"" + game + "\""), 2);
        m_profiles->selectProfileForApplication(game);
        QCOMPARE(selectedTitle(), QString("Profile"));
    }

    void appProfile()
    {
        start();
        const QString game = program("Games/foo.bin");
        arrange({{"Game", {game}}});
        QCOMPARE(m_profiles->appProfile(QUrl::fromLocalFile(game), -1), QStringList({"Game", "FOO"}));
        QCOMPARE(m_profiles->appProfile(QUrl::fromLocalFile(game), 1), QStringList());
        QCOMPARE(m_profiles->appProfile(QUrl::fromLocalFile(game.toUpper()), -1), QStringList());
    }

    void removeLinkedApp()
    {
        start();
        const QString game = program("game");
        arrange({{"Game", {game, program("other"), game}}, {"Keeps", {game}}});
        QSignalSpy changed(m_profiles.get(), &QAbstractItemModel::dataChanged);
        m_profiles->removeLinkedApp("Game", QUrl::fromLocalFile(game));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>({ProfilesController::AppListRole}));
        QCOMPARE(m_profiles->state().profilesList.at(1).info.appList, QStringList({program("other"), game}));
        QCOMPARE(m_profiles->state().profilesList.at(2).info.appList, QStringList({game}));
        const ProfilesState stored = ProfilesState::fromStored(m_settings->loadAppWide(Settings::Category::Profiles));
        QCOMPARE(stored.profilesList.at(1).info.appList, QStringList({program("other"), game}));
    }

    void monitorReportsChangesOnly()
    {
        m_foreground->path = QStringLiteral("/opt/first");
        ProfilesAppMonitor monitor(std::make_unique<FakeForegroundProgram>(m_foreground), 5ms);
        QCOMPARE(monitor.lastApplication(), QString("/opt/first"));
        QSignalSpy changed(&monitor, &ProfilesAppMonitor::activeApplicationChanged);
        QTRY_VERIFY(m_foreground->queries > 5);
        QCOMPARE(changed.count(), 0);
        m_foreground->path.clear();
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), QString());
    }

    // Where changes are announced, nothing is asked in between.
    void announcedChangesAreReadWithoutPolling()
    {
        m_foreground->path = QStringLiteral("/opt/first");
        m_foreground->announces = true;
        ProfilesAppMonitor monitor(std::make_unique<FakeForegroundProgram>(m_foreground), 5ms);
        QVERIFY(!monitor.isPolling());
        QSignalSpy changed(&monitor, &ProfilesAppMonitor::activeApplicationChanged);
        const int queries = m_foreground->queries;
        QTest::qWait(50);
        QCOMPARE(m_foreground->queries, queries);
        m_foreground->path = QStringLiteral("/opt/second");
        m_foreground->announce();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toString(), QStringLiteral("/opt/second"));
        m_foreground->announce(); // the same program: no change
        QCOMPARE(changed.count(), 1);
    }

    // At the real interval.
    void monitorPollsEveryQuarterSecond()
    {
        ProfilesAppMonitor monitor(std::make_unique<FakeForegroundProgram>(m_foreground));
        QSignalSpy changed(&monitor, &ProfilesAppMonitor::activeApplicationChanged);
        QElapsedTimer clock;
        clock.start();
        m_foreground->path = QStringLiteral("/opt/app");
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 2000);
        QVERIFY(clock.elapsed() >= 200);
    }
};

QTEST_GUILESS_MAIN(tst_ProfilesAppSwitching)
#include "tst_ProfilesAppSwitching.moc"
