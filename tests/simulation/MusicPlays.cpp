#include "simulation/MusicPlays.h"

#include "L06-device-features/DeviceFeatures/MusicReactive/IMusicReactive.h"
#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioSpectrumService.h"
#include "platform/audio/AudioLoopbackCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaEnum>
#include <QThread>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace Sim {

namespace {

constexpr int kRate = 48000;
// One packet a pass, a pass every kPassMs: the rate the desktop plays at.
constexpr int kPassMs = 10;
constexpr int kFrames = kRate * kPassMs / 1000;
// Silence heard after the music, long enough for the program to call it quiet.
constexpr int kSilentPasses = 150;
// How long the music plays: from the shortest to the longest, by the draw.
constexpr int kShortestMs = 200;
constexpr int kLongestMs = 900;

} // namespace

struct DesktopSound::State
{
    std::atomic<bool> playing{false};
    std::atomic<int> silentPassesLeft{0};
};

namespace {

// The loopback capture of the simulation's desktop: a tone while music
// plays, then silence for a while, then nothing, polled every pass.
class Capture final : public Platform::AudioLoopbackCapture
{
public:
    explicit Capture(std::shared_ptr<DesktopSound::State> state) : m_state(std::move(state))
    {
        m_tone.resize(kFrames);
        m_silence.resize(kFrames);
    }

    void run(const std::atomic<bool>& running, Receiver& receiver) override
    {
        int phase = 0;
        while (running) {
            const bool playing = m_state->playing.load();
            if (playing || m_state->silentPassesLeft.load() > 0) {
                if (!playing)
                    --m_state->silentPassesLeft;
                Platform::AudioPacket packet;
                packet.frames = kFrames;
                packet.channels = 1;
                packet.format = Platform::AudioSampleFormat::Float32;
                packet.sampleRate = kRate;
                if (playing) {
                    // A bass note and a higher one, loud enough for any effect.
                    for (int i = 0; i < kFrames; ++i, ++phase) {
                        const double t = double(phase) / kRate;
                        m_tone[i] = float(0.4 * std::sin(2 * M_PI * 110 * t) + 0.3 * std::sin(2 * M_PI * 1760 * t));
                    }
                    packet.data = m_tone.constData();
                } else {
                    packet.data = m_silence.constData();
                    packet.silent = true;
                }
                receiver.packet(packet);
                receiver.passEnded();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kPassMs));
        }
    }

private:
    std::shared_ptr<DesktopSound::State> m_state;
    QVector<float> m_tone;
    QVector<float> m_silence;
};

template <class E>
QString enumName(E value)
{
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(value)));
}

} // namespace

DesktopSound::DesktopSound() : m_state(std::make_shared<State>()) {}

DesktopSound::~DesktopSound() = default;

std::shared_ptr<AudioSpectrumService> DesktopSound::listen() const
{
    return std::make_shared<AudioSpectrumService>(std::make_unique<Capture>(m_state));
}

void DesktopSound::setPlaying(bool playing)
{
    if (!playing && m_state->playing.load())
        m_state->silentPassesLeft = kSilentPasses;
    m_state->playing = playing;
}

std::optional<Made> playMusic(const DeviceControllerPtr& controller, int draw, DesktopSound& sound,
                              const WhileMusicPlays& midway)
{
    const auto music =
        controller ? std::dynamic_pointer_cast<IMusicReactive>(controller->getFeature(QStringLiteral("IMusicReactive")))
                   : nullptr;
    if (!music || !music->available() || music->initInProgress() || !music->supported())
        return std::nullopt;
    const auto mode = IMusicReactive::Mode(draw % 4);
    draw /= 4;
    const int playsMs = kShortestMs + draw % (kLongestMs - kShortestMs + 1);
    draw /= kLongestMs - kShortestMs + 1;
    Made made;
    made.text = QStringLiteral("music plays for %1 ms").arg(playsMs);
    if (!music->enabled())
        made.text += QStringLiteral(", Audio Sync switched on first");
    if (mode != music->mode())
        made.text += QStringLiteral(", effect %1").arg(enumName(mode));
    music->setMode(mode);
    // The program listens to this desktop from now on: listening starts again.
    music->setSpectrumSource([&sound] { return sound.listen(); });
    music->setEnabled(false);
    music->setEnabled(true);
    sound.setPlaying(true);
    QElapsedTimer playing;
    playing.start();
    bool halfway = false;
    while (playing.elapsed() < playsMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(1000);
        if (!halfway && playing.elapsed() >= playsMs / 2 && midway) {
            halfway = true;
            if (std::optional<Made> done = midway(draw)) {
                done->text = QStringLiteral("%1; meanwhile %2").arg(made.text, done->text);
                made = *done;
            }
        }
    }
    sound.setPlaying(false);
    return made;
}

int musicDraw(int mode, int playsMs, int midwayDraw)
{
    constexpr int kSpan = kLongestMs - kShortestMs + 1;
    return mode % 4 + 4 * (std::clamp(playsMs, kShortestMs, kLongestMs) - kShortestMs + kSpan * midwayDraw);
}

} // namespace Sim
