#include "common/Checksums.h"

#include <array>

namespace {

constexpr quint16 kCrc16ModbusPolynomial = 0xA001;
constexpr quint32 kCrc32Polynomial = 0xEDB88320;
constexpr quint32 kCrc32cPolynomial = 0x82F63B78;

constexpr std::array<quint32, 256> makeCrc32Table(quint32 polynomial)
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? (c >> 1) ^ polynomial : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> kCrc32Table = makeCrc32Table(kCrc32Polynomial);
constexpr std::array<quint32, 256> kCrc32cTable = makeCrc32Table(kCrc32cPolynomial);

quint32 crc32Of(const char* data, qsizetype size)
{
    return crc32Append(0, data, size);
}

} // namespace

quint16 crc16Modbus(const QByteArray& data)
{
    quint16 crc = 0xFFFF;
    for (const char c : data) {
        quint8 byte = static_cast<quint8>(c);
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = (crc ^ byte) & 1;
            crc >>= 1;
            if (carry)
                crc ^= kCrc16ModbusPolynomial;
            byte >>= 1;
        }
    }
    return crc;
}

quint32 crc32(const QByteArray& data)
{
    return crc32Of(data.constData(), data.size());
}

quint32 crc32Prefix(const QByteArray& data, qsizetype count)
{
    const qsizetype size = data.size();
    return crc32Of(data.constData(), (count < 0 || count > size) ? size : count);
}

quint32 crc32Append(quint32 crcSoFar, const char* data, qsizetype size)
{
    quint32 crc = ~crcSoFar;
    for (qsizetype i = 0; i < size; ++i)
        crc = (crc >> 8) ^ kCrc32Table[(crc ^ static_cast<quint8>(data[i])) & 0xFF];
    return ~crc;
}

quint32 crc32cUpdate(quint32 crc, const QByteArray& data)
{
    for (const char c : data)
        crc = (crc >> 8) ^ kCrc32cTable[(crc ^ static_cast<quint8>(c)) & 0xFF];
    return crc;
}
