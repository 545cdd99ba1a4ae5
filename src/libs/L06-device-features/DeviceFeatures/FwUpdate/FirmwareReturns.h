#pragma once

// What a firmware update still owes once its image has gone to the device: the
// device back under its running identity, running the version written. Only
// the restart shows whether the device took the image (a bootloader may
// acknowledge every block of an image it will not start), and the entry that
// wrote it goes away with the device when it restarts; so what is owed is kept
// here, for the program's run, until that device comes up again and shows
// what it runs (IFwUpdate judges it then).
//
// One record per device written (its model and its place, DevicePlace); a
// newer update of the device replaces it. An entry answers a record only when
// it is that device: its serial number, or its port where it has none, is the
// one written. Another device of the model, plugged in meanwhile, never answers
// it, whatever it runs. Only where one of the two places cannot be told (a
// serial-port bootloader) does the model decide alone. Then an entry answers
// when its code name is the model, or the code name of the entry that wrote
// it, or when it is a bootloader of the same kind that knows no model (a
// chip's own, where the user chooses the model to write): a device that lost
// its firmware may come back as one. An entry that shows the update went
// through settles the record at once; one that shows it failed only once it
// has stayed for kSettle, since a device's old identity may be built once more
// while the system still lists it for a moment after the restart.
//
// No answer within kWindow of the writing entry's end: the update fails there
// ("did not come back"), said once, and the record stays, so that a device
// back later still shows how it ended.
//
// Main thread only.

#include "L01-base-types/DevicePlace.h"
#include "L01-base-types/Version.h"

#include <QString>

#include <chrono>
#include <optional>

namespace FirmwareReturns {

// How long after the writing entry's end a device may take to come back.
constexpr std::chrono::milliseconds kWindow{120 * 1000};
// How long an entry that shows a failed update must stay to be the device's answer.
constexpr std::chrono::milliseconds kSettle{3000};

struct Awaited
{
    QString model;          // the firmware model written
    QString writer;         // the code name of the entry that wrote it
    QString bootloaderType; // the firmware kind
    Version version = 0;    // the version written
    DevicePlace place;      // of the device written
    bool failureReported = false; // the user has already been told the update failed
};

// Who asks: an entry of a code name and kind, at a place.
struct Entry
{
    QString codeName;
    QString bootloaderType;
    bool knowsNoModel = false;
    DevicePlace place;
};

void expect(const Awaited& awaited);
// The writing entry of the device ended: the window starts.
void writerGone(const QString& model, const DevicePlace& place);
void failureReported(const QString& model, const DevicePlace& place);
// The record the entry answers, if any.
std::optional<Awaited> answered(const Entry& entry);
// The record of the device is answered: it goes. False when it had gone already.
bool settle(const QString& model, const DevicePlace& place);
// The update of the device awaited stands failed.
void updateFailed(const Awaited& awaited);
// Whether the entry is of a device whose update failed.
bool failedBefore(const Entry& entry);
// An update starts on the entry: its device's failures are past.
void updateStarting(const Entry& entry);
// A new run of the program, for tests: nothing is owed any more.
void forgetAll();
// Tests wait less than kWindow for a device that never comes back; 0 restores it.
void setWindowForTests(std::chrono::milliseconds window);

} // namespace FirmwareReturns
