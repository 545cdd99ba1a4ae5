#pragma once

// The chip-vendor keyboards of the simulation: the K75 (the chip vendor's own
// commands), the V65 (the maker's checksummed firmware on its synchronous
// interface) and the K87W reached through its D87 dongle. What they share is
// the mode table the program and the keyboard both change: the hardware
// profile in byte 0, and per profile block the lighting header, the key locks
// and the polling rate, with the custom colours in a table of their own. And
// one K87W on its cable and through its D87 at once (K87WOnBothPaths).
// The changes that joined the draw later (LaterChanges.h): key actions, sleep
// timers, the lighting's on/off switch (also with Fn on the keyboard), the
// K75's side lighting, the V65's key sounds, conflict-key mode and layer
// switch (the last two also on the keyboard), SOCD pairs and Audio Sync, and
// the K87W's polling rate through its dongle (TableKeyboardFeatures.h). The
// K87W's clock, which the program sets whenever the keyboard becomes
// reachable, is checked at the end of every run.
// The further changes (LaterChanges.h, FurtherChanges): a key's text action, a
// macro recorded with writing off meanwhile, and music played to the V65's
// Audio Sync and a custom key sound uploaded to it (KeyActions.h,
// MusicPlays.h, KeySounds.h).

#include "simulation/LaterChanges.h"
#include "simulation/OwedSteps.h"
#include "simulation/SimDevice.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QVector>

#include <memory>
#include <optional>

namespace Emu {
class EvisionTableDevice;
class EvisionWirelessPair;
} // namespace Emu

namespace FakeHid {
class Node;
}

namespace Sim::KeyboardFeatures {
class TakenWrites;
}

namespace Sim {

class DesktopSound;

class TableKeyboard : public SimDevice, public LaterChanges, public OwedChanges, public FurtherChanges
{
public:
    // The changes' op numbers (Step::op), for the hand-made schedules.
    enum UserOp {
        LightingMode,
        LightingBrightness,
        LightingColour,
        CustomColours,
        HwProfile,
        PollingRate,
        Locks,
        LightingSpeed,
        LightingDirection,
        LightingRandom,
        // Drawn as later changes only.
        KeyAction,
        SleepTimer,
        LightingOnOff,
        SideLighting,
        SideLightingOnOff,
        DonglePollingRate,
        KeySound,
        ModTapMode,
        OsLayer,
        Socd,
        AudioSync,
        DisplayPicture,
        // Drawn in the owed pattern only (OwedSteps.h).
        DisplayBoot,
        // Drawn as further changes only.
        TextAction,
        MacroRecorded,
        MusicPlays,
        CustomSound,
    };
    enum DeviceOp { FnBrightness, FnMode, HwSwitch, FnLocks, FnLightingOnOff, FnModTap, FnOsLayer };

    Draw drawUserChange(Random& random) const override;
    Draw drawDeviceChange(Random& random) const override;
    bool hasLightingHeader() const override { return true; }
    Draw drawDeviceLightingChange(Random& random) const override;
    Draw drawUserLightingChange(Random& random) const override;
    Draw drawLaterUserChange(Random& random) const override;
    Draw drawLaterDeviceChange(Random& random) const override;
    Draw drawOwedChange(Random& random) const override;
    Draw drawLeavingChange(Random& random) const override;
    Draw drawFurtherUserChange(Random& random) const override;
    QString describe(const Step& step) const override;

