#pragma once

// The lit desk pad (P1) in the simulation: its lighting header and system
// lighting flag in the table device's mode table, written from the selected
// software profile's record. It joined the draw later (LaterChanges.h): a
// schedule takes it through a stream of its own, so that each seed's devices
// and steps stay as they were. The effect that follows the desktop's pointer,
// and the pad leaving and coming back, came after (NewerChanges).

#include "simulation/LaterChanges.h"
#include "simulation/Mice.h"

#include <memory>

namespace Emu {
class EvisionTableDevice;
}

namespace Sim {

class DeskPad : public PlainTableDevice, public LaterChanges, public NewerChanges
{
public:
    DeskPad();
    ~DeskPad() override;

    QString name() const override { return QStringLiteral("P1"); }
    quint16 productId() const override { return 0x4050; }
    Draw drawUserChange(Random& random) const override;
    Draw drawLaterUserChange(Random& random) const override { return drawUserChange(random); }
    // The pointer-following effect's switch; the pad unplugged and plugged back.
    Draw drawNewerUserChange(Random& random) const override;
    bool leavesInNewerStream() const override { return true; }
    bool followsPointer() const override { return true; }
    QString describe(const Step& step) const override;

    // The pad is only ever written: a class of reads stands for any of its requests.
    bool inClass(const QByteArray& report, RequestClass requestClass) const override;

    void plug(FakeHid::FakeHidBackend& hid) override;
    void leave() override;
    void comeBack() override;
    FakeHid::EmulatedInterface& requestsArrive() override;

    bool settled(const DeviceControllerPtr& controller) const override;
    std::optional<Made> makeUserChange(const Step& step, const DeviceControllerPtr& controller) override;
    std::optional<QByteArray> fieldOnDevice(const QString& field, int record) const override;
    QStringList check(const Program& program) const override;

private:
    std::unique_ptr<Emu::EvisionTableDevice> m_pad;
    std::shared_ptr<FakeHid::Node> m_bootloader;
    FakeHid::FakeHidBackend* m_hid = nullptr;
};

} // namespace Sim
