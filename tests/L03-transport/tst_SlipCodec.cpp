#include "L03-transport/internal/SlipCodec.h"

#include <QTest>

using Problem = SlipCodec::Problem;
Q_DECLARE_METATYPE(QList<SlipCodec::Problem>)

class tst_SlipCodec : public QObject
{
    Q_OBJECT

private slots:
    void encodesEscapesAndEndsTheFrame_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("escapes") << QByteArray::fromHex("01c0db02") << QByteArray::fromHex("01dbdcdbdd02c0");
        QTest::newRow("empty packet") << QByteArray() << QByteArray::fromHex("c0");
        QTest::newRow("escape codes unescaped") << QByteArray::fromHex("dcdd") << QByteArray::fromHex("dcddc0");
    }

    void encodesEscapesAndEndsTheFrame()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, frame);
        QCOMPARE(SlipCodec::encode(data), frame);
    }

    void encodesDataOfAnyLength()
    {
        // Beyond any fixed area: every byte doubles.
        const QByteArray data(5000, char(0xC0));
        const QByteArray frame = SlipCodec::encode(data);
        QCOMPARE(frame.size(), 10001);
        SlipCodec decoder(20000);
        QCOMPARE(decoder.decode(frame), QByteArrayList{data});
    }

    // Each row: batches fed one after the other, the frames they give in all,
    // and the problems met.
    void decodesAcrossAndWithinBatches_data()
    {
        QTest::addColumn<QByteArrayList>("batches");
        QTest::addColumn<QByteArrayList>("frames");
        QTest::addColumn<QList<Problem>>("problems");

        QTest::newRow("escaped frame") << QByteArrayList{QByteArray::fromHex("01dbdc02c0")}
                                       << QByteArrayList{QByteArray::fromHex("01c002")} << QList<Problem>{};
        QTest::newRow("single END is an empty frame")
            << QByteArrayList{QByteArray::fromHex("c0")} << QByteArrayList{QByteArray()} << QList<Problem>{};
        QTest::newRow("two frames in one batch")
            << QByteArrayList{QByteArray::fromHex("0102c00304c0")}
            << QByteArrayList{QByteArray::fromHex("0102"), QByteArray::fromHex("0304")} << QList<Problem>{};
        QTest::newRow("frame split over two batches")
            << QByteArrayList{QByteArray::fromHex("0102"), QByteArray::fromHex("03c0")}
            << QByteArrayList{QByteArray::fromHex("010203")} << QList<Problem>{};
        QTest::newRow("split inside an escape")
            << QByteArrayList{QByteArray::fromHex("01db"), QByteArray::fromHex("ddc0")}
            << QByteArrayList{QByteArray::fromHex("01db")} << QList<Problem>{};
        QTest::newRow("bad escape drops only its frame")
            << QByteArrayList{QByteArray::fromHex("01db0502c00708c0")} << QByteArrayList{QByteArray::fromHex("0708")}
            << QList<Problem>{Problem::BadEscape};
        QTest::newRow("escape then END ends the broken frame")
            << QByteArrayList{QByteArray::fromHex("01dbc00708c0")} << QByteArrayList{QByteArray::fromHex("0708")}
            << QList<Problem>{Problem::BadEscape};
        QTest::newRow("overflow drops only its frame")
            << QByteArrayList{QByteArray(5, '\x01') + QByteArray::fromHex("c00708c0")}
            << QByteArrayList{QByteArray::fromHex("0708")} << QList<Problem>{Problem::Overflow};
        QTest::newRow("longest frame passes") << QByteArrayList{QByteArray(4, '\x01') + QByteArray::fromHex("c0")}
                                              << QByteArrayList{QByteArray(4, '\x01')} << QList<Problem>{};
    }

    void decodesAcrossAndWithinBatches()
    {
        QFETCH(QByteArrayList, batches);
        QFETCH(QByteArrayList, frames);
        QFETCH(QList<Problem>, problems);
        SlipCodec decoder(4);
        QByteArrayList decoded;
        QList<Problem> seen;
        for (const QByteArray& batch : batches) {
            decoded += decoder.decode(batch);
            seen += decoder.problemsSeen();
        }
        QCOMPARE(decoded, frames);
        QCOMPARE(seen, problems);
        QVERIFY(!decoder.inFrame());
    }
};

QTEST_GUILESS_MAIN(tst_SlipCodec)
#include "tst_SlipCodec.moc"
