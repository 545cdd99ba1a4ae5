#pragma once

// The stored form of the two profile-switch shortcuts: app-wide category
// Shortcut, with hash, {"forwardShortcut": [key name], "backShortcut": [key name]}.
// A shortcut is the names of its modifiers in the order pressed, then its key;
// an empty list is no shortcut.

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

struct ShortcutSettings
{
    QStringList forwardNames;
    QStringList backNames;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static ShortcutSettings readJsonContent(const QJsonValue& content, quint8 version);

    QJsonValue toStored() const;
    // Raises the errors of common/JsonErrors.h.
    static ShortcutSettings fromStored(const QJsonValue& stored);
};
