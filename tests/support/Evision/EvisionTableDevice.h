#pragma once

// The chip vendor's table device, emulated from its protocol: one memory per
// table, reached by a read command and a write command; STX/ETX sessions; the
// plain and the checksummed packet; 16- or 24-bit offsets; replies that echo the
// request's header; input reports the device sends on its own.
//
//   Emu::EvisionTableDevice device(fake, "/dev/hidraw1");
//   device.setTable(0x05, QByteArray(128, 'a'));   // preset the mode table
//   ... run the code under test through the real transport ...
//   QCOMPARE(device.table(0x05).mid(10, 57), data);
//   QCOMPARE(device.trace(), (QStringList{"STX", "W 06 10+56", "W 06 66+1", "ETX"}));
//
// Replies: a read answers with the header of the request and the table bytes;
// a write, STX and ETX echo the request's header and payload (STX and ETX with
// 0x00 in byte 7, as the firmware fills that byte there). STX opens the write
// session and ETX closes it; an STX while one is open, or an ETX while none is,
// is refused without an answer. A command without a
// table and without a handler is taken as a write to a table of its own.
//
// Strict by default, as the firmware is: it takes only whole reports of its
// report size, and only the packet form its protocol options prescribe. A
// checksummed device needs a correct checksum; a plain one needs checksum bytes
// 0 and the 0x55 marker in byte 7 (or, where it addresses 24 bits, the offset's
// bits 16-23 there). Requests that the firmware reads in another form are
// listed as form rules, by command and offset. A packet in the wrong form gets
// no reply and changes nothing; refusals() says why. The device publishes its
// report id (0x04) in its interface's report descriptor.

#include "Evision/EvisionPairingFirmware.h"
#include "hid/EmulatedInterface.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace Emu {

class EvisionTableDevice : public FakeHid::EmulatedInterface
{
public:
    ~EvisionTableDevice() override;
    enum class Family { Evision, Vorlan }; // decides the session and table command bytes

    // The form the firmware expects of the requests of one command in an offset
    // range; what a rule leaves open follows the device's options.
    struct FormRule
    {
        quint8 command = 0;
        int offsetFrom = 0;
        int offsetTo = 1 << 24; // exclusive
        std::optional<bool> checksum;
        // Plain form only: byte 7 carries offset bits 16-23 (true) or the 0x55 marker (false).
        std::optional<bool> extendedAddressing;
    };

    struct Options
    {
        Family family = Family::Evision;
        int reportSize = 64;
        bool offsets24 = false;       // a plain packet may carry offset bits 16-23 in byte 7 in place of 0x55
        bool requireChecksum = false; // protocol options: table packets come checksummed
        bool requireSession = false;  // writes outside STX ... ETX are answered but not applied
        bool strict = true;           // refuses reports and packet forms the firmware does not take
        QList<FormRule> formRules;    // the first rule that matches a request applies
        // The trace tells plain writes ("P 06 0+11") from writes in a session ("W 06 0+11").
        bool traceWriteForms = false;
        // Ids of the key-event reports the device sends in its table collection
        // (beside the table packets' 0x04), as its report descriptor declares them.
        QVector<quint8> eventReportIds;
        quint16 vendorId = 0x1A2C;
        quint16 productId = 0x0E01;
        QString containerId = QStringLiteral("evision-device");
        // The interface the device answers on.
        int interfaceNumber = 1;
        quint16 usagePage = 0xFF00;
        quint16 usage = 0x0001;
        quint16 releaseNumber = 0x0100;
        // A wireless dongle: it answers its own commands (the link state 0xAA,
        // the bootloader entry 0xEE, the pairing commands) and carries every
        // other request over the air to the linked keyboard (linkKeyboard).
        bool dongle = false;
    };

    // One packet as the device understood it.
    struct Packet
    {
        quint8 command = 0;
        int length = 0;
        int offset = 0; // as the device's addressing reads it
        quint8 offsetHigh = 0;
        quint16 checksum = 0;
        bool checksumValid = false; // bytes 1-2 hold the sum of bytes 3.. 8+length
        QByteArray payload;         // the length bytes after the header (zeros of padding included)
        bool inSession = false;
    };

    // Reply payload for one request; std::nullopt sends no reply.
    using Handler = std::function<std::optional<QByteArray>(const Packet& request)>;

    // The keyboards with hardware profiles read the per-profile writes of their
    // sleep timers (mode table, 64 * p + 34 to 37) with offset bits 16-23 in
    // byte 7 of the plain form, for each of the first `profiles` blocks.
    static QList<FormRule> sleepTimerFormRules(int profiles);

