#include "Settings/FeatureSettings.h"

#include "SettingsTestFolder.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

#include <memory>

using Category = Settings::Category;
using Log::Severity;
using namespace std::chrono_literals;

namespace JS = JsonSerialization;

namespace {

// A settings record with two layouts: version 0 had "value" only.
struct Level
{
    int value = 0;
    QString name;

    static constexpr quint8 kJsonVersion = 1;
    QJsonObject writeJsonContent() const
    {
        QJsonObject c;
        JS::writeField(c, QStringLiteral("value"), value);
        JS::writeField(c, QStringLiteral("name"), name);
        return c;
    }
    static Level readJsonContent(const QJsonValue& content, quint8 version)
    {
        const QJsonObject c = content.toObject();
        Level level;
        if (version > 1)
            return level;
        level.value = JS::readField<int>(c, QStringLiteral("value"));
        if (version == 1)
            level.name = JS::readField<QString>(c, QStringLiteral("name"));
        return level;
    }
    bool operator==(const Level& o) const { return value == o.value && name == o.name; }
};

Level defaultLevel(int index)
{
    return {100 + index, QStringLiteral("default %1").arg(index)};
}

Level userLevel(int value)
{
    return {value, QStringLiteral("user")};
}

// The software profiles as the feature settings see them: one settings object
// per profile, of which the selected one answers.
class FakeProfiles : public SingletonGlobal<FakeProfiles>
{
public:
    explicit FakeProfiles(int count) : m_profiles(count) {}

    void select(int index) { m_selected = index; }

    QJsonValue loadPerDevice(UniqueDeviceId uid, Category category) const
    {
        return m_profiles.at(m_selected)[QString::number(uid)][Settings::categoryKey(category)];
    }
    void savePerDevice(UniqueDeviceId uid, Category category, const QJsonValue& value)
    {
        QJsonObject device = m_profiles.at(m_selected).value(QString::number(uid)).toObject();
        device.insert(Settings::categoryKey(category), value);
        m_profiles[m_selected].insert(QString::number(uid), device);
    }
    void keepAsidePerDevice(UniqueDeviceId uid, Category category) { ++keptAside; }

    int keptAside = 0;

private:
    QVector<QJsonObject> m_profiles;
    int m_selected = 0;
};

using SettingsStored = FeatureSettings<Level, Settings>;
using ProfileStored = FeatureSettings<Level, FakeProfiles>;

const QString kName = QStringLiteral("Haptics_Evision");
constexpr UniqueDeviceId kUid = 3000000000u;

template <typename FS>
void setUp(FS& settings)
{
    settings.setup(kName, kUid, Category::Haptics);
}

QVector<Level> valuesOf(ProfileStored& settings)
{
    QVector<Level> values;
    const int index = settings.currentIndex();
    for (int i = 0; i < settings.count(); ++i) {
        settings.setCurrentIndex(i);
        values.append(settings.current());
    }
    settings.setCurrentIndex(index);
    return values;
}

} // namespace

class tst_FeatureSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsTestFolder> m_folder;
    std::unique_ptr<Settings> m_store;
    std::unique_ptr<FakeProfiles> m_profiles;

