// Haptic presets against the emulated chip-vendor mouse: the records and the
// preset byte on first start, edits, resets and selections, a preset switched
// on the mouse, software-profile switches, and stored or catalogued values that
// do not fit.

#include "L06-device-features/DeviceFeatures/Haptics/Haptics_Evision.h"

#include "MouseRig.h"
#include "ThrownError.h"
#include "kits/log/LogPipeline.h"

#include <QJsonArray>

using namespace MouseTest;
using Log::Severity;
using Family = Emu::EvisionTableDevice::Family;

namespace {

using Rig = MouseRig<Haptics_Evision>;

QJsonObject preset(const char* name, const char* mode, int distance, int force, int length, int compensation,
                   bool freeWheeling, int threshold)
{
    return {{"name", name},
            {"tickMode", mode},
            {"tickDistance", distance},
            {"tickForce", force},
            {"tickLength", length},
            {"speedCompensation", compensation},
            {"freeWheelingEnabled", freeWheeling},
            {"freeWheelingThreshold", threshold}};
}

// The M5's entry.
QJsonObject config(QJsonArray defaults = {preset("Basic", "Round", 17, 40, 14, -3, false, 6),
                                          preset("Smooth", "Sharp", 10, 24, 13, 0, true, 6),
                                          preset("Precision", "Round", 7, 40, 14, 3, false, 6),
                                          preset("Control", "Sharp", 13, 40, 20, 0, false, 6)})
{
    return {{"presetsCount", 4},          {"tickForceMin", 0},          {"tickForceMax", 100},
            {"tickLengthMin", 1},         {"tickLengthMax", 50},        {"tickDistanceMin", 1},
            {"tickDistanceMax", 36},      {"speedCompensationMin", -10}, {"speedCompensationMax", 10},
            {"freeWheelingThresholdMin", 1}, {"freeWheelingThresholdMax", 10}, {"defaults", defaults}};
}

// The four factory records, as the mouse holds them.
const QByteArray kDefaultRecords = QByteArray::fromHex("021128" "0EFD0006"
                                                       "010A18" "0D000106"
                                                       "020728" "0E030006"
                                                       "010D28" "14000006");

constexpr int kIndexOffset = 23;

QJsonValue storedHaptics(Profiles& profiles)
{
    return profiles.profiles.loadPerDevice(kUid, Settings::Category::Haptics);
}

void storeHaptics(Profiles& profiles, const Haptics_EvisionSettings& settings)
{
    profiles.profiles.savePerDevice(kUid, Settings::Category::Haptics, JsonSerialization::writeVersioned(settings, true));
}

} // namespace

