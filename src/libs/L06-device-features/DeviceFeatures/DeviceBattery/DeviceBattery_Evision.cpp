#include "L06-device-features/DeviceFeatures/DeviceBattery/DeviceBattery_Evision.h"

#include "L04-protocol/Common/CommandSet.h"
#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/Futures.h"

#include <QTimer>

LOG_MODULE(FeatureModuleNames::kDeviceBattery_Evision);

namespace {

const char* const kClassName = "DeviceBattery_Evision";

} // namespace

std::optional<DeviceBattery_Evision::BatteryStatus> DeviceBattery_Evision::BatteryStatus::parse(const QByteArray& reply)
{
    if (reply.size() < kSize)
        return std::nullopt;
    BatteryStatus status;
    status.level = quint8(reply.at(0));
    status.charging = reply.at(1) != 0;
    return status;
}

DeviceBattery_Evision::DeviceBattery_Evision(const std::weak_ptr<DeviceController>& controller,
                                             const QJsonValue& config, const QList<std::any>& transports,
                                             std::chrono::milliseconds pollInterval)
    : IDeviceBattery(controller, config)
    , m_pollInterval(pollInterval)
{
    LOG_DEBUG << "DeviceBattery_Evision";
    // Without one the feature stays unavailable and polls nothing:
    // findMemoryController has said why.
    m_memory = findMemoryController(transports);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);
}

DeviceBattery_Evision::~DeviceBattery_Evision()
{
    LOG_DEBUG << "~DeviceBattery_Evision";
}

QStringList DeviceBattery_Evision::names() const
{
    return IDeviceBattery::names() << QString::fromLatin1(kClassName);
}

void DeviceBattery_Evision::setup(const std::shared_ptr<DeviceController>&)
{
    initialize();
}

void DeviceBattery_Evision::initialize()
{
    LOG_DEBUG << "initialize";
    if (m_memory)
        regularUpdate();
}

int DeviceBattery_Evision::lowLevel() const
{
    return lowLevelMin();
}

QFuture<bool> DeviceBattery_Evision::setLowLevel(int)
{
    return UtilsQt::createReadyFuture(false);
}

bool DeviceBattery_Evision::lowStateEnabled() const
{
    LOG_ERROR << "Not supported";
    return false;
}

QFuture<bool> DeviceBattery_Evision::setLowStateEnabled(bool)
{
    LOG_ERROR << "Not supported";
    return UtilsQt::createReadyFuture(false);
}

int DeviceBattery_Evision::criticalLevel() const
{
    return criticalLevelMin();
}

QFuture<bool> DeviceBattery_Evision::setCriticalLevel(int)
{
    LOG_ERROR << "Not supported";
    return UtilsQt::createReadyFuture(false);
}

bool DeviceBattery_Evision::criticalStateEnabled() const
{
    LOG_ERROR << "Not supported";
    return false;
}

QFuture<bool> DeviceBattery_Evision::setCriticalStateEnabled(bool)
{
    LOG_ERROR << "Not supported";
    return UtilsQt::createReadyFuture(false);
}

QFuture<DeviceBattery_Evision::BatteryStatus> DeviceBattery_Evision::readBatteryStatus()
{
    using Status = std::optional<BatteryStatus>;
    QObject* context = lifetimeContext();
    if (!context || !m_memory)
        return UtilsQt::createCanceledFuture<BatteryStatus>();
    const auto read = m_memory->readTable(Protocol::CmdId::ReadBatteryState, BatteryStatus::kSize, 0);
    return UtilsQt::convert(read, context, [](const ProtocolUtilities::ReadResult& result) -> Status {
        const WriteOperationResult outcome =
            WriteOperationResult::fromWriteResult("DeviceBattery_Evision::readBatteryStatus", result);
        if (!outcome.isOk()) {
            ProtocolUtilities::logProtocolError(outcome, QString());
            return Status(std::nullopt);
        }
        const QByteArray& reply = std::get<QByteArray>(result);
        Status status = BatteryStatus::parse(reply);
        if (!status) {
            LOG_ERROR << "Battery status reply too short: " << reply.size() << " of " << BatteryStatus::kSize << " bytes";
        }
        return status;
    });
}

void DeviceBattery_Evision::regularUpdate()
{
    LOG_DEBUG << "regularUpdate";
    QObject* context = lifetimeContext();
    if (!context)
        return;
    UtilsQt::onFinished(readBatteryStatus(), context, [this](const QFuture<BatteryStatus>& finished) {
        applyStatus(UtilsQt::resultOf(finished));
        QTimer::singleShot(m_pollInterval, lifetimeContext(), [this] { regularUpdate(); });
    });
}

void DeviceBattery_Evision::applyStatus(const std::optional<BatteryStatus>& status)
{
    if (!status) {
        LOG_DEBUG << "Failed to fetch battery status";
        setAvailable(false);
        return;
    }
    if (status->level == 0 && batteryLevel() > 1 && available()) {
        LOG_WARNING << "Battery level is 0%, but differes from the previous value a lot, trying to read again";
        return;
    }
    setBatteryLevel(status->level);
    setIsCharging(status->charging);
    setAvailable(true);
    applyCriticalRule();
}

void DeviceBattery_Evision::releaseReferences()
{
    IDeviceBattery::releaseReferences();
    m_memory.reset();
}
