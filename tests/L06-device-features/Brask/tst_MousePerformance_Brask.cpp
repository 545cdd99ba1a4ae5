// The gaming-brand mouse performance against the emulated mouse: the three
// commands of an initialisation per hardware profile, the setters, the stored
// versions, the DPI record's slots, and a mouse that does not answer.

#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Brask.h"

#include "../BraskFeatureRig.h"
#include "L06-device-features/DeviceFeatures/MousePerformance/MouseSettings_v0_3_6.h"
#include "Profiles/ProfilesController.h"
#include "Settings/IFeatureSettings.h"
#include "Settings/Settings.h"
#include "Settings/SettingsTestFolder.h"
#include "common/JsonSerializationVersioned.h"
#include "features/FakeDeviceInfo.h"
#include "features/FakeEventsMonitor.h"
#include "features/FakeHwProfiles.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Refusal = Emu::BraskMouseFirmware::Refusal;

namespace {

constexpr UniqueDeviceId kUid = 0xB7B7;

QJsonObject config(int slotCount = 5)
{
    return {{"dpiFormula", "Brask"}, {"dpiSlotCount", slotCount}, {"dpiMin", 100}, {"dpiMax", 12000},
            {"dpiStep", 100},        {"dpiIndication", "No"}, {"pollingRates", QJsonArray{125, 250, 500, 1000}},
            {"debounceTimeMax", 20}};
}

const QByteArray kDefaultRecord = QByteArray::fromHex("0304000800" "0c00100020" "00");

// The mouse with identity, event monitor and five hardware profiles over one software profiles store.
struct PerformanceRig : BraskFeatureRig
{
    explicit PerformanceRig(const QJsonObject& performanceConfig = config())
    {
        uid = device.addIdentity();
        uid->setUid(kUid);
        std::static_pointer_cast<FakeDeviceInfo>(device.controller()->getFeature("IDeviceInfo"))->setAvailable(true);
        monitor = device.add<FakeEventsMonitor>();
        monitor->setAvailable(true);
        hw = device.add<FakeHwProfiles>(QJsonValue(), 5);
        hw->setAvailable(true);
        feature = device.add<MousePerformance_Brask>(performanceConfig, transports());
        feature->setRetryDelay(40ms);
    }

    void start()
    {
        device.complete();
        uid->setAvailable(true);
    }

    // The payloads of one command in the order sent.
    QList<QByteArray> payloads(quint8 command, int size) const
    {
        QList<QByteArray> found;
        for (const QByteArray& report : requests(command))
            found.append(report.mid(2, size));
        return found;
    }

    // Stores one profile element (the others default) as the software profile keeps them.
    void store(const QJsonValue& element)
    {
        QJsonArray elements{element};
        for (int i = 1; i < 5; ++i)
            elements.append(JsonSerialization::write(MouseSettings_v0_3_6()));
        const QJsonObject envelope{{"content", elements}, {"version", 0}};
        profiles.savePerDevice(kUid, Settings::Category::MousePerfomance,
                               QJsonObject{{"hash", JsonSerialization::writeUInt32(JsonSerialization::envelopeHash(envelope))},
                                           {"content", envelope}});
    }

    SettingsTestFolder folder;
    Settings settings{std::chrono::hours(1)};
    ProfilesController profiles;
    std::shared_ptr<FakeDeviceUid> uid;
    std::shared_ptr<FakeEventsMonitor> monitor;
    std::shared_ptr<FakeHwProfiles> hw;
    std::shared_ptr<MousePerformance_Brask> feature;
};

QJsonObject element(int version, const QJsonObject& content)
{
    return {{"content", content}, {"version", version}};
}

QJsonObject dpiList(const QVector<int>& dpis)
{
    return QJsonObject{{"content", QJsonArray::fromVariantList([&] {
                            QVariantList list;
                            for (int dpi : dpis)
                                list << dpi;
                            return list;
                        }())},
                       {"version", 0}};
}

} // namespace

