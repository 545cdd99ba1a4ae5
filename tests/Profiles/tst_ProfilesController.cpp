#include "Profiles/ProfilesController.h"
#include "Settings/SettingsRecovery.h"

#include "ProfilesFixture.h"
#include "Settings/FeatureSettings.h"
#include "common/ImageUtils.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTranslator>
#include <QJsonArray>
#include <QSet>

#include <memory>

using Category = Settings::Category;
using Log::Severity;
using Role = ProfilesController::Role;

namespace JS = JsonSerialization;

namespace {

const QString kWebpPrefix = QStringLiteral("data:image/webp;base64,");
const QString kInvalidImage = QStringLiteral("Invalid image specified!");
constexpr UniqueDeviceId kDevice = 3000000000u;

// A feature settings record, to store through the controller as features do.
struct Brightness
{
    int level = 0;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const { return {{"level", level}}; }
    static Brightness readJsonContent(const QJsonValue& content, quint8)
    {
        return {JS::readField<int>(content.toObject(), QStringLiteral("level"))};
    }
};

QVector<int> emitted(const QSignalSpy& spy)
{
    QVector<int> indexes;
    for (const QList<QVariant>& call : spy)
        indexes.append(call.at(0).toInt());
    return indexes;
}

QString writePng(const SettingsTestFolder& folder, const QSize& size)
{
    const QString path = folder.home() + QStringLiteral("/picture.png");
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    return path;
}

} // namespace

class tst_ProfilesController : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProfilesFixture> f;

