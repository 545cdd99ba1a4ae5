#include "L07-devices-factory/DevicesFactory.h"

#include "L03-transport/TransportUsbHid.h"
#include "L03-transport/TransportUsbHidFeature.h"
#include "L03-transport/TransportUsbHidNordic.h"
#include "L04-protocol/Brask/ActionsCtrl.h"
#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Evision/Bootloader.h"
#include "L04-protocol/Evision/Memory.h"
#include "L04-protocol/Evision/MemorySync.h"
#include "L04-protocol/Evision/PairingCtrl.h"
#include "L04-protocol/NXP/Bootloader.h"
#include "L04-protocol/Nordic/Bootloader.h"
#include "L04-protocol/RZ/Bootloader.h"
#include "L04-protocol/Realtek/Bootloader.h"
#include "L04-protocol/Telink/Bootloader.h"
#include "L04-protocol/WCH/Bootloader.h"
#include "L05-device-features-base/DeviceFeaturesFactory.h"
#include "L07-devices-factory/DevicesInfoCollection.h"
#include "kits/futures/ReadyFutures.h"
#include "kits/log/Log.h"

#include <stdexcept>
#include <type_traits>

LOG_MODULE("DevicesFactory");

namespace {

QFuture<DevicesFactory::Result> finishWith(DevicesFactory::Result result)
{
    return UtilsQt::createReadyFuture(std::move(result));
}

// The text of whatever a creation raised.
QString reasonOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// What tells a USB device apart from others of its product (DeviceController::ownIdentity):
// "<vid>:<pid> serial <serial number>", or "<vid>:<pid> at <where it is plugged in>"
// where it has none; empty where neither is known.
QString ownIdentityOf(const UsbId& id)
{
    const QString product = QStringLiteral("%1:%2").arg(id.vid, 4, 16, QLatin1Char('0')).arg(id.pid, 4, 16, QLatin1Char('0'));
    if (!id.place.serial.isEmpty())
        return product + QStringLiteral(" serial ") + id.place.serial;
    if (!id.place.port.isEmpty())
        return product + QStringLiteral(" at ") + id.place.port;
    return {};
}

// Serial bootloaders and virtual devices keep no debts of their own.
QString ownIdentityOf(const ComId&)
{
    return {};
}

QString ownIdentityOf(const VirtualId&)
{
    return {};
}

// The endpoint a USB spec names. No endpoint matching the endpoint spec means that the
// device does not offer the interface: opening an empty path would only fail later.
UsbEndpoint resolveEndpoint(const UsbId& id, const UsbEndpointCommon& spec)
{
    UsbEndpoint endpoint = id.endpointFor(spec);
    if (endpoint.path.isEmpty())
        throw std::runtime_error("the device has no endpoint that the catalogue transport names");
    return endpoint;
}

template <class T, class... Args>
std::any make(Args&&... args)
{
    return std::make_shared<T>(std::forward<Args>(args)...);
}

// The gaming-brand queue of an endpoint. Its features and its action writer
// share one where the catalogue names both on one interface: hidraw hands every
// open handle every report, so a queue of each would see the other's replies
// (and warn of each) and could take one for its own while both wait.
std::shared_ptr<Brask::Queue> braskQueueOn(const UsbEndpoint& endpoint, int timeoutMs,
                                           DevicesFactory::SharedQueues* shared)
{
    if (shared) {
        if (const auto found = shared->find(endpoint.path); found != shared->end())
            return found->second;
    }
    auto queue = std::make_shared<Brask::Queue>(std::make_shared<TransportUsbHid>(endpoint, false), timeoutMs);
    if (shared)
        shared->emplace(endpoint.path, queue);
    return queue;
}

std::any createOnEndpoint(EndpointKind kind, const UsbEndpoint& endpoint, const DevicesFactory::Timing& timing,
                          DevicesFactory::SharedQueues* shared)
{
    const std::optional<int> replyTimeout =
        timing.replyTimeout ? std::optional<int>(int(timing.replyTimeout->count())) : std::nullopt;
    const auto replyTimeoutOr = [&replyTimeout](int queueDefaultMs) { return replyTimeout.value_or(queueDefaultMs); };
    switch (kind) {
    case EndpointKind::UsbEndpointRaw:
        return make<TransportUsbHid>(endpoint, false);
    case EndpointKind::UsbEndpointRawFeature:
        return make<TransportUsbHidFeature>(endpoint, false, false, false);
    case EndpointKind::UsbEndpointRawNordic:
        return make<TransportUsbHidNordic>(endpoint, false);
    case EndpointKind::UsbEndpointVorlan:
        return make<Evision::Memory>(endpoint, replyTimeout);
    case EndpointKind::UsbEndpointVorlanSync:
        return make<Evision::MemorySync>(endpoint, replyTimeout);
    case EndpointKind::UsbEndpointPair:
        return make<Evision::PairingCtrl>(endpoint, replyTimeoutOr(Evision::PairingCtrl::kDefaultTimeoutMs));
    case EndpointKind::UsbEndpointBootloaderSonix:
        return make<Evision::Bootloader>(endpoint, 0);
    case EndpointKind::UsbEndpointBootloaderWireless:
        return make<Evision::Bootloader>(endpoint, 1);
    case EndpointKind::UsbEndpointBrask:
        // The queue keeps the transport; the list keeps the queue.
        return braskQueueOn(endpoint, replyTimeoutOr(Brask::Queue::kDefaultTimeoutMs), shared);
    case EndpointKind::UsbEndpointBraskActions:
        // Only the action writer goes into the list; it keeps its queue.
        return make<Brask::ActionsCtrl>(braskQueueOn(endpoint, replyTimeoutOr(Brask::Queue::kDefaultTimeoutMs), shared));
    case EndpointKind::UsbEndpointBootloaderTelink:
        return make<Telink::Bootloader>(endpoint, 0);
    case EndpointKind::UsbEndpointBootloaderTelinkLong:
        return make<Telink::Bootloader>(endpoint, 1);
    case EndpointKind::UsbEndpointBootloaderRealtek:
        return make<Realtek::Bootloader>(endpoint);
    case EndpointKind::UsbEndpointBootloaderNXP:
        return make<NXP::Bootloader>(endpoint);
    case EndpointKind::UsbEndpointBootloaderWCH:
        return make<WCH::Bootloader>(endpoint);
    case EndpointKind::UsbEndpointBootloaderRZ:
        return make<RZ::Bootloader>(endpoint);
    case EndpointKind::ComNordicEndpoint:
        break;
    }
    return {};
}

// The table memories get the entry's protocol options; nothing else does.
void handProtocolContext(const std::any& element, const ProtocolContext& protocol)
{
    if (const auto* memory = std::any_cast<std::shared_ptr<Evision::Memory>>(&element); memory && *memory)
        (*memory)->setProtocolContext(protocol);
    else if (const auto* sync = std::any_cast<std::shared_ptr<Evision::MemorySync>>(&element); sync && *sync)
        (*sync)->setProtocolContext(protocol);
}

} // namespace

