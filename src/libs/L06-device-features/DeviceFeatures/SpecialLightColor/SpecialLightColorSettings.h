#pragma once

// The logo and dongle LED colours as the selected software profile keeps them.
//
// Stored form, version 0, content:
//   {"logoColor": <versioned colour>, "dongleColor": <versioned colour>}
// Both keys are required.

#include <QColor>
#include <QJsonObject>

struct SpecialLightColorSettings
{
    QColor logoColor = QColor(255, 140, 0);
    QColor dongleColor = QColor(255, 140, 0);

    bool operator==(const SpecialLightColorSettings& other) const
    {
        return logoColor == other.logoColor && dongleColor == other.dongleColor;
    }
    bool operator!=(const SpecialLightColorSettings& other) const { return !(*this == other); }

    static constexpr quint8 kJsonVersion = 0;
    QJsonObject writeJsonContent() const;
    static SpecialLightColorSettings readJsonContent(const QJsonValue& content, quint8 version);
};
