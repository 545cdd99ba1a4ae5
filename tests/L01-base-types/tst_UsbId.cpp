#include "L01-base-types/UsbId.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

Q_DECLARE_METATYPE(UsbEndpoint)

namespace {

UsbEndpoint endpoint(qint32 interfaceNum, quint16 usagePage, quint16 usage, const QString& path,
                     std::optional<qint32> endpointIndex)
{
    UsbEndpoint e;
    e.interfaceNum = interfaceNum;
    e.usagePage = usagePage;
    e.usage = usage;
    e.releaseNumber = 0x0104;
    e.path = path;
    e.endpointIndex = endpointIndex;
    return e;
}

const QString kNotFound = QStringLiteral("Requested UsbEndpoint hasn't been found inside Usb!");

} // namespace

class tst_UsbId : public QObject
{
    Q_OBJECT

private slots:
    void getEndpoint_data()
    {
        QTest::addColumn<QList<UsbEndpoint>>("endpoints");
        QTest::addColumn<qint32>("interfaceNum");
        QTest::addColumn<int>("usagePage");
        QTest::addColumn<int>("usage");
        QTest::addColumn<int>("endpointIndex"); // -1: none requested
        QTest::addColumn<QString>("expectedPath"); // empty: not found

        const QList<UsbEndpoint> twins{endpoint(1, 0xFF00, 1, "first", 2), endpoint(1, 0xFF00, 1, "second", 4),
                                       endpoint(1, 0xFF00, 1, "third", std::nullopt)};
        QTest::newRow("no index: first of equal endpoints") << twins << 1 << 0xFF00 << 1 << -1 << "first";
        QTest::newRow("index picks the matching one") << twins << 1 << 0xFF00 << 1 << 4 << "second";
        QTest::newRow("index never matches an absent index") << twins << 1 << 0xFF00 << 1 << 0 << "";

        const QList<UsbEndpoint> noIndex{endpoint(-1, 0xFF60, 0x61, "only", std::nullopt)};
        QTest::newRow("absent index, index requested") << noIndex << -1 << 0xFF60 << 0x61 << 0 << "";
        QTest::newRow("absent index, none requested") << noIndex << -1 << 0xFF60 << 0x61 << -1 << "only";

        const QList<UsbEndpoint> mixed{endpoint(0, 0x0001, 6, "keyboard", 0), endpoint(1, 0xFF00, 1, "vendor", 1),
                                       endpoint(1, 0xFF00, 2, "other usage", 2)};
        QTest::newRow("interface differs") << mixed << 2 << 0xFF00 << 1 << -1 << "";
        QTest::newRow("usage page differs") << mixed << 1 << 0xFF01 << 1 << -1 << "";
        QTest::newRow("usage differs") << mixed << 1 << 0xFF00 << 3 << -1 << "";
        QTest::newRow("all three must match") << mixed << 1 << 0xFF00 << 2 << -1 << "other usage";
        QTest::newRow("no endpoints") << QList<UsbEndpoint>{} << 0 << 0 << 0 << -1 << "";
    }
    void getEndpoint()
    {
        QFETCH(QList<UsbEndpoint>, endpoints);
        QFETCH(qint32, interfaceNum);
        QFETCH(int, usagePage);
        QFETCH(int, usage);
        QFETCH(int, endpointIndex);
        QFETCH(QString, expectedPath);

        const UsbId id{1, 0x3151, 0x4002, 0x0104, endpoints};
        Log::LogCapture capture;
        const UsbEndpoint found =
            id.getEndpoint(interfaceNum, quint16(usagePage), quint16(usage),
                           endpointIndex < 0 ? std::nullopt : std::optional<qint32>(endpointIndex));

        if (expectedPath.isEmpty()) {
            QCOMPARE(found, UsbEndpoint{});
            QVERIFY(!found.endpointIndex && !found.maxBufferSize);
            QVERIFY(capture.contains(Log::Severity::Error, kNotFound));
            QCOMPARE(capture.entries().at(0).module, QStringLiteral("DeviceId"));
        } else {
            QCOMPARE(found.path, expectedPath);
            QCOMPARE(found.interfaceNum, interfaceNum);
            QVERIFY(capture.messages().isEmpty());
        }
    }

    void getEndpointReturnsACopy()
    {
        UsbId id{1, 0x3151, 0x4002, 0x0104, {endpoint(0, 1, 2, "p", 0)}};
        UsbEndpoint found = id.getEndpoint(0, 1, 2);
        found.maxBufferSize = 64;
        QVERIFY(!id.endpoints[0].maxBufferSize);
        QCOMPARE(found.releaseNumber, quint16(0x0104));
    }

    // The endpoint spec's maxBufferSize replaces the endpoint's, present or absent, matched or not.
    void endpointFor_data()
    {
        QTest::addColumn<int>("endpointIndex");  // -1: the endpoint spec gives none
        QTest::addColumn<int>("maxBufferSize");  // -1: the endpoint spec gives none
        QTest::addColumn<QString>("expectedPath"); // empty: not found

        QTest::newRow("index 4, buffer 32") << 4 << 32 << "second";
        QTest::newRow("no index, no buffer") << -1 << -1 << "first";
        QTest::newRow("no match keeps the buffer") << 7 << 63 << "";
    }
    void endpointFor()
    {
        QFETCH(int, endpointIndex);
        QFETCH(int, maxBufferSize);
        QFETCH(QString, expectedPath);

        UsbEndpoint first = endpoint(1, 0xFF00, 1, "first", 2);
        first.maxBufferSize = 8; // never comes from the detector, but must not leak through
        const UsbId id{1, 0x3151, 0x4002, 0x0104, {first, endpoint(1, 0xFF00, 1, "second", 4)}};
        UsbEndpointCommon spec;
        spec.interfaceNum = 1;
        spec.usagePage = 0xFF00;
        spec.usage = 1;
        if (endpointIndex >= 0)
            spec.endpointIndex = endpointIndex;
        if (maxBufferSize >= 0)
            spec.maxBufferSize = maxBufferSize;

        Log::LogCapture capture;
        const UsbEndpoint found = id.endpointFor(spec);
        QCOMPARE(found.path, expectedPath);
        QCOMPARE(found.maxBufferSize, spec.maxBufferSize);
        QCOMPARE(capture.contains(Log::Severity::Error, kNotFound), expectedPath.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_UsbId)
#include "tst_UsbId.moc"
