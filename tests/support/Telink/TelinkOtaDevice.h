#pragma once

// A running device with a Telink chip, as its OTA interface shows it: output
// reports with report id 0x05 carrying the chip vendor's over-the-air update
// commands, in the short (33-byte, an ATT Write Command to handle 0x0028) or
// the long (64-byte) report form. A report of another form is refused and
// changes nothing; hidraw hands every report over at the interface's full
// 64 bytes, so a short report arrives zero-padded.
//
//   01 FF          start: the flash takes a new image from record 0
//   records        20 bytes each: index (16 bits LE), 16 image bytes, CRC-16/MODBUS
//                  of those 18 (LE); a record out of order or with a bad CRC
//                  spoils the transfer
//   02 FF L c0 c1  end, never answered: with L the last record taken, the check
//                  bytes right for the report form and an unspoilt transfer, the
//                  device restarts; it comes back with the new release when the
//                  flash holds a valid image for its model (SyntheticImage),
//                  else with the old firmware
//
// Start and data reports are answered with one input report of the form's size,
// id 0x05; bytes 9-10 of it hold the index of the record the device expects next.
//
// Knobs: no reply from the nth OTA request on (0 is the start), a wrong next
// index in the reply to the nth, the device vanishing at the nth, and latency.

#include "firmware/EmulatedFlash.h"
#include "hid/RestartingEndpoint.h"

#include <QList>

#include <optional>

namespace Emu {

class TelinkOtaDevice
{
public:
    static constexpr int kShortReportSize = 33;
    static constexpr int kLongReportSize = 64;
    static constexpr int kInterfaceReportSize = 64;

    struct Options
    {
        bool longReports = false;
        QString model = QStringLiteral("T2");
        quint16 release = 0x0100;
        FakeHid::RestartingEndpoint::Options endpoint{"/dev/hidraw-telink", QStringLiteral("telink"), 0x3151, 0x4060,
                                                      -1, 0xFF02, 0x0001};
    };

    // What the End command carried and whether the device took it.
    struct End
    {
        int lastRecord = 0;
        bool checkBytesValid = false;
        bool accepted = false;
    };

    TelinkOtaDevice(FakeHid::FakeHidBackend& backend, Options options);
    ~TelinkOtaDevice();

    // Knobs: OTA requests count from 0 (the start command).
    void setSilentFromRequest(int n) { m_silentFrom = n; }
    void setWrongIndexAtRequest(int n) { m_wrongIndexAt = n; }
    void setVanishAtRequest(int n) { m_vanishAt = n; }

    const EmulatedFlash& flash() const { return m_flash; }
    // The OTA payloads as the device unwrapped them, in order.
    QList<QByteArray> payloads() const { return m_payloads; }
    int records() const { return m_records; }
    std::optional<End> end() const { return m_end; }
    int refusedReports() const { return m_refused; }
    int restarts() const { return m_endpoint.restarts(); }
    bool present() const { return m_endpoint.present(); }
    const Hid::DeviceInfo& info() const { return m_endpoint.info(); }
    FakeHid::EmulatedInterface* interface() const { return m_endpoint.interface(); }
    // Its restart, which a test may hold.
    FakeHid::RestartingEndpoint& endpoint() { return m_endpoint; }

private:
    QList<QByteArray> onReport(const QByteArray& report);
    std::optional<QByteArray> unwrap(const QByteArray& report) const;
    QByteArray reply(quint16 nextIndex) const;
    void takeRecords(const QByteArray& payload);
    void onEnd(const QByteArray& payload);

    const Options m_options;
    EmulatedFlash m_flash;
    FakeHid::RestartingEndpoint m_endpoint;

    bool m_receiving = false;
    bool m_spoilt = false;
    quint16 m_nextIndex = 0;
    int m_records = 0;
    QList<QByteArray> m_payloads;
    std::optional<End> m_end;
    int m_refused = 0;
    std::optional<int> m_silentFrom;
    std::optional<int> m_wrongIndexAt;
    std::optional<int> m_vanishAt;
};

} // namespace Emu
