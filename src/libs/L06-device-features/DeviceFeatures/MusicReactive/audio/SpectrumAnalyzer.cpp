#include "L06-device-features/DeviceFeatures/MusicReactive/audio/SpectrumAnalyzer.h"

SpectrumAnalyzer::SpectrumAnalyzer(int sampleRate, SpectrumProcessor::Clock clock)
    : m_processor(std::make_unique<SpectrumProcessor>(sampleRate, std::move(clock)))
{
    qRegisterMetaType<QVector<float>>("QVector<float>");
    m_worker.setObjectName(QStringLiteral("SpectrumAnalyzer"));
    moveToThread(&m_worker);
    m_worker.start(QThread::InheritPriority);
}

SpectrumAnalyzer::~SpectrumAnalyzer()
{
    m_worker.quit();
    m_worker.wait();
}

void SpectrumAnalyzer::addSamples(QVector<float> samples, int sampleRate)
{
    if (m_processor->addSamples(samples.constData(), samples.size(), sampleRate))
        emit bandsUpdated(m_processor->bands(), m_processor->loudness());
}