private slots:
    void initTestCase() { qRegisterMetaType<QVector<int>>(); }
    void init() { f = std::make_unique<ProfilesFixture>(); }
    void cleanup() { f.reset(); }

    void firstStartCreatesAStoredDefaultProfile()
    {
        ProfilesController& profiles = f->profiles();
        QCOMPARE(profiles.rowCount(), 1);
        QCOMPARE(profiles.selectedProfile(), 0);
        QCOMPARE(profiles.data(profiles.index(0), Role::TitleRole).toString(), QStringLiteral("Profile"));
        QCOMPARE(profiles.data(profiles.index(0), Role::AppEnabledRole).toBool(), true);
        QCOMPARE(profiles.data(profiles.index(0), Role::AppListRole).toStringList(), QStringList());

        const QString picture = profiles.data(profiles.index(0), Role::PictureRole).toString();
        QVERIFY(picture.startsWith(kWebpPrefix));
        const std::optional<QImage> image = ImageUtils::imageFromBase64(picture, "webp", true);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(64, 64));

        const ProfilesState stored = f->stored();
        QCOMPARE(stored.selectedProfile, 0);
        QCOMPARE(stored.profilesList.size(), 1);
        QVERIFY(stored.profilesList.first() == profiles.state().profilesList.first());
        QCOMPARE(profiles.roleNames().value(256), QByteArray("title"));
        QCOMPARE(profiles.roleNames().value(259), QByteArray("appEnabled"));
    }

    // The default profile is made before the interface language is installed;
    // it takes the translated title then, unless the user renamed it or it is
    // not new.
    void defaultProfileTakesTheInstalledLanguage_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("title");
        QTest::newRow("first start") << "first start" << "Profil";
        QTest::newRow("renamed meanwhile") << "renamed" << "Mine";
        QTest::newRow("stored profiles") << "stored" << "Profile";
    }
    void defaultProfileTakesTheInstalledLanguage()
    {
        QFETCH(QString, situation);
        QFETCH(QString, title);
        // Stands in for the German translation file.
        class German : public QTranslator
        {
        public:
            bool isEmpty() const override { return false; }
            QString translate(const char* context, const char* source, const char*, int) const override
            {
                return QByteArray(context) == "ProfilesController" && QByteArray(source) == "Profile"
                    ? QStringLiteral("Profil") : QString();
            }
        } german;

        if (situation == "stored")
            f->restart();
        if (situation == "renamed")
            f->profiles().setData(f->profiles().index(0), QStringLiteral("Mine"), Role::TitleRole);
        QCoreApplication::installTranslator(&german);
        f->profiles().retitleDefaultProfile();
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(f->titles(), QStringList{title});
        QCOMPARE(f->stored().profilesList.first().info.title, title);

        // Only once: a later language stays out of the user's profiles.
        f->profiles().setData(f->profiles().index(0), QStringLiteral("Profile"), Role::TitleRole);
        QCoreApplication::installTranslator(&german);
        f->profiles().retitleDefaultProfile();
        QCoreApplication::removeTranslator(&german);
        QCOMPARE(f->titles(), QStringList{"Profile"});
    }

    void everyChangeSurvivesARestart()
    {
        f->arrange({"A", "B", "C"}, 1);
        f->profiles().savePerDevice(kDevice, Category::Haptics, 7);
        f->profiles().moveProfile(1, 2);
        f->restart();
        QCOMPARE(f->titles(), (QStringList{"A", "C", "B"}));
        QCOMPARE(f->profiles().selectedProfile(), 2);
        QCOMPARE(f->profiles().loadPerDevice(kDevice, Category::Haptics), QJsonValue(7));
    }

    void storedSelectionOutsideTheListIsClamped_data()
    {
        QTest::addColumn<int>("storedIndex");
        QTest::addColumn<int>("expected");
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("past the end") << 5 << 1;
        QTest::newRow("inside") << 1 << 1;
    }
    void storedSelectionOutsideTheListIsClamped()
    {
        QFETCH(int, storedIndex);
        QFETCH(int, expected);
        f->arrange({"A", "B"}, 0);
        ProfilesState state = f->profiles().state();
        state.selectedProfile = storedIndex;
        f->stopController();
        f->settings->saveAppWide(Category::Profiles, state.toStored());

        Log::LogCapture capture;
        f->restart();
        QCOMPARE(f->profiles().selectedProfile(), expected);
        QCOMPARE(f->profiles().rowCount(), 2);
        QCOMPARE(capture.contains(Severity::Warning, "is outside the list of 2 profiles"), storedIndex != expected);
        QCOMPARE(f->stored().selectedProfile, expected);
        f->profiles().savePerDevice(kDevice, Category::SOCD, 1);
        QCOMPARE(f->profiles().loadPerDevice(kDevice, Category::SOCD), QJsonValue(1));
    }

    void unreadableStoredStateIsKeptAsideAndReplaced()
    {
        f->arrange({"Mine"}, 0);
        QJsonObject stored = f->settings->loadAppWide(Category::Profiles).toObject();
        stored["hash"] = 1;
        f->stopController();
        f->settings->saveAppWide(Category::Profiles, stored);

        Log::LogCapture capture;
        f->restart();
        QVERIFY(capture.contains(Severity::Error, "Failed to load settings!"));
        QCOMPARE(f->titles(), QStringList{"Profile"});
        f->settings->saveSettings();
        const QJsonObject common = f->folder->readObject("settings.json")["common-settings"].toObject();
        QCOMPARE(common.value("Profiles.broken").toObject(), stored);
    }

    void createAndDuplicate()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B"}, 0);
        profiles.savePerDevice(kDevice, Category::Lightings, "a's lighting");
        QSignalSpy selections(&profiles, &ProfilesController::selectedProfileChanged);

        profiles.createProfile(ProfileInfo{"New", "qrc:/x.png", {"/usr/bin/x"}, false});
        QCOMPARE(f->titles(), (QStringList{"A", "B", "New"}));
        QCOMPARE(emitted(selections), QVector<int>{2});
        QVERIFY(profiles.state().profilesList.at(2).settings.isEmpty());
        QVERIFY(profiles.state().profilesList.at(2).info == (ProfileInfo{"New", "qrc:/x.png", {"/usr/bin/x"}, false}));
        QVERIFY(profiles.loadPerDevice(kDevice, Category::Lightings).isUndefined());

        selections.clear();
        profiles.duplicateProfile(0, ProfileInfo{"A copy", "qrc:/y.png", {}, true});
        QCOMPARE(f->titles(), (QStringList{"A", "A copy", "B", "New"}));
        QCOMPARE(emitted(selections), QVector<int>{1});
        const Profile& source = profiles.state().profilesList.at(0);
        const Profile& copy = profiles.state().profilesList.at(1);
        QCOMPARE(copy.settings, source.settings);
        QVERIFY(copy.uid != source.uid);
        QCOMPARE(profiles.loadPerDevice(kDevice, Category::Lightings), QJsonValue("a's lighting"));
        QVERIFY(f->stored().profilesList == profiles.state().profilesList);

        // Every profile has an identifier of its own.
        QSet<quint32> uids;
        for (const Profile& profile : profiles.state().profilesList)
            uids.insert(profile.uid);
        QCOMPARE(uids.size(), 4);

        Log::LogCapture capture;
        selections.clear();
        profiles.duplicateProfile(4, ProfileInfo{});
        profiles.duplicateProfile(-1, ProfileInfo{});
        QCOMPARE(profiles.rowCount(), 4);
        QVERIFY(selections.isEmpty());
        QCOMPARE(capture.count("Cannot duplicate: no profile at index "), 2);
    }

    // Converted away from the interface's thread: a gradient until then, and
    // for good when the file is refused.
    void aPictureChosenFromAFileIsKeptAsData()
    {
        const QUrl url = QUrl::fromLocalFile(writePng(*f->folder, QSize(200, 100)));
        f->profiles().createProfile(ProfileInfo{"P", url.toString(), {}, true});
        const QString gradient = f->profiles().state().profilesList.last().info.picture;
        QCOMPARE(ImageUtils::imageFromBase64(gradient, "webp", true)->size(), QSize(64, 64));
        QTRY_VERIFY(f->profiles().state().profilesList.last().info.picture != gradient);
        const QString picture = f->profiles().state().profilesList.last().info.picture;
        QVERIFY(picture.startsWith(kWebpPrefix));
        QCOMPARE(ImageUtils::imageFromBase64(picture, "webp", true)->size(), QSize(64, 32));
        QTRY_COMPARE(f->stored().profilesList.last().info.picture, picture);

        Log::LogCapture capture;
        f->profiles().createProfile(ProfileInfo{"Q", QUrl::fromLocalFile("/nonexistent.png").toString(), {}, true});
        QTRY_VERIFY(capture.contains(Severity::Error, kInvalidImage));
        QVERIFY(f->profiles().state().profilesList.last().info.picture.startsWith(kWebpPrefix));
    }

    void remove_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("selectedAfter");
        QTest::addColumn<QVector<int>>("announced");

        QTest::newRow("selected last row") << 2 << 2 << QStringList{"A", "B"} << "B" << QVector<int>{1};
        QTest::newRow("below the selected") << 0 << 1 << QStringList{"A", "C"} << "A" << QVector<int>{0};
        // The selected index stays, so the profile that followed becomes selected.
        QTest::newRow("above the selected") << 1 << 0 << QStringList{"B", "C"} << "C" << QVector<int>{1};
        QTest::newRow("outside the list") << 1 << 3 << QStringList{"A", "B", "C"} << "B" << QVector<int>{};
        QTest::newRow("negative") << 1 << -1 << QStringList{"A", "B", "C"} << "B" << QVector<int>{};
    }
    void remove()
    {
        QFETCH(int, selected);
        QFETCH(int, removed);
        QFETCH(QStringList, titles);
        QFETCH(QString, selectedAfter);
        QFETCH(QVector<int>, announced);

        f->arrange({"A", "B", "C"}, selected);
        QSignalSpy selections(&f->profiles(), &ProfilesController::selectedProfileChanged);
        f->profiles().removeProfile(removed);
        QCOMPARE(f->titles(), titles);
        QCOMPARE(f->selectedTitle(), selectedAfter);
        QCOMPARE(emitted(selections), announced);
        QCOMPARE(f->stored().profilesList.size(), titles.size());
    }

    void theLastProfileIsNeverRemoved()
    {
        Log::LogCapture capture;
        QSignalSpy stores(f->settings.get(), &Settings::settingsChanged);
        f->profiles().removeProfile(0);
        QCOMPARE(f->profiles().rowCount(), 1);
        QCOMPARE(f->profiles().selectedProfile(), 0);
        QVERIFY(stores.isEmpty());
        QVERIFY(capture.contains(Severity::Warning, "The last remaining profile cannot be removed"));
    }

    void move_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("titles");

        QTest::newRow("selected 0 to 2") << 0 << 0 << 2 << QStringList{"B", "C", "A", "D"};
        QTest::newRow("selected 2 to 0") << 2 << 2 << 0 << QStringList{"C", "A", "B", "D"};
        QTest::newRow("other across, down") << 1 << 0 << 3 << QStringList{"B", "C", "D", "A"};
        QTest::newRow("other across, up") << 1 << 3 << 0 << QStringList{"D", "A", "B", "C"};
        QTest::newRow("neighbours") << 2 << 1 << 2 << QStringList{"A", "C", "B", "D"};
        QTest::newRow("outside the range") << 3 << 0 << 2 << QStringList{"B", "C", "A", "D"};
        QTest::newRow("same row") << 1 << 2 << 2 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("from outside") << 1 << 4 << 0 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("to outside") << 1 << 0 << -1 << QStringList{"A", "B", "C", "D"};
    }
    void move()
    {
        QFETCH(int, selected);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, titles);

        for (const bool switching : {true, false}) {
            f->arrange({"A", "B", "C", "D"}, selected);
            const QString selectedTitle = f->selectedTitle();
            f->profiles().setSwitchingEnabled(switching);
            QSignalSpy selections(&f->profiles(), &ProfilesController::selectedProfileChanged);

            f->profiles().moveProfile(from, to);
            QCOMPARE(f->titles(), titles);
            // The same profile stays selected, also while switching is refused.
            QCOMPARE(f->selectedTitle(), selectedTitle);
            const int after = f->profiles().selectedProfile();
            QCOMPARE(emitted(selections), after == selected ? QVector<int>{} : QVector<int>{after});
            QCOMPARE(f->stored().selectedProfile, after);
            f->profiles().setSwitchingEnabled(true);
        }
    }

    void previousAndNextWrapAround_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("expected");

        QTest::newRow("next in the middle") << 3 << 1 << true << 2;
        QTest::newRow("next on the last") << 3 << 2 << true << 0;
        QTest::newRow("previous in the middle") << 3 << 1 << false << 0;
        QTest::newRow("previous on the first") << 3 << 0 << false << 2;
        QTest::newRow("next with one") << 1 << 0 << true << 0;
        QTest::newRow("previous with one") << 1 << 0 << false << 0;
    }
    void previousAndNextWrapAround()
    {
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(bool, next);
        QFETCH(int, expected);

        f->arrange(QStringList{"A", "B", "C"}.mid(0, count), selected);
        QSignalSpy selections(&f->profiles(), &ProfilesController::selectedProfileChanged);
        next ? f->profiles().selectNextProfile() : f->profiles().selectPreviousProfile();
        QCOMPARE(f->profiles().selectedProfile(), expected);
        QCOMPARE(emitted(selections), expected == selected ? QVector<int>{} : QVector<int>{expected});
    }

    void selection()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B", "C"}, 0);
        QSignalSpy selections(&profiles, &ProfilesController::selectedProfileChanged);

        QVERIFY(profiles.setProperty("selectedProfile", 2));
        profiles.setSelectedProfile(2, false); // already selected: nothing
        profiles.setSelectedProfile(2, true); // forced: announced again
        QCOMPARE(emitted(selections), (QVector<int>{2, 2}));
        QCOMPARE(f->stored().selectedProfile, 2);

        Log::LogCapture capture;
        selections.clear();
        profiles.setSelectedProfile(3, false);
        profiles.setSelectedProfile(-1, true);
        QCOMPARE(profiles.selectedProfile(), 2);
        QVERIFY(selections.isEmpty());
        QCOMPARE(capture.count("to select"), 2);
    }

    void switchingDisabledKeepsTheSelectedProfile()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B", "C"}, 1);
        QSignalSpy switching(&profiles, &ProfilesController::switchingEnabledChanged);
        profiles.setSwitchingEnabled(false);
        profiles.setSwitchingEnabled(false);
        QCOMPARE(switching.count(), 2);
        QCOMPARE(profiles.property("switchingEnabled").toBool(), false);

        QSignalSpy selections(&profiles, &ProfilesController::selectedProfileChanged);
        Log::LogCapture capture;
        profiles.setSelectedProfile(0, true);
        profiles.setProperty("selectedProfile", 2);
        profiles.selectNextProfile();
        profiles.selectPreviousProfile();
        QCOMPARE(capture.count("Profile switching disabled"), 4);
        QCOMPARE(f->selectedTitle(), QStringLiteral("B"));

        profiles.createProfile(ProfileInfo{"D", {}, {}, true});
        QCOMPARE(f->selectedTitle(), QStringLiteral("B"));
        profiles.duplicateProfile(0, ProfileInfo{"A copy", {}, {}, true}); // lands above the selected profile
        QCOMPARE(f->titles(), (QStringList{"A", "A copy", "B", "C", "D"}));
        QCOMPARE(f->selectedTitle(), QStringLiteral("B"));
        profiles.removeProfile(0);
        QCOMPARE(f->selectedTitle(), QStringLiteral("B"));
        QCOMPARE(emitted(selections), (QVector<int>{2, 1}));

        // The selected profile itself is gone: the selection has to move, and the
        // features have to read the profile now selected.
        selections.clear();
        profiles.removeProfile(1);
        QCOMPARE(f->titles(), (QStringList{"A copy", "C", "D"}));
        QCOMPARE(f->selectedTitle(), QStringLiteral("C"));
        QCOMPARE(emitted(selections), QVector<int>{1});
        selections.clear();
        profiles.removeProfile(2); // below the selected one
        profiles.removeProfile(0); // above it
        QCOMPARE(f->titles(), QStringList{"C"});
        QCOMPARE(emitted(selections), QVector<int>{0});
        QCOMPARE(f->stored().selectedProfile, 0);
    }

    void setData_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("title trimmed") << int(Role::TitleRole) << QVariant("  Work \t") << true << QVariant("Work");
        QTest::newRow("same title") << int(Role::TitleRole) << QVariant(" A ") << false << QVariant("A");
        QTest::newRow("programs") << int(Role::AppListRole) << QVariant(QStringList{"/usr/bin/a", "/usr/bin/b"})
                                  << true << QVariant(QStringList{"/usr/bin/a", "/usr/bin/b"});
        QTest::newRow("programs from QML") << int(Role::AppListRole) << QVariant(QVariantList{"/usr/bin/a"}) << true
                                           << QVariant(QStringList{"/usr/bin/a"});
        QTest::newRow("switching by programs off") << int(Role::AppEnabledRole) << QVariant(false) << true
                                                   << QVariant(false);
        QTest::newRow("switching by programs on") << int(Role::AppEnabledRole) << QVariant(true) << false
                                                  << QVariant(true);
        QTest::newRow("unknown role") << int(Qt::DisplayRole) << QVariant("x") << false << QVariant();
    }
    void setData()
    {
        QFETCH(int, role);
        QFETCH(QVariant, value);
        QFETCH(bool, changed);
        QFETCH(QVariant, expected);

        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B"}, 0);
        QSignalSpy stores(f->settings.get(), &Settings::settingsChanged);
        QSignalSpy rows(&profiles, &QAbstractItemModel::dataChanged);
        Log::LogCapture capture;

        QCOMPARE(profiles.setData(profiles.index(0), value, role), changed);
        QCOMPARE(stores.count(), changed ? 1 : 0);
        QCOMPARE(rows.count(), changed ? 1 : 0);
        if (changed)
            QCOMPARE(rows.first().at(2).value<QVector<int>>(), QVector<int>{role});
        if (role == Qt::DisplayRole) {
            QVERIFY(capture.contains(Severity::Critical, "Should not get here! (Missing switch-case?)"));
            QVERIFY(!profiles.data(profiles.index(0), role).isValid());
            return;
        }
        QCOMPARE(profiles.data(profiles.index(0), role), expected);
        QVERIFY(f->stored().profilesList.first().info == profiles.state().profilesList.first().info);
    }

    void setDataPicture()
    {
        ProfilesController& profiles = f->profiles();
        const QString before = profiles.data(profiles.index(0), Role::PictureRole).toString();
        Log::LogCapture capture;

        // Picture text from outside and a path without a scheme at once, a
        // missing file once it could not be converted.
        const QStringList refused{"data:image/png;base64,iVBORw0KGgo=", "/relative/without/scheme.png",
                                  QUrl::fromLocalFile("/nonexistent.png").toString()};
        for (const QString& value : refused)
            QVERIFY(!profiles.setData(profiles.index(0), value, Role::PictureRole));
        QTRY_COMPARE(capture.count(kInvalidImage), refused.size());
        QCOMPARE(profiles.data(profiles.index(0), Role::PictureRole).toString(), before);

        // A file becomes the picture once converted.
        QSignalSpy changed(&profiles, &QAbstractItemModel::dataChanged);
        const QUrl url = QUrl::fromLocalFile(writePng(*f->folder, QSize(32, 128)));
        QVERIFY(!profiles.setData(profiles.index(0), url, Role::PictureRole));
        QTRY_COMPARE(changed.size(), 1);
        const QString picture = profiles.data(profiles.index(0), Role::PictureRole).toString();
        QCOMPARE(ImageUtils::imageFromBase64(picture, "webp", true)->size(), QSize(16, 64));
        QTRY_COMPARE(f->stored().profilesList.first().info.picture, picture);
    }

    void setDataOutsideTheListChangesNothing()
    {
        Log::LogCapture capture;
        ProfilesController& profiles = f->profiles();
        QVERIFY(!profiles.setData(profiles.index(1), "x", Role::TitleRole));
        QVERIFY(!profiles.setData(QModelIndex(), "x", Role::TitleRole));
        QVERIFY(!profiles.data(profiles.index(5), Role::TitleRole).isValid());
        QCOMPARE(capture.count("no such row"), 2);
    }

    void perDeviceValuesFollowTheSelectedProfile()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B"}, 0);
        profiles.savePerDevice(kDevice, Category::Haptics, "A's haptics");
        profiles.savePerProfile(Category::Shortcut, "A's own");
        QCOMPARE(profiles.state().profilesList.at(0).settings,
                 (QJsonObject{{"devices", QJsonObject{{"3000000000", QJsonObject{{"Haptics", "A's haptics"}}}}},
                              {"Shortcut", "A's own"}}));

        profiles.setSelectedProfile(1, false);
        QVERIFY(profiles.loadPerDevice(kDevice, Category::Haptics).isUndefined());
        QVERIFY(profiles.loadPerProfile(Category::Shortcut).isUndefined());
        profiles.savePerDevice(kDevice, Category::Haptics, "B's haptics");
        profiles.savePerDevice(kDevice + 1, Category::Haptics, QJsonValue::Null);

        profiles.setSelectedProfile(0, false);
        QCOMPARE(profiles.loadPerDevice(kDevice, Category::Haptics), QJsonValue("A's haptics"));
        QCOMPARE(profiles.loadPerProfile(Category::Shortcut), QJsonValue("A's own"));
        QVERIFY(profiles.loadPerDevice(kDevice + 1, Category::Haptics).isUndefined());
        profiles.setSelectedProfile(1, false);
        QCOMPARE(profiles.loadPerDevice(kDevice, Category::Haptics), QJsonValue("B's haptics"));
        QCOMPARE(profiles.loadPerDevice(kDevice + 1, Category::Haptics), QJsonValue(QJsonValue::Null));
        QCOMPARE(f->stored().profilesList.at(1).settings, profiles.state().profilesList.at(1).settings);
    }

    void featureSettingsReloadOnEveryProfileSwitch()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B"}, 0);
        FeatureSettings<Brightness, ProfilesController> settings([](int) { return Brightness{50}; });
        settings.setup("Lightings_Test", kDevice, Category::Lightings);
        // As the feature framework does: every switch makes the features read again.
        QObject::connect(&profiles, &ProfilesController::selectedProfileChanged, [&settings] { settings.reload(); });

        settings.reload();
        settings.current().level = 10;
        settings.save();
        profiles.selectNextProfile();
        QCOMPARE(settings.current().level, 50);
        settings.current().level = 20;
        settings.save();

        profiles.setSwitchingEnabled(false);
        profiles.selectNextProfile();
        QCOMPARE(settings.current().level, 20);
        profiles.setSwitchingEnabled(true);
        profiles.selectNextProfile();
        QCOMPARE(settings.current().level, 10);
        profiles.selectPreviousProfile();
        QCOMPARE(settings.current().level, 20);
    }

    // A value a feature cannot read is kept beside itself in the profile; one
    // found unreadable after that goes beside the first copy, never over it.
    // Each is said with the profile, the device and the key it is kept under.
    void unreadableFeatureValueIsKeptAsideInTheProfile()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"Mine"}, 0);
        const QJsonValue first = QJsonObject{{"hash", 1}, {"content", QJsonObject{}}};
        const QJsonValue second = QJsonObject{{"hash", 2}, {"content", QJsonObject{}}};
        profiles.savePerDevice(kDevice, Category::Lightings, first);
        FeatureSettings<Brightness, ProfilesController> settings([](int) { return Brightness{50}; });
        settings.setup("Lightings_Test", kDevice, Category::Lightings);

        Log::LogCapture capture;
        settings.reload();
        QVERIFY(capture.contains(Severity::Error, "Failed to load \"Lightings_Test\" settings!"));
        QVERIFY(capture.contains(Severity::Warning, "kept as \"Lightings.broken\""));
        settings.save();
        profiles.savePerDevice(kDevice, Category::Lightings, second);
        settings.reload();
        QVERIFY(capture.contains(Severity::Warning, "kept as \"Lightings.broken-2\""));
        settings.save();

        const QJsonObject device =
            f->stored().profilesList.first().settings["devices"].toObject()["3000000000"].toObject();
        QCOMPARE(device.value("Lightings.broken"), first);
        QCOMPARE(device.value("Lightings.broken-2"), second);
        QVERIFY(device.value("Lightings").toObject().contains("hash"));
        const QString file = f->settings->settingsFilePath();
        QCOMPARE(SettingsRecovery::noted(),
                 (QList<SettingsRecovery::KeptAside>{{file, "Lightings", "Lightings.broken", "3000000000", "Mine"},
                                                     {file, "Lightings", "Lightings.broken-2", "3000000000", "Mine"}}));
    }
};

QTEST_MAIN(tst_ProfilesController)
#include "tst_ProfilesController.moc"
