#include "L06-device-features/DeviceFeatures/DeviceSleepMode/DeviceSleepMode_Evision.h"

#include "L04-protocol/Evision/TableRig.h"
#include "Settings/IFeatureSettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "ThrownError.h"
#include "common/JsonSerialization.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDevice.h"
#include "features/FakeHwProfiles.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using Log::Severity;
using Refusal = Emu::EvisionTableDevice::Refusal;

namespace {

constexpr UniqueDeviceId kUid = 0x5137;
constexpr std::chrono::milliseconds kRetryDelay{60};
constexpr quint8 kModeWrite = 0x06;
constexpr quint8 kPlainMarker = 0x55;

QJsonObject config()
{
    return {{"sleepDelayMin", 30},      {"sleepDelayMax", 300},      {"hibernateDelayMin", 15},
            {"hibernateDelayMax", 300}, {"defaultSleepDelay", 30}, {"defaultHibernateDelay", 15}};
}

QJsonObject record(int sleepDelay, int hibernateDelay, bool sleepOn, bool hibernateOn)
{
    return {{"sleepDelay", sleepDelay},
            {"hibernateDelay", hibernateDelay},
            {"sleepModeEnabled", sleepOn},
            {"hibernateModeEnabled", hibernateOn}};
}

// What the common settings file keeps: the hashed envelope of one record.
QJsonValue storedSingle(const QJsonObject& content)
{
    const QJsonObject envelope{{"content", content}, {"version", 0}};
    return QJsonObject{{"hash", JsonSerialization::writeUInt32(JsonSerialization::envelopeHash(envelope))},
                       {"content", envelope}};
}

// One mode-table write as the device took it.
struct Write
{
    int offset;
    QByteArray bytes;
    quint8 byte7;
    quint16 checksum;
};

// A chip-vendor keyboard with the feature under test; profiles < 0: no
// hardware-profiles feature at all.
struct SleepRig
{
    explicit SleepRig(int profiles, int current = 0, QList<std::any> transports = {}, bool withMemory = true)
        : SleepRig(profiles, current, tableOptions(profiles), std::move(transports), withMemory)
    {
    }

    SleepRig(int profiles, int current, const Emu::EvisionTableDevice::Options& options,
             QList<std::any> transports = {}, bool withMemory = true)
        : table(options)
    {
        table.device.setTable(0x05, QByteArray(64 * qMax(profiles, 1), '\0'));
        uid = device.addIdentity();
        uid->setUid(kUid);
        if (profiles >= 0) {
            hwProfiles = device.add<FakeHwProfiles>(QJsonValue(), profiles);
            hwProfiles->setCurrentIndex(current);
        }
        if (withMemory)
            transports.append(std::any(table.memory));
        feature = device.add<DeviceSleepMode_Evision>(config(), transports);
        feature->setRetryDelay(kRetryDelay);
        device.complete();
    }

    static Emu::EvisionTableDevice::Options tableOptions(int profiles)
    {
        Emu::EvisionTableDevice::Options options;
        options.formRules = Emu::EvisionTableDevice::sleepTimerFormRules(profiles);
        return options;
    }

    bool start(int timeoutMs = 3000)
    {
        uid->setAvailable(true);
        if (hwProfiles)
            hwProfiles->setAvailable(true);
        return QTest::qWaitFor([this] { return feature->available(); }, timeoutMs);
    }

    QList<Write> writes() const
    {
        QList<Write> result;
        for (const auto& packet : table.device.packets()) {
            if (packet.command == kModeWrite)
                result.append({packet.offset, packet.payload, packet.offsetHigh, packet.checksum});
        }
        return result;
    }

    QByteArray mode(int offset) const { return table.device.table(0x05).mid(offset, 2); }

    TableRig table;
    FakeDevice device;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeHwProfiles> hwProfiles;
    std::shared_ptr<DeviceSleepMode_Evision> feature;
};

using Change = std::function<QFuture<bool>(DeviceSleepMode_Evision&)>;

} // namespace

Q_DECLARE_METATYPE(Change)

