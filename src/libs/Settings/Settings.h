#pragma once

// The program's one persistent key-value store.
//
// Owners hand it a JSON value under a Category, app-wide or for one device. The
// store keeps everything in memory and answers reads from memory, also before
// a change is written. It does not interpret the values.
//
// Files, in the user's application configuration folder:
//   settings.json             every category but Display
//   settings_display.json     Display (its pictures are large; kept apart so they
//                             are not rewritten with every change of the main file)
// Both are {"common-settings": {<key>: value}, "devices": {<decimal id>: {<key>: value}}}.
// Content this build does not know is kept and written back unchanged.
//
// Writing. 1000 ms after the last change (one write per burst) each changed file
// is rewritten whole, on a thread of the store's own, from a snapshot of the
// values taken then (the JSON containers are shared, so a snapshot costs
// nothing); the interface thread only takes the snapshot. A file is written
// atomically and durably (JsonFile): a crash or a kill mid-write leaves the
// last complete file. The files are written independently of each other,
// except that data migrated out of the main file reaches its own file before
// the main file is written without it. A write that fails is said
// (SettingsRecovery) and tried again after 2 s, then after twice as long each
// time up to a minute, and at every later pass; its success is said too. The
// destructor writes whatever is unsaved, synchronously.
//
// Reading, at construction only. A file is read when it is a regular file of
// at most kMaxFileBytes. One that cannot be read (not JSON, not an object, not
// a regular file, too large, not readable by the user) is renamed aside before
// anything could overwrite it; where it cannot be moved, it is left untouched
// and not written while the store lives. A "common-settings" or "devices"
// that is not an object, and an entry of "devices" that is not one, is kept
// aside within the file. Every such case is noted for the user
// (SettingsRecovery).
//
// What is set aside is never overwritten: a value kept aside goes under a key
// that holds nothing yet (keepAsideInside).

#include "Settings/UniqueDeviceId.h"
#include "kits/singleton/Singleton.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class SettingsWriter;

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
    // After a failed write, the next try comes after this long, then after
    // twice as long each time, up to kLongestRetryDelay.
    static constexpr std::chrono::milliseconds kFirstRetryDelay{2000};
    static constexpr std::chrono::milliseconds kLongestRetryDelay{60000};
    // The largest settings file read. 100 profiles holding a K75 each (three
    // hardware profiles of per-key colours) make a settings file of 37 MB;
    // this is seven times that, and still reads in a few seconds. A larger
    // file is none the program wrote: it is set aside unread.
    static constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
    // The deepest nesting of arrays and objects that a settings file can hold:
    // the JSON reader refuses deeper documents, so a file holding more could
    // not be read back at the next start.
    static constexpr int kMaxNestingDepth = 1024;

    // Loads both files; every read after construction is answered from memory.
    explicit Settings(std::chrono::milliseconds saveDelay = kSaveDelay,
                      std::chrono::milliseconds firstRetryDelay = kFirstRetryDelay);
    // Writes whatever is unsaved, synchronously.
    ~Settings() override;

    // Makes an app-wide value. Called on the store's writing thread when the
    // file is written, and on the caller's thread when the value is loaded or
    // kept aside, as often as needed: it must read nothing but what it holds
    // (a copy of the owner's state, which costs nothing to take when that
    // state is built of Qt's shared containers) and give the same value each time.
    using ValueMaker = std::function<QJsonValue()>;

    // A value nesting deeper than its file can hold is refused with an Error
    // record and changes nothing, so a save never writes a file that the next
    // start cannot read.
    Q_INVOKABLE void saveAppWide(Settings::Category category, const QJsonValue& value);
    Q_INVOKABLE void savePerDevice(UniqueDeviceId deviceId, Settings::Category category, const QJsonValue& value);
    // As saveAppWide, for a value whose stored form costs much to make (the
    // whole profiles state with its hash): it is made when the file is
    // written, off the interface thread, or when it is loaded. A value that
    // would nest deeper than its file can hold fails that write, which is said.
    void saveAppWideLater(Settings::Category category, ValueMaker make);
    // Whether saveAppWide would take the value.
    static bool fitsAppWide(const QJsonValue& value);
    // Undefined when nothing is stored; a stored null is returned as null.
    Q_INVOKABLE QJsonValue loadAppWide(Settings::Category category) const;
    Q_INVOKABLE QJsonValue loadPerDevice(UniqueDeviceId deviceId, Settings::Category category) const;

    // A stored value that its owner could not read is copied beside itself
    // (keepAsideInside) before the owner's next save replaces it, and noted
    // for the user with the key it is kept under. The copy is made once per
    // distinct value. The owner may say which part did not fit and why, for
    // the user (SettingsRecovery).
    void keepAsideAppWide(Settings::Category category, const QString& part = QString(),
                          const QString& reason = QString());
    void keepAsidePerDevice(UniqueDeviceId deviceId, Settings::Category category);

    // Where a value is kept aside: key + ".broken", or where that holds
    // another value, key + ".broken-2", ".broken-3" ... (the first that holds
    // nothing yet). A kept value is never overwritten.
    struct KeptInside
    {
        // The key holding the copy; empty when there was nothing to copy.
        QString key;
        // False when an earlier copy of the same value was found.
        bool copied = false;
    };
    // Copies object[key] to a kept-aside key of the object: the one already
    // holding the same value, or a new one.
    static KeptInside keepAsideInside(QJsonObject& object, const QString& key);
    // The same; returns the key only when a new copy was made.
    static QString keepAsideWithin(QJsonObject& object, const QString& key);
    // The key a kept-aside key keeps a value of ("Lightings" for
    // "Lightings.broken" and "Lightings.broken-2"); empty for other keys.
    static QString keptAsideOf(const QString& key);

    // {key: value} as indented JSON; false when the file could not be fully written.
    bool exportSettings(Settings::Category category, const QJsonValue& value, const QString& path);
    // The member named by the key, or Null. With maxBytes >= 0 a larger file is
    // refused before it is read whole.
    QJsonValue importSettings(Settings::Category category, const QString& path, qint64 maxBytes = -1);

    // Devices under "devices" whose object holds the category, in member-name order.
    QList<UniqueDeviceId> devicesWithCategory(Settings::Category category) const;

    // Writes every file with unsaved changes now and waits until that is done
    // (tests, and the destructor, use it; the program's changes are written by
    // the timer). Returns true when nothing is left unsaved.
    bool saveSettings();
    // No change waits to be written and no write is under way. (A file that
    // could not be read and is left untouched counts as unsaved once changed.)
    bool isSaved() const;

    QString settingsFilePath() const;
    QString categoryFilePath(Settings::Category category) const;
    static QString categoryKey(Settings::Category category);

