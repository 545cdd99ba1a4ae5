#include "audio/WavWriter.h"

#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <cmath>

namespace TestAudio {

namespace {

void appendU32(QByteArray& bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

void appendU16(QByteArray& bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

} // namespace

bool writeWav(const QString& path, const QVector<qint16>& samples, int sampleRate, int channels)
{
    const quint32 dataBytes = quint32(samples.size()) * 2;
    QByteArray file;
    file.append("RIFF");
    appendU32(file, 36 + dataBytes);
    file.append("WAVEfmt ");
    appendU32(file, 16);
    appendU16(file, 1); // PCM
    appendU16(file, quint16(channels));
    appendU32(file, quint32(sampleRate));
    appendU32(file, quint32(sampleRate * channels * 2));
    appendU16(file, quint16(channels * 2));
    appendU16(file, 16);
    file.append("data");
    appendU32(file, dataBytes);
    for (qint16 sample : samples)
        appendU16(file, quint16(sample));

    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

QVector<qint16> pattern(int count)
{
    QVector<qint16> samples(count);
    for (int i = 0; i < count; ++i)
        samples[i] = qint16((i * 37) % 20000 - 10000);
    return samples;
}

QVector<qint16> tone(int count, double hz, int sampleRate, int channels, double amplitude)
{
    QVector<qint16> samples;
    samples.reserve(count * channels);
    for (int i = 0; i < count; ++i) {
        const auto value = qint16(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / sampleRate)));
        for (int c = 0; c < channels; ++c)
            samples << value;
    }
    return samples;
}

QByteArray bigEndian(const QVector<qint16>& samples)
{
    QByteArray bytes(samples.size() * 2, '\0');
    for (int i = 0; i < samples.size(); ++i)
        qToBigEndian(samples[i], bytes.data() + 2 * i);
    return bytes;
}

bool encodeMp3(const QString& wavPath, const QString& mp3Path)
{
    QProcess gst;
    gst.start(QStringLiteral("gst-launch-1.0"),
              {QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + wavPath,
               QStringLiteral("!"), QStringLiteral("wavparse"), QStringLiteral("!"), QStringLiteral("audioconvert"),
               QStringLiteral("!"), QStringLiteral("lamemp3enc"), QStringLiteral("!"), QStringLiteral("filesink"),
               QStringLiteral("location=") + mp3Path});
    return gst.waitForFinished(30000) && gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0
        && QFile(mp3Path).size() > 0;
}

} // namespace TestAudio
