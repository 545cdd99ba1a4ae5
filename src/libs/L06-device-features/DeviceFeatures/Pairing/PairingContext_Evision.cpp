#include "L06-device-features/DeviceFeatures/Pairing/PairingContext_Evision.h"

#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Evision.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Wireless_Evision.h"
#include "kits/futures/Futures.h"
#include "kits/log/Log.h"

LOG_MODULE("PairingContext_Evision");

namespace {

// The five steps in the order they are issued and judged.
constexpr const char* kFailureTexts[] = {
    "Init kb for pairing failed",       "Init dongle for pairing failed", "Prepare kb for pairing failed",
    "Prepare dongle for pairing failed", "Pairing failed",
};

} // namespace

PairingContext_Evision::PairingContext_Evision(DeviceControllerPtr first, DeviceControllerPtr second)
    : IPairingContext(std::move(first), std::move(second))
{
    LOG_DEBUG;
}

PairingContext_Evision::~PairingContext_Evision()
{
    LOG_DEBUG;
    m_wireless.reset();
    m_dongle.reset();
}

void PairingContext_Evision::initialize()
{
    LOG_DEBUG;
    if (!takeRoles(m_dongle, m_wireless))
        return;
    m_wireless->setIsConnected(m_dongle->isConnected());
    m_wireless->setIsReadyToPair(true);
    m_dongle->setIsReadyToPair(true);
    // Owned by the two features: it lasts until one of them is gone.
    connect(m_dongle.get(), &IPairing::isConnectedChanged, m_wireless.get(), &IPairing::setIsConnected);
}

QFuture<bool> PairingContext_Evision::pair()
{
    LOG_DEBUG;
    if (!m_dongle || !m_wireless) {
        LOG_ERROR << "Nothing to pair: the couple has no chip-vendor dongle and keyboard";
        return UtilsQt::createReadyFuture(false);
    }
    setPairInProgress(true);
    const QVector<QFuture<bool>> steps{m_wireless->init(), m_dongle->init(), m_wireless->prepare(),
                                       m_dongle->prepare(), m_dongle->startPairing()};
    const auto merged = UtilsQt::mergeOwned(this, steps);
    UtilsQt::onFinished(merged, this, [this](const QFuture<QVector<std::optional<bool>>>& finished) {
        // Any step cancelled cancels the merge; here only the flag is cleared
        // and the module reports the failure.
        if (!UtilsQt::hasOutcome(finished))
            setPairInProgress(false);
    });
    return UtilsQt::convert(merged, this, [this](const QVector<std::optional<bool>>& results) {
        setPairInProgress(false);
        for (int step = 0; step < results.size(); ++step) {
            if (!results[step].value_or(false)) {
                LOG_ERROR << kFailureTexts[step];
                return false;
            }
        }
        return true;
    });
}
