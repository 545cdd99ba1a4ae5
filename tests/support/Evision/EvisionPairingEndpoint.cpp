#include "Evision/EvisionPairingEndpoint.h"

#include <QMutexLocker>

namespace Emu {

namespace {
constexpr quint8 kNormalReportId = 0x04;
constexpr quint8 kPairingReportId = 0x08;
constexpr quint8 kPairingModeCommand = 0x01;
constexpr int kNormalCommandSize = 8;
constexpr int kReportSize = 64;

QString hexByte(quint8 byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')); }
} // namespace

EvisionPairingEndpoint::EvisionPairingEndpoint(FakeHid::FakeHidBackend& backend, const QByteArray& path,
                                               const QString& containerId)
    : EmulatedInterface(backend, FakeHid::interfaceInfo(path, 0x1A2C, 0x0E10, 2, 0xFF01, 0x0002), containerId)
{
    node()->setReportIds(0, {kNormalReportId, kPairingReportId}, kReportSize);
}

void EvisionPairingEndpoint::setPaddedEcho(bool padded)
{
    QMutexLocker lock(&deviceMutex());
    m_paddedEcho = padded;
}

QStringList EvisionPairingEndpoint::commands() const
{
    QMutexLocker lock(&deviceMutex());
    return m_commands;
}

bool EvisionPairingEndpoint::pairingModeRequested() const
{
    QMutexLocker lock(&deviceMutex());
    return m_pairingMode;
}

QList<QByteArray> EvisionPairingEndpoint::respond(const QByteArray& report)
{
    QMutexLocker lock(&deviceMutex());
    if (report.size() >= 2 && quint8(report.at(0)) == kPairingReportId) {
        const quint8 command = quint8(report.at(1));
        m_commands << QStringLiteral("EP ") + hexByte(command);
        if (command == kPairingModeCommand)
            m_pairingMode = true;
        return {};
    }
    if (report.size() < kNormalCommandSize || quint8(report.at(0)) != kNormalReportId)
        return {};
    const quint8 command = quint8(report.at(3));
    m_commands << QStringLiteral("N ") + hexByte(command);
    if (command != 0x20 && command != 0x21)
        return {};
    const QByteArray echo = report.left(kNormalCommandSize);
    return {m_paddedEcho ? padded(echo, kReportSize) : echo};
}

QByteArray EvisionPairingEndpoint::corrupt(const QByteArray& reply) const
{
    QByteArray wrong = reply;
    wrong[wrong.size() - 1] = char(quint8(wrong.at(wrong.size() - 1)) ^ 0xFF);
    return wrong;
}

} // namespace Emu
