#pragma once

// Hand-made schedules, run by name (tst_Simulation --schedule NAME), and the
// patterns they are made of, which the seeded draw also weaves in: what a
// random draw meets only rarely, spelt out step by step.
//
// - held-index: the keyboard holds the replies of its next hardware-profile
//   index reads, each until the next read like it; it switches profile on
//   its own, and the user picks another profile inside the read that set off.
// - held-header-user: a brightness change made with Fn whose header read is
//   held, a colour set by the user inside that read, then a second Fn change.
// - lost-header-user: the same, the second header read's reply lost instead.
// - held-header-presses: four Fn brightness presses, each header read held
//   until the next.
// - unconfirmed-switch: a profile switch the keyboard takes while every answer
//   to its index write is lost; -read-lost: the read that then asks the
//   keyboard loses its answer as well.
// - switch-during-init: a software profile selected while the keyboard's
//   features initialise after it came back; -mouse-init: the same on the M5,
//   whose profiles keep different DPIs.
// - lost-switch-cost, lost-lighting-cost: one write's reply lost, then changes
//   alike that must each finish within one of the program's time-outs.
// - owed-socd-unplugged: an SOCD pair set on the Windows layer of hardware
//   profile 0 whose write is lost, hardware profile 1 picked at once, and the
//   keyboard unplugged at once and back; -layer-: the Mac layer picked instead.
// - owed-boot-unplugged: a boot animation chosen whose upload is lost, the
//   keyboard unplugged at once and back; -own-: the device's own chosen.
// - owed-colours: key 7's custom colour set whose write is lost, and hardware
//   profile 1 picked at once; -unplugged: the keyboard unplugged at once and back.
// - owed-rate-, -locks-, -modtap-, -oslayer-, -sound-, -action-unplugged: the
//   same with a byte of the mode table's block (the wired polling rate, the key
//   locks, the conflict-key mode, the layer switch, the key sound's volume), or
//   a key's action.
// - lost-recorded-macro (-mouse-macro on the M5): a macro recorded with writing
//   off meanwhile, whose writes once writing is on again are lost;
//   lost-button-action: a mouse button's new action lost on the way;
//   lost-battery-warning: a battery warning switched off, its write lost.
// - custom-sound: a custom key sound uploaded while key sounds are off.
// - music-profile-back: music played with Audio Sync on; halfway the keyboard
//   runs a profile where it is off, and runs the first again once all is silent;
//   music-profile-picked: music played with Audio Sync on in two profiles, and
//   halfway through the second the user picks the first.
//   music-profile-lost: music played with Audio Sync on while every write is
//   lost, and halfway the user picks hardware profile 1, which the keyboard never takes.
// - starved-before-the-end: the program starved as it sends a read that a
//   change of the key locks on the keyboard set off, just before the end.
// - retry-late-reply: a lighting write answered by its first send's late reply
//   after its one more attempt; the user's next write, lost on its way, waits
//   while the attempt's own reply comes.
// - held-index-past-owed: an index read's answer held past the queues' memory
//   of owed replies, taken by the read that checks a later switch on the
//   keyboard; -write: by the read that asks the keyboard after an index write
//   whose answers were lost.
// - starved-late-reply: the same, the program starved as it sends the user's
//   next write.
// - index-replies-twice: every answer to an index read sent twice; the copy
//   of the answer to the read of one switch comes while the next one's waits.
// - lost-session-answer: a write session's opening bracket taken, its answer
//   lost; the sessions after it.
// - owed-socd-restart: the SOCD pair of owed-socd-unplugged, the program
//   ending and starting again instead of the unplug; -record-lost: with the
//   record of what the keyboard owes replaced by a number meanwhile, -junk:
//   each feature's entry in it by a text. owed-colours- and
//   owed-header-record-lost, -junk: the same with key 7's custom colour, and
//   with the lighting's brightness (its header).
// - sibling-owes-socd, -colours: two keyboards of one model; the first owes
//   the SOCD pair (key 7's custom colour) on hardware profile 0, is on profile
//   1 at once and unplugged (once the switch is confirmed); the second is
//   unplugged and plugged back; the first comes back.
// Each over the models it concerns; "/cable" runs the K87W+D87 on its cable
// with the dongle gone, "x2" two keyboards of the model.

#include "simulation/Schedule.h"

#include <QStringList>
#include <QVector>

#include <optional>

namespace Sim {

// Every hand-made schedule's name.
QStringList namedScheduleNames();
// The schedules a runner argument names: a name, a pattern (every model of
// it), or "all"; nothing for a name that is none of those.
std::optional<QVector<Schedule>> namedSchedules(const QString& names);

// The patterns over the schedule's device `device`, a table keyboard: run is
// how many alike reads in a row are held; values are the model's own draws.
QVector<Step> heldIndexPattern(int device, int run, int switchedTo, int picked);
QVector<Step> heldHeaderPattern(int device, int run, bool loseSecond, int firstPress, int colour, int secondPress);
QVector<Step> heldHeaderPresses(int device, int presses, int firstPress);
// One of the owed-reply patterns (which: retry-late-reply, held-index-past-owed,
// -write, index-replies-twice, starved-late-reply, in turn).
QVector<Step> owedPattern(int device, int which);

} // namespace Sim