struct DevicesFactory::Private
{
    DevicesInfoCollection* catalogue;
    DeviceFeaturesFactory* registry;
    Timing timing;
};

DevicesFactory::DevicesFactory(DevicesInfoCollection* catalogue, DeviceFeaturesFactory* registry, Timing timing)
    : d(std::make_unique<Private>(Private{catalogue, registry, timing}))
{
    LOG_DEBUG;
}

DevicesFactory::~DevicesFactory()
{
    LOG_DEBUG;
}

QFuture<DevicesFactory::Result> DevicesFactory::constructDevice(const PhysicalDeviceId::Any& id)
{
    LOG_DEBUG;
    return std::visit([this](const auto& held) { return constructDeviceImpl(held); }, id);
}

std::any DevicesFactory::createTransport(const UsbId& id, const EndpointSpec& spec, const Timing& timing,
                                         SharedQueues* shared)
{
    LOG_DEBUG;
    const UsbEndpointCommon* common = usbEndpointCommon(spec);
    if (!common) {
        LOG_ERROR << "Unsupported transport type!";
        return {};
    }
    LOG_DEBUG << spec;
    return createOnEndpoint(endpointKind(spec), resolveEndpoint(id, *common), timing, shared);
}

std::any DevicesFactory::createTransport(const ComId& id, const EndpointSpec& spec, const Timing&, SharedQueues*)
{
    LOG_DEBUG;
    if (!std::holds_alternative<ComNordicEndpoint>(spec)) {
        LOG_ERROR << "Unsupported transport type!";
        return {};
    }
    LOG_DEBUG << "ComNordicEndpoint";
    return make<Nordic::Bootloader>(id);
}

