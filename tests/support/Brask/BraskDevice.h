#pragma once

// The gaming brand's device, emulated from its protocol: output reports
// [A0][command][header][payload], input reports [A1][command][data], event
// reports 'P' and 'Q' sent on its own, and the action table (command 0x4A)
// reassembled from its chunks [offset][total][bytes].
//
//   Emu::BraskDevice mouse(fake, "/dev/hidraw4");
//   mouse.setCommandHandler(0x62, [&](const QByteArray& request) -> std::optional<QByteArray> {
//       mouse.notify('P', QByteArray::fromHex("0102"));   // an event overtakes the reply
//       return QByteArray::fromHex("0003");               // reply A1 62 00 03
//   });
//
// A command without a handler is answered with its own bytes after the command
// (an echo). Input reports come at the full report size.

#include "hid/EmulatedInterface.h"

#include <QHash>

#include <optional>

namespace Emu {

class BraskDevice : public FakeHid::EmulatedInterface
{
public:
    ~BraskDevice() override { detach(); }
    struct Options
    {
        int reportSize = 64;
        int actionsHeaderSize = 0; // header bytes in front of [offset][total] in 0x4A chunks
        quint16 vendorId = 0x3554;
        quint16 productId = 0xF500;
        QString containerId = QStringLiteral("brask-device");
        // The catalogued models' configuration interface (B7, B7D: page 0xFFA0, release 0x0103).
        quint16 usagePage = 0xFF02;
        quint16 releaseNumber = 0x0100;
    };

    // One chunk of the action table as received.
    struct ActionsChunk
    {
        int offset = 0;
        int total = 0;
        QByteArray header;
        QByteArray bytes;
    };

    // Reply data after [A1][command] for one output report (given whole); std::nullopt: no reply.
    using Handler = std::function<std::optional<QByteArray>(const QByteArray& request)>;

    BraskDevice(FakeHid::FakeHidBackend& backend, const QByteArray& path, Options options);
    BraskDevice(FakeHid::FakeHidBackend& backend, const QByteArray& path);

    void setCommandHandler(quint8 command, Handler handler);
    // Every output report goes here as well, under the device's lock, before the
    // brand's protocol takes it: another protocol on the same interface, or a
    // part of the device the firmware hands it to (the bootloader entry, an
    // output report of the brand's own); no reply.
    void setOtherReportHandler(std::function<void(const QByteArray& report)> handler);
    int reportSize() const { return m_options.reportSize; }
    // A dongle whose mouse is out of its reach (false): it answers what it
    // answers by itself, its status record and the pairing command, and every
    // other request goes out into the air, neither taken nor answered. In
    // reach by default.
    void setPartnerInReach(bool inReach);
    // An event report [A1][kind][data]; kind 'P' or 'Q'.
    void notify(char kind, const QByteArray& data);

    // The command bytes of every request, in order.
    QList<quint8> commands() const;
    QList<ActionsChunk> actionsChunks() const;
    // Every action table whose chunks arrived up to its total length, oldest first.
    QList<QByteArray> actionTables() const;

protected:
    QList<QByteArray> respond(const QByteArray& report) override;
    QByteArray corrupt(const QByteArray& reply) const override;

private:
    void receiveActionsChunk(const QByteArray& report);

    const Options m_options;
    QHash<quint8, Handler> m_handlers;
    std::function<void(const QByteArray&)> m_otherReportHandler;
    QList<quint8> m_commands;
    QList<ActionsChunk> m_chunks;
    QByteArray m_assembling;
    QList<QByteArray> m_tables;
    bool m_partnerInReach = true;
};

} // namespace Emu
