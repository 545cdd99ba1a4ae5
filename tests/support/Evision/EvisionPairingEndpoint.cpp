#include "Evision/EvisionPairingEndpoint.h"

namespace Emu {

namespace {
constexpr quint8 kNormalReportId = 0x04;
constexpr quint8 kPairingReportId = 0x08;
constexpr int kReportSize = 64;
} // namespace

EvisionPairingEndpoint::EvisionPairingEndpoint(FakeHid::FakeHidBackend& backend, const QByteArray& path,
                                               const QString& containerId)
    : EmulatedInterface(backend, FakeHid::interfaceInfo(path, 0x1A2C, 0x0E10, 2, 0xFF01, 0x0002), containerId)
{
    node()->setReportIds(0, {kNormalReportId, kPairingReportId}, kReportSize);
}

void EvisionPairingEndpoint::setPaddedEcho(bool padded) { m_firmware.setPaddedEcho(padded); }

QStringList EvisionPairingEndpoint::commands() const { return m_firmware.commands(); }

bool EvisionPairingEndpoint::pairingModeRequested() const { return m_firmware.pairingModeRequested(); }

QList<QByteArray> EvisionPairingEndpoint::respond(const QByteArray& report)
{
    return m_firmware.answer(report).value_or(QList<QByteArray>());
}

QByteArray EvisionPairingEndpoint::corrupt(const QByteArray& reply) const
{
    QByteArray wrong = reply;
    wrong[wrong.size() - 1] = char(quint8(wrong.at(wrong.size() - 1)) ^ 0xFF);
    return wrong;
}

} // namespace Emu
