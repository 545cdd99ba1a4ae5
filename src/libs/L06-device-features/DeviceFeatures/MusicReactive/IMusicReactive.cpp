#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioSpectrumService.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"

#include <QJsonObject>
#include <QMetaEnum>

#include <algorithm>
#include <cmath>

LOG_MODULE(FeatureModuleNames::kIMusicReactive);

namespace {

// How the energy follows the music: fast up, slower down.
constexpr float kRise = 0.5f;
constexpr float kFall = 0.12f;
constexpr float kHoldDecay = 0.989f;
constexpr float kHighTrackerDecay = 0.9995f;
constexpr float kLowTrackerRise = 0.003f;
constexpr float kMinimumRange = 0.04f;

const QColor kBlack(0, 0, 0, 255);

bool supportedFrom(const QJsonValue& config)
{
    const QJsonValue value = config.toObject().value(QLatin1String("supported"));
    return value.isBool() ? value.toBool() : true;
}

bool isKnownMode(int mode)
{
    return mode >= IMusicReactive::DancingNotes && mode <= IMusicReactive::BlossomingHeart;
}

IMusicReactive::CaptureProblem problemOf(Platform::AudioCaptureFailure failure)
{
    switch (failure) {
    case Platform::AudioCaptureFailure::NoServer: return IMusicReactive::NoSoundServer;
    case Platform::AudioCaptureFailure::NoOutput: return IMusicReactive::NoSoundOutput;
    case Platform::AudioCaptureFailure::Lost: break;
    }
    return IMusicReactive::CaptureLost;
}

} // namespace

IMusicReactive::IMusicReactive(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config)
    : FeatureBase(controller, config),
      m_supported(supportedFrom(config)),
      m_spectrumSource(&AudioSpectrumService::instance)
{
    for (int i = 0; i < music_effects::kLedCount; ++i)
        m_ledColors.append(QVariant::fromValue(kBlack));
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kDefaultTickInterval);
    connect(&m_timer, &QTimer::timeout, this, &IMusicReactive::tick);

    m_effects.insert(DancingNotes, std::make_shared<music_effects::DancingNotesEffect>());
    m_effects.insert(SurgingSoundWaves, std::make_shared<music_effects::SurgingSoundWavesEffect>());
    m_effects.insert(AngelWings, std::make_shared<music_effects::AngelWingsEffect>());
    m_effects.insert(BlossomingHeart, std::make_shared<music_effects::BlossomingHeartEffect>());
}

IMusicReactive::~IMusicReactive()
{
    disconnect(m_bandsConnection);
    disconnect(m_failureConnection);
    m_service.reset();
}

QStringList IMusicReactive::names() const
{
    return {QStringLiteral("IMusicReactive")};
}

Settings::Category IMusicReactive::settingsCategory() const
{
    return Settings::Category::MusicReactive;
}

bool IMusicReactive::previewSupported() const
{
    return false;
}

void IMusicReactive::onMusicModeActivate() {}

void IMusicReactive::onMusicModeDeactivate() {}

void IMusicReactive::setTickInterval(std::chrono::milliseconds interval)
{
    m_timer.setInterval(interval);
}

void IMusicReactive::setSpectrumSource(SpectrumSource source)
{
    m_spectrumSource = std::move(source);
}

void IMusicReactive::setLedPositions(const QVector<QPointF>& positions)
{
    m_ledPositions = positions;
}

void IMusicReactive::setEnabled(bool on)
{
    if (on && !m_supported)
        return;
    if (on == m_enabled)
        return;
    if (on && !isValid()) {
        LOG_WARNING << "Audio Sync of a device that has gone stays off";
        return;
    }
    m_enabled = on;
    if (on)
        startListening();
    else
        stopListening();
    emit enabledChanged(on);
}

void IMusicReactive::setMode(Mode mode)
{
    if (!isKnownMode(mode)) {
        LOG_WARNING << "Unknown music-reactive mode " << int(mode) << ", DancingNotes is used";
        mode = DancingNotes;
    }
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged(mode);
}

void IMusicReactive::setLowColor(const QColor& color)
{
    if (color == m_state.low)
        return;
    m_state.low = color;
    emit lowColorChanged();
}

void IMusicReactive::setMidColor(const QColor& color)
{
    if (color == m_state.mid)
        return;
    m_state.mid = color;
    emit midColorChanged();
}

void IMusicReactive::setHighColor(const QColor& color)
{
    if (color == m_state.high)
        return;
    m_state.high = color;
    emit highColorChanged();
}

