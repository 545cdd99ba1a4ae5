#pragma once

// Texts of the update index that become part of an address on the update
// server (a version, an os, an architecture, a model, a bootloader type, a file
// name) and so one element of a path below the server's update folders. Only
// plain names pass: 1 to 64 characters of A-Z, a-z, 0-9, ".", "_" and "-", not
// starting with ".". No "/", "\", "%", "?", "#" or space can steer the request
// elsewhere on the host, and "." and ".." cannot climb out of the folder.

#include <QString>
#include <QStringList>

namespace AddressText {

// The longest name accepted; the longest the server uses is well under 20.
constexpr int kMaxLength = 64;

bool isSafe(const QString& text);

// What isSafe() wants, for log records.
QString rule();

// Every "/"-separated element of path is safe (and there is at least one).
bool isSafePath(const QString& path);

} // namespace AddressText
