#include "L05-device-features-base/DependencyWatcher.h"

#include "L05-device-features-base/DeviceController.h"
#include "kits/log/Log.h"

LOG_MODULE("DependencyWatcher");

DependencyWatcher::DependencyWatcher() : m_context(std::make_unique<QObject>())
{
    LOG_DEBUG;
}

DependencyWatcher::~DependencyWatcher()
{
    LOG_DEBUG;
}

void DependencyWatcher::addPropertyToWatch(const std::shared_ptr<DeviceController>& controller,
                                           const QString& featureName, const QString& propertyName,
                                           const QVariantList& acceptedValues, bool optional)
{
    LOG_DEBUG << "Adding " << featureName << " property " << propertyName << " to watch";
    const IDeviceFeaturePtr feature = controller ? controller->getFeature(featureName) : IDeviceFeaturePtr();
    if (!feature && optional) {
        LOG_INFO << "Optional feature " << featureName << " is missing and satisfied by default";
        return;
    }

    auto context = std::make_shared<PropertyContext>();
    if (feature) {
        context->property = QQmlProperty(feature.get(), propertyName);
        if (!context->property.isValid()) {
            LOG_WARNING << "Feature " << featureName << " has no property " << propertyName;
        } else if (context->property.hasNotifySignal()) {
            context->property.connectNotifySignal(this, SLOT(propertyChanged()));
        }
    }
    context->acceptedValues = acceptedValues;
    m_properties.append(context);
}

bool DependencyWatcher::isSatisfied() const
{
    for (const std::shared_ptr<PropertyContext>& context : m_properties) {
        const QVariant value = context->property.read();
        if (!context->acceptedValues.contains(value))
            return false;
    }
    return true;
}

void DependencyWatcher::onSatisfiedChanged(std::function<void(bool)> callback)
{
    if (!m_context)
        return;
    connect(this, &DependencyWatcher::isSatisfiedChanged, m_context.get(), std::move(callback));
}

void DependencyWatcher::propertyChanged()
{
    emit isSatisfiedChanged(isSatisfied());
}

void DependencyWatcher::onInvalidation()
{
    LOG_DEBUG << "onInvalidation";
    m_context.reset();
    m_properties.clear();
}
