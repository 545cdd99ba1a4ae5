#include "Settings/Settings.h"

#include "Settings/JsonFile.h"
#include "Settings/SettingsRecovery.h"

#include "SettingsTestFolder.h"
#include "kits/log/LogPipeline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <memory>

namespace QTest {
template <>
char* toString(const SettingsRecovery::KeptAside& kept)
{
    const QStringList members{kept.file, kept.key, kept.keptAs, kept.device, kept.profile, kept.reason};
    return qstrdup(qPrintable(members.join(QStringLiteral(" | "))));
}
} // namespace QTest

using Category = Settings::Category;
using Log::Severity;
using namespace std::chrono_literals;

namespace {

// Short enough to keep the suite quick, long enough to tell a burst from its end.
constexpr auto kShortDelay = 150ms;

const QString kStoring = QStringLiteral("Storing settings by path: ");

// Makes every write of this process beyond a few bytes fail, like a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// depth arrays, one inside the other.
QJsonValue nestedArrays(int depth)
{
    QJsonValue value(1);
    for (int i = 0; i < depth; ++i)
        value = QJsonArray{value};
    return value;
}

QJsonValue bigValue()
{
    return QJsonValue(QString(20000, QLatin1Char('x')));
}

} // namespace

class tst_Settings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsTestFolder> m_folder;

    std::unique_ptr<Settings> makeSettings(std::chrono::milliseconds delay = kShortDelay)
    {
        return std::make_unique<Settings>(delay);
    }

