#include "L05-device-features-base/IEventsMonitor.h"

#include <QJsonObject>

LOG_MODULE("IEventsMonitor");

namespace {

// Only a JSON boolean changes a flag; anything else keeps its default.
bool readFlag(const QJsonObject& config, const char* key, bool defaultValue)
{
    const QJsonValue value = config.value(QLatin1String(key));
    return value.isBool() ? value.toBool() : defaultValue;
}

} // namespace

IEventsMonitor::IEventsMonitor(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;

    const QJsonObject object = config.toObject();
    m_enableMouseEvents = readFlag(object, "enableMouseEvents", false);
    m_enableKeyboardEvents = readFlag(object, "enableKeyboardEvents", false);
    m_initializeProtocol = readFlag(object, "initializeProtocol", true);
    m_supportsAppConnectionStatus = readFlag(object, "supportsAppConnectionStatus", false);
}

IEventsMonitor::~IEventsMonitor()
{
    LOG_DEBUG;
}

QStringList IEventsMonitor::names() const
{
    return {QStringLiteral("IEventsMonitor")};
}

Settings::Category IEventsMonitor::settingsCategory() const
{
    return Settings::Category::None;
}

void IEventsMonitor::setup(const std::shared_ptr<DeviceController>&) {}

bool IEventsMonitor::isModifierKey(DeviceKeys::Key key)
{
    return key >= DeviceKeys::Key::Key_LeftCtrl && key <= DeviceKeys::Key::Key_RightGui;
}
