#pragma once

// The macro table of a chip-vendor device, as it lies in the device's macro
// memory (one table per hardware profile). All fields are 16-bit little-endian:
//
//   0   AA 55          magic
//   2   used size      bytes written, header included
//   4   N              macros in the table
//   6   10 zero bytes
//   16  index          N offsets of the records, from the table's start
//   ..  records        [event count][00 00] then per event [delay][event code][key code]
//
// A table holds whole records only: the macros are taken in macro-number order
// while their records fit the room the caller gives (never more than 2028
// bytes), and N and the index count exactly those. The device keeps its own
// identity after the table's 2044-byte image, so the table must never grow there.

#include "L06-device-features/DeviceFeatures/Macros/ActionData.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

struct MacroTable
{
    static constexpr int kImageSize = 2044;
    static constexpr int kHeaderSize = 16;
    static constexpr int kMaxUsedSize = 2028;
    static constexpr int kIndexEntrySize = 2;
    static constexpr int kRecordHeaderSize = 4;
    static constexpr int kEventSize = 4;
    static constexpr quint16 kMagic = 0x55AA;
    // Delays are 16 bits wide on the device, and 0 is not a delay it plays.
    static constexpr qint32 kMinDelay = 1;
    static constexpr qint32 kMaxDelay = 0xFFFF;

    QByteArray image = QByteArray(kImageSize, '\0');
    int usedSize = 0;
    int macroCount = 0;
    // Titles of the macros that did not fit, in macro-number order.
    QStringList leftOut;

    QByteArray bytes() const { return image.left(usedSize); }

    // What the device gets when its table is cleared: the magic and nothing else.
    static QByteArray emptyHeader();
    // macros in macro-number order; room in bytes, capped at kMaxUsedSize.
    static MacroTable build(const QList<ActionData>& macros, int room);
    // The bytes a macro's record takes in the table, its index entry included.
    static int footprint(int eventCount);
};