private slots:
    void init() { m_folder = std::make_unique<SettingsTestFolder>(); }
    void cleanup() { m_folder.reset(); }

    void categoryKeysAreTheStoredTexts()
    {
        const QStringList expected{"None", "DeviceInfo", "Actions", "Lightings", "SideLightings", "SleepMode",
                                   "MousePerfomance", "KeyboardPerformance", "Language", "FavoriteColors",
                                   "CurrentTheme", "HwProfiles", "Profiles", "BatteryState", "Shortcut", "Paths",
                                   "Notifications", "Display", "Haptics", "SOCD", "ModTap", "SpecialLightColor",
                                   "KeyboardSound", "MusicReactive", "OsSwitcher", "OwedBlocks"};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(Settings::categoryKey(static_cast<Category>(i)), expected.at(i));
        QCOMPARE(Settings::categoryKey(static_cast<Category>(26)), QString());
    }

    // A settings file that cannot be read is never read as empty and then
    // written over: it is renamed aside as it stands, said with the reason,
    // and a new file is written in its place. A pipe or a device is never
    // read (a pipe would block the start, a device never end), nor a file
    // larger than the store reads. (Files the user may not read are tried
    // with the real program, as root reads any file.)
    void filesThatCannotBeReadAreSetAsideNotReadAsEmpty_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("main: a folder") << "settings.json" << "folder" << "it is a folder, not a file";
        QTest::newRow("display: a folder") << "settings_display.json" << "folder" << "it is a folder, not a file";
        QTest::newRow("main: a link to /dev/zero") << "settings.json" << "zero" << "it is a device, not a file";
        QTest::newRow("display: a link to /dev/zero") << "settings_display.json" << "zero" << "it is a device, not a file";
        QTest::newRow("main: too large") << "settings.json" << "large"
                                         << QStringLiteral("it holds more than %1 bytes").arg(Settings::kMaxFileBytes);
        QTest::newRow("main: a pipe") << "settings.json" << "pipe" << "it is a pipe, not a file";
        QTest::newRow("display: a pipe") << "settings_display.json" << "pipe" << "it is a pipe, not a file";
    }
    void filesThatCannotBeReadAreSetAsideNotReadAsEmpty()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QVERIFY(QDir().mkpath(m_folder->folder()));
        const QString path = m_folder->path(fileName);
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else {
            // Sparse: the size is what counts.
            m_folder->writeFile(fileName, R"({"common-settings": {"Language": "de"}})");
            QCOMPARE(::truncate(name.constData(), Settings::kMaxFileBytes + 1), 0);
        }

        auto settings = makeSettings(10s);
        QVERIFY(settings->loadAppWide(Category::Language).isUndefined());
        const QStringList aside = QDir(m_folder->folder()).entryList({fileName + QStringLiteral(".broken-*")},
                                                                      QDir::AllEntries | QDir::System);
        QCOMPARE(aside.size(), 1);
        const QFileInfo kept(m_folder->path(aside.first()));
        QCOMPARE(kept.isDir(), kind == QLatin1String("folder"));
        QCOMPARE(kept.isSymLink(), kind == QLatin1String("zero"));
        QCOMPARE(SettingsRecovery::noted(),
                 (QList<SettingsRecovery::KeptAside>{{path, QString(), kept.filePath(), QString(), QString(), reason}}));

        settings->saveAppWide(Category::Language, QStringLiteral("en"));
        settings->saveAppWide(Category::Display, 1);
        QVERIFY(settings->saveSettings());
        QCOMPARE(m_folder->readObject("settings.json")["common-settings"]["Language"], QJsonValue("en"));
        QCOMPARE(m_folder->readObject("settings_display.json")["common-settings"]["Display"], QJsonValue(1));
        if (kind == QLatin1String("large"))
            QCOMPARE(kept.size(), Settings::kMaxFileBytes + 1);
    }

    void firstStartCreatesTheFolderAtFirstSave()
    {
        Log::LogCapture capture;
        auto settings = makeSettings();
        QCOMPARE(Settings::instance(), settings.get());
        // No file yet is no failure: Info, not Error.
        QVERIFY(capture.contains(Severity::Info, "Failed to open settings file in read-only mode by path "));
        QVERIFY(capture.contains(Severity::Info, " (first start?)"));
        QVERIFY(!capture.contains(Severity::Error, "Failed to open settings file"));
        QVERIFY(settings->loadAppWide(Category::Language).isUndefined());

        settings->saveAppWide(Category::Language, QStringLiteral("de"));
        QTRY_VERIFY(QFile::exists(m_folder->path("settings.json")));
        QCOMPARE(m_folder->readObject("settings.json"),
                 (QJsonObject{{"common-settings", QJsonObject{{"Language", "de"}}}}));
        settings.reset();
        QCOMPARE(Settings::instance(), nullptr);
    }

    void bothFilesRoundTripAndKeepUnknownContent()
    {
        m_folder->writeFile("settings.json",
                            R"({"common-settings": {"FutureCategory": [1, 2]}, "devices": {"7": {"FutureCategory": 3}},
                                "future-member": true})");
        const QJsonObject mouse{{"dpi", 1600}};
        {
            auto settings = makeSettings();
            settings->saveAppWide(Category::Language, QStringLiteral("en"));
            settings->savePerDevice(4294967295u, Category::MousePerfomance, mouse);
            settings->savePerDevice(7, Category::Lightings, QJsonArray{1});
            settings->saveAppWide(Category::Display, QStringLiteral("boot"));
            settings->savePerDevice(2147483648u, Category::Display, QStringLiteral("legacy"));
        }
        const QJsonObject main = m_folder->readObject("settings.json");
        QCOMPARE(main.value("future-member"), QJsonValue(true));
        QCOMPARE(main["common-settings"]["FutureCategory"], QJsonValue(QJsonArray{1, 2}));
        QCOMPARE(main["devices"]["7"]["FutureCategory"], QJsonValue(3));
        // Ids at and above 2^31 are member names in unsigned decimal.
        QCOMPARE(main["devices"]["4294967295"]["MousePerfomance"], QJsonValue(mouse));
        QVERIFY(!main["common-settings"].toObject().contains("Display"));
        const QJsonObject display = m_folder->readObject("settings_display.json");
        QCOMPARE(display["common-settings"]["Display"], QJsonValue("boot"));
        QCOMPARE(display["devices"]["2147483648"]["Display"], QJsonValue("legacy"));

        auto settings = makeSettings();
        QCOMPARE(settings->loadAppWide(Category::Language), QJsonValue("en"));
        QCOMPARE(settings->loadPerDevice(4294967295u, Category::MousePerfomance), QJsonValue(mouse));
        QCOMPARE(settings->loadPerDevice(7, Category::Lightings), QJsonValue(QJsonArray{1}));
        QCOMPARE(settings->loadAppWide(Category::Display), QJsonValue("boot"));
        QCOMPARE(settings->loadPerDevice(2147483648u, Category::Display), QJsonValue("legacy"));
        QCOMPARE(settings->devicesWithCategory(Category::Display), QList<UniqueDeviceId>{2147483648u});
    }

    void storedNullDiffersFromAbsent()
    {
        {
            auto settings = makeSettings();
            QVERIFY(settings->loadPerDevice(99, Category::Haptics).isUndefined());
            settings->savePerDevice(99, Category::Haptics, QJsonValue::Null);
            QVERIFY(settings->loadPerDevice(99, Category::Haptics).isNull());
            QVERIFY(settings->loadPerDevice(99, Category::SOCD).isUndefined());
        }
        auto settings = makeSettings();
        QVERIFY(settings->loadPerDevice(99, Category::Haptics).isNull());
    }

    void savesSignalTheirCategory()
    {
        auto settings = makeSettings();
        QSignalSpy appWide(settings.get(), &Settings::settingsChanged);
        QSignalSpy perDevice(settings.get(), &Settings::deviceSettingsChanged);
        settings->saveAppWide(Category::Paths, 1);
        settings->saveAppWide(Category::Paths, 1); // an equal value still counts
        // Reachable through the meta-object system, as QML and queued callers reach it.
        QVERIFY(QMetaObject::invokeMethod(settings.get(), "savePerDevice", Q_ARG(UniqueDeviceId, 3000000000u),
                                          Q_ARG(Settings::Category, Category::SOCD), Q_ARG(QJsonValue, QJsonValue(2))));
        QCOMPARE(appWide.count(), 2);
        QCOMPARE(appWide.at(0).at(0).value<Category>(), Category::Paths);
        QCOMPARE(perDevice.count(), 1);
        QCOMPARE(perDevice.at(0).at(0).value<UniqueDeviceId>(), 3000000000u);
        QCOMPARE(perDevice.at(0).at(1).value<Category>(), Category::SOCD);
    }

    void aBurstIsWrittenOnceAfterItsLastChange()
    {
        auto settings = makeSettings(500ms);
        Log::LogCapture capture;
        // Short gaps, so that even a loaded machine stays inside the 500 ms window.
        settings->saveAppWide(Category::Language, QStringLiteral("a"));
        QTest::qWait(20);
        settings->saveAppWide(Category::Language, QStringLiteral("b"));
        QTest::qWait(20);
        settings->saveAppWide(Category::Language, QStringLiteral("c"));
        QElapsedTimer sinceLast;
        sinceLast.start();
        QTRY_COMPARE(capture.count(kStoring), 1);
        // Coarse timers may fire up to 5 % early.
        QVERIFY2(sinceLast.elapsed() >= 470, qPrintable(QString::number(sinceLast.elapsed())));
        QTest::qWait(600);
        QCOMPARE(capture.count(kStoring), 1);
        QCOMPARE(m_folder->readObject("settings.json")["common-settings"]["Language"], QJsonValue("c"));
    }

    // The one test of the real interval.
    void theDefaultDelayIsOneSecond()
    {
        auto settings = std::make_unique<Settings>();
        Log::LogCapture capture;
        settings->saveAppWide(Category::Language, QStringLiteral("a"));
        QTest::qWait(50);
        settings->saveAppWide(Category::Language, QStringLiteral("b"));
        QTest::qWait(50);
        settings->saveAppWide(Category::Language, QStringLiteral("c"));
        QElapsedTimer sinceLast;
        sinceLast.start();
        QTest::qWait(900);
        // A loaded machine may oversleep; nothing may be written before the second is up.
        if (sinceLast.elapsed() < 940)
            QCOMPARE(capture.count(kStoring), 0);
        QTRY_COMPARE_WITH_TIMEOUT(capture.count(kStoring), 1, 3000);
        // Coarse timers may fire up to 5 % early.
        QVERIFY2(sinceLast.elapsed() >= 940, qPrintable(QString::number(sinceLast.elapsed())));
        QTest::qWait(200);
        QCOMPARE(capture.count(kStoring), 1);
    }

    void destructionWritesPendingChangesAtOnce()
    {
        auto settings = makeSettings(10s);
        settings->savePerDevice(1, Category::BatteryState, 5);
        settings->saveAppWide(Category::Display, 6);
        settings.reset();
        QCOMPARE(m_folder->readObject("settings.json")["devices"]["1"]["BatteryState"], QJsonValue(5));
        QCOMPARE(m_folder->readObject("settings_display.json")["common-settings"]["Display"], QJsonValue(6));
    }

    void unreadableFilesAreKeptAsideAndReplaced_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("reason");

        const QString mainError = QStringLiteral("Failed to parse JSON data. Settings file: ");
        const QString categoryError = QStringLiteral("Failed to parse category file: ");
        QTest::newRow("main: array") << "settings.json" << QByteArray("[1, 2]") << mainError
                                     << "it holds no JSON object";
        QTest::newRow("main: not JSON") << "settings.json" << QByteArray("{\"common-settings\": {") << mainError
                                        << "it is not valid JSON (unterminated object at byte 21)";
        QTest::newRow("display: array") << "settings_display.json" << QByteArray("[]") << categoryError
                                        << "it holds no JSON object";
        QTest::newRow("display: not JSON") << "settings_display.json" << QByteArray("garbage") << categoryError
                                           << "it is not valid JSON (illegal value at byte 1)";
    }

    void unreadableFilesAreKeptAsideAndReplaced()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QFETCH(QString, reason);

        m_folder->writeFile(fileName, content);
        Log::LogCapture capture(Severity::Error);
        auto settings = makeSettings();
        QCOMPARE(capture.count(error), 1);
        QVERIFY(settings->loadAppWide(Category::Language).isUndefined());
        QVERIFY(settings->loadAppWide(Category::Display).isUndefined());

        const QStringList aside = m_folder->keptAside(fileName);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(m_folder->readFile(aside.first()), content);
        // Noted for the user: which file, and where it is now.
        const QString folder = QFileInfo(settings->settingsFilePath()).path() + QLatin1Char('/');
        QCOMPARE(SettingsRecovery::noted(),
                 (QList<SettingsRecovery::KeptAside>{
                     {folder + fileName, QString(), folder + aside.first(), QString(), QString(), reason}}));

        settings->saveAppWide(Category::Language, 1);
        settings->saveAppWide(Category::Display, 2);
        settings.reset();
        QVERIFY(m_folder->readObject(fileName).contains("common-settings"));
        QCOMPARE(m_folder->keptAside(fileName).size(), 1);
    }

    void legacyDisplayDataMovesToItsOwnFile()
    {
        m_folder->writeFile("settings.json", R"({
            "common-settings": {"Display": "app-legacy", "Language": "en"},
            "devices": {"1": {"Display": "one-legacy", "Lightings": 1}, "2": {"Display": "two-legacy"}}})");
        m_folder->writeFile("settings_display.json", R"({"devices": {"2": {"Display": "two-own"}}})");

        Log::LogCapture capture;
        auto settings = makeSettings(10s);
        QVERIFY(capture.contains("Found legacy app-wide data for category \"Display\" in main settings file"));
        QCOMPARE(settings->loadAppWide(Category::Display), QJsonValue("app-legacy"));
        QCOMPARE(settings->loadPerDevice(1, Category::Display), QJsonValue("one-legacy"));
        QCOMPARE(settings->loadPerDevice(2, Category::Display), QJsonValue("two-own")); // its own value wins
        QCOMPARE(settings->devicesWithCategory(Category::Display), (QList<UniqueDeviceId>{1, 2}));
        QCOMPARE(capture.count(kStoring), 0); // loading alone writes nothing

        QVERIFY(settings->saveSettings());
        const QJsonObject main = m_folder->readObject("settings.json");
        QCOMPARE(main, (QJsonObject{{"common-settings", QJsonObject{{"Language", "en"}}},
                                    {"devices", QJsonObject{{"1", QJsonObject{{"Lightings", 1}}}, {"2", QJsonObject()}}}}));
        const QJsonObject display = m_folder->readObject("settings_display.json");
        QCOMPARE(display["common-settings"]["Display"], QJsonValue("app-legacy"));
        QCOMPARE(display["devices"]["1"]["Display"], QJsonValue("one-legacy"));
        QCOMPARE(display["devices"]["2"]["Display"], QJsonValue("two-own"));
    }

    void migratedDataIsStoredBeforeTheMainFileDropsIt()
    {
        const QByteArray legacy = R"({"common-settings": {"Display": "pictures"}})";
        m_folder->writeFile("settings.json", legacy);

        auto settings = makeSettings(10s);
        QVERIFY(QDir().mkpath(m_folder->path("settings_display.json"))); // cannot be replaced
        Log::LogCapture capture(Severity::Error);
        QVERIFY(!settings->saveSettings());
        QVERIFY(capture.contains("Failed to write category data to file: "));
        QCOMPARE(m_folder->readFile("settings.json"), legacy);

        QDir().rmdir(m_folder->path("settings_display.json"));
        QVERIFY(settings->saveSettings());
        QVERIFY(!m_folder->readObject("settings.json")["common-settings"].toObject().contains("Display"));
        QCOMPARE(m_folder->readObject("settings_display.json")["common-settings"]["Display"], QJsonValue("pictures"));
    }

    // Each file is written on its own: one that cannot be written holds back
    // no other.
    void anUnwritableFileHoldsBackNoOther()
    {
        auto settings = makeSettings(10s);
        settings->saveAppWide(Category::Language, 1);
        settings->saveAppWide(Category::Display, 2);
        QVERIFY(settings->saveSettings());
        settings->saveAppWide(Category::Language, 3);
        settings->saveAppWide(Category::Display, 4);
        // A folder in the main file's place: nothing can be renamed over it.
        QVERIFY(QFile::remove(m_folder->path("settings.json")));
        QVERIFY(QDir().mkpath(m_folder->path("settings.json/inside")));

        Log::LogCapture capture(Severity::Error);
        QVERIFY(!settings->saveSettings());
        QVERIFY(capture.contains("Failed to write settings to file: "));
        QCOMPARE(m_folder->readObject("settings_display.json")["common-settings"]["Display"], QJsonValue(4));
        QCOMPARE(QDir(m_folder->folder()).entryList(QDir::Files), QStringList{"settings_display.json"});

        QVERIFY(QDir(m_folder->path("settings.json")).removeRecursively());
        QVERIFY(settings->saveSettings());
        QCOMPARE(m_folder->readObject("settings.json")["common-settings"]["Language"], QJsonValue(3));
    }

    void cleanMainFileDoesNotHoldBackTheCategoryFile()
    {
        auto settings = makeSettings(10s);
        settings->saveAppWide(Category::Display, 2);
        QDir().mkpath(m_folder->path("settings.json")); // would fail if it were written
        QVERIFY(settings->saveSettings());
        QCOMPARE(m_folder->readObject("settings_display.json")["common-settings"]["Display"], QJsonValue(2));
    }

    void failedWriteKeepsThePreviousFileAndStaysDirty()
    {
        auto settings = makeSettings(10s);
        settings->saveAppWide(Category::Language, QStringLiteral("old"));
        QVERIFY(settings->saveSettings());
        const QByteArray previous = m_folder->readFile("settings.json");

        settings->saveAppWide(Category::Language, bigValue());
        Log::LogCapture capture(Severity::Error);
        {
            FileSizeLimit limit(4096);
            QVERIFY(!settings->saveSettings());
        }
        QVERIFY(capture.contains("Failed to write settings to file: "));
        QCOMPARE(m_folder->readFile("settings.json"), previous);
        QCOMPARE(QDir(m_folder->folder()).entryList(QDir::Files), QStringList{"settings.json"});

        QVERIFY(settings->saveSettings()); // still dirty, so the next pass writes it
        QCOMPARE(m_folder->readObject("settings.json")["common-settings"]["Language"], bigValue());
    }

    void exportAndImport()
    {
        auto settings = makeSettings();
        const QString path = m_folder->home() + QStringLiteral("/export.json");
        const QJsonObject profiles{{"selected", 1}};
        QVERIFY(settings->exportSettings(Category::Profiles, profiles, path));
        QCOMPARE(settings->importSettings(Category::Profiles, path), QJsonValue(profiles));

        Log::LogCapture capture;
        QVERIFY(settings->importSettings(Category::FavoriteColors, path).isNull());
        QVERIFY(capture.contains(Severity::Info, "Category \"FavoriteColors\" not found in imported settings"));

        capture.clear();
        QVERIFY(settings->exportSettings(Category::FavoriteColors, QJsonValue::Null, path));
        QVERIFY(settings->importSettings(Category::FavoriteColors, path).isNull());
        QVERIFY(!capture.contains("not found"));

        QVERIFY(!settings->exportSettings(Category::Profiles, profiles, m_folder->home() + "/missing/x.json"));
        QVERIFY(capture.contains(Severity::Error, "Failed to open file for writing: "));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray before = file.readAll();
            file.close();
            {
                FileSizeLimit limit(8);
                QVERIFY(!settings->exportSettings(Category::Profiles, bigValue(), path));
            }
            QVERIFY(capture.contains(Severity::Error, "Failed to write settings to file: "));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }

        QVERIFY(settings->importSettings(Category::Profiles, m_folder->home() + "/none.json").isNull());
        QVERIFY(capture.contains(Severity::Error, "Failed to open file for reading: "));
        QFile broken(path);
        broken.open(QIODevice::WriteOnly);
        broken.write("{");
        broken.close();
        QVERIFY(settings->importSettings(Category::Profiles, path).isNull());
        QVERIFY(capture.contains(Severity::Error, "Failed to parse JSON data from file: "));
    }

    void importRefusesLargeFilesAndNonRegularFilesBeforeReading()
    {
        auto settings = makeSettings();
        const QString path = m_folder->home() + QStringLiteral("/export.json");
        QVERIFY(settings->exportSettings(Category::Profiles, QJsonObject{{"selected", 1}}, path));
        const qint64 size = QFileInfo(path).size();

        QVERIFY(!settings->importSettings(Category::Profiles, path, size).isNull());
        Log::LogCapture capture;
        QVERIFY(settings->importSettings(Category::Profiles, path, size - 1).isNull());
        QVERIFY(capture.contains(Severity::Error, "File is too large to import (more than "));

        // A device never ends and has no size; it is not read at all.
        capture.clear();
        QVERIFY(settings->importSettings(Category::Profiles, QStringLiteral("/dev/zero"), 1024).isNull());
        QVERIFY(capture.contains(Severity::Error, "Not a regular file, not imported: \"/dev/zero\""));
        QVERIFY(settings->importSettings(Category::Profiles, m_folder->home(), 1024).isNull());
        QVERIFY(capture.contains(Severity::Error, "Not a regular file, not imported: "));
        // The reader itself takes regular files only, and no more of them than allowed.
        QCOMPARE(JsonFile::read(QStringLiteral("/dev/zero"), 16).status, JsonFile::ReadStatus::NotRegular);
        QCOMPARE(JsonFile::read(path, size - 1).status, JsonFile::ReadStatus::TooLarge);
    }

    // The JSON reader refuses a document nested deeper than 1024 levels; a value
    // that would make the file deeper must never reach it, or the next start
    // would set every setting aside.
    void valuesTooDeepForTheFileAreRefused_data()
    {
        QTest::addColumn<bool>("perDevice");
        QTest::addColumn<int>("levelsAbove"); // the file's own levels above the value
        QTest::newRow("app-wide") << false << 2;
        QTest::newRow("per device") << true << 3;
    }
    void valuesTooDeepForTheFileAreRefused()
    {
        QFETCH(bool, perDevice);
        QFETCH(int, levelsAbove);
        const int deepest = Settings::kMaxNestingDepth - levelsAbove;
        const auto save = [perDevice](Settings& settings, const QJsonValue& value) {
            if (perDevice)
                settings.savePerDevice(7, Category::Actions, value);
            else
                settings.saveAppWide(Category::Actions, value);
        };
        const auto load = [perDevice](const Settings& settings) {
            return perDevice ? settings.loadPerDevice(7, Category::Actions) : settings.loadAppWide(Category::Actions);
        };
        {
            auto settings = makeSettings();
            save(*settings, QStringLiteral("earlier"));
            settings->saveAppWide(Category::Language, QStringLiteral("german"));
            QVERIFY(settings->saveSettings());

            QSignalSpy changed(settings.get(), perDevice ? SIGNAL(deviceSettingsChanged(UniqueDeviceId, Settings::Category))
                                                         : SIGNAL(settingsChanged(Settings::Category)));
            Log::LogCapture capture;
            save(*settings, nestedArrays(deepest + 1));
            QVERIFY(capture.contains(Severity::Error, QStringLiteral("nests deeper than 1024 levels")));
            QCOMPARE(changed.count(), 0);
            QCOMPARE(load(*settings), QJsonValue(QStringLiteral("earlier")));
            QCOMPARE(Settings::fitsAppWide(nestedArrays(Settings::kMaxNestingDepth - 2)), true);
            QCOMPARE(Settings::fitsAppWide(nestedArrays(Settings::kMaxNestingDepth - 1)), false);

            // The deepest value that fits is written and read back.
            save(*settings, nestedArrays(deepest));
            QCOMPARE(changed.count(), 1);
        }
        Log::LogCapture capture;
        auto settings = makeSettings();
        QVERIFY(!capture.contains(Severity::Error, QString()));
        QCOMPARE(load(*settings), nestedArrays(deepest));
        QCOMPARE(settings->loadAppWide(Category::Language), QJsonValue(QStringLiteral("german")));
    }

    void devicesWithCategoryListsIdsInMemberOrder()
    {
        m_folder->writeFile("settings_display.json", R"({"devices": {
            "10": {"Display": 1}, "9": {"Display": 2}, "x": {"Display": 3}, "5": {"Other": 4}}})");
        auto settings = makeSettings();
        // Member names are sorted as texts; a name that is no number gives 0.
        QCOMPARE(settings->devicesWithCategory(Category::Display), (QList<UniqueDeviceId>{10, 9, 0}));
    }

    void unreadableValuesAreKeptAsideOnce()
    {
        auto settings = makeSettings();
        settings->savePerDevice(4, Category::Lightings, QStringLiteral("damaged"));
        settings->saveAppWide(Category::Profiles, QStringLiteral("damaged too"));
        Log::LogCapture capture(Severity::Warning);
        settings->keepAsidePerDevice(4, Category::Lightings);
        settings->keepAsidePerDevice(4, Category::Lightings);
        settings->keepAsideAppWide(Category::Profiles);
        settings->keepAsidePerDevice(5, Category::Lightings); // nothing stored: nothing to keep
        QCOMPARE(capture.messages().size(), 2);
        settings.reset();

        const QJsonObject main = m_folder->readObject("settings.json");
        QCOMPARE(main["devices"]["4"]["Lightings.broken"], QJsonValue("damaged"));
        QCOMPARE(main["common-settings"]["Profiles.broken"], QJsonValue("damaged too"));
        QVERIFY(!main["devices"].toObject().contains("5"));
    }

    // An app-wide value its owner could not read is noted for the user once,
    // with the file and the key it is kept under; noted again at the next start
    // while it still waits unread (that run ended before its owner stored a
    // new value), and no more once the user has been told.
    void appWideValuesKeptAsideAreNotedForTheUser()
    {
        auto settings = makeSettings();
        const QString mainFile = settings->settingsFilePath();
        const QString displayFile = settings->categoryFilePath(Category::Display);
        settings->saveAppWide(Category::Profiles, QStringLiteral("damaged"));
        settings->saveAppWide(Category::Display, QStringLiteral("damaged too"));
        SettingsRecovery view;
        QSignalSpy noted(&view, &SettingsRecovery::keptAsideChanged);
        settings->keepAsideAppWide(Category::Profiles);
        settings->keepAsideAppWide(Category::Profiles);
        settings->keepAsideAppWide(Category::Display);
        settings->keepAsideAppWide(Category::Paths); // nothing stored: nothing to tell
        settings->keepAsidePerDevice(4, Category::Lightings);
        QCOMPARE(noted.count(), 2);
        QCOMPARE(SettingsRecovery::noted(),
                 (QList<SettingsRecovery::KeptAside>{{mainFile, "Profiles", "Profiles.broken"},
                                                     {displayFile, "Display", "Display.broken"}}));
        QCOMPARE(view.keptAside().value(1).toMap().value("fileName"), QVariant("settings_display.json"));
        settings.reset();

        settings = makeSettings();
        QVERIFY(SettingsRecovery::noted().isEmpty());
        settings->keepAsideAppWide(Category::Profiles);
        QCOMPARE(SettingsRecovery::noted(), (QList<SettingsRecovery::KeptAside>{{mainFile, "Profiles", "Profiles.broken"}}));
        view.dismiss();
        QVERIFY(SettingsRecovery::noted().isEmpty());
    }

    // What is kept aside is never overwritten: a value found unreadable again
    // after its first copy goes under a key of its own, and the user is told
    // that key. In the file and in a device's entry alike.
    void aSecondDamageKeepsTheFirstCopy()
    {
        {
            auto settings = makeSettings();
            settings->saveAppWide(Category::Profiles, QStringLiteral("my precious, damaged"));
            settings->savePerDevice(4, Category::OwedBlocks, 5);
            settings->keepAsideAppWide(Category::Profiles);
            settings->keepAsidePerDevice(4, Category::OwedBlocks);
            settings->saveAppWide(Category::Profiles, QStringLiteral("second, damaged"));
            settings->savePerDevice(4, Category::OwedBlocks, QStringLiteral("junk"));
        }
        auto settings = makeSettings();
        const QString mainFile = settings->settingsFilePath();
        settings->keepAsideAppWide(Category::Profiles);
        settings->keepAsidePerDevice(4, Category::OwedBlocks);
        QCOMPARE(SettingsRecovery::noted(),
                 (QList<SettingsRecovery::KeptAside>{{mainFile, "Profiles", "Profiles.broken-2"},
                                                     {mainFile, "OwedBlocks", "OwedBlocks.broken-2", "4"}}));
        settings.reset();

        const QJsonObject main = m_folder->readObject("settings.json");
        QCOMPARE(main["common-settings"]["Profiles.broken"], QJsonValue("my precious, damaged"));
        QCOMPARE(main["common-settings"]["Profiles.broken-2"], QJsonValue("second, damaged"));
        QCOMPARE(main["devices"]["4"]["OwedBlocks.broken"], QJsonValue(5));
        QCOMPARE(main["devices"]["4"]["OwedBlocks.broken-2"], QJsonValue("junk"));

        // The key a copy is kept under names what it keeps.
        QJsonObject object{{"Lightings", 1}, {"Lightings.broken", 2}, {"Lightings.broken-2", 1}};
        QCOMPARE(Settings::keepAsideInside(object, "Lightings").key, QStringLiteral("Lightings.broken-2"));
        QCOMPARE(Settings::keepAsideWithin(object, "Lightings"), QString());
        object["Lightings"] = 3;
        QCOMPARE(Settings::keepAsideWithin(object, "Lightings"), QStringLiteral("Lightings.broken-3"));
        QCOMPARE(Settings::keptAsideOf("Lightings.broken"), QStringLiteral("Lightings"));
        QCOMPARE(Settings::keptAsideOf("Lightings.broken-3"), QStringLiteral("Lightings"));
        QCOMPARE(Settings::keptAsideOf("123.broken-12"), QStringLiteral("123"));
        for (const char* other : {"Lightings", "Lightings.broken-1", "Lightings.broken-x", "Lightings.broken-02",
                                  ".broken", "Lightings.brokenx"})
            QCOMPARE(Settings::keptAsideOf(QString::fromLatin1(other)), QString());
    }

    // The store's own levels of a file that are no objects are kept aside
    // within the file, said, and start empty; nothing is read as empty and
    // then saved over.
    void misshapenLevelsAreKeptAsideInTheFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("keptAs");
        QTest::newRow("common-settings in an array")
            << QByteArray(R"({"common-settings": [{"Language": "de"}], "devices": {"7": {"Lightings": 1}}})")
            << "common-settings" << QString() << "common-settings.broken";
        QTest::newRow("devices a number") << QByteArray(R"({"common-settings": {"Language": "de"}, "devices": 5})")
                                          << "devices" << QString() << "devices.broken";
        QTest::newRow("a device's entry a text")
            << QByteArray(R"({"common-settings": {"Language": "de"}, "devices": {"7": "junk", "8": {"Lightings": 1}}})")
            << QString() << "7" << "7.broken";
        QTest::newRow("a device's entry of no name")
            << QByteArray(R"({"common-settings": {"Language": "de"}, "devices": {"": 1, "8": {"Lightings": 1}}})")
            << QString() << "\"\"" << ".broken";
        QTest::newRow("again, beside an earlier copy")
            << QByteArray(R"({"common-settings": [2], "common-settings.broken": [1], "devices": {}})")
            << "common-settings" << QString() << "common-settings.broken-2";
    }
    void misshapenLevelsAreKeptAsideInTheFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, device);
        QFETCH(QString, keptAs);
        m_folder->writeFile("settings.json", content);
        const QJsonObject original = m_folder->readObject("settings.json");
        {
            Log::LogCapture capture(Severity::Error);
            auto settings = makeSettings(10s);
            QCOMPARE(capture.messages().size(), 1);
            QCOMPARE(SettingsRecovery::noted(), (QList<SettingsRecovery::KeptAside>{
                                                    {settings->settingsFilePath(), key, keptAs, device}}));
            if (key != QLatin1String("common-settings"))
                QCOMPARE(settings->loadAppWide(Category::Language), QJsonValue("de"));
            else
                QVERIFY(settings->loadAppWide(Category::Language).isUndefined());
            if (key.isEmpty())
                QCOMPARE(settings->loadPerDevice(8, Category::Lightings), QJsonValue(1));
            settings->savePerDevice(7, Category::Lightings, 2);
            QVERIFY(settings->saveSettings());
        }
        const QJsonObject saved = m_folder->readObject("settings.json");
        if (key.isEmpty())
            QCOMPARE(saved["devices"][keptAs], original["devices"][device == "\"\"" ? QString() : device]);
        else
            QCOMPARE(saved[keptAs], original[key]);
        QCOMPARE(saved["devices"]["7"]["Lightings"], QJsonValue(2));

        // Kept, the copy is no fault of the next start.
        Log::LogCapture capture(Severity::Error);
        auto settings = makeSettings(10s);
        QVERIFY(capture.messages().isEmpty());
        QVERIFY(SettingsRecovery::noted().isEmpty());
    }

    // A value made when written (the profiles state) is made on the store's
    // own thread from what the owner handed, not from what it holds later; a
    // load answers with it at once; a change made while a file is written is
    // written after it.
    void valuesMadeWhenWrittenAreMadeOffTheCallingThread()
    {
        QSemaphore entered;
        QSemaphore release;
        std::atomic<int> madeElsewhere{0};
        const QThread* mainThread = QThread::currentThread();
        QJsonObject state{{"title", "handed"}};
        auto settings = makeSettings(50ms);
        settings->saveAppWideLater(Category::Profiles, [state, &entered, &release, &madeElsewhere, mainThread] {
            // The first making on the writer's thread waits to be let go.
            if (QThread::currentThread() != mainThread && madeElsewhere++ == 0) {
                entered.release();
                release.acquire();
            }
            return QJsonValue(state);
        });
        state["title"] = QStringLiteral("changed later");
        QCOMPARE(settings->loadAppWide(Category::Profiles), QJsonValue(QJsonObject{{"title", "handed"}}));

        // The writer is held inside the making while the caller goes on.
        QVERIFY(QTest::qWaitFor([&entered] { return entered.tryAcquire(); }, 5000));
        QVERIFY(!settings->isSaved());
        settings->saveAppWide(Category::Language, QStringLiteral("during the write"));
        release.release();
        QTRY_VERIFY(settings->isSaved());
        QVERIFY(madeElsewhere >= 1);
        const QJsonObject common = m_folder->readObject("settings.json")["common-settings"].toObject();
        QCOMPARE(common["Profiles"], QJsonValue(QJsonObject{{"title", "handed"}}));
        QCOMPARE(common["Language"], QJsonValue("during the write"));
    }

    // A write that fails is said, with the system's reason, tried again
    // without another change, and its success is said too.
    void aFailedWriteIsSaidAndTriedAgain()
    {
        SettingsRecovery view;
        QSignalSpy said(&view, &SettingsRecovery::saveStateChanged);
        auto settings = std::make_unique<Settings>(50ms, 100ms);
        settings->saveAppWide(Category::Language, QStringLiteral("before"));
        QVERIFY(settings->saveSettings());
        {
            FileSizeLimit limit(4096);
            Log::LogCapture capture(Severity::Error);
            settings->saveAppWide(Category::Language, bigValue());
            QTRY_COMPARE(view.unsavedFile(), settings->settingsFilePath());
            QCOMPARE(view.unsavedFileName(), QStringLiteral("settings.json"));
            QCOMPARE(view.unsavedReason(), QStringLiteral("File too large"));
            QVERIFY(!view.savedAgain());
            // Tried again, and again, without a change.
            QTRY_VERIFY(capture.count("Failed to write settings to file: ") >= 3);
        }
        QTRY_VERIFY(view.savedAgain());
        QVERIFY(view.unsavedFile().isEmpty());
        QVERIFY(settings->isSaved());
        QCOMPARE(m_folder->readObject("settings.json")["common-settings"]["Language"], bigValue());
        view.dismissSavedAgain();
        QVERIFY(!view.savedAgain());
        QVERIFY(said.count() >= 3);
    }
};

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_Settings.moc"
