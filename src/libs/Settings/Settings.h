#pragma once

// The program's one persistent key-value store.
//
// Owners hand it a JSON value under a Category, app-wide or for one device. The
// store keeps everything in memory, answers reads from memory and rewrites its
// files 1000 ms after the last change (one write per burst) and once more when
// it is destroyed. It does not interpret the values.
//
// Files, in the user's application configuration folder:
//   settings.json             every category but Display
//   settings_display.json     Display (its pictures are large; kept apart so they
//                             are not rewritten with every change of the main file)
// Both are {"common-settings": {<key>: value}, "devices": {<decimal id>: {<key>: value}}}.
// Content this build does not know is kept and written back unchanged.
//
// Every file is replaced atomically. A file that cannot be parsed is renamed
// aside before it could be overwritten.

#include "Settings/UniqueDeviceId.h"
#include "kits/singleton/Singleton.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <map>

class Settings : public QObject, public SingletonGlobal<Settings>
{
    Q_OBJECT

public:
    // The enumerator's text is the JSON key of its category in the settings
    // files, the profiles and export files. Stored data depends on these texts,
    // "MousePerfomance" included.
    enum class Category {
        None = 0,
        DeviceInfo = 1,
        Actions = 2,
        Lightings = 3,
        SideLightings = 4,
        SleepMode = 5,
        MousePerfomance = 6,
        KeyboardPerformance = 7,
        Language = 8,
        FavoriteColors = 9,
        CurrentTheme = 10,
        HwProfiles = 11,
        Profiles = 12,
        BatteryState = 13,
        Shortcut = 14,
        Paths = 15,
        Notifications = 16,
        Display = 17,
        Haptics = 18,
        SOCD = 19,
        ModTap = 20,
        SpecialLightColor = 21,
        KeyboardSound = 22,
        MusicReactive = 23,
        OsSwitcher = 24,
        // Per device, outside the profiles: the blocks that still owe what
        // the selected profile says they hold (OwedBlocks.h).
        OwedBlocks = 25,
    };
    Q_ENUM(Category)

    static constexpr std::chrono::milliseconds kSaveDelay{1000};
    // The deepest nesting of arrays and objects that a settings file can hold:
    // the JSON reader refuses deeper documents, so a file holding more could
    // not be read back at the next start.
    static constexpr int kMaxNestingDepth = 1024;

    // Loads both files; every read after construction is answered from memory.
    explicit Settings(std::chrono::milliseconds saveDelay = kSaveDelay);
    // Writes whatever is unsaved, synchronously.
    ~Settings() override;

    // A value nesting deeper than its file can hold is refused with an Error
    // record and changes nothing, so a save never writes a file that the next
    // start cannot read.
    Q_INVOKABLE void saveAppWide(Settings::Category category, const QJsonValue& value);
    Q_INVOKABLE void savePerDevice(UniqueDeviceId deviceId, Settings::Category category, const QJsonValue& value);
    // Whether saveAppWide would take the value.
    static bool fitsAppWide(const QJsonValue& value);
    // Undefined when nothing is stored; a stored null is returned as null.
    Q_INVOKABLE QJsonValue loadAppWide(Settings::Category category) const;
    Q_INVOKABLE QJsonValue loadPerDevice(UniqueDeviceId deviceId, Settings::Category category) const;

    // A stored value that its owner could not read is copied beside itself, under
    // the key + ".broken", before the owner's next save replaces it. The copy is
    // made once per distinct value. The owner may say which part did not fit
    // and why, for the user (SettingsRecovery).
    void keepAsideAppWide(Settings::Category category, const QString& part = QString(),
                          const QString& reason = QString());
    void keepAsidePerDevice(UniqueDeviceId deviceId, Settings::Category category);
    // The same within one object that holds values by category key: copies
    // object[key] to its kept-aside key and returns that key, or an empty text
    // when there is nothing to copy or the same value is already kept.
    static QString keepAsideWithin(QJsonObject& object, const QString& key);

    // {key: value} as indented JSON; false when the file could not be fully written.
    bool exportSettings(Settings::Category category, const QJsonValue& value, const QString& path);
    // The member named by the key, or Null. With maxBytes >= 0 a larger file is
    // refused before it is read whole.
    QJsonValue importSettings(Settings::Category category, const QString& path, qint64 maxBytes = -1);

    // Devices under "devices" whose object holds the category, in member-name order.
    QList<UniqueDeviceId> devicesWithCategory(Settings::Category category) const;

    // The write pass: every dirty file is rewritten. Runs from the debounce timer
    // and at destruction. Returns true when nothing is left unsaved.
    bool saveSettings();

    QString settingsFilePath() const;
    QString categoryFilePath(Settings::Category category) const;
    static QString categoryKey(Settings::Category category);

signals:
    void settingsChanged(Settings::Category category);
    void deviceSettingsChanged(UniqueDeviceId deviceId, Settings::Category category);

private:
    struct CategoryFile
    {
        QJsonObject root;
        bool dirty = false;
        // Holds data moved out of the main file that is not yet on disk.
        bool holdsMigratedData = false;
    };

    void loadSettings();
    void loadCategoryFromSeparateFile(Settings::Category category);
    bool saveCategoryToSeparateFile(Settings::Category category);

    // The object a category's values live in, and its dirty flag.
    QJsonObject& targetRoot(Settings::Category category);
    const QJsonObject& targetRoot(Settings::Category category) const;
    void markDirty(Settings::Category category);

    QJsonObject m_root;
    bool m_dirty = false;
    std::map<Settings::Category, CategoryFile> m_categoryFiles;
    QTimer m_saveTimer;
};
