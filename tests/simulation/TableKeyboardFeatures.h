#pragma once

// What the table keyboards offer besides the lighting header, the profiles and
// the wired polling rate, for the simulation to change and to check: the key
// actions of every layer (remaps, macros, media keys), the sleep timers, the
// lighting's on/off byte, the K75's side lighting and the K87W's polling rate
// through its dongle. Each change is made the way the program's screens make
// it; each check holds the program, the selected profile's records and the
// keyboard's memories to one another once everything settled.

#include "DeviceKeys/DeviceKeys.h"
#include "L05-device-features-base/DeviceController.h"
#include "L05-device-features-base/IDeviceUid.h"
#include "L06-device-features/DeviceFeatures/Lightings/LightingsSettings_v0_3_9.h"
#include "Settings/Settings.h"
#include "simulation/SimDevice.h"

#include <QHash>
#include <QJsonValue>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

class Lightings_Evision_Base;
class ProfilesController;

namespace Emu {
class EvisionTableDevice;
}

namespace Sim::KeyboardFeatures {

// The writes of one table the keyboard took, observed as it takes them (on the
// transport's thread): where each landed, and how many came. Observing lasts
// as long as the keyboard; this may go first.
class TakenWrites
{
public:
    TakenWrites(Emu::EvisionTableDevice& keyboard, quint8 command);
    bool tookAt(int offset) const;
    int count() const;
    // Forgets where they landed; the count goes on.
    void forgetOffsets();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// What every check needs to know.
struct Checked
{
    QString name;                                     // the model's, for the findings
    const Emu::EvisionTableDevice* keyboard = nullptr; // its memories
    const ProfilesController* profiles = nullptr;
    UniqueDeviceId uid = 0;
    int current = 0;   // the block the keyboard runs
    QSet<int> blocks;  // every block the program read or wrote since the last software-profile step, current included
    std::function<QJsonValue(const QString& feature)> config;
    // The V65's SOCD enabling-table writes: a block's layer-group image is
    // compared only once the keyboard took one whole since the last
    // software-profile step (the program writes the active layer group only).
    const TakenWrites* socdImages = nullptr;
    // The K87W's clock: what the program sent on each path, and whether it set
    // the clock since the keyboard last became reachable (clockDue: the count
    // of clock writes then; -1: nothing due).
    const TakenWrites* clockWrites = nullptr;
    QList<QList<QByteArray>> sentOnPaths;
    int clockDue = -1;
    // The V65's Audio Sync as the user last set it in each block (audioSyncShown)
    // since the last software-profile step: the device holds nothing of it.
    QHash<int, QString> audioSyncSet;
    // The V65's boot choice the user made last: the frame count of its
    // animation, 0 for the device's own; none before one was made. No profile
    // holds it, so the keyboard must hold it whatever was selected since.
    std::optional<int> bootChosen;
};

// The features must be there and settled for a keyboard to be.
bool settled(const DeviceControllerPtr& controller);

// A key's action in a drawn layer: a remap, a macro, a media key, or the
// action removed. The setters report no outcome: nothing to hold the device to
// but the end's check.
std::optional<Made> changeKeyAction(const DeviceControllerPtr& controller, int draw);
// The sleep or hibernation delay, or either switched on or off; in every block.
std::optional<Made> changeSleep(const DeviceControllerPtr& controller, int draw);
// The on/off switch of the main lighting (side: of the side lighting).
std::optional<Made> changeLightingOnOff(const DeviceControllerPtr& controller, bool side, int record);
// The side lighting's effect, brightness, colour or speed.
std::optional<Made> changeSideLighting(const DeviceControllerPtr& controller, int draw, int record);
// The polling rate through the dongle.
std::optional<Made> changeDongleRate(const DeviceControllerPtr& controller, int draw, int record);

// The V65's key sounds (on/off, sound, volume), conflict-key mode and Windows/Mac layer.
std::optional<Made> changeKeySound(const DeviceControllerPtr& controller, int draw, int record);
std::optional<Made> changeModTap(const DeviceControllerPtr& controller, int draw, int record);
std::optional<Made> changeOsLayer(const DeviceControllerPtr& controller, int record);
// The same two made on the keyboard (Fn + M, the layer switch): the address
// of the byte in the block and the value it takes.
std::pair<int, char> modTapOnKeyboard(const QByteArray& modes, int record);
std::pair<int, char> osLayerOnKeyboard(const QByteArray& modes, int record);
// The V65's SOCD: the switch, the layer group edited, or a pair of opposing
// keys set (keys and mode) or removed; the keys of the pairs stay apart.
std::optional<Made> changeSocd(const DeviceControllerPtr& controller, int draw, int record);
// The V65's Audio Sync switched on or off, or its effect chosen. No sound
// plays, so the keyboard must go on running its own effect.
std::optional<Made> changeAudioSync(const DeviceControllerPtr& controller, int draw, int record);
// What Audio Sync shows (the switch and the effect); empty where there is none.
QString audioSyncShown(const DeviceControllerPtr& controller);
// The V65's display background: one of the pictures added (and so chosen),
// one of the list chosen, or the display's own picture again.
std::optional<Made> changeDisplay(const DeviceControllerPtr& controller, int draw, const QVector<QUrl>& pictures);

// The V65's boot choice: one of the animations added (and so chosen), one of
// the list chosen, or the display's own animation; chosen: its frame count (0:
// the device's own), to hold the keyboard to at the end.
std::optional<Made> changeBootChoice(const DeviceControllerPtr& controller, int draw, const QVector<QUrl>& animations,
                                     std::optional<int>& chosen);
// Whether the boot images the program keeps hold an animation of that many frames.
bool bootImageKept(int frames);

// The keys the key-action changes bind.
const QVector<DeviceKeys::Key>& boundKeys();
// The key actions alone, of a device with or without hardware profiles (a
// mouse keeps one set, in block 0 of its memories).
QStringList checkKeyActions(const Checked& checked, const DeviceControllerPtr& controller);

// The bytes the keyboard holds at a field the changes above name; nothing for another field.
std::optional<QByteArray> fieldOnDevice(const Emu::EvisionTableDevice& keyboard, const QString& field, int record);
// The on/off byte of the main lighting in a block, for a change made on the keyboard.
int lightingOnOffAddress(int record);

// What a lighting shows, as its record and as the header the keyboard holds.
LightingsSettings_v0_3_9 recordOf(const Lightings_Evision_Base& lighting);
QByteArray headerOf(const Lightings_Evision_Base& lighting);
// A header as far as it holds while the lighting is on or off: while it is
// off the program does not take the keyboard's brightness (it writes its own
// when the lighting comes on again), so brightness is left out.
QByteArray comparable(QByteArray header, bool on);
// A block's stored lighting record (the catalogue's defaults where none is
// stored); one that cannot be read is a finding.
LightingsSettings_v0_3_9 lightingRecord(const Checked& checked, Settings::Category category, int block,
                                        QStringList& findings);

// Every way the program, the records and the keyboard disagree, feature by feature;
// a feature the keyboard's entry does not have is not checked.
QStringList check(const Checked& checked, const DeviceControllerPtr& controller);

} // namespace Sim::KeyboardFeatures
