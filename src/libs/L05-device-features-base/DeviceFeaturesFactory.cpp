#include "L05-device-features-base/DeviceFeaturesFactory.h"

#include "L05-device-features-base/IDeviceFeature.h"
#include "kits/log/Log.h"

LOG_MODULE("DeviceFeaturesFactory");

DeviceFeaturesFactory::DeviceFeaturesFactory()
{
    LOG_DEBUG;
}

DeviceFeaturesFactory::~DeviceFeaturesFactory()
{
    LOG_DEBUG;
}

void DeviceFeaturesFactory::registerFeature(const QStringList& names, FeatureCreator creator,
                                            ValidatorFactory schemaFactory)
{
    for (const QString& name : names)
        m_entries.insert(name, FeatureEntry{creator, schemaFactory});
}

std::shared_ptr<IDeviceFeature> DeviceFeaturesFactory::createFeature(const QString& name,
                                                                     const std::weak_ptr<DeviceController>& controller,
                                                                     const QJsonValue& config,
                                                                     const QList<std::any>& transports) const
{
    LOG_DEBUG;
    const FeatureEntry entry = latestEntry(name);
    if (!entry.creator)
        throw std::bad_function_call();
    return entry.creator(controller, config, transports);
}

DeviceFeaturesFactory::ValidatorFactory DeviceFeaturesFactory::schemaFactory(const QString& name) const
{
    return latestEntry(name).schemaFactory;
}

QStringList DeviceFeaturesFactory::names() const
{
    return m_entries.uniqueKeys();
}

DeviceFeaturesFactory::FeatureEntry DeviceFeaturesFactory::latestEntry(const QString& name) const
{
    // QMultiMap::value gives the entry inserted last under the key.
    return m_entries.value(name);
}
