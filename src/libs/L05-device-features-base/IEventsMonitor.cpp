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
    m_systemMonitor = std::make_unique<EventsMonitor_System>();

    const QJsonObject object = config.toObject();
    m_enableMouseEvents = readFlag(object, "enableMouseEvents", false);
    m_systemMonitor->setMouseEventsEnabled(m_enableMouseEvents);
    if (m_enableMouseEvents) {
        connect(m_systemMonitor.get(), &EventsMonitor_System::mousePressRelease, initContext(),
                [this](ActionParameters::KeyEvent event, DeviceKeys::Key key) { emit mousePressRelease(event, key); });
    }
    m_enableKeyboardEvents = readFlag(object, "enableKeyboardEvents", false);
    m_systemMonitor->setKeyboardEventsEnabled(m_enableKeyboardEvents);
    if (m_enableKeyboardEvents) {
        connect(m_systemMonitor.get(), &EventsMonitor_System::keyPressRelease, initContext(),
                [this](ActionParameters::KeyEvent event, DeviceKeys::Key key) { emit keyPressRelease(event, key); });
    }
    m_systemMonitor->propagateInvalidationTo(this);

    m_initializeProtocol = readFlag(object, "initializeProtocol", true);
    m_supportsAppConnectionStatus = readFlag(object, "supportsAppConnectionStatus", false);
}

IEventsMonitor::~IEventsMonitor()
{
    LOG_DEBUG;
    m_systemMonitor.reset();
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
