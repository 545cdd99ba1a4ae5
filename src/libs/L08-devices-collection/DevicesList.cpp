#include "L08-devices-collection/DevicesList.h"

#include "L02-device-detector/DeviceDetector.h"
#include "kits/futures/Continuations.h"
#include "kits/log/Log.h"
#include "platform/hid/HidBackend.h"

#include <QSet>

LOG_MODULE("DevicesList");

namespace {

// The first node of the device that refuses the user, tried by opening each;
// empty when every node opens or fails for another reason.
QString deniedNode(const UsbId& id)
{
    QSet<QString> tried;
    for (const UsbEndpoint& endpoint : id.endpoints) {
        if (endpoint.path.isEmpty() || tried.contains(endpoint.path))
            continue;
        tried.insert(endpoint.path);
        Hid::OpenError error;
        if (!Hid::backend().open(endpoint.path.toLatin1(), &error) && error.accessDenied)
            return endpoint.path;
    }
    return {};
}

} // namespace

DevicesList::DevicesList(DeviceDetector* detector, DevicesFactory* factory,
                         std::chrono::milliseconds accessRetryInterval)
    : m_detector(detector), m_factory(factory)
{
    LOG_DEBUG << "DevicesList";
    m_accessRetry.setInterval(accessRetryInterval);
    connect(&m_accessRetry, &QTimer::timeout, this, &DevicesList::retryInaccessible);
    connect(m_detector, &DeviceDetector::connected, this, &DevicesList::onDeviceConnected);
    connect(m_detector, &DeviceDetector::disconnected, this, &DevicesList::onDeviceDisconnected);
    // A device in these lists may still arrive as a queued connected afterwards; it is listed once.
    for (const UsbId& id : m_detector->listAllUsbDevices(false))
        onDeviceConnected(id);
    for (const ComId& id : m_detector->listAllComDevices(false))
        onDeviceConnected(id);
}

DevicesList::~DevicesList()
{
    LOG_DEBUG << "~DevicesList";
    // A controller destroyed here may still announce its invalidation; it must not reach a list being destroyed.
    for (const Entry& entry : qAsConst(m_entries))
        disconnect(entry.invalidatedConnection);
    m_entries.clear();
}

void DevicesList::injectVirtualDevice(const VirtualId& id)
{
    LOG_DEBUG << "injectVirtualDevice";
    if (indexOfId(id) >= 0) {
        LOG_WARNING << "Virtual device " << id << " is already in DevicesList, not injected again";
        return;
    }
    onDeviceConnected(id);
}

void DevicesList::removeVirtualDevice(const VirtualId& id)
{
    LOG_DEBUG << "removeVirtualDevice";
    onDeviceDisconnected(id);
}

void DevicesList::enablePolling(bool enabled)
{
    LOG_DEBUG << "enablePolling";
    m_detector->enablePolling(enabled);
}

int DevicesList::devicesCount() const
{
    return m_entries.size();
}

DeviceControllerPtr DevicesList::deviceAt(int index) const
{
    return m_entries.at(index).controller;
}

int DevicesList::indexOf(const DeviceControllerPtr& device) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].controller == device)
            return i;
    }
    return -1;
}

QList<DeviceControllerPtr> DevicesList::devices() const
{
    QList<DeviceControllerPtr> result;
    for (const Entry& entry : m_entries)
        result.append(entry.controller);
    return result;
}

QList<DeviceControllerPtr> DevicesList::devicesByPid(quint16 pid) const
{
    QList<DeviceControllerPtr> result;
    for (const Entry& entry : m_entries) {
        const auto* usb = std::get_if<UsbId>(&entry.id);
        if (usb && usb->pid == pid)
            result.append(entry.controller);
    }
    return result;
}

void DevicesList::onDeviceConnected(const PhysicalDeviceId::Any& id)
{
    LOG_DEBUG << "onDeviceConnected";
    LOG_VERBOSE << id;
    if (indexOfId(id) >= 0) {
        // Never two controllers on one device.
        LOG_DEBUG << "DeviceController for " << id << " is already in DevicesList";
        return;
    }
    const QFuture<DevicesFactory::Result> result = m_factory->constructDevice(id);
    UtilsQt::onFinished(result, this, [this, id](const QFuture<DevicesFactory::Result>& finished) {
        onConstructed(id, finished);
    });
}

