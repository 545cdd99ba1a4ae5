#include "Settings/Settings.h"

#include "Settings/JsonFile.h"
#include "Settings/SettingsRecovery.h"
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

// Renames an unreadable file aside so that the next save cannot destroy what
// may still be recovered from it by hand, and notes it for the user.
void keepFileAside(const QString& path)
{
    const QString keptAs = JsonFile::keepAside(path);
    if (keptAs.isEmpty()) {
        LOG_ERROR << "Failed to keep the unreadable file aside: " << path;
        return;
    }
    LOG_WARNING << "Unreadable file kept as " << keptAs;
    SettingsRecovery::note({path, QString(), keptAs});
}

} // namespace

Settings::Settings(std::chrono::milliseconds saveDelay)
{
    LOG_DEBUG;
    qRegisterMetaType<UniqueDeviceId>("UniqueDeviceId");
    qRegisterMetaType<Settings::Category>();
    LOG_INFO << "Loading settings by path: " << settingsFilePath();

    // What an earlier store of this process set aside is no concern of this one.
    SettingsRecovery::forget();
    loadSettings();

    connect(&m_saveTimer, &QTimer::timeout, this, &Settings::saveSettings);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelay);
}

Settings::~Settings()
{
    LOG_DEBUG;
    m_saveTimer.stop();
    saveSettings();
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

QJsonObject& Settings::targetRoot(Settings::Category category)
{
    const auto it = m_categoryFiles.find(category);
    return it != m_categoryFiles.end() ? it->second.root : m_root;
}

const QJsonObject& Settings::targetRoot(Settings::Category category) const
{
    const auto it = m_categoryFiles.find(category);
    return it != m_categoryFiles.end() ? it->second.root : m_root;
}

void Settings::markDirty(Settings::Category category)
{
    const auto it = m_categoryFiles.find(category);
    if (it != m_categoryFiles.end())
        it->second.dirty = true;
    else
        m_dirty = true;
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
    QJsonObject& root = targetRoot(category);
    QJsonObject common = root.value(kCommonSettings).toObject();
    common.insert(key, value);
    root.insert(kCommonSettings, common);
    markDirty(category);
    emit settingsChanged(category);
    m_saveTimer.start();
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
    QJsonObject& root = targetRoot(category);
    QJsonObject devices = root.value(kDevices).toObject();
    QJsonObject device = devices.value(deviceKey(deviceId)).toObject();
    device.insert(key, value);
    devices.insert(deviceKey(deviceId), device);
    root.insert(kDevices, devices);
    markDirty(category);
    emit deviceSettingsChanged(deviceId, category);
    m_saveTimer.start();
}

bool Settings::fitsAppWide(const QJsonValue& value)
{
    return fitsBelow(value, kAppWideLevels);
}

QJsonValue Settings::loadAppWide(Settings::Category category) const
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Load category = " << key;
    return targetRoot(category).value(kCommonSettings).toObject().value(key);
}

QJsonValue Settings::loadPerDevice(UniqueDeviceId deviceId, Settings::Category category) const
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Load for deviceId: " << deviceId << ", category = " << key;
    return targetRoot(category).value(kDevices).toObject().value(deviceKey(deviceId)).toObject().value(key);
}

QString Settings::keepAsideWithin(QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    const QString keptKey = key + kKeptAsideSuffix;
    if (value.isUndefined() || object.value(keptKey) == value)
        return QString();
    object.insert(keptKey, value);
    return keptKey;
}

void Settings::keepAsideAppWide(Settings::Category category, const QString& part, const QString& reason)
{
    const QString key = categoryKey(category);
    QJsonObject& root = targetRoot(category);
    QJsonObject common = root.value(kCommonSettings).toObject();
    if (!common.contains(key))
        return;
    // Told again while an earlier run's copy still waits beside the value (that
    // run ended before its owner stored a new one).
    const QString keptKey = keepAsideWithin(common, key);
    if (!keptKey.isEmpty()) {
        root.insert(kCommonSettings, common);
        LOG_WARNING << "Unreadable value of category " << key << " kept as " << keptKey;
        markDirty(category);
        m_saveTimer.start();
    }
    const bool separate = m_categoryFiles.count(category) > 0;
    SettingsRecovery::note(
        {separate ? categoryFilePath(category) : settingsFilePath(), key, key + kKeptAsideSuffix, part, QString(), reason});
}

