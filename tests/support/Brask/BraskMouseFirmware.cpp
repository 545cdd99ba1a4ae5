#include "Brask/BraskMouseFirmware.h"

namespace Emu {

namespace {

constexpr quint8 kStatusCommand = 0x02;
constexpr quint8 kSelectProfileCommand = 0x61;
constexpr quint8 kReadProfileCommand = 0x62;

// Positions in the whole input report [A1][command][data...].
constexpr int kBatteryByte = 22;
constexpr int kModeByte = 25;
constexpr int kProfileIndexByte = 5;
constexpr int kDataStart = 2;

} // namespace

BraskMouseFirmware::BraskMouseFirmware(BraskDevice& device, int profilesCount)
    : m_device(device), m_profilesCount(profilesCount)
{
    device.setCommandHandler(kStatusCommand, [this](const QByteArray&) -> std::optional<QByteArray> {
        QByteArray data(kModeByte + 1 - kDataStart, '\0');
        data[kBatteryByte - kDataStart] = char(m_battery.load());
        data[kModeByte - kDataStart] = char(m_mode.load());
        return data.left(m_device.reportSize() - kDataStart);
    });
    device.setCommandHandler(kSelectProfileCommand, [this](const QByteArray& request) -> std::optional<QByteArray> {
        ++m_selects;
        if (m_acceptsSelect && request.size() > kProfileIndexByte)
            m_activeProfile = quint8(request.at(kProfileIndexByte));
        return request.mid(kDataStart);
    });
    device.setCommandHandler(kReadProfileCommand, [this](const QByteArray& request) -> std::optional<QByteArray> {
        QByteArray data = request.mid(kDataStart, kProfileIndexByte - kDataStart);
        data.append(char(m_activeProfile.load()));
        return data;
    });
    installPowerHandlers();
}

void BraskMouseFirmware::switchProfileOnDevice(int index)
{
    m_activeProfile = index;
    m_device.notify('P', QByteArray::fromHex("0001"));
}

void BraskMouseFirmware::reportConnection(bool connected)
{
    m_device.notify('P', QByteArray(1, char(connected ? 1 : 0)) + QByteArray(1, '\0'));
}

} // namespace Emu