    EvisionTableDevice(FakeHid::FakeHidBackend& backend, const QByteArray& path, Options options);
    EvisionTableDevice(FakeHid::FakeHidBackend& backend, const QByteArray& path);

    const Options& options() const { return m_options; }
    quint8 stxCommand() const;
    quint8 etxCommand() const;

    // Tables. Both commands reach one memory; either may be absent (0 and 0 is no table).
    void defineTable(std::optional<quint8> readCommand, std::optional<quint8> writeCommand);
    QByteArray table(quint8 command) const;
    void setTable(quint8 command, const QByteArray& bytes);
    void setCommandHandler(quint8 command, Handler handler);
    // Called under the device's lock for every write of that command the device
    // takes, as it takes it; a table write all the same. An empty one stops observing.
    using WriteObserver = std::function<void(const Packet& packet)>;
    void observeWrites(quint8 command, WriteObserver observer);
    // What the dongle-state command (0xAA) reports.
    void setDongleState(const QByteArray& state);
    QByteArray dongleState() const;
    // A dongle's radio link: from now on the keyboard's firmware takes the
    // requests the dongle does not answer itself, as from its cable, and its
    // replies come back cut to the dongle's report size; the link state reads
    // 0xFF. The keyboard then runs in its wireless mode: what it reports by
    // itself (changeOnKeyboard, switchProfileOnKeyboard) goes over the air, out
    // of the dongle's event collection, while the dongle is plugged in, and not
    // out of its cable, which only charges it. Null: the link is down, the
    // state reads 0x00, those requests are lost in the air (no reply) and the
    // keyboard reports on its cable again. Either side may be destroyed first:
    // the link ends with it.
    void linkKeyboard(EvisionTableDevice* keyboard);
    EvisionTableDevice* linkedKeyboard() const;
    // Requests of a dongle that found no keyboard to carry them to.
    int lostInTheAir() const;
    // One report that reached this keyboard over the air, answered as from its
    // cable whether or not the cable is plugged in.
    QList<QByteArray> takeFromRadio(const QByteArray& report);
    // The pairing commands share this interface (as on the catalogue's wireless
    // keyboards and dongles): they reach firmware first. Null: none.
    void hostPairing(EvisionPairingFirmware* firmware);

    // The battery, read with ReadBatteryState (0x1A; 0x9A in the maker's
    // family) as [level][charging][spare]. Full and not charging until set.
    // refuseCommand and refuseNext make the read fail (WrongReply) or go
    // unanswered (NoReply). Battery reads are counted, not traced: they come
    // every few seconds and would crowd the trace of every other table.
    quint8 batteryCommand() const;
    void setBattery(quint8 level, quint8 charging, quint8 spare = 0);
    int batteryReads() const;

    // A report the device sends on its own: [04][0][0][command][length][0][0][0][payload].
    void sendEvent(quint8 command, const QByteArray& payload);

    // The keyboard's key-event interface (the raw endpoint), where it reports
    // changes made with its own keys.
    void attachRawEndpoint(std::shared_ptr<FakeHid::Node> raw);
    // A change made on the keyboard itself (an Fn combination): the bytes land in
    // the mode table at offset, then the raw endpoint, when one is attached,
    // reports the Fn release.
    void changeOnKeyboard(int offset, const QByteArray& bytes);

    // A hardware-profile switch made on the keyboard: the active index in byte 0
    // of the mode table, then the Fn press on the raw endpoint.
    void switchProfileOnKeyboard(int index);

    // The keyboard's own SOCD key combination: byte 62 of the active profile's
    // mode-table block flips between 0 and 1, then the change is reported.
    // Gives the new state.
    bool toggleSOCDOnKeyboard();

    // The key count the keyboard reports in its basic information (table 0x83,
    // byte 5; maker's family).
    void setKeyCount(int count);

    // size bytes of a table's memory from offset, zeros where nothing was written:
    // one block of a per-profile table such as SOCD's 0x64 and 0x46.
    QByteArray tableBlock(quint8 command, int offset, int size) const;

    // The custom-colour block of a hardware profile: 378 bytes at profile * stride.
    QByteArray customColors(int profile, int stride) const;
    // The table that maps custom colours to LED slots, read with 0x9B (maker's family).
    void setIndexTable(const QByteArray& table);

    // The device stops answering a command: the requests arrive, nothing comes
    // back (NoReply) or a reply that answers something else (WrongReply).
    enum class Refusal { None, NoReply, WrongReply };
    void refuseCommand(quint8 command, Refusal refusal);
    // Refuses only the next count requests of the command, then takes them again.
    void refuseNext(quint8 command, int count, Refusal refusal = Refusal::WrongReply);
    // The write packet of the command at position index (0: the next one) meets
    // the fault: a reply lost or wrong in the middle of an upload, or the device
    // unplugged as it arrives.
    void faultWritePacket(quint8 command, int index, FakeHid::Fault fault);

