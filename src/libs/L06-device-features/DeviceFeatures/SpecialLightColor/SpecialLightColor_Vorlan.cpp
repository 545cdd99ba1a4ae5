#include "L06-device-features/DeviceFeatures/SpecialLightColor/SpecialLightColor_Vorlan.h"

#include "L04-protocol/Common/ProtocolUtilities.h"
#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/Futures.h"

LOG_MODULE(FeatureModuleNames::kSpecialLightColor_Vorlan);

namespace {

constexpr char kInitializeContext[] = "SpecialLightColor_Vorlan::initialize";
constexpr char kWriteTag[] = "SpecialLightColor_Vorlan::writeColors";

void appendLed(QByteArray& bytes, const QColor& color)
{
    bytes.append(char(0x01));
    bytes.append(char(color.red()));
    bytes.append(char(color.green()));
    bytes.append(char(color.blue()));
}

} // namespace

SpecialLightColor_Vorlan::SpecialLightColor_Vorlan(const std::weak_ptr<DeviceController>& controller,
                                                   const QJsonValue& config, const QList<std::any>& transports)
    : IDeviceFeature(controller, config),
      m_runningWrite(UtilsQt::createCanceledFuture<bool>()),
      m_settings([](int) { return SpecialLightColorSettings{}; })
{
    m_memory = findMemoryController(transports);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);
    m_dependencyWatcher.propagateInvalidationTo(this);

    onDeviceComplete(controller, lifetimeContext(), zelModuleLogger, Log::Severity::Error,
                     [this](const DeviceControllerPtr& device) { setUpDependencies(device); });
}

SpecialLightColor_Vorlan::~SpecialLightColor_Vorlan()
{
    LOG_DEBUG << "~SpecialLightColor_Vorlan";
}

QStringList SpecialLightColor_Vorlan::names() const
{
    return {QStringLiteral("SpecialLightColor_Vorlan")};
}

Settings::Category SpecialLightColor_Vorlan::settingsCategory() const
{
    return Settings::Category::SpecialLightColor;
}

void SpecialLightColor_Vorlan::setUpDependencies(const std::shared_ptr<DeviceController>& device)
{
    m_deviceUid = device->getFeature<IDeviceUid>(true);
    if (!m_deviceUid) {
        LOG_WARNING << "Required feature IDeviceUid is missing: SpecialLightColor_Vorlan stays unavailable";
        return;
    }
    m_deviceUid->propagateInvalidationTo(this);

    m_dependencyWatcher.addPropertyToWatch(device, QStringLiteral("IDeviceUid"), QStringLiteral("available"), {true},
                                           false);
    watchPairingLink(m_dependencyWatcher, device);
    m_dependencyWatcher.onSatisfiedChanged([this](bool satisfied) {
        if (satisfied)
            initialize();
        else
            setAvailable(false);
    });
    if (m_dependencyWatcher.isSatisfied())
        initialize();
}

void SpecialLightColor_Vorlan::initialize()
{
    LOG_DEBUG << "initialize";
    if (!lifetimeContext() || !m_deviceUid)
        return;
    m_settings.setup(QStringLiteral("SpecialLightColor_Vorlan"), m_deviceUid->uid(), settingsCategory());
    const SpecialLightColorSettings before = m_settings.reload();

    UtilsQt::onFinished(writeColorsRetrying(), initContext(), [this, before](const QFuture<bool>& finished) {
        const BoolOperationResult outcome =
            BoolOperationResult::fromRetryingResult(kInitializeContext, UtilsQt::resultOf(finished));
        if (!outcome.isOk()) {
            LOG_ERROR << "Failed to initialize SpecialLightColor_Vorlan: " << outcome;
            return;
        }
        setAvailable(true);
        const SpecialLightColorSettings& now = m_settings.current();
        if (before.logoColor != now.logoColor)
            emit logoColorChanged(now.logoColor);
        if (before.dongleColor != now.dongleColor)
            emit dongleColorChanged(now.dongleColor);
    });
}

QByteArray SpecialLightColor_Vorlan::colorsBytes() const
{
    QByteArray bytes;
    appendLed(bytes, m_settings.current().logoColor);
    appendLed(bytes, m_settings.current().dongleColor);
    return bytes;
}

QFuture<bool> SpecialLightColor_Vorlan::writeColors()
{
    LOG_DEBUG << "writeColors";
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return UtilsQt::createCanceledFuture<bool>();
    const auto write = m_memory->writeTable(kColorsCommand, colorsBytes(), 0, false, false);
    return ProtocolUtilities::toBoolFuture(write, context, kWriteTag);
}

QFuture<bool> SpecialLightColor_Vorlan::writeColorsRetrying()
{
    if (!m_runningWrite.isFinished()) {
        LOG_WARNING << "Cancel running special light color write future";
        m_runningWrite.cancel();
    }
    QObject* lifetime = lifetimeContext();
    if (!lifetime)
        return UtilsQt::createCanceledFuture<bool>();
    // Its own context, so that the feature's end stops the retries and cancels the attempt in flight.
    auto* retries = new QObject(lifetime);
    m_runningWrite = UtilsQt::retry(retries, [this] { return writeColors(); }, kAttempts, retryDelay());
    UtilsQt::onFinished(m_runningWrite, retries, [retries](const QFuture<bool>&) { retries->deleteLater(); });
    return m_runningWrite;
}

void SpecialLightColor_Vorlan::setColor(QColor SpecialLightColorSettings::*field, const QColor& color,
                                        void (SpecialLightColor_Vorlan::*notify)(QColor))
{
    if (m_settings.current().*field == color)
        return;
    m_settings.current().*field = color;
    m_settings.save();
    writeColorsRetrying();
    emit(this->*notify)(color);
}

QColor SpecialLightColor_Vorlan::logoColor() const
{
    return m_settings.current().logoColor;
}

void SpecialLightColor_Vorlan::setLogoColor(const QColor& color)
{
    LOG_DEBUG << "setLogoColor";
    setColor(&SpecialLightColorSettings::logoColor, color, &SpecialLightColor_Vorlan::logoColorChanged);
}

QColor SpecialLightColor_Vorlan::dongleColor() const
{
    return m_settings.current().dongleColor;
}

void SpecialLightColor_Vorlan::setDongleColor(const QColor& color)
{
    LOG_DEBUG << "setDongleColor";
    setColor(&SpecialLightColorSettings::dongleColor, color, &SpecialLightColor_Vorlan::dongleColorChanged);
}

void SpecialLightColor_Vorlan::releaseReferences()
{
    m_dependencyWatcher.invalidate();
    m_deviceUid.reset();
    m_memory.reset();
}
