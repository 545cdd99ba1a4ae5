#pragma once

// Everything the profiles controller stores: the profiles in display order and
// the index of the selected one (-1 before anything is loaded or created).
//
// Stored as the app-wide category Profiles, with its hash:
//   {"hash": H, "content": {"content": {"selectedProfile": number,
//                                       "profilesList": {"content": [Profile envelopes], "version": 0}},
//                           "version": 0}}
// Export files hold the same form.

#include "Profiles/Profile.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

struct ProfilesState
{
    int selectedProfile = -1;
    QList<Profile> profilesList;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static ProfilesState readJsonContent(const QJsonValue& content, quint8 version);

    // The stored form with its hash.
    QJsonValue toStored() const;
    // Raises the JSON errors when the hash or the layout is wrong.
    static ProfilesState fromStored(const QJsonValue& stored);
};
