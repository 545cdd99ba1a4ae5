// The Nordic DFU queue's rules, over a transport the test answers: which input
// completes the waiting request, the result code of every answer, and the
// writes that wait for nothing.

#include "FutureWait.h"
#include "L04-protocol/Nordic/ComQueue.h"
#include "kits/log/LogPipeline.h"
#include "transport/FakeTransport.h"

#include <QElapsedTimer>
#include <QTest>

using FakeTransports::FakeTransport;
using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;

namespace {

constexpr int kShortTimeoutMs = 80;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class tst_NordicComQueue : public QObject
{
    Q_OBJECT

private slots:
    // What one input makes of the waiting request.
    void answers_data()
    {
        QTest::addColumn<quint8>("opcode");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected"); // empty: it times out
        QTest::addColumn<QString>("log");

        QTest::newRow("MTU answered") << quint8(0x07) << hex("6007018300") << hex("6007018300") << QString();
        QTest::newRow("select failed") << quint8(0x06) << hex("600605") << QByteArray() << "Operation failed";
        QTest::newRow("answer to another opcode") << quint8(0x06) << hex("6003010000000000000000") << QByteArray()
                                                  << "'operation' field in reply doesn't match request! Expected: 6";
        QTest::newRow("not a response") << quint8(0x03) << hex("610301") << QByteArray()
                                        << "'command' field in response doesn't doesn't match request!";
        QTest::newRow("too short") << quint8(0x07) << hex("6007") << QByteArray() << "Response too short: 2 bytes";
        QTest::newRow("no answer") << quint8(0x09) << QByteArray() << QByteArray() << QString();
    }
    void answers()
    {
        QFETCH(quint8, opcode);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(QString, log);

        auto transport = std::make_shared<FakeTransport>(-1);
        transport->setWriteHandler([&](const QByteArray&) {
            if (!input.isEmpty())
                transport->deliver(input);
        });
        Nordic::ComQueue queue(transport, kShortTimeoutMs);
        Log::LogCapture capture;
        QElapsedTimer clock;
        clock.start();
        const auto outcome = TestSupport::outcomeOf(queue.getData(opcode, hex("01")));
        QVERIFY(outcome);
        QCOMPARE(transport->written(), QList<QByteArray>{QByteArray(1, char(opcode)) + hex("01")});
        if (expected.isEmpty()) {
            QCOMPARE(std::get<WriteError>(*outcome), WriteError::ConfirmationTimeout);
            QVERIFY(clock.elapsed() >= kShortTimeoutMs / 2); // by the time-out, not at once
        } else {
            QCOMPARE(std::get<QByteArray>(*outcome), expected);
        }
        if (!log.isEmpty())
            QVERIFY2(capture.contains(Log::Severity::Error, log), qPrintable(log));
        else
            QVERIFY(!capture.contains(Log::Severity::Error, QString()));
    }

    // After the wrong answer, the right one still completes the request.
    void waitingRequestKeepsWaiting()
    {
        auto transport = std::make_shared<FakeTransport>(-1);
        transport->setWriteHandler([&](const QByteArray&) {
            transport->deliver(hex("6003010000000000000000"));
            transport->deliver(hex("600605"));
            transport->deliver(hex("600601000100000000000000000000"));
        });
        Nordic::ComQueue queue(transport, kShortTimeoutMs);
        const auto outcome = TestSupport::outcomeOf(queue.getData(0x06, hex("01")));
        QVERIFY(outcome);
        QCOMPARE(std::get<QByteArray>(*outcome), hex("600601000100000000000000000000"));
    }

    // Answers while nothing waits are dropped without a word.
    void answerWithoutRequestIsDropped()
    {
        auto transport = std::make_shared<FakeTransport>(-1);
        Nordic::ComQueue queue(transport, kShortTimeoutMs);
        Log::LogCapture capture(Log::Severity::Info);
        transport->deliver(hex("6007018300"));
        QCoreApplication::processEvents();
        QVERIFY(capture.entries().empty());
    }

    // setData finishes once written, although nothing answers; requests go out
    // in queue order, each after the one before has finished.
    void writesWaitForNothingAndKeepTheirOrder()
    {
        auto transport = std::make_shared<FakeTransport>(-1);
        transport->setWriteHandler([&](const QByteArray& packet) {
            if (packet.at(0) != 0x08 && packet != hex("04"))
                transport->deliver(hex("60") + packet.left(1) + hex("01") + QByteArray(8, '\0'));
        });
        Nordic::ComQueue queue(transport, kShortTimeoutMs);
        QElapsedTimer clock;
        clock.start();
        QVector<QFuture<ReadResult>> answered{queue.getData(0x01, hex("0200100000"))};
        QVector<QFuture<ProtocolUtilities::WriteResult>> written;
        for (int i = 0; i < 4; ++i)
            written << queue.setData(0x08, QByteArray(4, char('a' + i)));
        answered << queue.getData(0x03);
        written << queue.setData(0x04, {});
        for (const auto& write : written) {
            const auto outcome = TestSupport::outcomeOf(write);
            QVERIFY(outcome && std::holds_alternative<std::monostate>(*outcome));
        }
        for (const auto& answer : answered)
            QVERIFY(std::holds_alternative<QByteArray>(*TestSupport::outcomeOf(answer)));
        QVERIFY(clock.elapsed() < kShortTimeoutMs);
        QCOMPARE(transport->written(), (QList<QByteArray>{hex("010200100000"), hex("08") + "aaaa", hex("08") + "bbbb",
                                                          hex("08") + "cccc", hex("08") + "dddd", hex("03"), hex("04")}));
    }

    void failedWriteIsPassedOn()
    {
        auto transport = std::make_shared<FakeTransport>(-1);
        Nordic::ComQueue queue(transport, kShortTimeoutMs);
        Log::LogCapture capture;
        transport->failNextWrites(1);
        const auto outcome = TestSupport::outcomeOf(queue.setData(0x08, hex("00")));
        QVERIFY(outcome && std::holds_alternative<WriteError>(*outcome));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Request finished with error: ")));
    }
};

QTEST_GUILESS_MAIN(tst_NordicComQueue)
#include "tst_NordicComQueue.moc"
