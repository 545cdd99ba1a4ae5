#include "L06-device-features/DeviceFeatures/DeviceTime/DeviceTime_Evision.h"

#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/Futures.h"

#include <QTimer>

LOG_MODULE(FeatureModuleNames::kDeviceTime_Evision);

namespace {

const QString kAvailable = QStringLiteral("available");
const QString kIsConnected = QStringLiteral("isConnected");

char bcd(int value)
{
    return char(((value / 10) % 10) << 4 | (value % 10));
}

} // namespace

DeviceTime_Evision::DeviceTime_Evision(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                       const QList<std::any>& transports)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG;
    m_memory = findMemoryController(transports);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);
    m_watcher.propagateInvalidationTo(this);

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const DeviceControllerPtr&) { setUpDependencies(); });
}

DeviceTime_Evision::~DeviceTime_Evision()
{
    LOG_DEBUG;
}

QStringList DeviceTime_Evision::names() const
{
    return {QStringLiteral("DeviceTime_Evision")};
}

QByteArray DeviceTime_Evision::timePacket(const QDateTime& localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    const char packet[kPacketSize]{bcd(time.second()), bcd(time.minute()), bcd(time.hour()), bcd(date.dayOfWeek()),
                                   bcd(date.day()),    bcd(date.month()),  bcd(date.year() % 100)};
    return QByteArray(packet, kPacketSize);
}

void DeviceTime_Evision::setUpDependencies()
{
    const DeviceControllerPtr device = controller().lock();
    if (!device) {
        LOG_WARNING << "DeviceController disappeared!";
        return;
    }
    // A dongle waits for its keyboard; a keyboard on its cable waits while it is linked through its dongle.
    m_watcher.addPropertyToWatch(device, QStringLiteral("IPairing"), kAvailable, {true}, true);
    m_watcher.addPropertyToWatch(device, QStringLiteral("IPairing_Dongle"), kIsConnected, {true}, true);
    m_watcher.addPropertyToWatch(device, QStringLiteral("IPairing_Wireless"), kIsConnected, {false}, true);
    m_watcher.onSatisfiedChanged([this](bool satisfied) {
        if (satisfied)
            initialize();
        else
            setAvailable(false);
    });
    if (m_watcher.isSatisfied())
        initialize();
}

void DeviceTime_Evision::initialize()
{
    QObject* context = initContext();
    if (!m_memory || !context) {
        LOG_ERROR << "Failed to initialize DeviceTime: no device memory";
        return;
    }
    const auto write = m_memory->writeTable(kWriteTime, timePacket(m_clock()));
    UtilsQt::onFinished(write, context, [this](const QFuture<ProtocolUtilities::WriteResult>& finished) {
        const WriteOperationResult outcome = WriteOperationResult::fromOptionalWriteResult(
            "DeviceTime::initialize", UtilsQt::resultOf(finished));
        if (!outcome.isOk()) {
            // Unlike features that load stored settings, a cancelled send is tried again too.
            LOG_ERROR << "Failed to initialize DeviceTime: " << outcome;
            if (QObject* retryContext = initContext())
                QTimer::singleShot(retryDelay(), retryContext, [this] { initialize(); });
            return;
        }
        setAvailable(true);
    });
}

void DeviceTime_Evision::releaseReferences()
{
    m_watcher.invalidate();
    m_memory.reset();
}
