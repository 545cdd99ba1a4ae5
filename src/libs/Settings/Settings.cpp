#include "Settings/Settings.h"

#include "Settings/JsonFile.h"
#include "Settings/SettingsRecovery.h"
#include "Settings/SettingsWriter.h"
#include "kits/log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QStandardPaths>

#include <algorithm>

LOG_MODULE("Settings");

namespace {

const QString kCommonSettings = QStringLiteral("common-settings");
const QString kDevices = QStringLiteral("devices");
const QString kKeptAsideSuffix = QStringLiteral(".broken");

// Categories kept in a file of their own, because their values are large.
const Settings::Category kSeparateCategories[] = {Settings::Category::Display};

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString deviceKey(UniqueDeviceId deviceId)
{
    return QString::number(deviceId);
}

QByteArray indentedJson(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Levels of the file above a stored value: the file's object, "common-settings"
// or "devices" and, per device, the device's object.
constexpr int kAppWideLevels = 2;
constexpr int kPerDeviceLevels = 3;

// The nesting of arrays and objects in a value (a plain value has 0). Stops
// counting once past limit.
int nestingDepth(const QJsonValue& value, int limit)
{
    if (limit < 0)
        return 0;
    int deepest = 0;
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue& element : array) {
            deepest = std::max(deepest, nestingDepth(element, limit - 1));
            if (deepest >= limit)
                break;
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            deepest = std::max(deepest, nestingDepth(it.value(), limit - 1));
            if (deepest >= limit)
                break;
        }
    } else {
        return 0;
    }
    return deepest + 1;
}

bool fitsBelow(const QJsonValue& value, int levelsAbove)
{
    const int room = Settings::kMaxNestingDepth - levelsAbove;
    return nestingDepth(value, room) <= room;
}

// The n-th place a value of key is kept aside under (from 1).
QString keptKey(const QString& key, int n)
{
    return n == 1 ? key + kKeptAsideSuffix : key + kKeptAsideSuffix + QLatin1Char('-') + QString::number(n);
}

// Where the kept-aside suffix of a key kept aside by keepAsideInside starts
// (".broken" or ".broken-<n>", n from 2, at its end); -1 for other keys.
int keptSuffixAt(const QString& key)
{
    const int at = key.lastIndexOf(kKeptAsideSuffix);
    if (at < 0)
        return -1;
    const QString rest = key.mid(at + kKeptAsideSuffix.size());
    if (rest.isEmpty())
        return at;
    if (!rest.startsWith(QLatin1Char('-')))
        return -1;
    const QString number = rest.mid(1);
    bool isNumber = false;
    const int n = number.toInt(&isNumber);
    return isNumber && n >= 2 && QString::number(n) == number ? at : -1;
}

// What the text of a file is made of, as the writer makes it.
SettingsWriter::Text fileText(QJsonObject root, const std::map<QString, Settings::ValueMaker>& later)
{
    if (!later.empty()) {
        QJsonObject common = root.value(kCommonSettings).toObject();
        for (const auto& [key, make] : later) {
            const QJsonValue value = make();
            if (!fitsBelow(value, kAppWideLevels)) {
                return {{},
                        QStringLiteral("the value of %1 nests deeper than %2 levels, which the file cannot hold")
                            .arg(key)
                            .arg(Settings::kMaxNestingDepth)};
            }
            common.insert(key, value);
        }
        root.insert(kCommonSettings, common);
    }
    return {indentedJson(root), {}};
}

} // namespace

