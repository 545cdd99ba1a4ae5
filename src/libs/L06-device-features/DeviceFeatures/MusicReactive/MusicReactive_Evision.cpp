#include "L06-device-features/DeviceFeatures/MusicReactive/MusicReactive_Evision.h"

#include "L04-protocol/Evision/IMemory.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/FeatureHelpers.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L05-device-features-base/IHwProfiles.h"
#include "L06-device-features/DeviceFeatures/Lightings/Lightings_Evision_Base.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "kits/futures/AwaitWithin.h"
#include "kits/futures/Futures.h"

#include <QCoreApplication>

LOG_MODULE(FeatureModuleNames::kMusicReactive_Evision);

namespace {

// Below this the key rows are taken as one row.
constexpr double kMinimumRowSpread = 0.001;

} // namespace

MusicReactive_Evision::MusicReactive_Evision(const std::weak_ptr<DeviceController>& controller,
                                             const QJsonValue& config, const QList<std::any>& protocolObjects)
    : IMusicReactive(controller, config), m_settings([](int) { return MusicReactiveSettings{}; })
{
    LOG_DEBUG << "MusicReactive_Evision";
    m_memory = findMemoryController(protocolObjects);
    if (m_memory)
        m_memory->propagateInvalidationTo(this);

    DependencyFlags flags;
    flags.usesHwProfiles = true;
    flags.reinitOnProfileChange = true;
    flags.reinitOnHwProfileChange = true;
    setDependencyFlags(flags);

    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, lifetimeContext(), [this] { switchOverlayOffForQuit(); });
}

MusicReactive_Evision::~MusicReactive_Evision()
{
    LOG_DEBUG << "~MusicReactive_Evision";
}

QStringList MusicReactive_Evision::names() const
{
    return IMusicReactive::names() << QStringLiteral("MusicReactive_Evision");
}

IFeatureSettings* MusicReactive_Evision::settings()
{
    return &m_settings;
}

void MusicReactive_Evision::onDependenciesSetup(const std::shared_ptr<DeviceController>& controller)
{
    LOG_DEBUG << "onDependenciesSetup";
    if (controller->hasFeature(QStringLiteral("ILightings"))) {
        const IDeviceFeaturePtr lighting = controller->getFeature(QStringLiteral("ILightings"));
        if (auto* base = qobject_cast<Lightings_Evision_Base*>(lighting.get()))
            m_lightings = std::shared_ptr<Lightings_Evision_Base>(lighting, base);
    }

    QObject* context = lifetimeContext();
    connect(this, &IMusicReactive::modeChanged, context, [this](IMusicReactive::Mode mode) {
        if (!m_settingsReady)
            return;
        m_settings.current().mode = mode;
        saveSettings();
    });
    connect(this, &IMusicReactive::enabledChanged, context, [this](bool on) {
        if (!m_settingsReady)
            return;
        m_settings.current().enabled = on;
        saveSettings();
    });
}

void MusicReactive_Evision::saveSettings()
{
    m_settings.save();
}

void MusicReactive_Evision::initialize()
{
    LOG_DEBUG << "initialize";
    const std::shared_ptr<IDeviceUid> uid = deviceUid();
    if (!uid || !isValid())
        return;
    if (waitForHardwareProfileSwitch())
        return;
    m_settings.setup(names().constLast(), uid->uid(), settingsCategory());
    const MusicReactiveSettings before = m_settings.reload();
    if (m_settings.isArray() && hwProfiles())
        m_settings.setCurrentIndex(hwProfiles()->currentIndex());

    if (m_settings.current() == before && available()) {
        LOG_DEBUG << "No settings changes present skip initiaize";
        return;
    }

    if (!m_positionsLoaded) {
        const std::shared_ptr<IDeviceInfo> info = deviceInfo();
        setLedPositions(ledPositionsOf(info ? info->keysInfo() : QList<DeviceKeys::Info>()));
        m_positionsLoaded = true;
    }

    m_settingsReady = true;
    setAvailable(true);
    const MusicReactiveSettings stored = m_settings.current();
    setMode(static_cast<Mode>(stored.mode));
    setEnabled(stored.enabled);
}

