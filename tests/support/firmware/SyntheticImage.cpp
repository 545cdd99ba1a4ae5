#include "firmware/SyntheticImage.h"

#include <QtEndian>

#include <algorithm>
#include <array>

namespace Emu {

namespace {

const QByteArray kMagic("ZLFW");
constexpr int kModelSize = 16;

const std::array<quint32, 256>& crcTable()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Bytes are written into buffers of their own size: into a QByteArray's data()
// GCC cannot rule out the shared empty array and warns of writing past its end.
QByteArray littleEndian32(quint32 value)
{
    std::array<char, 4> bytes{};
    qToLittleEndian(value, bytes.data());
    return QByteArray(bytes.data(), int(bytes.size()));
}

} // namespace

quint32 SyntheticImage::crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = crcTable()[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

quint32 SyntheticImage::wirelessChecksum(const QByteArray& image)
{
    quint32 sum = 0;
    for (const char byte : image)
        sum += quint8(byte);
    return sum;
}

QByteArray SyntheticImage::makeWirelessFile(const QString& model, quint16 version, int imageSize)
{
    const QByteArray image = make(model, version, imageSize);
    return image + littleEndian32(wirelessChecksum(image));
}

QByteArray SyntheticImage::makeCortexM(const QString& model, quint16 version, int totalSize)
{
    // The reset handler lies in the payload, right behind the image's header.
    constexpr quint32 kStack = 0x20004000;
    constexpr quint32 kReset = (kVectorTableHead + kHeaderSize) | 1;
    return littleEndian32(kStack) + littleEndian32(kReset) + make(model, version, totalSize - kVectorTableHead);
}

QByteArray SyntheticImage::make(const QString& model, quint16 version, int totalSize)
{
    const int payloadSize = qMax(0, totalSize - kOverhead);
    std::array<char, kHeaderSize> header{};
    std::copy(kMagic.cbegin(), kMagic.cend(), header.begin());
    const QByteArray name = model.toLatin1().left(kModelSize);
    std::copy(name.cbegin(), name.cend(), header.begin() + 4);
    qToLittleEndian(version, header.data() + 20);
    qToLittleEndian(quint32(payloadSize), header.data() + 24);
    QByteArray image(header.data(), kHeaderSize);
    image.reserve(totalSize);
    for (int i = 0; i < payloadSize; ++i)
        image.append(char((i * 7 + version) & 0xFF));
    return image + littleEndian32(crc32(image));
}

std::optional<SyntheticImage> SyntheticImage::parse(const QByteArray& data)
{
    if (data.size() < kOverhead || !data.startsWith(kMagic))
        return std::nullopt;
    const quint32 payloadSize = qFromLittleEndian<quint32>(data.constData() + 24);
    if (payloadSize > quint32(data.size() - kOverhead))
        return std::nullopt;
    const int end = kHeaderSize + int(payloadSize);
    if (qFromLittleEndian<quint32>(data.constData() + end) != crc32(data.left(end)))
        return std::nullopt;
    SyntheticImage image;
    image.model = QString::fromLatin1(data.mid(4, kModelSize).constData()); // up to the first zero
    image.version = qFromLittleEndian<quint16>(data.constData() + 20);
    image.payload = data.mid(kHeaderSize, int(payloadSize));
    return image;
}

} // namespace Emu