Settings::Settings(std::chrono::milliseconds saveDelay, std::chrono::milliseconds firstRetryDelay)
    : m_firstRetryDelay(firstRetryDelay)
    , m_retryDelay(firstRetryDelay)
{
    LOG_DEBUG;
    qRegisterMetaType<UniqueDeviceId>("UniqueDeviceId");
    qRegisterMetaType<Settings::Category>();
    LOG_INFO << "Loading settings by path: " << settingsFilePath();

    // What an earlier store of this process set aside is no concern of this one.
    SettingsRecovery::forget();

    m_main.path = settingsFilePath();
    LOG_DEBUG << "Loading settings by path: " << m_main.path;
    loadFile(m_main, true);
    for (const Settings::Category category : kSeparateCategories) {
        StoreFile& file = m_categoryFiles[category];
        file.path = categoryFilePath(category);
        LOG_DEBUG << "Loading category " << categoryKey(category) << " from path: " << file.path;
        loadFile(file, false);
        migrateToSeparateFile(category);
    }
    LOG_DEBUG << "All settings loaded";

    m_writer = std::make_unique<SettingsWriter>(
        [this] { QMetaObject::invokeMethod(this, [this] { collectWrites(); }, Qt::QueuedConnection); });

    connect(&m_saveTimer, &QTimer::timeout, this, &Settings::startWritePass);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelay);
    connect(&m_retryTimer, &QTimer::timeout, this, &Settings::startWritePass);
    m_retryTimer.setSingleShot(true);

    // What was set aside within a file reaches it soon, as the user is told.
    const auto all = files();
    if (std::any_of(all.begin(), all.end(), [](const StoreFile* file) { return file->unsaved(); }))
        m_saveTimer.start();
}

Settings::~Settings()
{
    LOG_DEBUG;
    m_saveTimer.stop();
    m_retryTimer.stop();
    saveSettings();
    m_writer.reset();
}

QString Settings::categoryKey(Settings::Category category)
{
    return QString::fromLatin1(QMetaEnum::fromType<Settings::Category>().valueToKey(static_cast<int>(category)));
}

QString Settings::settingsFilePath() const
{
    const QString path = configFolder() + QStringLiteral("/settings.json");
    LOG_DEBUG << "Settings file path: " << path;
    return path;
}

QString Settings::categoryFilePath(Settings::Category category) const
{
    return configFolder() + QStringLiteral("/settings_") + categoryKey(category).toLower() + QStringLiteral(".json");
}

Settings::StoreFile& Settings::fileOf(Settings::Category category)
{
    const auto it = m_categoryFiles.find(category);
    return it != m_categoryFiles.end() ? it->second : m_main;
}

const Settings::StoreFile& Settings::fileOf(Settings::Category category) const
{
    const auto it = m_categoryFiles.find(category);
    return it != m_categoryFiles.end() ? it->second : m_main;
}

std::vector<Settings::StoreFile*> Settings::files()
{
    std::vector<StoreFile*> all{&m_main};
    for (auto& entry : m_categoryFiles)
        all.push_back(&entry.second);
    return all;
}

std::vector<const Settings::StoreFile*> Settings::files() const
{
    std::vector<const StoreFile*> all{&m_main};
    for (const auto& entry : m_categoryFiles)
        all.push_back(&entry.second);
    return all;
}

void Settings::markChanged(Settings::Category category)
{
    ++fileOf(category).changes;
    m_saveTimer.start();
}

QJsonValue Settings::appWideValue(const StoreFile& file, const QString& key)
{
    const auto later = file.later.find(key);
    if (later != file.later.end())
        return later->second();
    return file.root.value(kCommonSettings).toObject().value(key);
}

void Settings::saveAppWide(Settings::Category category, const QJsonValue& value)
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Save category = " << key;
    if (!fitsBelow(value, kAppWideLevels)) {
        LOG_ERROR << "Not saved: the value of category " << key << " nests deeper than " << kMaxNestingDepth
                  << " levels, which the settings file cannot hold";
        return;
    }
    StoreFile& file = fileOf(category);
    file.later.erase(key);
    QJsonObject common = file.root.value(kCommonSettings).toObject();
    common.insert(key, value);
    file.root.insert(kCommonSettings, common);
    markChanged(category);
    emit settingsChanged(category);
}

void Settings::saveAppWideLater(Settings::Category category, ValueMaker make)
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Save category = " << key << " when written";
    fileOf(category).later[key] = std::move(make);
    markChanged(category);
    emit settingsChanged(category);
}

