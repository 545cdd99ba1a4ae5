// The chip-vendor emulators at the report level: what later tests rely on.

#include "Evision/EvisionPairingEndpoint.h"
#include "Evision/EvisionTableDevice.h"
#include "hid/ReportProbe.h"

#include <QTest>

using namespace std::chrono_literals;
using Emu::EvisionTableDevice;
using FakeHid::Fault;
using FakeHid::ReportProbe;

Q_DECLARE_METATYPE(QList<Emu::EvisionTableDevice::FormRule>)

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
const QByteArray kPath = "/dev/hidraw-table";

// A header as the protocol lays it out: [04][sum lo][sum hi][cmd][len][off lo][off mid][byte 7].
QByteArray header(quint8 command, quint8 length, int offset, quint8 byte7 = 0x55)
{
    QByteArray h(8, '\0');
    h[0] = 0x04;
    h[3] = char(command);
    h[4] = char(length);
    h[5] = char(offset & 0xFF);
    h[6] = char((offset >> 8) & 0xFF);
    h[7] = char(byte7);
    return h;
}
} // namespace

class tst_EvisionEmulators : public QObject
{
    Q_OBJECT

private slots:
    void readAnswersWithTableBytes()
    {
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice device(fake, kPath);
        QByteArray table(200, '\0');
        for (int i = 0; i < table.size(); ++i)
            table[i] = char(i);
        device.setTable(0x05, table);
        ReportProbe probe(kPath);

        const QByteArray reply = probe.exchange(header(0x05, 56, 100));
        QCOMPARE(reply.size(), 64);
        QCOMPARE(reply.left(8), header(0x05, 56, 100));
        QCOMPARE(reply.mid(8, 56), table.mid(100, 56));
        // Beyond the table's end the device reads zeros.
        QCOMPARE(probe.exchange(header(0x05, 4, 198)).mid(8, 4), hex("c6c70000"));
        QCOMPARE(device.trace(), (QStringList{"R 05 100+56", "R 05 198+4"}));
    }

    void writeLandsInTheTableItsReadCommandReaches()
    {
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice device(fake, kPath);
        ReportProbe probe(kPath);

        const QByteArray reply = probe.exchange(header(0x06, 3, 10) + hex("AABBCC"));
        QCOMPARE(reply.left(11), header(0x06, 3, 10) + hex("AABBCC"));
        QCOMPARE(device.table(0x05), QByteArray(10, '\0') + hex("AABBCC"));
        QCOMPARE(device.table(0x06), device.table(0x05));
        // Key mappings are a table of their own.
        QVERIFY(device.table(0x08).isEmpty());
        // A command the device has no table for keeps what it is sent.
        probe.exchange(header(0x32, 2, 0) + hex("0102"));
        QCOMPARE(device.table(0x32), hex("0102"));
    }

    void checksums()
    {
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice::Options options;
        options.requireChecksum = true;
        EvisionTableDevice device(fake, kPath, options);
        ReportProbe probe(kPath);

        // 04 AE 01 06 02 40 00 01 AA BB: sum of bytes 3.. is 0x01AE.
        const QByteArray good = hex("04AE010602400001AABB");
        const QByteArray reply = probe.exchange(good);
        QCOMPARE(reply.left(10), good);
        QVERIFY(device.packets().at(0).checksumValid);

        const QByteArray plain = hex("0400000602400001AABB");
        QCOMPARE(probe.exchange(plain), QByteArray());
        QCOMPARE(device.checksumErrors(), 1);
        // A read is summed over its header only: 04 3D 00 05 38 00 00 00.
        QCOMPARE(probe.exchange(hex("043D000538000000")).left(8), hex("043D000538000000"));
    }

    void offsets_data()
    {
        QTest::addColumn<bool>("offsets24");
        QTest::addColumn<int>("byte7");
        QTest::addColumn<int>("landsAt");
        QTest::newRow("16-bit device, marker") << false << 0x55 << 0x0040;
        QTest::newRow("24-bit device, marker") << true << 0x55 << 0x0040;
        QTest::newRow("24-bit device, high bits") << true << 0x01 << 0x10040;
    }
    void offsets()
    {
        QFETCH(bool, offsets24);
        QFETCH(int, byte7);
        QFETCH(int, landsAt);
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice::Options options;
        options.offsets24 = offsets24;
        EvisionTableDevice device(fake, kPath, options);
        ReportProbe probe(kPath);
        probe.exchange(header(0x06, 2, 0x10040, quint8(byte7)) + hex("AABB"));
        QCOMPARE(device.table(0x06).mid(landsAt), hex("AABB"));
        QCOMPARE(device.packets().at(0).offset, landsAt);
    }

