// The gaming-brand hardware profiles against the emulated mouse: the index of the
// software profile written and confirmed, series of attempts, the mouse's own
// switches, and the dependencies that decide when the feature works.

#include "BraskFeatureRig.h"

#include "L04-protocol/Common/LateReplies.h"
#include "hid/LateReplyFaults.h"
#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"
#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Brask.h"
#include "L06-device-features/DeviceFeatures/HwProfiles/HwProfiles_Brask.h"
#include "Profiles/ProfilesController.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakePairingDongle.h"
#include "features/FakePairingWireless.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

constexpr UniqueDeviceId kUid = 0x4242;
const QJsonObject kConfig{{"profilesCount", 5}};

QByteArray selectOf(int index)
{
    return QByteArray::fromHex("A061010000") + char(index);
}

const QByteArray kRead = QByteArray::fromHex("A062010000");

// The mouse with identity, event monitor and hardware profiles over one software
// profiles store. Extra features (pairing, connection mode) are added by the test
// through `before`, ahead of the hardware profiles.
struct ProfilesRig : BraskFeatureRig
{
    explicit ProfilesRig(const std::function<void(ProfilesRig&)>& before = {})
    {
        uid = device.addIdentity();
        uid->setUid(kUid);
        info = std::static_pointer_cast<FakeDeviceInfo>(device.controller()->getFeature("IDeviceInfo"));
        info->setAvailable(true);
        monitor = device.add<EventsMonitor_Brask>(QJsonValue(), transports());
        if (before)
            before(*this);
        hw = device.add<HwProfiles_Brask>(kConfig, transports());
        hw->setAttemptDelay(30ms);
        hw->setRetryDelay(30ms);
    }

    void start()
    {
        device.complete();
        uid->setAvailable(true);
    }

    // The index the selected software profile holds; -1 when it holds none.
    int storedIndex() const
    {
        const QJsonValue stored = profiles.loadPerDevice(kUid, Settings::Category::HwProfiles);
        if (stored.isUndefined())
            return -1;
        HwProfiles_BraskSettings settings;
        JsonSerialization::readVersioned(stored, settings, true);
        return settings.currentIndex;
    }

    // The next request that matches is taken and its answer formed; once the
    // host is back in its event loop, as a user would be, the profile button
    // selects `index`, and then the answer goes out.
    void pressInsideRequest(int index, FakeHid::EmulatedInterface::Matcher matches)
    {
        Emu::BraskDevice& emulated = rig.device;
        emulated.holdReplies(std::move(matches), [this, &emulated, index] {
            QMetaObject::invokeMethod(
                hw.get(),
                [this, &emulated, index] {
                    mouse.switchProfileOnDevice(index);
                    emulated.releaseHeld();
                },
                Qt::QueuedConnection);
        });
    }

    void store(int index)
    {
        profiles.savePerDevice(kUid, Settings::Category::HwProfiles,
                               JsonSerialization::writeVersioned(HwProfiles_BraskSettings{index}, true));
    }

    SettingsTestFolder folder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeDeviceInfo> info;
    std::shared_ptr<EventsMonitor_Brask> monitor;
    std::shared_ptr<HwProfiles_Brask> hw;
};

QList<int> ints(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& arguments : spy)
        values.append(arguments.first().toInt());
    return values;
}

} // namespace

namespace {

bool isIndexRead(const QByteArray& report)
{
    return quint8(report.at(1)) == HwProfiles_Brask::kReadCommand;
}

} // namespace

