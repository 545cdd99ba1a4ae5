#pragma once

// Builds a live DeviceController for one detected device: looks the device up in
// the catalogue, creates one transport or protocol object per catalogue
// transport (in catalogue order: features take some by position; the
// gaming-brand queue and its action writer on one endpoint share one queue), creates the
// controller (with what tells the device apart from others of its model, its
// serial number or where it is plugged in: DeviceController::ownIdentity) and
// every listed feature through the feature registry, marks the
// controller complete and sets every feature up. Main thread; the result comes
// back as a future that is already finished. Keeps nothing of the devices it
// built.

#include "L01-base-types/ComId.h"
#include "L01-base-types/EndpointSpecs.h"
#include "L01-base-types/PhysicalDeviceId.h"
#include "L01-base-types/UsbId.h"
#include "L01-base-types/VirtualId.h"
#include "L05-device-features-base/DeviceController.h"
#include "kits/singleton/Singleton.h"

#include <QFuture>
#include <QList>
#include <QObject>

#include <any>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <variant>

class DeviceFeaturesFactory;
class DevicesInfoCollection;

namespace Brask {
class Queue;
}

class DevicesFactory : public QObject, public Singleton<DevicesFactory>
{
    Q_OBJECT

public:
    enum RejectReason {
        UnknownDevice = 0,   // no catalogue entry for the id and its version
        TransportFailed = 1, // a required transport, or every optional one, could not be created
        FeatureFailed = 2,   // a listed feature could not be created
    };
    Q_ENUM(RejectReason)

    using Result = std::variant<DeviceControllerPtr, RejectReason>;

    // How long the request queues of the devices built wait for a reply. Empty:
    // each queue's own default, which the program keeps; tests shorten it.
    struct Timing
    {
        std::optional<std::chrono::milliseconds> replyTimeout;
    };

    // Neither is owned; both outlive the factory.
    DevicesFactory(DevicesInfoCollection* catalogue, DeviceFeaturesFactory* registry, Timing timing = {});
    ~DevicesFactory() override;

    QFuture<Result> constructDevice(const PhysicalDeviceId::Any& id);

    // The request queues built for one device, by endpoint path, that the
    // transports built on the same endpoint share (the gaming-brand queue and
    // its action writer).
    using SharedQueues = std::map<QString, std::shared_ptr<Brask::Queue>>;

    // The object the factory builds for one catalogue transport of a device: a
    // shared_ptr of the exact class, or nothing for a kind that does not fit the
    // id. Raises when the object cannot be created, which includes a USB spec
    // that matches no endpoint of the device: nothing is ever built on an empty path.
    // The timing reaches the queues of the USB kinds; the others keep their own.
    // shared: the device's queues so far, which one on the same endpoint reuses.
    static std::any createTransport(const UsbId& id, const EndpointSpec& spec, const Timing& timing = {},
                                    SharedQueues* shared = nullptr);
    static std::any createTransport(const ComId& id, const EndpointSpec& spec, const Timing& timing = {},
                                    SharedQueues* shared = nullptr);
    static std::any createTransport(const VirtualId& id, const EndpointSpec& spec, const Timing& timing = {},
                                    SharedQueues* shared = nullptr);

    // The owning handle of a controller: a controller still valid when the last
    // owner lets go is deleted at once, an invalidated one through the event loop.
    static DeviceControllerPtr makeControllerHandle(DeviceController* controller);

private:
    template <class Id>
    QFuture<Result> constructDeviceImpl(const Id& id);

    struct Private;
    std::unique_ptr<Private> d;
};