std::any DevicesFactory::createTransport(const VirtualId&, const EndpointSpec&, const Timing&, SharedQueues*)
{
    LOG_DEBUG;
    LOG_ERROR << "Unsupported transport type!";
    return {};
}

DeviceControllerPtr DevicesFactory::makeControllerHandle(DeviceController* controller)
{
    return DeviceControllerPtr(controller, [](DeviceController* owned) {
        // An invalidated controller may be in the middle of announcing it.
        if (owned->isValid())
            delete owned;
        else
            owned->deleteLater();
    });
}

template <class Id>
QFuture<DevicesFactory::Result> DevicesFactory::constructDeviceImpl(const Id& id)
{
    LOG_DEBUG << "Get device info for " << id << "...";
    const std::optional<DeviceCatalogEntry> entry = d->catalogue->getDeviceInfo(id.toCommonId(), id.version);
    if (!entry) {
        LOG_DEBUG << "Unknown device";
        return finishWith(UnknownDevice);
    }

    LOG_DEBUG << "Creating transports...";
    QList<std::any> transports;
    SharedQueues shared;
    for (const EndpointSpec& spec : entry->transports) {
        const UsbEndpointCommon* common = usbEndpointCommon(spec);
        const bool optional = common && common->isOptional.value_or(false);
        try {
            std::any element = createTransport(id, spec, d->timing, &shared);
            handProtocolContext(element, entry->protocol);
            transports.append(std::move(element)); // an empty element too: positions follow the catalogue
        } catch (...) {
            if (optional)
                continue;
            const QString reason = reasonOf(std::current_exception());
            LOG_ERROR << "Failed to create one of the transports!";
            LOG_DEBUG << "Reason: " << reason << ", transport " << spec;
            return finishWith(TransportFailed);
        }
    }
    if (!entry->transports.isEmpty() && transports.isEmpty()) {
        LOG_ERROR << "Failed to create any transports!";
        return finishWith(TransportFailed);
    }

    LOG_DEBUG << "Creating features and filling DeviceController...";
    const DeviceControllerPtr controller = makeControllerHandle(new DeviceController(id.version, entry->isInoperable));
    if constexpr (std::is_same_v<Id, UsbId>)
        controller->setPlace(id.place);
    controller->setOwnIdentity(ownIdentityOf(id));
    for (const FeatureDescriptor& descriptor : entry->features) {
        try {
            const IDeviceFeaturePtr feature =
                d->registry->createFeature(descriptor.name, controller, descriptor.config, transports);
            if (!feature)
                throw std::runtime_error("the creator returned no feature");
            controller->addFeature(feature);
        } catch (...) {
            LOG_ERROR << "Failed to create feature " << descriptor.name << ": "
                      << reasonOf(std::current_exception());
            return finishWith(FeatureFailed);
        }
    }

    controller->markComplete();
    // Every feature exists and can be found by name before the first one is set up.
    const QList<IDeviceFeaturePtr> features = controller->features();
    for (const IDeviceFeaturePtr& feature : features)
        feature->setup(controller);
    return finishWith(controller);
}
