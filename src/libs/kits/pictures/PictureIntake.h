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
// The pictures of an import wait on a lane of their own (runImported), apart
// from the pictures the user picks: never more than one of them decodes at a
// time, so that a picture the user picks meanwhile finds a decoding process
// free and never waits behind them; and an import's pictures together get a
// budget of decoding time (Import), after which the rest are dropped.
//
// The blocking calls are for the picture threads (pool()) or other threads
// than the interface's; the asynchronous ones run there.

#include "kits/futures/Promise.h"
#include "kits/pictures/IsolatedDecoder.h"

#include <QFuture>
#include <QMutex>
#include <QString>

#include <chrono>
#include <functional>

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

// An import's pictures all together decode within this: as long as one
// picture may take, and far more than the pictures of the profiles the
// program exports (a few milliseconds each).
inline constexpr std::chrono::milliseconds kImportDecodingTime = std::chrono::seconds(10);

// The decoding time of one import's pictures (one file of profiles), shared
// by them all.
class Import
{
public:
    explicit Import(std::chrono::milliseconds decodingTime = kImportDecodingTime);
    Import(const Import&) = delete;
    Import& operator=(const Import&) = delete;

    // Picture bytes handed in by the import, counted whole as a picked file
    // is (limits Animation): bytes() with what is left of the import's time
    // as the deadline (at most the decoder's own), refused once it is spent
    // (a Warning says so once).
    Outcome bytes(const QByteArray& encoded, Scope scope);

private:
    QMutex m_lock;
    std::chrono::milliseconds m_left;
    const std::chrono::milliseconds m_time;
    bool m_spentTold = false;
};

// Runs work on the imports' lane, after the work queued before it, on one
// picture thread at a time for all imports together.
void queueImported(std::function<void()> work);

template <typename Work>
auto runImported(Work work) -> QFuture<decltype(work())>
{
    UtilsQt::Promise<decltype(work())> promise;
    queueImported([promise, work]() mutable { promise.finish(work()); });
    return promise.future();
}

// Encoded bytes this program made from pixels it held.
void rememberOwn(const QByteArray& encoded);
bool isOwn(const QByteArray& encoded);

// A picture is about to come (a picture file dialog opens): the decoding
// processes' starter is started on a picture thread, where it has ended
// after being idle, so that the picture finds it ready.
void expectPicture();

// The decoding process's limits, for all later decodings (a test shortens the deadline).
void setDecoderOptions(const IsolatedDecoder::Options& options);
IsolatedDecoder::Options decoderOptions();

} // namespace PictureIntake
