#pragma once

// The one place where picture bytes meet an image reader: in the decoding
// process for pictures from outside, and in the program for pictures it
// encoded itself. The reader is told the format the content shows and reads
// nothing else; every frame is held to PictureLimits as it is decoded.

#include "kits/pictures/DecodedPicture.h"
#include "kits/pictures/PictureLimits.h"
#include "kits/pictures/ScaledReaders.h"

#include <QIODevice>
#include <QString>

#include <functional>

namespace PictureReader {

// declared: the frames to come at most (1 unless an animation is read).
using FrameSink = std::function<void(int index, int declared, DecodedFrame frame)>;

// Where the frames go as they are decoded: each one's size and delay first,
// then its rows of premultiplied ARGB32 pixels, top to bottom (RowSink).
class FrameWriter
{
public:
    virtual ~FrameWriter() = default;
    // Frame index of at most declared comes next, within the limits; false
    // when its rows cannot be taken (the reading stops).
    virtual bool begin(int index, int declared, const QSize& size, int delayMs) = 0;
    virtual QRgb* nextRow() = 0;
    virtual void rowFilled() = 0;
    virtual void rows(const QRgb* pixels, int width, int count) = 0;
};

enum class Resolution {
    Own,     // every frame as the picture holds it
    Working, // within PictureLimits::workingPixels
};

// Every frame of a GIF for Scope::Animation, else the first frame alone,
// each as premultiplied ARGB32 handed to onFrame. The picture must have been
// measured (PictureLimits::problem). The problem, or empty when every frame
// was read.
//
// At the working resolution each frame comes at its size divided by the
// smallest whole factor that brings it within its share of the working
// pixels: a still JPEG is decoded straight to that size (at a fraction of the
// work, ScaledReaders at every resolution), a PNG row by row and a WebP by
// its own scaling, so that none holds the picture at its own size; a GIF's frames come reduced from its
// canvas as they are decoded (GifDecoder, at every resolution). fullSize,
// when given, gets the picture's own size before the first frame.
QString readFrames(QIODevice& input, PictureLimits::Scope scope, const FrameSink& onFrame,
                   Resolution resolution = Resolution::Own, QSize* fullSize = nullptr);
// The same, row by row: a JPEG's and a PNG's rows come as they are decoded,
// so that the picture need not be held whole (the decoding process sends them
// on). Where the reading fails within a frame, that frame has had only some
// of its rows.
QString readFrames(QIODevice& input, PictureLimits::Scope scope, FrameWriter& writer, Resolution resolution,
                   QSize* fullSize = nullptr);

// Loads the readers of every format taken from outside, so that a process
// forked later has them at hand.
void loadReaders();
// Reads a small picture of each format, made here, as a decoding process
// reads one: a process forked afterwards finds the library calls bound and
// the readers' tables made, and spends its time on its own picture.
void warmUp();

} // namespace PictureReader
