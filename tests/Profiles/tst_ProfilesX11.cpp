// Profile switching on a private virtual X server: a real X client brought to
// the foreground under a real window manager selects its profile, and real key
// chords synthesised with XTest record and use the profile-switch shortcuts.
// Skips where no such server (or no window manager) can be started.

#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "GlobalEventsMonitor/GlobalKeyListener.h"
#include "Profiles/ProfilesController.h"
#include "Profiles/ShortcutController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "desktop/XTestInput.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using DeviceKeys::Key;

namespace {

// The window manager focusing a new window, and the program following it: at
// once on a quiet machine, some seconds on a loaded one.
constexpr int kFollowMs = 15000;
constexpr quint32 kLeftCtrl = 37;
constexpr quint32 kLeftShift = 50;
constexpr quint32 kUp = 111;
constexpr quint32 kDown = 116;

// One copy of the test window program, running until it is closed.
class Client
{
public:
    Client(const QString& executable, const QString& title)
    {
        m_process.start(executable, {title});
        if (m_process.waitForReadyRead(10000))
            m_window = m_process.readLine().trimmed().toUInt();
    }
    ~Client()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    quint32 window() const { return m_window; }

private:
    QProcess m_process;
    quint32 m_window = 0;
};

} // namespace

class tst_ProfilesX11 : public QObject
{
    Q_OBJECT

private:
    XTestInput m_input;
    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;

    QString selectedTitle(const ProfilesController& profiles) const
    {
        return profiles.state().profilesList.value(profiles.selectedProfile()).info.title;
    }

    // A copy of the test window program at a path of the test's choosing.
    static QString copyOfTestWindow(const QTemporaryDir& dir, const QString& relativePath)
    {
        const QString path = dir.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!QFile::copy(QStringLiteral(ZEL_TEST_WINDOW), path))
            return {};
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    void type(std::initializer_list<quint32> keycodes)
    {
        for (quint32 keycode : keycodes)
            m_input.key(keycode, true);
        for (auto it = std::rbegin(keycodes); it != std::rend(keycodes); ++it)
            m_input.key(*it, false);
    }

    // The window manager focuses a new window; one mapped while it was still
    // starting counts as there before it and is not focused: then the test
    // asks for it, as a click would.
    void focus(quint32 window)
    {
        if (!QTest::qWaitFor([&] { return m_input.activeWindow() == window; }, 2000))
            m_input.activate(window);
    }

private slots:
    void initTestCase()
    {
        if (const QString skip = m_input.openOnPrivateXvfb(); !skip.isEmpty())
            QSKIP(qPrintable(skip));
    }

    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
    }
    void cleanup()
    {
        m_settings.reset();
        m_folder.reset();
    }

    void foregroundClientSelectsItsProfile()
    {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            QSKIP("No window manager (openbox) installed");
        QProcess windowManager;
        windowManager.start(openbox, {"--sm-disable"});
        QTRY_VERIFY_WITH_TIMEOUT(m_input.windowManagerRunning(), 10000);

        QTemporaryDir programs;
        const QString game = copyOfTestWindow(programs, "Games/Foo/foo-game");
        const QString editor = copyOfTestWindow(programs, "Tools/editor");
        QVERIFY(!game.isEmpty() && !editor.isEmpty());

        // The platform's own foreground query at its own interval.
        ProfilesController profiles;
        profiles.createProfile(ProfileInfo{"Game", {}, {}, true});
        profiles.setData(profiles.index(1), QStringList{game}, ProfilesController::AppListRole);
        profiles.createProfile(ProfileInfo{"Tools", {}, {}, true});
        profiles.setData(profiles.index(2), QStringList{editor}, ProfilesController::AppListRole);
        profiles.setSelectedProfile(0, false);

        {
            Client gameClient(game, "Game");
            QVERIFY(gameClient.window() != 0);
            focus(gameClient.window());
            QTRY_COMPARE_WITH_TIMEOUT(m_input.activeWindow(), gameClient.window(), kFollowMs);
            QTRY_COMPARE_WITH_TIMEOUT(selectedTitle(profiles), QString("Game"), kFollowMs);

            Client editorClient(editor, "Editor");
            QVERIFY(editorClient.window() != 0);
            focus(editorClient.window());
            QTRY_COMPARE_WITH_TIMEOUT(m_input.activeWindow(), editorClient.window(), kFollowMs);
            QTRY_COMPARE_WITH_TIMEOUT(selectedTitle(profiles), QString("Tools"), kFollowMs);

            m_input.activate(gameClient.window());
            QTRY_COMPARE_WITH_TIMEOUT(selectedTitle(profiles), QString("Game"), kFollowMs);
        }

        windowManager.terminate();
        QVERIFY(windowManager.waitForFinished(5000));
    }

    void keyChordsRecordAndUseTheShortcuts()
    {
        GlobalEventsMonitor monitor;
        ShortcutController shortcuts;
        ProfilesController profiles(std::make_unique<ProfilesAppMonitor>(nullptr));
        profiles.createProfile(ProfileInfo{"Two", {}, {}, true});
        profiles.createProfile(ProfileInfo{"Three", {}, {}, true});
        profiles.setSelectedProfile(0, false);

        {
            // The hook installs itself on its own thread: tap until it hears.
            GlobalKeyListener probe;
            QSignalSpy heard(&probe, &GlobalKeyListener::released);
            monitor.addKeyboardListener(&probe);
            QTRY_VERIFY_WITH_TIMEOUT((type({kLeftShift}), QTest::qWait(20), heard.count() > 0), 5000);
            monitor.removeKeyboardListener(&probe);
        }

        shortcuts.recordForward(true);
        type({kLeftCtrl, kDown});
        QTRY_VERIFY(shortcuts.sequenceForwardValid() && !shortcuts.forwardNames().isEmpty());
        shortcuts.recordForward(false);
        shortcuts.recordBack(true);
        type({kLeftCtrl, kUp});
        QTRY_VERIFY(shortcuts.sequenceBackValid() && !shortcuts.backNames().isEmpty());
        shortcuts.recordBack(false);
        QCOMPARE(shortcuts.forwardNames(), QStringList({"Key_LeftCtrl", "Key_Down"}));
        QCOMPARE(shortcuts.backNames(), QStringList({"Key_LeftCtrl", "Key_Up"}));

        type({kLeftCtrl, kDown});
        QTRY_COMPARE(profiles.selectedProfile(), 1);
        type({kLeftCtrl, kDown});
        QTRY_COMPARE(profiles.selectedProfile(), 2);
        type({kLeftCtrl, kUp});
        type({kLeftCtrl, kUp});
        type({kLeftCtrl, kUp});
        QTRY_COMPARE(profiles.selectedProfile(), 2);
        QCOMPARE(selectedTitle(profiles), QString("Three"));
    }
};

QTEST_GUILESS_MAIN(tst_ProfilesX11)
#include "tst_ProfilesX11.moc"
