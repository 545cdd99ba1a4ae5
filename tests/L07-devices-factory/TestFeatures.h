#pragma once

// Feature classes for the tests of the devices factory and the devices list,
// registered in the test's own registry. They record what the factory gave
// them and when, into one shared journal:
//
//   TestFeatures::Journal journal;                // "create A", "setup A", ...
//   TestFeatures::registerAll(registry, journal);
//
// Config keys: "tag" names the instance in the journal; Reader_Test's
// "command" and "size" say which table it reads at set-up.

#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceFeature.h"
#include "kits/futures/Continuations.h"

#include <QJsonObject>
#include <QStringList>
#include <QTimer>

#include <any>
#include <stdexcept>

namespace TestFeatures {

using Journal = QStringList;

class Probe : public IDeviceFeature
{
    Q_OBJECT

public:
    Probe(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
          const QList<std::any>& transports, Journal& journal)
        : IDeviceFeature(controller, config), transports(transports), journal(journal)
    {
        journal.append(QStringLiteral("create ") + tag());
    }

    QStringList names() const override { return {QStringLiteral("IProbe"), QStringLiteral("Probe_Test")}; }

    void setup(const std::shared_ptr<DeviceController>& controller) override
    {
        journal.append(QStringLiteral("setup ") + tag());
        completeAtSetup = controller->initFuture().isFinished();
        for (const IDeviceFeaturePtr& feature : controller->features())
            featuresAtSetup.append(feature->featureName());
    }

    QString tag() const { return config().toObject().value(QStringLiteral("tag")).toString(); }

    const QList<std::any> transports;
    Journal& journal;
    bool completeAtSetup = false;
    QStringList featuresAtSetup;
};

// Ends its device right after construction, as a feature that finds its device unusable.
class SelfInvalidating : public IDeviceFeature
{
    Q_OBJECT

public:
    SelfInvalidating(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
        : IDeviceFeature(controller, config)
    {
    }

    QStringList names() const override { return {QStringLiteral("SelfInvalidating_Test")}; }

    void setup(const std::shared_ptr<DeviceController>&) override
    {
        QTimer::singleShot(0, lifetimeContext(), [this] { invalidate(); });
    }
};

// Reads one table of the device's memory at set-up and becomes available with its bytes.
class Reader : public IDeviceFeature
{
    Q_OBJECT

public:
    Reader(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
           const QList<std::any>& transports)
        : IDeviceFeature(controller, config)
    {
        memory = findMemoryController(transports);
        if (!memory)
            throw std::bad_any_cast();
        memory->propagateInvalidationTo(this);
    }

    QStringList names() const override { return {QStringLiteral("Reader_Test")}; }

    void setup(const std::shared_ptr<DeviceController>&) override { initialize(); }

    void initialize() override
    {
        const QJsonObject options = config().toObject();
        const auto read = memory->readTable(quint8(options.value(QStringLiteral("command")).toInt()),
                                            quint16(options.value(QStringLiteral("size")).toInt(8)), 0);
        UtilsQt::onFinished(read, initContext(), [this](const QFuture<ProtocolUtilities::ReadResult>& finished) {
            const auto outcome = UtilsQt::resultOf(finished);
            if (outcome && std::holds_alternative<QByteArray>(*outcome)) {
                bytes = std::get<QByteArray>(*outcome);
                setAvailable(true);
            }
        });
    }

    std::shared_ptr<Evision::IMemory> memory;
    QByteArray bytes;
};

inline void registerAll(DeviceFeaturesFactory& registry, Journal& journal)
{
    registry.registerFeature(
        {QStringLiteral("IProbe"), QStringLiteral("Probe_Test")},
        [&journal](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                   const QList<std::any>& transports) -> std::shared_ptr<IDeviceFeature> {
            return std::make_shared<Probe>(controller, config, transports, journal);
        },
        {});
    registry.registerFeature(
        {QStringLiteral("Failing_Test")},
        [](const std::weak_ptr<DeviceController>&, const QJsonValue&,
           const QList<std::any>&) -> std::shared_ptr<IDeviceFeature> { throw std::bad_any_cast(); },
        {});
    registry.registerFeature(
        {QStringLiteral("SelfInvalidating_Test")},
        [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
           const QList<std::any>&) -> std::shared_ptr<IDeviceFeature> {
            return std::make_shared<SelfInvalidating>(controller, config);
        },
        {});
    registry.registerFeature(
        {QStringLiteral("Reader_Test")},
        [](const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
           const QList<std::any>& transports) -> std::shared_ptr<IDeviceFeature> {
            return std::make_shared<Reader>(controller, config, transports);
        },
        {});
}

} // namespace TestFeatures
