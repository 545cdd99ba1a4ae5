#include "Settings/ThemeSetting.h"

ThemeSetting::ThemeSetting(QObject* parent) : ThemeSetting(Platform::createColorSchemeSource(), parent) {}

ThemeSetting::ThemeSetting(std::unique_ptr<Platform::ColorSchemeSource> source, QObject* parent)
    : QObject(parent), m_source(std::move(source))
{
}

ThemeSetting::~ThemeSetting() = default;

ThemeSetting::SystemTheme ThemeSetting::getSystemTheme() const
{
    if (m_source && m_source->colorScheme() == Platform::ColorScheme::Dark)
        return Dark;
    return Light;
}
