#pragma once

// Whether the system uses a light or a dark theme for applications. The answer
// is read from the system at every call; nothing is cached or watched. Without a
// readable preference the answer is Light.

#include "platform/theme/ColorSchemeSource.h"

#include <QObject>

#include <memory>

class ThemeSetting : public QObject
{
    Q_OBJECT

public:
    enum SystemTheme {
        Light = 0,
        Dark = 1,
    };
    Q_ENUM(SystemTheme)

    // The system's own source.
    explicit ThemeSetting(QObject* parent = nullptr);
    ThemeSetting(std::unique_ptr<Platform::ColorSchemeSource> source, QObject* parent = nullptr);
    ~ThemeSetting() override;

    Q_INVOKABLE ThemeSetting::SystemTheme getSystemTheme() const;

private:
    std::unique_ptr<Platform::ColorSchemeSource> m_source;
};
