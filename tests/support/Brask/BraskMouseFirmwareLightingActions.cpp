// The gaming-brand mouse's lighting (0x07), action table (0x48) and macro slots
// (0x4A), as the firmware keeps them per hardware profile.

#include "Brask/BraskMouseFirmware.h"

#include <QMutexLocker>

namespace Emu {

namespace {

// Positions in the whole output report [A0][command][...].
constexpr int kFirstByte = 2;
constexpr quint8 kLightingGroup = 0x03;
constexpr int kEntrySize = 3;
// A macro piece: [A0][4A][slot][offset][total][bytes...], at most 55 bytes each.
constexpr int kPieceBytes = 55;

int payloadSize(quint8 setting)
{
    switch (setting) {
    case 0x01: // brightness
    case 0x02: // effect
    case 0x06: // direction
        return 1;
    case 0x03: // delay
        return 2;
    case 0x04: // colour
        return 3;
    default:
        return -1;
    }
}

} // namespace

BraskMouseFirmware::ProfileMemory& BraskMouseFirmware::activeMemory()
{
    return m_memory[m_activeProfile.load()];
}

bool BraskMouseFirmware::refuses(quint8 command) const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_refused.contains(command);
}

void BraskMouseFirmware::setRefused(quint8 command, bool refused)
{
    QMutexLocker lock(&m_memoryMutex);
    if (refused)
        m_refused.insert(command);
    else
        m_refused.remove(command);
}

std::optional<QByteArray> BraskMouseFirmware::onLighting(const QByteArray& request)
{
    if (refuses(quint8(request.at(1))) || request.size() < kFirstByte + 2
        || quint8(request.at(kFirstByte)) != kLightingGroup)
        return std::nullopt;
    const auto setting = quint8(request.at(kFirstByte + 1));
    const int size = payloadSize(setting);
    const QByteArray payload = request.mid(kFirstByte + 2, size);
    if (size < 0 || payload.size() < size)
        return std::nullopt;

    QMutexLocker lock(&m_memoryMutex);
    Lighting& lighting = activeMemory().lighting;
    const auto byte = [&payload](int i) { return quint8(payload.at(i)); };
    switch (setting) {
    case 0x01:
        lighting.brightness = byte(0);
        break;
    case 0x02:
        lighting.effect = byte(0);
        break;
    case 0x03:
        lighting.delay = quint16(byte(0) | (byte(1) << 8));
        break;
    case 0x04:
        lighting.color = payload;
        break;
    case 0x06:
        lighting.direction = byte(0);
        break;
    }
    return request.mid(kFirstByte, 2);
}

std::optional<QByteArray> BraskMouseFirmware::onActionEntry(const QByteArray& request)
{
    if (refuses(quint8(request.at(1))) || request.size() < kFirstByte + 1 + kEntrySize)
        return std::nullopt;
    const int keyIndex = quint8(request.at(kFirstByte));
    // The text confirmation [01][FB] rides on the same command and stores nothing.
    if (keyIndex == 0x01 && quint8(request.at(kFirstByte + 1)) == 0xFB)
        return request.mid(kFirstByte, 2);
    QMutexLocker lock(&m_memoryMutex);
    activeMemory().entries[keyIndex] = request.mid(kFirstByte + 1, kEntrySize);
    return request.mid(kFirstByte, 1);
}

std::optional<QByteArray> BraskMouseFirmware::onMacroPiece(const QByteArray& request)
{
    if (refuses(quint8(request.at(1))) || request.size() < kFirstByte + 3)
        return std::nullopt;
    const int slot = quint8(request.at(kFirstByte));
    const int offset = quint8(request.at(kFirstByte + 1));
    const int total = quint8(request.at(kFirstByte + 2));
    const int size = qMin(total - offset, kPieceBytes);
    if (total == 0 || size <= 0)
        return std::nullopt;

    QMutexLocker lock(&m_memoryMutex);
    ProfileMemory& memory = activeMemory();
    QByteArray& assembling = memory.assembling[slot];
    if (offset == 0)
        assembling.clear();
    // Pieces arrive in order; one that leaves a gap is refused.
    if (offset != assembling.size())
        return std::nullopt;
    assembling.append(request.mid(kFirstByte + 3, size));
    if (assembling.size() >= total) {
        memory.macros[slot] = assembling.left(total);
        memory.assembling.remove(slot);
    }
    return request.mid(kFirstByte, 1);
}

BraskMouseFirmware::Lighting BraskMouseFirmware::lighting(int profile) const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_memory.value(profile).lighting;
}

QByteArray BraskMouseFirmware::actionEntry(int profile, int keyIndex) const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_memory.value(profile).entries.value(keyIndex);
}

QMap<int, QByteArray> BraskMouseFirmware::actionTable(int profile) const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_memory.value(profile).entries;
}

QByteArray BraskMouseFirmware::macroSlot(int profile, int slot) const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_memory.value(profile).macros.value(slot);
}

QMap<int, QByteArray> BraskMouseFirmware::macroSlots(int profile) const
{
    QMutexLocker lock(&m_memoryMutex);
    return m_memory.value(profile).macros;
}

} // namespace Emu
