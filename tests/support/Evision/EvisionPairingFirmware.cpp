#include "Evision/EvisionPairingFirmware.h"

#include <QMutexLocker>

namespace Emu {

namespace {
constexpr quint8 kNormalReportId = 0x04;
constexpr quint8 kPairingReportId = 0x08;
constexpr quint8 kPairingModeCommand = 0x01;
constexpr quint8 kPrepareCommand = 0x20;
constexpr quint8 kStartCommand = 0x21;
constexpr int kNormalCommandSize = 8;
constexpr int kReportSize = 64;

QString hexByte(quint8 byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')); }

// A normal command carries nothing but its byte: a table packet would carry a
// length, an offset, a checksum or its marker.
bool hasNormalCommandForm(const QByteArray& report, bool sharedInterface)
{
    if (report.size() < kNormalCommandSize || quint8(report.at(0)) != kNormalReportId)
        return false;
    if (!sharedInterface)
        return true;
    const quint8 command = quint8(report.at(3));
    if (command != kPrepareCommand && command != kStartCommand)
        return false;
    for (int i : {1, 2, 4, 5, 6, 7}) {
        if (report.at(i) != '\0')
            return false;
    }
    return true;
}
} // namespace

std::optional<QList<QByteArray>> EvisionPairingFirmware::answer(const QByteArray& report, bool sharedInterface)
{
    Listener listener;
    quint8 command = 0;
    QList<QByteArray> replies;
    {
        QMutexLocker lock(&m_mutex);
        if (report.size() >= 2 && quint8(report.at(0)) == kPairingReportId) {
            command = quint8(report.at(1));
            m_commands << QStringLiteral("EP ") + hexByte(command);
            if (command == kPairingModeCommand)
                m_pairingMode = true;
        } else if (hasNormalCommandForm(report, sharedInterface)) {
            command = quint8(report.at(3));
            m_commands << QStringLiteral("N ") + hexByte(command);
            if (command != kPrepareCommand && command != kStartCommand)
                return replies;
            QByteArray echo = report.left(kNormalCommandSize);
            if (m_paddedEcho)
                echo.append(QByteArray(kReportSize - echo.size(), '\0'));
            replies << echo;
        } else {
            return std::nullopt;
        }
        listener = m_listener;
    }
    if (listener)
        listener(command);
    return replies;
}

bool EvisionPairingFirmware::isNormalCommand(const QByteArray& report, quint8 command)
{
    return hasNormalCommandForm(report, true) && quint8(report.at(3)) == command;
}

void EvisionPairingFirmware::setPaddedEcho(bool padded)
{
    QMutexLocker lock(&m_mutex);
    m_paddedEcho = padded;
}

void EvisionPairingFirmware::setListener(Listener listener)
{
    QMutexLocker lock(&m_mutex);
    m_listener = std::move(listener);
}

QStringList EvisionPairingFirmware::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

bool EvisionPairingFirmware::pairingModeRequested() const
{
    QMutexLocker lock(&m_mutex);
    return m_pairingMode;
}

} // namespace Emu
