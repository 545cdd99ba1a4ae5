#include "NXP/NxpBootloaderDevice.h"

#include "firmware/SyntheticImage.h"

#include <QMutexLocker>
#include <QTimer>
#include <QtEndian>

namespace Emu {

namespace {

constexpr quint8 kCommandReport = 1;
constexpr quint8 kDataReport = 2;
constexpr quint8 kResponseReport = 3;
constexpr quint8 kGenericResponseTag = 0xA0;
constexpr quint8 kPropertyResponseTag = 0xA7;
constexpr quint32 kPropertyMaxPacketSize = 11;
constexpr int kFrameSize = 4;

quint16 lengthField(const QByteArray& report)
{
    return qFromLittleEndian<quint16>(report.constData() + 2);
}

} // namespace

NxpBootloaderDevice::NxpBootloaderDevice(FakeHid::FakeHidBackend& backend, Options options)
    : EmulatedInterface(backend, infoOf(options), options.containerId),
      m_info(infoOf(options)),
      m_options(std::move(options)),
      m_flash(m_options.model, m_options.firmwareRelease, SyntheticImage::kVectorTableHead),
      m_reenumerator(backend, m_options.restartGap),
      m_packetSize(m_options.packetSize)
{
    if (m_options.blank)
        m_flash.erase();
    else
        m_writtenEnd = kFlashSize; // the firmware it runs: nothing there is erased
}

NxpBootloaderDevice::~NxpBootloaderDevice()
{
    detach();
}

Hid::DeviceInfo NxpBootloaderDevice::infoOf(const Options& options)
{
    return FakeHid::interfaceInfo(options.path, options.vendorId, options.productId, -1, 0xFF00, 0x0001,
                                  options.release);
}

void NxpBootloaderDevice::setPacketSize(quint32 size)
{
    QMutexLocker lock(&deviceMutex());
    m_packetSize = size;
}

void NxpBootloaderDevice::setStatus(quint8 tag, quint32 status)
{
    QMutexLocker lock(&deviceMutex());
    m_statusFor[tag] = status;
}

void NxpBootloaderDevice::setNoResponse(quint8 tag)
{
    QMutexLocker lock(&deviceMutex());
    m_noResponse.insert(tag);
}

void NxpBootloaderDevice::setDataPhaseStatus(quint32 status)
{
    QMutexLocker lock(&deviceMutex());
    m_dataPhaseStatus = status;
}

void NxpBootloaderDevice::setClosingDelay(std::chrono::milliseconds delay)
{
    QMutexLocker lock(&deviceMutex());
    m_closingDelay = delay;
}

QList<NxpBootloaderDevice::Command> NxpBootloaderDevice::commands() const
{
    QMutexLocker lock(&deviceMutex());
    return m_commands;
}

QList<quint8> NxpBootloaderDevice::tags() const
{
    QMutexLocker lock(&deviceMutex());
    QList<quint8> tags;
    for (const Command& command : m_commands)
        tags << command.tag;
    return tags;
}

QList<int> NxpBootloaderDevice::dataLengths() const
{
    QMutexLocker lock(&deviceMutex());
    return m_dataLengths;
}

int NxpBootloaderDevice::refusedReports() const
{
    QMutexLocker lock(&deviceMutex());
    return m_refused;
}

bool NxpBootloaderDevice::inDataPhase() const
{
    QMutexLocker lock(&deviceMutex());
    return m_receiving;
}

QList<QByteArray> NxpBootloaderDevice::respond(const QByteArray& report)
{
    if (m_left)
        return {};
    if (report.size() != kReportSize || report.at(1) != '\0' || lengthField(report) > kReportSize - kFrameSize) {
        ++m_refused;
        return {};
    }
    switch (quint8(report.at(0))) {
    case kCommandReport:
        return onCommand(report);
    case kDataReport:
        return onData(report);
    default:
        ++m_refused;
        return {};
    }
}

QByteArray NxpBootloaderDevice::corrupt(const QByteArray& reply) const
{
    QByteArray wrong = reply;
    wrong[0] = char(4); // a data report where a response belongs
    return wrong;
}

QByteArray NxpBootloaderDevice::response(quint8 tag, QList<quint32> parameters) const
{
    QByteArray report(kReportSize, '\0');
    report[0] = char(kResponseReport);
    qToLittleEndian(quint16(4 + 4 * parameters.size()), report.data() + 2);
    report[4] = char(tag);
    report[7] = char(parameters.size());
    for (int i = 0; i < parameters.size(); ++i)
        qToLittleEndian(parameters.at(i), report.data() + 8 + 4 * i);
    return report;
}

QByteArray NxpBootloaderDevice::genericResponse(quint32 status, quint8 commandTag) const
{
    return response(kGenericResponseTag, {status, commandTag});
}

QList<QByteArray> NxpBootloaderDevice::onCommand(const QByteArray& report)
{
    Command command;
    command.tag = quint8(report.at(4));
    command.flags = quint8(report.at(5));
    const int count = quint8(report.at(7));
    if (lengthField(report) != 4 + 4 * count) {
        ++m_refused;
        return {};
    }
    for (int i = 0; i < count; ++i)
        command.parameters << qFromLittleEndian<quint32>(report.constData() + 8 + 4 * i);
    m_commands << command;
    m_receiving = false; // a command ends an open data phase

    if (m_noResponse.contains(command.tag))
        return {};
    if (m_statusFor.contains(command.tag))
        return {command.tag == kTagGetProperty ? response(kPropertyResponseTag, {m_statusFor[command.tag], 0})
                                               : genericResponse(m_statusFor[command.tag], command.tag)};
    const auto parameter = [&command](int i) { return command.parameters.value(i); };

    switch (command.tag) {
    case kTagGetProperty:
        if (count < 1)
            return {response(kPropertyResponseTag, {kStatusInvalidArgument, 0})};
        if (parameter(0) != kPropertyMaxPacketSize)
            return {response(kPropertyResponseTag, {kStatusUnknownProperty, 0})};
        return {response(kPropertyResponseTag, {kStatusSuccess, m_packetSize})};
    case kTagErase: {
        if (count < 2 || quint64(parameter(0)) + parameter(1) > kFlashSize || parameter(0) != 0)
            return {genericResponse(kStatusMemoryRangeInvalid, command.tag)};
        m_flash.erase();
        m_erasedEnd = parameter(1);
        m_writtenEnd = 0;
        return {genericResponse(kStatusSuccess, command.tag)};
    }
    case kTagWriteMemory:
        if (count < 2 || parameter(1) == 0 || quint64(parameter(0)) + parameter(1) > kFlashSize)
            return {genericResponse(kStatusMemoryRangeInvalid, command.tag)};
        m_receiving = true;
        m_phaseAddress = parameter(0);
        m_phaseRemaining = parameter(1);
        m_phaseStatus = m_dataPhaseStatus.value_or(kStatusSuccess);
        return {genericResponse(kStatusSuccess, command.tag)};
    case kTagReset:
        // The response goes out first; the restart follows a moment later.
        QMetaObject::invokeMethod(
            &m_context, [this] { QTimer::singleShot(kResetDelay, &m_context, [this] { restart(); }); },
            Qt::QueuedConnection);
        return {genericResponse(kStatusSuccess, command.tag)};
    default:
        return {genericResponse(kStatusUnknownCommand, command.tag)};
    }
}

QList<QByteArray> NxpBootloaderDevice::onData(const QByteArray& report)
{
    const quint32 length = lengthField(report);
    if (!m_receiving || length == 0 || length > m_packetSize || length > m_phaseRemaining) {
        ++m_refused;
        return {};
    }
    m_dataLengths << int(length);
    // Programming turns erased bits only: a byte outside the erased, unwritten range fails.
    const bool writable = m_phaseAddress == m_writtenEnd && m_phaseAddress + length <= m_erasedEnd;
    if (writable && m_phaseStatus == kStatusSuccess) {
        m_flash.program(report.mid(kFrameSize, int(length)));
        m_writtenEnd += length;
    } else if (m_phaseStatus == kStatusSuccess) {
        m_phaseStatus = kStatusFlashCommandFailure;
    }
    m_phaseAddress += length;
    m_phaseRemaining -= length;
    if (m_phaseRemaining > 0)
        return {};
    return closeDataPhase();
}

QList<QByteArray> NxpBootloaderDevice::closeDataPhase()
{
    m_receiving = false;
    const QByteArray closing = genericResponse(m_phaseStatus, kTagWriteMemory);
    if (m_closingDelay.count() == 0)
        return {closing};
    QTimer::singleShot(m_closingDelay, &m_context, [this, closing] { sendInput(closing); });
    return {};
}

void NxpBootloaderDevice::restart()
{
    QMutexLocker lock(&deviceMutex());
    if (m_left)
        return;
    m_left = true;
    const std::optional<quint16> release = m_flash.boot() ? std::optional<quint16>(m_flash.release()) : std::nullopt;
    m_reenumerator.reenumerate(m_options.containerId, [this, release] {
        if (m_options.restarted)
            m_options.restarted(release);
    });
}

} // namespace Emu
