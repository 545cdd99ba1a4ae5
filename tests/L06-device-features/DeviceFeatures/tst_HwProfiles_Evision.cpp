#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Evision.h"

#include "EvisionFeatureRig.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeEventsMonitor.h"
#include "kits/log/LogPipeline.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using Log::Severity;

namespace {

constexpr UniqueDeviceId kUid = 0x1234;
const QJsonObject kThreeProfiles{{"profilesCount", 3}};

QVector<int> indexesOf(const QSignalSpy& spy)
{
    QVector<int> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).toInt();
    return values;
}

// A keyboard with its identity and event monitor, both ready, and the profiles feature.
struct Keyboard
{
    explicit Keyboard(const QJsonObject& config = kThreeProfiles, bool ready = true)
    {
        uid = rig.device.addIdentity();
        uid->setUid(kUid);
        monitor = rig.device.add<FakeEventsMonitor>();
        profiles = rig.add<HwProfiles_Evision>(config);
        rig.device.complete();
        if (ready) {
            uid->setAvailable(true);
            monitor->setAvailable(true);
            waitUntilAvailable();
        }
    }

    void waitUntilAvailable() { QTRY_VERIFY_WITH_TIMEOUT(profiles->available(), 3000); }

    Emu::EvisionTableDevice& device() { return rig.table.device; }
    quint8 modeByte(int offset) { return quint8(device().table(0x05).at(offset)); }

    EvisionFeatureRig rig;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeEventsMonitor> monitor;
    std::shared_ptr<HwProfiles_Evision> profiles;
};

QJsonValue storedIndex(int index)
{
    return JsonSerialization::writeVersioned(HwProfiles_EvisionSettings{index}, true);
}

} // namespace

