#pragma once

// Every feature class of the program, in registration order: its name path
// (interface names from the most general down, then the class name, exactly as
// the class's names() returns it), the creator that builds it, and the factory
// of the schema of its catalogue config (empty where none is stated).
//
// The order matters: an interface name carried by several classes creates the
// class registered last under it. A row whose class is not built yet keeps its
// place with an empty creator and is not registered; building the class means
// filling in creatorOf<Class>() in its row, nothing else.

#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "kits/jsonschema/Root.h"

struct FeatureRegistration
{
    using Creator = DeviceFeaturesFactory::FeatureCreator;
    using SchemaFactory = DeviceFeaturesFactory::ValidatorFactory;

    QStringList names;
    Creator creator;             // empty while the class is not built
    SchemaFactory schemaFactory; // empty where no schema is stated

    bool isActive() const { return bool(creator); }
    // The name the catalogue lists.
    QString className() const { return names.constLast(); }
};

// Builds T from the three arguments unchanged, in one allocation with its
// reference count; looks at none of them itself.
template <typename T>
FeatureRegistration::Creator creatorOf()
{
    return [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
              const QList<std::any>& transports) -> std::shared_ptr<IDeviceFeature> {
        return std::make_shared<T>(controller, config, transports);
    };
}

// The same for a class built from the controller and its config alone.
template <typename T>
FeatureRegistration::Creator creatorWithoutProtocolObjects()
{
    return [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
              const QList<std::any>&) -> std::shared_ptr<IDeviceFeature> {
        return std::make_shared<T>(controller, config);
    };
}

// The 53 rows, in registration order.
const QList<FeatureRegistration>& featureRegistrations();
