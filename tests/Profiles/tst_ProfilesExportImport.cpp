#include "Profiles/ProfilesController.h"

#include "support/JsonEdits.h"
#include "ProfilesFixture.h"
#include "Profiles/ProfilesImportCheck.h"
#include "Settings/SettingsRecovery.h"
#include "Settings/StoredSettingsSchemas.h"
#include "common/ImageUtils.h"
#include "common/JsonSerializationVersioned.h"
#include "kits/log/LogPipeline.h"
#include "kits/pictures/PictureIntake.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QFileInfo>
#include <QJsonDocument>

#include <memory>

using Category = Settings::Category;
using Log::Severity;

namespace {

constexpr UniqueDeviceId kDevice = 42;
const QString kFailedFrom = QStringLiteral("Failed to import profiles from ");

QString pngDataUrl(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return ImageUtils::imageToBase64(image, "png", -1, true);
}

QJsonObject readJsonFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An export file holding this state, with a hash that matches whatever it holds.
void writeExport(const QString& path, const ProfilesState& state)
{
    writeFile(path, QJsonDocument(QJsonObject{{"Profiles", state.toStored()}}).toJson());
}

Profile profile(const QString& title, const QString& picture, const QStringList& apps)
{
    return Profile{1, QJsonObject{{"devices", QJsonObject{{"42", QJsonObject{{"SOCD", title}}}}}},
                   ProfileInfo{title, picture, apps, true}};
}

int nestingDepth(const QJsonValue& value)
{
    int deepest = 0;
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            deepest = std::max(deepest, nestingDepth(element));
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            deepest = std::max(deepest, nestingDepth(it.value()));
    } else {
        return 0;
    }
    return deepest + 1;
}

// A valid export whose value nests exactly as deep as the JSON reader takes in
// the export file (1024 levels with the file's object): one level too deep for
// the settings file, where it would sit under "common-settings".
ProfilesState deepestReadableExport()
{
    for (int arrays = 1000;; ++arrays) {
        QJsonValue nested(1);
        for (int i = 0; i < arrays; ++i)
            nested = QJsonArray{nested};
        ProfilesState state;
        state.profilesList = {Profile{1, QJsonObject{{"devices", QJsonObject{{"42", QJsonObject{{"SOCD", nested}}}}}},
                                      ProfileInfo{"Deep", QString(), {}, true}}};
        if (nestingDepth(state.toStored()) == 1023)
            return state;
    }
}

// The stored lighting of a stand-in feature: written as version 2, version 1
// (brightness alone) still read.
struct TestLighting
{
    int brightness = 4;
    QString effect = QStringLiteral("Wave");

    static constexpr quint8 kJsonVersion = 2;
    QJsonObject writeJsonContent() const
    {
        QJsonObject content;
        JsonSerialization::writeField(content, "brightness", brightness);
        JsonSerialization::writeField(content, "effect", effect);
        return content;
    }
    static TestLighting readJsonContent(const QJsonValue& content, quint8 version)
    {
        TestLighting lighting;
        if (version == 1 || version == 2)
            lighting.brightness = JsonSerialization::readField<int>(content.toObject(), "brightness");
        if (version == 2)
            lighting.effect = JsonSerialization::readField<QString>(content.toObject(), "effect");
        return lighting;
    }
};

QByteArray exportOf(const QJsonValue& stored)
{
    return QJsonDocument(QJsonObject{{"Profiles", stored}}).toJson(QJsonDocument::Compact);
}

QJsonValue storedLighting(const TestLighting& lighting)
{
    return JsonSerialization::writeVersioned(lighting, true);
}

// One profile whose device 42 keeps a lighting and a stand-in's value.
QJsonValue baseExport()
{
    ProfilesState state;
    state.profilesList = {Profile{7,
                                  QJsonObject{{"devices", QJsonObject{{"42", QJsonObject{{"Lightings", storedLighting({})},
                                                                                         {"SOCD", "pairs"}}}}}},
                                  ProfileInfo{"Base", ProfilesFixture::kPicture, {"/usr/bin/base"}, true}}};
    return state.toStored();
}

const QStringList kProfile{"content", "content", "profilesList", "content", "0", "content"};
QStringList inProfile(const QStringList& path)
{
    return kProfile + path;
}
const QStringList kLighting = inProfile({"settings", "content", "devices", "42", "Lightings"});

// The base export with one place replaced, its hash matching.
QByteArray changedExport(const QStringList& path, const QJsonValue& with)
{
    return exportOf(withMatchingHash(replacedAt(baseExport(), path, with)));
}

// What lies at path (object keys, array indexes as numbers).
QJsonValue valueAt(QJsonValue value, const QStringList& path)
{
    for (const QString& step : path)
        value = value.isArray() ? value.toArray().at(step.toInt()) : value.toObject().value(step);
    return value;
}

// What a start makes of a stored state that an import file could hold.
enum class Start {
    Taken,      // as it is
    ValueAside, // the feature's value moved beside itself in its profile
    ProfileOut, // the profile left out, the whole state kept aside
    StateAside, // the whole state kept aside, a new profile made
};

// An array holding an array ... depth levels down, holding 1.
QJsonValue nestedArrays(int depth)
{
    QJsonValue nested(1);
    for (int i = 0; i < depth; ++i)
        nested = QJsonArray{nested};
    return nested;
}

} // namespace

Q_DECLARE_METATYPE(Start)