class tst_HwProfiles_Evision : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_settings = std::make_unique<Settings>(std::chrono::hours(1));
        m_profiles = std::make_unique<ProfilesController>();
    }
    void cleanup()
    {
        m_profiles.reset();
        m_settings.reset();
        m_folder.reset();
    }

    void firstConnectionNumbersTheBlocksThenWritesTheStoredIndex()
    {
        Keyboard keyboard(kThreeProfiles, false);
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        keyboard.uid->setAvailable(true);
        QTest::qWait(30);
        QVERIFY2(keyboard.device().trace().isEmpty(), "waits for its event monitor");
        keyboard.monitor->setAvailable(true);
        keyboard.waitUntilAvailable();

        qInfo() << keyboard.device().trace();
        QCOMPARE(keyboard.device().trace(), (QStringList{"W 06 64+1", "W 06 128+1", "W 06 0+1"}));
        QCOMPARE(keyboard.modeByte(0), quint8(0));
        QCOMPARE(keyboard.modeByte(64), quint8(1));
        QCOMPARE(keyboard.modeByte(128), quint8(2));
        // Every successful index write announces the index, so per-profile features load it.
        QCOMPARE(indexesOf(changes), QVector<int>{0});

        // A software-profile switch initialises again: the blocks stay numbered.
        keyboard.device().clearTrace();
        emit m_profiles->selectedProfileChanged(0);
        QTRY_COMPARE(keyboard.device().trace(), QStringList{"W 06 0+1"});
    }

    void storedIndexIsKeptWithoutRequest()
    {
        Keyboard keyboard;
        keyboard.device().clearTrace();
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        QSignalSpy busy(keyboard.profiles.get(), &IHwProfiles::indexUpdateInProgressChanged);

        const QFuture<bool> same = keyboard.profiles->setCurrentIndex(0);
        QVERIFY(same.isFinished());
        QCOMPARE(same.result(), true);
        QTest::qWait(30);
        QVERIFY(keyboard.device().trace().isEmpty());
        QCOMPARE(changes.count(), 0);
        QCOMPARE(busy.count(), 0);
    }

    void newIndexIsWrittenAndStoredInTheSoftwareProfile()
    {
        Keyboard keyboard;
        keyboard.device().clearTrace();
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        QSignalSpy busy(keyboard.profiles.get(), &IHwProfiles::indexUpdateInProgressChanged);

        const QFuture<bool> written = keyboard.profiles->setCurrentIndex(2);
        QCOMPARE(keyboard.profiles->indexUpdateInProgress(), true);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(TestSupport::outcomeOf(written), std::optional<bool>(true));

        QCOMPARE(keyboard.device().trace(), QStringList{"W 06 0+1"});
        QCOMPARE(keyboard.modeByte(0), quint8(2));
        QCOMPARE(indexesOf(busy), (QVector<int>{1, 0}));
        QCOMPARE(indexesOf(changes), QVector<int>{2});
        QCOMPARE(keyboard.profiles->currentIndex(), 2);
        QCOMPARE(m_profiles->loadPerDevice(kUid, Settings::Category::HwProfiles), storedIndex(2));
    }

    // A new index the keyboard does not take is not kept: the program keeps
    // showing, and the per-profile features keep writing to, the profile the
    // keyboard holds.
    void refusedWriteKeepsTheKeyboardsIndex()
    {
        Keyboard keyboard;
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        keyboard.device().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts);

        QCOMPARE(TestSupport::outcomeOf(keyboard.profiles->setCurrentIndex(1)), std::optional<bool>(false));
        QCOMPARE(keyboard.profiles->indexUpdateInProgress(), false);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(keyboard.modeByte(0), quint8(0));
        QCOMPARE(keyboard.profiles->currentIndex(), 0);
        QCOMPARE(m_profiles->loadPerDevice(kUid, Settings::Category::HwProfiles), storedIndex(0));

        // The next one it takes is kept as before.
        QCOMPARE(TestSupport::outcomeOf(keyboard.profiles->setCurrentIndex(2)), std::optional<bool>(true));
        QCOMPARE(keyboard.profiles->currentIndex(), 2);
        QCOMPARE(keyboard.modeByte(0), quint8(2));
    }

    // The keyboard takes the index but both answers to the write are lost: the
    // program asks the keyboard, and shows, stores and has the other features
    // write to the profile the keyboard runs. Where that read fails too (a late
    // answer meets it), the index is read again until known.
    void indexTakenWithoutAnAnswerIsFollowed_data()
    {
        QTest::addColumn<bool>("checkFails");
        QTest::addColumn<bool>("outcome");
        QTest::newRow("the keyboard answers the check") << false << true;
        QTest::newRow("the check fails") << true << false;
    }

    void indexTakenWithoutAnAnswerIsFollowed()
    {
        QFETCH(bool, checkFails);
        QFETCH(bool, outcome);
        Keyboard keyboard;
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        keyboard.device().injectFault(FakeHid::Fault::DropReply, Evision::Memory::kWriteAttempts,
                                      [](const QByteArray& report) { return report.at(3) == 0x06; });
        if (checkFails)
            keyboard.device().injectFault(FakeHid::Fault::WrongReply, 1,
                                          [](const QByteArray& report) { return report.at(3) == 0x05; });

        QCOMPARE(TestSupport::outcomeOf(keyboard.profiles->setCurrentIndex(1)), std::optional<bool>(outcome));
        QCOMPARE(keyboard.modeByte(0), quint8(1));
        QTRY_COMPARE(keyboard.profiles->currentIndex(), 1);
        QCOMPARE(m_profiles->loadPerDevice(kUid, Settings::Category::HwProfiles), storedIndex(1));
        QCOMPARE(indexesOf(changes), QVector<int>{1});
        QCOMPARE(keyboard.profiles->indexUpdateInProgress(), false);
    }

    // The keyboard switches by itself while the user's index write waits for an
    // answer that never comes; the read the switch sets off finds the keyboard on
    // the user's index. The other features must be moved there: the stored
    // index alone already said so, and nothing else will tell them.
    void switchReadDuringAnUnansweredWriteMovesTheFeatures()
    {
        Keyboard keyboard;
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        keyboard.device().injectFault(FakeHid::Fault::DropReply, Evision::Memory::kWriteAttempts,
                                      [](const QByteArray& report) { return report.at(3) == 0x06; });

        const QFuture<bool> select = keyboard.profiles->setCurrentIndex(1);
        emit keyboard.monitor->profileSwitched();
        TestSupport::outcomeOf(select);

        QCOMPARE(keyboard.modeByte(0), quint8(1));
        QTRY_COMPARE(indexesOf(changes), QVector<int>{1});
        QCOMPARE(keyboard.profiles->currentIndex(), 1);
        QCOMPARE(m_profiles->loadPerDevice(kUid, Settings::Category::HwProfiles), storedIndex(1));
        QTRY_COMPARE(keyboard.profiles->indexUpdateInProgress(), false);
    }

    // A switch asked for while another is on its way: the first one's answer
    // neither ends the busy state nor moves the other features (the index
    // stored is the second's, which the keyboard has not taken), and the
    // keyboard refusing the second leaves it on the first, where the features
    // are then moved.
    void switchAskedWhileAnotherIsOnItsWay()
    {
        Keyboard keyboard;
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        // Every attempt at the second index is lost.
        keyboard.device().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts,
                                      [](const QByteArray& report) {
                                          return report.at(3) == 0x06 && report.at(5) == 0 && report.at(6) == 0
                                              && report.size() > 8 && report.at(8) == 2;
                                      });

        const QFuture<bool> first = keyboard.profiles->setCurrentIndex(1);
        const QFuture<bool> second = keyboard.profiles->setCurrentIndex(2);
        QCOMPARE(TestSupport::outcomeOf(first), std::optional<bool>(true));
        QCOMPARE(keyboard.modeByte(0), quint8(1));
        QVERIFY(keyboard.profiles->indexUpdateInProgress());
        QCOMPARE(changes.count(), 0);

        QCOMPARE(TestSupport::outcomeOf(second), std::optional<bool>(false));
        QTRY_COMPARE(keyboard.profiles->currentIndex(), 1);
        QCOMPARE(indexesOf(changes), QVector<int>{1});
        QCOMPARE(keyboard.profiles->indexUpdateInProgress(), false);
        QCOMPARE(m_profiles->loadPerDevice(kUid, Settings::Category::HwProfiles), storedIndex(1));
    }

    void failedInitialisationIsRetried()
    {
        Log::LogCapture capture;
        Keyboard keyboard(kThreeProfiles, false);
        // Both attempts at the index write of the first initialisation are lost.
        keyboard.device().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts,
                                      [](const QByteArray& report) { return report.at(3) == 0x06 && report.at(5) == 0 && report.at(6) == 0; });
        keyboard.uid->setAvailable(true);
        keyboard.monitor->setAvailable(true);
        keyboard.waitUntilAvailable();

        QVERIFY(capture.contains(Severity::Error, "Failed to initialize HwProfiles_Evision: "));
        QVERIFY(capture.contains(Severity::Error, "Going to retry..."));
        // The blocks were numbered by the first attempt; the second writes only
        // the index, once more for each earlier send whose answer may still come.
        QCOMPARE(keyboard.device().trace(), (QStringList{"W 06 64+1", "W 06 128+1", "W 06 0+1", "W 06 0+1", "W 06 0+1"}));
    }

    void switchOnTheKeyboardIsReadBack_data()
    {
        QTest::addColumn<quint8>("deviceIndex");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<QVector<int>>("announced");
        QTest::addColumn<QString>("logged");

        QTest::newRow("switched") << quint8(1) << 1 << QVector<int>{1} << "Profile index changed to 1";
        QTest::newRow("not yet") << quint8(0) << 0 << QVector<int>{} << "Profile index wasn't updated yet. Retry...";
        QTest::newRow("garbled") << quint8(7) << 0 << QVector<int>{} << "Profile index is out of valid range!";
    }
    void switchOnTheKeyboardIsReadBack()
    {
        QFETCH(quint8, deviceIndex);
        QFETCH(int, expectedIndex);
        QFETCH(QVector<int>, announced);
        QFETCH(QString, logged);

        Keyboard keyboard;
        keyboard.device().clearTrace();
        QByteArray mode = keyboard.device().table(0x05);
        mode[0] = char(deviceIndex);
        keyboard.device().setTable(0x05, mode);
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        Log::LogCapture capture;

        emit keyboard.monitor->profileSwitched();
        QTRY_VERIFY(capture.contains(logged));
        // Two reads agree, each of its own length, so that one's answer never answers the other.
        QCOMPARE(keyboard.device().trace(), (QStringList{"R 05 0+1", "R 05 0+2"}));
        QCOMPARE(indexesOf(changes), announced);
        QCOMPARE(keyboard.profiles->currentIndex(), expectedIndex);
        const QJsonValue stored = m_profiles->loadPerDevice(kUid, Settings::Category::HwProfiles);
        QCOMPARE(stored, announced.isEmpty() ? QJsonValue(QJsonValue::Undefined) : storedIndex(expectedIndex));
    }

    void switchReportWhileUnavailableIsIgnored()
    {
        Keyboard keyboard;
        keyboard.monitor->setAvailable(false);
        QVERIFY(!keyboard.profiles->available());
        keyboard.device().clearTrace();

        emit keyboard.monitor->profileSwitched();
        QTest::qWait(50);
        QVERIFY(keyboard.device().trace().isEmpty());
    }

    void indexOutsideTheDeviceRangeIsNeverWritten()
    {
        m_profiles->savePerDevice(kUid, Settings::Category::HwProfiles, storedIndex(5));
        Log::LogCapture capture;
        Keyboard keyboard;

        QVERIFY(capture.contains(Severity::Error, "Profile index is out of valid range!"));
        QVERIFY(capture.contains(Severity::Error, "Resetting profile index to 0"));
        qInfo() << keyboard.device().trace();
        QCOMPARE(keyboard.device().trace(), (QStringList{"W 06 64+1", "W 06 128+1", "W 06 0+1"}));
        QCOMPARE(keyboard.profiles->currentIndex(), 0);
        QCOMPARE(m_profiles->loadPerDevice(kUid, Settings::Category::HwProfiles), storedIndex(0));

        // A request of the program for such an index is refused and moves the device to profile 0.
        QCOMPARE(TestSupport::outcomeOf(keyboard.profiles->setCurrentIndex(1)), std::optional<bool>(true));
        keyboard.device().clearTrace();
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        QCOMPARE(TestSupport::outcomeOf(keyboard.profiles->setCurrentIndex(3)), std::optional<bool>(false));
        QTRY_COMPARE(indexesOf(changes), QVector<int>{0});
        QCOMPARE(keyboard.device().trace(), QStringList{"W 06 0+1"});
        QCOMPARE(keyboard.profiles->currentIndex(), 0);
    }

    void deviceWithoutProfilesNeverGetsAnIndex()
    {
        Keyboard keyboard(QJsonObject{{"profilesCount", 0}}, false);
        keyboard.uid->setAvailable(true);
        keyboard.monitor->setAvailable(true);
        QVERIFY(!keyboard.profiles->available());
        QCOMPARE(TestSupport::outcomeOf(keyboard.profiles->setCurrentIndex(0)), std::optional<bool>(false));
        QCOMPARE(TestSupport::outcomeOf(keyboard.profiles->setCurrentIndex(1)), std::optional<bool>(false));
        QTest::qWait(30);
        QVERIFY(keyboard.device().trace().isEmpty());
    }

    void eachSoftwareProfileBringsItsHardwareProfile()
    {
        Keyboard keyboard;
        QCOMPARE(TestSupport::outcomeOf(keyboard.profiles->setCurrentIndex(2)), std::optional<bool>(true));
        QSignalSpy changes(keyboard.profiles.get(), &IHwProfiles::currentIndexChanged);
        keyboard.device().clearTrace();

        // A new software profile holds nothing for the device: profile 0. The write
        // announces the index, and the initialisation once more as it changed.
        m_profiles->createProfile(ProfileInfo{"Second", QString(), {}, false});
        QTRY_COMPARE(indexesOf(changes), (QVector<int>{0, 0}));
        QCOMPARE(keyboard.device().trace(), QStringList{"W 06 0+1"});
        QCOMPARE(keyboard.modeByte(0), quint8(0));

        const QVector<int> storedIndexes{2, 0};
        for (int profile : {0, 1}) {
            changes.clear();
            keyboard.device().clearTrace();
            m_profiles->setSelectedProfile(profile, false);
            const int index = storedIndexes[profile];
            QTRY_COMPARE(indexesOf(changes), (QVector<int>{index, index}));
            QCOMPARE(keyboard.device().trace(), QStringList{"W 06 0+1"});
            QCOMPARE(keyboard.modeByte(0), quint8(index));
        }
    }

    void transportListRule()
    {
        EvisionFeatureRig rig;
        const QList<std::any> nothingFirst{std::any(), std::any(rig.table.memory)};
        QVERIFY_EXCEPTION_THROWN(HwProfiles_Evision(rig.device.controller(), kThreeProfiles, nothingFirst),
                                 std::bad_any_cast);
        QVERIFY_EXCEPTION_THROWN(HwProfiles_Evision(rig.device.controller(), kThreeProfiles, {}), std::bad_any_cast);
    }

    void removedDeviceFreesTheFeatureAndItsEventMonitor()
    {
        std::weak_ptr<HwProfiles_Evision> profiles;
        std::weak_ptr<IEventsMonitor> monitor;
        {
            Keyboard keyboard;
            profiles = keyboard.profiles;
            monitor = keyboard.monitor;
            keyboard.rig.device.release();
            keyboard.profiles.reset();
            keyboard.monitor.reset();
            keyboard.uid.reset();
            QVERIFY(profiles.expired());
            QVERIFY(monitor.expired());
        }
    }

private:
    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ProfilesController> m_profiles;
};

QTEST_GUILESS_MAIN(tst_HwProfiles_Evision)
#include "tst_HwProfiles_Evision.moc"
