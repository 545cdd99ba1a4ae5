#include "Brask/BraskMouseFirmware.h"

namespace Emu {

namespace {

constexpr quint8 kStatusCommand = 0x02;
constexpr quint8 kSelectProfileCommand = 0x61;
constexpr quint8 kReadProfileCommand = 0x62;
constexpr quint8 kPairingCommand = 0xFB;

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
    device.setCommandHandler(kPairingCommand, [this](const QByteArray& request) { return onPairingCommand(request); });
    device.setCommandHandler(0x07, [this](const QByteArray& request) { return onLighting(request); });
    device.setCommandHandler(0x48, [this](const QByteArray& request) { return onActionEntry(request); });
    device.setCommandHandler(0x4A, [this](const QByteArray& request) { return onMacroPiece(request); });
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

// ---- pairing

void BraskMouseFirmware::setPairingListener(std::function<void(quint8 mode)> listener)
{
    std::lock_guard<std::mutex> lock(m_pairingListenerMutex);
    m_pairingListener = std::move(listener);
}

std::optional<QByteArray> BraskMouseFirmware::onPairingCommand(const QByteArray& request)
{
    // FB with 02 01 01 sends the device into Nordic's bootloader: no pairing, no
    // answer (the device restarts; BraskDevice's other-report handler sees it).
    if (request.mid(kDataStart, 3) == QByteArray::fromHex("020101"))
        return std::nullopt;
    ++m_pairingCommands;
    if (!m_acknowledgesPairing)
        return std::nullopt;
    {
        std::lock_guard<std::mutex> lock(m_pairingListenerMutex);
        if (m_pairingListener)
            m_pairingListener(m_mode);
    }
    return request.mid(kDataStart);
}

} // namespace Emu