void Settings::keepAsidePerDevice(UniqueDeviceId deviceId, Settings::Category category)
{
    const QString key = categoryKey(category);
    QJsonObject& root = targetRoot(category);
    QJsonObject devices = root.value(kDevices).toObject();
    QJsonObject device = devices.value(deviceKey(deviceId)).toObject();
    const QString keptKey = keepAsideWithin(device, key);
    if (keptKey.isEmpty())
        return;
    devices.insert(deviceKey(deviceId), device);
    root.insert(kDevices, devices);
    LOG_WARNING << "Unreadable value of category " << key << " for device " << deviceId << " kept as " << keptKey;
    markDirty(category);
    m_saveTimer.start();
}

QList<UniqueDeviceId> Settings::devicesWithCategory(Settings::Category category) const
{
    const QString key = categoryKey(category);
    const QJsonObject devices = targetRoot(category).value(kDevices).toObject();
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

void Settings::loadSettings()
{
    const QString path = settingsFilePath();
    LOG_DEBUG << "Loading settings by path: " << path;

    const JsonFile::ReadResult file = JsonFile::read(path);
    m_root = QJsonObject();
    if (file.status == JsonFile::ReadStatus::Missing) {
        // No file yet: a first start, which is no failure.
        LOG_INFO << "Failed to open settings file in read-only mode by path " << path << " (first start?)";
    } else if (file.status == JsonFile::ReadStatus::CannotOpen) {
        LOG_ERROR << "Failed to open settings file in read-only mode by path " << path << " (first start?)";
    } else if (file.status == JsonFile::ReadStatus::Unparsable || !file.document.isObject()) {
        LOG_ERROR << "Failed to parse JSON data. Settings file: " << path;
        keepFileAside(path);
    } else {
        m_root = file.document.object();
    }
    m_dirty = false;

    for (const Settings::Category category : kSeparateCategories)
        loadCategoryFromSeparateFile(category);
    LOG_DEBUG << "All settings loaded";
}

void Settings::loadCategoryFromSeparateFile(Settings::Category category)
{
    const QString key = categoryKey(category);
    const QString path = categoryFilePath(category);
    LOG_DEBUG << "Loading category " << key << " from path: " << path;

    QJsonObject fileRoot;
    const JsonFile::ReadResult file = JsonFile::read(path);
    const bool unusable = file.status == JsonFile::ReadStatus::Unparsable
        || (file.status == JsonFile::ReadStatus::Ok && !file.document.isObject());
    if (unusable) {
        LOG_ERROR << "Failed to parse category file: " << path;
        keepFileAside(path);
    } else if (file.status == JsonFile::ReadStatus::Ok) {
        fileRoot = file.document.object();
    }
    bool migrated = false;

    // Older builds kept this category in the main file. The category file's own
    // value wins over a legacy one for the same place.
    QJsonObject mainCommon = m_root.value(kCommonSettings).toObject();
    if (mainCommon.contains(key)) {
        LOG_DEBUG << "Found legacy app-wide data for category " << key << " in main settings file";
        QJsonObject fileCommon = fileRoot.value(kCommonSettings).toObject();
        if (!fileCommon.contains(key)) {
            fileCommon.insert(key, mainCommon.value(key));
            fileRoot.insert(kCommonSettings, fileCommon);
            migrated = true;
        }
        mainCommon.remove(key);
        m_root.insert(kCommonSettings, mainCommon);
        m_dirty = true;
    }

    QJsonObject mainDevices = m_root.value(kDevices).toObject();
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
        m_root.insert(kDevices, mainDevices);
        m_dirty = true;
    }

    m_categoryFiles[category] = CategoryFile{fileRoot, migrated, migrated};
}

