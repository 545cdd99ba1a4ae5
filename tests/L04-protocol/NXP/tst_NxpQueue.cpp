// The NXP bootloader queue's rules, over a transport the test answers: which
// input answers which request, the status word of every response, and the
// data reports that wait for nothing.

#include "FutureWait.h"
#include "L04-protocol/NXP/Packets.h"
#include "L04-protocol/NXP/Queue.h"
#include "kits/log/LogPipeline.h"
#include "transport/FakeTransport.h"

#include <QElapsedTimer>
#include <QTest>

using FakeTransports::FakeTransport;
using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace {

constexpr int kShortTimeoutMs = 80;

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// A response of the given report id and status, 36 bytes.
QByteArray response(quint8 reportId, quint32 status)
{
    QByteArray report(36, '\0');
    report[0] = char(reportId);
    report[2] = 0x0C;
    report[4] = char(0xA0);
    report[7] = 2;
    report[8] = char(status & 0xFF);
    report[9] = char((status >> 8) & 0xFF);
    return report;
}

enum class Form { Command, Data, ClosingData };

} // namespace

Q_DECLARE_METATYPE(Form)

class tst_NxpQueue : public QObject
{
    Q_OBJECT

private slots:
    void reportLayouts()
    {
        const QByteArray zeros20(20, '\0');
        QCOMPARE(NXP::Packets::getProperty(11), hex("01000c00070000020b000000000000000000000000") + QByteArray(15, '\0'));
        QCOMPARE(NXP::Packets::flashEraseRegion(0, 0x60000), hex("01001000020000030000000000000600") + zeros20);
        QCOMPARE(NXP::Packets::writeMemory(0, 100), hex("01001000040100030000000064000000") + zeros20);
        QCOMPARE(NXP::Packets::reset(), hex("010004000b000000") + QByteArray(28, '\0'));
        const QByteArray last = NXP::Packets::data(hex("a1a2a3a4"), 32);
        QCOMPARE(last, hex("02000400a1a2a3a4") + QByteArray(28, '\0'));
        QCOMPARE(NXP::Packets::status(hex("0300080000000000")), std::nullopt); // 8 bytes hold no status
        QCOMPARE(NXP::Packets::status(response(3, 10)), std::optional<quint32>(10));
    }

    // What each request form makes of one input from the device.
    void answers_data()
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected"); // the reply; empty: success without one
        QTest::addColumn<int>("error");            // 0: success
        QTest::addColumn<QString>("log");

        QTest::newRow("command answered") << Form::Command << response(3, 0) << response(3, 0) << 0 << QString();
        QTest::newRow("error status") << Form::Command << response(3, 10) << QByteArray()
                                      << int(WriteError::ConfirmationTimeout) << "Error status code in response: 10";
        QTest::newRow("data report to a command") << Form::Command << response(4, 0) << QByteArray()
                                                  << int(WriteError::ValidationFailed) << "Unsupported report";
        QTest::newRow("input too short") << Form::Command << hex("030008000000000000") << QByteArray()
                                         << int(WriteError::ConfirmationTimeout) << "Response too short: 9 bytes";
        QTest::newRow("no input") << Form::Command << QByteArray() << QByteArray()
                                  << int(WriteError::ConfirmationTimeout) << QString();
        QTest::newRow("data report ignores input") << Form::Data << response(3, 10) << QByteArray() << 0 << QString();
        QTest::newRow("data phase closed") << Form::ClosingData << response(3, 0) << response(3, 0) << 0 << QString();
        QTest::newRow("data phase failed") << Form::ClosingData << response(3, 105) << QByteArray()
                                           << int(WriteError::ConfirmationTimeout)
                                           << "Error status code in response: 105";
    }
    void answers()
    {
        QFETCH(Form, form);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(int, error);
        QFETCH(QString, log);

        auto transport = std::make_shared<FakeTransport>(36);
        transport->setWriteHandler([&](const QByteArray&) {
            if (!input.isEmpty())
                transport->deliver(input);
        });
        NXP::Queue queue(transport, kShortTimeoutMs);
        Log::LogCapture capture;
        std::variant<QByteArray, WriteError> result;
        const QByteArray request = form == Form::Command ? NXP::Packets::getProperty(11) : NXP::Packets::data("abc", 32);
        if (form == Form::Data) {
            const auto outcome = TestSupport::outcomeOf(queue.setData(request));
            QVERIFY(outcome);
            if (const auto* failure = std::get_if<WriteError>(&*outcome))
                result = *failure;
        } else {
            const auto outcome =
                TestSupport::outcomeOf(form == Form::Command ? queue.getData(request) : queue.closeDataPhase(request));
            QVERIFY(outcome);
            result = *outcome;
        }
        QCOMPARE(transport->written(), QList<QByteArray>{request});
        if (error == 0) {
            QVERIFY(std::holds_alternative<QByteArray>(result));
            QCOMPARE(std::get<QByteArray>(result), expected);
        } else {
            QCOMPARE(std::get<WriteError>(result), WriteError(error));
        }
        if (!log.isEmpty())
            QVERIFY2(capture.contains(Log::Severity::Error, log), qPrintable(log));
        QVERIFY(!capture.contains(Log::Severity::Error, QStringLiteral("Unsupported report")) ||
                log == QLatin1String("Unsupported report"));
    }

    // A report of another kind is logged and sent all the same.
    void unsupportedReportStillSent()
    {
        auto transport = std::make_shared<FakeTransport>(36);
        NXP::Queue queue(transport, kShortTimeoutMs);
        Log::LogCapture capture;
        const QByteArray report = hex("05000400") + QByteArray(32, '\0');
        const auto outcome = TestSupport::outcomeOf(queue.setData(report));
        QVERIFY(outcome && std::holds_alternative<std::monostate>(*outcome));
        QCOMPARE(transport->written(), QList<QByteArray>{report});
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Unsupported report")));
    }

    // Data reports follow one another one pace apart; a failed write is logged with its tag.
    void dataReportsAndWriteFailure()
    {
        auto transport = std::make_shared<FakeTransport>(36);
        NXP::Queue queue(transport, kShortTimeoutMs);
        QVector<QFuture<WriteResult>> reports;
        for (int i = 0; i < 5; ++i)
            reports << queue.setData(NXP::Packets::data(QByteArray(32, char(i)), 32));
        QVERIFY(TestSupport::waitForFinished(reports.last()));
        QCOMPARE(transport->written().size(), 5);

        Log::LogCapture capture;
        transport->failNextWrites(1);
        const auto failed = TestSupport::outcomeOf(queue.setData(NXP::Packets::data("x", 32)));
        QVERIFY(failed && std::holds_alternative<WriteError>(*failed));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("Error returned: [NXP_Queue::setData, ")));
    }

    // At its default time-out, a response with an error status fails the command after 1500 ms.
    void defaultTimeoutAtRealTime()
    {
        auto transport = std::make_shared<FakeTransport>(36);
        transport->setWriteHandler([&](const QByteArray&) { transport->deliver(response(3, 10)); });
        NXP::Queue queue(transport);
        QElapsedTimer clock;
        clock.start();
        const auto outcome = TestSupport::outcomeOf(queue.getData(NXP::Packets::reset()), 5000);
        QVERIFY(outcome);
        QCOMPARE(std::get<WriteError>(*outcome), WriteError::ConfirmationTimeout);
        // The queue's timer is a coarse one: it may fire up to 5 % early, and
        // both clocks count whole milliseconds, so allow a little more.
        QVERIFY2(clock.elapsed() >= 1400 && clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(tst_NxpQueue)
#include "tst_NxpQueue.moc"