void Settings::savePerDevice(UniqueDeviceId deviceId, Settings::Category category, const QJsonValue& value)
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Save for deviceId: " << deviceId << ", category = " << key;
    if (!fitsBelow(value, kPerDeviceLevels)) {
        LOG_ERROR << "Not saved: the value of category " << key << " for device " << deviceId << " nests deeper than "
                  << kMaxNestingDepth << " levels, which the settings file cannot hold";
        return;
    }
    QJsonObject& root = fileOf(category).root;
    QJsonObject devices = root.value(kDevices).toObject();
    QJsonObject device = devices.value(deviceKey(deviceId)).toObject();
    device.insert(key, value);
    devices.insert(deviceKey(deviceId), device);
    root.insert(kDevices, devices);
    markChanged(category);
    emit deviceSettingsChanged(deviceId, category);
}

bool Settings::fitsAppWide(const QJsonValue& value)
{
    return fitsBelow(value, kAppWideLevels);
}

QJsonValue Settings::loadAppWide(Settings::Category category) const
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Load category = " << key;
    return appWideValue(fileOf(category), key);
}

QJsonValue Settings::loadPerDevice(UniqueDeviceId deviceId, Settings::Category category) const
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Load for deviceId: " << deviceId << ", category = " << key;
    return fileOf(category).root.value(kDevices).toObject().value(deviceKey(deviceId)).toObject().value(key);
}

Settings::KeptInside Settings::keepAsideInside(QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    for (int n = 1;; ++n) {
        const QString kept = keptKey(key, n);
        const QJsonValue earlier = object.value(kept);
        if (earlier.isUndefined()) {
            object.insert(kept, value);
            return {kept, true};
        }
        if (earlier == value)
            return {kept, false};
    }
}

QString Settings::keepAsideWithin(QJsonObject& object, const QString& key)
{
    const KeptInside kept = keepAsideInside(object, key);
    return kept.copied ? kept.key : QString();
}

QString Settings::keptAsideOf(const QString& key)
{
    const int at = keptSuffixAt(key);
    return at > 0 ? key.left(at) : QString();
}

void Settings::keepAsideAppWide(Settings::Category category, const QString& part, const QString& reason)
{
    const QString key = categoryKey(category);
    StoreFile& file = fileOf(category);
    QJsonObject common = file.root.value(kCommonSettings).toObject();
    const auto later = file.later.find(key);
    if (later != file.later.end()) {
        common.insert(key, later->second());
        file.later.erase(later);
    }
    // Told again while an earlier run's copy still waits beside the value (that
    // run ended before its owner stored a new one).
    const KeptInside kept = keepAsideInside(common, key);
    if (kept.key.isEmpty())
        return;
    if (kept.copied) {
        file.root.insert(kCommonSettings, common);
        LOG_WARNING << "Unreadable value of category " << key << " kept as " << kept.key;
        markChanged(category);
    }
    SettingsRecovery::note({file.path, key, kept.key, QString(), QString(), reason, part});
}

void Settings::keepAsidePerDevice(UniqueDeviceId deviceId, Settings::Category category)
{
    const QString key = categoryKey(category);
    StoreFile& file = fileOf(category);
    QJsonObject devices = file.root.value(kDevices).toObject();
    QJsonObject device = devices.value(deviceKey(deviceId)).toObject();
    const KeptInside kept = keepAsideInside(device, key);
    if (kept.key.isEmpty())
        return;
    if (kept.copied) {
        devices.insert(deviceKey(deviceId), device);
        file.root.insert(kDevices, devices);
        LOG_WARNING << "Unreadable value of category " << key << " for device " << deviceId << " kept as "
                    << kept.key;
        markChanged(category);
    }
    SettingsRecovery::note({file.path, key, kept.key, deviceKey(deviceId)});
}

QList<UniqueDeviceId> Settings::devicesWithCategory(Settings::Category category) const
{
    const QString key = categoryKey(category);
    const QJsonObject devices = fileOf(category).root.value(kDevices).toObject();
    QList<UniqueDeviceId> ids;
    for (auto it = devices.begin(); it != devices.end(); ++it) {
        if (!it.value().toObject().contains(key))
            continue;
        bool ok = false;
        const UniqueDeviceId id = it.key().toUInt(&ok, 10);
        ids.append(ok ? id : 0);
    }
    return ids;
}

// ---- Reading -----------------------------------------------------------------------

