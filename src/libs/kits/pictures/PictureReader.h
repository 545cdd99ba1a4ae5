#pragma once

// The one place where picture bytes meet an image reader: in the decoding
// process for pictures from outside, and in the program for pictures it
// encoded itself. The reader is told the format the content shows and reads
// nothing else; every frame is held to PictureLimits as it is decoded.

#include "kits/pictures/DecodedPicture.h"
#include "kits/pictures/PictureLimits.h"

#include <QIODevice>
#include <QString>

#include <functional>

namespace PictureReader {

// declared: the frames to come at most (1 unless an animation is read).
using FrameSink = std::function<void(int index, int declared, DecodedFrame frame)>;

// Every frame of a GIF for Scope::Animation, else the first frame alone,
// each as premultiplied ARGB32 handed to onFrame. The picture must have been
// measured (PictureLimits::problem). The problem, or empty when every frame
// was read.
//
// A still picture of more than stillPixels pixels (0: no bound) is read at its
// size divided by the smallest whole factor that brings it within them (the
// JPEG reader decodes straight to that size, at a fraction of the work);
// fullSize, when given, gets the picture's own size before the first frame.
QString readFrames(QIODevice& input, PictureLimits::Scope scope, const FrameSink& onFrame, qint64 stillPixels = 0,
                   QSize* fullSize = nullptr);

// Loads the readers of every format taken from outside, so that a process
// forked later has them at hand.
void loadReaders();

} // namespace PictureReader
