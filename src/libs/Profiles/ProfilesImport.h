#pragma once

// Reading an import file of profiles and every check it passes before any of
// its profiles is taken (ProfilesImportCheck, the links, the size the profiles
// would take in the settings file). None of it touches the profiles held: it
// works on a copy of them, so it runs on a thread of its own while the
// interface goes on, and the profiles controller takes the outcome on the main
// thread.
//
// What does not pass is refused with a log line and a reason for the user, in
// the translation context of the profiles controller, whose texts these are.

#include "Profiles/ProfilesState.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class Settings;

namespace ProfilesImport {

struct Limits
{
    qint64 fileBytes = 0;         // a larger file is refused before it is read
    qint64 storedBytes = 0;       // what the profiles may take in the settings file with the file's added
    int linkedAppsPerProfile = 0; // a profile linking more programs refuses the file
    int titleLength = 0;          // longer titles are cut
};

struct Profiles
{
    // In file order, with the file's uids; what is cut or replaced is logged.
    QList<Profile> profiles;
    // Index into profiles -> the data URL picture the profile came with: it
    // holds a gradient until the decoding process has made the picture.
    QHash<int, QString> embeddedPictures;
};

struct Outcome
{
    std::optional<Profiles> taken; // nothing when refused
    QString failure;               // why, for the user; empty when taken
};

// Any thread. held: a copy of the profiles held now; store: the settings store
// that reads the file (its import reads no state of the store).
Outcome read(const QString& path, const QUrl& fileUrl, const ProfilesState& held, Settings* store,
             const Limits& limits);

} // namespace ProfilesImport
