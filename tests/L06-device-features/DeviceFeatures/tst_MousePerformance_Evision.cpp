#include "L06-device-features/DeviceFeatures/MousePerformance/MousePerformance_Evision.h"

#include "MouseRig.h"
#include "Settings/IFeatureSettings.h"
#include "kits/log/LogPipeline.h"

using namespace MouseTest;
using Log::Severity;

namespace {

using Rig = MouseRig<MousePerformance_Evision>;

QJsonObject config(const char* formula = "Evision_V2")
{
    return {{"dpiFormula", formula}, {"dpiSlotCount", 4},  {"dpiMin", 200},
            {"dpiMax", 8000},        {"dpiStep", 100},     {"dpiIndication", "No"},
            {"pollingRates", QJsonArray{125, 250, 500, 1000}}};
}

QJsonValue storedSettings(int pollingRateIndex, int selectedDpi, const QJsonValue& dpis)
{
    return stored({{"pollingRateIndex", pollingRateIndex}, {"selectedDpi", selectedDpi}, {"dpiSlots", dpis}}, 0);
}

constexpr int kHeaderOffset = 14;

} // namespace

class tst_MousePerformance_Evision : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_profiles = std::make_unique<Profiles>(); }
    void cleanup() { m_profiles.reset(); }

    void firstStartWritesTheDefaultHeader_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("Evision_V2") << "Evision_V2" << QByteArray::fromHex("00020006000E001E0002");
        QTest::newRow("Evision_V1") << "Evision_V1" << QByteArray::fromHex("0007000F001F003F0002");
    }
    void firstStartWritesTheDefaultHeader()
    {
        QFETCH(QString, formula);
        QFETCH(QByteArray, header);
        Rig mouse(config(qPrintable(formula)), Emu::EvisionTableDevice::Family::Evision);
        QSignalSpy selected(mouse.feature.get(), &IMousePerformance::selectedDpiChanged);
        QVERIFY(mouse.start());

        QCOMPARE(mouse.mouse().trace(), QStringList{"W 06 14+10"});
        QCOMPARE(mouse.mode(kHeaderOffset, 10), header);
        QCOMPARE(mouse.feature->dpis(), (QVector<int>{400, 800, 1600, 3200}));
        QCOMPARE(mouse.feature->selectedDpi(), 2);
        QCOMPARE(selected.count(), 0); // the defaults were what it held
    }

    void settersWriteOnlyChanges()
    {
        Rig mouse(config(), Emu::EvisionTableDevice::Family::Evision);
        QVERIFY(mouse.start());
        mouse.mouse().clearTrace();
        QSignalSpy dpisChanged(mouse.feature.get(), &IMousePerformance::dpisChanged);
        QSignalSpy rateChanged(mouse.feature.get(), &IMousePerformance::pollingRateIndexChanged);

        const QFuture<bool> same = mouse.feature->setSelectedDpi(2);
        QVERIFY(same.isFinished());
        QCOMPARE(same.result(), true);
        QCOMPARE(outcomeOf(mouse.feature->setDpis({400, 800, 1600, 3200})), std::optional<bool>(true));
        QVERIFY(mouse.mouse().trace().isEmpty());

        QCOMPARE(outcomeOf(mouse.feature->setDpis({400, 800, 5000, 3200})), std::optional<bool>(true));
        QCOMPARE(outcomeOf(mouse.feature->setPollingRateIndex(3)), std::optional<bool>(true));
        QCOMPARE(mouse.mouse().trace(), (QStringList{"W 06 14+10", "W 06 14+10"}));
        QCOMPARE(mouse.mode(kHeaderOffset, 10), QByteArray::fromHex("030200060030001E0002"));
        QCOMPARE(dpisChanged.count(), 1);
        QCOMPARE(rateChanged.count(), 1);
        QCOMPARE(m_profiles->load(), storedSettings(3, 2, dpiSlots({400, 800, 5000, 3200})));
    }

    void refusedWriteKeepsTheNewValueStored()
    {
        Rig mouse(config(), Emu::EvisionTableDevice::Family::Evision);
        QVERIFY(mouse.start());
        mouse.mouse().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts);
        QCOMPARE(outcomeOf(mouse.feature->setSelectedDpi(0)), std::optional<bool>(false));
        QCOMPARE(mouse.feature->selectedDpi(), 0);
        QCOMPARE(m_profiles->load(), storedSettings(0, 0, dpiSlots({400, 800, 1600, 3200})));
    }

    void slotChangedOnTheMouseIsReadBackAndStored()
    {
        Rig mouse(config(), Emu::EvisionTableDevice::Family::Evision);
        Log::LogCapture early;
        emit mouse.monitor->settingsChanged();
        QVERIFY(early.contains(Severity::Warning, "IEventsMonitor::settingsChanged signal is ignored until "
                                                  "MousePerformance_Evision becomes available"));
        QVERIFY(mouse.start());
        mouse.mouse().clearTrace();
        QSignalSpy selected(mouse.feature.get(), &IMousePerformance::selectedDpiChanged);

        QByteArray mode = mouse.mouse().table(0x05);
        mode[kHeaderOffset + 9] = 1;
        mouse.mouse().setTable(0x05, mode);
        emit mouse.monitor->settingsChanged();
        QTRY_COMPARE(selected.count(), 1);

        QCOMPARE(selected.at(0).at(0).toInt(), 1);
        QCOMPARE(mouse.feature->selectedDpi(), 1);
        QCOMPARE(mouse.mouse().trace(), (QStringList{"R 05 14+10", "R 05 14+11"})); // two reads agree; nothing written back
        QCOMPARE(m_profiles->load(), storedSettings(0, 1, dpiSlots({400, 800, 1600, 3200})));
    }

    void failedInitialWriteIsRetried()
    {
        Log::LogCapture capture;
        Rig mouse(config(), Emu::EvisionTableDevice::Family::Evision);
        mouse.mouse().injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts);
        QVERIFY(mouse.start());
        QVERIFY(capture.contains(Severity::Error, "Failed to initialize MousePerformance_Evision: "));
        QVERIFY(capture.contains(Severity::Error, "Going to retry..."));
        QCOMPARE(mouse.mode(kHeaderOffset, 10), QByteArray::fromHex("00020006000E001E0002"));
    }

    void profileSwitchWritesItsValuesAndAnnouncesOnlyChanges()
    {
        Rig mouse(config(), Emu::EvisionTableDevice::Family::Evision);
        QVERIFY(mouse.start());
        mouse.mouse().clearTrace();
        QSignalSpy selected(mouse.feature.get(), &IMousePerformance::selectedDpiChanged);
        QSignalSpy dpisChanged(mouse.feature.get(), &IMousePerformance::dpisChanged);
        QSignalSpy rateChanged(mouse.feature.get(), &IMousePerformance::pollingRateIndexChanged);

        m_profiles->store(storedSettings(0, 3, dpiSlots({400, 800, 1600, 3200})));
        m_profiles->switchProfile();
        QTRY_COMPARE(mouse.mouse().trace(), QStringList{"W 06 14+10"});
        QTRY_COMPARE(selected.count(), 1);
        QCOMPARE(mouse.mode(kHeaderOffset + 9, 1), QByteArray(1, 3));
        QCOMPARE(dpisChanged.count(), 0);
        QCOMPARE(rateChanged.count(), 0);
    }

    // A list edited outside the program: the missing slots take the defaults,
    // and the feature reports what the mouse received.
    void shortOrMalformedStoredListIsCompleted_data()
    {
        QTest::addColumn<QJsonValue>("dpis");
        QTest::addColumn<QVector<int>>("expected");
        QTest::newRow("one slot") << dpiSlots({1000}) << QVector<int>{1000, 800, 1600, 3200};
        QTest::newRow("empty") << dpiSlots({}) << QVector<int>{400, 800, 1600, 3200};
        QTest::newRow("not a list") << QJsonValue("fast") << QVector<int>{400, 800, 1600, 3200};
        QTest::newRow("bad element") << QJsonValue(QJsonObject{{"content", QJsonArray{1000, "x"}}, {"version", 0}})
                                     << QVector<int>{400, 800, 1600, 3200};
    }
    void shortOrMalformedStoredListIsCompleted()
    {
        QFETCH(QJsonValue, dpis);
        QFETCH(QVector<int>, expected);
        m_profiles->store(storedSettings(1, 0, dpis));
        Rig mouse(config(), Emu::EvisionTableDevice::Family::Evision);
        QVERIFY(mouse.start());
        QCOMPARE(mouse.feature->dpis(), expected);
        QCOMPARE(mouse.feature->pollingRateIndex(), 1);
        QByteArray header(10, '\0');
        header[0] = 1;
        for (int slot = 0; slot < 4; ++slot)
            header[1 + 2 * slot] = char(*IMousePerformance::dpiToCode(MousePerformanceParameters::Evision_V2, expected[slot]));
        QCOMPARE(mouse.mode(kHeaderOffset, 10), header);
    }

    void eachHardwareProfileKeepsItsOwnValue()
    {
        Rig mouse(config(), Emu::EvisionTableDevice::Family::Evision, 3);
        QVERIFY(mouse.start());
        QVERIFY(mouse.feature->settings()->isArray());
        QCOMPARE(outcomeOf(mouse.feature->setSelectedDpi(0)), std::optional<bool>(true));
        QSignalSpy selected(mouse.feature.get(), &IMousePerformance::selectedDpiChanged);

        QCOMPARE(outcomeOf(mouse.hwProfiles->setCurrentIndex(2)), std::optional<bool>(true));
        QTRY_COMPARE(mouse.mode(kHeaderOffset + 9, 1), QByteArray(1, 2));
        QTRY_COMPARE(selected.count(), 1);
        QCOMPARE(mouse.feature->selectedDpi(), 2);

        QCOMPARE(outcomeOf(mouse.hwProfiles->setCurrentIndex(0)), std::optional<bool>(true));
        QTRY_COMPARE(mouse.mode(kHeaderOffset + 9, 1), QByteArray(1, 0));
        QCOMPARE(mouse.feature->selectedDpi(), 0);
    }

private:
    std::unique_ptr<Profiles> m_profiles;
};

QTEST_GUILESS_MAIN(tst_MousePerformance_Evision)
#include "tst_MousePerformance_Evision.moc"
