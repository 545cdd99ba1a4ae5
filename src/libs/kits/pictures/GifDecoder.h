#pragma once

// The frames of a GIF, decoded as GifWalk walks them, each as the whole
// canvas divided by a whole factor (premultiplied ARGB32).
//
// What decoding costs follows the pixels the picture is for, not what its
// few bytes may declare: a frame's codes are followed up to the frame's last
// pixel and no further, whatever they stand for (a code may stand for
// thousands of pixels), and each frame recomputes only the part of the
// reduced picture it changed. The canvas is held at its own size, but a part
// of it no frame paints costs no memory: an animation of tiny frames on the
// largest canvas costs what its frames paint and what it is held at.
//
// Like the browsers: a frame shows for its delay, and for 100 ms where the
// delay is under 20 ms; a graphic control holds for the frame after it
// alone; the canvas starts transparent where the first frame has a
// transparent colour and black otherwise; a frame disposed of "to the
// background" leaves transparency where it has a transparent colour and the
// background colour of the screen's table otherwise; a colour index beyond
// the table is black.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace GifDecoder {

// One frame, in its order from 0 with the milliseconds it shows; false stops
// the decoding.
using FrameSink = std::function<bool(int index, const QImage& frame, int delayMs)>;

// The frames the GIF holds, up to limit.
int frameCount(const QByteArray& bytes, int limit);

// The first frames of the GIF, at most frames of them, each reduced by the
// smallest whole factor that brings the canvas within pixels (0: at its own
// size), handed to onFrame as they are decoded. canvas, when given, gets the
// canvas's own size. The decoding stops at a damaged frame, the frames before
// it standing. Empty when a frame came; else why none did.
QString read(const QByteArray& bytes, int frames, qint64 pixels, const FrameSink& onFrame, QSize* canvas = nullptr);

} // namespace GifDecoder