class tst_ProfilesExportImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProfilesFixture> f;

    QString path(const QString& name) const { return f->folder->home() + QLatin1Char('/') + name; }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(path(name)); }
    // An app-wide value of the settings file under any key, as written now.
    QJsonValue settingsValue(const QString& key) const
    {
        f->settings->saveSettings();
        return readJsonFile(f->settings->settingsFilePath())["common-settings"].toObject().value(key);
    }

private slots:
    void initTestCase()
    {
        // Stand-ins for what features keep: the values under SOCD and Haptics
        // are not looked into here; a lighting is TestLighting.
        const auto anyValue = std::make_shared<UtilsQt::JsonValidator::Check>(
            [](const QJsonValue&, const QString&) { return std::optional<UtilsQt::JsonValidator::ValidationError>(); });
        StoredSettingsSchemas::clear();
        StoredSettingsSchemas::add(Category::SOCD, anyValue);
        StoredSettingsSchemas::add(Category::Haptics, anyValue);
        StoredSettingsSchemas::add(Category::Lightings, StoredSettingsSchemas::of<TestLighting>());
    }
    void cleanupTestCase() { StoredSettingsSchemas::clear(); }

    void init() { f = std::make_unique<ProfilesFixture>(); }
    void cleanup() { f.reset(); }

    void oneProfileRoundTripsAsANewCopy()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B"}, 0);
        profiles.setData(profiles.index(1), QStringList{"/usr/bin/b", "/usr/bin/b2"}, ProfilesController::AppListRole);
        profiles.setSelectedProfile(1, false);
        profiles.savePerDevice(kDevice, Category::Haptics, "B's haptics");
        const Profile source = profiles.state().profilesList.at(1);

        QVERIFY(profiles.exportProfile(url("one.vorlanprofile"), 1));
        const ProfilesState written = ProfilesState::fromStored(readJsonFile(path("one.vorlanprofile"))["Profiles"]);
        QCOMPARE(written.selectedProfile, -1);
        QCOMPARE(written.profilesList.size(), 1);
        QVERIFY(written.profilesList.first() == source);

        profiles.setSelectedProfile(0, false);
        QSignalSpy selections(&profiles, &ProfilesController::selectedProfileChanged);
        QVERIFY(profiles.importProfiles(url("one.vorlanprofile")));
        QCOMPARE(f->titles(), (QStringList{"A", "B", "B"}));
        QCOMPARE(selections.count(), 1);
        QCOMPARE(profiles.selectedProfile(), 2);
        const Profile& copy = profiles.state().profilesList.at(2);
        QVERIFY(copy.uid != source.uid);
        QCOMPARE(copy.settings, source.settings);
        QCOMPARE(copy.info.picture, source.info.picture);
        QCOMPARE(copy.info.appList, QStringList()); // both programs are linked to B already
        QCOMPARE(profiles.loadPerDevice(kDevice, Category::Haptics), QJsonValue("B's haptics"));
        QVERIFY(f->stored().profilesList == profiles.state().profilesList);
    }

    void allProfilesAreAppendedAndTheLastIsSelected()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B", "C"}, 0);
        profiles.setData(profiles.index(0), QStringList{"/usr/bin/a"}, ProfilesController::AppListRole);
        profiles.setSelectedProfile(1, false);
        QVERIFY(profiles.exportAllProfiles(url("all.vorlanprofile")));
        const ProfilesState written = ProfilesState::fromStored(readJsonFile(path("all.vorlanprofile"))["Profiles"]);
        QCOMPARE(written.selectedProfile, 1);
        QVERIFY(written.profilesList == profiles.state().profilesList);

        // Into a program whose list differs: the file's links apply where nothing holds them yet.
        profiles.setData(profiles.index(0), QStringList(), ProfilesController::AppListRole);
        profiles.setData(profiles.index(2), QStringList{"/usr/bin/c"}, ProfilesController::AppListRole);
        QVERIFY(profiles.importProfiles(url("all.vorlanprofile")));
        QCOMPARE(f->titles(), (QStringList{"A", "B", "C", "A", "B", "C"}));
        QCOMPARE(profiles.selectedProfile(), 5);
        QCOMPARE(profiles.state().profilesList.at(3).info.appList, QStringList{"/usr/bin/a"});
        QSet<quint32> uids;
        for (const Profile& p : profiles.state().profilesList)
            uids.insert(p.uid);
        QCOMPARE(uids.size(), 6);
    }

    void linksAreFilteredAgainstTheGrowingList()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"Mine"}, 0);
        profiles.setData(profiles.index(0), QStringList{"/opt/linked"}, ProfilesController::AppListRole);
        ProfilesState file;
        file.profilesList = {profile("X", QString(), {"/opt/linked", "/opt/Linked", "/opt/new", "/opt/new"}),
                             profile("Y", QString(), {"/opt/new", "/opt/other"})};
        writeExport(path("links.vorlanprofile"), file);

        QVERIFY(profiles.importProfiles(url("links.vorlanprofile")));
        // Case-sensitive; duplicates within one imported list stay; earlier imports count.
        QCOMPARE(profiles.state().profilesList.at(1).info.appList, (QStringList{"/opt/Linked", "/opt/new", "/opt/new"}));
        QCOMPARE(profiles.state().profilesList.at(2).info.appList, QStringList{"/opt/other"});
    }

    void emptyFileSelectsTheLastProfileAgain()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B"}, 1);
        writeExport(path("empty.vorlanprofile"), ProfilesState{});
        QSignalSpy selections(&profiles, &ProfilesController::selectedProfileChanged);
        QSignalSpy stores(f->settings.get(), &Settings::settingsChanged);
        QVERIFY(profiles.importProfiles(url("empty.vorlanprofile")));
        QCOMPARE(f->titles(), (QStringList{"A", "B"}));
        QCOMPARE(selections.count(), 1);
        QVERIFY(stores.count() >= 1);
    }

    void importWhileSwitchingIsDisabledKeepsTheSelection()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B"}, 0);
        QVERIFY(profiles.exportAllProfiles(url("all.vorlanprofile")));
        profiles.setSwitchingEnabled(false);
        QSignalSpy selections(&profiles, &ProfilesController::selectedProfileChanged);
        QVERIFY(profiles.importProfiles(url("all.vorlanprofile")));
        QCOMPARE(f->titles(), (QStringList{"A", "B", "A", "B"}));
        QCOMPARE(profiles.selectedProfile(), 0);
        QVERIFY(selections.isEmpty());
        QCOMPARE(f->stored().profilesList.size(), 4);
    }

    void olderFilesImportWithoutLinks()
    {
        const QJsonObject info{{"content", QJsonObject{{"title", QJsonObject{{"content", "Old"}, {"version", 0}}},
                                                       {"picture", QJsonObject{{"content", "qrc:/old.png"},
                                                                               {"version", 0}}}}},
                               {"version", 0}};
        const QJsonObject old{{"uid", 7}, {"settings", QJsonObject{{"content", QJsonObject{}}, {"version", 0}}},
                              {"info", info}};
        const QJsonObject envelope{
            {"content", QJsonObject{{"selectedProfile", 0},
                                    {"profilesList", QJsonObject{{"content", QJsonArray{QJsonObject{
                                                                                {"content", old}, {"version", 0}}}},
                                                                 {"version", 0}}}}},
            {"version", 0}};
        const QJsonObject stored{{"hash", qint64(JsonSerialization::envelopeHash(envelope))}, {"content", envelope}};
        writeFile(path("old.vorlanprofile"), QJsonDocument(QJsonObject{{"Profiles", stored}}).toJson());

        QVERIFY(f->profiles().importProfiles(url("old.vorlanprofile")));
        QVERIFY(f->profiles().state().profilesList.last().info == (ProfileInfo{"Old", "qrc:/old.png", {}, true}));
    }

    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        ProfilesState state;
        state.profilesList = {profile("X", QString(), {})};
        const QByteArray valid = QJsonDocument(QJsonObject{{"Profiles", state.toStored()}}).toJson();

        QByteArray tampered = valid;
        tampered.replace("\"X\"", "\"Y\"");
        QTest::newRow("edited by hand") << tampered << "Failed to import profiles";
        QTest::newRow("truncated") << valid.left(valid.size() / 2) << kFailedFrom;
        QTest::newRow("empty") << QByteArray() << kFailedFrom;
        QTest::newRow("another category") << QByteArray(R"({"FavoriteColors": {}})") << kFailedFrom;
        QTest::newRow("a JSON array") << QByteArray("[1, 2]") << kFailedFrom;
        QTest::newRow("no envelope") << QByteArray(R"({"Profiles": {"hash": 0}})") << "Failed to import profiles";
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << kFailedFrom;
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);

        f->arrange({"A", "B"}, 1);
        const ProfilesState before = f->profiles().state();
        writeFile(path("bad.vorlanprofile"), bytes);
        QSignalSpy stores(f->settings.get(), &Settings::settingsChanged);
        QSignalSpy rows(&f->profiles(), &QAbstractItemModel::rowsInserted);

        Log::LogCapture capture;
        QVERIFY(!f->profiles().importProfiles(url("bad.vorlanprofile")));
        QVERIFY(capture.contains(Severity::Error, message));
        QVERIFY(f->profiles().state().profilesList == before.profilesList);
        QCOMPARE(f->profiles().selectedProfile(), 1);
        QVERIFY(stores.isEmpty());
        QVERIFY(rows.isEmpty());
    }

    // Exports that are valid and hashed but hostile: one would make settings.json
    // unreadable at the next start (every setting set aside), the other would
    // hold the main thread for minutes matching links. Both are refused, and
    // the next start reads every earlier value.
    void hostileExportsAreRefusedAndTheSettingsSurvive_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");

        const ProfilesState deep = deepestReadableExport();
        const QByteArray deepBytes = QJsonDocument(QJsonObject{{"Profiles", deep.toStored()}}).toJson();
        QVERIFY(!QJsonDocument::fromJson(deepBytes).isNull());
        QTest::newRow("nested deeper than the settings file holds")
            << deepBytes << "Imported profiles hold more than a profile keeps";

        QStringList links;
        for (int i = 0; i <= ProfilesController::kMaxLinkedAppsPerProfile; ++i)
            links.append(QStringLiteral("/opt/app%1").arg(i));
        ProfilesState many;
        many.profilesList = {profile("Few", QString(), links.mid(0, 10)), profile("Many", QString(), links)};
        QTest::newRow("more linked programs than any user has")
            << QJsonDocument(QJsonObject{{"Profiles", many.toStored()}}).toJson()
            << "Imported profile \"Many\" links 1001 programs, more than 1000";
    }
    void hostileExportsAreRefusedAndTheSettingsSurvive()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);

        f->arrange({"A", "B"}, 1);
        f->profiles().setData(f->profiles().index(0), QStringList{"/opt/mine"}, ProfilesController::AppListRole);
        f->settings->saveAppWide(Category::Language, QStringLiteral("german"));
        const ProfilesState before = f->profiles().state();
        writeFile(path("hostile.vorlanprofile"), bytes);
        QSignalSpy stores(f->settings.get(), &Settings::settingsChanged);

        Log::LogCapture capture;
        QVERIFY(!f->profiles().importProfiles(url("hostile.vorlanprofile")));
        QVERIFY(capture.contains(Severity::Error, reason));
        QVERIFY(capture.contains(Severity::Error, "Failed to import profiles"));
        QVERIFY(stores.isEmpty());
        QVERIFY(f->profiles().state().profilesList == before.profilesList);

        capture.clear();
        f->restart();
        QVERIFY(!capture.contains(Severity::Error, QString()));
        QVERIFY(f->profiles().state().profilesList == before.profilesList);
        QCOMPARE(f->profiles().selectedProfile(), 1);
        QCOMPARE(f->settings->loadAppWide(Category::Language), QJsonValue(QStringLiteral("german")));
    }

    void unreadableSourcesAreRefused()
    {
        ProfilesController& profiles = f->profiles();
        Log::LogCapture capture;
        QVERIFY(!profiles.importProfiles(url("missing.vorlanprofile")));
        QVERIFY(!profiles.importProfiles(QUrl("https://example.org/p.vorlanprofile")));
        QVERIFY(!profiles.importProfiles(QUrl::fromLocalFile("/dev/zero")));
        QCOMPARE(capture.count(kFailedFrom), 3);

        // Larger than any export the program makes: refused before it is read.
        QFile big(path("big.vorlanprofile"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(ProfilesController::kImportSizeLimit + 1)); // sparse, costs no disk
        big.close();
        capture.clear();
        QVERIFY(!profiles.importProfiles(url("big.vorlanprofile")));
        QVERIFY(capture.contains(Severity::Error, "File is too large to import"));
        QVERIFY(capture.contains(Severity::Error, kFailedFrom));
        QCOMPARE(profiles.rowCount(), 1);
    }

    // A built-in resource is kept as it is; a data URL becomes the program's
    // own encoding of what the decoding process made of it (a gradient
    // meanwhile); anything else, or a data URL refused there, gives the profile
    // a new picture.
    void picturesFromOutsideAreKeptOnlyWhenEmbedded_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QSize>("size"); // of an adopted picture

        const QString kept = QStringLiteral("kept");
        const QString adopted = QStringLiteral("adopted");
        const QString noEmbedded = QStringLiteral("is no embedded image");
        const QString refused = QStringLiteral("is refused");
        // Sizes apart from the 64 × 64 gradient a profile has until its picture is adopted.
        QTest::newRow("png data") << pngDataUrl(QSize(48, 48)) << adopted << QSize(48, 48);
        QTest::newRow("webp data") << ImageUtils::imageToBase64(QImage(8, 8, QImage::Format_RGB32), "webp", -1, true)
                                   << adopted << QSize(8, 8);
        QTest::newRow("long picture") << pngDataUrl(QSize(4000, 1)) << adopted << QSize(64, 1);
        QTest::newRow("built-in resource") << "qrc:/images/profile.png" << kept << QSize();
        QTest::newRow("local file") << QUrl::fromLocalFile("/etc/passwd").toString() << noEmbedded << QSize();
        QTest::newRow("plain path") << "/home/user/picture.png" << noEmbedded << QSize();
        QTest::newRow("web address") << "https://example.org/tracker.png" << noEmbedded << QSize();
        QTest::newRow("not base64") << "data:image/png;base64,#not#base64#" << noEmbedded << QSize();
        QTest::newRow("other media") << "data:text/html;base64,PGI+aGk8L2I+" << noEmbedded << QSize();
        QTest::newRow("empty") << QString() << noEmbedded << QSize();
        QTest::newRow("no picture in data") << "data:image/png;base64,aGVsbG8gd29ybGQ=" << refused << QSize();
        const QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
        QTest::newRow("svg") << QString("data:image/svg+xml;base64," + svg.toBase64()) << refused << QSize();
    }
    void picturesFromOutsideAreKeptOnlyWhenEmbedded()
    {
        QFETCH(QString, picture);
        QFETCH(QString, outcome);
        QFETCH(QSize, size);
        // The picture is adopted (or refused) on the picture threads, in a
        // decoding process: on a loaded machine that may take seconds, or be
        // done before the import returns. What earlier rows left on the
        // imports' lane is done first, so that this row waits for its own.
        constexpr int kDecodingWaitMs = 30000;
        const QFuture<bool> idle = PictureIntake::runImported([] { return true; });
        QVERIFY(QTest::qWaitFor([&idle] { return idle.isFinished(); }, kDecodingWaitMs));

        ProfilesState file;
        file.profilesList = {profile("P", picture, {})};
        writeExport(path("picture.vorlanprofile"), file);
        Log::LogCapture capture;
        QVERIFY(f->profiles().importProfiles(url("picture.vorlanprofile")));
        const auto imported = [this] { return f->profiles().state().profilesList.last().info.picture; };
        if (outcome == QLatin1String("kept")) {
            QCOMPARE(imported(), picture);
            return;
        }
        const auto sizeOf = [](const QString& picture) {
            const std::optional<QImage> image = ImageUtils::imageFromBase64(picture, "webp", true);
            return image ? image->size() : QSize();
        };
        if (outcome == QLatin1String("adopted")) {
            QTRY_COMPARE_WITH_TIMEOUT(sizeOf(imported()), size, kDecodingWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(f->stored().profilesList.last().info.picture, imported(), kDecodingWaitMs);
        } else {
            const QString warning = QStringLiteral("Picture of imported profile \"P\" ") + outcome;
            QTRY_VERIFY2_WITH_TIMEOUT(capture.contains(Severity::Warning, warning),
                                      qPrintable(capture.messages().join('\n')), kDecodingWaitMs);
            QCOMPARE(sizeOf(imported()), QSize(64, 64)); // a gradient in its place
        }
    }

    void linksFromOutsideMustBeAbsoluteLocalPaths()
    {
        ProfilesState file;
        file.profilesList = {profile("L", QString(),
                                     {"/usr/bin/game", "bin/relative", "", "https://example.org/app",
                                      "file:///usr/bin/x", QStringLiteral("/usr/bin/a") + QChar(0) + "b",
                                      "/opt/Game Launcher/run"})};
        writeExport(path("links.vorlanprofile"), file);
        Log::LogCapture capture;
        QVERIFY(f->profiles().importProfiles(url("links.vorlanprofile")));
        QCOMPARE(f->profiles().state().profilesList.last().info.appList,
                 (QStringList{"/usr/bin/game", "/opt/Game Launcher/run"}));
        QCOMPARE(capture.count("not an absolute local path"), 5);
    }

    // Titles longer than the title field allows are cut, never inside a character.
    void longTitlesAreCutToTheFieldLength_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("expected");
        const QString fits(ProfilesController::kMaxTitleLength, QLatin1Char('t'));
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // two UTF-16 units
        QTest::newRow("at the limit") << fits << fits;
        // Longer than any text a profile keeps, it is refused (importFilesHoldOnlyWhatAProfileKeeps).
        QTest::newRow("at the text limit") << QString(ProfilesImportCheck::kMaxTextLength, QLatin1Char('x'))
                                           << QString(ProfilesController::kMaxTitleLength, 'x');
        QTest::newRow("pair across the limit") << fits.left(ProfilesController::kMaxTitleLength - 1) + clef + "z"
                                               << fits.left(ProfilesController::kMaxTitleLength - 1);
    }

    void longTitlesAreCutToTheFieldLength()
    {
        QFETCH(QString, title);
        QFETCH(QString, expected);
        ProfilesState file;
        file.profilesList = {profile(title, QString(), {})};
        writeExport(path("long.vorlanprofile"), file);
        QVERIFY(f->profiles().importProfiles(url("long.vorlanprofile")));
        QCOMPARE(f->profiles().state().profilesList.last().info.title, expected);
    }

    // An import file must hold what an export of the program holds, in the
    // form the program writes, and no more than a profile keeps; anything else
    // refuses the whole file, says why, and changes nothing. Older layouts the
    // program still reads, and values set aside beside their key, come in.
    void importFilesHoldOnlyWhatAProfileKeeps_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason"); // empty: imported
        // The same value found in the settings file at a start.
        QTest::addColumn<Start>("atStart");

        const QJsonValue base = baseExport();
        QTest::newRow("the base export") << exportOf(base) << QString()
            << Start::Taken;

        // Larger than a profile keeps.
        QByteArray huge = "[";
        for (int i = 0; i < 3000000; ++i)
            huge += "1,";
        huge.chop(1);
        huge += "]";
        const QJsonValue hugeArray = QJsonDocument::fromJson(huge).array();
        QTest::newRow("3 million numbers in a feature's settings")
            << exportOf(withMatchingHash(replacedAt(base, kLighting, hugeArray)))
            << "The file holds more than a profile keeps (profile 1, settings.devices.42.Lightings: holds 3000000 "
               "entries, more than the 1000 a profile keeps)."
            << Start::ValueAside;
        QTest::newRow("a 30 MB text in a feature's settings")
            << changedExport(kLighting, QString(30 * 1024 * 1024, QLatin1Char('x')))
            << "The file is larger than 8 MB, more than any export of profiles."
            << Start::ValueAside;
        QJsonArray longList;
        for (int i = 0; i <= ProfilesImportCheck::kMaxListLength; ++i)
            longList.append(i);
        QTest::newRow("1001 numbers in a feature's settings")
            << changedExport(kLighting, longList)
            << "The file holds more than a profile keeps (profile 1, settings.devices.42.Lightings: holds 1001 "
               "entries, more than the 1000 a profile keeps)."
            << Start::ValueAside;
        QTest::newRow("a 100000-character title")
            << changedExport(inProfile({"info", "content", "title", "content"}), QString(100000, QLatin1Char('t')))
            << "The file holds more than a profile keeps (profile 1, info.title: a text of 100000 characters, more "
               "than the 65536 a profile keeps)."
            << Start::ProfileOut;
        QJsonObject manyDevices;
        for (int i = 0; i <= ProfilesImportCheck::kMaxListLength; ++i)
            manyDevices.insert(QString::number(i), QJsonObject());
        QTest::newRow("1001 devices in a profile")
            << changedExport(inProfile({"settings", "content", "devices"}), manyDevices)
            << "The file holds more than a profile keeps (profile 1, settings.devices: holds 1001 members, more than "
               "the 1000 a profile keeps)."
            << Start::ProfileOut;

        // The profile's own layout.
        const QString layout = QStringLiteral("The file holds what no export of profiles holds (profile 1, %1).");
        const QStringList title = inProfile({"info", "content", "title", "content"});
        QTest::newRow("a number as title") << changedExport(title, 5) << layout.arg("info.title: expected a string, got number")
            << Start::ProfileOut;
        QTest::newRow("an array as title")
            << changedExport(title, QJsonArray{"My", "precious"}) << layout.arg("info.title: expected a string, got array")
            << Start::ProfileOut;
        QTest::newRow("profile information of version 200")
            << changedExport(inProfile({"info", "version"}), 200) << layout.arg("info.version: 200 is not one of [1]")
            << Start::ProfileOut;
        QTest::newRow("profile information of version 257")
            << changedExport(inProfile({"info", "version"}), 257) << layout.arg("info.version: 257 is not one of [1]")
            << Start::ProfileOut;
        QTest::newRow("a text for appEnabled")
            << changedExport(inProfile({"info", "content", "appEnabled"}), "yes")
            << layout.arg("info.appEnabled: expected true or false, got a text")
            << Start::ProfileOut;
        QTest::newRow("a text for uid") << changedExport(inProfile({"uid"}), "mine")
                                        << layout.arg("uid: expected a profile identifier, got a text")
            << Start::ProfileOut;
        QTest::newRow("a key no profile has") << changedExport(inProfile({"colour"}), "red")
                                              << layout.arg("colour: key is not allowed here")
            << Start::ProfileOut;
        QTest::newRow("settings beside the devices")
            << changedExport(inProfile({"settings", "content", "Lightings"}), storedLighting({}))
            << layout.arg("settings.Lightings: key is not allowed here")
            << Start::ProfileOut;
        QTest::newRow("a device that is no number")
            << changedExport(inProfile({"settings", "content", "devices", "forty-two"}), QJsonObject())
            << layout.arg("settings.devices.forty-two: key is not allowed here")
            << Start::ProfileOut;
        QTest::newRow("a category no feature keeps in profiles")
            << changedExport(inProfile({"settings", "content", "devices", "42", "Shortcut"}), 1)
            << layout.arg("settings.devices.42.Shortcut: key is not allowed here")
            << Start::Taken;

        // Against the feature's own schema.
        QTest::newRow("a key the feature does not keep")
            << changedExport(kLighting, withMatchingHash(replacedAt(storedLighting({}), {"content", "content", "speed"}, 3)))
            << layout.arg("settings.devices.42.Lightings.speed: is not kept by the feature")
            << Start::ValueAside;
        QTest::newRow("a number where the feature keeps text")
            << changedExport(kLighting, withMatchingHash(replacedAt(storedLighting({}), {"content", "content", "effect", "content"}, 3)))
            << layout.arg("settings.devices.42.Lightings.effect: holds 3 where the feature keeps \"\"")
            << Start::ValueAside;
        QTest::newRow("a version the feature does not write")
            << changedExport(kLighting, withMatchingHash(replacedAt(storedLighting({}), {"content", "version"}, 258)))
            << layout.arg("settings.devices.42.Lightings.version: holds 258 where the feature keeps 2")
            << Start::ValueAside;
        QTest::newRow("a feature's value of another hash")
            << changedExport(kLighting, replacedAt(storedLighting({}), {"hash"}, 1))
            << layout.arg("settings.devices.42.Lightings: does not read (Integrity check failed!)")
            << Start::ValueAside;

        // What the program writes, or still reads.
        QTest::newRow("a feature's older layout")
            << changedExport(kLighting, withMatchingHash(QJsonObject{
                                            {"content", QJsonObject{{"content", QJsonObject{{"brightness", 9}}},
                                                                    {"version", 1}}}}))
            << QString()
            << Start::Taken;
        QTest::newRow("a value set aside beside its key")
            << changedExport(inProfile({"settings", "content", "devices", "42", "Lightings.broken"}),
                             QJsonObject{{"anything", QJsonArray{1, "two"}}})
            << QString()
            << Start::Taken;
        QTest::newRow("a large identifier as text")
            << changedExport(inProfile({"uid"}), "4294967295") << QString()
            << Start::Taken;
        QTest::newRow("appEnabled as 0") << changedExport(inProfile({"info", "content", "appEnabled"}), 0) << QString()
            << Start::Taken;

        // Nested deeper than a profile keeps: refused by the first walk,
        // however many such values the file holds, before anything measures
        // or writes the whole.
        const QString tooDeep = QStringLiteral("The file holds more than a profile keeps (profile 1, %1: nests deeper "
                                               "than the 64 levels a profile keeps).");
        QTest::newRow("a feature's value nested 60 levels deep")
            << changedExport(kLighting, nestedArrays(60)) << tooDeep.arg("settings.devices.42.Lightings[0][…]")
            << Start::ValueAside;
        QTest::newRow("a value 1000 levels deep, set aside beside a key")
            << changedExport(inProfile({"settings", "content", "devices", "42", "Lightings.broken"}),
                             QJsonObject{{"x0", nestedArrays(1000)}})
            << tooDeep.arg("settings.devices.42.Lightings.broken.x0[0][…]") << Start::Taken;

        // Changed after it was exported.
        QByteArray edited = exportOf(base);
        edited.replace("\"Base\"", "\"Mine\"");
        QTest::newRow("edited by hand") << edited << "The file was changed after it was exported."
            << Start::StateAside;
    }
    void importFilesHoldOnlyWhatAProfileKeeps()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);

        f->arrange({"A", "B"}, 1);
        const ProfilesState before = f->profiles().state();
        writeFile(path("file.vorlanprofile"), bytes);
        QSignalSpy stores(f->settings.get(), &Settings::settingsChanged);
        Log::LogCapture capture;
        const bool imported = f->profiles().importProfiles(url("file.vorlanprofile"));
        QCOMPARE(f->profiles().importFailure(), reason);
        if (reason.isEmpty()) {
            QVERIFY2(imported, qPrintable(capture.messages().join('\n')));
            QCOMPARE(f->titles(), (QStringList{"A", "B", "Base"}));
            return;
        }
        QVERIFY(!imported);
        QVERIFY(capture.contains(Severity::Error, "Failed to import profiles"));
        QVERIFY(f->profiles().state().profilesList == before.profilesList);
        QVERIFY(stores.isEmpty());
    }

    // A start takes what an import takes: the same stored state, found in the
    // settings file with a matching hash beside a profile that fits, is taken,
    // or what does not fit is set aside (never dropped) and said; the next
    // start finds nothing more to set aside.
    void startTakesWhatAnImportTakes_data() { importFilesHoldOnlyWhatAProfileKeeps_data(); }
    void startTakesWhatAnImportTakes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Start, atStart);

        if (bytes.size() > 1024 * 1024)
            QSKIP("the same limits as the rows of 1001 entries, without their weight");
        QJsonValue stored = QJsonDocument::fromJson(bytes).object().value("Profiles");
        // A second profile that fits, selected.
        QJsonArray list = stored["content"]["content"]["profilesList"]["content"].toArray();
        const QJsonValue other = JsonSerialization::writeVersioned(
            Profile{9, QJsonObject{{"devices", QJsonObject{{"42", QJsonObject{{"Lightings", storedLighting({5, "Rain"})}}}}}},
                    ProfileInfo{"Other", ProfilesFixture::kPicture, {}, true}},
            false);
        list.append(other);
        stored = replacedAt(stored, {"content", "content", "profilesList", "content"}, list);
        stored = replacedAt(stored, {"content", "content", "selectedProfile"}, 1);
        if (atStart != Start::StateAside)
            stored = withMatchingHash(stored);

        f->settings->saveAppWide(Category::Profiles, stored);
        f->restart();
        const QList<SettingsRecovery::KeptAside> noted = SettingsRecovery::noted();
        const QJsonObject file = f->settings->loadAppWide(Category::Profiles).toObject();
        switch (atStart) {
        case Start::Taken:
            QCOMPARE(f->titles(), (QStringList{"Base", "Other"}));
            QVERIFY(noted.isEmpty());
            QCOMPARE(QJsonValue(file), stored);
            break;
        case Start::ValueAside: {
            QCOMPARE(f->titles(), (QStringList{"Base", "Other"}));
            QCOMPARE(noted.size(), 1);
            QCOMPARE(noted.first().key, QString("Lightings"));
            QCOMPARE(noted.first().profile, QString("Base"));
            QCOMPARE(noted.first().device, QString("42"));
            QVERIFY2(noted.first().reason.startsWith("profile 1, settings.devices.42.Lightings"),
                     qPrintable(noted.first().reason));
            const QJsonObject device = f->profiles().state().profilesList.first().settings["devices"]["42"].toObject();
            QVERIFY(!device.contains("Lightings"));
            QCOMPARE(device.value(noted.first().keptAs), valueAt(stored, kLighting));
            QCOMPARE(device.value("SOCD"), QJsonValue("pairs"));
            break;
        }
        case Start::ProfileOut:
            QCOMPARE(f->titles(), QStringList{"Other"});
            QCOMPARE(f->profiles().selectedProfile(), 0);
            QCOMPARE(noted.size(), 1);
            QCOMPARE(noted.first().key, QString("Profiles"));
            QVERIFY(!noted.first().part.isEmpty());
            QVERIFY(!noted.first().reason.isEmpty());
            QCOMPARE(f->settings->loadAppWide(Category::Profiles).isObject(), true);
            QCOMPARE(f->settings->loadAppWide(Category::Profiles), QJsonValue(file));
            break;
        case Start::StateAside:
            QCOMPARE(f->profiles().rowCount(), 1);
            QVERIFY(!f->titles().contains("Other"));
            QCOMPARE(noted.size(), 1);
            QCOMPARE(noted.first().key, QString("Profiles"));
            break;
        }
        if (atStart == Start::ProfileOut || atStart == Start::StateAside) {
            // The state as it was is kept whole, beside the profiles now held.
            QCOMPARE(settingsValue(noted.first().keptAs), stored);
        }

        // Set aside once: the next start takes the state as it was left.
        const ProfilesState held = f->profiles().state();
        f->restart();
        QVERIFY(SettingsRecovery::noted().isEmpty());
        QVERIFY(f->profiles().state().profilesList == held.profilesList);
    }


    // The profiles an import adds must leave the settings file a size every
    // change can rewrite at once.
    void importsThatWouldSwellTheSettingsFileAreRefused()
    {
        ProfilesController& profiles = f->profiles();
        // 12 MB of stand-in values in the profile the user has...
        const QString block(60000, QLatin1Char('v'));
        QJsonArray blocks;
        for (int i = 0; i < 100; ++i)
            blocks.append(block);
        for (UniqueDeviceId device = 1; device <= 2; ++device)
            profiles.savePerDevice(device, Category::SOCD, blocks);
        // ... and 6 MB more in a file.
        ProfilesState file;
        file.profilesList = {Profile{1, QJsonObject{{"devices", QJsonObject{{"42", QJsonObject{{"SOCD", blocks}}}}}},
                                     ProfileInfo{"Big", ProfilesFixture::kPicture, {}, true}}};
        writeExport(path("big.vorlanprofile"), file);
        QVERIFY(QFileInfo(path("big.vorlanprofile")).size() < ProfilesController::kImportSizeLimit);
        Log::LogCapture capture;
        QVERIFY(!profiles.importProfiles(url("big.vorlanprofile")));
        QCOMPARE(profiles.importFailure(), QString("With these profiles the settings file would grow past 16 MB."));
        QCOMPARE(profiles.rowCount(), 1);

        // Without the user's own, it fits.
        profiles.savePerDevice(1, Category::SOCD, QJsonValue());
        profiles.savePerDevice(2, Category::SOCD, QJsonValue());
        QVERIFY(profiles.importProfiles(url("big.vorlanprofile")));
        QCOMPARE(profiles.importFailure(), QString());
    }

    // What the settings file is told to grow by is counted without writing
    // the whole out: within a hundredth of what the file takes.
    void theSizeOfTheStoredProfilesIsCountedClosely()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B", "C"}, 0);
        QJsonArray colours;
        for (int i = 0; i < 126; ++i)
            colours.append(QJsonObject{{"content", QJsonObject{{"r", i}, {"g", 255 - i}, {"b", 0.5 * i}}}, {"version", 1}});
        for (UniqueDeviceId device = 1; device <= 3; ++device) {
            profiles.savePerDevice(device, Category::Lightings, storedLighting({int(device), "Wave ✓ 波"}));
            profiles.savePerDevice(device, Category::SOCD, QJsonObject{{"content", colours}, {"version", 2}});
        }
        const QJsonValue stored = profiles.state().toStored();
        const qint64 written =
            QJsonDocument(QJsonObject{{"common-settings", QJsonObject{{"Profiles", stored}}}}).toJson().size();
        const qint64 counted = ProfilesImportCheck::storedBytes(stored);
        QVERIFY2(std::abs(counted - written) * 100 < written, qPrintable(QString("%1 counted, %2 written").arg(counted).arg(written)));
    }

    // An import is read and checked on a thread of its own and said when it
    // ends; one runs at a time. A file that would have swollen into gigabytes
    // where it was measured by writing it out (600 values, each 1000 levels
    // deep, beside a key) is refused by the first walk.
    void importsStartedFromTheInterfaceRunOffItsThread()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A"}, 0);
        QJsonObject keptDeep;
        for (int i = 0; i < 600; ++i)
            keptDeep.insert(QStringLiteral("x%1").arg(i), nestedArrays(1000));
        writeFile(path("deep.vorlanprofile"),
                  changedExport(inProfile({"settings", "content", "devices", "42", "Lightings.broken"}), keptDeep));
        writeExport(path("fine.vorlanprofile"), [] {
            ProfilesState state;
            state.profilesList = {profile("Fine", ProfilesFixture::kPicture, {})};
            return state;
        }());

        QSignalSpy finished(&profiles, &ProfilesController::importFinished);
        Log::LogCapture capture;
        QVERIFY(profiles.startImport(url("deep.vorlanprofile")));
        QVERIFY(profiles.importing());
        QVERIFY(!profiles.startImport(url("fine.vorlanprofile")));
        QCOMPARE(profiles.importFailure(), QString("Another file of profiles is being imported."));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.takeFirst().at(0).toBool(), false);
        QVERIFY(!profiles.importing());
        QVERIFY2(profiles.importFailure().endsWith("nests deeper than the 64 levels a profile keeps)."),
                 qPrintable(profiles.importFailure()));
        QCOMPARE(f->titles(), QStringList{"A"});

        // The same check, called on the main thread, logs from another thread.
        const auto threadOf = [&capture] {
            for (const Log::Entry& entry : capture.entries()) {
                if (entry.message.contains("Imported profiles hold more than a profile keeps"))
                    return entry.thread;
            }
            return -1;
        };
        const int worker = threadOf();
        capture.clear();
        QVERIFY(!profiles.importProfiles(url("deep.vorlanprofile")));
        QVERIFY(worker >= 0 && threadOf() >= 0);
        QVERIFY(worker != threadOf());

        QVERIFY(profiles.startImport(url("fine.vorlanprofile")));
        QCOMPARE(f->titles(), QStringList{"A"}); // not before it has ended
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.takeFirst().at(0).toBool(), true);
        QCOMPARE(f->titles(), (QStringList{"A", "Fine"}));
        QCOMPARE(profiles.importFailure(), QString());
    }

    void exportFailuresAreReported()
    {
        ProfilesController& profiles = f->profiles();
        f->arrange({"A", "B"}, 0);
        Log::LogCapture capture;
        QVERIFY(!profiles.exportProfile(url("x.vorlanprofile"), 2));
        QVERIFY(!profiles.exportProfile(url("x.vorlanprofile"), -1));
        QVERIFY(!profiles.exportProfile(url("x.vorlanprofile")));
        QCOMPARE(capture.count("Cannot export: no profile at index "), 3);
        QVERIFY(!QFile::exists(path("x.vorlanprofile")));

        QVERIFY(!profiles.exportAllProfiles(QUrl("https://example.org/x")));
        QVERIFY(!profiles.exportAllProfiles(url("missing-folder/x.vorlanprofile")));
        QVERIFY(capture.contains(Severity::Error, "Failed to open file for writing: "));

    }
};

QTEST_MAIN(tst_ProfilesExportImport)
#include "tst_ProfilesExportImport.moc"
