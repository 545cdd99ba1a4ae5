#include "L04-protocol/Common/OperationResult.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

Q_DECLARE_METATYPE(BoolOperationResult)

LOG_MODULE("Test");

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace {
const WriteResult kWritten = std::monostate{};
} // namespace

class tst_OperationResult : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<BoolOperationResult>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("ok, context") << BoolOperationResult("T", {}) << "[T, Everything is fine!]";
        QTest::newRow("ok, no context") << BoolOperationResult::ok() << "Everything is fine!";
        QTest::newRow("canceled, empty note, no context")
            << BoolOperationResult::canceled("") << "std::optional is empty, future canceled?";
        QTest::newRow("canceled, empty note, context")
            << BoolOperationResult::canceled("A::b") << "[A::b, std::optional is empty, future canceled?]";
        QTest::newRow("canceled with note") << BoolOperationResult::canceled("A::b", "stopped") << "[A::b, stopped]";
        QTest::newRow("failed") << BoolOperationResult::failed("A::b", "broken", 0) << "[A::b, broken]";
        QTest::newRow("failed, no context") << BoolOperationResult::failed(nullptr, "broken", 0) << "broken";
    }
    void texts()
    {
        QFETCH(BoolOperationResult, result);
        QFETCH(QString, text);
        QCOMPARE(result.toString(), text);
        Log::LogCapture capture;
        LOG_INFO << "Outcome: " << result;
        QCOMPARE(capture.messages().value(0), "Outcome: " + text);
    }

    void fromBooleanOutcomes()
    {
        QCOMPARE(BoolOperationResult::fromOptionalBool("A::b", true).toString(), QStringLiteral("Everything is fine!"));
        QVERIFY(BoolOperationResult::fromOptionalBool("A::b", true).context().isEmpty());

        const auto negative = BoolOperationResult::fromOptionalBool("A::b", false);
        QVERIFY(negative.isFailed());
        QCOMPARE(negative.code(), std::optional<quint8>(0));
        QCOMPARE(negative.toString(), QStringLiteral("[A::b, Result is negative]"));

        const auto none = BoolOperationResult::fromOptionalBool("A::b", std::nullopt);
        QVERIFY(none.isCanceled());
        QCOMPARE(none.toString(), QStringLiteral("[A::b, std::optional is empty, future canceled?]"));

        QVERIFY(BoolOperationResult::fromRetryingResult("R::t", true).isOk());
        QCOMPARE(BoolOperationResult::fromRetryingResult("R::t", true).toString(),
                 QStringLiteral("Everything is fine!"));
        QCOMPARE(BoolOperationResult::fromRetryingResult("R::t", false).toString(), QStringLiteral("[R::t, Failed]"));
        QVERIFY(BoolOperationResult::fromRetryingResult("R::t", std::nullopt).isCanceled());
    }

    void fromRequestResults()
    {
        QCOMPARE(WriteOperationResult::fromWriteResult("M::w", kWritten).toString(),
                 QStringLiteral("Everything is fine!"));
        QVERIFY(WriteOperationResult::fromWriteResult("M::r", ReadResult(QByteArray("\x01", 1))).isOk());
        QVERIFY(WriteOperationResult::fromWriteResult("M::r", ReadResult(QByteArray())).isOk());

        const auto timeout = WriteOperationResult::fromWriteResult("M::w", WriteResult(WriteError::ConfirmationTimeout));
        QCOMPARE(timeout.code(), std::optional<WriteError>(WriteError::ConfirmationTimeout));
        QCOMPARE(timeout.toString(), QStringLiteral("[M::w, ConfirmationTimeout]"));

        const auto invalid = WriteOperationResult::fromWriteResult("M::r", ReadResult(WriteError::TransportInvalidated));
        QCOMPARE(invalid.toString(), QStringLiteral("[M::r, TransportInvalidated]"));

        // A value outside the enumeration has no key and gives an empty text.
        const auto unknown = WriteOperationResult::fromWriteResult("M::w", WriteResult(static_cast<WriteError>(9)));
        QVERIFY(unknown.isFailed());
        QCOMPARE(unknown.toString(), QStringLiteral("[M::w, ]"));
    }

    void combineWriteResults()
    {
        const auto result = WriteOperationResult::combine(
            "Memory::writeTableImpl",
            QList<std::optional<WriteResult>>{kWritten, WriteResult(WriteError::ConfirmationTimeout)});
        QVERIFY(result.isFailed());
        QCOMPARE(result.code(), std::optional<WriteError>(WriteError::ConfirmationTimeout));
        QCOMPARE(std::get<WriteOperationResult::Failed>(result.outcome()).text,
                 QStringLiteral("(Item #1: ConfirmationTimeout)"));
        QCOMPARE(result.toString(), QStringLiteral("[Memory::writeTableImpl, (Item #1: ConfirmationTimeout)]"));

        const auto twoFailures = WriteOperationResult::combine(
            "C::x", QVector<std::optional<WriteResult>>{WriteResult(WriteError::ErrorOnWrite),
                                                        WriteResult(WriteError::ConfirmationTimeout)});
        QCOMPARE(twoFailures.code(), std::optional<WriteError>(WriteError::ErrorOnWrite));
        QCOMPARE(twoFailures.toString(),
                 QStringLiteral("[C::x, (Item #0: ErrorOnWrite), (Item #1: ConfirmationTimeout)]"));
    }

    void combineBooleans()
    {
        const auto result = BoolOperationResult::fromBoolList("F::g", {std::nullopt, false, true});
        QVERIFY(result.isCanceled());
        QCOMPARE(std::get<BoolOperationResult::Canceled>(result.outcome()).note,
                 QStringLiteral("(Item #0: std::optional is empty, future canceled?), (Item #1: Result is negative)"));

        BoolOperationResult::Combiner combiner;
        for (const std::optional<bool>& item : {std::optional<bool>(), std::optional<bool>(false)})
            combiner.add(BoolOperationResult::fromOptionalBool("", item));
        QVERIFY(combiner.canceled);
        QVERIFY(!combiner.firstError);
        QCOMPARE(combiner.count, 2);

        // A failure before a cancellation is still recorded as the first error.
        BoolOperationResult::Combiner failedFirst;
        failedFirst.add(BoolOperationResult::fromOptionalBool("", false));
        failedFirst.add(BoolOperationResult::fromOptionalBool("", std::nullopt));
        QCOMPARE(failedFirst.firstError, std::optional<quint8>(0));
        QVERIFY(failedFirst.result("F::g").isCanceled());
    }

    void combineEmptyAndAllOk()
    {
        QVERIFY(WriteOperationResult::combine("C::x", QList<std::optional<WriteResult>>{}).isOk());
        QVERIFY(BoolOperationResult::combine("C::x", std::tuple<>{}).isOk());
        const auto allOk = BoolOperationResult::fromBoolList("C::x", {true, true});
        QVERIFY(allOk.isOk());
        QVERIFY(allOk.context().isEmpty());
    }

    void combineTupleInOrder()
    {
        const std::tuple<std::optional<ReadResult>, std::optional<WriteResult>, std::optional<WriteResult>> items{
            ReadResult(QByteArray("ok")), std::nullopt, WriteResult(WriteError::ValidationFailed)};
        const auto result = WriteOperationResult::combine("Pairing::run", items);
        QVERIFY(result.isCanceled());
        QCOMPARE(result.toString(), QStringLiteral("[Pairing::run, (Item #1: std::optional is empty, future canceled?), "
                                                   "(Item #2: ValidationFailed)]"));
    }
};

QTEST_GUILESS_MAIN(tst_OperationResult)
#include "tst_OperationResult.moc"
