#pragma once

// An animated GIF (GIF89a) in memory. Every frame gets its own median-cut palette;
// pixels that did not change since the previous frame become transparent, so the
// previous frame shows through.

#include <QByteArray>
#include <QList>
#include <QImage>

#include <chrono>

// The delay between frames counts milliseconds and is written rounded to the
// hundredths of a second that GIF counts, at least 1 when above 0; a delay of 0
// also leaves out the loop-for-ever extension. Frames of another size than the
// first are scaled to it. An empty list, or a first frame without pixels, gives
// an empty array.
QByteArray encodeGif(const QList<QImage>& frames, std::chrono::milliseconds delay, bool dither);
// Each frame with its own delay; frames beyond the list take its last one. The
// loop-for-ever extension is left out only when every delay is 0.
QByteArray encodeGif(const QList<QImage>& frames, const QList<std::chrono::milliseconds>& delays, bool dither);
