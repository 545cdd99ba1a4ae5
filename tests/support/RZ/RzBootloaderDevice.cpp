#include "RZ/RzBootloaderDevice.h"

#include <QMutexLocker>

namespace Emu {

RzBootloaderDevice::RzBootloaderDevice(FakeHid::FakeHidBackend& backend, const Hid::DeviceInfo& info,
                                       const QString& containerId, EmulatedFlash& flash,
                                       std::function<void(bool)> restart)
    : EmulatedInterface(backend, info, containerId), m_flash(flash), m_restart(std::move(restart))
{
}

void RzBootloaderDevice::stallAtPiece(int n, int transfers)
{
    QMutexLocker lock(&deviceMutex());
    m_stallAtPiece = n;
    m_stallTransfers = transfers;
    if (n <= m_pieces.size() + 1)
        node()->failNextWrites(transfers);
}

QList<QByteArray> RzBootloaderDevice::pieces() const
{
    QMutexLocker lock(&deviceMutex());
    return m_pieces;
}

QList<std::chrono::microseconds> RzBootloaderDevice::gaps() const
{
    QMutexLocker lock(&deviceMutex());
    QList<std::chrono::microseconds> gaps;
    for (int i = 1; i < m_arrivals.size(); ++i)
        gaps << std::chrono::duration_cast<std::chrono::microseconds>(m_arrivals.at(i) - m_arrivals.at(i - 1));
    return gaps;
}

std::optional<QByteArray> RzBootloaderDevice::closingBlock() const
{
    QMutexLocker lock(&deviceMutex());
    return m_closingBlock;
}

int RzBootloaderDevice::refusedReports() const
{
    QMutexLocker lock(&deviceMutex());
    return m_refused;
}

void RzBootloaderDevice::setFeature(const QByteArray& report)
{
    if (report.size() != kReportSize || report.at(0) != '\0') {
        ++m_refused;
        return;
    }
    if (m_pieces.isEmpty())
        m_flash.erase();
    m_pieces << report.mid(1);
    m_arrivals << std::chrono::steady_clock::now();
    m_flash.program(report.mid(1));
    // The piece after this one is the one that stalls.
    if (m_stallAtPiece && m_pieces.size() + 1 == *m_stallAtPiece)
        node()->failNextWrites(m_stallTransfers);
}

QByteArray RzBootloaderDevice::getFeature(quint8, int)
{
    QByteArray status(kReportSize, '\0');
    if (m_pieces.isEmpty() || m_closingBlock)
        return status; // nothing to close
    m_closingBlock = m_pieces.last();
    const bool boots = m_flash.boot();
    status[1] = boots ? 0x01 : 0x00;
    m_restart(boots);
    return status;
}

} // namespace Emu
