#include "WCH/WchBootloaderDevice.h"

#include <QMutexLocker>

namespace Emu {

namespace {

constexpr int kMaxBlock = 32;
constexpr int kDataOffset = 5;

bool zerosFrom(const QByteArray& report, int offset)
{
    for (int i = offset; i < report.size(); ++i) {
        if (report.at(i) != '\0')
            return false;
    }
    return true;
}

int addressOf(const QByteArray& report)
{
    return quint8(report.at(3)) | (quint8(report.at(4)) << 8);
}

// The fixed fields of the commands without data.
bool fixedFields(const QByteArray& report, quint8 b2, quint8 b3, quint8 b4)
{
    return quint8(report.at(2)) == b2 && quint8(report.at(3)) == b3 && quint8(report.at(4)) == b4
           && zerosFrom(report, kDataOffset);
}

} // namespace

WchBootloaderDevice::WchBootloaderDevice(FakeHid::FakeHidBackend& backend, const Hid::DeviceInfo& info,
                                         const QString& containerId, EmulatedFlash& flash,
                                         std::function<void(bool)> restart)
    : EmulatedInterface(backend, info, containerId), m_flash(flash), m_restart(std::move(restart))
{
}

WchBootloaderDevice::Matcher WchBootloaderDevice::isCommand(quint8 code, std::optional<int> address)
{
    return [code, address](const QByteArray& report) {
        return report.size() == kReportSize && quint8(report.at(1)) == code
               && (!address || addressOf(report) == *address);
    };
}

QList<quint8> WchBootloaderDevice::commands() const
{
    QMutexLocker lock(&deviceMutex());
    return m_commands;
}

int WchBootloaderDevice::refusedReports() const
{
    QMutexLocker lock(&deviceMutex());
    return m_refused;
}

int WchBootloaderDevice::verifyMismatches() const
{
    QMutexLocker lock(&deviceMutex());
    return m_verifyMismatches;
}

bool WchBootloaderDevice::committed() const
{
    QMutexLocker lock(&deviceMutex());
    return m_committed;
}

QByteArray WchBootloaderDevice::reply(quint8 code, quint8 status) const
{
    QByteArray report(kReportSize, '\0');
    report[0] = char(code);
    report[1] = char(status);
    return report;
}

QByteArray WchBootloaderDevice::corrupt(const QByteArray& reply) const
{
    QByteArray wrong = reply;
    wrong[1] = char(0xEE);
    return wrong;
}

QList<QByteArray> WchBootloaderDevice::respond(const QByteArray& report)
{
    if (report.size() != kReportSize || report.at(0) != '\0') {
        ++m_refused;
        return {};
    }
    const quint8 code = quint8(report.at(1));
    const int n = quint8(report.at(2));
    const bool blockForm = n >= 1 && n <= kMaxBlock && zerosFrom(report, kDataOffset + n);
    switch (code) {
    case kWriteBlock:
        if (!blockForm)
            break;
        m_commands << code;
        m_flash.programAt(addressOf(report), report.mid(kDataOffset, n));
        m_committed = false;
        return {reply(code)};
    case kVerifyBlock: {
        if (!blockForm)
            break;
        m_commands << code;
        const bool matches = m_flash.read(addressOf(report), n) == report.mid(kDataOffset, n);
        if (!matches)
            ++m_verifyMismatches;
        return {reply(code, matches ? 0x00 : 0x01)};
    }
    case kErase:
        if (!fixedFields(report, 0x02, 0x00, 0x00))
            break;
        m_commands << code;
        m_flash.erase();
        m_committed = false;
        m_verifyMismatches = 0;
        return {reply(code)};
    case kCommit:
        if (!fixedFields(report, 0x02, 0x00, 0x00))
            break;
        m_commands << code;
        m_committed = true;
        return {reply(code)};
    case kReset:
        if (!fixedFields(report, 0x01, 0x01, 0x00))
            break;
        m_commands << code;
        m_restart(m_committed && m_verifyMismatches == 0 && m_flash.boot());
        return {};
    default:
        break;
    }
    ++m_refused;
    return {};
}

} // namespace Emu
