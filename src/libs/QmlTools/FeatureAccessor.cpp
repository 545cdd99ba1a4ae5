#include "QmlTools/FeatureAccessor.h"

#include "kits/log/Log.h"

LOG_MODULE("FeatureAccessor");

FeatureAccessor::FeatureAccessor(QObject* parent) : QObject(parent)
{
    LOG_DEBUG;
    registerDeviceControllerMetaTypes();
}

FeatureAccessor::~FeatureAccessor() { LOG_DEBUG; }

DeviceControllerWPtr FeatureAccessor::controller() const
{
    LOG_DEBUG;
    return m_controller;
}

QString FeatureAccessor::featureName() const
{
    LOG_DEBUG;
    return m_featureName;
}

QObject* FeatureAccessor::feature() const
{
    LOG_DEBUG;
    return m_feature && m_feature->available() ? m_feature.get() : nullptr;
}

void FeatureAccessor::setController(DeviceControllerWPtr weakDev)
{
    LOG_DEBUG;
    DeviceControllerPtr dev = weakDev.lock();
    if (dev == m_controller)
        return;
    m_controller = std::move(dev);
    emit controllerChanged(m_controller);
    reloadFeature();
}

void FeatureAccessor::setFeatureName(QString value)
{
    LOG_DEBUG << value;
    if (value == m_featureName)
        return;
    m_featureName = std::move(value);
    emit featureNameChanged(m_featureName);
    reloadFeature();
}

void FeatureAccessor::reloadFeature()
{
    // A device's features all exist before its controller is listed, so one
    // look-up per controller and name is final.
    setFeature(m_controller && !m_featureName.isEmpty() ? m_controller->getFeature(m_featureName)
                                                        : IDeviceFeaturePtr());
}

void FeatureAccessor::setFeature(IDeviceFeaturePtr value)
{
    LOG_DEBUG;
    if (value == m_feature)
        return;
    if (m_feature)
        disconnect(m_feature.get(), nullptr, this, nullptr);
    m_feature = std::move(value);
    if (m_feature)
        connect(m_feature.get(), &IDeviceFeature::availableChanged, this, [this] { emit featureChanged(feature()); });
    emit featureChanged(feature());
}
