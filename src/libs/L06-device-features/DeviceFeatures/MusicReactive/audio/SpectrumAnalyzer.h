#pragma once

// Turns the mono chunks of the audio output into 22 band levels on a
// logarithmic frequency scale and a loudness, each in 0..1, on a thread of its
// own. The object lives in that thread from construction on: chunks reach
// addSamples through a queued connection, and bandsUpdated is emitted there.
// It knows nothing of devices or colours and logs nothing.

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumProcessor.h"

#include <QObject>
#include <QThread>
#include <QVector>

#include <memory>

class SpectrumAnalyzer : public QObject
{
    Q_OBJECT

public:
    explicit SpectrumAnalyzer(int sampleRate, SpectrumProcessor::Clock clock = SpectrumProcessor::steadyClock());
    // Quits the worker thread and waits for it; call from the thread that
    // constructed the analyser.
    ~SpectrumAnalyzer() override;

public slots:
    void addSamples(QVector<float> samples, int sampleRate);

signals:
    // Exactly 22 values, index 0 the lowest frequencies.
    void bandsUpdated(QVector<float> bands, float loudness);

private:
    std::unique_ptr<SpectrumProcessor> m_processor;
    QThread m_worker;
};
