#pragma once

// How large a picture the program decodes. A picture's header declares its
// size, and a GIF declares a canvas and then each frame on its own: a few
// bytes can ask for seconds of decoding and gigabytes of memory.
//
// Every picture from outside is decoded in a limited child process
// (IsolatedDecoder), which holds it to these limits again as it decodes and is
// stopped at its memory, time and processor limits. The measuring here is the
// cheap first refusal before that process is started: it reads the header (for
// a GIF every block and for a JPEG every marker, as the decoder walks them)
// with its own code and never
// hands the bytes to an image reader, since several readers do their
// expensive work while only asked for the size.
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
// A picture whose reader decodes it at its own size, whatever size it is
// held at, and may find every pixel in no bits at all (a lossless WebP, a
// run-length coded BMP): a few dozen bytes at the most pixels cost seconds
// and hundreds of megabytes. Twice the still picture's working pixels (4096
// x 2048; a 4K screenshot holds 8.3 million): half a second and 40 MB.
inline constexpr qint64 kMaxWholePixels = 2 * 2048 * 2048;
// An animation: four times the frames the largest display plays; all frames
// together no more decoding than that many frames of 4 × 4 displays (960 ×
// 540, 257 million pixels: some seconds in the decoding process); and no more
// bytes than that many display-sized frames at a byte a pixel (15 MB).
inline constexpr int kMaxFrames = 4 * kLargestDisplayFrames;
inline constexpr qint64 kMaxAnimationPixels = qint64(kMaxFrames) * 16 * kLargestDisplayPixels;
inline constexpr qint64 kMaxAnimationBytes = qint64(kMaxFrames) * kLargestDisplayPixels;
// Any picture file: far more than a photo of the largest picture takes.
inline constexpr qint64 kMaxBytes = 64 * 1024 * 1024;
// A GIF frame's compressed data: at most two codes of twelve bits for each of
// its pixels (an encoder may clear its table before each), and a little for
// the end. It bounds the codes the decoding reads; what they stand for does
// not count, as the decoding stops at the frame's last pixel (a code may
// stand for thousands of pixels).
inline constexpr int kMaxGifDataPerPixel = 3;
inline constexpr int kGifDataSlack = 1024;
// A PNG's compressed text (zTXt, and iTXt marked compressed), all of it
// together: every reader inflates it whole, and a few kilobytes inflate to
// hundreds of megabytes. Cameras and editors write a few kilobytes of it.
inline constexpr qint64 kMaxPngCompressedText = 64 * 1024;

// A JPEG's scans: a progressive decoder passes over every block of the
// picture for each, so a few bytes of scan header cost as much decoding as
// the whole picture. Progressive encoders write about 10 (6 for grey, 18 for
// CMYK); a sequential picture has one, or one for each component.
inline constexpr int kMaxJpegScans = 64;
// And the blocks of 8 x 8 samples all scans together pass over: a picture of
// the most pixels holds a million blocks in each full component, and a
// progressive photo at that size passes over about 8 million (14 with full
// colour resolution); each pass over a block costs the decoder some tens of
// nanoseconds whatever the picture is read at, and more where refinement
// scans carry bits for every coefficient.
inline constexpr qint64 kMaxJpegBlockScans = 16 * (kMaxPixels / 64);
// Arithmetic coding costs some 150 ns of decoding for each byte of its data
// (Huffman coding some 5): a camera's photo of the most pixels in a few
// megabytes; no camera writes it.
inline constexpr qint64 kMaxArithmeticJpegBytes = 4 * 1024 * 1024;

// What a decoded picture is held at, and all that the decoding process sends
// the program: a still picture no larger than 2048 x 2048 (sharp for any crop
// the crop dialog allows on the largest display); an animation's frames
// together no more than that twice, and no frame smaller than the largest
// display. A frame is reduced by the smallest whole factor that brings it
// within its share.
inline constexpr qint64 kStillWorkingPixels = 2048 * 2048;
inline constexpr qint64 kAnimationWorkingPixels = 2 * kStillWorkingPixels;
constexpr qint64 workingPixels(int frames)
{
    return frames <= 1 ? kStillWorkingPixels : qMax(kLargestDisplayPixels, kAnimationWorkingPixels / frames);
}

enum class Scope {
    Picture,   // the canvas and every frame
    Animation, // and the frame count, the decoding of all frames and the bytes
};

// Why the picture must not be decoded, from what its header (for a GIF, every
// block) declares, read without decoding anything; empty when it may be
// decoded. The format is the one its content shows (PictureFormat); any other
// picture, and one whose format does not declare its size, is refused.
// The device must be open and random-access; it is left where it was.
QString problem(QIODevice& device, Scope scope);
// The same for a file; a file that cannot be opened is refused.
QString fileProblem(const QString& path, Scope scope);

} // namespace PictureLimits
