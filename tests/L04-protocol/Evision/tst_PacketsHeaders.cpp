#include "L04-protocol/Evision/PacketsHeaders.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
} // namespace

class tst_PacketsHeaders : public QObject
{
    Q_OBJECT

private slots:
    void packets_data()
    {
        QTest::addColumn<bool>("checksummed");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("plain read") << false << false << 0x05 << 0 << 56 << QByteArray() << hex("0400000538000055");
        QTest::newRow("checksummed read") << true << false << 0x05 << 0 << 56 << QByteArray()
                                          << hex("04 3D 00 05 38 00 00 00");
        QTest::newRow("checksummed write, 24-bit offset")
            << true << false << 0x06 << 0x10040 << 2 << hex("AABB") << hex("04AE010602400001AABB");
        QTest::newRow("plain write") << false << false << 0x06 << 0x10040 << 2 << hex("AABB")
                                     << hex("0400000602400055AABB");
        QTest::newRow("plain write, extended addressing")
            << false << true << 0x06 << 0x10040 << 2 << hex("AABB") << hex("0400000602400001AABB");
        QTest::newRow("checksummed Vorlan STX") << true << false << 0x81 << 0 << 0 << QByteArray()
                                                << hex("0481008100000000");
        QTest::newRow("checksum wraps at 16 bits")
            << true << false << 0xFF << 0xFFFFFF << 0xFF << QByteArray(255, char(0xFF))
            << hex("04FC02FFFFFFFFFF") + QByteArray(255, char(0xFF));
    }
    void packets()
    {
        QFETCH(bool, checksummed);
        QFETCH(bool, extended);
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, expected);
        const QByteArray packet = checksummed
            ? Evision::makeChecksummedPacket(quint8(command), offset, quint8(length), payload)
            : Evision::makePacket(quint8(command), offset, quint8(length), payload, extended);
        QCOMPARE(packet.toHex(' '), expected.toHex(' '));
    }

    void inputValidity_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("problem");
        QTest::newRow("header only, length 0") << hex("0400000500000055") << QString();
        QTest::newRow("header only, length 1") << hex("0400000501000055")
                                               << "Received packet doesn't have enough payload!";
        QTest::newRow("seven bytes") << hex("04000005000000") << "Received packet smaller than Header size!";
        QTest::newRow("payload present") << hex("0400000502000055AABB") << QString();
    }
    void inputValidity()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, problem);
        const auto found = Evision::inputPacketProblem(input);
        QCOMPARE(found ? QString::fromLatin1(*found) : QString(), problem);
    }

    void replyMatching_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<QString>("warning");

        const QByteArray read = hex("0400000538100055");
        QTest::newRow("echo") << read << read + QByteArray(56, 'x') << true << QString();
        QTest::newRow("other command") << read << hex("0400000638100055") + QByteArray(56, 0) << false
                                       << "'cmd' field in reply doesn't match request!";
        QTest::newRow("other offset") << read << hex("0400000538110055") + QByteArray(56, 0) << false
                                      << "'offset' field in reply doesn't match request!";
        QTest::newRow("other length") << read << hex("0400000537100055") + QByteArray(56, 0) << false
                                      << "Wrong payload size in reply!";
        QTest::newRow("other offset high") << read << hex("0400000538100000") + QByteArray(56, 0) << false
                                           << "'offsetHigh' field in reply doesn't match request!";
        QTest::newRow("STX ignores offset high") << hex("0400000100000055") << hex("0400000100000000") << true
                                                 << QString();
        QTest::newRow("ETX ignores offset high") << hex("0400000200000055") << hex("04000002000000AB") << true
                                                 << QString();
        QTest::newRow("STX length still counts") << hex("0400000100000055") << hex("0400000101000000AA") << false
                                                 << "Wrong payload size in reply!";
        QTest::newRow("dongle state takes request's length and offset high")
            << hex("04000AAA10000055") << hex("04000AAA03000001") + QByteArray(56, 0) << true << QString();
        QTest::newRow("dongle state of only a header is not normalised")
            << hex("040000AA10000055") << hex("040000AA10000001") << false
            << "'offsetHigh' field in reply doesn't match request!";
    }
    void replyMatching()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, reply);
        QFETCH(bool, matches);
        QFETCH(QString, warning);
        Log::LogCapture capture;
        QCOMPARE(Evision::standardReplyMatchesRequest(request, reply, 0x01, 0x02), matches);
        if (warning.isEmpty()) {
            QVERIFY2(capture.messages().isEmpty(), qPrintable(capture.messages().join('\n')));
        } else {
            QCOMPARE(capture.messages(), QStringList{QStringLiteral("  !!!  ") + warning});
            QCOMPARE(capture.entries().at(0).function, QStringLiteral("standardReplyMatchesRequest"));
        }
    }

    void vorlanSessionCommands()
    {
        // The session commands come from the queue's command set, not fixed bytes.
        const QByteArray stx = hex("0400008100000055");
        QVERIFY(Evision::standardReplyMatchesRequest(stx, hex("0400008100000000"), 0x81, 0x82));
        QVERIFY(!Evision::standardReplyMatchesRequest(stx, hex("0400008100000000"), 0x01, 0x02));
    }

    void dongleStatePayload()
    {
        // The payload runs as long as the request asked, or to the end of a shorter reply.
        const QByteArray request = Evision::makePacket(0xAA, 0, 4, {}, false);
        const QByteArray reply = hex("040000AA00000000") + hex("0102030405");
        QCOMPARE(Evision::replyPayload(Evision::normaliseReply(request, reply)), hex("01020304"));

        const QByteArray longRequest = Evision::makePacket(0xAA, 0, 9, {}, false);
        QCOMPARE(Evision::replyPayload(Evision::normaliseReply(longRequest, reply)), hex("0102030405"));

        // The raw reply is left as it came.
        QCOMPARE(Evision::normaliseReply(request, reply), reply.left(4) + char(4) + reply.mid(5, 2) + char(0x55)
                                                              + reply.mid(8));
        // Only replies of the dongle-state command are touched.
        const QByteArray other = hex("040000050000000001");
        QCOMPARE(Evision::normaliseReply(Evision::makePacket(0x05, 0, 4, {}, false), other), other);
    }

    void ranges_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("checksummed");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("fits");
        QTest::newRow("16-bit max, plain") << 0xFFFF << 1 << false << false << true;
        QTest::newRow("64 KiB table, plain") << 0 << 0x10000 << false << false << true;
        QTest::newRow("empty at the end") << 0xFFFF << 0 << false << false << true;
        QTest::newRow("range crosses 16 bits, plain") << 0xFFF0 << 17 << false << false << false;
        QTest::newRow("above 16 bits, plain") << 0x10000 << 1 << false << false << false;
        QTest::newRow("above 16 bits, extended") << 0x10000 << 1 << false << true << true;
        QTest::newRow("above 16 bits, checksummed") << 0x10000 << 1 << true << false << true;
        QTest::newRow("above 24 bits") << 0x1000000 << 1 << true << true << false;
        QTest::newRow("negative") << -1 << 1 << true << true << false;
    }
    void ranges()
    {
        QFETCH(int, offset);
        QFETCH(int, size);
        QFETCH(bool, checksummed);
        QFETCH(bool, extended);
        QFETCH(bool, fits);
        QCOMPARE(!Evision::rangeProblem(offset, size, checksummed, extended), fits);
    }

    void capacity_data()
    {
        QTest::addColumn<int>("reportSize");
        QTest::addColumn<int>("capacity");
        QTest::newRow("64") << 64 << 56;
        QTest::newRow("63") << 63 << 55;
        QTest::newRow("32") << 32 << 24;
        QTest::newRow("9") << 9 << 1;
        QTest::newRow("8: nothing left") << 8 << 0;
        QTest::newRow("no limit reported") << -1 << -9;
        QTest::newRow("length field caps it") << 1024 << 255;
    }
    void capacity()
    {
        QFETCH(int, reportSize);
        QFETCH(int, capacity);
        QCOMPARE(Evision::payloadCapacity(reportSize), capacity);
        QCOMPARE(!Evision::capacityProblem(reportSize), capacity >= 1);
    }
};

QTEST_GUILESS_MAIN(tst_PacketsHeaders)
#include "tst_PacketsHeaders.moc"
