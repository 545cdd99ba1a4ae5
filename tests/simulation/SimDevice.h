#pragma once

// One emulated device model in the simulation: how it is plugged into the fake
// backend, which changes a user and the device itself can make, where its
// requests arrive (for faults), and what must hold once everything settled.
// Adding a model to the simulation is one more class and one row in Models.cpp.

#include "L05-device-features-base/DeviceController.h"
#include "hid/EmulatedInterface.h"
#include "simulation/Schedule.h"

#include <QFuture>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DevicesList;
class ILightings;
class ProfilesController;

namespace FakeHid {
class FakeHidBackend;
}

namespace Sim {

class Random;

// A drawn change: the device's op number and a raw value it interprets.
struct Draw
{
    int op = -1; // -1: the model has no change of that kind
    int value = 0;
};

// A user change that was made: what it says on the way, and, for the check that
// a setter reporting success left its value on the device, the field it set and
// the bytes the device should hold there.
struct Made
{
    QString text;
    QString field;           // empty: nothing to hold the device to
    QByteArray deviceBytes;  // what the device holds at the field once the write landed
    int record = 0;          // the hardware profile the field belongs to
    QFuture<bool> result;    // the setter's outcome
};

// The field a user change holds the device to: none where the setter was asked
// for the value the program already shows, which by design writes nothing. Its
// success speaks for the program's view only, which a change made on the device
// just before, not yet read back, may overtake; the check of every feature
// against the device at the end still holds it.
inline QString writtenField(bool unchanged, const QString& field)
{
    return unchanged ? QString() : field;
}

// A field of the device that a user change may set, in one hardware profile's block.
struct Field
{
    QString name;
    int record = 0;
};

// Everything a check needs to know of the program's side.
struct Program
{
    DeviceControllerPtr controller;
    const DevicesList* list = nullptr;
    const ProfilesController* profiles = nullptr;
    // The catalogue configuration of one of the device's features.
    std::function<QJsonValue(const QString& feature)> config;
};

// The lighting changes every lit device offers, drawn from what the feature
// offers: the text and the setter's outcome; the caller names the field.
enum class LightingChange { Mode, Brightness, Colour, Speed, Direction, RandomColour };
Made changeLighting(ILightings& lighting, LightingChange change, int draw);

// A table request's kind: its command, length and address, whatever it carries.
inline QByteArray tableRequestKind(const QByteArray& report)
{
    return report.mid(3, 5);
}

class SimDevice
{
public:
    virtual ~SimDevice() = default;

    virtual QString name() const = 0;
    // Finds the device's controller in the devices list.
    virtual quint16 productId() const = 0;

    // Drawing: op numbers and values are the model's own.
    virtual Draw drawUserChange(Random& random) const = 0;
    virtual Draw drawDeviceChange(Random& random) const;
    virtual bool hasLink() const { return false; }
    // Whether the device reads lighting headers (RequestClass::LightingHeader).
    virtual bool hasLightingHeader() const { return false; }
    // A change on the device that its lighting read-back reads; any change where it has none.
    virtual Draw drawDeviceLightingChange(Random& random) const { return drawDeviceChange(random); }
    // A change made in the program to what a profile switch writes first (the lighting); any change where it has none.
    virtual Draw drawUserLightingChange(Random& random) const { return drawUserChange(random); }
    virtual QString describe(const Step& step) const;

    // The emulators.
    virtual void plug(FakeHid::FakeHidBackend& hid) = 0;
    virtual void leave() = 0;
    virtual void comeBack() = 0;
    virtual void setLinked(bool) {}
    // A device reached by more than one path (a keyboard on its cable and
    // through its dongle at once): which path a leave takes (Step::value),
    // drawn only there, so that the other models' schedules stay as they were.
    virtual int drawLeavingPath(Random&) const { return 0; }
    // What comes back is what left.
    virtual void leaveBy(int /*path*/) { leave(); }
    // The device, or its part a path is.
    virtual QString pathName(int /*path*/) const { return name(); }
    // Where the device's requests arrive now and meet their faults.
    virtual FakeHid::EmulatedInterface& requestsArrive() = 0;
    // Every interface the device's requests may arrive at.
    virtual QList<FakeHid::EmulatedInterface*> requestPaths() { return {&requestsArrive()}; }
    // Those whose traffic tells whether the program settled: while the link is
    // down, what the program sends through the dongle is lost in the air and
    // features that do not wait for the link try again and again.
    virtual QList<FakeHid::EmulatedInterface*> settlingPaths(bool linked)
    {
        return linked ? requestPaths() : QList<FakeHid::EmulatedInterface*>();
    }
    // Whether the program's pairing module must be there to couple the device's entries.
    virtual bool needsPairing() const { return false; }
    // Whether a change can reach the device, given what the schedule did to it.
    virtual bool reachable(bool present, bool linked) const { return present && linked; }

