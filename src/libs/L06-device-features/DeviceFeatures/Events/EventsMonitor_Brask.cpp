#include "L06-device-features/DeviceFeatures/Events/EventsMonitor_Brask.h"

#include "L04-protocol/Brask/Queue.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"

LOG_MODULE(FeatureModuleNames::kEventsMonitor_Brask);

namespace {

constexpr char kProfileNotification = 'P';
constexpr char kTextNotification = 'Q';

const QByteArray kTextConfirmationHeader = QByteArray::fromHex("01FB");

} // namespace

EventsMonitor_Brask::EventsMonitor_Brask(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                         const QList<std::any>& transports)
    : IEventsMonitor(controller, config)
{
    LOG_DEBUG << "EventsMonitor_Brask";
    m_queue = TransportRules::atElement0<Brask::Queue>(transports);
    m_queue->propagateInvalidationTo(this);

    onDeviceComplete(
        controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
        [this](const std::shared_ptr<DeviceController>& device) { onDependencies(device); });
}

EventsMonitor_Brask::~EventsMonitor_Brask()
{
    LOG_DEBUG << "~EventsMonitor_Brask";
}

QStringList EventsMonitor_Brask::names() const
{
    return IEventsMonitor::names() << QStringLiteral("EventsMonitor_Brask");
}

void EventsMonitor_Brask::onDependencies(const std::shared_ptr<DeviceController>& device)
{
    m_deviceInfo = device->getFeature<IDeviceInfo>();
    initialize();
}

void EventsMonitor_Brask::initialize()
{
    if (!m_queue || !isValid())
        return;
    connect(m_queue.get(), &Brask::Queue::notification, this, &EventsMonitor_Brask::onNewData, Qt::UniqueConnection);
    setAvailable(true);
}

void EventsMonitor_Brask::onNewData(const QByteArray& notification)
{
    LOG_DEBUG;
    if (notification.size() < kNotificationSize) {
        LOG_WARNING << "Notification too short (" << notification.size() << " bytes), dropped: "
                    << notification.toHex();
        return;
    }
    if (!m_deviceInfo || !m_deviceInfo->available())
        return;

    const char kind = notification.at(1);
    const quint8 state = quint8(notification.at(2));
    const quint8 value = quint8(notification.at(3));
    if (kind == kProfileNotification) {
        if (value != 0) {
            LOG_DEBUG << "Profile switched";
            emit profileSwitched();
        } else {
            LOG_DEBUG << "Device connection state changed";
            emit isConnectedChanged(state != 0);
        }
    } else if (kind == kTextNotification) {
        onTextTrigger(value);
    } else {
        LOG_ERROR << "Unexpected switch-case (key event)";
    }
}

void EventsMonitor_Brask::onTextTrigger(quint8 keyIndex)
{
    const std::optional<DeviceKeys::Key> key = m_deviceInfo->keyInfoByIndex(keyIndex);
    if (!key) {
        LOG_WARNING << "Can't find key with index " << uint(keyIndex);
        return;
    }
    // What the user typed stays out of logs below Verbose.
    LOG_DEBUG << "Text action trigger";
    LOG_VERBOSE << "Text action trigger: " << uint(keyIndex) << ", " << *key << " (**SENSITIVE**)";
    sendTextConfirmation();
    emit keyStringAssigned(*key);
}

void EventsMonitor_Brask::sendTextConfirmation()
{
    LOG_DEBUG;
    if (!m_queue || !m_queue->isValid())
        return;
    // The device only needs the acknowledgement; its outcome changes nothing here.
    m_queue->setData(kTextConfirmationCommand, kTextConfirmationHeader, {});
}

void EventsMonitor_Brask::releaseReferences()
{
    m_deviceInfo.reset();
}
