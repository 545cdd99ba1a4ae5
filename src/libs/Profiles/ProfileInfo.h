#pragma once

// What the user sees of one software profile: its title, its picture and the
// programs that select it when they come to the foreground.
//
// Stored layouts (the envelope's version selects the layout):
//   1  {"title": text, "picture": text, "appList": [text], "appEnabled": bool}
//   0  {"title": text, "picture": text}; reads with no programs, appEnabled true
// A newer layout reads as a default ProfileInfo.

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <QStringList>

// The layout of older builds, still read from stored data and export files.
struct ProfileInfo_v0_3_6
{
    QString title;
    QString picture;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static ProfileInfo_v0_3_6 readJsonContent(const QJsonValue& content, quint8 version);
};

struct ProfileInfo_v0_3_7
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString picture MEMBER picture)
    Q_PROPERTY(QStringList appList MEMBER appList)
    Q_PROPERTY(bool appEnabled MEMBER appEnabled)

public:
    QString title;
    // An image URL, normally a data URL of a "webp" picture.
    QString picture;
    // Program paths in local file form.
    QStringList appList;
    // Whether the linked programs switch to this profile.
    bool appEnabled = true;

    static constexpr quint8 kJsonVersion = 1;
    QJsonObject writeJsonContent() const;
    static ProfileInfo_v0_3_7 readJsonContent(const QJsonValue& content, quint8 version);

    bool operator==(const ProfileInfo_v0_3_7& other) const;
    bool operator!=(const ProfileInfo_v0_3_7& other) const { return !(*this == other); }
};

using ProfileInfo = ProfileInfo_v0_3_7;

Q_DECLARE_METATYPE(ProfileInfo_v0_3_7)