void IMusicReactive::startListening()
{
    m_state.frame = 0;
    m_state.level = 0.0f;
    m_state.hold.clear();
    // What an earlier listening heard is over: kept, its loud bands would start
    // the music mode at the first tick and hold it (a silent desktop sends no
    // bands to replace them), streaming to the keyboard with nothing playing.
    m_state.bands.clear();
    m_state.loudness = 0.0f;
    m_energy = m_highTracker = m_lowTracker = 0.0f;
    m_active = false;
    m_lastColors.clear();
    m_quietTicks = kQuietTicksToDeactivate;
    if (!m_service && m_spectrumSource) {
        m_service = m_spectrumSource();
        if (m_service) {
            m_bandsConnection = connect(m_service.get(), &AudioSpectrumService::bandsUpdated, this,
                                        [this](const QVector<float>& bands, float loudness) { onBands(bands, loudness); });
            m_failureConnection =
                connect(m_service.get(), &AudioSpectrumService::captureFailed, this,
                        [this](Platform::AudioCaptureFailure failure) { setCaptureProblem(problemOf(failure)); });
            if (const auto failure = m_service->failure())
                setCaptureProblem(problemOf(*failure));
        }
    }
    m_timer.start();
}

void IMusicReactive::stopListening()
{
    m_timer.stop();
    disconnect(m_bandsConnection);
    disconnect(m_failureConnection);
    m_service.reset();
    setCaptureProblem(NoProblem);
    if (m_active) {
        m_active = false;
        onMusicModeDeactivate();
    }
}

void IMusicReactive::onInvalidation()
{
    // Before the base lets go of everything the variant needs to leave the music mode.
    stopListening();
    FeatureBase::onInvalidation();
}

void IMusicReactive::onBands(const QVector<float>& bands, float loudness)
{
    m_state.bands = bands;
    m_state.loudness = loudness;
    // Resting through the quiet: music wakes the ticks again.
    if (!m_timer.isActive() && !bands.isEmpty() && *std::max_element(bands.cbegin(), bands.cend()) >= kQuietPeak)
        m_timer.start();
}

void IMusicReactive::tick()
{
    music_effects::EffectState& state = m_state;
    if (state.hold.size() != state.bands.size())
        state.hold = QVector<float>(state.bands.size(), 0.0f);

    float sum = 0.0f;
    float peak = 0.0f;
    for (int i = 0; i < state.bands.size(); ++i) {
        const float band = state.bands[i];
        state.hold[i] = std::max(state.hold[i] * kHoldDecay, band);
        sum += band * band;
        peak = std::max(peak, band);
    }
    const float rms = state.bands.isEmpty() ? 0.0f : std::sqrt(sum / float(state.bands.size()));
    const float x = rms * state.loudness;

    m_energy += (x - m_energy) * (x > m_energy ? kRise : kFall);
    if (m_energy > m_highTracker)
        m_highTracker = m_energy;
    else
        m_highTracker = m_lowTracker + (m_highTracker - m_lowTracker) * kHighTrackerDecay;
    if (m_lowTracker > m_energy)
        m_lowTracker = m_energy;
    else
        m_lowTracker = m_lowTracker + (m_energy - m_lowTracker) * kLowTrackerRise;
    const float range = m_highTracker - m_lowTracker;
    state.level = std::clamp((m_energy - m_lowTracker) / (range > kMinimumRange ? range : kMinimumRange), 0.0f, 1.0f);

    updateMusicDetection(peak);
    ++state.frame;

    const std::shared_ptr<music_effects::IMusicEffect> effect = m_effects.value(m_mode);
    const QVector<QPointF>& positions = effect && effect->positionMode() == music_effects::IMusicEffect::DefaultGrid
                                            ? music_effects::defaultLedGrid()
                                            : m_ledPositions;
    QVector<QColor> colors(positions.size(), kBlack);
    if (m_active && effect) {
        for (int i = 0; i < positions.size(); ++i) {
            const QPointF& point = positions[i];
            if (point.x() >= 0.0 && point.y() >= 0.0)
                colors[i] = effect->colorAt(float(point.x()), float(point.y()), state);
        }
    }

    if (colors == m_lastColors) {
        // Quiet, out of the music mode and the last frame shown: nothing moves
        // until music comes, so nothing ticks either.
        if (!m_active && m_quietTicks >= kQuietTicksToDeactivate)
            m_timer.stop();
        return;
    }
    if (m_active)
        pushColorsToDevice(colors);
    if (previewSupported()) {
        m_ledColors.clear();
        m_ledColors.reserve(colors.size());
        for (const QColor& color : qAsConst(colors))
            m_ledColors.append(QVariant::fromValue(color));
        emit ledColorsChanged();
    }
    m_lastColors = std::move(colors);
}

void IMusicReactive::updateMusicDetection(float peak)
{
    m_quietTicks = peak < kQuietPeak ? std::min(m_quietTicks + 1, kQuietTicksToDeactivate) : 0;
    if (m_quietTicks >= kQuietTicksToDeactivate && m_active) {
        m_active = false;
        onMusicModeDeactivate();
    } else if (m_quietTicks < kQuietTicksToDeactivate && !m_active) {
        m_active = true;
        onMusicModeActivate();
    }
}

void IMusicReactive::setCaptureProblem(CaptureProblem problem)
{
    if (m_captureProblem == problem)
        return;
    m_captureProblem = problem;
    if (problem != NoProblem) {
        LOG_INFO << "No music can be heard: " << QMetaEnum::fromType<CaptureProblem>().valueToKey(problem);
    }
    emit captureProblemChanged();
}
