#pragma once

// The chunks of a capture source as the test's thread receives them. The
// source emits on its capture thread, so they come through a queued
// connection: a spy connected directly would race with the test reading it.

#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioLoopbackSource.h"

#include <QList>
#include <QObject>
#include <QVector>

class ChunkCollector : public QObject
{
public:
    explicit ChunkCollector(AudioLoopbackSource& source)
    {
        connect(&source, &AudioLoopbackSource::chunkReady, this,
                [this](const QVector<float>& samples, int sampleRate) {
                    chunks << samples;
                    rates << sampleRate;
                },
                Qt::QueuedConnection);
    }

    int size() const { return chunks.size(); }
    bool isEmpty() const { return chunks.isEmpty(); }

    QList<QVector<float>> chunks;
    QList<int> rates;
};
