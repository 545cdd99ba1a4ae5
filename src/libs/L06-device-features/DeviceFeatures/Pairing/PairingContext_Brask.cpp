#include "L06-device-features/DeviceFeatures/Pairing/PairingContext_Brask.h"

#include "L04-protocol/Common/OperationResult.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Brask.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Wireless_Brask.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("PairingContext_Brask");

namespace {

// A step's flag, or nothing when it was cancelled; a step that failed is logged here.
bool stepSucceeded(const char* tag, const std::optional<bool>& result)
{
    const auto outcome = BoolOperationResult::fromOptionalBool(tag, result);
    if (!outcome.isOk()) {
        LOG_ERROR << "Pairing failed: " << outcome;
    }
    return outcome.isOk();
}

} // namespace

PairingContext_Brask::PairingContext_Brask(DeviceControllerPtr first, DeviceControllerPtr second)
    : IPairingContext(std::move(first), std::move(second))
{
    LOG_DEBUG;
}

PairingContext_Brask::~PairingContext_Brask()
{
    LOG_DEBUG;
    m_dongle.reset();
    m_wireless.reset();
    // An unfinished pairing's future finishes cancelled with the last promise.
    m_promise = UtilsQt::Promise<bool>();
}

void PairingContext_Brask::initialize()
{
    LOG_DEBUG;
    if (!takeRoles(m_dongle, m_wireless))
        return;
    // The receivers are the features: the mirrors last as long as both features do.
    m_wireless->setIsConnected(m_dongle->isConnected());
    connect(m_dongle.get(), &IPairing::isConnectedChanged, m_wireless.get(), &IPairing::setIsConnected);
    m_wireless->takeCurrentMode();
    m_dongle->setIsReadyToPair(m_wireless->isReadyToPair());
    connect(m_wireless.get(), &IPairing::isReadyToPairChanged, m_dongle.get(), &IPairing::setIsReadyToPair);
}

QFuture<bool> PairingContext_Brask::pair()
{
    LOG_DEBUG;
    if (!m_dongle || !m_wireless) {
        LOG_ERROR << "Nothing to pair: the couple has no gaming-brand dongle and mouse";
        return UtilsQt::createReadyFuture(false);
    }
    if (pairInProgress())
        return m_promise.future();
    setPairInProgress(true);
    m_promise = UtilsQt::Promise<bool>();
    UtilsQt::onFinished(m_wireless->startPairing(), this,
                        [this](const QFuture<bool>& step) { pairWireless(UtilsQt::resultOf(step)); });
    return m_promise.future();
}

void PairingContext_Brask::pairWireless(const std::optional<bool>& result)
{
    if (!stepSucceeded("PairingContext_Brask::pairWireless", result)) {
        finishPairing(false);
        return;
    }
    UtilsQt::onFinished(m_dongle->startPairing(), this,
                        [this](const QFuture<bool>& step) { pairDongle(UtilsQt::resultOf(step)); });
}

void PairingContext_Brask::pairDongle(const std::optional<bool>& result)
{
    const bool paired = stepSucceeded("PairingContext_Brask::pairDongle", result);
    if (paired) {
        LOG_DEBUG << "Pairing completed";
    }
    finishPairing(paired);
}

void PairingContext_Brask::finishPairing(bool paired)
{
    m_promise.finish(paired);
    setPairInProgress(false);
}
