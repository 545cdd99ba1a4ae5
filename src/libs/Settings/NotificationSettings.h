#pragma once

// The update notifications the user turned off with "Don't show for this
// version": one software version, and one firmware version per device model.
// The interface asks before it opens an update dialog by itself; a dialog opened
// by hand is always shown. Entries are only ever replaced by a newer choice.
//
// Stored app-wide under Notifications as a hashed envelope, version 1:
//   {"disabledSoftwareVersion": <text envelope>,
//    "disabledFirmwareVersions": <map envelope of model name -> version number>}
// Version 0 (two on/off switches of an older build) and unknown versions load
// as nothing disabled. Main thread only.

#include "L01-base-types/Version.h"

#include <QMap>
#include <QObject>
#include <QString>

class NotificationSettings : public QObject
{
    Q_OBJECT

public:
    explicit NotificationSettings(QObject* parent = nullptr);

    Q_INVOKABLE bool isSwVersionDisabled(const QString& version) const;
    // False for an empty model name and for a model without an entry.
    Q_INVOKABLE bool isFwVersionDisabled(const QString& deviceName, Version version) const;
    // An empty version, or the one already stored, changes nothing.
    Q_INVOKABLE void saveDisabledSwVersion(const QString& version);
    Q_INVOKABLE void saveDisabledFwVersion(const QString& deviceName, Version version);

private:
    void load();
    void save();

    QString m_disabledSoftwareVersion;
    QMap<QString, Version> m_disabledFirmwareVersions;
};
