#include "platform/hid/HidReportDescriptor.h"
#include "platform/hid/HidapiBackend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Hid::HidReportDescriptor;

namespace {

// (fromHex skips the spaces.) A keyboard's vendor interface as hidraw shows it: a vendor collection with
// input reports 6 and 7, consumer control with report 3, system control with 2.
const QByteArray kKeyboardVendorInterface = QByteArray::fromHex(
    "0600ff0901a101"                      // usage page 0xFF00, usage 1, application
    "850609011500 26ff00 7508953f 8102"   // report 6: 63 bytes in
    "8507 0902 9507 8102"                 // report 7: 7 bytes in
    "8506 0901 953f 9102"                 // report 6 out
    "a102 0903 8102 c0"                   // a nested collection: still the vendor one's
    "c0"
    "050c0901a101 8503 7510 9501 1500 26ff02 1900 2aff02 8100 c0"
    "05010980a101 8502 7501 9503 0981 0982 0983 8106 7505 9501 8103 c0");

} // namespace

class tst_HidReportDescriptor : public QObject
{
    Q_OBJECT

private slots:
    void listsTopLevelCollectionsWithTheirInputReportIds()
    {
        const auto parsed = HidReportDescriptor::parse(kKeyboardVendorInterface);
        QVERIFY(parsed);
        QVERIFY(parsed->usesReportIds());
        QCOMPARE(parsed->collections().size(), 3);

        const auto* vendor = parsed->find(0xFF00, 0x01);
        QVERIFY(vendor);
        QCOMPARE(vendor->inputReportIds, (QVector<quint8>{6, 7})); // output report 6 adds nothing new
        QCOMPARE(parsed->find(0x000C, 0x01)->inputReportIds, QVector<quint8>{3});
        QCOMPARE(parsed->find(0x0001, 0x80)->inputReportIds, QVector<quint8>{2});
        QVERIFY(!parsed->find(0xFF00, 0x02));
    }

    // Records are numbered as hidapi enumerates them: every collection that a
    // usage opens, nested ones too; the index picks the record, not the usage.
    void numbersRecordsAsTheDetectorDoes()
    {
        const QByteArray bytes = QByteArray::fromHex(
            "05010902a101 8501 0901a100 0930 7508 9501 8106 c0 c0" // mouse with a nested pointer: records 0 and 1
            "0613ff0901a101 8504 0901 951f 8102 c0"                // vendor, report 4: record 2
            "0613ff0901a101 8506 0901 9502 8102 c0");              // the same usage again, report 6: record 3
        const auto parsed = HidReportDescriptor::parse(bytes);
        QVERIFY(parsed);
        QCOMPARE(parsed->collections().size(), 3);
        QCOMPARE(parsed->records().size(), 4);
        QCOMPARE(parsed->records().at(1).usage, quint16(0x0001));
        QCOMPARE(parsed->records().at(1).collection, 0);

        QCOMPARE(parsed->findAt(2, 0xFF13, 0x01)->inputReportIds, QVector<quint8>{4});
        QCOMPARE(parsed->findAt(3, 0xFF13, 0x01)->inputReportIds, QVector<quint8>{6});
        QCOMPARE(parsed->findAt(1, 0x0001, 0x01)->inputReportIds, QVector<quint8>{1});
        QVERIFY(!parsed->findAt(0, 0xFF13, 0x01)); // another usage at that index
        QVERIFY(!parsed->findAt(4, 0xFF13, 0x01));
        QVERIFY(!parsed->findAt(-1, 0x0001, 0x02));
        // The keyboard sample's nested collection has no usage of its own, so no record.
        QCOMPARE(HidReportDescriptor::parse(kKeyboardVendorInterface)->records().size(), 3);
    }

    void readsExtendedUsagesAndPushedState()
    {
        // A 4-byte usage names its own page; Push/Pop restore the report id.
        const QByteArray bytes = QByteArray::fromHex("0b0100a0ffa101"
                                                     "8509a4 850a 8102 b4"
                                                     "8102 c0");
        const auto parsed = HidReportDescriptor::parse(bytes);
        QVERIFY(parsed);
        QCOMPARE(parsed->collections().size(), 1);
        QCOMPARE(parsed->collections().at(0).usagePage, quint16(0xFFA0));
        QCOMPARE(parsed->collections().at(0).usage, quint16(0x0001));
        QCOMPARE(parsed->collections().at(0).inputReportIds, (QVector<quint8>{9, 10}));
    }

    void anInterfaceWithoutReportIds()
    {
        const auto parsed = HidReportDescriptor::parse(QByteArray::fromHex("0600ff0901a10175089540 0901 8102 c0"));
        QVERIFY(parsed);
        QVERIFY(!parsed->usesReportIds());
        QCOMPARE(parsed->collections().at(0).inputReportIds, QVector<quint8>{0});
    }

    void rejectsMalformedDescriptors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("item cut short") << QByteArray::fromHex("0600");
        QTest::newRow("collection never ends") << QByteArray::fromHex("0600ff0901a101");
        QTest::newRow("end without collection") << QByteArray::fromHex("c0");
        QTest::newRow("pop without push") << QByteArray::fromHex("b4");
        QTest::newRow("long item cut short") << QByteArray::fromHex("fe0501");
    }

    void rejectsMalformedDescriptors()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!HidReportDescriptor::parse(bytes));
    }

    void hidrawDescriptorComesFromSysfs()
    {
        QTemporaryDir root;
        const QString device = root.filePath(QStringLiteral("class/hidraw/hidraw5/device"));
        QVERIFY(QDir().mkpath(device));
        QFile file(device + QStringLiteral("/report_descriptor"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("0600ff0901a101c0"));
        file.close();
        QCOMPARE(Hid::HidapiBackend::reportDescriptorOf("/dev/hidraw5", root.path()),
                 std::optional<QByteArray>(QByteArray::fromHex("0600ff0901a101c0")));
        QVERIFY(!Hid::HidapiBackend::reportDescriptorOf("/dev/hidraw6", root.path()));
    }
};

QTEST_GUILESS_MAIN(tst_HidReportDescriptor)
#include "tst_HidReportDescriptor.moc"
