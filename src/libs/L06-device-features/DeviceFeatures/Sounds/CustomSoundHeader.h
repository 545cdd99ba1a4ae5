#pragma once

// The 30-byte header the keyboard expects in front of a custom sound's PCM
// (table 0xC0), and the 5-byte commit of its size (table 0xC1). All numbers
// little-endian:
//
//   0  "wa" + the slot's sound code in two decimal digits ("wa09", "wa10")
//   4  u32 PCM byte count + 30        8  u16 channels      10 u32 sample rate
//   14 u32 bytes per second           18 u16 bytes per frame
//   20 u16 bits per sample            22 "data"            26 u32 PCM byte count
//
// The format fields are what the decoder reports of its output.

#include "L06-device-features/DeviceFeatures/Sounds/SoundParameters.h"

#include <QAudioFormat>
#include <QByteArray>

namespace CustomSoundHeader {

inline constexpr int kSize = 30;
// Header and PCM together fill at most the keyboard's 0xA000-byte sound slot.
inline constexpr int kSlotSize = 0xA000;
inline constexpr int kMaxPcmBytes = kSlotSize - kSize;
inline constexpr int kAudioSizePayloadSize = 5;

// What the keyboard plays: 44.1 kHz, one channel, signed 16-bit big-endian PCM.
QAudioFormat keyboardFormat();

QByteArray build(SoundParameters::Sound slot, const QAudioFormat& format, quint32 pcmBytes);

// The PCM byte count that build wrote into a header.
quint32 pcmBytesOf(const QByteArray& header);

// The 0xC1 payload: the slot's sound code, then the PCM byte count.
QByteArray audioSizePayload(SoundParameters::Sound slot, quint32 pcmBytes);

// Swaps the two bytes of every 16-bit sample in place; an odd last byte stays.
void swapSampleBytes(QByteArray& pcm);

} // namespace CustomSoundHeader