class tst_DeviceSleepMode_Evision : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_settings = std::make_unique<Store>(); }
    void cleanup() { m_settings.reset(); }

    // One change lands in every hardware-profile block, the block after the
    // active one first and the active one last; without profiles, once, with
    // the 0x55 marker of a 16-bit offset.
    void changeLandsInEveryBlockInOrder_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<int>("current");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("byte7");

        const Change sleep60 = [](DeviceSleepMode_Evision& f) { return f.setSleepDelay(60); };
        QTest::newRow("three profiles, current 1, sleep 60")
            << 3 << 1 << sleep60 << QList<int>{162, 34, 98} << QByteArray::fromHex("3C00") << 0;
        QTest::newRow("four profiles, current 3, hibernation off")
            << 4 << 3 << Change([](DeviceSleepMode_Evision& f) { return f.setHibernateModeEnabled(false); })
            << QList<int>{36, 100, 164, 228} << QByteArray::fromHex("E010") << 0;
        QTest::newRow("two profiles, current 0, hibernation 20 min")
            << 2 << 0 << Change([](DeviceSleepMode_Evision& f) { return f.setHibernateDelay(20); })
            << QList<int>{100, 36} << QByteArray::fromHex("1400") << 0;
        QTest::newRow("one profile") << 1 << 0 << sleep60 << QList<int>{34} << QByteArray::fromHex("3C00") << 0;
        QTest::newRow("no hardware profiles")
            << -1 << 0 << sleep60 << QList<int>{34} << QByteArray::fromHex("3C00") << int(kPlainMarker);
        QTest::newRow("sleep off writes 0")
            << -1 << 0 << Change([](DeviceSleepMode_Evision& f) { return f.setSleepModeEnabled(false); })
            << QList<int>{34} << QByteArray::fromHex("0000") << int(kPlainMarker);
        QTest::newRow("a delay beyond the dialog's range goes out as given")
            << -1 << 0 << Change([](DeviceSleepMode_Evision& f) { return f.setSleepDelay(1000); }) << QList<int>{34}
            << QByteArray::fromHex("E803") << int(kPlainMarker);
    }
    void changeLandsInEveryBlockInOrder()
    {
        QFETCH(int, profiles);
        QFETCH(int, current);
        QFETCH(Change, change);
        QFETCH(QList<int>, offsets);
        QFETCH(QByteArray, bytes);
        QFETCH(int, byte7);

        SleepRig rig(profiles, current);
        QVERIFY(rig.start());
        rig.table.device.clearTrace();
        QCOMPARE(outcomeOf(change(*rig.feature)), std::optional<bool>(true));

        const QList<Write> writes = rig.writes();
        QList<int> written;
        for (const Write& write : writes) {
            written << write.offset;
            QCOMPARE(write.bytes, bytes);
            QCOMPARE(int(write.byte7), byte7);
            QCOMPARE(write.checksum, quint16(0)); // the plain form: this keyboard takes no checksums
            QCOMPARE(rig.mode(write.offset), bytes);
        }
        QCOMPARE(written, offsets);
    }

    void firstStartWritesTheDefaultsIntoEveryBlock()
    {
        SleepRig rig(3, 2);
        QSignalSpy sleepDelay(rig.feature.get(), &IDeviceSleepMode::sleepDelayChanged);
        QVERIFY(rig.start());
        QList<int> written;
        for (const Write& write : rig.writes())
            written << write.offset;
        QCOMPARE(written, (QList<int>{34, 98, 162, 36, 100, 164}));
        for (int block = 0; block < 3; ++block) {
            QCOMPARE(rig.mode(64 * block + 34), QByteArray::fromHex("1E00"));
            QCOMPARE(rig.mode(64 * block + 36), QByteArray::fromHex("0F00"));
        }
        QCOMPARE(rig.feature->sleepDelay(), 30);
        QVERIFY(rig.feature->sleepModeEnabled() && rig.feature->hibernateModeEnabled());
        QCOMPARE(sleepDelay.count(), 0);
    }

    void equalValueWritesAndAnnouncesNothing()
    {
        SleepRig rig(-1);
        QVERIFY(rig.start());
        rig.table.device.clearTrace();
        QSignalSpy sleepOn(rig.feature.get(), &IDeviceSleepMode::sleepModeEnabledChanged);
        QSignalSpy delay(rig.feature.get(), &IDeviceSleepMode::hibernateDelayChanged);
        for (QFuture<bool> same : {rig.feature->setSleepModeEnabled(true), rig.feature->setHibernateDelay(15)}) {
            QVERIFY(same.isFinished());
            QCOMPARE(same.result(), true);
        }
        QVERIFY(rig.writes().isEmpty());
        QCOMPARE(sleepOn.count() + delay.count(), 0);
    }

    // The switch never erases the delay: switched off the device gets 0, the
    // store keeps the delay, and switching on again writes it.
    void switchKeepsTheDelay()
    {
        SleepRig rig(4, 2);
        QVERIFY(rig.start());
        QCOMPARE(outcomeOf(rig.feature->setSleepModeEnabled(false)), std::optional<bool>(true));
        QCOMPARE(outcomeOf(rig.feature->setSleepDelay(90)), std::optional<bool>(true));
        QCOMPARE(rig.mode(34), QByteArray::fromHex("0000"));
        QCOMPARE(rig.feature->sleepDelay(), 90);

        rig.table.device.clearTrace();
        QCOMPARE(outcomeOf(rig.feature->setSleepModeEnabled(true)), std::optional<bool>(true));
        for (int block = 0; block < 4; ++block)
            QCOMPARE(rig.mode(64 * block + 34), QByteArray::fromHex("5A00"));
        QCOMPARE(rig.writes().size(), 4); // the other timer is not written again

        // One record per hardware profile; only the first changes, whatever profile is active.
        const QJsonObject stored = m_settings->load().toObject();
        const QJsonArray records = stored.value("content").toObject().value("content").toArray();
        QCOMPARE(records.size(), 4);
        QCOMPARE(records.at(0).toObject().value("content").toObject(), record(90, 15, true, true));
        for (int i = 1; i < 4; ++i)
            QCOMPARE(records.at(i).toObject().value("content").toObject(), record(30, 15, true, true));
    }

    // The reload announces only what differs from what the feature held.
    void initialisationAnnouncesOnlyReloadedChanges()
    {
        m_settings->store(storedSingle(record(30, 15, true, false)));
        SleepRig rig(-1);
        QSignalSpy sleepDelay(rig.feature.get(), &IDeviceSleepMode::sleepDelayChanged);
        QSignalSpy sleepOn(rig.feature.get(), &IDeviceSleepMode::sleepModeEnabledChanged);
        QSignalSpy hibernateDelay(rig.feature.get(), &IDeviceSleepMode::hibernateDelayChanged);
        QSignalSpy hibernateOn(rig.feature.get(), &IDeviceSleepMode::hibernateModeEnabledChanged);
        QVERIFY(rig.start());
        QCOMPARE(hibernateOn.count(), 1);
        QCOMPARE(hibernateOn.at(0).at(0).toBool(), false);
        QCOMPARE(sleepDelay.count() + sleepOn.count() + hibernateDelay.count(), 0);
        QCOMPARE(rig.mode(36), QByteArray::fromHex("E010"));
    }

    // A block the keyboard refused makes the change and the initialisation
    // fail, so the initialisation tries again instead of reporting timers it
    // never set. Here the firmware refuses the plain form in block 1 only.
    void refusedBlockFailsAndInitialisationRetries()
    {
        Log::LogCapture capture;
        Emu::EvisionTableDevice::Options options = SleepRig::tableOptions(3);
        options.formRules[1].checksum = true;
        SleepRig rig(3, 0, options);
        QVERIFY(!rig.start(1500));
        QVERIFY(capture.contains(Severity::Error, "Failed to initialize DeviceSleepMode_Evision: "));
        QTRY_VERIFY(capture.count("Going to retry...") >= 2); // and again, for as long as it fails
        QCOMPARE(rig.mode(34), QByteArray::fromHex("1E00")); // the blocks it took
        QCOMPARE(rig.mode(128 + 36), QByteArray::fromHex("0F00"));
        QCOMPARE(rig.mode(64 + 34), QByteArray::fromHex("0000"));

        QCOMPARE(outcomeOf(rig.feature->setSleepDelay(45)), std::optional<bool>(false));
        QCOMPARE(rig.feature->sleepDelay(), 45); // kept for the next initialisation
        QCOMPARE(rig.mode(34), QByteArray::fromHex("2D00"));
        QVERIFY(capture.contains(Severity::Error, "DeviceSleepMode_Evision::writeDelay"));
    }

    // A change the keyboard did not take, in one block, leaves the program
    // showing timers the keyboard does not hold: the setter reports the failure
    // and the timers are written again until the keyboard takes them.
    void changeNotTakenIsWrittenAgain()
    {
        SleepRig rig(3, 1);
        QVERIFY(rig.start());
        rig.table.device.refuseNext(kModeWrite, 2, Refusal::NoReply); // a write and its one more attempt
        QCOMPARE(outcomeOf(rig.feature->setSleepModeEnabled(false)), std::optional<bool>(false));
        QVERIFY(!rig.feature->sleepModeEnabled());
        for (int block = 0; block < 3; ++block)
            QTRY_COMPARE(rig.mode(64 * block + 34), QByteArray::fromHex("0000"));
        QTRY_VERIFY(rig.feature->available());
    }

    void configWithoutADefaultIsRefused()
    {
        QJsonObject incomplete = config();
        incomplete.remove("defaultHibernateDelay");
        QCOMPARE(TestSupport::thrownBy([&] { DeviceSleepMode_Evision(std::weak_ptr<DeviceController>(), incomplete, {}); }),
                 TestSupport::kIntegrityCheckFailed);
        QJsonObject huge = config();
        huge["sleepDelayMax"] = 1e12;
        QCOMPARE(TestSupport::thrownBy([&] { DeviceSleepMode_Evision(std::weak_ptr<DeviceController>(), huge, {}); }),
                 TestSupport::kOutOfRange);
    }

    void withoutTableMemoryItStaysUnavailable()
    {
        Log::LogCapture capture;
        SleepRig rig(-1, 0, {}, false);
        QVERIFY(!rig.start(300));
        QCOMPARE(capture.count("No suitable transport found for Evision::IMemory"), 1);
        QCOMPARE(outcomeOf(rig.feature->setSleepDelay(60)), std::optional<bool>());
        QVERIFY(rig.table.device.packets().isEmpty());
    }

private:
    struct Store
    {
        SettingsTestFolder folder;
        Settings settings{std::chrono::hours(1)};

        QJsonValue load() { return settings.loadPerDevice(kUid, Settings::Category::SleepMode); }
        void store(const QJsonValue& value) { settings.savePerDevice(kUid, Settings::Category::SleepMode, value); }
    };
    std::unique_ptr<Store> m_settings;
};

QTEST_GUILESS_MAIN(tst_DeviceSleepMode_Evision)
#include "tst_DeviceSleepMode_Evision.moc"