    // The firmware takes only whole reports in the form its protocol options
    // and form rules prescribe; anything else gets no reply and changes nothing.
    void refusesWrongPacketForms_data()
    {
        using Rule = EvisionTableDevice::FormRule;
        QTest::addColumn<bool>("checksummedDevice");
        QTest::addColumn<QList<Rule>>("rules");
        QTest::addColumn<QByteArray>("packet");
        QTest::addColumn<int>("reportSize");
        QTest::addColumn<QString>("refusal"); // empty: answered

        // A write of AABB at 0x40: 04 AD 01 06 02 40 00 00 AA BB is its checksummed form.
        const QByteArray plain = header(0x06, 2, 0x40) + hex("AABB");
        const QByteArray checksummed = hex("04AD010602400000AABB");
        const QByteArray extended = header(0x06, 2, 0x40, 0x00) + hex("AABB");
        const QList<Rule> none;
        QTest::newRow("plain device, plain") << false << none << plain << 64 << QString();
        QTest::newRow("plain device, checksummed") << false << none << checksummed << 64 << "the plain form expected";
        QTest::newRow("plain device, extension flag") << false << none << extended << 64 << "not the 0x55 marker";
        QTest::newRow("checksummed device, checksummed") << true << none << checksummed << 64 << QString();
        QTest::newRow("checksummed device, plain") << true << none << plain << 64 << "the checksummed form expected";
        QTest::newRow("wrong checksum") << true << none << hex("04AF010602400000AABB") << 64 << "a wrong checksum";
        QTest::newRow("short report") << false << none << plain << 10 << "a report of 10 bytes, not 64";
        QTest::newRow("session packet in the plain form") << true << none << header(0x01, 0, 0) << 64 << QString();

        const QList<Rule> forcedRead{{0x05, 0, 64, true, {}}};
        QTest::newRow("forced checksum, checksummed read")
            << false << forcedRead << hex("043D000538000000") << 64 << QString();
        QTest::newRow("forced checksum, plain read")
            << false << forcedRead << header(0x05, 56, 0) << 64 << "the checksummed form expected";
        QTest::newRow("forced checksum, outside the rule's range")
            << false << forcedRead << header(0x05, 56, 64) << 64 << QString();
        const QList<Rule> extendedWrites{{0x06, 0, 1 << 24, {}, true}};
        QTest::newRow("extension expected, given") << false << extendedWrites << extended << 64 << QString();
        QTest::newRow("extension expected, marker") << false << extendedWrites << plain << 64 << "offset bits 16-23 expected";
    }

    void refusesWrongPacketForms()
    {
        QFETCH(bool, checksummedDevice);
        QFETCH(QList<EvisionTableDevice::FormRule>, rules);
        QFETCH(QByteArray, packet);
        QFETCH(int, reportSize);
        QFETCH(QString, refusal);
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice::Options options;
        options.requireChecksum = checksummedDevice;
        options.formRules = rules;
        EvisionTableDevice device(fake, kPath, options);
        ReportProbe probe(kPath, reportSize);

        const QByteArray reply = probe.exchange(packet, 50);
        if (refusal.isEmpty()) {
            QCOMPARE(reply.left(4), packet.left(4));
            QVERIFY(device.refusals().isEmpty());
            return;
        }
        QCOMPARE(reply, QByteArray());
        QCOMPARE(device.refusals().size(), 1);
        QVERIFY2(device.refusals().constFirst().contains(refusal), qPrintable(device.refusals().constFirst()));
        QVERIFY(device.table(0x06).isEmpty() && device.packets().isEmpty());

        // Without strictness the same device takes it.
        FakeHid::FakeHidBackend lenientFake;
        options.strict = false;
        options.requireChecksum = false;
        EvisionTableDevice lenient(lenientFake, kPath, options);
        ReportProbe lenientProbe(kPath, reportSize);
        QVERIFY(!lenientProbe.exchange(packet, 50).isEmpty());
    }

    void sessions()
    {
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice::Options options;
        options.requireSession = true;
        options.family = EvisionTableDevice::Family::Vorlan;
        EvisionTableDevice device(fake, kPath, options);
        ReportProbe probe(kPath);

        probe.exchange(header(0x06, 1, 0) + hex("11"));
        QCOMPARE(device.writesRefusedOutsideSession(), 1);
        QVERIFY(device.table(0x06).isEmpty());

        // The session replies carry 0x00 in byte 7, whatever the request held.
        QCOMPARE(probe.exchange(header(0x81, 0, 0)).left(8), header(0x81, 0, 0, 0x00));
        QVERIFY(device.inSession());
        probe.exchange(header(0x06, 1, 0) + hex("22"));
        QVERIFY(device.packets().last().inSession);
        probe.exchange(header(0x82, 0, 0));
        QVERIFY(!device.inSession());
        QCOMPARE(device.table(0x06), hex("22"));
        QCOMPARE(device.trace(), (QStringList{"W 06 0+1", "STX", "W 06 0+1", "ETX"}));
        QCOMPARE(device.stxCount(), 1);
        QCOMPARE(device.etxCount(), 1);
    }

