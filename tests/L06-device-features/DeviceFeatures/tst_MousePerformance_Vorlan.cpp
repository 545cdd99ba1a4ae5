#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Vorlan.h"

#include "MouseRig.h"
#include "kits/log/LogPipeline.h"

#include <algorithm>

using namespace MouseTest;
using Log::Severity;

namespace {

using Rig = MouseRig<MousePerformance_Vorlan>;
constexpr auto kVorlan = Emu::EvisionTableDevice::Family::Vorlan;

const QJsonObject kConfig{{"dpiFormula", "Vorlan"}, {"dpiSlotCount", 4},   {"dpiMin", 200},
                          {"dpiMax", 6000},         {"dpiStep", 100},      {"dpiIndication", "No"},
                          {"canEnableHorizontalScroll", true}};

const QStringList kInitialWrites{"W 7f 0+8", "W 06 22+1", "W 06 38+1"};

QJsonObject content(int selectedDpi, const QVector<int>& dpis)
{
    return {{"selectedDpi", selectedDpi}, {"dpiSlots", dpiSlots(dpis)}};
}

QJsonValue storedSettings(int selectedDpi, const QVector<int>& dpis, bool horizontalScroll)
{
    QJsonObject value = content(selectedDpi, dpis);
    value.insert("horizontalScrollEnabled", horizontalScroll);
    return stored(value, 1);
}

bool allChecksummed(const QList<Emu::EvisionTableDevice::Packet>& packets)
{
    return std::all_of(packets.cbegin(), packets.cend(),
                       [](const Emu::EvisionTableDevice::Packet& packet) { return packet.checksumValid; });
}

} // namespace