bool Settings::saveSettings()
{
    const bool anyDirty = m_dirty
        || std::any_of(m_categoryFiles.begin(), m_categoryFiles.end(), [](const auto& entry) { return entry.second.dirty; });
    if (anyDirty)
        QDir().mkpath(configFolder()); // the first save of a new user creates the folder

    // Data migrated out of the main file reaches its own file before the main
    // file is rewritten without it; otherwise a failed write would lose it.
    for (auto& [category, file] : m_categoryFiles) {
        if (!file.holdsMigratedData || !file.dirty)
            continue;
        if (!saveCategoryToSeparateFile(category)) {
            LOG_ERROR << "Settings file not rewritten while migrated category " << categoryKey(category)
                      << " is not stored";
            return false;
        }
        file.holdsMigratedData = false;
    }

    if (m_dirty) {
        const QString path = settingsFilePath();
        LOG_DEBUG << "Storing settings by path: " << path;
        const JsonFile::WriteStatus status = JsonFile::writeAtomically(path, indentedJson(m_root));
        if (status == JsonFile::WriteStatus::CannotOpen) {
            LOG_ERROR << "Failed to open settings file in write-only mode by path " << path << " (first start?)";
            return false;
        }
        if (status == JsonFile::WriteStatus::Ok)
            m_dirty = false;
        else
            LOG_ERROR << "Failed to write settings to file: " << path;
    }

    bool allSaved = !m_dirty;
    for (auto& [category, file] : m_categoryFiles) {
        if (file.dirty)
            allSaved = saveCategoryToSeparateFile(category) && allSaved;
    }
    LOG_DEBUG << "All settings saved";
    return allSaved;
}

bool Settings::saveCategoryToSeparateFile(Settings::Category category)
{
    CategoryFile& file = m_categoryFiles[category];
    const QString path = categoryFilePath(category);
    LOG_DEBUG << "Storing category " << categoryKey(category) << " to path: " << path;
    switch (JsonFile::writeAtomically(path, indentedJson(file.root))) {
    case JsonFile::WriteStatus::Ok:
        file.dirty = false;
        return true;
    case JsonFile::WriteStatus::CannotOpen:
        LOG_ERROR << "Failed to open category file in write-only mode: " << path;
        return false;
    case JsonFile::WriteStatus::WriteFailed:
        LOG_ERROR << "Failed to write category data to file: " << path;
        return false;
    }
    return false;
}

bool Settings::exportSettings(Settings::Category category, const QJsonValue& value, const QString& path)
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Exporting category = " << key << " to path: " << path;
    switch (JsonFile::writeAtomically(path, indentedJson(QJsonObject{{key, value}}))) {
    case JsonFile::WriteStatus::Ok:
        LOG_DEBUG << "Settings exported successfully";
        return true;
    case JsonFile::WriteStatus::CannotOpen:
        LOG_ERROR << "Failed to open file for writing: " << path;
        return false;
    case JsonFile::WriteStatus::WriteFailed:
        LOG_ERROR << "Failed to write settings to file: " << path;
        return false;
    }
    return false;
}

QJsonValue Settings::importSettings(Settings::Category category, const QString& path, qint64 maxBytes)
{
    const QString key = categoryKey(category);
    LOG_DEBUG << "Importing category = " << key << " from path: " << path;
    // A device or a pipe could block the reader or never end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        LOG_ERROR << "Not a regular file, not imported: " << path;
        return QJsonValue::Null;
    }
    const JsonFile::ReadResult file = JsonFile::read(path, maxBytes);
    if (file.status == JsonFile::ReadStatus::CannotOpen || file.status == JsonFile::ReadStatus::Missing) {
        LOG_ERROR << "Failed to open file for reading: " << path;
        return QJsonValue::Null;
    }
    if (file.status == JsonFile::ReadStatus::TooLarge) {
        LOG_ERROR << "File is too large to import (more than " << maxBytes << " bytes): " << path;
        return QJsonValue::Null;
    }
    if (file.status == JsonFile::ReadStatus::Unparsable) {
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
