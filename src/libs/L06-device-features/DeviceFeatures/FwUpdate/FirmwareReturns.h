#pragma once

// What a firmware update still owes once its image has gone to the device: the
// device back under its running identity, running the version written. Only
// the restart shows whether the device took the image (a bootloader may
// acknowledge every block of an image it will not start), and the entry that
// wrote it goes away with the device when it restarts; so what is owed is kept
// here, for the program's run, until an entry of the model comes up and shows
// what the device runs (IFwUpdate judges it then).
//
// One record per firmware model written; a newer update of the model replaces
// it. An entry answers a record when its code name is the model, or the code
// name of the entry that wrote it, or when it is a bootloader of the same kind
// that knows no model (a chip's own, where the user chooses the model to
// write): a device that lost its firmware may come back as one. An entry that
// shows the update went through settles the record at once; one that shows it
// failed only once it has stayed for kSettle, since a device's old identity may
// be built once more while the system still lists it for a moment after the
// restart. No answer within kWindow of the writing entry's end, and the record
// is dropped.
//
// Main thread only.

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
    bool failureReported = false; // the user has already been told the update failed
};

void expect(const Awaited& awaited);
// The writing entry ended: the window starts.
void writerGone(const QString& model);
void failureReported(const QString& model);
// The record an entry of that code name and kind answers, if any.
std::optional<Awaited> answered(const QString& codeName, const QString& bootloaderType, bool knowsNoModel);
// The record of the model is answered: it goes. False when it had gone already.
bool settle(const QString& model);
// The update of the device awaited stands failed.
void updateFailed(const Awaited& awaited);
// Whether an entry of that code name and kind is of a device whose update failed.
bool failedBefore(const QString& codeName, const QString& bootloaderType, bool knowsNoModel);
// An update starts on an entry of that code name and kind: its device's failures are past.
void updateStarting(const QString& codeName, const QString& bootloaderType, bool knowsNoModel);
// A new run of the program, for tests: nothing is owed any more.
void forgetAll();

} // namespace FirmwareReturns