class tst_Haptics_Evision : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_profiles = std::make_unique<Profiles>(); }
    void cleanup() { m_profiles.reset(); }

    void firstStartWritesEveryRecordThenTheIndex()
    {
        Rig mouse(config(), Family::Evision);
        mouse.mouse().setTable(0x05, QByteArray(128, '\x02'));
        QSignalSpy changed(mouse.feature.get(), &IHaptics::presetChanged);
        QVERIFY(mouse.start());

        QCOMPARE(mouse.mouse().trace(), (QStringList{"W 7d 0+7", "W 7d 7+7", "W 7d 14+7", "W 7d 21+7", "W 06 23+1"}));
        for (const auto& packet : mouse.mouse().packets())
            QVERIFY(packet.checksumValid);
        QCOMPARE(mouse.mouse().table(0x7D), kDefaultRecords);
        QCOMPARE(mouse.mode(kIndexOffset, 1), QByteArray(1, '\0'));
        QCOMPARE(mouse.feature->selectedPreset(), 0);
        QCOMPARE(mouse.feature->at(2).name, QStringLiteral("Precision"));
        QCOMPARE(changed.count(), 0); // the defaults were what it held
        QCOMPARE(mouse.feature->names(), (QStringList{"IHaptics", "Haptics_Evision"}));
        QCOMPARE(mouse.feature->properties().speedCompensationMin, -10);
    }

    void presetRecords_data()
    {
        QTest::addColumn<int>("compensation");
        QTest::addColumn<bool>("freeWheeling");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("+3") << 3 << false << QByteArray::fromHex("0207280E030006");
        QTest::newRow("-3") << -3 << false << QByteArray::fromHex("0207280EFD0006");
        QTest::newRow("-10, free-wheeling") << -10 << true << QByteArray::fromHex("0207280EF60106");
    }
    void presetRecords()
    {
        QFETCH(int, compensation);
        QFETCH(bool, freeWheeling);
        QFETCH(QByteArray, record);
        const HapticsPreset preset{"Precision", 2, 7, 40, 14, compensation, freeWheeling, 6};
        QCOMPARE(Haptics_Evision::presetRecord(preset), record);
    }

    void editWritesOnlyTheChangedPreset()
    {
        Rig mouse(config(), Family::Evision);
        QVERIFY(mouse.start());
        mouse.mouse().clearTrace();
        Log::LogCapture capture;

        HapticsPreset edited = mouse.feature->at(1);
        QVERIFY(!mouse.feature->editPreset(1, edited));
        QVERIFY(capture.contains(Severity::Info, "Preset not changed, skipping update."));
        QVERIFY(!mouse.feature->editPreset(4, edited));
        QVERIFY(!mouse.feature->editPreset(-1, edited));
        QVERIFY(capture.contains(Severity::Error, "Invalid preset index:"));

        // A new name alone still sends the preset's record, which holds no name.
        edited.name = QStringLiteral("Mine");
        QVERIFY(mouse.feature->editPreset(1, edited));
        QTRY_COMPARE(mouse.mouse().trace(), QStringList{"W 7d 7+7"});
        edited.tickForce = 99;
        edited.speedCompensation = -10;
        QVERIFY(mouse.feature->editPreset(1, edited));
        QTRY_COMPARE(mouse.mouse().table(0x7D).mid(7, 7), QByteArray::fromHex("010A630DF60106"));

        const QJsonValue stored = storedHaptics(*m_profiles)["content"]["content"];
        const QJsonValue second = stored["presets"]["content"][1]["content"];
        QCOMPARE(second["name"]["content"].toString(), QStringLiteral("Mine"));
        QCOMPARE(second["tickMode"].toString(), QStringLiteral("Sharp"));
        QCOMPARE(second["speedCompensation"].toInt(), -10);

        // Reset brings the catalogue's values and name back, and writes them.
        QVERIFY(mouse.feature->resetPreset(1));
        QCOMPARE(mouse.feature->at(1).name, QStringLiteral("Smooth"));
        QCOMPARE(mouse.feature->at(1).tickForce, 24);
        QTRY_COMPARE(mouse.mouse().table(0x7D), kDefaultRecords);
        QVERIFY(!mouse.feature->resetPreset(1));
        QVERIFY(!mouse.feature->resetPreset(4));
    }

    void selectionWritesTheIndexByte()
    {
        Rig mouse(config(), Family::Evision);
        QVERIFY(mouse.start());
        mouse.mouse().clearTrace();
        QSignalSpy selected(mouse.feature.get(), &IHaptics::selectedPresetChanged);

        QCOMPARE(TestSupport::outcomeOf(mouse.feature->setSelectedPreset(0)), std::optional<bool>(false));
        QCOMPARE(TestSupport::outcomeOf(mouse.feature->setSelectedPreset(4)), std::optional<bool>(false));
        QCOMPARE(mouse.mouse().trace(), QStringList{});
        QCOMPARE(selected.count(), 0);

        QCOMPARE(TestSupport::outcomeOf(mouse.feature->setSelectedPreset(2)), std::optional<bool>(true));
        QCOMPARE(mouse.mouse().trace(), QStringList{"W 06 23+1"});
        QCOMPARE(mouse.mode(kIndexOffset, 1), QByteArray(1, '\x02'));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(storedHaptics(*m_profiles)["content"]["content"]["currentIndex"].toInt(), 2);

        // The property from QML: the write starts, nobody waits for it.
        mouse.feature->setProperty("selectedPreset", 3);
        QCOMPARE(mouse.feature->selectedPreset(), 3);
        QTRY_COMPARE(mouse.mode(kIndexOffset, 1), QByteArray(1, '\x03'));
    }

    void presetSwitchedOnTheMouse_data()
    {
        QTest::addColumn<int>("reported");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("error");
        QTest::newRow("the stored one") << 1 << QStringList{"R 05 23+1", "R 05 23+2"} << 1 << QString();
        QTest::newRow("another") << 3 << QStringList{"R 05 23+1", "R 05 23+2", "W 7d 21+7"} << 3 << QString();
        QTest::newRow("past the presets") << 7 << QStringList{"R 05 23+1", "R 05 23+2"} << 1
                                          << "Failed to load Haptics_Evision preset index";
    }
    void presetSwitchedOnTheMouse()
    {
        QFETCH(int, reported);
        QFETCH(QStringList, written);
        QFETCH(int, selected);
        QFETCH(QString, error);
        Rig mouse(config(), Family::Evision);
        QVERIFY(mouse.start());
        QCOMPARE(TestSupport::outcomeOf(mouse.feature->setSelectedPreset(1)), std::optional<bool>(true));
        mouse.mouse().setTable(0x7D, QByteArray(28, '\0')); // records the mouse lost, to see which come back
        QByteArray mode = mouse.mouse().table(0x05);
        mode[kIndexOffset] = char(reported);
        mouse.mouse().setTable(0x05, mode);
        mouse.mouse().clearTrace();
        Log::LogCapture capture;
        QSignalSpy changed(mouse.feature.get(), &IHaptics::selectedPresetChanged);

        emit mouse.monitor->settingsChanged();
        QTRY_COMPARE(mouse.mouse().trace(), written);
        QTest::qWait(50);
        QCOMPARE(mouse.mouse().trace(), written);
        QCOMPARE(mouse.feature->selectedPreset(), selected);
        QCOMPARE(changed.count(), selected == 1 ? 0 : 1);
        QCOMPARE(storedHaptics(*m_profiles)["content"]["content"]["currentIndex"].toInt(), selected);
        if (selected == 3)
            QCOMPARE(mouse.mouse().table(0x7D).mid(21, 7), kDefaultRecords.mid(21, 7));
        if (!error.isEmpty())
            QVERIFY(capture.contains(Severity::Error, error));
    }

    void presetSwitchKeepsTheIndexUntilItsRecordIsWritten()
    {
        Rig mouse(config(), Family::Evision);
        QVERIFY(mouse.start());
        mouse.mouse().refuseCommand(0x7D, Emu::EvisionTableDevice::Refusal::NoReply);
        QByteArray mode = mouse.mouse().table(0x05);
        mode[kIndexOffset] = 2;
        mouse.mouse().setTable(0x05, mode);
        Log::LogCapture capture;

        emit mouse.monitor->settingsChanged();
        QTRY_VERIFY_WITH_TIMEOUT(capture.contains(Severity::Error, "Failed to write haptics preset"), 3000);
        QCOMPARE(mouse.feature->selectedPreset(), 0);
    }

    void switchWhileUnavailableIsIgnored()
    {
        Rig mouse(config(), Family::Evision);
        Log::LogCapture capture;
        emit mouse.monitor->settingsChanged();
        QVERIFY(capture.contains(Severity::Warning, "IEventsMonitor::settingsChanged signal is ignored until "
                                                    "Haptics_Evision becomes available"));
        QCOMPARE(mouse.mouse().trace(), QStringList{});
    }

    void profileSwitchWritesItsPresetsAndReportsTheDifferences()
    {
        Rig mouse(config(), Family::Evision);
        QVERIFY(mouse.start());
        // The newly selected profile holds other values for presets 1 and 3, and index 2.
        Haptics_EvisionSettings other;
        other.currentIndex = 2;
        for (int i = 0; i < 4; ++i)
            other.presets.append(mouse.feature->at(i));
        other.presets[1].tickForce = 77;
        other.presets[3].name = QStringLiteral("Other");
        storeHaptics(*m_profiles, other);
        mouse.mouse().clearTrace();
        QSignalSpy changed(mouse.feature.get(), &IHaptics::presetChanged);
        QSignalSpy selected(mouse.feature.get(), &IHaptics::selectedPresetChanged);

        m_profiles->switchProfile();
        QTRY_COMPARE(mouse.mouse().trace().size(), 5);
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        QCOMPARE(changed.at(1).at(0).toInt(), 3);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(mouse.mode(kIndexOffset, 1), QByteArray(1, '\x02'));
        QCOMPARE(mouse.mouse().table(0x7D).at(7 + 2), char(77));
    }

    void shortStoredListsGetTheDefaults_data()
    {
        QTest::addColumn<QJsonValue>("presets");
        QTest::newRow("two presets") << QJsonValue();
        QTest::newRow("no array") << QJsonValue(QJsonObject{{"content", 5}, {"version", 0}});
    }
    void shortStoredListsGetTheDefaults()
    {
        QFETCH(QJsonValue, presets);
        Haptics_EvisionSettings stored;
        stored.currentIndex = 1;
        stored.presets = {HapticsPreset{"Mine", 1, 5, 5, 5, 0, false, 2}, HapticsPreset{"Two", 2, 6, 6, 6, 0, true, 3}};
        QJsonObject content = stored.writeJsonContent();
        if (!presets.isUndefined() && !presets.isNull())
            content["presets"] = presets;
        m_profiles->profiles.savePerDevice(kUid, Settings::Category::Haptics, stored_(content));

        Rig mouse(config(), Family::Evision);
        QVERIFY(mouse.start());
        const bool kept = presets.isUndefined() || presets.isNull();
        QCOMPARE(mouse.feature->at(0).name, kept ? QStringLiteral("Mine") : QStringLiteral("Basic"));
        QCOMPARE(mouse.feature->at(3).name, QStringLiteral("Control"));
        QCOMPARE(mouse.mouse().table(0x7D).mid(21, 7), kDefaultRecords.mid(21, 7));
        QCOMPARE(mouse.feature->selectedPreset(), 1);
    }

    void storedTickModes_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("key") << QJsonValue("Round") << 2;
        QTest::newRow("number") << QJsonValue(1) << 1;
        QTest::newRow("hexadecimal text") << QJsonValue("0x2") << 2;
        QTest::newRow("no key") << QJsonValue(7) << 7;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
        QTest::newRow("boolean") << QJsonValue(true) << 0;
    }
    void storedTickModes()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(int, mode);
        QCOMPARE(HapticsPreset::readTickMode(stored), mode);
        HapticsPreset preset{"P", mode, 1, 2, 3, -4, true, 5};
        if (mode != 0)
            QCOMPARE(HapticsPreset::readJsonContent(preset.writeJsonContent(), 0), preset);
    }

    void malformedCataloguesAreRefused_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("error");
        QJsonObject fractional = config();
        fractional["tickForceMin"] = 1.5;
        QTest::newRow("fractional limit") << fractional << "Integrity check failed!";
        QJsonObject unknownMode = config();
        unknownMode["defaults"] = QJsonArray{preset("Basic", "Soft", 17, 40, 14, -3, false, 6)};
        QTest::newRow("unknown tick mode") << unknownMode << "bad optional access";
        QTest::newRow("three defaults for four presets")
            << config({preset("Basic", "Round", 17, 40, 14, -3, false, 6), preset("Smooth", "Sharp", 10, 24, 13, 0, true, 6),
                       preset("Precision", "Round", 7, 40, 14, 3, false, 6)})
            << "fewer than \"presetsCount\" 4";
    }
    void malformedCataloguesAreRefused()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, error);
        FakeDevice device;
        const QString thrown = TestSupport::thrownBy([&] { device.add<Haptics_Evision>(entry, QList<std::any>{}); });
        QVERIFY2(thrown.contains(error), qPrintable(thrown));
    }

    void failedRecordWriteFailsTheInitialisation()
    {
        Rig mouse(config(), Family::Evision);
        mouse.mouse().refuseCommand(0x7D, Emu::EvisionTableDevice::Refusal::WrongReply);
        Log::LogCapture capture;
        mouse.uid->setAvailable(true);
        mouse.monitor->setAvailable(true);
        QTRY_VERIFY_WITH_TIMEOUT(capture.contains(Severity::Error, "Going to retry..."), 5000);
        QVERIFY(capture.contains(Severity::Error, "Failed to write haptics presets into the device"));
        QVERIFY(capture.contains(Severity::Error, "Failed to initialize Haptics_Evision: "));
        QVERIFY(!mouse.feature->available());

        mouse.mouse().refuseCommand(0x7D, Emu::EvisionTableDevice::Refusal::None);
        QTRY_VERIFY_WITH_TIMEOUT(mouse.feature->available(), 5000);
        QCOMPARE(mouse.mouse().table(0x7D), kDefaultRecords);
    }

    void mouseWithoutTableMemory()
    {
        Log::LogCapture capture(Severity::Error);
        FakeDevice device;
        auto uid = device.addIdentity();
        uid->setUid(kUid);
        auto monitor = device.add<FakeEventsMonitor>();
        auto feature = device.add<Haptics_Evision>(config(), QList<std::any>{});
        feature->setRetryDelay(kRetryDelay);
        device.complete();
        uid->setAvailable(true);
        monitor->setAvailable(true);
        QTest::qWait(200);
        QVERIFY(!feature->available());
        QCOMPARE(capture.entries().size(), std::size_t(1));
        QCOMPARE(TestSupport::outcomeOf(feature->setSelectedPreset(2)), std::optional<bool>());
    }

private:
    static QJsonValue stored_(const QJsonObject& content) { return stored(content, 0); }

    std::unique_ptr<Profiles> m_profiles;
};

QTEST_GUILESS_MAIN(tst_Haptics_Evision)
#include "tst_Haptics_Evision.moc"
