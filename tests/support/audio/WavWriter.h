#pragma once

// Test audio files, written by the tests themselves: canonical PCM WAV files
// (RIFF, "fmt " of 16 bytes, "data") with exact sample counts, and an MP3 made
// from one with GStreamer's LAME encoder.
//
//   const QVector<qint16> samples = TestAudio::pattern(20465);
//   TestAudio::writeWav(dir.filePath("exact.wav"), samples);      // 40,930 PCM bytes
//   TestAudio::writeWav(dir.filePath("stereo.wav"), tone, 48000, 2);

#include <QByteArray>
#include <QString>
#include <QVector>

namespace TestAudio {

// Interleaved 16-bit samples; false when the file cannot be written.
bool writeWav(const QString& path, const QVector<qint16>& samples, int sampleRate = 44100, int channels = 1);

// count samples of a known pattern: a ramp that no resampler or channel mix
// would leave untouched, so a file decoded in its own format can be recognised.
QVector<qint16> pattern(int count);

// A sine tone of frequency hz, count frames per channel, channels copies of each frame.
QVector<qint16> tone(int count, double hz, int sampleRate, int channels = 1, double amplitude = 8000.0);

// The samples as the keyboard wants them: 16-bit big-endian.
QByteArray bigEndian(const QVector<qint16>& samples);

// Encodes a WAV file into an MP3 with gst-launch-1.0 (filesrc ! wavparse !
// audioconvert ! lamemp3enc ! filesink); false when that fails.
bool encodeMp3(const QString& wavPath, const QString& mp3Path);

} // namespace TestAudio
