#pragma once

// The checksums of the firmware updaters' protocols, and the CRC behind the
// derived device identities.

#include <QByteArray>
#include <QtGlobal>

// CRC-16/MODBUS: reflected polynomial 0xA001, initial 0xFFFF, no final XOR.
// "123456789" gives 0x4B37; an empty array 0xFFFF.
quint16 crc16Modbus(const QByteArray& data);

// CRC-32/ISO-HDLC, the CRC-32 of zlib: reflected polynomial 0xEDB88320, initial
// and final XOR 0xFFFFFFFF. "123456789" gives 0xCBF43926; an empty array 0.
quint32 crc32(const QByteArray& data);

// crc32 of the first count bytes; a negative count, or one at or beyond the
// size, takes the whole array.
quint32 crc32Prefix(const QByteArray& data, qsizetype count);

// The crc32 of a longer range, from the crc32 of its start (0 for none) and
// the bytes that follow: crc32Append(crc32(a), b) == crc32(a + b).
quint32 crc32Append(quint32 crcSoFar, const char* data, qsizetype size);

// The CRC-32C (Castagnoli, reflected polynomial 0x82F63B78) register crc updated
// with data, without the usual initial and final inversion: the caller chooses
// the starting register and takes the result as it is.
quint32 crc32cUpdate(quint32 crc, const QByteArray& data);