private slots:
    void init()
    {
        m_folder = std::make_unique<SettingsTestFolder>();
        m_store = std::make_unique<Settings>(10s);
        m_profiles = std::make_unique<FakeProfiles>(2);
    }
    void cleanup()
    {
        m_profiles.reset();
        m_store.reset();
        m_folder.reset();
    }

    void aNewStoreHoldsOneDefaultValue()
    {
        ProfileStored settings(defaultLevel);
        QVERIFY(!settings.isArray());
        QCOMPARE(settings.count(), 1);
        settings.setCurrentIndex(3);
        QCOMPARE(settings.currentIndex(), 0);
        QCOMPARE(settings.current(), defaultLevel(0));

        FeatureSettings<Level, Settings> withoutDefaults;
        QCOMPARE(withoutDefaults.current(), Level());
    }

    void profilesCountChoosesTheShape_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<int>("count");
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-1") << -1 << 1;
    }

    void profilesCountChoosesTheShape()
    {
        QFETCH(int, profiles);
        QFETCH(int, count);
        ProfileStored settings(defaultLevel);
        settings.setProfilesCount(profiles);
        QCOMPARE(settings.isArray(), count > 1);
        QCOMPARE(settings.count(), count);
        QCOMPARE(settings.currentIndex(), 0);
        for (int i = 0; i < count; ++i) {
            settings.setCurrentIndex(i);
            QCOMPARE(settings.current(), defaultLevel(i));
        }
    }

    void rebuildingDropsValuesAndTheSetUp()
    {
        ProfileStored settings(defaultLevel);
        settings.setProfilesCount(3);
        setUp(settings);
        settings.setCurrentIndex(2);
        settings.current() = userLevel(7);

        Log::LogCapture capture;
        settings.setProfilesCount(3);
        QCOMPARE(valuesOf(settings), (QVector<Level>{defaultLevel(0), defaultLevel(1), defaultLevel(2)}));
        QCOMPARE(settings.currentIndex(), 0);
        settings.setup(QStringLiteral("Other"), 5, Category::SOCD);
        QVERIFY(capture.contains(Severity::Debug, "FeatureSettings for \"Other\" successfully set up."));
    }

    void setUpHappensOnce()
    {
        ProfileStored settings(defaultLevel);
        setUp(settings);
        Log::LogCapture capture;
        settings.setup(QStringLiteral("Other"), 5, Category::SOCD);
        QVERIFY(capture.contains(Severity::Debug, "FeatureSettings for \"" + kName + "\" already set up!"));

        settings.current() = userLevel(1);
        settings.save();
        QVERIFY(!m_profiles->loadPerDevice(kUid, Category::Haptics).isUndefined());
        QVERIFY(m_profiles->loadPerDevice(5, Category::SOCD).isUndefined());
    }

    // Before setup the value has no key: a save stores nothing anywhere, says so
    // once, and keeps the value in memory.
    void saveBeforeSetupStoresNothing()
    {
        ProfileStored settings(defaultLevel);
        settings.current() = userLevel(9);
        Log::LogCapture capture;
        settings.save();
        settings.save();
        QCOMPARE(capture.count("saved before setup: nothing is stored"), 1);
        QVERIFY(capture.contains(Severity::Warning, "Level"));
        QCOMPARE(settings.current(), userLevel(9));
        QVERIFY(m_profiles->loadPerDevice(0, Category::None).isUndefined());
        QVERIFY(m_profiles->loadPerDevice(kUid, Category::Haptics).isUndefined());

        setUp(settings);
        settings.save();
        QVERIFY(!m_profiles->loadPerDevice(kUid, Category::Haptics).isUndefined());
    }

    void reloadWithNothingStoredResetsAndReturnsThePrevious()
    {
        ProfileStored settings(defaultLevel);
        settings.setProfilesCount(3);
        setUp(settings);
        settings.setCurrentIndex(1);
        settings.current() = userLevel(5);

        Log::LogCapture capture;
        QCOMPARE(settings.reload(), userLevel(5));
        QCOMPARE(valuesOf(settings), (QVector<Level>{defaultLevel(0), defaultLevel(1), defaultLevel(2)}));
        QCOMPARE(settings.currentIndex(), 1);
        QCOMPARE(capture.messages(), QStringList{"Settings for \"" + kName + "\" not found! Resetting to defaults."});
    }

    void savedValuesReadBackInAnotherObject_data()
    {
        QTest::addColumn<int>("profiles");
        QTest::newRow("single") << 1;
        QTest::newRow("one per hardware profile") << 3;
    }

    void savedValuesReadBackInAnotherObject()
    {
        QFETCH(int, profiles);
        SettingsStored writer(defaultLevel);
        writer.setProfilesCount(profiles);
        setUp(writer);
        for (int i = 0; i < writer.count(); ++i) {
            writer.setCurrentIndex(i);
            writer.current() = userLevel(i + 1);
        }
        writer.save();

        SettingsStored reader(defaultLevel);
        reader.setProfilesCount(profiles);
        setUp(reader);
        Log::LogCapture capture;
        QCOMPARE(reader.reload(), defaultLevel(0));
        QVERIFY(capture.contains(Severity::Debug, "Settings for \"" + kName + "\" successfully loaded."));
        for (int i = 0; i < reader.count(); ++i) {
            reader.setCurrentIndex(i);
            QCOMPARE(reader.current(), userLevel(i + 1));
        }
    }

    void storedFormIsTheHashedEnvelope()
    {
        SettingsStored single(defaultLevel);
        setUp(single);
        single.save();
        const QJsonValue singleStored = m_store->loadPerDevice(kUid, Category::Haptics);
        QCOMPARE(singleStored, JS::writeVersioned(defaultLevel(0), true));
        QCOMPARE(singleStored[QLatin1String("content")][QLatin1String("version")], QJsonValue(1));

        SettingsStored array(defaultLevel);
        array.setProfilesCount(2);
        array.setup(kName, kUid, Category::SleepMode);
        array.save();
        const QJsonValue arrayStored = m_store->loadPerDevice(kUid, Category::SleepMode);
        const QJsonValue envelope = arrayStored[QLatin1String("content")];
        QCOMPARE(arrayStored[QLatin1String("hash")], JS::writeUInt32(JS::envelopeHash(envelope)));
        QCOMPARE(envelope[QLatin1String("version")], QJsonValue(0));
        QCOMPARE(envelope[QLatin1String("content")],
                 QJsonValue(QJsonArray{JS::writeVersioned(defaultLevel(0), false), JS::writeVersioned(defaultLevel(1), false)}));
    }

    void unreadableValueKeepsTheValuesAndIsKeptAside()
    {
        SettingsStored settings(defaultLevel);
        setUp(settings);
        settings.current() = userLevel(9);
        settings.save();
        QJsonObject stored = m_store->loadPerDevice(kUid, Category::Haptics).toObject();
        stored.insert("hash", 12345);
        m_store->savePerDevice(kUid, Category::Haptics, stored);
        settings.current() = userLevel(10);

        Log::LogCapture capture;
        QCOMPARE(settings.reload(), userLevel(10));
        QCOMPARE(settings.current(), userLevel(10));
        QVERIFY(capture.contains(Severity::Error, "Failed to load \"" + kName + "\" settings!"));
        QVERIFY(!capture.contains("successfully loaded"));
        QCOMPARE(m_store->loadPerDevice(kUid, Category::Haptics).toObject().value("hash"), QJsonValue(12345));
        m_store.reset(); // writes the file
        const QJsonObject file = m_folder->readObject("settings.json");
        QCOMPARE(file["devices"][QString::number(kUid)]["Haptics.broken"], QJsonValue(stored));
    }

    void storedListOfAnotherLengthIsFittedToTheProfiles_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("shorter: filled with defaults") << 3;
        QTest::newRow("longer: cut") << 5;
        QTest::newRow("stored by the single shape") << 1;
    }

    void storedListOfAnotherLengthIsFittedToTheProfiles()
    {
        QFETCH(int, stored);
        ProfileStored writer(userLevel);
        writer.setProfilesCount(stored);
        setUp(writer);
        writer.save();

        ProfileStored reader(defaultLevel);
        reader.setProfilesCount(4);
        setUp(reader);
        reader.setCurrentIndex(3);
        Log::LogCapture capture(Severity::Warning);
        reader.reload();
        QCOMPARE(reader.count(), 4);
        QCOMPARE(reader.currentIndex(), 3);
        QVector<Level> expected;
        for (int i = 0; i < 4; ++i)
            expected.append(i < stored && stored > 1 ? userLevel(i) : defaultLevel(i));
        QCOMPARE(valuesOf(reader), expected);
        QCOMPARE(capture.messages().size(), 1);
    }

    void outOfRangeIndexIsRefused()
    {
        ProfileStored settings(defaultLevel);
        settings.setProfilesCount(2);
        settings.setCurrentIndex(1);
        Log::LogCapture capture(Severity::Warning);
        settings.setCurrentIndex(2);
        settings.setCurrentIndex(-1);
        QCOMPARE(settings.currentIndex(), 1);
        QCOMPARE(settings.current(), defaultLevel(1));
        QCOMPARE(capture.messages().size(), 2);
    }

    void profileSwitchReadsTheSelectedProfile()
    {
        ProfileStored perProfile(defaultLevel);
        SettingsStored common(defaultLevel);
        setUp(perProfile);
        common.setup(kName, kUid, Category::SleepMode);
        perProfile.current() = userLevel(1);
        perProfile.save();
        common.current() = userLevel(50);
        common.save();

        m_profiles->select(1);
        QCOMPARE(perProfile.reload(), userLevel(1));
        QCOMPARE(perProfile.current(), defaultLevel(0)); // nothing stored in profile 1
        common.reload();
        QCOMPARE(common.current(), userLevel(50)); // the same in every profile
        perProfile.current() = userLevel(2);
        perProfile.save();

        m_profiles->select(0);
        QCOMPARE(perProfile.reload(), userLevel(2));
        QCOMPARE(perProfile.current(), userLevel(1));

        // A profile whose value cannot be read leaves the previous profile's values in force.
        m_profiles->select(1);
        m_profiles->savePerDevice(kUid, Category::Haptics, QJsonObject{{"content", 1}});
        QCOMPARE(perProfile.reload(), userLevel(1));
        QCOMPARE(perProfile.current(), userLevel(1));
        QCOMPARE(m_profiles->keptAside, 1);
    }

    void olderLayoutReadsAndNewerReadsDefaults()
    {
        ProfileStored settings(defaultLevel);
        setUp(settings);
        const QJsonObject old{{"content", QJsonObject{{"value", 3}}}, {"version", 0}};
        m_profiles->savePerDevice(kUid, Category::Haptics,
                                  QJsonObject{{"hash", JS::writeUInt32(JS::envelopeHash(old))}, {"content", old}});
        settings.reload();
        QCOMPARE(settings.current(), (Level{3, QString()}));

        const QJsonObject newer{{"content", QJsonObject{{"value", 4}}}, {"version", 2}};
        m_profiles->savePerDevice(kUid, Category::Haptics,
                                  QJsonObject{{"hash", JS::writeUInt32(JS::envelopeHash(newer))}, {"content", newer}});
        settings.reload();
        QCOMPARE(settings.current(), Level());
    }

    void withoutALiveStoreNothingBreaks()
    {
        ProfileStored settings(defaultLevel);
        setUp(settings);
        settings.current() = userLevel(4);
        m_profiles.reset();
        Log::LogCapture capture(Severity::Error);
        settings.save();
        QCOMPARE(settings.reload(), userLevel(4));
        QCOMPARE(settings.current(), userLevel(4));
        QCOMPARE(capture.messages().size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_FeatureSettings)
#include "tst_FeatureSettings.moc"
