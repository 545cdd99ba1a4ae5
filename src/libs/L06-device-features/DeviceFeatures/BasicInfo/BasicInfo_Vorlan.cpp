#include "L06-device-features/DeviceFeatures/BasicInfo/BasicInfo_Vorlan.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/Futures.h"

LOG_MODULE(FeatureModuleNames::kBasicInfo_Vorlan);

namespace {

const char* const kReadContext = "BasicInfo_Vorlan::loadBasicInfo";
const QString kAvailable = QStringLiteral("available");
const QString kIsConnected = QStringLiteral("isConnected");

} // namespace

std::optional<BasicInfo_Vorlan::BasicInfoPacket> BasicInfo_Vorlan::BasicInfoPacket::parse(const QByteArray& reply)
{
    if (reply.size() < kSize)
        return std::nullopt;
    BasicInfoPacket packet;
    packet.keysNumber = quint8(reply.at(kKeysNumberOffset));
    packet.macroSize = quint8(reply.at(kMacroSizeOffset));
    return packet;
}

BasicInfo_Vorlan::BasicInfo_Vorlan(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                   const QList<std::any>& transports)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;
    m_memory = findMemoryController(transports);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);
    m_watcher.propagateInvalidationTo(this);
    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const std::shared_ptr<DeviceController>& device) { onControllerComplete(device); });
}

BasicInfo_Vorlan::~BasicInfo_Vorlan()
{
    LOG_DEBUG;
}

QStringList BasicInfo_Vorlan::names() const
{
    return {QStringLiteral("BasicInfo_Vorlan")};
}

void BasicInfo_Vorlan::onControllerComplete(const std::shared_ptr<DeviceController>& controller)
{
    // Reachable: pairing ready, a dongle's partner connected, a wireless keyboard
    // not connected through its link. Devices without pairing are always reachable.
    m_watcher.addPropertyToWatch(controller, QStringLiteral("IPairing"), kAvailable, {true}, true);
    m_watcher.addPropertyToWatch(controller, QStringLiteral("IPairing_Dongle"), kIsConnected, {true}, true);
    m_watcher.addPropertyToWatch(controller, QStringLiteral("IPairing_Wireless"), kIsConnected, {false}, true);
    m_watcher.onSatisfiedChanged([this](bool satisfied) {
        if (satisfied)
            initialize();
        else
            setAvailable(false);
    });
    if (m_watcher.isSatisfied())
        initialize();
}

void BasicInfo_Vorlan::initialize()
{
    IDeviceFeature::initialize();
    // The watcher reports every change of a watched property; one read at a time.
    if (initInProgress() || !initContext())
        return;
    if (!m_memory) {
        LOG_ERROR << "Failed to read basic info! The device has no table memory";
        return;
    }
    setInitInProgress(true);
    const QFuture<bool> read = UtilsQt::convert(
        m_memory->readTable(BasicInfoPacket::kTable, BasicInfoPacket::kSize, 0, true), lifetimeContext(),
        [this](const ProtocolUtilities::ReadResult& result) {
            std::optional<BasicInfoPacket> packet;
            if (const auto* bytes = std::get_if<QByteArray>(&result)) {
                packet = BasicInfoPacket::parse(*bytes);
                if (!packet) {
                    LOG_ERROR << "Basic info reply too short: " << bytes->size() << " of " << BasicInfoPacket::kSize
                              << " bytes";
                }
            } else {
                ProtocolUtilities::logProtocolError(WriteOperationResult::fromWriteResult(kReadContext, result),
                                                    QString());
            }
            if (!packet) {
                LOG_ERROR << "Failed to read basic info!";
                return false;
            }
            m_keysNumber = packet->keysNumber;
            m_macroSize = packet->macroSize;
            LOG_INFO << "Basic info loaded: keys number: " << m_keysNumber << ", macro size: " << m_macroSize;
            return true;
        });
    UtilsQt::onFinished(read, initContext(), [this](const QFuture<bool>& finished) {
        // Cleared before a retry can start the next attempt.
        setInitInProgress(false);
        if (concludeInitialization(UtilsQt::resultOf(finished), zelModuleLogger, "Failed to initialize BasicInfo_Vorlan: "))
            setAvailable(true);
    });
}

void BasicInfo_Vorlan::releaseReferences()
{
    m_memory.reset();
}
