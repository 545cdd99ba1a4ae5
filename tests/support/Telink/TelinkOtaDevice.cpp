#include "Telink/TelinkOtaDevice.h"

#include <QtEndian>

#include <array>

namespace Emu {

namespace {

constexpr char kReportId = 0x05;
constexpr int kRecordSize = 20;
constexpr int kRecordData = 16;
constexpr int kShortPayloadAt = 9;
constexpr int kLongPayloadAt = 4;
constexpr int kMaxShortPayload = 24;
constexpr int kMaxLongPayload = 60;

// CRC-16/MODBUS, table-driven (reflected 0xA001, initial 0xFFFF).
quint16 modbusCrc(const QByteArray& data)
{
    static const std::array<quint16, 256> table = [] {
        std::array<quint16, 256> entries{};
        for (int n = 0; n < 256; ++n) {
            quint16 value = quint16(n);
            for (int bit = 0; bit < 8; ++bit)
                value = quint16((value >> 1) ^ ((value & 1) ? 0xA001 : 0));
            entries[std::size_t(n)] = value;
        }
        return entries;
    }();
    quint16 crc = 0xFFFF;
    for (const char byte : data)
        crc = quint16((crc >> 8) ^ table[(crc ^ quint8(byte)) & 0xFF]);
    return crc;
}

quint16 le16(const QByteArray& data, int offset)
{
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

bool allZero(const QByteArray& data)
{
    return data.count('\0') == data.size();
}

} // namespace

TelinkOtaDevice::TelinkOtaDevice(FakeHid::FakeHidBackend& backend, Options options)
    : m_options(std::move(options)),
      m_flash(m_options.model, m_options.release),
      m_endpoint(
          backend, m_options.endpoint, [this](const QByteArray& report) { return onReport(report); },
          [](const QByteArray& reply) {
              QByteArray wrong = reply;
              wrong[kShortPayloadAt] = char(wrong.at(kShortPayloadAt) + 1); // another next index
              return wrong;
          })
{
    m_endpoint.plug(m_flash.release());
}

TelinkOtaDevice::~TelinkOtaDevice() = default;

std::optional<QByteArray> TelinkOtaDevice::unwrap(const QByteArray& report) const
{
    if (report.size() != kInterfaceReportSize || report.at(0) != kReportId)
        return std::nullopt;
    if (m_options.longReports) {
        const int n = le16(report, 2);
        if (report.at(1) != 0x02 || n > kMaxLongPayload || !allZero(report.mid(kLongPayloadAt + n)))
            return std::nullopt;
        return report.mid(kLongPayloadAt, n);
    }
    // 05 <n+9> 01 <n+7> <n+3> 04 52 28 00 <payload>: an ATT Write Command to handle 0x0028.
    const int n = quint8(report.at(1)) - kShortPayloadAt;
    static const QByteArray attWrite = QByteArray::fromHex("04522800");
    if (n < 0 || n > kMaxShortPayload || report.at(2) != 0x01 || quint8(report.at(3)) != n + 7
        || quint8(report.at(4)) != n + 3 || report.mid(5, 4) != attWrite
        || !allZero(report.mid(kShortPayloadAt + n)))
        return std::nullopt;
    return report.mid(kShortPayloadAt, n);
}

QByteArray TelinkOtaDevice::reply(quint16 nextIndex) const
{
    // A notification of the OTA characteristic, the expected record index at bytes 9-10.
    QByteArray report(m_options.longReports ? kLongReportSize : kShortReportSize, '\0');
    report[0] = kReportId;
    report[1] = char(kShortPayloadAt + 2);
    report[2] = 0x02;
    qToLittleEndian(nextIndex, report.data() + kShortPayloadAt);
    return report;
}

QList<QByteArray> TelinkOtaDevice::onReport(const QByteArray& report)
{
    const std::optional<QByteArray> payload = unwrap(report);
    if (!payload) {
        ++m_refused;
        return {};
    }
    const int request = m_payloads.size();
    m_payloads.append(*payload);
    if (m_vanishAt && request == *m_vanishAt) {
        m_endpoint.interface()->vanish();
        return {};
    }

    const quint16 command = payload->size() >= 2 ? le16(*payload, 0) : 0;
    if (payload->size() == 2 && command == 0xFF01) {
        m_flash.erase();
        m_receiving = true;
        m_spoilt = false;
        m_nextIndex = 0;
        m_records = 0;
        m_end.reset();
    } else if (payload->size() == 6 && command == 0xFF02) {
        onEnd(*payload);
        return {};
    } else if (m_receiving && !payload->isEmpty() && payload->size() % kRecordSize == 0) {
        takeRecords(*payload);
    } else {
        return {}; // not an OTA command this device knows
    }
    if (m_silentFrom && request >= *m_silentFrom)
        return {};
    const bool wrongIndex = m_wrongIndexAt && request == *m_wrongIndexAt;
    return {reply(quint16(m_nextIndex - (wrongIndex ? 1 : 0)))};
}

void TelinkOtaDevice::takeRecords(const QByteArray& payload)
{
    for (int at = 0; at < payload.size(); at += kRecordSize) {
        const QByteArray record = payload.mid(at, kRecordSize);
        const quint16 index = le16(record, 0);
        if (index != m_nextIndex || modbusCrc(record.left(18)) != le16(record, 18)) {
            m_spoilt = true;
            continue;
        }
        m_flash.program(record.mid(2, kRecordData));
        ++m_nextIndex;
        ++m_records;
    }
}

void TelinkOtaDevice::onEnd(const QByteArray& payload)
{
    const quint16 last = le16(payload, 2);
    const auto low = quint8(last & 0xFF);
    const auto high = quint8(last >> 8);
    const quint8 check0 = m_options.longReports ? quint8(-low) : quint8(0xFF - low);
    End end;
    end.lastRecord = last;
    end.checkBytesValid = quint8(payload.at(4)) == check0 && quint8(payload.at(5)) == quint8(0xFF - high);
    end.accepted = m_receiving && !m_spoilt && end.checkBytesValid && m_records > 0 && last == quint16(m_nextIndex - 1);
    m_end = end;
    m_receiving = false;
    if (!end.accepted)
        return;
    m_flash.boot(); // an image that does not check out leaves the old firmware running
    m_endpoint.restartSoon([this] { return m_flash.release(); });
}

} // namespace Emu