signals:
    void settingsChanged(Settings::Category category);
    void deviceSettingsChanged(UniqueDeviceId deviceId, Settings::Category category);
    // After each completed write of a file, successful or not.
    void fileWritten(const QString& path, bool ok);

private:
    struct StoreFile
    {
        QString path;
        QJsonObject root;
        // App-wide values made when written (saveAppWideLater), by key.
        std::map<QString, ValueMaker> later;
        // Changes made, the number of them the file on disk holds, and the
        // number the write under way holds (0: none under way).
        quint64 changes = 0;
        quint64 saved = 0;
        quint64 writing = 0;
        // Could not be read and could not be moved aside: never written.
        bool untouchable = false;
        // Holds data moved out of the main file that is not yet on disk.
        bool holdsMigratedData = false;
        // Why the last write failed; empty when it succeeded.
        QString failure;

        bool unsaved() const { return changes != saved; }
    };

    void loadFile(StoreFile& file, bool main);
    void checkShape(StoreFile& file);
    void migrateToSeparateFile(Settings::Category category);
    // Renames a file that cannot be read aside, or marks it untouchable; says so.
    void keepFileAside(StoreFile& file, const QString& reason);

    // Hands every file that has unsaved changes, and may be written now, to the
    // writer. Returns whether it handed any.
    bool startWritePass();
    // Takes the writer's results in.
    void collectWrites();

    // The file a category's values live in.
    StoreFile& fileOf(Settings::Category category);
    const StoreFile& fileOf(Settings::Category category) const;
    void markChanged(Settings::Category category);
    std::vector<StoreFile*> files();
    std::vector<const StoreFile*> files() const;
    // The value an app-wide key holds now, made where it is to be made later.
    static QJsonValue appWideValue(const StoreFile& file, const QString& key);

    StoreFile m_main;
    std::map<Settings::Category, StoreFile> m_categoryFiles;
    QTimer m_saveTimer;
    QTimer m_retryTimer;
    std::chrono::milliseconds m_firstRetryDelay;
    std::chrono::milliseconds m_retryDelay;
    std::unique_ptr<SettingsWriter> m_writer;
};
