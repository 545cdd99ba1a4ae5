#pragma once

// What a maker-firmware keyboard receives of the music-reactive colour stream
// (command 0xB1): every packet with its bytes and arrival time, and the frames
// they make up. A frame is complete when the packet that ends at byte 510
// arrives; its time is that packet's.
//
//   Emu::EvisionStreamRecorder stream(keyboard);
//   ... music plays ...
//   QTRY_VERIFY(stream.frameCount() > 0);
//   QCOMPARE(stream.lastFrame().mid(0, 3), QByteArray("\x7f\x40\x00", 3));
//
// The keyboard takes each packet as a table write, with the same form checks.
// How long each packet takes is the device's reply latency
// (EmulatedInterface::setLatency).
// Whether the keyboard shows the stream at all is the overlay bit of its
// lighting header: hasAudioOverlay.

#include "Evision/EvisionTableDevice.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <chrono>

namespace Emu {

class EvisionStreamRecorder
{
public:
    using Clock = std::chrono::steady_clock;

    static constexpr quint8 kStreamCommand = 0xB1;
    static constexpr int kFrameSize = 510;

    struct Packet
    {
        int offset = 0;
        QByteArray bytes;
        Clock::time_point at;
    };

    struct Frame
    {
        QByteArray bytes;
        Clock::time_point at;
    };

    // Listens to the device's stream writes; destroy it before the device.
    explicit EvisionStreamRecorder(EvisionTableDevice& device);
    ~EvisionStreamRecorder();
    EvisionStreamRecorder(const EvisionStreamRecorder&) = delete;
    EvisionStreamRecorder& operator=(const EvisionStreamRecorder&) = delete;

    QList<Packet> packets() const;
    QList<Frame> frames() const;
    int frameCount() const;
    // Empty before the first complete frame.
    QByteArray lastFrame() const;
    void clear();

private:
    void record(const EvisionTableDevice::Packet& packet);

    EvisionTableDevice& m_device;
    mutable QMutex m_mutex;
    QByteArray m_assembling;
    QList<Packet> m_packets;
    QList<Frame> m_frames;
};

// Whether the main lighting header of a hardware profile (mode byte at
// profile * 64 + 1 of the mode table) carries the audio overlay bit 0x40.
bool hasAudioOverlay(const EvisionTableDevice& device, int profile = 0);

} // namespace Emu
