#include "L04-protocol/Brask/Reports.h"
#include "L04-protocol/Brask/SubHeaders.h"

#include <QTest>

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
} // namespace

class tst_Reports : public QObject
{
    Q_OBJECT

private slots:
    void outputReports_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("profile index read") << 0x62 << Brask::SubHeaders::kHwProfileIndex << QByteArray()
                                            << hex("A062010000");
        QTest::newRow("no header") << 0x02 << Brask::SubHeaders::kNone << hex("0102") << hex("A0020102");
        QTest::newRow("header and payload") << 0x07 << Brask::SubHeaders::kLightingColor << hex("FF0000")
                                            << hex("A0070304FF0000");
        QTest::newRow("command only") << 0x48 << QByteArray() << QByteArray() << hex("A048");
    }
    void outputReports()
    {
        QFETCH(int, command);
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, expected);
        QCOMPARE(Brask::buildOutputReport(quint8(command), header, payload).toHex(' '), expected.toHex(' '));
    }

    void inputReports_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<bool>("notification");
        QTest::newRow("reply") << hex("A162") << QString() << false;
        QTest::newRow("P") << hex("A15001") << QString() << true;
        QTest::newRow("Q") << hex("A151") << QString() << true;
        QTest::newRow("one byte") << hex("A1") << "Received packet smaller than PacketHeader size!" << false;
        QTest::newRow("output report id") << hex("A050") << "Received packet with unexpected report id!" << true;
    }
    void inputReports()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, problem);
        QFETCH(bool, notification);
        const auto found = Brask::inputReportProblem(input);
        QCOMPARE(found ? QString::fromLatin1(*found) : QString(), problem);
        QCOMPARE(Brask::isNotificationCommand(Brask::commandOf(input)), notification);
    }

    void actionsChunk()
    {
        QCOMPARE(Brask::actionsChunkPayload(0x37, 120, hex("0102")), hex("37780102"));
        // Offsets and totals travel in their low 8 bits.
        QCOMPARE(Brask::actionsChunkPayload(275, 300, {}), hex("132C"));
    }

    void subHeaders()
    {
        const QList<QByteArray> all{
            Brask::SubHeaders::kBattery04,         Brask::SubHeaders::kBattery03,
            Brask::SubHeaders::kBattery02,         Brask::SubHeaders::kBattery01,
            Brask::SubHeaders::kNone,              Brask::SubHeaders::kBootloaderEntry,
            Brask::SubHeaders::kExternalN47Wired,  Brask::SubHeaders::kLightingBrightness,
            Brask::SubHeaders::kLightingColor,     Brask::SubHeaders::kLightingDelay,
            Brask::SubHeaders::kLightingDirection, Brask::SubHeaders::kLightingMode,
            Brask::SubHeaders::kPairingStart,      Brask::SubHeaders::kHwProfileIndex,
            Brask::SubHeaders::kEventsMonitor,
        };
        QStringList texts;
        for (const QByteArray& header : all)
            texts << QString::fromLatin1(header.toHex(' '));
        QCOMPARE(texts, (QStringList{"04", "03", "02", "01", "", "02 01 01", "01 01 01", "03 01", "03 04", "03 03",
                                     "03 06", "03 02", "03 01 01", "01 00 00", "01 fb"}));
    }
};

QTEST_GUILESS_MAIN(tst_Reports)
#include "tst_Reports.moc"