    void dongleStateAndHandlers()
    {
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice device(fake, kPath);
        device.setDongleState(hex("0102030405"));
        device.setCommandHandler(0x1A, [](const EvisionTableDevice::Packet& request) -> std::optional<QByteArray> {
            if (request.offset == 1)
                return std::nullopt;
            return hex("64");
        });
        ReportProbe probe(kPath);

        // Bytes 4 and 7 of a dongle-state reply carry no length and no offset.
        const QByteArray state = probe.exchange(header(0xAA, 5, 0));
        QCOMPARE(state.left(13), hex("040000AA00000001") + hex("0102030405"));
        QCOMPARE(probe.exchange(header(0x1A, 1, 0)).left(9), header(0x1A, 1, 0) + hex("64"));
        QCOMPARE(probe.exchange(header(0x1A, 1, 1)), QByteArray());
        QCOMPARE(device.trace(), (QStringList{"H aa 0+5", "H 1a 0+1", "H 1a 1+1"}));
    }

    void eventsTheDeviceSendsOnItsOwn()
    {
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice device(fake, kPath);
        ReportProbe probe(kPath);
        device.sendEvent(0x27, hex("0A0B"));
        const QByteArray event = probe.read();
        QCOMPARE(event.size(), 64);
        QCOMPARE(event.left(10), hex("04000027020000000A0B"));
    }

    void faults()
    {
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice device(fake, kPath);
        ReportProbe probe(kPath);
        const auto offset20 = [](const QByteArray& report) { return report.at(5) == 20; };
        device.injectFault(Fault::LoseRequest, 1, offset20);
        device.injectFault(Fault::DropReply);
        device.injectFault(Fault::WrongReply);

        QCOMPARE(probe.exchange(header(0x06, 1, 10) + hex("01")), QByteArray()); // reply dropped
        QCOMPARE(probe.exchange(header(0x06, 1, 20) + hex("02")), QByteArray()); // lost
        const QByteArray wrong = probe.exchange(header(0x06, 1, 30) + hex("03"));
        QVERIFY(wrong.left(8) != header(0x06, 1, 30));
        QCOMPARE(probe.exchange(header(0x06, 1, 20) + hex("02")).left(8), header(0x06, 1, 20)); // rule used up
        QCOMPARE(device.table(0x06).toHex(), (QByteArray(10, 0) + hex("01") + QByteArray(9, 0) + hex("02")
                                              + QByteArray(9, 0) + hex("03")).toHex());
        QCOMPARE(device.lostRequests(), 1);
        QCOMPARE(device.droppedReplies(), 1);
        QCOMPARE(device.wrongReplies(), 1);
        QCOMPARE(device.outputReports().size(), 4);
    }

    void vanishing()
    {
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice device(fake, kPath);
        ReportProbe probe(kPath);
        device.injectFault(Fault::Vanish, 1, [](const QByteArray& report) { return report.at(5) == 56; });
        probe.exchange(header(0x06, 1, 0) + hex("01"));
        QCOMPARE(probe.exchange(header(0x06, 1, 56) + hex("02")), QByteArrayLiteral("error"));
        QVERIFY(device.hasVanished());
        QVERIFY(fake.enumerate(0x1A2C).isEmpty());
        QCOMPARE(device.table(0x06), hex("01"));
        QVERIFY(probe.write(header(0x06, 1, 0)) < 0);
    }

    void latency()
    {
        FakeHid::FakeHidBackend fake;
        EvisionTableDevice device(fake, kPath);
        device.setLatency(60ms);
        ReportProbe probe(kPath);
        probe.write(header(0x05, 1, 0));
        QCOMPARE(probe.read(10), QByteArray());
        QCOMPARE(probe.read(500).left(8), header(0x05, 1, 0));
    }

    void pairingEndpoint()
    {
        FakeHid::FakeHidBackend fake;
        Emu::EvisionPairingEndpoint dongle(fake, "/dev/hidraw-pair");
        ReportProbe probe("/dev/hidraw-pair");

        QCOMPARE(probe.exchange(hex("0801"), 50), QByteArray());
        QVERIFY(dongle.pairingModeRequested());
        // The echo is exactly the 8 bytes of the command, not the padded report.
        QCOMPARE(probe.exchange(hex("0400002000000000")), hex("0400002000000000"));
        QCOMPARE(probe.exchange(hex("0400002100000000")), hex("0400002100000000"));
        QCOMPARE(probe.exchange(hex("0400000200000000"), 50), QByteArray());
        dongle.setPaddedEcho(true);
        QCOMPARE(probe.exchange(hex("0400002000000000")), hex("0400002000000000") + QByteArray(56, '\0'));
        QCOMPARE(dongle.commands(), (QStringList{"EP 01", "N 20", "N 21", "N 02", "N 20"}));
    }
};

QTEST_GUILESS_MAIN(tst_EvisionEmulators)
#include "tst_EvisionEmulators.moc"
