#pragma once

// The pairing commands of a chip-vendor dongle or wireless keyboard, as its
// firmware takes them, apart from the HID interface that carries them: an
// EvisionPairingEndpoint has an interface of its own, while an
// EvisionTableDevice can host the commands on its configuration interface, as
// the catalogue's keyboards and dongles do.
//
//   [0x08][command]               goes to the radio, never answered
//   [04 00 00 cmd 00 00 00 00]    0x20 or 0x21: answered with exactly those 8 bytes
//
// Every command taken is reported to the listener (the radio between a keyboard
// and its dongle).

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <functional>
#include <optional>

namespace Emu {

class EvisionPairingFirmware
{
public:
    using Listener = std::function<void(quint8 command)>;

    // The replies to a pairing report; std::nullopt when the report is not one.
    // A normal command other than 0x20 and 0x21 is taken and left unanswered,
    // unless the commands share their interface with the table protocol.
    std::optional<QList<QByteArray>> answer(const QByteArray& report, bool sharedInterface = false);

    // Whether an output report is the normal command of that byte (for fault matchers).
    static bool isNormalCommand(const QByteArray& report, quint8 command);

    // Echo padded to the report size (a firmware that would break the exact-echo rule).
    void setPaddedEcho(bool padded);
    void setListener(Listener listener);
    // Commands as received: "EP 01" for the pairing-endpoint form, "N 20" for the normal form.
    QStringList commands() const;
    bool pairingModeRequested() const;

private:
    mutable QMutex m_mutex;
    bool m_paddedEcho = false;
    bool m_pairingMode = false;
    QStringList m_commands;
    Listener m_listener;
};

} // namespace Emu
