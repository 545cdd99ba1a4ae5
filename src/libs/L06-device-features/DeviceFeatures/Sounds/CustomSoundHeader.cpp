#include "L06-device-features/DeviceFeatures/Sounds/CustomSoundHeader.h"

#include <QtEndian>

#include <utility>

namespace CustomSoundHeader {

namespace {

// Field offsets of the header.
constexpr int kTotalSize = 4;
constexpr int kChannels = 8;
constexpr int kSampleRate = 10;
constexpr int kBytesPerSecond = 14;
constexpr int kBytesPerFrame = 18;
constexpr int kBitsPerSample = 20;
constexpr int kDataTag = 22;
constexpr int kPcmSize = 26;
static_assert(kPcmSize + 4 == kSize);

constexpr qint64 kOneSecondUs = 1000000;

template <typename T>
void put(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

} // namespace

QAudioFormat keyboardFormat()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::BigEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    return format;
}

QByteArray build(SoundParameters::Sound slot, const QAudioFormat& format, quint32 pcmBytes)
{
    QByteArray header(kSize, '\0');
    const QByteArray name = QStringLiteral("wa%1").arg(int(slot), 2, 10, QLatin1Char('0')).toLatin1();
    header.replace(0, name.size(), name);
    put<quint32>(header, kTotalSize, pcmBytes + kSize);
    put<quint16>(header, kChannels, quint16(format.channelCount()));
    put<quint32>(header, kSampleRate, quint32(format.sampleRate()));
    put<quint32>(header, kBytesPerSecond, quint32(format.bytesForDuration(kOneSecondUs)));
    put<quint16>(header, kBytesPerFrame, quint16(format.bytesPerFrame()));
    put<quint16>(header, kBitsPerSample, quint16(format.sampleSize()));
    header.replace(kDataTag, 4, "data");
    put<quint32>(header, kPcmSize, pcmBytes);
    header.resize(kSize);
    return header;
}

quint32 pcmBytesOf(const QByteArray& header)
{
    if (header.size() < kSize)
        return 0;
    return qFromLittleEndian<quint32>(header.constData() + kPcmSize);
}

QByteArray audioSizePayload(SoundParameters::Sound slot, quint32 pcmBytes)
{
    QByteArray payload(kAudioSizePayloadSize, '\0');
    payload[0] = char(slot);
    put<quint32>(payload, 1, pcmBytes);
    return payload;
}

void swapSampleBytes(QByteArray& pcm)
{
    char* data = pcm.data();
    const int samples = pcm.size() / 2;
    for (int i = 0; i < samples; ++i)
        std::swap(data[2 * i], data[2 * i + 1]);
}

} // namespace CustomSoundHeader