    bool inClass(const QByteArray& report, RequestClass requestClass) const override;
    bool isPoll(const QByteArray& report) const override;
    bool actsEachTime(const QByteArray& report) const override;
    QByteArray requestKind(const QByteArray& report) const override { return tableRequestKind(report); }
    bool settled(const DeviceControllerPtr& controller) const override;
    std::optional<Made> makeUserChange(const Step& step, const DeviceControllerPtr& controller) override;
    QString makeDeviceChange(const Step& step, const DeviceControllerPtr& controller) override;
    std::optional<Field> fieldTouched(const Step& step) const override;
    std::optional<QByteArray> fieldOnDevice(const QString& field, int record) const override;
    QStringList check(const Program& program) const override;
    void noteSettled() override;
    void forgetSettled() override;
    void programRestarted(StoreKept kept) override;

protected:
    // The blocks the keyboard ran while the program settled with it since the
    // last software-profile step: the program read or wrote each, so each must
    // equal its record. The others hold what the keyboard kept from before.
    QSet<int> m_ran;
    // The blocks changed on the keyboard since the program last settled with
    // it: a leave (or a link lost) before the program read such a change back
    // takes the change with it, so the block holds what the keyboard kept
    // until the program runs it again.
    QSet<int> m_changedUnseen;
    void leavesUnseen();
    // What the user or the keyboard does while music plays (MusicPlays.h), by its
    // draw (the tens: which profile; the units: 0 the keyboard's own hardware
    // profile, 1 one picked in the program, 2 brightness, 3 effect, 4 Audio Sync
    // off, else nothing); moved: whether it moved to another hardware profile.
    std::optional<Made> whileMusicPlays(const DeviceControllerPtr& controller, int draw, bool& moved);
    // What the keyboard took of the tables the program writes whole now and
    // then (the V65's SOCD tables, the K87W's clock); none where it has none.
    std::shared_ptr<KeyboardFeatures::TakenWrites> m_socdImages;
    std::shared_ptr<KeyboardFeatures::TakenWrites> m_clockWrites;
    // The clock writes the keyboard had taken when it last came back: a new
    // one is due; -1: none.
    int m_clockDue = -1;
    // Audio Sync as the user last set it, by block (Checked::audioSyncSet).
    QHash<int, QString> m_audioSyncSet;
    // Picture files a display's background may be made of; none where it has no display.
    QVector<QUrl> m_pictures;
    // Animation files a display's boot choice may be made of (each with a
    // frame count of its own), and the frame count of the one the user chose
    // last (0: the device's own); none where it has no display.
    QVector<QUrl> m_bootAnimations;
    std::optional<int> m_bootChosen;
    // What the desktop plays, where the keyboard listens to it (Audio Sync); none elsewhere.
    std::shared_ptr<DesktopSound> m_sound;
    // A sound file a custom key sound may be made of; empty where it plays none.
    QString m_soundFile;
    // The keyboard's own memory, wherever its requests arrive.
    virtual Emu::EvisionTableDevice& memory() const = 0;
    // Whether the catalogue entry has key locks.
    virtual bool hasLocks() const = 0;
    // The later changes the catalogue entry offers, a change drawn more often listed more often.
    virtual QVector<int> laterUserOps() const;
    // The further changes the catalogue entry offers, as laterUserOps.
    virtual QVector<int> furtherUserOps() const { return {TextAction, MacroRecorded, MacroRecorded}; }
    // The later changes made on the keyboard; none where it offers none.
    virtual QVector<int> laterDeviceOps() const { return {FnLightingOnOff}; }
    // The changes the owed pattern makes, a change drawn more often listed more often.
    virtual QVector<int> owedOps() const;
    // The change itself; makeUserChange notes the block it went to.
    std::optional<Made> makeChange(const Step& step, const DeviceControllerPtr& controller);
    // The entries in each layer of the key-mapping tables, for the factory layout.
    virtual int mappingEntries() const { return 128; }
};

// A wired keyboard: its table interface, the key-event endpoint and the boot keyboard.
class WiredTableKeyboard : public TableKeyboard
{
public:
    WiredTableKeyboard();
    ~WiredTableKeyboard() override;

    void leave() override;
    void comeBack() override;
    FakeHid::EmulatedInterface& requestsArrive() override;
    // Two of one model are plugged in at two places (their container ids).
    bool takesPartTwice() const override { return true; }
    DeviceControllerPtr entryIn(const DevicesList& list) const override;

protected:
    Emu::EvisionTableDevice& memory() const override { return *m_table; }
    // The container id, which is where the fake backend says the keyboard is plugged in.
    QString container() const;

