#pragma once

// The synthetic firmware images of the tests, as make-firmware-pack writes them
// and the emulated flash checks them before it boots one:
//
//   offset 0   "ZLFW"
//          4   model code name, ASCII, zero-padded to 16 bytes
//          20  version, 16 bits little-endian
//          22  two zero bytes
//          24  payload length n, 32 bits little-endian
//          28  four zero bytes
//          32  payload, n bytes
//          32+n  CRC-32 (IEEE) of everything before it, little-endian
//
// Anything written past the trailer (the zero padding of a last packet) is
// ignored. The parser is the emulators' own; it shares nothing with the program.
//
// A wireless firmware file is such an image followed by the checksum the
// wireless bootloader computes over what it was sent: the sum of its bytes,
// 32 bits little-endian (zero padding adds nothing).
//
// A chip that starts what lies at flash address 0 from a Cortex-M vector table
// (NXP's) takes an image that begins with one: the initial stack pointer and
// the reset handler's address (Thumb, within the image), then the image above.

#include <QByteArray>
#include <QString>

#include <optional>

namespace Emu {

struct SyntheticImage
{
    static constexpr int kHeaderSize = 32;
    static constexpr int kTrailerSize = 4;
    static constexpr int kOverhead = kHeaderSize + kTrailerSize;

    QString model;
    quint16 version = 0;
    QByteArray payload;

    // A valid image of exactly totalSize bytes (at least kOverhead), its
    // payload a pattern drawn from the version.
    static QByteArray make(const QString& model, quint16 version, int totalSize);
    // The image held at the start of data; empty when it is not a valid one.
    static std::optional<SyntheticImage> parse(const QByteArray& data);
    static quint32 crc32(const QByteArray& data);

    // The vector table's first two words, ahead of the image of makeCortexM.
    static constexpr int kVectorTableHead = 8;
    // make()'s image of totalSize - kVectorTableHead bytes behind a vector table.
    static QByteArray makeCortexM(const QString& model, quint16 version, int totalSize);

    static quint32 wirelessChecksum(const QByteArray& image);
    // make()'s image of imageSize bytes with the wireless checksum appended.
    static QByteArray makeWirelessFile(const QString& model, quint16 version, int imageSize);
};

} // namespace Emu