void Settings::loadFile(StoreFile& file, bool main)
{
    // A write cut off by a crash or a kill left its new file beside the old.
    if (const int leftovers = JsonFile::removeLeftovers(file.path)) {
        LOG_INFO << "Removed " << leftovers << " unfinished writes of " << file.path;
    }
    const JsonFile::ReadResult read = JsonFile::read(file.path, kMaxFileBytes);
    file.root = QJsonObject();
    switch (read.status) {
    case JsonFile::ReadStatus::Missing:
        if (main) {
            // No file yet: a first start, which is no failure.
            LOG_INFO << "Failed to open settings file in read-only mode by path " << file.path << " (first start?)";
        }
        return;
    case JsonFile::ReadStatus::Ok:
        if (read.document.isObject()) {
            file.root = read.document.object();
            checkShape(file);
            return;
        }
        if (main) {
            LOG_ERROR << "Failed to parse JSON data. Settings file: " << file.path;
        } else {
            LOG_ERROR << "Failed to parse category file: " << file.path;
        }
        keepFileAside(file, QStringLiteral("it holds no JSON object"));
        return;
    case JsonFile::ReadStatus::Unparsable:
        if (main) {
            LOG_ERROR << "Failed to parse JSON data. Settings file: " << file.path;
        } else {
            LOG_ERROR << "Failed to parse category file: " << file.path;
        }
        keepFileAside(file, read.reason);
        return;
    case JsonFile::ReadStatus::CannotOpen:
    case JsonFile::ReadStatus::NotRegular:
    case JsonFile::ReadStatus::TooLarge:
        LOG_ERROR << "Failed to open settings file in read-only mode by path " << file.path << ": " << read.reason;
        keepFileAside(file, read.reason);
        return;
    }
}

// A file that cannot be read is never read as empty and then written over:
// what may still be recovered from it by hand stays where the user is told.
void Settings::keepFileAside(StoreFile& file, const QString& reason)
{
    QString failure;
    const QString keptAs = JsonFile::keepAside(file.path, &failure);
    if (keptAs.isEmpty()) {
        LOG_ERROR << "The unreadable file cannot be moved aside (" << failure << "): " << file.path
                  << " is left untouched and not written while the program runs";
        file.untouchable = true;
        SettingsRecovery::note({file.path, QString(), QString(), QString(), QString(), reason});
        return;
    }
    LOG_WARNING << "Unreadable file kept as " << keptAs;
    SettingsRecovery::note({file.path, QString(), keptAs, QString(), QString(), reason});
}

// The store's own levels are objects; what is in their place otherwise is
// kept aside within the file, and the level starts empty.
void Settings::checkShape(StoreFile& file)
{
    bool changed = false;
    for (const QString& level : {kCommonSettings, kDevices}) {
        if (!file.root.contains(level) || file.root.value(level).isObject())
            continue;
        const KeptInside kept = keepAsideInside(file.root, level);
        file.root.remove(level);
        changed = true;
        LOG_ERROR << level << " of " << file.path << " is no object: it is kept as " << kept.key;
        SettingsRecovery::note({file.path, level, kept.key});
    }
    QJsonObject devices = file.root.value(kDevices).toObject();
    const QStringList ids = devices.keys();
    bool devicesChanged = false;
    for (const QString& id : ids) {
        if (devices.value(id).isObject() || keptSuffixAt(id) >= 0)
            continue;
        const KeptInside kept = keepAsideInside(devices, id);
        devices.remove(id);
        devicesChanged = true;
        LOG_ERROR << "The settings of device " << id << " in " << file.path << " are no object: they are kept as "
                  << kept.key;
        // A member without a name is no device's: it is shown as the empty name it has.
        const QString shownId = id.isEmpty() ? QStringLiteral("\"\"") : id;
        SettingsRecovery::note({file.path, QString(), kept.key, shownId});
    }
    if (devicesChanged) {
        file.root.insert(kDevices, devices);
        changed = true;
    }
    if (changed)
        ++file.changes;
}

