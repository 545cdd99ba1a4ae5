#pragma once

// How large a picture the program decodes. A picture's header declares its
// size, and a GIF declares a canvas and then each frame on its own: a few
// bytes can ask for seconds of decoding and gigabytes of memory. Every picture
// that comes from outside (a file the user picks, stored or imported picture
// text) is measured here before anything of it is decoded: the canvas, every
// frame, and for an animation the frame count, the pixels of all its frames
// together and its size in bytes.
//
// Every picture ends up on a device display or as a small picture in the
// interface, so the limits follow from the largest display in the device
// catalogue (a catalogue test keeps kLargestDisplay in step with it), with
// room for a full-resolution photo to crop from.

#include <QIODevice>
#include <QSize>
#include <QString>

namespace PictureLimits {

// The largest device display in the catalogue, and the most frames of a boot
// animation that a display of the catalogue plays.
inline constexpr QSize kLargestDisplay{240, 135};
inline constexpr int kLargestDisplayFrames = 124;
inline constexpr qint64 kLargestDisplayPixels = qint64(kLargestDisplay.width()) * kLargestDisplay.height();

// A still picture, and every frame's canvas: 2048 displays' worth of pixels
// (66 million, 265 MB decoded: the full resolution of a 64-megapixel camera),
// and no side longer than 8192.
inline constexpr qint64 kMaxPixels = 2048 * kLargestDisplayPixels;
inline constexpr int kMaxSide = 8192;
// An animation: four times the frames the largest display plays; all frames
// together no more pixels than that many frames of 4 × 4 displays (960 × 540,
// 257 million pixels: some seconds of decoding on a worker thread); and no
// more bytes than that many display-sized frames at a byte a pixel (15 MB),
// since a picked animation may be stored as it stands.
inline constexpr int kMaxFrames = 4 * kLargestDisplayFrames;
inline constexpr qint64 kMaxAnimationPixels = qint64(kMaxFrames) * 16 * kLargestDisplayPixels;
inline constexpr qint64 kMaxAnimationBytes = qint64(kMaxFrames) * kLargestDisplayPixels;

enum class Scope {
    Picture,   // the canvas and every frame
    Animation, // and the frame count, the pixels of all frames and the bytes
};

// Why the picture must not be decoded, from what its header (for a GIF, every
// frame's descriptor) declares, read without decoding anything; empty when it
// may be decoded. A picture whose format does not declare its size is refused;
// bytes that no format reads are left to the decoder to refuse. format: the
// one the decoder will be told to use (its GIF decoder takes any bytes for a
// GIF, whatever their signature, and a reader told another format goes by the
// content when that one cannot read it); empty: the one the content shows.
// The device must be open and random-access; it is left where it was.
QString problem(QIODevice& device, Scope scope, const QByteArray& format = {});
// The same for a file; a file that cannot be opened is refused.
QString fileProblem(const QString& path, Scope scope, const QByteArray& format = {});

} // namespace PictureLimits
