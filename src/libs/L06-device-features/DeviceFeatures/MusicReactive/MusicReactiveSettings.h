#pragma once

// The Audio Sync switch and effect of one hardware profile, as the selected
// software profile keeps them.
//
// Stored form, version 0, content: {"enabled": bool, "mode": number}. The mode
// is read as any 32-bit integer; the feature takes one outside the four modes
// as DancingNotes.

#include <QJsonObject>
#include <QJsonValue>

struct MusicReactiveSettings
{
    bool enabled = false;
    int mode = 0;

    bool operator==(const MusicReactiveSettings& other) const
    {
        return enabled == other.enabled && mode == other.mode;
    }
    bool operator!=(const MusicReactiveSettings& other) const { return !(*this == other); }

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static MusicReactiveSettings readJsonContent(const QJsonValue& content, quint8 version);
};
