#pragma once

// What the settings were found to hold that could not be read at this start,
// and was set aside: the record the settings store and the owners of its values
// fill, and its view for the interface, which tells the user where it is kept
// and under which name.
//
// The record holds each place once: a whole file renamed (file: its path,
// keptAs: the path it has now; key empty), or an app-wide value kept beside
// itself (file: the file holding both, key: its category key, keptAs: the key
// of the copy). Where only a part of a value did not fit, part names it (the
// profiles left out of the list, or the profile a feature's value was moved
// aside in, with device: the device's identifier), and reason says why, as far
// as the owner can tell. A new settings store starts it empty; dismiss()
// empties it once the user has read it. Main thread only.
//
// As a QML singleton (module "Settings", a new object per engine), keptAside
// lists the record, each entry a map of "file", "fileName" (the file's name
// alone), "key", "keptAs", "part", "device" and "reason".

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

class SettingsRecovery : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList keptAside READ keptAside NOTIFY keptAsideChanged)
    Q_PROPERTY(QString settingsFile READ settingsFile CONSTANT)

public:
    struct KeptAside
    {
        QString file;
        QString key;
        QString keptAs;
        QString part{};
        QString device{};
        QString reason{};

        bool operator==(const KeptAside& other) const
        {
            return file == other.file && key == other.key && keptAs == other.keptAs && part == other.part
                && device == other.device && reason == other.reason;
        }
    };

    static void note(const KeptAside& entry);
    static const QList<KeptAside>& noted();
    static void forget();

    explicit SettingsRecovery(QObject* parent = nullptr);
    ~SettingsRecovery() override;

    QVariantList keptAside() const;
    // The main settings file's full path; empty without a settings store.
    QString settingsFile() const;

    // The user has read it.
    Q_INVOKABLE void dismiss() { forget(); }

signals:
    void keptAsideChanged();

private:
    static QList<KeptAside>& record();
    // Every view, told of each change of the record.
    static QList<SettingsRecovery*>& views();
    static void changed();
};
