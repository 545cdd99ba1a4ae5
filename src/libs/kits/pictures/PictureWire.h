#pragma once

// What the decoding process sends back over its standard output, read by
// IsolatedDecoder. Both ends are this program, on one machine; numbers are
// 32-bit little-endian. (What it reads on its standard input: the picture's
// length, 64-bit little-endian, then its bytes.)
//
//   "ZPIC", the layout's version (kVersion),
//   what the process could not put on itself: length, UTF-8 text (at most
//                           kMaxTextBytes; empty when its system-call filter holds)
//   then either a refusal:  'R', length, UTF-8 text (at most kMaxTextBytes)
//   or the picture:         'P', format length, format name (at most kMaxFormatBytes),
//                                width, height (the picture's own), frames to come (at most)
//                           then for each frame:  'F', width, height, delay in ms,
//                                                 width × height premultiplied ARGB32 pixels, row after row
//                           then 'E'; or, after any frame, a refusal.

#include <QByteArray>
#include <QtEndian>

namespace PictureWire {

inline constexpr char kMagic[] = "ZPIC";
// Of this layout and the starter's (StarterWire). A program and a decoding
// process of different builds would read each other's bytes wrongly: a
// version that is not this one is refused before anything else is read.
inline constexpr quint32 kVersion = 3;
inline constexpr int kMagicSize = 4;
inline constexpr char kRefusal = 'R';
inline constexpr char kPicture = 'P';
inline constexpr char kFrame = 'F';
inline constexpr char kEnd = 'E';
inline constexpr int kMaxTextBytes = 4096;
inline constexpr int kMaxFormatBytes = 16;

inline QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace PictureWire