class tst_MousePerformance_Vorlan : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_profiles = std::make_unique<Profiles>(); }
    void cleanup() { m_profiles.reset(); }

    // The mouse is set up without checksums in its protocol options; the feature checksums anyway.
    void firstStartWritesHeaderSlotAndScrolling()
    {
        Rig mouse(kConfig, kVorlan);
        QVERIFY(mouse.start());

        QCOMPARE(mouse.mouse().trace(), kInitialWrites);
        QVERIFY(allChecksummed(mouse.mouse().packets()));
        QCOMPARE(mouse.mouse().table(0x7F), QByteArray::fromHex("090013001D002700"));
        QCOMPARE(mouse.mode(22, 1), QByteArray(1, 0));
        QCOMPARE(mouse.mode(38, 1), QByteArray(1, 1));
        QCOMPARE(mouse.feature->dpis(), (QVector<int>{1000, 2000, 3000, 4000}));
    }

    void settersWriteOnlyChanges()
    {
        Rig mouse(kConfig, kVorlan);
        QVERIFY(mouse.start());
        mouse.mouse().clearTrace();
        QSignalSpy dpisChanged(mouse.feature.get(), &IMousePerformance::dpisChanged);
        QSignalSpy scrollChanged(mouse.feature.get(), &IMousePerformance::horizontalScrollEnabledChanged);

        QCOMPARE(outcomeOf(mouse.feature->setDpis({1000, 2000, 3000, 4000})), std::optional<bool>(true));
        QCOMPARE(outcomeOf(mouse.feature->setHorizontalScrollEnabled(true)), std::optional<bool>(true));
        QCOMPARE(outcomeOf(mouse.feature->setSelectedDpi(0)), std::optional<bool>(true));
        QVERIFY(mouse.mouse().trace().isEmpty());

        QCOMPARE(outcomeOf(mouse.feature->setDpis({1000, 2000, 4500, 4000})), std::optional<bool>(true));
        QCOMPARE(mouse.mouse().trace(), QStringList{"W 7f 0+8"});
        QCOMPARE(quint8(mouse.mouse().table(0x7F).at(4)), quint8(44));
        QCOMPARE(dpisChanged.count(), 1);

        QCOMPARE(outcomeOf(mouse.feature->setHorizontalScrollEnabled(false)), std::optional<bool>(true));
        QCOMPARE(outcomeOf(mouse.feature->setSelectedDpi(3)), std::optional<bool>(true));
        QCOMPARE(mouse.mode(38, 1), QByteArray(1, 0));
        QCOMPARE(mouse.mode(22, 1), QByteArray(1, 3));
        QCOMPARE(scrollChanged.count(), 1);
        QVERIFY(allChecksummed(mouse.mouse().packets()));
        QCOMPARE(m_profiles->load(), storedSettings(3, {1000, 2000, 4500, 4000}, false));
    }

    void unsupportedSettersRefuse()
    {
        Rig mouse(kConfig, kVorlan);
        QVERIFY(mouse.start());
        mouse.mouse().clearTrace();
        Log::LogCapture capture;
        const QFuture<bool> rate = mouse.feature->setPollingRateIndex(1);
        QVERIFY(rate.isFinished());
        QCOMPARE(rate.result(), false);
        QCOMPARE(mouse.feature->setDebounceTime(5).result(), false);
        QCOMPARE(capture.count("Not implemented/supported"), 2);
        QCOMPARE(mouse.feature->pollingRateIndex(), -1);
        QCOMPARE(mouse.feature->debounceTime(), -1);
        spinFor(30);
        QVERIFY(mouse.mouse().trace().isEmpty());
    }

    void slotChangedOnTheMouseIsReadBack()
    {
        Rig mouse(kConfig, kVorlan);
        QVERIFY(mouse.start());
        mouse.mouse().clearTrace();
        QSignalSpy selected(mouse.feature.get(), &IMousePerformance::selectedDpiChanged);
        Log::LogCapture capture;

        QByteArray mode = mouse.mouse().table(0x05);
        mode[22] = 3;
        mouse.mouse().setTable(0x05, mode);
        emit mouse.monitor->settingsChanged();
        QTRY_COMPARE(selected.count(), 1);

        QCOMPARE(mouse.feature->selectedDpi(), 3);
        QVERIFY(capture.contains(Severity::Debug, "Selected DPI: 3"));
        QCOMPARE(mouse.mouse().trace(), (QStringList{"R 05 22+1", "R 05 22+2"})); // two reads agree
        QVERIFY(allChecksummed(mouse.mouse().packets()));
        QCOMPARE(m_profiles->load(), storedSettings(3, {1000, 2000, 3000, 4000}, true));
    }

    void failedInitialWriteRetriesAllThree()
    {
        Log::LogCapture capture;
        Rig mouse(kConfig, kVorlan);
        // Both attempts at the active-slot write are lost.
        mouse.mouse().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts,
                                  [](const QByteArray& report) { return report.at(3) == 0x06 && report.at(5) == 22; });
        QVERIFY(mouse.start());
        QVERIFY(capture.contains(Severity::Error, "Failed to initialize MousePerformance_Vorlan: "));
        QVERIFY(capture.contains(Severity::Error, "Going to retry..."));
        // The second attempt writes the active slot once more for each earlier
        // send whose answer may still come.
        QCOMPARE(mouse.mouse().trace(),
                 (QStringList{"W 7f 0+8", "W 06 38+1", "W 7f 0+8", "W 06 22+1", "W 06 22+1", "W 06 22+1", "W 06 38+1"}));
    }

    void storedVersions_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("selectedDpi");
        QTest::addColumn<QVector<int>>("dpis");
        QTest::addColumn<bool>("horizontalScroll");
        QTest::newRow("0: scrolling on") << stored(content(1, {200, 300, 400, 500}), 0) << 1
                                         << QVector<int>{200, 300, 400, 500} << true;
        QTest::newRow("1") << storedSettings(2, {200, 300, 400, 500}, false) << 2
                           << QVector<int>{200, 300, 400, 500} << false;
        QTest::newRow("2: defaults") << stored(content(1, {200, 300, 400, 500}), 2) << 0
                                     << QVector<int>{1000, 2000, 3000, 4000} << true;
        QTest::newRow("short list") << storedSettings(1, {600}, true) << 1 << QVector<int>{600, 2000, 3000, 4000}
                                    << true;
    }
    void storedVersions()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, selectedDpi);
        QFETCH(QVector<int>, dpis);
        QFETCH(bool, horizontalScroll);
        m_profiles->store(value);
        Rig mouse(kConfig, kVorlan);
        QVERIFY(mouse.start());
        QCOMPARE(mouse.feature->selectedDpi(), selectedDpi);
        QCOMPARE(mouse.feature->dpis(), dpis);
        QCOMPARE(mouse.feature->horizontalScrollEnabled(), horizontalScroll);
        QByteArray header(8, '\0');
        for (int slot = 0; slot < 4; ++slot)
            header[2 * slot] = char((dpis[slot] - 1) / 100);
        QCOMPARE(mouse.mouse().table(0x7F), header);
    }

    void profileSwitchAnnouncesOnlyChanges()
    {
        Rig mouse(kConfig, kVorlan);
        QVERIFY(mouse.start());
        mouse.mouse().clearTrace();
        QSignalSpy selected(mouse.feature.get(), &IMousePerformance::selectedDpiChanged);
        QSignalSpy dpisChanged(mouse.feature.get(), &IMousePerformance::dpisChanged);
        QSignalSpy scrollChanged(mouse.feature.get(), &IMousePerformance::horizontalScrollEnabledChanged);

        m_profiles->store(storedSettings(0, {1000, 2000, 3000, 4000}, false));
        m_profiles->switchProfile();
        QTRY_COMPARE(scrollChanged.count(), 1);
        QCOMPARE(mouse.mouse().trace(), kInitialWrites);
        QCOMPARE(selected.count(), 0);
        QCOMPARE(dpisChanged.count(), 0);
        QCOMPARE(mouse.mode(38, 1), QByteArray(1, 0));
    }

    // A device entry without table memory: said once, never available, no retries.
    void withoutTableMemoryStaysUnavailable()
    {
        Log::LogCapture capture(Severity::Error);
        FakeDevice device;
        auto uid = device.addIdentity();
        auto monitor = device.add<FakeEventsMonitor>();
        auto feature = device.add<MousePerformance_Vorlan>(kConfig, QList<std::any>{});
        feature->setRetryDelay(kRetryDelay);
        device.complete();
        uid->setAvailable(true);
        monitor->setAvailable(true);
        spinFor(int(kRetryDelay.count()) * 4);
        QVERIFY(!feature->available());
        QCOMPARE(capture.messages(), QStringList{"  !!!  No suitable transport found for Evision::IMemory"});
    }

private:
    std::unique_ptr<Profiles> m_profiles;
};

QTEST_GUILESS_MAIN(tst_MousePerformance_Vorlan)
#include "tst_MousePerformance_Vorlan.moc"
