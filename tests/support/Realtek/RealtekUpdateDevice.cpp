#include "Realtek/RealtekUpdateDevice.h"

#include <QtEndian>

namespace Emu {

namespace {

const QByteArray kStart = QByteArray::fromHex("2d00800f00013000100000000004000000");
constexpr char kData = 0x2A;
constexpr char kReply = 0x2C;
constexpr int kHeader = 5;
constexpr quint8 kFirst = 0x80;
constexpr quint8 kMiddle = 0x00;
constexpr quint8 kLast = 0x40;

bool zeroFrom(const QByteArray& report, int offset)
{
    const QByteArray rest = report.mid(offset);
    return rest.count('\0') == rest.size();
}

} // namespace

RealtekUpdateDevice::RealtekUpdateDevice(FakeHid::FakeHidBackend& backend, Options options)
    : m_options(std::move(options)),
      m_flash(m_options.model, m_options.release),
      m_endpoint(
          backend, m_options.endpoint, [this](const QByteArray& report) { return onReport(report); },
          [](const QByteArray& reply) {
              QByteArray wrong = reply;
              wrong[0] = char(wrong.at(0) + 1); // another report id
              return wrong;
          })
{
    m_endpoint.plug(m_flash.release());
}

RealtekUpdateDevice::~RealtekUpdateDevice() = default;

QList<QByteArray> RealtekUpdateDevice::onReport(const QByteArray& report)
{
    if (report.size() != kReportSize) {
        ++m_refused;
        return {};
    }
    if (report.startsWith(kStart) && zeroFrom(report, kStart.size())) {
        ++m_starts;
        m_flash.erase();
        m_open = true;
        m_nextIndex = 0;
        m_lastIndex.reset();
        return {QByteArray(1, kStart.at(0)) + QByteArray(kReportSize - 1, '\0')};
    }
    if (report.at(0) == kData && report.at(2) == 0 && zeroFrom(report, kHeader + kPacketData))
        return onData(report.left(kHeader + kPacketData));
    ++m_refused;
    return {};
}

QList<QByteArray> RealtekUpdateDevice::onData(const QByteArray& packet)
{
    const quint8 flag = quint8(packet.at(1));
    const int index = qFromLittleEndian<quint16>(packet.constData() + 3);
    const bool repeatOfLast = m_lastIndex && index == *m_lastIndex && flag == kLast;
    const bool firstOk = flag != kFirst || index == 0;
    const bool inOrder = index == m_nextIndex && (flag == kFirst || flag == kLast || (flag == kMiddle && index > 0));
    if (!m_open || !firstOk || (!repeatOfLast && !inOrder)) {
        ++m_refused;
        return {};
    }
    const int n = m_data.size();
    m_data.append(packet);
    if (m_vanishAt && n == *m_vanishAt) {
        m_endpoint.interface()->vanish();
        return {};
    }
    if (repeatOfLast) {
        commit();
    } else {
        m_flash.program(packet.mid(kHeader));
        ++m_nextIndex;
        if (flag == kLast)
            m_lastIndex = index;
    }
    if (m_silentFrom && n >= *m_silentFrom)
        return {};
    const int answered = (m_previousIndexAt && n == *m_previousIndexAt) ? index - 1 : index;
    QByteArray reply(kReportSize, '\0');
    reply[0] = kReply;
    qToLittleEndian(quint16(answered), reply.data() + 1);
    return {reply};
}

void RealtekUpdateDevice::commit()
{
    m_committed = true;
    m_open = false;
    m_flash.boot(); // an image that does not check out leaves the old firmware running
    m_endpoint.restartSoon([this] { return m_flash.release(); });
}

} // namespace Emu
