// The mouse's performance and power commands: each request is parsed by the
// firmware's own reading of its layout and kept, then answered with an echo.
//
//   0x4E [debounce ms]                 0x40 [polling-rate index]
//   0x44 [active slot + 1][code][0] x5 (11 bytes)
//   0x42 [00][00][sleep lo][hi][hibernation lo][hi]
//   0xF8 [threshold 1..4][value]

#include "Brask/BraskMouseFirmware.h"

#include <QMutexLocker>

namespace Emu {

namespace {

constexpr quint8 kPollingCommand = 0x40;
constexpr quint8 kSleepCommand = 0x42;
constexpr quint8 kDpiCommand = 0x44;
constexpr quint8 kDebounceCommand = 0x4E;
constexpr quint8 kThresholdCommand = 0xF8;

constexpr int kDataStart = 2;
constexpr int kDpiRecordSize = 11;
constexpr int kSleepPayloadSize = 6;

} // namespace

void BraskMouseFirmware::installPowerHandlers()
{
    // The transport pads every output report to the report size: the firmware
    // reads each command's fixed length and drops the padding.
    const auto keep = [this](quint8 command, int size, std::function<void(const QByteArray&)> store) {
        m_device.setCommandHandler(command, [this, command, size, store](const QByteArray& request) -> std::optional<QByteArray> {
            const std::optional<bool> admitted = admit(command);
            if (!admitted)
                return std::nullopt;
            const QByteArray data = request.mid(kDataStart, size);
            if (*admitted && data.size() == size) {
                QMutexLocker lock(&m_powerMutex);
                store(data);
            }
            return request.mid(kDataStart);
        });
    };
    keep(kDebounceCommand, 1, [this](const QByteArray& data) { m_performance[m_activeProfile].debounceTime = quint8(data.at(0)); });
    keep(kPollingCommand, 1, [this](const QByteArray& data) { m_performance[m_activeProfile].pollingRateIndex = quint8(data.at(0)); });
    keep(kDpiCommand, kDpiRecordSize, [this](const QByteArray& data) { m_performance[m_activeProfile].dpiRecord = data; });
    keep(kSleepCommand, kSleepPayloadSize, [this](const QByteArray& data) { m_sleepPayload = data; });
    keep(kThresholdCommand, 2, [this](const QByteArray& data) {
        const quint8 header = quint8(data.at(0));
        if (header >= 1 && header <= 4)
            m_thresholds[header] = quint8(data.at(1));
    });
}

std::optional<bool> BraskMouseFirmware::admit(quint8 command) const
{
    QMutexLocker lock(&m_powerMutex);
    switch (m_refusals.value(command, Refusal::None)) {
    case Refusal::None:
        return true;
    case Refusal::Ignore:
        return false;
    case Refusal::Fail:
        break;
    }
    return std::nullopt;
}

BraskMouseFirmware::ProfilePerformance BraskMouseFirmware::performance(int profile) const
{
    QMutexLocker lock(&m_powerMutex);
    return m_performance.value(profile);
}

QByteArray BraskMouseFirmware::sleepPayload() const
{
    QMutexLocker lock(&m_powerMutex);
    return m_sleepPayload;
}

int BraskMouseFirmware::threshold(quint8 header) const
{
    QMutexLocker lock(&m_powerMutex);
    return m_thresholds.value(header, -1);
}

void BraskMouseFirmware::setRefusal(quint8 command, Refusal refusal)
{
    QMutexLocker lock(&m_powerMutex);
    m_refusals[command] = refusal;
}

} // namespace Emu