// Older builds kept the category in the main file. The category file's own
// value wins over a legacy one for the same place. Nothing moves into a file
// that is not written while the program runs.
void Settings::migrateToSeparateFile(Settings::Category category)
{
    const QString key = categoryKey(category);
    StoreFile& file = m_categoryFiles[category];
    if (file.untouchable)
        return;
    QJsonObject& fileRoot = file.root;
    bool migrated = false;

    QJsonObject mainCommon = m_main.root.value(kCommonSettings).toObject();
    if (mainCommon.contains(key)) {
        LOG_DEBUG << "Found legacy app-wide data for category " << key << " in main settings file";
        QJsonObject fileCommon = fileRoot.value(kCommonSettings).toObject();
        if (!fileCommon.contains(key)) {
            fileCommon.insert(key, mainCommon.value(key));
            fileRoot.insert(kCommonSettings, fileCommon);
            migrated = true;
        }
        mainCommon.remove(key);
        m_main.root.insert(kCommonSettings, mainCommon);
        ++m_main.changes;
    }

    QJsonObject mainDevices = m_main.root.value(kDevices).toObject();
    QJsonObject fileDevices = fileRoot.value(kDevices).toObject();
    bool devicesChanged = false;
    for (auto it = mainDevices.begin(); it != mainDevices.end(); ++it) {
        QJsonObject device = it.value().toObject();
        if (!device.contains(key))
            continue;
        LOG_DEBUG << "Found legacy per-device data for category " << key << " device " << it.key()
                  << " in main settings file";
        QJsonObject fileDevice = fileDevices.value(it.key()).toObject();
        if (!fileDevice.contains(key)) {
            fileDevice.insert(key, device.value(key));
            fileDevices.insert(it.key(), fileDevice);
            fileRoot.insert(kDevices, fileDevices);
            migrated = true;
        }
        device.remove(key);
        it.value() = device;
        devicesChanged = true;
    }
    if (devicesChanged) {
        m_main.root.insert(kDevices, mainDevices);
        ++m_main.changes;
    }
    if (migrated) {
        ++file.changes;
        file.holdsMigratedData = true;
    }
}

// ---- Writing -----------------------------------------------------------------------

bool Settings::startWritePass()
{
    const auto all = files();
    if (std::none_of(all.begin(), all.end(), [](const StoreFile* file) { return file->unsaved(); }))
        return false;
    QDir().mkpath(configFolder()); // the first save of a new user creates the folder

    // Data migrated out of the main file reaches its own file before the main
    // file is written without it; otherwise a failed write would lose it.
    const bool migrationPending = std::any_of(m_categoryFiles.begin(), m_categoryFiles.end(),
                                              [](const auto& entry) { return entry.second.holdsMigratedData; });
    bool handed = false;
    for (StoreFile* file : all) {
        if (!file->unsaved() || file->writing != 0 || file->untouchable)
            continue;
        if (file == &m_main && migrationPending) {
            LOG_DEBUG << "Settings file not written while migrated data is not stored in its own file";
            continue;
        }
        if (file == &m_main) {
            LOG_DEBUG << "Storing settings by path: " << file->path;
        } else {
            LOG_DEBUG << "Storing category file to path: " << file->path;
        }
        file->writing = file->changes;
        m_writer->submit({file->path,
                          [root = file->root, later = file->later] { return fileText(root, later); },
                          file->changes});
        handed = true;
    }
    return handed;
}

