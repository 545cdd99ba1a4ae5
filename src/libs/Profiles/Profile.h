#pragma once

// One software profile: a random identifier, the feature settings kept in it and
// what the user sees of it.
//
// Stored layout, version 0:
//   {"uid": number (decimal text from 2^31), "settings": {envelope of the object},
//    "info": {envelope of ProfileInfo}}
// The settings object holds "devices" → device uid as decimal text → category key
// → the value a feature stored, and category keys at its top level for values kept
// per profile.

#include "Profiles/ProfileInfo.h"

#include <QJsonObject>
#include <QJsonValue>

struct Profile
{
    quint32 uid = 0;
    QJsonObject settings;
    ProfileInfo info;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static Profile readJsonContent(const QJsonValue& content, quint8 version);

    bool operator==(const Profile& other) const
    {
        return uid == other.uid && settings == other.settings && info == other.info;
    }
};
