#pragma once

// Music played on the desktop while a keyboard's Audio Sync listens (a further
// change, LaterChanges.h): the program hears it through a loopback capture
// of the simulation's own, switches the keyboard to its audio stream while the
// music lasts and back to its own effect once it has been quiet, which the
// end's check holds it to (TableKeyboardFeatures.h, Audio Sync).

#include "L05-device-features-base/DeviceController.h"
#include "simulation/SimDevice.h"

#include <functional>
#include <memory>
#include <optional>

class AudioSpectrumService;

namespace Sim {

class DesktopSound
{
public:
    DesktopSound();
    ~DesktopSound();
    DesktopSound(const DesktopSound&) = delete;
    DesktopSound& operator=(const DesktopSound&) = delete;

    // A spectrum service that hears this desktop (IMusicReactive::SpectrumSource).
    std::shared_ptr<AudioSpectrumService> listen() const;
    // While playing, the capture hears a tone; for a while after it, silence,
    // so the program hears the music end; then nothing at all.
    void setPlaying(bool playing);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Something done while the music plays, by its draw: what it did, and the
// field it set for the end's check (Made); nothing where it did nothing.
using WhileMusicPlays = std::function<std::optional<Made>(int draw)>;

// Music plays for a drawn while (a few hundred milliseconds) and stops, the
// keyboard's Audio Sync switched on first where it was off, in a drawn effect;
// halfway through, midway does what it draws (often nothing), and the step
// holds the device to the field that sets. The step waits as long as the music
// plays.
std::optional<Made> playMusic(const DeviceControllerPtr& controller, int draw, DesktopSound& sound,
                              const WhileMusicPlays& midway);
// The draw that plays music in an effect (IMusicReactive::Mode) for a while,
// with midway's own draw, for the hand-made schedules.
int musicDraw(int mode, int playsMs, int midwayDraw);

} // namespace Sim