class tst_MousePerformance_Brask : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        PerformanceRig rig;
        QCOMPARE(rig.feature->names(), (QStringList{"IMousePerformance", "MousePerformance_Brask"}));
        QCOMPARE(rig.feature->dpiSlotLimit(), 5);
        QCOMPARE(rig.feature->settingsCategory(), Settings::Category::MousePerfomance);
        const auto flags = rig.feature->dependencyFlags();
        QVERIFY(flags.usesPairing && flags.usesHwProfiles && flags.usesEventsMonitor && flags.reinitOnProfileChange
                && flags.reinitOnHwProfileChange);
        QVERIFY_EXCEPTION_THROWN(MousePerformance_Brask({}, config(), {}), std::bad_any_cast);
        QVERIFY_EXCEPTION_THROWN(MousePerformance_Brask({}, config(), {QVariant()}), std::bad_any_cast);
        // The record has room for five slots: a sixth would never reach the mouse.
        QVERIFY_EXCEPTION_THROWN(MousePerformance_Brask({}, config(6), rig.transports()), std::invalid_argument);
    }

    // Nothing stored: the three commands in order, with the defaults; the
    // profile store grew to one element per hardware profile.
    void firstStartSendsTheThreeCommands()
    {
        PerformanceRig rig;
        QSignalSpy debounce(rig.feature.get(), &IMousePerformance::debounceTimeChanged);
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        QVERIFY(rig.feature->settings()->isArray());
        QCOMPARE(rig.rig.device.commands(), (QList<quint8>{0x4E, 0x40, 0x44}));
        QCOMPARE(rig.requests(0x4E).first().left(3), QByteArray::fromHex("A04E01"));
        QCOMPARE(rig.requests(0x40).first().left(3), QByteArray::fromHex("A04003"));
        QCOMPARE(rig.requests(0x44).first().left(13), QByteArray::fromHex("A044") + kDefaultRecord);
        const auto kept = rig.mouse.performance(0);
        QCOMPARE(kept.debounceTime, 1);
        QCOMPARE(kept.pollingRateIndex, 3);
        QCOMPARE(kept.dpiRecord, kDefaultRecord);
        QCOMPARE(debounce.size(), 0); // the values equal those before the reload
    }

    // Another hardware profile: its own element goes to the mouse; back again, the first one's.
    void hardwareProfileSwitchSendsThatProfile()
    {
        PerformanceRig rig;
        rig.start();
        QTRY_VERIFY(rig.feature->available());

        rig.mouse.setActiveProfile(2);
        rig.hw->setCurrentIndex(2);
        QTRY_COMPARE(rig.requests(0x44).size(), 2);
        QCOMPARE(rig.feature->settings()->isArray(), true);
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setDebounceTime(7)), std::optional<bool>(true));
        QCOMPARE(rig.mouse.performance(2).debounceTime, 7);

        QSignalSpy debounce(rig.feature.get(), &IMousePerformance::debounceTimeChanged);
        rig.mouse.setActiveProfile(0);
        rig.hw->setCurrentIndex(0);
        QTRY_COMPARE(rig.requests(0x44).size(), 3);
        QTRY_COMPARE(debounce.size(), 1);
        QCOMPARE(debounce.first().first().toInt(), 1);
        QCOMPARE(rig.payloads(0x4E, 1), (QList<QByteArray>{"\x01", "\x01", "\x07", "\x01"}));
        QCOMPARE(rig.mouse.performance(0).debounceTime, 1);
        QCOMPARE(rig.mouse.performance(2).debounceTime, 7);
    }

    void setters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("report"); // empty: nothing sent
        QTest::newRow("polling 125 Hz") << "pollingRateIndex" << QVariant(0) << QByteArray::fromHex("A04000");
        QTest::newRow("polling unchanged") << "pollingRateIndex" << QVariant(3) << QByteArray();
        QTest::newRow("debounce 20 ms") << "debounceTime" << QVariant(20) << QByteArray::fromHex("A04E14");
        QTest::newRow("active slot unchanged") << "selectedDpi" << QVariant(2) << QByteArray();
        QTest::newRow("active slot 5") << "selectedDpi" << QVariant(4)
                                        << QByteArray::fromHex("A044" "0504000800" "0c00100020" "00");
        QTest::newRow("slots") << "dpis" << QVariant::fromValue(QVector<int>{100, 800, 1200, 1600, 12000})
                               << QByteArray::fromHex("A044" "0301000800" "0c00100078" "00");
    }

    void setters()
    {
        QFETCH(QString, setter);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, report);
        PerformanceRig rig;
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        const int sent = rig.rig.device.commands().size();

        QFuture<bool> written;
        if (setter == "pollingRateIndex")
            written = rig.feature->setPollingRateIndex(value.toInt());
        else if (setter == "debounceTime")
            written = rig.feature->setDebounceTime(value.toInt());
        else if (setter == "selectedDpi")
            written = rig.feature->setSelectedDpi(value.toInt());
        else
            written = rig.feature->setDpis(value.value<QVector<int>>());
        QCOMPARE(TestSupport::outcomeOf(written), std::optional<bool>(true));
        if (report.isEmpty()) {
            QCOMPARE(rig.rig.device.commands().size(), sent);
            return;
        }
        QCOMPARE(rig.rig.device.commands().size(), sent + 1);
        QCOMPARE(rig.rig.device.outputReports().last().left(report.size()), report);
        // Kept in the software profile, in the element of the current hardware profile.
        const QJsonObject stored = rig.profiles.loadPerDevice(kUid, Settings::Category::MousePerfomance)
                                       .toObject()["content"].toObject()["content"].toArray().at(0)
                                       .toObject()["content"].toObject();
        if (setter == "dpis") {
            QCOMPARE(rig.feature->dpis(), value.value<QVector<int>>());
            QCOMPARE(stored["dpiSlots"].toObject()["content"].toArray().last().toInt(), 12000);
        } else {
            QCOMPARE(rig.feature->property(qPrintable(setter)).toInt(), value.toInt());
            QCOMPARE(stored[setter].toInt(), value.toInt());
        }
    }

    // What the software profile holds, by its version; and a list shorter than
    // the slots, whose missing slots take their defaults in the record.
    void storedVersions_data()
    {
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<QByteArray>("debounce");
        QTest::addColumn<QByteArray>("record");
        const QJsonObject content{{"pollingRateIndex", 1}, {"selectedDpi", 0}, {"dpiSlots", dpiList({500, 600, 700, 800, 900})}};
        QJsonObject withDebounce = content;
        withDebounce.insert("debounceTime", 9);
        QTest::newRow("version 0: no debounce time")
            << element(0, content) << QByteArray("\x01") << QByteArray::fromHex("0105000600" "0700080009" "00");
        QTest::newRow("version 1") << element(1, withDebounce) << QByteArray("\x09")
                                   << QByteArray::fromHex("0105000600" "0700080009" "00");
        QTest::newRow("version 2: unknown, defaults") << element(2, withDebounce) << QByteArray("\x01") << kDefaultRecord;
        QJsonObject shortList = withDebounce;
        shortList.insert("dpiSlots", dpiList({500, 600}));
        QTest::newRow("two slots stored") << element(1, shortList) << QByteArray("\x09")
                                          << QByteArray::fromHex("0105000600" "0c00100020" "00");
    }

    void storedVersions()
    {
        QFETCH(QJsonObject, stored);
        QFETCH(QByteArray, debounce);
        QFETCH(QByteArray, record);
        PerformanceRig rig;
        rig.store(stored);
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        QCOMPARE(rig.payloads(0x4E, 1), QList<QByteArray>{debounce});
        QCOMPARE(rig.payloads(0x44, 11), QList<QByteArray>{record});
        QCOMPARE(rig.feature->dpis().size(), 5);
    }

    // Three slots configured: the record's bytes of slots 4 and 5 stay 0.
    void fewerSlotsLeaveTheirBytesZero()
    {
        PerformanceRig rig(config(3));
        rig.start();
        QTRY_VERIFY(rig.feature->available());
        QCOMPARE(rig.payloads(0x44, 11), QList<QByteArray>{QByteArray::fromHex("0304000800" "0c00000000" "00")});
    }

    // An unanswered command fails the attempt, which is retried until the mouse answers.
    void unansweredCommandIsRetried()
    {
        PerformanceRig rig;
        rig.mouse.setRefusal(0x44, Refusal::Fail);
        rig.start();
        QTRY_VERIFY(rig.requests(0x44).size() >= 2);
        QVERIFY(!rig.feature->available());
        QCOMPARE(rig.feature->settings()->isArray(), true);
        rig.mouse.setRefusal(0x44, Refusal::None);
        QTRY_VERIFY_WITH_TIMEOUT(rig.feature->available(), 5000);
        QCOMPARE(rig.mouse.performance(0).dpiRecord, kDefaultRecord);

        // A failed setter keeps its value, and writes it again until the mouse takes it.
        rig.mouse.setRefusal(0x40, Refusal::Fail);
        QCOMPARE(TestSupport::outcomeOf(rig.feature->setPollingRateIndex(1)), std::optional<bool>(false));
        QCOMPARE(rig.feature->pollingRateIndex(), 1);
        rig.mouse.setRefusal(0x40, Refusal::None);
        QTRY_COMPARE(rig.mouse.performance(0).pollingRateIndex, 1);
    }
};

QTEST_GUILESS_MAIN(tst_MousePerformance_Brask)
#include "tst_MousePerformance_Brask.moc"
