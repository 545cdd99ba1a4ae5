#pragma once

// The hardware profile a software profile wants on the gaming-brand mouse.
// Stored form (version 0): {"currentIndex": <int>}.

#include <QJsonObject>
#include <QJsonValue>

struct HwProfiles_BraskSettings
{
    int currentIndex = 0;

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static HwProfiles_BraskSettings readJsonContent(const QJsonValue& content, quint8 version);
};
