#pragma once

// What the settings store tells the user: what the settings were found to hold
// that could not be read at this start, and where it was set aside; and
// whether the settings can be saved. The record the settings store and the
// owners of its values fill, and its view for the interface.
//
// The record holds each place once: a whole file renamed (file: its path,
// keptAs: the path it has now; key empty), a whole file that could not be
// read nor moved (keptAs empty: left untouched, and not written while the
// program runs), or a value kept beside itself in its file (key: the key it
// had, keptAs: the key of the copy), app-wide or, with device, in that
// device's entry, and with profile, in the selected profile of that title.
// "common-settings" and "devices" are keys too, of the file's top level; a
// device's whole entry has device set and key empty. reason says why it could
// not be read, where the store knows. part names the profiles left out of
// the list where only some of them did not fit. A new settings store starts the record
// empty; dismiss() empties it once the user has read it; a place noted once
// is not noted again while the store lives.
//
// The save state: the file that cannot be written and why (both empty while
// every write succeeds), and, once every file is written again after a
// failure, savedAgain until dismissSavedAgain(). Main thread only.
//
// As a QML singleton (module "Settings", a new object per engine), keptAside
// lists the record, each entry a map of "file", "fileName" (the file's name
// alone), "key", "keptAs", "device", "profile", "reason" and "part".

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <utility>

class SettingsRecovery : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList keptAside READ keptAside NOTIFY keptAsideChanged)
    Q_PROPERTY(QString settingsFile READ settingsFile CONSTANT)
    Q_PROPERTY(QString unsavedFile READ unsavedFile NOTIFY saveStateChanged)
    Q_PROPERTY(QString unsavedFileName READ unsavedFileName NOTIFY saveStateChanged)
    Q_PROPERTY(QString unsavedReason READ unsavedReason NOTIFY saveStateChanged)
    Q_PROPERTY(bool savedAgain READ savedAgain NOTIFY saveStateChanged)

public:
    struct KeptAside
    {
        // The members in order; those left out are empty.
        KeptAside(QString file = {}, QString key = {}, QString keptAs = {}, QString device = {}, QString profile = {},
                  QString reason = {}, QString part = {})
            : file(std::move(file))
            , key(std::move(key))
            , keptAs(std::move(keptAs))
            , device(std::move(device))
            , profile(std::move(profile))
            , reason(std::move(reason))
            , part(std::move(part))
        {
        }

        QString file;
        QString key;
        QString keptAs;
        QString device;
        QString profile;
        QString reason;
        QString part;

        bool operator==(const KeptAside& other) const
        {
            return file == other.file && key == other.key && keptAs == other.keptAs && device == other.device
                && profile == other.profile && reason == other.reason && part == other.part;
        }
    };

    static void note(const KeptAside& entry);
    static const QList<KeptAside>& noted();
    // A new store: the record, the places noted and the save state start anew.
    static void forget();

    // A write of the file failed; replaces what was said of an earlier failure.
    static void noteSaveFailure(const QString& file, const QString& reason);
    // Every file that could not be written is written again.
    static void noteSavedAgain();

    explicit SettingsRecovery(QObject* parent = nullptr);
    ~SettingsRecovery() override;

    QVariantList keptAside() const;
    // The main settings file's full path; empty without a settings store.
    QString settingsFile() const;
    QString unsavedFile() const;
    QString unsavedFileName() const;
    QString unsavedReason() const;
    bool savedAgain() const;

    // The user has read it.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void dismissSavedAgain();

signals:
    void keptAsideChanged();
    void saveStateChanged();

private:
    struct State
    {
        QList<KeptAside> record;
        // Every place noted while the store lives, read or not.
        QList<KeptAside> everNoted;
        QString unsavedFile;
        QString unsavedReason;
        bool savedAgain = false;
    };
    static State& state();
    // Every view, told of each change.
    static QList<SettingsRecovery*>& views();
    static void recordChanged();
    static void saveChanged();
};
