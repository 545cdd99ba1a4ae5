#pragma once

// Pictures from outside are decoded in a child process: this program's own
// executable started in its decoding mode (kArgument), which loads no QML,
// opens no device and reads no settings. It gets the picture's bytes on its
// standard input, nothing else open and an empty environment; it limits its
// own address space, processor time and new processes, and then, its image
// readers loaded, filters its system calls down to reading its input, writing
// its answer, memory, waiting and ending (Confinement::SystemCallFilter): a
// reader that is broken into can reach nothing of the user's. It decodes with
// the reader of the format the content shows (PictureFormat; nothing else is
// read), holds every frame to PictureLimits and sends the frames back as
// pixels (PictureWire). The parent measures the picture first (the cheap
// refusal), gives the child a wall-clock deadline, kills its whole process
// group there, and checks every frame against the same limits again. Where
// the system refuses the filter no picture from outside is decoded: the log
// keeps the system's reason, and the user is told once
// (setRefusedFilterNotice).
//
// A picture crosses to the program at no more than its working resolution
// (PictureLimits::workingPixels): the child decodes a still picture at it
// where the format allows (a JPEG's scaled decoding, a PNG row by row, a
// WebP's own scaling) and reduces every frame of an animation to its share
// before it sends it, and the program refuses a frame beyond it. What crosses
// stays small, and so does the program's memory, whatever the picture declares.
//
// Starting this program takes longer than most decodings, so the decoding
// processes are forked by a starter: this program started once in its decoding
// mode as the starter, with the image readers loaded and nothing else. Each
// forked process limits itself exactly as one started on its own does. A
// starter that cannot be used (gone, of another version, or no process
// descriptors on this system) is started again once; after that each decoding
// starts the program itself. The program is started from its own running
// image, never by its path: a package upgrade that replaces the file while
// the program runs changes nothing it starts. What a process of another
// version answers is refused (PictureWire::kVersion).
//
// Blocking: call it off the interface's thread (PictureIntake runs it on its
// own threads). At most kMaxProcesses children run at once.

#include "kits/pictures/DecodedPicture.h"
#include "kits/pictures/PictureLimits.h"

#include <QIODevice>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace IsolatedDecoder {

using namespace std::chrono_literals;

// The decoding mode's first argument; then "picture" or "animation", the
// processor seconds and the MiB of address space the child allows itself.
inline constexpr char kArgument[] = "--decode-picture";

// A 64-megapixel photo decodes in well under a second; a whole animation of
// the largest allowed canvas in some seconds, slower in a sanitizer build.
inline constexpr auto kDeadline = 10s;
inline constexpr int kCpuSeconds = 8;
// The largest canvas (265 MB of pixels) with the decoder's second copy of it,
// the input and the reader's own tables.
inline constexpr qint64 kMemoryBytes = 768LL * 1024 * 1024;
inline constexpr int kMaxProcesses = 2;
// Under AddressSanitizer the child is held to a resident size of its memory
// allowance and this, for the sanitizer's own bookkeeping, as it watches itself.
inline constexpr qint64 kSanitizerOverheadMiB = 512;

// What a picture is held at (PictureLimits::workingPixels).
inline constexpr qint64 kStillWorkingPixels = PictureLimits::kStillWorkingPixels;

struct Options
{
    std::chrono::milliseconds deadline = kDeadline;
    int cpuSeconds = kCpuSeconds;
    qint64 memoryBytes = kMemoryBytes;
};

struct Outcome
{
    DecodedPicturePtr picture; // null when refused
    QString problem;           // why it was refused
};

// The picture that the device holds from its position on: every frame of an
// animation (Scope::Animation) or its first frame alone (Scope::Picture; the
// limits of an animation are still checked first when limitsScope says so).
Outcome decode(QIODevice& input, PictureLimits::Scope scope, PictureLimits::Scope limitsScope,
               const Options& options = {});

// Ends the running decodings within a second, and refuses later ones: the
// program is ending.
void stopAll();

// Starts the starter ahead of the first picture (it costs the caller a
// process start, not the starter's loading); nothing when it runs already.
void prepare();
// Ends the starter; the next picture starts it again.
void endStarter();

// Where the system refuses the decoding process's filter, called once for
// the program's run, on a picture thread, with the text the user is to see.
using RefusedFilterNotice = std::function<void(const QString& text)>;
void setRefusedFilterNotice(RefusedFilterNotice notice);

enum class Starting {
    ThroughStarter, // forked by the starter (the program, or a decoder built from its code)
    EachOnItsOwn,   // started anew for each picture (a stand-in that is no starter)
};

// The program started as the child: this program's running image
// (/proc/self/exe) unless set otherwise (a test that is not this program sets
// a small decoder built from the same code; an empty path sets it back).
void setProgram(const QString& path, Starting starting = Starting::ThroughStarter);
QString program();

// In a test's decoder only: what the decoding process does with its input
// once it has limited itself, before it decodes; a refusal to answer with
// instead of decoding, or nothing to decode as the program does.
using StandIn = std::optional<QString> (*)(const QByteArray& input);

// The child's side: reads the picture from standard input, answers on
// standard output, and ends the process. argv as given to main.
[[noreturn]] void runChild(int argc, char** argv, StandIn standIn = nullptr);

} // namespace IsolatedDecoder
