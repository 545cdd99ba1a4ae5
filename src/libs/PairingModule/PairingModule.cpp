#include "PairingModule/PairingModule.h"

#include "L05-device-features-base/IPairing.h"
#include "L06-device-features/DeviceFeatures/Pairing/PairingContext_Brask.h"
#include "L06-device-features/DeviceFeatures/Pairing/PairingContext_Evision.h"
#include "L08-devices-collection/DevicesList.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

#include <QQmlEngine>

LOG_MODULE("PairingModule");

namespace {

bool hasBraskPairing(const DeviceControllerPtr& device)
{
    return device->hasFeature(QStringLiteral("Pairing_Dongle_Brask"))
           || device->hasFeature(QStringLiteral("Pairing_Wireless_Brask"));
}

// The gaming-brand steps when both speak them, the chip vendor's otherwise.
std::shared_ptr<IPairingContext> makeContext(const DeviceControllerPtr& device, const DeviceControllerPtr& candidate)
{
    if (hasBraskPairing(device) && hasBraskPairing(candidate))
        return std::make_shared<PairingContext_Brask>(device, candidate);
    return std::make_shared<PairingContext_Evision>(device, candidate);
}

} // namespace

PairingModule::PairingModule(DevicesList* devicesList) : m_devicesList(devicesList)
{
    LOG_DEBUG;
    connect(m_devicesList, &DevicesList::deviceAdded, this,
            [this](const DeviceControllerPtr& device, int) { onDeviceAdded(device); });
    connect(m_devicesList, &DevicesList::deviceRemoved, this,
            [this](const DeviceControllerPtr& device, int) { onDeviceRemoved(device); });
    connect(this, &PairingModule::currentContextChanged, this, [this] {
        followCurrentContext();
        emit pairInProgressChanged();
        emit oneDeviceToPairChanged();
    });
    rescanDevices();
}

PairingModule::~PairingModule()
{
    LOG_DEBUG;
    disconnect(m_forwarding);
    m_contexts.clear();
}

void PairingModule::registerQmlType()
{
    qmlRegisterUncreatableType<PairingModule>("CppTypes", 1, 0, "PairingModules", QStringLiteral("Uncreatable type"));
}

void PairingModule::rescanDevices()
{
    for (const DeviceControllerPtr& device : m_devicesList->devices())
        onDeviceAdded(device);
}

void PairingModule::onDeviceAdded(const DeviceControllerPtr& device)
{
    LOG_DEBUG;
    const auto pairing = device->getFeature<IPairing>(true);
    if (!pairing)
        return;
    if (!isCoupled(device.get())) {
        for (const DeviceControllerPtr& candidate : m_devicesList->devicesByPid(pairing->pairingDevicePid())) {
            if (!candidate->hasFeature(QStringLiteral("IPairing")) || isCoupled(candidate.get()))
                continue;
            auto context = makeContext(device, candidate);
            context->initialize();
            m_contexts.append(context);
            break;
        }
    }
    emit currentContextChanged();
}

void PairingModule::onDeviceRemoved(const DeviceControllerPtr& device)
{
    LOG_DEBUG;
    if (std::shared_ptr<IPairingContext> dropped = contextOf(device.get())) {
        m_contexts.removeOne(dropped);
        if (m_followed == dropped.get()) {
            disconnect(m_forwarding);
            m_followed = nullptr;
        }
        // The dropped couple goes before the rescan: its destruction clears the
        // readiness of both its features, which a new couple may take up at once.
        dropped.reset();
        rescanDevices();
    }
    if (m_selectedDevice.lock() == device)
        setSelectedDevice({});
    emit currentContextChanged();
}

void PairingModule::setSelectedDevice(const DeviceControllerWPtr& device)
{
    LOG_DEBUG;
    const DeviceControllerPtr selected = device.lock();
    if (selected.get() == m_selectedDevice.lock().get())
        return;
    m_selectedDevice = selected ? device : DeviceControllerWPtr();
    emit selectedDeviceChanged(m_selectedDevice);
    emit currentContextChanged();
}

bool PairingModule::pairInProgress() const
{
    const auto context = currentContext();
    return context && context->pairInProgress();
}

bool PairingModule::oneDeviceToPair() const
{
    const auto context = currentContext();
    if (!context)
        return false;
    const auto [firstPid, secondPid] = context->pairingDevicePids();
    return m_devicesList->devicesByPid(firstPid).size() == 1 && m_devicesList->devicesByPid(secondPid).size() == 1;
}

void PairingModule::pair()
{
    LOG_DEBUG;
    const auto context = currentContext();
    if (!context) {
        LOG_WARNING << "Nothing to pair: the selected device is in no couple";
        emit pairFailed();
        return;
    }
    if (context->pairInProgress()) {
        LOG_INFO << "Pairing already in progress";
        return;
    }
    UtilsQt::onFinished(context->pair(), this, [this](const QFuture<bool>& finished) {
        if (UtilsQt::resultOf(finished).value_or(false)) {
            LOG_INFO << "Pairing has been successfully completed.";
            emit pairSuccess();
        } else {
            LOG_ERROR << "Failed to pair devices";
            emit pairFailed();
        }
    });
}

std::shared_ptr<IPairingContext> PairingModule::contextOf(const DeviceController* device) const
{
    for (const auto& context : m_contexts) {
        if (context->contains(device))
            return context;
    }
    return nullptr;
}

std::shared_ptr<IPairingContext> PairingModule::currentContext() const
{
    const DeviceControllerPtr selected = m_selectedDevice.lock();
    return selected ? contextOf(selected.get()) : nullptr;
}

bool PairingModule::isCoupled(const DeviceController* device) const
{
    return contextOf(device) != nullptr;
}

void PairingModule::followCurrentContext()
{
    IPairingContext* current = currentContext().get();
    if (current == m_followed)
        return;
    disconnect(m_forwarding);
    m_followed = current;
    if (current)
        m_forwarding = connect(current, &IPairingContext::pairInProgressChanged, this,
                               &PairingModule::pairInProgressChanged);
}
