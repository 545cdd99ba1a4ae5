#pragma once

// Where pictures enter the program. Every picture from outside (a file the
// user picks; picture text from an import or from stored settings) is decoded
// here, in the limited child process (IsolatedDecoder), and is used afterwards
// only as the pixels it returned or as a picture the program encodes itself.
// Picture bytes this program encoded in this run (rememberOwn) are decoded in
// the program.
//
// A picked file is decoded once: the check that it is a picture, the crop
// dialog's view of it and the conversion that stores it all use that one
// result, held until the file is released or another one is picked. Decoded
// picture bytes are kept for a while (a stored picture shown in several
// places, or written to a device again), to a budget of pixels.
//
// The blocking calls are for the picture threads (pool()) or other threads
// than the interface's; the asynchronous ones run there.

#include "kits/pictures/IsolatedDecoder.h"

#include <QFuture>
#include <QString>

class QThreadPool;

namespace PictureIntake {

using Outcome = IsolatedDecoder::Outcome;
using PictureLimits::Scope;

// The threads that decode and convert pictures: as many as decoding processes may run.
QThreadPool* pool();

// A local file. fresh: decode it again even when it is held (a new pick of
// the same file, which may have changed). A refusal is logged as a Warning.
Outcome file(const QString& path, Scope scope, bool fresh = false);
QFuture<Outcome> fileAsync(const QString& path, Scope scope, bool fresh = false);
// What the last decoding of the file gave, without decoding; null when none is held.
DecodedPicturePtr heldFile(const QString& path);
void release(const QString& path);

// Encoded picture bytes. Stored picture text is held to the canvas and frame
// limits (limits Picture): an animation an earlier version stored plays its
// first frames. Picture text handed in from outside (an import) counts whole,
// as a picked file does (limits Animation). A refusal is logged as a Warning once.
Outcome bytes(const QByteArray& encoded, Scope scope, Scope limits = Scope::Picture);
QFuture<Outcome> bytesAsync(const QByteArray& encoded, Scope scope);

// Encoded bytes this program made from pixels it held.
void rememberOwn(const QByteArray& encoded);
bool isOwn(const QByteArray& encoded);

// The decoding process's limits, for all later decodings (a test shortens the deadline).
void setDecoderOptions(const IsolatedDecoder::Options& options);
IsolatedDecoder::Options decoderOptions();

} // namespace PictureIntake