void Settings::collectWrites()
{
    bool failed = false;
    for (const SettingsWriter::Result& result : m_writer->takeResults()) {
        const auto all = files();
        const auto found =
            std::find_if(all.begin(), all.end(), [&result](const StoreFile* file) { return file->path == result.path; });
        if (found == all.end())
            continue;
        StoreFile& file = **found;
        file.writing = 0;
        const bool ok = result.write.status == JsonFile::WriteStatus::Ok;
        if (ok) {
            file.saved = std::max(file.saved, result.changes);
            file.holdsMigratedData = false;
            if (!file.failure.isEmpty()) {
                LOG_INFO << "Settings written again to " << file.path;
            }
            file.failure.clear();
        } else {
            failed = true;
            file.failure = result.write.reason;
            const bool main = &file == &m_main;
            const bool opened = result.write.status != JsonFile::WriteStatus::CannotOpen;
            if (main && !opened) {
                LOG_ERROR << "Failed to open settings file in write-only mode by path " << file.path << ": "
                          << file.failure;
            } else if (main) {
                LOG_ERROR << "Failed to write settings to file: " << file.path << ": " << file.failure;
            } else if (!opened) {
                LOG_ERROR << "Failed to open category file in write-only mode: " << file.path << ": " << file.failure;
            } else {
                LOG_ERROR << "Failed to write category data to file: " << file.path << ": " << file.failure;
            }
        }
        emit fileWritten(file.path, ok);
    }

    const auto all = files();
    // The user is told of one file: the main one where it fails.
    const auto failing = std::find_if(all.begin(), all.end(), [](const StoreFile* file) { return !file->failure.isEmpty(); });
    if (failing != all.end())
        SettingsRecovery::noteSaveFailure((*failing)->path, (*failing)->failure);
    if (failing == all.end()) {
        m_retryDelay = m_firstRetryDelay;
        m_retryTimer.stop();
        SettingsRecovery::noteSavedAgain();
    } else if (failed && !m_retryTimer.isActive()) {
        LOG_INFO << "Settings are written again in " << m_retryDelay.count() << " ms";
        m_retryTimer.start(m_retryDelay);
        m_retryDelay = std::min(m_retryDelay * 2, kLongestRetryDelay);
    }
    // What changed while a file was written, or waited for migrated data, is
    // written now unless a pass is due anyway.
    const bool waiting = std::any_of(all.begin(), all.end(), [](const StoreFile* file) {
        return file->unsaved() && file->writing == 0 && !file->untouchable && file->failure.isEmpty();
    });
    if (waiting && !m_saveTimer.isActive())
        startWritePass();
}

bool Settings::saveSettings()
{
    // Two passes at most: the second writes the main file once migrated data is stored.
    for (int pass = 0; pass < 2; ++pass) {
        startWritePass();
        m_writer->waitUntilIdle();
        collectWrites();
        if (isSaved())
            break;
    }
    LOG_DEBUG << "All settings saved";
    return isSaved();
}

bool Settings::isSaved() const
{
    const auto all = files();
    return std::none_of(all.begin(), all.end(),
                        [](const StoreFile* file) { return file->unsaved() || file->writing != 0; });
}

// ---- Export and import -------------------------------------------------------------

bool Settings::exportSettings(Settings::Category category, const QJsonValue& value, const QString& path)
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Exporting category = " << key << " to path: " << path;
    const JsonFile::WriteResult written = JsonFile::writeAtomically(path, indentedJson(QJsonObject{{key, value}}));
    switch (written.status) {
    case JsonFile::WriteStatus::Ok:
        LOG_DEBUG << "Settings exported successfully";
        return true;
    case JsonFile::WriteStatus::CannotOpen:
        LOG_ERROR << "Failed to open file for writing: " << path << ": " << written.reason;
        return false;
    case JsonFile::WriteStatus::WriteFailed:
        LOG_ERROR << "Failed to write settings to file: " << path << ": " << written.reason;
        return false;
    }
    return false;
}

QJsonValue Settings::importSettings(Settings::Category category, const QString& path, qint64 maxBytes)
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Importing category = " << key << " from path: " << path;
    const JsonFile::ReadResult file = JsonFile::read(path, maxBytes);
    switch (file.status) {
    case JsonFile::ReadStatus::Ok:
        break;
    case JsonFile::ReadStatus::CannotOpen:
    case JsonFile::ReadStatus::Missing:
        LOG_ERROR << "Failed to open file for reading: " << path;
        return QJsonValue::Null;
    case JsonFile::ReadStatus::NotRegular:
        // A device or a pipe could block the reader or never end.
        LOG_ERROR << "Not a regular file, not imported: " << path;
        return QJsonValue::Null;
    case JsonFile::ReadStatus::TooLarge:
        LOG_ERROR << "File is too large to import (more than " << maxBytes << " bytes): " << path;
        return QJsonValue::Null;
    case JsonFile::ReadStatus::Unparsable:
        LOG_ERROR << "Failed to parse JSON data from file: " << path;
        return QJsonValue::Null;
    }
    const QJsonObject object = file.document.object();
    if (!object.contains(key)) {
        LOG_INFO << "Category " << key << " not found in imported settings";
        return QJsonValue::Null;
    }
    LOG_DEBUG << "Settings imported successfully";
    return object.value(key);
}
