#include "Evision/EvisionStreamRecorder.h"

#include <QMutexLocker>

namespace Emu {

namespace {

constexpr quint8 kModeTableRead = 0x05;
constexpr int kModeTableBlockSize = 64;
constexpr int kModeByte = 1;
constexpr quint8 kAudioOverlayBit = 0x40;

} // namespace

EvisionStreamRecorder::EvisionStreamRecorder(EvisionTableDevice& device)
    : m_device(device), m_assembling(kFrameSize, '\0')
{
    m_device.observeWrites(kStreamCommand, [this](const EvisionTableDevice::Packet& packet) { record(packet); });
}

EvisionStreamRecorder::~EvisionStreamRecorder()
{
    m_device.observeWrites(kStreamCommand, {});
}

void EvisionStreamRecorder::record(const EvisionTableDevice::Packet& packet)
{
    QMutexLocker lock(&m_mutex);
    const Clock::time_point now = Clock::now();
    m_packets.append({packet.offset, packet.payload, now});
    if (packet.offset < 0 || packet.offset >= kFrameSize)
        return;
    const QByteArray bytes = packet.payload.left(kFrameSize - packet.offset);
    m_assembling.replace(packet.offset, bytes.size(), bytes);
    if (packet.offset + packet.payload.size() >= kFrameSize)
        m_frames.append({m_assembling, now});
}

QList<EvisionStreamRecorder::Packet> EvisionStreamRecorder::packets() const
{
    QMutexLocker lock(&m_mutex);
    return m_packets;
}

QList<EvisionStreamRecorder::Frame> EvisionStreamRecorder::frames() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

int EvisionStreamRecorder::frameCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames.size();
}

QByteArray EvisionStreamRecorder::lastFrame() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames.isEmpty() ? QByteArray() : m_frames.constLast().bytes;
}

void EvisionStreamRecorder::clear()
{
    QMutexLocker lock(&m_mutex);
    m_packets.clear();
    m_frames.clear();
}

bool hasAudioOverlay(const EvisionTableDevice& device, int profile)
{
    const QByteArray modes = device.table(kModeTableRead);
    const int at = profile * kModeTableBlockSize + kModeByte;
    return at < modes.size() && (quint8(modes.at(at)) & kAudioOverlayBit) != 0;
}

} // namespace Emu
