#pragma once

// Down-mix of captured packets to the mono samples the analyser takes.

#include "platform/audio/AudioLoopbackCapture.h"

#include <QVector>

namespace AudioDownmix {

// Appends one sample per frame of `packet` to `chunk`: the mean of the frame's
// channels, integers scaled to -1..1. A silent packet appends zeros; a packet
// without data or channels, or of a format other than float, 16-bit or 32-bit
// integer, appends nothing.
void appendMono(QVector<float>& chunk, const Platform::AudioPacket& packet);

} // namespace AudioDownmix
