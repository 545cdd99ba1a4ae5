#include "L06-device-features/DeviceFeatures/MusicReactive/audio/AudioDownmix.h"

#include <cstdint>
#include <cstring>

namespace AudioDownmix {

namespace {

// Packet buffers need not be aligned for their sample type.
template <typename T>
T sampleAt(const unsigned char* bytes, int index)
{
    T value;
    std::memcpy(&value, bytes + size_t(index) * sizeof(T), sizeof(T));
    return value;
}

template <typename T>
void mix(float* out, const void* data, int frames, int channels, float scale)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    const float perChannel = 1.0f / float(channels);
    for (int frame = 0; frame < frames; ++frame) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c)
            sum += float(sampleAt<T>(bytes, frame * channels + c)) * scale;
        out[frame] = sum * perChannel;
    }
}

} // namespace

void appendMono(QVector<float>& chunk, const Platform::AudioPacket& packet)
{
    if (packet.frames <= 0)
        return;
    const int start = chunk.size();
    if (packet.silent) {
        chunk.resize(start + packet.frames);
        std::memset(chunk.data() + start, 0, sizeof(float) * size_t(packet.frames));
        return;
    }
    if (!packet.data || packet.channels <= 0)
        return;

    using Platform::AudioSampleFormat;
    switch (packet.format) {
    case AudioSampleFormat::Float32:
        chunk.resize(start + packet.frames);
        mix<float>(chunk.data() + start, packet.data, packet.frames, packet.channels, 1.0f);
        break;
    case AudioSampleFormat::Int16:
        chunk.resize(start + packet.frames);
        mix<std::int16_t>(chunk.data() + start, packet.data, packet.frames, packet.channels, 1.0f / 32768.0f);
        break;
    case AudioSampleFormat::Int32:
        chunk.resize(start + packet.frames);
        mix<std::int32_t>(chunk.data() + start, packet.data, packet.frames, packet.channels, 1.0f / 2147483648.0f);
        break;
    case AudioSampleFormat::Other:
        break;
    }
}

} // namespace AudioDownmix
