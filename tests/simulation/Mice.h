#pragma once

// The mice of the simulation: the chip vendor's M5, whose performance record
// sits in its mode table beside the haptic wheel's preset, and the gaming
// brand's B7 on its cable, with onboard profiles it can also switch with its
// own button. Both offer changes that joined the draw later (LaterChanges.h):
// the M5's selected slot, preset edits and the preset button on the mouse; the
// B7's DPI of each slot and its sleep timers. Both offer further changes too:
// a button's action and a macro recorded on one (KeyActions.h). The B7's
// battery warning levels joined last (LatestChanges). And the B7 through its
// receiver, the B7D.

#include "simulation/LaterChanges.h"
#include "simulation/SimDevice.h"

#include <memory>

namespace Emu {
class BraskDevice;
class BraskMouseFirmware;
class EvisionMouse;
} // namespace Emu

namespace Sim {

// A table device that reads no lighting header and keeps no hardware-profile
// index: its requests are reads of the mode table, or writes.
class PlainTableDevice : public SimDevice
{
public:
    bool inClass(const QByteArray& report, RequestClass requestClass) const override;
    QByteArray requestKind(const QByteArray& report) const override { return tableRequestKind(report); }
};

// The M5's changes' op numbers (Step::op), for the hand-made schedules too.
// The first three are the seeds' own draw; the rest joined later (LaterChanges.h).
// The last two are further changes (LaterChanges.h): a button's action, a macro recorded on one.
enum M5Op { M5PollingRate, M5SlotDpi, M5HapticPreset, M5SelectedSlot, M5EditPreset, M5ResetPreset, M5ButtonAction,
            M5MacroRecorded };

class M5 : public PlainTableDevice, public LaterChanges, public FurtherChanges
{
public:
    M5();
    ~M5() override;

    QString name() const override { return QStringLiteral("M5"); }
    quint16 productId() const override { return 0x4030; }
    Draw drawUserChange(Random& random) const override;
    Draw drawLaterUserChange(Random& random) const override;
    Draw drawLaterDeviceChange(Random& random) const override;
    Draw drawFurtherUserChange(Random& random) const override;
    QString describe(const Step& step) const override;

    void plug(FakeHid::FakeHidBackend& hid) override;
    void leave() override;
    void comeBack() override;
    FakeHid::EmulatedInterface& requestsArrive() override;

    bool settled(const DeviceControllerPtr& controller) const override;
    std::optional<Made> makeUserChange(const Step& step, const DeviceControllerPtr& controller) override;
    QString makeDeviceChange(const Step& step, const DeviceControllerPtr& controller) override;
    std::optional<Field> fieldTouched(const Step& step) const override;
    std::optional<QByteArray> fieldOnDevice(const QString& field, int record) const override;
    QStringList check(const Program& program) const override;

private:
    std::unique_ptr<Emu::EvisionMouse> m_mouse;
    QList<std::shared_ptr<FakeHid::Node>> m_others;
    FakeHid::FakeHidBackend* m_hid = nullptr;
};

class B7 : public SimDevice, public LaterChanges, public FurtherChanges, public LatestChanges
{
public:
    // The changes' op numbers (Step::op): up to the polling rate the seeds' own
    // draw, then the later ones, then the further ones (a button's action, a
    // macro recorded on one), then the latest (a battery warning level or switch).
    enum UserOp { Mode, Brightness, Colour, Profile, Slot, PollingRate, SlotDpi, Sleep, ButtonAction, MacroRecorded,
                  BatteryWarning };

    B7();
    ~B7() override;

    QString name() const override { return QStringLiteral("B7"); }
    quint16 productId() const override { return 0x4040; }
    Draw drawUserChange(Random& random) const override;
    Draw drawDeviceChange(Random& random) const override;
    Draw drawLaterUserChange(Random& random) const override;
    Draw drawFurtherUserChange(Random& random) const override;
    Draw drawLatestUserChange(Random& random) const override;
    QString describe(const Step& step) const override;

    void plug(FakeHid::FakeHidBackend& hid) override;
    void leave() override;
    void comeBack() override;
    FakeHid::EmulatedInterface& requestsArrive() override;
    bool inClass(const QByteArray& report, RequestClass requestClass) const override;
    bool isPoll(const QByteArray& report) const override;

    bool settled(const DeviceControllerPtr& controller) const override;
    std::optional<Made> makeUserChange(const Step& step, const DeviceControllerPtr& controller) override;
    QString makeDeviceChange(const Step& step, const DeviceControllerPtr& controller) override;
    std::optional<QByteArray> fieldOnDevice(const QString& field, int record) const override;
    QStringList check(const Program& program) const override;

protected:
    std::unique_ptr<Emu::BraskDevice> m_device;
    std::unique_ptr<Emu::BraskMouseFirmware> m_firmware;
};

// The B7 over the air: its cable out, its B7D receiver plugged in and linked
// to it; the receiver's entry writes the mouse. It joined the draw after the
// later changes (NewerChanges), with all of the mouse's changes there.
class B7D : public B7, public NewerChanges
{
public:
    QString name() const override { return QStringLiteral("B7D"); }
    quint16 productId() const override { return 0x4041; }
    bool hasLink() const override { return true; }
    Draw drawNewerUserChange(Random& random) const override;
    Draw drawNewerDeviceChange(Random& random) const override;
    bool leavesInNewerStream() const override { return true; }

    void plug(FakeHid::FakeHidBackend& hid) override;
    // The link: the receiver's mode leaves Wifi and it reports the loss; the
    // mouse's requests and events go into the air meanwhile.
    void setLinked(bool linked) override;
};

} // namespace Sim