    std::unique_ptr<Emu::EvisionTableDevice> m_table;
    std::shared_ptr<FakeHid::Node> m_raw;
    // The other interfaces, by path, to plug in again.
    QList<std::shared_ptr<FakeHid::Node>> m_others;
    FakeHid::FakeHidBackend* m_hid = nullptr;
};

class K75 : public WiredTableKeyboard
{
public:
    QString name() const override { return QStringLiteral("K75") + instanceSuffix(); }
    quint16 productId() const override { return 0x4002; }
    void plug(FakeHid::FakeHidBackend& hid) override;

protected:
    bool hasLocks() const override { return false; }
    QVector<int> laterUserOps() const override;
};

class V65 : public WiredTableKeyboard
{
public:
    V65();
    ~V65() override;

    QString name() const override { return QStringLiteral("V65") + instanceSuffix(); }
    quint16 productId() const override { return 0x4020; }
    void plug(FakeHid::FakeHidBackend& hid) override;

protected:
    bool hasLocks() const override { return true; }
    int mappingEntries() const override { return 126; }
    QVector<int> laterUserOps() const override;
    QVector<int> laterDeviceOps() const override { return {FnLightingOnOff, FnModTap, FnOsLayer}; }
    QVector<int> owedOps() const override;
    QVector<int> furtherUserOps() const override;

private:
    // The files the user adds to the display's picture lists.
    QTemporaryDir m_picturesFolder;
};

// The K87W over the air: its cable out, its D87 plugged in and linked to it.
class D87 : public TableKeyboard
{
public:
    D87();
    ~D87() override;

    QString name() const override { return QStringLiteral("D87"); }
    quint16 productId() const override;
    bool hasLink() const override { return true; }
    void plug(FakeHid::FakeHidBackend& hid) override;
    void leave() override;
    void comeBack() override;
    void setLinked(bool linked) override;
    FakeHid::EmulatedInterface& requestsArrive() override;

protected:
    Emu::EvisionTableDevice& memory() const override;
    bool hasLocks() const override { return true; }
    QVector<int> laterUserOps() const override;
    QVector<int> laterDeviceOps() const override { return {}; }
    QVector<int> owedOps() const override;
    // The pair under names of the model's own, linked, the keyboard's cable in or out.
    void plugPair(FakeHid::FakeHidBackend& hid, bool cablePlugged, const QString& prefix);

    std::unique_ptr<Emu::EvisionWirelessPair> m_pair;
};

// One K87W on its cable and linked through its D87 at once (a user charging it
// while using the dongle): one keyboard, one set of tables, two entries in the
// devices list that the pairing module couples. While the dongle serves the
// keyboard its entry alone writes it and the cable entry waits; with the dongle
// gone or its link down the cable entry writes. Changes go through the entry
// that writes; a leave takes the dongle or the cable, and the same comes back.
class K87WOnBothPaths : public D87
{
public:
    enum Path { Dongle, Cable };

    QString name() const override { return QStringLiteral("K87W+D87"); }
    void plug(FakeHid::FakeHidBackend& hid) override;
    int drawLeavingPath(Random& random) const override;
    void leave() override { leaveBy(Dongle); }
    void leaveBy(int path) override;
    QString pathName(int path) const override;
    void comeBack() override;
    FakeHid::EmulatedInterface& requestsArrive() override;
    QList<FakeHid::EmulatedInterface*> requestPaths() override;
    QList<FakeHid::EmulatedInterface*> settlingPaths(bool linked) override;
    bool needsPairing() const override { return true; }
    bool reachable(bool present, bool linked) const override;
    std::optional<Made> makeUserChange(const Step& step, const DeviceControllerPtr& controller) override;
    DeviceControllerPtr entryIn(const DevicesList& list) const override;
    DeviceControllerPtr entryLeavingBy(const DevicesList& list, int path) const override;
    QString unsettled(const DevicesList& list, bool present, bool linked) const override;
    QStringList check(const Program& program) const override;

private:
    bool dongleServes() const;
    DeviceControllerPtr entryOf(const DevicesList& list, Path path) const;

    int m_away = -1; // the path that left; -1: none
};

} // namespace Sim