QVector<QPointF> MusicReactive_Evision::ledPositionsOf(const QList<DeviceKeys::Info>& keys)
{
    double minY = 1.0;
    double maxY = 0.0;
    for (const DeviceKeys::Info& key : keys) {
        const double y = key.rect.center().y();
        if (y < minY)
            minY = y;
        if (y > maxY)
            maxY = y;
    }
    const double range = maxY - minY;
    const double divisor = range > kMinimumRowSpread ? range : kMinimumRowSpread;

    QVector<QPointF> positions(music_effects::kLedCount, QPointF(-1.0, -1.0));
    for (const DeviceKeys::Info& key : keys) {
        const int led = key.keyIndex;
        if (led < 0 || led >= positions.size())
            continue;
        QPointF& position = positions[led];
        if (position.x() >= 0.0 && position.y() >= 0.0)
            continue;
        const QPointF centre = key.rect.center();
        position = QPointF(centre.x(), (centre.y() - minY) / divisor);
    }

    const auto mapped = std::count_if(positions.cbegin(), positions.cend(),
                                      [](const QPointF& point) { return point.x() >= 0.0 && point.y() >= 0.0; });
    LOG_INFO << "Loaded LED positions from layout: " << int(mapped) << " mapped / " << int(positions.size()) << " total";
    return positions;
}

QByteArray MusicReactive_Evision::streamOf(const QVector<QColor>& colors, float scale)
{
    QByteArray stream(kStreamSize, '\0');
    const int count = std::min(int(colors.size()), music_effects::kLedCount);
    const auto scaled = [scale](int channel) { return char(quint8(float(channel) * scale)); };
    for (int i = 0; i < count; ++i) {
        const QColor& color = colors[i];
        stream[3 * i] = scaled(color.red());
        stream[3 * i + 1] = scaled(color.green());
        stream[3 * i + 2] = scaled(color.blue());
    }
    return stream;
}

float MusicReactive_Evision::brightnessScale() const
{
    if (!m_lightings || !m_lightings->available())
        return 1.0f;
    const int maximum = m_lightings->getMaxBrightness();
    if (maximum <= 0)
        return 1.0f;
    return float(m_lightings->getBrightness()) / float(maximum);
}

void MusicReactive_Evision::pushColorsToDevice(const QVector<QColor>& colors)
{
    LOG_DEBUG << "pushColorsToDevice";
    if (m_streamWriteInFlight) {
        m_waitingFrame = colors;
        return;
    }
    writeStream(colors);
}

void MusicReactive_Evision::writeStream(const QVector<QColor>& colors)
{
    QObject* context = lifetimeContext();
    if (!m_memory || !context)
        return;
    m_streamWriteInFlight = true;
    const QFuture<ProtocolUtilities::WriteResult> write =
        m_memory->writeTable(Protocol::CmdId::LightingsStream, streamOf(colors, brightnessScale()));
    // Whatever the outcome (the protocol layer has logged a failure), the next frame may go.
    UtilsQt::onFinished(write, context, [this](const QFuture<ProtocolUtilities::WriteResult>&) {
        m_streamWriteInFlight = false;
        if (std::optional<QVector<QColor>> waiting = std::exchange(m_waitingFrame, std::nullopt))
            writeStream(*waiting);
    });
}

void MusicReactive_Evision::onMusicModeActivate()
{
    LOG_DEBUG << "onMusicModeActivate";
    if (!m_lightings)
        return;
    m_overlayWrite = m_lightings->setAudioReactiveOverlay(true);
    LOG_INFO << "Music Rhythm: Audio Spectrum overlay ON";
}

void MusicReactive_Evision::onMusicModeDeactivate()
{
    LOG_DEBUG << "onMusicModeDeactivate";
    m_waitingFrame.reset();
    if (!m_lightings)
        return;
    m_overlayWrite = m_lightings->setAudioReactiveOverlay(false);
    LOG_INFO << "Music Rhythm: Audio Spectrum overlay OFF";
}

void MusicReactive_Evision::switchOverlayOffForQuit(std::chrono::milliseconds timeout)
{
    if (!musicModeActive())
        return;
    stopListening();
    if (!UtilsQt::awaitWithin(m_overlayWrite, timeout)) {
        LOG_WARNING << "The keyboard did not confirm the audio overlay off within " << int(timeout.count()) << " ms";
    }
}

void MusicReactive_Evision::releaseReferences()
{
    m_waitingFrame.reset();
    m_lightings.reset();
    m_memory.reset();
    IMusicReactive::releaseReferences();
}