    // Off: table packets leave no trace(), packets() or outputReports() entries,
    // so that an upload of several MiB costs only its memory. On by default.
    void setPacketLog(bool enabled);

    // What happened, in order: "STX", "ETX", "R 05 0+56", "W 06 10+56", "H aa 0+4"
    // (command in hex, offset and length in decimal); "X 06 1+8" is a refused request.
    // With traceWriteForms, a write outside a session is "P 06 10+56".
    // Lost and ignored packets are not in it.
    QStringList trace() const;
    QList<Packet> packets() const;
    void clearTrace();
    bool inSession() const;
    int stxCount() const;
    int etxCount() const;
    // STX sent inside an open session and ETX sent with none open: the
    // firmware keeps its session as it is and answers neither ("X STX", "X ETX"
    // in the trace), so a bracket sent twice costs its sender a time-out.
    int bracketsRefused() const;
    int checksumErrors() const;
    int writesRefusedOutsideSession() const;
    // Packets refused for their size or form, each with the reason, in order.
    QStringList refusals() const;

protected:
    QList<QByteArray> respond(const QByteArray& report) override;
    QByteArray corrupt(const QByteArray& reply) const override;
    // A dongle answers its own commands (link state, bootloader entry, pairing)
    // at once, whatever its keyboard is slow to answer over the air.
    bool answersAtOnce(const QByteArray& report) const override;
    // A write session left open when the device was unplugged ends with its power.
    void pluggedInAgain() override;

private:
    enum class Access { Read, Write };
    struct Route
    {
        int table;
        Access access;
    };

    std::optional<Packet> parse(const QByteArray& report) const;
    // A dongle's request for the keyboard, carried to it (its replies) or lost;
    // std::nullopt for the dongle's own.
    std::optional<QList<QByteArray>> carryOverRadio(const QByteArray& report, const Packet& packet);
    // Applies the refusal knobs of command; None when it is answered.
    Refusal takeRefusal(quint8 command);
    // Why the firmware would refuse this report; empty when it takes it.
    QString formProblem(const QByteArray& report, const Packet& packet, bool session) const;
    const FormRule* ruleFor(quint8 command, int offset) const;
    QByteArray reply(const QByteArray& request, const Packet& packet, quint8 length, const QByteArray& payload,
                     std::optional<quint8> offsetHigh = std::nullopt) const;
    Route routeOf(quint8 command);
    QByteArray& memory(quint8 command);
    void addTrace(const char* kind, const Packet& packet);
    // Bytes changed by the keyboard itself, announced with a key event on the
    // raw endpoint, or through the dongle that carries the keyboard.
    void editModeTable(int offset, const QByteArray& bytes, quint8 event);
    // A keyboard's side of linkKeyboard: the dongle that carries it, or null.
    void setCarrier(EvisionTableDevice* dongle);
    // A dongle whose keyboard is being destroyed: the link is down.
    void forgetKeyboard(const EvisionTableDevice* keyboard);
    // A dongle sends what its linked keyboard reports by itself; false when the
    // dongle is unplugged or carries another keyboard.
    bool reportFromKeyboard(const EvisionTableDevice* keyboard, const QByteArray& report);

    const Options m_options;
    QHash<quint8, Route> m_routes;
    QHash<int, QByteArray> m_tables;
    QHash<quint8, Handler> m_handlers;
    QHash<quint8, WriteObserver> m_writeObservers;
    QByteArray m_dongleState;
    EvisionPairingFirmware* m_pairing = nullptr;
    EvisionTableDevice* m_linked = nullptr;
    EvisionTableDevice* m_carrier = nullptr; // a keyboard's: the dongle it is linked to
    int m_lostInTheAir = 0;
    std::shared_ptr<FakeHid::Node> m_raw;
    QHash<quint8, Refusal> m_refusedCommands;
    QHash<quint8, std::pair<int, Refusal>> m_refuseNext;
    bool m_packetLog = true;
    QStringList m_trace;
    QList<Packet> m_packets;
    int m_nextTable = 0;
    bool m_inSession = false;
    int m_stxCount = 0;
    int m_etxCount = 0;
    int m_bracketsRefused = 0;
    int m_checksumErrors = 0;
    int m_refusedWrites = 0;
    QStringList m_refusals;
    QByteArray m_battery = QByteArray::fromHex("640000");
    int m_batteryReads = 0;
};

} // namespace Emu
