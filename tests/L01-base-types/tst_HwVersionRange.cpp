#include "L01-base-types/HwVersionRange.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

LOG_MODULE("Test");

namespace {
// -1 stands for an absent bound in the tables.
std::optional<Version> bound(int value)
{
    return value < 0 ? std::nullopt : std::optional<Version>(Version(value));
}
} // namespace

class tst_HwVersionRange : public QObject
{
    Q_OBJECT

private slots:
    void contains_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("contained");

        QTest::newRow("low only: at low") << 0x0101 << -1 << 0x0101 << true;
        QTest::newRow("low only: top of range") << 0x0101 << -1 << 0xFFFF << true;
        QTest::newRow("low only: below") << 0x0101 << -1 << 0x0100 << false;
        QTest::newRow("high only: zero") << -1 << 0x0104 << 0 << true;
        QTest::newRow("high only: at high") << -1 << 0x0104 << 0x0104 << true;
        QTest::newRow("high only: above") << -1 << 0x0104 << 0x0105 << false;
        QTest::newRow("both: inside") << 0x0100 << 0x0200 << 0x0150 << true;
        QTest::newRow("both: equal bounds") << 0x0100 << 0x0100 << 0x0100 << true;
        QTest::newRow("low above high: low") << 0x0200 << 0x0100 << 0x0200 << false;
        QTest::newRow("low above high: between") << 0x0200 << 0x0100 << 0x0150 << false;
        QTest::newRow("low above high: high") << 0x0200 << 0x0100 << 0x0100 << false;
        QTest::newRow("empty: zero") << -1 << -1 << 0 << true;
        QTest::newRow("empty: max") << -1 << -1 << 0xFFFF << true;
        QTest::newRow("unsigned: 0x8000 is above 0x7fff") << 0x7FFF << -1 << 0x8000 << true;
    }
    void contains()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, version);
        QFETCH(bool, contained);
        const HwVersionRange range{bound(low), bound(high)};
        QCOMPARE(range.contains(Version(version)), contained);
        QCOMPARE(range.excludes(Version(version)), !contained);
    }

    void text_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal low, absent high") << 0x0101 << -1 << "low - 257, high - Unspecified";
        QTest::newRow("absent low") << -1 << 0xFFFF << "low - Unspecified, high - 65535";
        QTest::newRow("both absent") << -1 << -1 << "low - Unspecified, high - Unspecified";
    }
    void text()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, text);
        const HwVersionRange range{bound(low), bound(high)};
        QCOMPARE(range.toString(), text);
        Log::LogCapture capture;
        LOG_INFO << range;
        QCOMPARE(capture.messages().value(0), text);
    }
};

QTEST_GUILESS_MAIN(tst_HwVersionRange)
#include "tst_HwVersionRange.moc"