void DevicesList::onConstructed(const PhysicalDeviceId::Any& id, const QFuture<DevicesFactory::Result>& result)
{
    const std::optional<DevicesFactory::Result> outcome = UtilsQt::resultOf(result);
    if (!outcome) {
        LOG_WARNING << "DeviceController construction for " << id << " has been cancelled";
        return;
    }
    if (const auto* controller = std::get_if<DeviceControllerPtr>(&*outcome)) {
        if (!(*controller)->isValid()) {
            // Its invalidated signal has gone out already (an endpoint that would not open does this):
            // listed, it would stay as a dead device until unplugged. Built again on a later scan instead.
            LOG_ERROR << "DeviceController for " << id << " was invalidated during its construction";
            if (!keepIfInaccessible(id))
                m_detector->removeDevice(id);
            return;
        }
        LOG_DEBUG << "DeviceController constructed";
        append(id, *controller);
        return;
    }
    switch (std::get<DevicesFactory::RejectReason>(*outcome)) {
    case DevicesFactory::UnknownDevice:
        // The detector keeps the device as present and does not report it again while it stays.
        LOG_VERBOSE << "Unknown device " << id << ". Just skip it";
        return;
    case DevicesFactory::TransportFailed:
        LOG_ERROR << "Transport failed during DeviceController construction for " << id;
        break;
    case DevicesFactory::FeatureFailed:
        LOG_ERROR << "Some feature failed during DeviceController construction for " << id;
        break;
    }
    if (!keepIfInaccessible(id))
        m_detector->removeDevice(id);
}

bool DevicesList::keepIfInaccessible(const PhysicalDeviceId::Any& id)
{
    const auto* usb = std::get_if<UsbId>(&id);
    if (!usb)
        return false;
    const QString node = deniedNode(*usb);
    if (node.isEmpty())
        return false;
    LOG_ERROR << "No access to " << node << " of " << id
              << ": the udev rules that give the user the device's nodes are not installed";
    setInaccessible(*usb, true);
    return true;
}

void DevicesList::setInaccessible(const UsbId& id, bool inaccessible)
{
    const int index = m_inaccessible.indexOf(id);
    if (inaccessible == (index >= 0))
        return;
    if (inaccessible)
        m_inaccessible.append(id);
    else
        m_inaccessible.removeAt(index);
    if (m_inaccessible.isEmpty())
        m_accessRetry.stop();
    else if (!m_accessRetry.isActive())
        m_accessRetry.start();
    emit inaccessibleCountChanged(m_inaccessible.size());
}

void DevicesList::retryInaccessible()
{
    const QList<UsbId> waiting = m_inaccessible;
    for (const UsbId& id : waiting) {
        if (!deniedNode(id).isEmpty())
            continue;
        LOG_INFO << "Access to " << id << " granted: building it again";
        setInaccessible(id, false);
        m_detector->removeDevice(id);
    }
}

void DevicesList::append(const PhysicalDeviceId::Any& id, const DeviceControllerPtr& controller)
{
    // A raw pointer: the connection lives in the controller, which must not own itself.
    const DeviceController* raw = controller.get();
    const QMetaObject::Connection connection =
        connect(controller.get(), &IInvalidatable::invalidated, this, [this, raw] { onInvalidated(raw); });
    const int index = m_entries.size();
    emit devicePreAdded(controller, index);
    m_entries.append({id, controller, connection});
    emit deviceAdded(controller, index);
    emit devicesListChanged();
}

void DevicesList::onDeviceDisconnected(const PhysicalDeviceId::Any& id)
{
    LOG_DEBUG << "onDeviceDisconnected";
    LOG_VERBOSE << id;
    if (const auto* usb = std::get_if<UsbId>(&id))
        setInaccessible(*usb, false);
    const int index = indexOfId(id);
    if (index < 0) {
        LOG_DEBUG << "DeviceController with " << id << " wasn't in DevicesList";
        return;
    }
    // The detector reported the departure itself, so it is not asked to forget the device.
    remove(index, false);
}

void DevicesList::onInvalidated(const DeviceController* controller)
{
    LOG_WARNING << "DeviceController invalidated";
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].controller.get() == controller) {
            remove(i, true);
            return;
        }
    }
}

void DevicesList::remove(int index, bool forget)
{
    // Kept until the end, so that the controller is alive in every deviceRemoved handler.
    const Entry entry = m_entries.at(index);
    LOG_DEBUG << "Removing DeviceController for " << entry.id << ", index = " << index;
    disconnect(entry.invalidatedConnection);
    emit devicePreRemoved(entry.controller, index);
    if (forget)
        m_detector->removeDevice(entry.id);
    else if (entry.controller->isValid())
        entry.controller->invalidate(); // the cut connection keeps this from coming back here
    m_entries.removeAt(index);
    emit deviceRemoved(entry.controller, index);
    emit devicesListChanged();
}

int DevicesList::indexOfId(const PhysicalDeviceId::Any& id) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == id)
            return i;
    }
    return -1;
}
