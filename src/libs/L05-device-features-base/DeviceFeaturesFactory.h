#pragma once

// The registry from feature names to the means of creating features. Every
// feature class registers itself under each element of its name path; the
// devices factory creates a device's features by the class names its catalogue
// entry lists. Filled once at start-up, read-only afterwards.
//
// A name registered more than once keeps every registration; creating by it uses
// the latest. An unknown name raises std::bad_function_call. The schema factories
// are kept for the catalogue checks and never applied here.

#include "kits/singleton/Singleton.h"

#include <QJsonValue>
#include <QList>
#include <QMultiMap>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <memory>

class DeviceController;
class IDeviceFeature;

namespace UtilsQt::JsonValidator {
class Root; // the root node of a JSON schema
}

class DeviceFeaturesFactory : public Singleton<DeviceFeaturesFactory>
{
public:
    using FeatureCreator = std::function<std::shared_ptr<IDeviceFeature>(
        const std::weak_ptr<DeviceController>& controller, const QJsonValue& config, const QList<std::any>& transports)>;
    using ValidatorFactory = std::function<std::shared_ptr<UtilsQt::JsonValidator::Root>()>;

    struct FeatureEntry
    {
        FeatureCreator creator;
        ValidatorFactory schemaFactory; // may be empty
    };

    DeviceFeaturesFactory();
    ~DeviceFeaturesFactory();

    void registerFeature(const QStringList& names, FeatureCreator creator, ValidatorFactory schemaFactory);

    // A new feature from the latest registration under exactly this name.
    // Raises std::bad_function_call for an unknown name; whatever the creator
    // raises passes through.
    std::shared_ptr<IDeviceFeature> createFeature(const QString& name,
                                                  const std::weak_ptr<DeviceController>& controller,
                                                  const QJsonValue& config, const QList<std::any>& transports) const;

    // The latest registration's schema factory; empty for an unknown name or a
    // registration without schema.
    ValidatorFactory schemaFactory(const QString& name) const;
    // Every registered name, once each, in Qt's string order.
    QStringList names() const;

private:
    FeatureEntry latestEntry(const QString& name) const;

    QMultiMap<QString, FeatureEntry> m_entries;
};
