#include "QmlTools/ControllerAccessor.h"

#include "kits/log/Log.h"

LOG_MODULE("ControllerAccessor");

ControllerAccessor::ControllerAccessor(QObject* parent) : QObject(parent)
{
    LOG_DEBUG;
    registerDeviceControllerMetaTypes();
}

ControllerAccessor::~ControllerAccessor() { LOG_DEBUG; }

DeviceControllerWPtr ControllerAccessor::controller() const
{
    LOG_DEBUG;
    return m_controller;
}

DeviceController* ControllerAccessor::controllerRaw() const
{
    LOG_DEBUG;
    return m_controller.get();
}

void ControllerAccessor::setController(DeviceControllerWPtr weakDev)
{
    LOG_DEBUG;
    DeviceControllerPtr dev = weakDev.lock();
    if (dev == m_controller)
        return;
    m_controller = std::move(dev);
    setControllerRaw(m_controller.get());
    emit controllerChanged(m_controller);
}

void ControllerAccessor::setControllerRaw(DeviceController* value)
{
    if (value == m_controllerRaw)
        return;
    m_controllerRaw = value;
    emit controllerRawChanged(value);
}
