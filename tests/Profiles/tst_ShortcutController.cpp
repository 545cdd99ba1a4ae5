// The profile-switch shortcuts: recording, validity, storage and firing, with
// keys delivered on the keyboard hook thread by fake hooks.

#include "DeviceKeys/TranslationKeys.h"
#include "GlobalEventsMonitor/GlobalEventsMonitor.h"
#include "Profiles/ProfilesController.h"
#include "Profiles/ShortcutController.h"
#include "Profiles/ShortcutSettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "desktop/FakeHooks.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using DeviceKeys::Key;

namespace {

QStringList names(std::initializer_list<Key> keys)
{
    QStringList list;
    for (Key key : keys)
        list.append(DeviceKeys::keyName(key));
    return list;
}

QString keyText(Key key)
{
    return TranslationKeys::translateKeyName(key, DeviceKeys::Layout::Default);
}

} // namespace

class tst_ShortcutController : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<FakeHooks> m_hooks;
    std::unique_ptr<GlobalEventsMonitor> m_monitor;
    std::unique_ptr<ShortcutController> m_shortcuts;

    void start()
    {
        m_hooks = std::make_unique<FakeHooks>();
        m_monitor = std::make_unique<GlobalEventsMonitor>(m_hooks->backend());
        m_shortcuts = std::make_unique<ShortcutController>();
        QTRY_VERIFY(m_hooks->keyboardRunning());
    }
    void stop()
    {
        m_shortcuts.reset();
        m_monitor.reset();
        m_hooks.reset();
    }
    void store(const QStringList& forward, const QStringList& back)
    {
        m_settings->saveAppWide(Settings::Category::Shortcut, ShortcutSettings{forward, back}.toStored());
    }
    ShortcutSettings stored() const
    {
        return ShortcutSettings::fromStored(m_settings->loadAppWide(Settings::Category::Shortcut));
    }

    // Presses the keys in order, then releases them in reverse; the answers of
    // the hook, one per event, and the queued signals delivered.
    QList<bool> chord(std::initializer_list<Key> keys)
    {
        QList<bool> answers;
        for (Key key : keys)
            answers.append(m_hooks->press(key).value_or(false));
        for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
            answers.append(m_hooks->release(*it).value_or(false));
        QCoreApplication::sendPostedEvents();
        return answers;
    }
    void recordForward(std::initializer_list<Key> keys)
    {
        m_shortcuts->recordForward(true);
        chord(keys);
        m_shortcuts->recordForward(false);
    }
    void recordBack(std::initializer_list<Key> keys)
    {
        m_shortcuts->recordBack(true);
        chord(keys);
        m_shortcuts->recordBack(false);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
    }
    void cleanup()
    {
        stop();
        m_settings.reset();
        m_folder.reset();
    }

    void firstStart()
    {
        Log::LogCapture capture;
        start();
        QVERIFY(capture.contains(Log::Severity::Info, "Settings for shortcuts not found!"));
        QCOMPARE(m_shortcuts->sequenceForward(), QString());
        QCOMPARE(m_shortcuts->sequenceBack(), QString());
        QVERIFY(m_shortcuts->sequenceForwardValid());
        QVERIFY(m_shortcuts->sequenceBackValid());
        QVERIFY(m_hooks->keyboardRunning());
        QCOMPARE(chord({Key::Key_LeftCtrl, Key::Key_Down}), QList<bool>({false, false, false, false}));
    }

    void recordedShortcutIsStoredAndFires()
    {
        start();
        QSignalSpy increment(m_shortcuts.get(), &ShortcutController::incrementProfileTriggered);
        QSignalSpy decrement(m_shortcuts.get(), &ShortcutController::decrementProfileTriggered);
        recordForward({Key::Key_LeftCtrl, Key::Key_Down});

        QCOMPARE(m_shortcuts->forwardNames(), names({Key::Key_LeftCtrl, Key::Key_Down}));
        QVERIFY(m_shortcuts->sequenceForwardValid());
        const QJsonValue content = m_settings->loadAppWide(Settings::Category::Shortcut)["content"]["content"];
        const QJsonObject expected{
            {"backShortcut", QJsonObject{{"content", QJsonArray()}, {"version", 0}}},
            {"forwardShortcut",
             QJsonObject{{"content", QJsonArray{QJsonObject{{"content", "Key_LeftCtrl"}, {"version", 0}},
                                                QJsonObject{{"content", "Key_Down"}, {"version", 0}}}},
                         {"version", 0}}}};
        QCOMPARE(content.toObject(), expected);
        QCOMPARE(increment.count(), 0);

        // The completing key is kept both ways; Ctrl passes.
        QCOMPARE(chord({Key::Key_LeftCtrl, Key::Key_Down}), QList<bool>({false, true, true, false}));
        QCOMPARE(increment.count(), 1);
        chord({Key::Key_RightCtrl, Key::Key_Down});
        chord({Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_Down});
        QCOMPARE(increment.count(), 1);
        QCOMPARE(decrement.count(), 0);

        // And after a restart, from the stored names.
        stop();
        start();
        QSignalSpy again(m_shortcuts.get(), &ShortcutController::incrementProfileTriggered);
        chord({Key::Key_Down, Key::Key_LeftCtrl});
        QCOMPARE(again.count(), 1);
    }

    void recordingRules_data()
    {
        QTest::addColumn<QList<QList<Key>>>("chords");
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<QStringList>("kept");

        using Chords = QList<QList<Key>>;
        QTest::newRow("two modifiers and a key")
            << Chords{{Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_Up}}
            << names({Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_Up})
            << names({Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_Up});
        QTest::newRow("a third modifier is ignored")
            << Chords{{Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_LeftAlt, Key::Key_Up}}
            << names({Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_Up})
            << names({Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_Up});
        QTest::newRow("a second key is ignored")
            << Chords{{Key::Key_LeftAlt, Key::Key_F5, Key::Key_F6}} << names({Key::Key_LeftAlt, Key::Key_F5})
            << names({Key::Key_LeftAlt, Key::Key_F5});
        QTest::newRow("a key alone is cleared on leaving") << Chords{{Key::Key_F5}} << names({Key::Key_F5})
                                                         << QStringList();
        QTest::newRow("a modifier alone is cleared on leaving")
            << Chords{{Key::Key_LeftCtrl}} << names({Key::Key_LeftCtrl}) << QStringList();
        QTest::newRow("releasing all keys starts a new combination")
            << Chords{{Key::Key_LeftCtrl, Key::Key_A}, {Key::Key_RightAlt, Key::Key_B}}
            << names({Key::Key_RightAlt, Key::Key_B}) << names({Key::Key_RightAlt, Key::Key_B});
    }

    void recordingRules()
    {
        QFETCH(QList<QList<Key>>, chords);
        QFETCH(QStringList, recorded);
        QFETCH(QStringList, kept);
        start();
        m_shortcuts->recordBack(true);
        for (const QList<Key>& keys : chords) {
            // Every key typed while recording is kept from the other programs.
            for (Key key : keys)
                QCOMPARE(m_hooks->press(key), true);
            for (Key key : keys)
                QCOMPARE(m_hooks->release(key), true);
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(m_shortcuts->backNames(), recorded);
        m_shortcuts->recordBack(false);
        QCOMPARE(m_shortcuts->backNames(), kept);
        QCOMPARE(stored().backNames, kept);
        QVERIFY(m_shortcuts->sequenceBackValid());
    }

    void namesFollowTheTyping()
    {
        start();
        QSignalSpy changed(m_shortcuts.get(), &ShortcutController::sequenceForwardChanged);
        QSignalSpy valid(m_shortcuts.get(), &ShortcutController::sequenceForwardValidChanged);
        m_shortcuts->recordForward(true);
        QCOMPARE(m_hooks->press(Key::Key_LeftCtrl), true);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_shortcuts->sequenceForward(), keyText(Key::Key_LeftCtrl));
        QVERIFY(!m_shortcuts->sequenceForwardValid());
        m_hooks->press(Key::Key_Down);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_shortcuts->sequenceForward(),
                 keyText(Key::Key_LeftCtrl) + " + " + keyText(Key::Key_Down));
        QVERIFY(m_shortcuts->sequenceForwardValid());
        QCOMPARE(valid.count(), 2);
        m_hooks->release(Key::Key_Down);
        m_hooks->release(Key::Key_LeftCtrl);
        m_shortcuts->recordForward(false);
    }

    // The recorded shortcut equal to the other one, as a key set, makes both
    // invalid; leaving clears the one recorded second.
    void sameKeysAsTheOtherShortcut()
    {
        start();
        recordForward({Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_Up});
        m_shortcuts->recordBack(true);
        chord({Key::Key_LeftShift, Key::Key_LeftCtrl, Key::Key_Up});
        QVERIFY(!m_shortcuts->sequenceBackValid());
        QVERIFY(!m_shortcuts->sequenceForwardValid());
        m_shortcuts->recordBack(false);
        QCOMPARE(m_shortcuts->backNames(), QStringList());
        QVERIFY(m_shortcuts->sequenceBackValid());
        QVERIFY(m_shortcuts->sequenceForwardValid());
        QCOMPARE(stored().forwardNames, names({Key::Key_LeftCtrl, Key::Key_LeftShift, Key::Key_Up}));
        QCOMPARE(stored().backNames, QStringList());
    }

    // Only an edited file can hold this: both load, both are invalid, and both
    // fire at the same release, forward first.
    void storedShortcutsWithTheSameKeys()
    {
        store(names({Key::Key_LeftCtrl, Key::Key_F1}), names({Key::Key_F1, Key::Key_LeftCtrl}));
        start();
        QVERIFY(!m_shortcuts->sequenceForwardValid());
        QVERIFY(!m_shortcuts->sequenceBackValid());
        QStringList order;
        connect(m_shortcuts.get(), &ShortcutController::incrementProfileTriggered, this, [&] { order << "increment"; });
        connect(m_shortcuts.get(), &ShortcutController::decrementProfileTriggered, this, [&] { order << "decrement"; });
        chord({Key::Key_LeftCtrl, Key::Key_F1});
        QCOMPARE(order, QStringList({"increment", "decrement"}));
    }

    void whileRecordingNeitherFires()
    {
        store(names({Key::Key_LeftCtrl, Key::Key_Down}), names({Key::Key_LeftCtrl, Key::Key_Up}));
        start();
        QSignalSpy increment(m_shortcuts.get(), &ShortcutController::incrementProfileTriggered);
        QSignalSpy suppressed(m_shortcuts.get(), &ShortcutController::keyboardHooksSuppressedChanged);
        m_shortcuts->recordBack(true);
        QVERIFY(m_shortcuts->suppressKeyboardHooks());
        QCOMPARE(chord({Key::Key_LeftCtrl, Key::Key_Down}), QList<bool>({true, true, true, true}));
        QCOMPARE(increment.count(), 0);
        m_shortcuts->recordBack(false); // Ctrl+Down is the forward shortcut: back is cleared
        QVERIFY(!m_shortcuts->suppressKeyboardHooks());
        QCOMPARE(suppressed.count(), 2);
        QCOMPARE(m_shortcuts->backNames(), QStringList());
        chord({Key::Key_LeftCtrl, Key::Key_Down});
        QCOMPARE(increment.count(), 1);
    }

    void leavingWithoutTypingKeepsTheShortcut()
    {
        store(names({Key::Key_LeftCtrl, Key::Key_Down}), {});
        start();
        m_shortcuts->recordForward(true);
        m_shortcuts->recordForward(false);
        QCOMPARE(m_shortcuts->forwardNames(), names({Key::Key_LeftCtrl, Key::Key_Down}));
        QSignalSpy increment(m_shortcuts.get(), &ShortcutController::incrementProfileTriggered);
        chord({Key::Key_LeftCtrl, Key::Key_Down});
        QCOMPARE(increment.count(), 1);
    }

    void clearDuringRecordingKeepsRecording()
    {
        store({}, names({Key::Key_LeftAlt, Key::Key_F2}));
        start();
        m_shortcuts->recordBack(true);
        m_shortcuts->clearBack();
        QCOMPARE(m_shortcuts->backNames(), QStringList());
        QCOMPARE(stored().backNames, QStringList());
        QVERIFY(m_shortcuts->suppressKeyboardHooks());
        QCOMPARE(m_hooks->press(Key::Key_G), true); // still recording: kept
        m_hooks->release(Key::Key_G);
        m_shortcuts->recordBack(false);
        QSignalSpy decrement(m_shortcuts.get(), &ShortcutController::decrementProfileTriggered);
        chord({Key::Key_LeftAlt, Key::Key_F2});
        QCOMPARE(decrement.count(), 0);
    }

    // A key queued on its way to the controller when the recording ends changes nothing.
    void keyArrivingAfterRecordingEnded()
    {
        store({}, names({Key::Key_LeftAlt, Key::Key_F2}));
        start();
        m_shortcuts->recordBack(true);
        m_hooks->press(Key::Key_LeftCtrl); // queued, not yet delivered
        m_shortcuts->recordBack(false);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(m_shortcuts->backNames(), names({Key::Key_LeftAlt, Key::Key_F2}));
        m_hooks->release(Key::Key_LeftCtrl);
    }

    void unreadableStoredValue()
    {
        QJsonObject tampered = ShortcutSettings{names({Key::Key_LeftCtrl, Key::Key_Down}), {}}.toStored().toObject();
        tampered["hash"] = 1;
        m_settings->saveAppWide(Settings::Category::Shortcut, tampered);
        Log::LogCapture capture;
        start();
        QVERIFY(capture.contains(Log::Severity::Error, "Failed to load settings!"));
        QCOMPARE(m_shortcuts->forwardNames(), QStringList());
    }

    void storedNamesThatNoRecordingMakes_data()
    {
        QTest::addColumn<QStringList>("forward");
        QTest::newRow("unknown key name") << QStringList({"Key_LeftCtrl", "Key_Nothing"});
        QTest::newRow("a letter alone") << names({Key::Key_A});
        QTest::newRow("three modifiers") << names({Key::Key_LeftCtrl, Key::Key_LeftAlt, Key::Key_LeftShift, Key::Key_A});
        QTest::newRow("two keys") << names({Key::Key_LeftCtrl, Key::Key_A, Key::Key_B});
    }

    void storedNamesThatNoRecordingMakes()
    {
        QFETCH(QStringList, forward);
        store(forward, names({Key::Key_LeftCtrl, Key::Key_Up}));
        Log::LogCapture capture;
        start();
        QVERIFY(capture.contains(Log::Severity::Warning, "is no valid key combination; it is dropped"));
        QCOMPARE(m_shortcuts->forwardNames(), QStringList());
        QCOMPARE(m_shortcuts->backNames(), names({Key::Key_LeftCtrl, Key::Key_Up}));
        QCOMPARE(chord({Key::Key_A}), QList<bool>({false, false}));
    }

    void layoutChangesOnlyTheLayout()
    {
        start();
        QSignalSpy layout(m_shortcuts.get(), &ShortcutController::currentKeyboardLayoutChanged);
        QSignalSpy sequence(m_shortcuts.get(), &ShortcutController::sequenceForwardChanged);
        m_shortcuts->setCurrentKeyboardLayout(DeviceKeys::Layout::DE);
        m_shortcuts->setCurrentKeyboardLayout(DeviceKeys::Layout::DE);
        QCOMPARE(layout.count(), 1);
        QCOMPARE(sequence.count(), 0);
    }

    void destructionUnregistersEverything()
    {
        start();
        m_shortcuts->recordForward(true);
        m_shortcuts.reset();
        QVERIFY(!m_hooks->keyboardRunning());
    }

    // The shortcuts switch profiles from anywhere, through the controller's slots.
    void switchesProfiles()
    {
        store(names({Key::Key_LeftCtrl, Key::Key_Down}), names({Key::Key_LeftCtrl, Key::Key_Up}));
        start();
        ProfilesController profiles(std::make_unique<ProfilesAppMonitor>(nullptr));
        profiles.createProfile(ProfileInfo{"Two", {}, {}, true});
        profiles.createProfile(ProfileInfo{"Three", {}, {}, true});
        profiles.setSelectedProfile(0, false);

        chord({Key::Key_LeftCtrl, Key::Key_Down});
        QTRY_COMPARE(profiles.selectedProfile(), 1);
        chord({Key::Key_LeftCtrl, Key::Key_Up});
        chord({Key::Key_LeftCtrl, Key::Key_Up});
        QTRY_COMPARE(profiles.selectedProfile(), 2);
    }

};

QTEST_GUILESS_MAIN(tst_ShortcutController)
#include "tst_ShortcutController.moc"
