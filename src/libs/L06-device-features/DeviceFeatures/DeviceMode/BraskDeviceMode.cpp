#include "L06-device-features/DeviceFeatures/DeviceMode/BraskDeviceMode.h"

#include "L04-protocol/Brask/Queue.h"
#include "L04-protocol/Common/OperationResult.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "kits/futures/Futures.h"

#include <QMetaEnum>
#include <QTimer>

LOG_MODULE(FeatureModuleNames::kBraskDeviceMode);

namespace {

// The enumerator's name, or the number for a byte outside the enumeration.
QString modeName(BraskDeviceMode::DeviceMode mode)
{
    const char* key = QMetaEnum::fromType<BraskDeviceMode::DeviceMode>().valueToKey(int(mode));
    return key ? QString::fromLatin1(key) : QString::number(int(mode));
}

} // namespace

BraskDeviceMode::BraskDeviceMode(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                 const QList<std::any>& transports)
    : IDeviceFeature(controller, config)
{
    LOG_DEBUG << "BraskDeviceMode";
    registerMetaTypes();
    m_queue = TransportRules::atElement0<Brask::Queue>(transports);
    m_queue->propagateInvalidationTo(this);

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Warning,
                                       [this](const std::shared_ptr<DeviceController>&) { initialize(); });
}

BraskDeviceMode::~BraskDeviceMode()
{
    LOG_DEBUG << "~BraskDeviceMode";
}

QStringList BraskDeviceMode::names() const
{
    return {QStringLiteral("BraskDeviceMode")};
}

void BraskDeviceMode::initialize()
{
    LOG_DEBUG << "initialize";
    regularUpdate();
}

void BraskDeviceMode::regularUpdate()
{
    LOG_DEBUG << "regularUpdate";
    QObject* context = lifetimeContext();
    if (!context || !m_queue)
        return;
    const QFuture<DeviceMode> mode =
        UtilsQt::convert(m_queue->getData(kStatusCommand, {}, {}), context,
                         [](const ProtocolUtilities::ReadResult& answer) { return implGetDeviceMode(answer); });
    UtilsQt::onFinished(mode, context, [this](const QFuture<DeviceMode>& finished) { onModeAnswer(finished); });
}

BraskDeviceMode::DeviceMode BraskDeviceMode::implGetDeviceMode(const ProtocolUtilities::ReadResult& answer)
{
    if (const auto* error = std::get_if<ProtocolUtilities::WriteError>(&answer)) {
        if (*error == ProtocolUtilities::WriteError::ConfirmationTimeout) {
            LOG_DEBUG << "Timeout while getting device mode. Maybe device is disconnected?";
        } else {
            LOG_ERROR << "Error: "
                      << WriteOperationResult::fromWriteResult("BraskDeviceMode::implGetDeviceMode", answer);
        }
        return DeviceMode::Unknown;
    }
    const QByteArray& record = std::get<QByteArray>(answer);
    if (record.size() <= kModeByte) {
        LOG_ERROR << "Too small buffer";
        return DeviceMode::Unknown;
    }
    const auto mode = static_cast<DeviceMode>(quint8(record.at(kModeByte)));
    LOG_DEBUG << "Current device mode: " << Log::raw(modeName(mode));
    return mode;
}

void BraskDeviceMode::onModeAnswer(const QFuture<DeviceMode>& mode)
{
    if (const std::optional<DeviceMode> received = UtilsQt::resultOf(mode)) {
        if (*received != m_currentMode) {
            m_currentMode = *received;
            emit currentModeChanged(m_currentMode);
        }
        setAvailable(true);
    } else {
        LOG_WARNING << "Failed to get device mode! Retrying...";
        setAvailable(false);
    }
    if (QObject* context = lifetimeContext())
        QTimer::singleShot(m_pollInterval, context, [this] { regularUpdate(); });
}

void BraskDeviceMode::registerMetaTypes()
{
    qRegisterMetaType<BraskDeviceMode::DeviceMode>("BraskDeviceMode::DeviceMode");
}
