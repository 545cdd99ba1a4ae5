#pragma once

// The vendor updater program of an external update, written where it can run:
// a folder of its own under the system's temporary folder, private to the user
// (mode 0700) and not removed automatically, holding the program as "fw.exe"
// with read, write and execute for its owner.

#include "kits/log/Log.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace VendorUpdaterFile {

inline const QString kProgramName = QStringLiteral("fw");
inline const QString kSuffix = QStringLiteral(".exe");

// A fresh folder's path; none when it could not be made.
std::optional<QString> makeFolder();

// Writes the program into folder and makes it executable; its absolute path, or
// none after the Error that says why ("Failed to create firmware file!",
// "Failed to write all firmware data to file!"). Whatever was written stays.
std::optional<QString> writeProgram(const QString& folder, const QByteArray& program, const Log::ModuleLogger& logger);

// Removes the folder with everything in it; nothing for an empty path.
void removeFolder(const QString& folder);

} // namespace VendorUpdaterFile
