#include "Settings/MouseSettings.h"

#include "kits/log/Log.h"

LOG_MODULE("MouseSettings");

MouseSettings::MouseSettings(QObject* parent) : MouseSettings(Platform::createMouseButtonsSource(), parent) {}

MouseSettings::MouseSettings(std::unique_ptr<Platform::MouseButtonsSource> source, QObject* parent)
    : QObject(parent), m_source(std::move(source))
{
    LOG_DEBUG;
    if (m_source) {
        connect(m_source.get(), &Platform::MouseButtonsSource::buttonsChanged, this,
                [this] { emit primaryMouseButtonChanged(primaryMouseButton()); });
    }
}

MouseSettings::~MouseSettings()
{
    LOG_DEBUG;
}

MouseSettings::SystemPrimaryMouseButton MouseSettings::primaryMouseButton() const
{
    LOG_DEBUG;
    return m_source && m_source->primaryIsRight() ? Right : Left;
}