    // The device's entry in the devices list that changes go through and the
    // checks hold to; found by the product id, empty while it is not listed.
    virtual DeviceControllerPtr entryIn(const DevicesList& list) const;
    // The entry whose features go with a leave by that path.
    virtual DeviceControllerPtr entryLeavingBy(const DevicesList& list, int /*path*/) const { return entryIn(list); }
    // What keeps the program from having settled with the device; empty once it has.
    virtual QString unsettled(const DevicesList& list, bool present, bool linked) const;
    // Whether a request belongs to a class; the periodic reads belong to none.
    virtual bool inClass(const QByteArray& report, RequestClass requestClass) const = 0;
    // Whether a request is one of the reads the program makes on a timer (the
    // battery, the connection mode): traffic that says nothing of settling.
    virtual bool isPoll(const QByteArray&) const { return false; }
    // Whether a request is a command the device acts on each time it arrives
    // (a write session's bracket), which the program never sends twice in a row.
    virtual bool actsEachTime(const QByteArray&) const { return false; }
    // What makes two requests alike for a reply delayed until the next like it:
    // by default the same report (a read asks the same way each time).
    virtual QByteArray requestKind(const QByteArray& report) const { return report; }

    // The features that must be available, and not busy, for the device to be settled.
    virtual bool settled(const DeviceControllerPtr& controller) const = 0;
    // Carries out a change; nothing when the features it needs are unavailable.
    virtual std::optional<Made> makeUserChange(const Step& step, const DeviceControllerPtr& controller) = 0;
    // A change made on the device (the controller may be empty); its text.
    virtual QString makeDeviceChange(const Step& step, const DeviceControllerPtr& controller);
    // The one field a change made on the device is about to set; nothing where it may set any.
    virtual std::optional<Field> fieldTouched(const Step&) const { return std::nullopt; }
    // The bytes the device holds at a field a user change named; nothing where
    // the device cannot be asked now (a profile's values that the device
    // keeps only while that profile is active).
    virtual std::optional<QByteArray> fieldOnDevice(const QString& field, int record) const = 0;
    // Every way the program, the stored profile and the device disagree, once settled.
    virtual QStringList check(const Program& program) const = 0;
    // The program settled with the device reachable: what the device runs now
    // is known to the program. A software-profile step forgets what was seen.
    virtual void noteSettled() {}
    virtual void forgetSettled() {}

    // What the program's store still held of what it wrote before it started again.
    enum class StoreKept {
        All,         // ended as the application ends
        AllButDebts, // the record of what devices owe could not be read
        Nothing,     // its files as it last wrote them, or unreadable: newer changes are gone
    };
    // The program started again (Step::Kind::Restart): every entry is new, and
    // what the store lost, the program can no longer be held to.
    virtual void programRestarted(StoreKept kept);

    // Devices of one model in a schedule are told apart by where they are
    // plugged in: the first is instance 0. Set before plug().
    void setInstance(int instance) { m_instance = instance; }
    int instance() const { return m_instance; }
    // Whether the model may take part twice in a schedule.
    virtual bool takesPartTwice() const { return false; }

protected:
    // The entry's features that are unavailable or busy, for a message.
    static QString busyFeatures(const DeviceControllerPtr& controller);
    // What names the second device of a model apart from the first ("" for the first).
    QString instanceSuffix() const { return m_instance > 0 ? QStringLiteral("/%1").arg(m_instance + 1) : QString(); }

private:
    int m_instance = 0;
};

} // namespace Sim