class tst_HwProfiles_Brask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BraskDeviceMode::registerMetaTypes(); }

    void namesAndConstruction()
    {
        ProfilesRig rig;
        QCOMPARE(rig.hw->names(), (QStringList{"IHwProfiles", "HwProfiles_Brask"}));
        QCOMPARE(rig.hw->profilesCount(), 5);
        QCOMPARE(rig.hw->settingsCategory(), Settings::Category::HwProfiles);
        QVERIFY(!rig.hw->settings());
        QVERIFY_EXCEPTION_THROWN(HwProfiles_Brask({}, kConfig, {}), std::bad_any_cast);
    }

    // A software profile that never stored an index has the mouse on profile 0;
    // a select is written, read back, announced and kept in the software profile.
    void selectIsConfirmedAndStored()
    {
        ProfilesRig rig;
        rig.mouse.setActiveProfile(4);
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        QCOMPARE(rig.mouse.activeProfile(), 0);
        QCOMPARE(rig.requests(0x61).first().left(6), selectOf(0));
        QCOMPARE(rig.requests(0x62).first().left(5), kRead);

        QSignalSpy changes(rig.hw.get(), &IHwProfiles::currentIndexChanged);
        QSignalSpy progress(rig.hw.get(), &IHwProfiles::indexUpdateInProgressChanged);
        const int selects = rig.mouse.selects();
        QCOMPARE(TestSupport::outcomeOf(rig.hw->setCurrentIndex(2)), std::optional<bool>(true));
        QCOMPARE(rig.mouse.selects(), selects + 1);
        QCOMPARE(rig.requests(0x61).last().left(6), selectOf(2));
        QCOMPARE(ints(changes), QList<int>{2});
        QCOMPARE(progress.size(), 2);
        QCOMPARE(progress.at(0).first().toBool(), true);
        QCOMPARE(progress.at(1).first().toBool(), false);
        QCOMPARE(rig.hw->currentIndex(), 2);
        QCOMPARE(rig.storedIndex(), 2);

        // The index already wanted: true at once, nothing sent.
        const QFuture<bool> again = rig.hw->setCurrentIndex(2);
        QVERIFY(again.isFinished());
        QCOMPARE(again.result(), true);
        TestSupport::spinFor(50);
        QCOMPARE(rig.mouse.selects(), selects + 1);
    }

    // A mouse that keeps its own profile: three selects, then false with one error.
    void refusedSelectFailsAfterThreeAttemptsAndTheMouseIsFollowed()
    {
        ProfilesRig rig;
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        rig.mouse.setAcceptsSelect(false);
        Log::LogCapture capture;

        const int selects = rig.mouse.selects();
        QCOMPARE(TestSupport::outcomeOf(rig.hw->setCurrentIndex(3)), std::optional<bool>(false));
        QCOMPARE(rig.mouse.selects(), selects + HwProfiles_Brask::kAttemptsPerSeries);
        QCOMPARE(capture.count("[HwProfiles_Brask::implSetProfileIndexRetrying, Failed]"), 1);
        QVERIFY(!rig.hw->indexUpdateInProgress());
        // The program follows the profile the mouse holds.
        QTRY_COMPARE(rig.hw->currentIndex(), 0);
        QCOMPARE(rig.storedIndex(), 0);
        QCOMPARE(rig.mouse.activeProfile(), 0);
    }

    // The read of the index after the mouse's own switch is lost: it is read again.
    void failedReadAfterTheMousesSwitchIsReadAgain()
    {
        ProfilesRig rig;
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        rig.rig.device.injectFault(FakeHid::Fault::LoseRequest, 1,
                                   [](const QByteArray& report) { return quint8(report.at(1)) == HwProfiles_Brask::kReadCommand; });
        rig.mouse.switchProfileOnDevice(1);
        QTRY_COMPARE(rig.rig.device.lostRequests(), 1);
        QTRY_COMPARE(rig.hw->currentIndex(), 1);
        QCOMPARE(rig.storedIndex(), 1);
    }

    // An initialisation whose series fails is tried again until the mouse takes the index.
    void failedInitialisationIsRetried()
    {
        ProfilesRig rig;
        rig.store(2);
        rig.mouse.setAcceptsSelect(false);
        Log::LogCapture capture;
        rig.start();
        QTRY_VERIFY(capture.contains(Log::Severity::Error,
                                     "Failed to initialize HwProfiles_Brask: [HwProfiles_Brask::initialize, Result is negative]"));
        QTRY_VERIFY(capture.contains(Log::Severity::Error, "Going to retry..."));
        QVERIFY(!rig.hw->available());

        rig.mouse.setAcceptsSelect(true);
        QTRY_VERIFY(rig.hw->available());
        QCOMPARE(rig.mouse.activeProfile(), 2);
        QVERIFY(!rig.hw->indexUpdateInProgress());
    }

    // A second select while one is in flight cancels the first series; the
    // newer decides, also when it asks for the profile the first one leaves:
    // the mouse may already run the first one's.
    void newerSeriesCancelsThePendingOne_data()
    {
        QTest::addColumn<int>("second");
        QTest::newRow("another profile") << 2;
        QTest::newRow("back to the profile left") << 0;
    }

    void newerSeriesCancelsThePendingOne()
    {
        QFETCH(int, second);
        ProfilesRig rig;
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        QSignalSpy changes(rig.hw.get(), &IHwProfiles::currentIndexChanged);

        const QFuture<bool> first = rig.hw->setCurrentIndex(1);
        const QFuture<bool> newer = rig.hw->setCurrentIndex(second);
        QCOMPARE(TestSupport::outcomeOf(newer), std::optional<bool>(true));
        QVERIFY(TestSupport::waitForFinished(first));
        QVERIFY(first.isCanceled());
        TestSupport::spinFor(100);
        QCOMPARE(ints(changes), QList<int>{second});
        QCOMPARE(rig.storedIndex(), second);
        QCOMPARE(rig.mouse.activeProfile(), second);
        QCOMPARE(rig.hw->currentIndex(), second);
        QVERIFY(!rig.hw->indexUpdateInProgress());
    }

    // The user switches on the mouse: the program follows and the software profile remembers.
    void followsTheMouse()
    {
        ProfilesRig rig;
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        QSignalSpy changes(rig.hw.get(), &IHwProfiles::currentIndexChanged);

        rig.mouse.switchProfileOnDevice(3);
        QTRY_COMPARE(ints(changes), QList<int>{3});
        QCOMPARE(rig.hw->currentIndex(), 3);
        QCOMPARE(rig.storedIndex(), 3);

        // A switch notice for the index already kept changes nothing: two reads agree on it.
        const int reads = rig.requests(0x62).size();
        rig.mouse.switchProfileOnDevice(3);
        QTRY_COMPARE(rig.requests(0x62).size(), reads + 2);
        TestSupport::spinFor(50);
        QCOMPARE(changes.size(), 1);
    }

    // A profile button pressed on the mouse just after it took the program's
    // select: the check read finds the mouse's choice, the newer one. It stays,
    // and the program follows it instead of selecting its index again.
    void buttonPressedAfterTheSelectWins()
    {
        ProfilesRig rig;
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        Emu::BraskDevice& device = rig.rig.device;
        const int selects = rig.mouse.selects();

        device.holdReplies([](const QByteArray& report) { return quint8(report.at(1)) == HwProfiles_Brask::kSelectCommand; });
        const QFuture<bool> select = rig.hw->setCurrentIndex(2);
        QTRY_COMPARE(device.heldRequests(), 1);
        QCOMPARE(rig.mouse.activeProfile(), 2);
        rig.mouse.switchProfileOnDevice(1);
        device.releaseHeld();

        QCOMPARE(TestSupport::outcomeOf(select), std::optional<bool>(false));
        QTRY_COMPARE(rig.hw->currentIndex(), 1);
        QVERIFY(!rig.hw->indexUpdateInProgress());
        QCOMPARE(rig.mouse.selects(), selects + 1);
        QCOMPARE(rig.mouse.activeProfile(), 1);
        QCOMPARE(rig.storedIndex(), 1);
    }

    // Two presses of the profile button around a slow reply. The read after the
    // first press times out and its reply comes late, just before the reply to
    // the read made again; the second press lands while the mouse holds that
    // one's answer. Each read takes its own reply: the program ends on the
    // mouse's last choice.
    void lateReplyIsNotTakenAsTheNextRead()
    {
        ProfilesRig rig;
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        Emu::BraskDevice& device = rig.rig.device;
        device.injectFault(FakeHid::Fault::DelayReplyUntilLike, 1, isIndexRead);
        int reads = 0;
        rig.pressInsideRequest(0, [&reads](const QByteArray& report) { return isIndexRead(report) && ++reads == 2; });

        rig.mouse.switchProfileOnDevice(2);
        // Three reads at least: a slow machine may read once more after a time-out.
        QTRY_VERIFY(rig.requests(HwProfiles_Brask::kReadCommand).size() >= 3);
        QCOMPARE(device.delayedReplies(), 0);
        QTRY_COMPARE(rig.hw->currentIndex(), 0);
        TestSupport::spinFor(100);
        QCOMPARE(rig.hw->currentIndex(), 0);
        QCOMPARE(rig.storedIndex(), 0);
        QCOMPARE(rig.mouse.activeProfile(), 0);
    }

    // The mouse answers the read after a press twice, and the second press's
    // read takes the copy: the same bytes as a fresh answer. The index is
    // followed once two reads in a row agree.
    void aReadAnsweredTwiceDoesNotHideTheNextPress()
    {
        ProfilesRig rig;
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        Emu::BraskDevice& device = rig.rig.device;
        device.injectFault(FakeHid::Fault::DuplicateReply, 1, isIndexRead);
        rig.pressInsideRequest(2, isIndexRead); // pressed again before the answers came

        rig.mouse.switchProfileOnDevice(1);
        QTRY_COMPARE(rig.hw->currentIndex(), 2);
        TestSupport::spinFor(100);
        QCOMPARE(rig.hw->currentIndex(), 2);
        QCOMPARE(rig.storedIndex(), 2);
        QCOMPARE(rig.mouse.activeProfile(), 2);
    }

    // The mouse switches to profile 1 and the answer to the read of it reaches a
    // later index read, once the user picked profile 0 again or the mouse went
    // back to it by itself. The program keeps profile 0, as the mouse runs it.
    void aLateOrDoubledIndexAnswerDecidesNothing_data()
    {
        FakeHid::addLateOrDoubledReplyRows();
    }

    void aLateOrDoubledIndexAnswerDecidesNothing()
    {
        QFETCH(FakeHid::Fault, fault);
        constexpr int kOwedReplies = 1;
        // More replies than the reads of the switch and the user's select give before the late one may go.
        constexpr int kLongDelay = 8;
        LateReplies::setOwedForTesting(kOwedReplies);
        ProfilesRig rig;
        LateReplies::setOwedForTesting(LateReplies::kOwedReplies);
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        QCOMPARE(rig.hw->currentIndex(), 0);
        Emu::BraskDevice& device = rig.rig.device;
        Log::LogCapture log;
        device.setLongDelay(kLongDelay);
        if (fault == FakeHid::Fault::DuplicateReply)
            device.holdReplies(isIndexRead, 1);
        device.injectFault(fault, 1, isIndexRead);

        rig.mouse.switchProfileOnDevice(1);
        if (fault == FakeHid::Fault::DuplicateReply) {
            // Both answers ("1") come once the mouse is back on 0 and the read of that switch waits.
            QTRY_COMPARE(device.heldRequests(), 1);
            rig.mouse.switchProfileOnDevice(0);
            device.releaseHeld();
        } else {
            QTRY_VERIFY(log.contains("Failed to load HwProfiles_Brask profile index"));
            QTRY_COMPARE(rig.hw->currentIndex(), 1);
            QCOMPARE(TestSupport::outcomeOf(rig.hw->setCurrentIndex(0)), std::optional<bool>(true));
            for (int k = 0; k <= kLongDelay; ++k)
                QVERIFY(TestSupport::outcomeOf(rig.rig.queue->getData(BraskDeviceMode::kStatusCommand, {}, {})));
            rig.mouse.switchProfileOnDevice(0); // on 0, the mouse reports again: the late "1" comes first
        }
        QTRY_COMPARE(device.delayedReplies(), 0);
        TestSupport::spinFor(8 * BraskRig::kTimeoutMs); // every read the reports set off has ended
        QCOMPARE(rig.hw->currentIndex(), 0);
        QCOMPARE(rig.storedIndex(), 0);
        QCOMPARE(rig.mouse.activeProfile(), 0);
    }

    void aPressInsideTheCheckReadIsFollowed_data()
    {
        QTest::addColumn<bool>("initialising");
        QTest::newRow("while the feature starts") << true;
        QTest::newRow("while the user's select runs") << false;
    }

    // The mouse takes the check read of a select and forms its answer, the
    // profile button is pressed, and the answer (the selected index) comes after
    // the press's notice: it may predate the press, so it never decides the
    // index. Also while the feature starts, as when the mouse comes back.
    void aPressInsideTheCheckReadIsFollowed()
    {
        QFETCH(bool, initialising);
        ProfilesRig rig;
        rig.store(2);
        if (initialising) {
            rig.pressInsideRequest(1, isIndexRead);
            rig.start();
        } else {
            rig.start();
            QTRY_VERIFY(rig.hw->available());
            rig.pressInsideRequest(1, isIndexRead);
            rig.hw->setCurrentIndex(3);
        }

        QTRY_COMPARE(rig.mouse.activeProfile(), 1);
        QTRY_VERIFY(rig.hw->available());
        QTRY_COMPARE(rig.hw->currentIndex(), 1);
        TestSupport::spinFor(100);
        QCOMPARE(rig.hw->currentIndex(), 1);
        QCOMPARE(rig.storedIndex(), 1);
        QCOMPARE(rig.mouse.activeProfile(), 1);
        QVERIFY(!rig.hw->indexUpdateInProgress());
    }

    void badReadAfterSwitchKeepsTheIndex_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("5 bytes") << QByteArray::fromHex("A162010000") << "Too small buffer";
        QTest::newRow("index 5 of 5") << QByteArray::fromHex("A16201000005") << "Too large profile index!";
        QTest::newRow("no reply") << QByteArray() << "Error: [HwProfiles_Brask::implGetProfileIndex, ConfirmationTimeout]";
    }

    void badReadAfterSwitchKeepsTheIndex()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        ProfilesRig rig;
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        QSignalSpy changes(rig.hw.get(), &IHwProfiles::currentIndexChanged);
        Emu::BraskDevice& device = rig.rig.device;
        device.setCommandHandler(0x62, [&device, reply](const QByteArray&) -> std::optional<QByteArray> {
            if (!reply.isEmpty())
                device.sendInput(reply);
            return std::nullopt;
        });
        Log::LogCapture capture;

        rig.mouse.switchProfileOnDevice(1);
        QTRY_VERIFY(capture.contains(Log::Severity::Error, "Failed to load HwProfiles_Brask profile index: "));
        QVERIFY2(capture.contains(Log::Severity::Error, error), qPrintable(capture.messages().join('\n')));
        QVERIFY(changes.isEmpty());
        QCOMPARE(rig.hw->currentIndex(), 0);
        QCOMPARE(rig.storedIndex(), 0);
    }

    // Each software profile brings its own index to the mouse; one that never stored any brings 0.
    void softwareProfileSwitchWritesItsIndex()
    {
        ProfilesRig rig;
        rig.profiles.createProfile(ProfileInfo{QStringLiteral("Second"), QStringLiteral("qrc:/profile.png"), {}, true});
        rig.profiles.setSelectedProfile(0, false);
        rig.store(2);
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        QCOMPARE(rig.mouse.activeProfile(), 2);

        QSignalSpy changes(rig.hw.get(), &IHwProfiles::currentIndexChanged);
        rig.profiles.setSelectedProfile(1, false);
        QTRY_COMPARE(rig.mouse.activeProfile(), 0);
        QTRY_VERIFY(changes.contains(QVariantList{0}));
        QCOMPARE(rig.hw->currentIndex(), 0);

        rig.profiles.setSelectedProfile(0, false);
        QTRY_COMPARE(rig.mouse.activeProfile(), 2);
        QTRY_COMPARE(rig.hw->currentIndex(), 2);
    }

    // An index the mouse does not have is never sent: profile 0 is written instead.
    void outOfRangeIndexFallsBackToZero()
    {
        ProfilesRig rig;
        rig.store(7);
        rig.mouse.setActiveProfile(3);
        Log::LogCapture capture;
        rig.start();
        QTRY_VERIFY(rig.hw->available());
        QVERIFY(capture.contains(Log::Severity::Error, "Profile index is out of valid range!"));
        QVERIFY(capture.contains(Log::Severity::Error, "Resetting profile index to 0"));
        QCOMPARE(rig.mouse.activeProfile(), 0);
        QCOMPARE(rig.storedIndex(), 0);

        QCOMPARE(TestSupport::outcomeOf(rig.hw->setCurrentIndex(2)), std::optional<bool>(true));
        QCOMPARE(TestSupport::outcomeOf(rig.hw->setCurrentIndex(9)), std::optional<bool>(false));
        QCOMPARE(TestSupport::outcomeOf(rig.hw->setCurrentIndex(-1)), std::optional<bool>(false));
        QCOMPARE(rig.mouse.activeProfile(), 0);
        for (const QByteArray& select : rig.requests(0x61))
            QVERIFY(quint8(select.at(HwProfiles_Brask::kIndexByte)) < 5);
    }

    // The wireless mouse works only on its cable: while it reports USB.
    void wirelessMouseNeedsUsbMode()
    {
        std::shared_ptr<BraskDeviceMode> mode;
        ProfilesRig rig([&mode](ProfilesRig& r) {
            auto pairing = r.device.add<FakePairingWireless>();
            pairing->setAvailable(true);
            mode = r.device.add<BraskDeviceMode>(QJsonValue(), r.transports());
            mode->setPollInterval(20ms);
        });
        rig.mouse.setMode(Emu::BraskMouseFirmware::kWifi);
        rig.start();
        QTRY_COMPARE(mode->currentMode(), BraskDeviceMode::DeviceMode::Wifi);
        TestSupport::spinFor(100);
        QVERIFY(!rig.hw->available());
        QCOMPARE(rig.mouse.selects(), 0);

        rig.mouse.setMode(Emu::BraskMouseFirmware::kUsb);
        QTRY_VERIFY(rig.hw->available());
        rig.mouse.setMode(Emu::BraskMouseFirmware::kBluetooth);
        QTRY_VERIFY(!rig.hw->available());
    }

    // On the dongle the feature works while the partner is connected.
    void dongleNeedsItsPartner()
    {
        std::shared_ptr<FakePairingDongle> pairing;
        ProfilesRig rig([&pairing](ProfilesRig& r) {
            pairing = r.device.add<FakePairingDongle>();
            pairing->setAvailable(true);
        });
        rig.start();
        TestSupport::spinFor(100);
        QVERIFY(!rig.hw->available());

        pairing->setIsConnected(true);
        QTRY_VERIFY(rig.hw->available());
        pairing->setIsConnected(false);
        QVERIFY(!rig.hw->available());
        // Back again: initialised anew, the software profile's index written again.
        const int selects = rig.mouse.selects();
        pairing->setIsConnected(true);
        QTRY_VERIFY(rig.hw->available());
        QCOMPARE(rig.mouse.selects(), selects + 1);
    }

    // Removing the device frees the pair, although one holds the other.
    void releasedDeviceFreesProfilesAndMonitor()
    {
        std::weak_ptr<HwProfiles_Brask> hw;
        std::weak_ptr<EventsMonitor_Brask> monitor;
        {
            ProfilesRig rig;
            rig.start();
            QTRY_VERIFY(rig.hw->available());
            hw = rig.hw;
            monitor = rig.monitor;
            rig.hw.reset();
            rig.monitor.reset();
            rig.uid.reset();
            rig.info.reset();
            rig.device.release();
            QVERIFY(hw.expired());
            QVERIFY(monitor.expired());
        }
    }
};

QTEST_GUILESS_MAIN(tst_HwProfiles_Brask)
#include "tst_HwProfiles_Brask.moc"
