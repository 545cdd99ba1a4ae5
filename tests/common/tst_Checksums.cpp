#include "common/Checksums.h"

#include <QRandomGenerator>
#include <QTest>

#include <zlib.h>

namespace {

const QByteArray kCheckText("123456789");

quint32 zlibCrc32(const QByteArray& data)
{
    return static_cast<quint32>(
        ::crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

} // namespace

class tst_Checksums : public QObject
{
    Q_OBJECT

private slots:
    void checkValues()
    {
        QCOMPARE(crc16Modbus(kCheckText), quint16(0x4B37));
        QCOMPARE(crc16Modbus(QByteArray()), quint16(0xFFFF));
        QCOMPARE(crc32(kCheckText), quint32(0xCBF43926));
        QCOMPARE(crc32(QByteArray()), quint32(0));
        // A Modbus read request as sent on the wire, CRC low byte first: CD C5.
        QCOMPARE(crc16Modbus(QByteArray::fromHex("01030000000A")), quint16(0xCDC5));
    }

    void crc32Prefix_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<QByteArray>("covered");
        QTest::newRow("nothing") << qsizetype(0) << QByteArray();
        QTest::newRow("first three") << qsizetype(3) << QByteArray("123");
        QTest::newRow("all but one") << qsizetype(8) << QByteArray("12345678");
        QTest::newRow("exactly all") << qsizetype(9) << kCheckText;
        QTest::newRow("beyond the end") << qsizetype(100) << kCheckText;
        QTest::newRow("minus one") << qsizetype(-1) << kCheckText;
        QTest::newRow("other negative") << qsizetype(-5) << kCheckText;
    }

    void crc32Prefix()
    {
        QFETCH(qsizetype, count);
        QFETCH(QByteArray, covered);
        QCOMPARE(::crc32Prefix(kCheckText, count), crc32(covered));
    }

    // Appending piece by piece gives the CRC of the prefix at every step.
    void crc32AppendFollowsThePrefix()
    {
        quint32 crc = 0;
        for (qsizetype end = 0; end < kCheckText.size(); end += 2) {
            QCOMPARE(crc, ::crc32Prefix(kCheckText, end));
            crc = crc32Append(crc, kCheckText.constData() + end, qMin<qsizetype>(2, kCheckText.size() - end));
        }
        QCOMPARE(crc, quint32(0xCBF43926));
        QCOMPARE(crc32Append(crc, nullptr, 0), crc);
    }

    void crc32MatchesZlibOnRandomBuffers()
    {
        QRandomGenerator random(20240601);
        for (int i = 0; i < 300; ++i) {
            QByteArray data(static_cast<int>(random.bounded(0, 4097)), Qt::Uninitialized);
            for (char& byte : data)
                byte = static_cast<char>(random.bounded(256));
            QCOMPARE(crc32(data), zlibCrc32(data));
            const qsizetype count = random.bounded(data.size() + 1);
            QCOMPARE(::crc32Prefix(data, count), zlibCrc32(data.left(static_cast<int>(count))));
        }
    }
};

QTEST_GUILESS_MAIN(tst_Checksums)
#include "tst_Checksums.moc"
