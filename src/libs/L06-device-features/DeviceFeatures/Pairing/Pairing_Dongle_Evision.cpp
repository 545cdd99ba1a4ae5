#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Evision.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L04-protocol/Evision/PairingCtrl.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "kits/futures/Futures.h"

#include <QTimer>

#include <stdexcept>
#include <utility>

LOG_MODULE(FeatureModuleNames::kPairing_Dongle_Evision);

using ProtocolUtilities::ReadResult;

Pairing_Dongle_Evision::Pairing_Dongle_Evision(const std::weak_ptr<DeviceController>& controller,
                                               const QJsonValue& config, const QList<std::any>& transports,
                                               std::chrono::milliseconds pollInterval)
    : IPairing_Dongle(controller, config), m_pollInterval(pollInterval)
{
    LOG_DEBUG;
    m_pairingCtrl = TransportRules::required<Evision::PairingCtrl>(transports);
    m_pairingCtrl->propagateInvalidationTo(this);
    m_memory = findMemoryController(transports);
    if (!m_memory)
        throw std::runtime_error("Pairing_Dongle_Evision needs the dongle's table memory");
    m_memory->propagateInvalidationTo(this);
    connect(m_memory.get(), &Evision::IMemory::writeEnded, lifetimeContext(),
            [this](bool answered) { onWriteEnded(answered); });

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const DeviceControllerPtr&) { initialize(); });
}

Pairing_Dongle_Evision::~Pairing_Dongle_Evision()
{
    LOG_DEBUG;
}

QStringList Pairing_Dongle_Evision::names() const
{
    return IPairing_Dongle::names() << QStringLiteral("Pairing_Dongle_Evision");
}

void Pairing_Dongle_Evision::initialize()
{
    LOG_DEBUG;
    regularUpdate();
}

void Pairing_Dongle_Evision::regularUpdate()
{
    LOG_DEBUG;
    QObject* context = lifetimeContext();
    if (!context)
        return;
    // The cycle's retry machinery lives and dies with this object; losing the
    // lifetime context deletes it, which cancels the attempt in flight.
    auto* cycle = new QObject;
    connect(context, &QObject::destroyed, cycle, [cycle] { delete cycle; });
    const QFuture<bool> series =
        UtilsQt::retry(cycle, [this] { return pollAttempt(); }, kPollAttempts, m_pollInterval);
    UtilsQt::onFinished(series, context, [this, cycle](const QFuture<bool>& finished) {
        cycle->deleteLater();
        const BoolOperationResult outcome = BoolOperationResult::fromRetryingResult(
            "Pairing_Dongle_Evision::readDongleState", UtilsQt::resultOf(finished));
        if (!outcome.isOk()) {
            LOG_ERROR << outcome;
        }
        setAvailable(outcome.isOk());
        if (QObject* owner = lifetimeContext()) {
            m_nextCycle = new QTimer(owner);
            m_nextCycle->setSingleShot(true);
            connect(m_nextCycle, &QTimer::timeout, owner, [this] {
                // The cycle runs from now on: no timer stands for it.
                std::exchange(m_nextCycle, nullptr)->deleteLater();
                regularUpdate();
            });
            m_nextCycle->start(m_pollInterval);
        }
    });
}

void Pairing_Dongle_Evision::onWriteEnded(bool answered)
{
    if (answered) {
        m_lostWriteCounts = true;
        return;
    }
    if (!m_lostWriteCounts || !isConnected() || !available())
        return;
    m_lostWriteCounts = false;
    LOG_WARNING << "A write went unanswered: the link may have dropped unseen. Reading the link state now; "
                   "the features write their settings again once it is up";
    setAvailable(false);
    pollNow();
}

void Pairing_Dongle_Evision::pollNow()
{
    if (!m_nextCycle)
        return;
    delete m_nextCycle.data();
    regularUpdate();
}

QFuture<std::optional<quint8>> Pairing_Dongle_Evision::readDongleState()
{
    LOG_DEBUG;
    QObject* context = lifetimeContext();
    if (!context)
        return UtilsQt::createCanceledFuture<std::optional<quint8>>();
    // A failed read is a result too (no status), not a cancellation: hence the
    // optional inside the optional that convert() takes as "cancel when empty".
    using Status = std::optional<quint8>;
    return UtilsQt::convert(m_memory->readTable(kReadDongleState, 1, 0, false), context,
                            [](const ReadResult& result) -> std::optional<Status> {
                                const QByteArray* payload = std::get_if<QByteArray>(&result);
                                if (!payload || payload->isEmpty())
                                    return Status();
                                return Status(quint8(payload->at(0)));
                            });
}

QFuture<bool> Pairing_Dongle_Evision::pollAttempt()
{
    QObject* context = lifetimeContext();
    if (!context)
        return UtilsQt::createCanceledFuture<bool>();
    return UtilsQt::convert(readDongleState(), context, [this](const std::optional<quint8>& status) {
        if (!status)
            return false;
        setIsConnected(*status == Linked);
        return true;
    });
}

QFuture<bool> Pairing_Dongle_Evision::init()
{
    LOG_DEBUG;
    return command(Evision::PairingCtrl::kEnterPairingCommand, "Pairing_Dongle_Evision::init");
}

QFuture<bool> Pairing_Dongle_Evision::prepare()
{
    LOG_DEBUG;
    return command(Evision::PairingCtrl::kPrepareCommand, "Pairing_Dongle_Evision::prepare");
}

QFuture<bool> Pairing_Dongle_Evision::startPairing()
{
    LOG_DEBUG;
    return command(Evision::PairingCtrl::kStartPairingCommand, "Pairing_Dongle_Evision::startPairing");
}

QFuture<bool> Pairing_Dongle_Evision::command(quint8 command, const char* tag)
{
    return ProtocolUtilities::toBoolFuture(m_pairingCtrl->writeCmd(command), lifetimeContext(), tag);
}
