#include "Brask/BraskPairingRadio.h"

namespace Emu {

BraskPairingRadio::BraskPairingRadio(BraskMouseFirmware& mouse, BraskMouseFirmware& dongle)
    : m_mouse(mouse), m_dongle(dongle)
{
    m_mouse.setPairingListener([this](quint8 mode) { onMouseAcknowledged(mode); });
    m_dongle.setPairingListener([this](quint8) { onDongleAcknowledged(); });
}

BraskPairingRadio::~BraskPairingRadio()
{
    m_mouse.setPairingListener({});
    m_dongle.setPairingListener({});
}

bool BraskPairingRadio::isLinked() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_linked;
}

QStringList BraskPairingRadio::acknowledgements() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_acknowledgements;
}

void BraskPairingRadio::unlink()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_linked = false;
    }
    m_dongle.setMode(BraskMouseFirmware::kUsb);
    m_dongle.reportConnection(false);
}

void BraskPairingRadio::onMouseAcknowledged(quint8 mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_acknowledgements << QStringLiteral("mouse");
    // Only the mouse's own radio can listen for a dongle; the cable and Bluetooth cannot.
    m_mouseListening = mode == BraskMouseFirmware::kWifi;
}

void BraskPairingRadio::onDongleAcknowledged()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_acknowledgements << QStringLiteral("dongle");
        if (!m_mouseListening)
            return;
        m_mouseListening = false;
        m_linked = true;
    }
    m_dongle.setMode(BraskMouseFirmware::kWifi);
    m_dongle.reportConnection(true);
}

} // namespace Emu
