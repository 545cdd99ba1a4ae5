#include "Nordic/NordicDfuDevice.h"

#include "common/Checksums.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

namespace Emu {

namespace {

constexpr int kStartTimeoutMs = 10000;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

NordicDfuDevice::NordicDfuDevice(Options options)
{
    if (!m_dir.isValid())
        return;
    const QString devicePath = m_dir.filePath(QStringLiteral("device"));
    const QString hostLink = m_dir.filePath(QStringLiteral("host"));
    m_line.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_line.start(QStringLiteral("socat"), {QStringLiteral("pty,rawer,link=") + devicePath,
                                           QStringLiteral("pty,rawer,link=") + hostLink});
    if (!m_line.waitForStarted(kStartTimeoutMs))
        return;
    const QDeadlineTimer deadline(kStartTimeoutMs);
    while (!(QFileInfo::exists(devicePath) && QFileInfo::exists(hostLink)) && !deadline.hasExpired())
        QThread::msleep(10);
    m_hostPath = QFileInfo(hostLink).symLinkTarget();
    if (m_hostPath.isEmpty())
        return;

    QStringList arguments{QStringLiteral("--port"), devicePath,
                          QStringLiteral("--mtu"), QString::number(options.mtu),
                          QStringLiteral("--command-max"), QString::number(options.commandMaxSize),
                          QStringLiteral("--data-max"), QString::number(options.dataMaxSize)};
    if (!options.heldInit.isEmpty()) {
        const QString path = m_dir.filePath(QStringLiteral("held.dat"));
        writeFile(path, options.heldInit);
        arguments << QStringLiteral("--held-init") << path;
    }
    if (!options.heldData.isEmpty()) {
        const QString path = m_dir.filePath(QStringLiteral("held.bin"));
        writeFile(path, options.heldData);
        arguments << QStringLiteral("--held-data") << path;
    }
    if (options.corruptHeld)
        arguments << QStringLiteral("--corrupt-held");
    for (auto error = options.errors.cbegin(); error != options.errors.cend(); ++error)
        arguments << QStringLiteral("--error")
                  << QStringLiteral("%1=%2").arg(error.key(), 2, 16, QLatin1Char('0')).arg(error.value(), 2, 16, QLatin1Char('0'));
    for (const quint8 opcode : options.silent)
        arguments << QStringLiteral("--silent") << QString::number(opcode, 16);
    if (options.badCrcAt >= 0)
        arguments << QStringLiteral("--bad-crc-at") << QString::number(options.badCrcAt);
    if (options.dieAfter >= 0)
        arguments << QStringLiteral("--die-after") << QString::number(options.dieAfter);

    // A device that restarts or vanishes takes its serial port with it.
    QObject::connect(&m_device, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), &m_line,
                     [this] { m_line.terminate(); });
    m_device.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_device.start(QStringLiteral(ZEL_NORDIC_DFU_DEVICE), arguments);
    if (!m_device.waitForStarted(kStartTimeoutMs))
        return;
    while (!m_output.contains(QStringLiteral("ready")) && m_device.waitForReadyRead(kStartTimeoutMs))
        readOutput();
    m_ready = m_output.contains(QStringLiteral("ready"));
}

NordicDfuDevice::~NordicDfuDevice()
{
    for (QProcess* process : {&m_device, &m_line}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
}

void NordicDfuDevice::readOutput()
{
    while (m_device.canReadLine())
        m_output << QString::fromLatin1(m_device.readLine()).trimmed();
    if (m_device.state() == QProcess::NotRunning) {
        const QByteArray rest = m_device.readAll();
        for (const QByteArray& line : rest.split('\n')) {
            if (!line.trimmed().isEmpty())
                m_output << QString::fromLatin1(line).trimmed();
        }
    }
}

QStringList NordicDfuDevice::requests()
{
    readOutput();
    QStringList requests;
    for (const QString& line : qAsConst(m_output)) {
        if (line.startsWith(QLatin1String("rx ")))
            requests << line.mid(3);
    }
    return requests;
}

std::optional<quint16> NordicDfuDevice::activatedVersion()
{
    readOutput();
    for (const QString& line : qAsConst(m_output)) {
        if (line.startsWith(QLatin1String("activated ")))
            return quint16(line.mid(10).toUInt(nullptr, 16));
    }
    return std::nullopt;
}

bool NordicDfuDevice::hasEnded()
{
    readOutput();
    return m_device.state() == QProcess::NotRunning;
}

QByteArray NordicDfuDevice::initPacket(const QByteArray& firmware, quint16 version, int size)
{
    QByteArray packet("ZNDI");
    char field[4];
    qToLittleEndian<quint16>(version, field);
    packet.append(field, 2);
    qToLittleEndian<quint32>(quint32(firmware.size()), field);
    packet.append(field, 4);
    qToLittleEndian<quint32>(crc32(firmware), field);
    packet.append(field, 4);
    packet.append(QByteArray(qMax(0, size - packet.size()), '\0'));
    return packet;
}

} // namespace Emu
