#pragma once

// The key-event reports a chip-vendor keyboard sends by itself on its raw HID
// endpoint, and the event bytes they carry:
//
//   endpoint->pushInput(Emu::EvisionKeyEvents::shortReport(5, EvisionKeyEvents::kPress));   // [id][5][09]
//   endpoint->pushInput(Emu::EvisionKeyEvents::longReport(5, EvisionKeyEvents::kRelease));  // [..][..][..][5][0A][....]

#include <QByteArray>
#include <QtGlobal>

namespace Emu::EvisionKeyEvents {

constexpr quint8 kFnRelease = 0x00;
constexpr quint8 kPress = 0x09;
constexpr quint8 kPressOld = 0x01;
constexpr quint8 kRelease = 0x0A;
constexpr quint8 kReleaseOld = 0x02;
constexpr quint8 kFnPress = 0x04;
constexpr quint8 kTextAction = 0x07;
constexpr quint8 kTextActionWithConfirmation = 0x0C;

// The report id of the raw endpoint's short reports.
constexpr quint8 kReportId = 0x05;

// [report id][key index][event]
inline QByteArray shortReport(quint8 keyIndex, quint8 event)
{
    QByteArray report(3, '\0');
    report[0] = char(kReportId);
    report[1] = char(keyIndex);
    report[2] = char(event);
    return report;
}

// Three bytes the decoder does not read, [key index][event], four more it does not read.
inline QByteArray longReport(quint8 keyIndex, quint8 event)
{
    QByteArray report(9, char(0x5A));
    report[3] = char(keyIndex);
    report[4] = char(event);
    return report;
}

} // namespace Emu::EvisionKeyEvents
