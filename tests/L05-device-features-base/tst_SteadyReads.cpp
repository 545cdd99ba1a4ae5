#include "L05-device-features-base/SteadyReads.h"

#include <QTest>

namespace {

// Reads answered from a script, each at once; doubtedAt[n]: the queue put an
// answer in doubt while read n was on its way (its drain found the reply of
// the read before it).
struct Script
{
    QVector<int> values;
    QVector<bool> doubtedAt;
    quint64 doubts = 0;
    int reads = 0;

    SteadyReads::Read<int> read()
    {
        return [this](int n) {
            ++reads;
            if (n < doubtedAt.size() && doubtedAt.at(n))
                ++doubts;
            return UtilsQt::createReadyFuture(std::optional<int>(values.value(n, -1)));
        };
    }
};

} // namespace

class tst_SteadyReads : public QObject
{
    Q_OBJECT

private slots:
    // Two old answers of one value, one of each length, held past the queue's
    // memory, come first; each read's own reply then comes while the next read
    // waits, which the queue notices. Only reads that no doubt came between agree.
    // A run no pair decided still tells whether every read gave one value.
    void twoReadsAgreeOnlyWithoutADoubtBetweenThem_data()
    {
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<QVector<bool>>("doubtedAt");
        QTest::addColumn<int>("steady"); // -1: none, the run ends without a value
        QTest::addColumn<int>("reads");
        QTest::addColumn<int>("unanimous"); // -1: none
        QTest::newRow("no doubt") << QVector<int>{1, 1} << QVector<bool>{} << 1 << 2 << -1;
        QTest::newRow("two old answers alike, each doubted once the next read is on its way")
            << QVector<int>{1, 1, 0, 0, 0} << QVector<bool>{false, true, true, false, false} << 0 << 5 << -1;
        QTest::newRow("a doubt on every read") << QVector<int>(8, 1) << QVector<bool>(8, true) << -1 << 8 << 1;
        QTest::newRow("a doubt on every read, one read another value")
            << QVector<int>{1, 1, 1, 2, 1, 1, 1, 1} << QVector<bool>(8, true) << -1 << 8 << -1;
    }

    void twoReadsAgreeOnlyWithoutADoubtBetweenThem()
    {
        QFETCH(QVector<int>, values);
        QFETCH(QVector<bool>, doubtedAt);
        QFETCH(int, steady);
        QFETCH(int, reads);
        QFETCH(int, unanimous);
        Script script{values, doubtedAt};
        std::optional<SteadyReads::Outcome<int>> outcome;
        QObject context;
        SteadyReads::run<int>(
            &context, script.read(), [] { return true; },
            [&outcome](const SteadyReads::Outcome<int>& done) { outcome = done; }, [&script] { return script.doubts; });
        QTRY_VERIFY(outcome.has_value());
        QCOMPARE(outcome->steady.value_or(-1), steady);
        QVERIFY(!outcome->failed);
        QCOMPARE(script.reads, reads);
        QCOMPARE(outcome->unanimous.value_or(-1), unanimous);
    }
};

QTEST_GUILESS_MAIN(tst_SteadyReads)
#include "tst_SteadyReads.moc"
