#include "L04-protocol/Common/ProtocolUtilities.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

using ProtocolUtilities::Chunk;
using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

class tst_ProtocolUtilities : public QObject
{
    Q_OBJECT

private slots:
    void logProtocolError_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("outcome"); // 0 Ok, 1 Canceled, 2 Failed
        QTest::addColumn<QString>("expected");
        QTest::newRow("failed") << "Write failed: " << 2 << "  !!!  \"Write failed: \"[Memory::writeTable, ErrorOnWrite]";
        QTest::newRow("empty message") << "" << 2 << "  !!!  \"\"[Memory::writeTable, ErrorOnWrite]";
        QTest::newRow("ok is logged too") << "" << 0 << "  !!!  \"\"Everything is fine!";
        QTest::newRow("canceled") << "x" << 1
                                  << "  !!!  \"x\"[Memory::writeTable, std::optional is empty, future canceled?]";
    }
    void logProtocolError()
    {
        QFETCH(QString, message);
        QFETCH(int, outcome);
        QFETCH(QString, expected);
        const WriteOperationResult status =
            outcome == 0   ? WriteOperationResult::ok()
            : outcome == 1 ? WriteOperationResult::canceled("Memory::writeTable")
                           : WriteOperationResult::failed("Memory::writeTable", "ErrorOnWrite", WriteError::ErrorOnWrite);

        Log::LogCapture capture;
        ProtocolUtilities::logProtocolError(status, message);
        const auto entries = capture.entries();
        QCOMPARE(int(entries.size()), 1);
        QCOMPARE(entries[0].severity, Log::Severity::Error);
        QCOMPARE(entries[0].module, QStringLiteral("ProtocolUtilities"));
        QCOMPARE(entries[0].function, QStringLiteral("logProtocolError"));
        QCOMPARE(entries[0].message, expected);
    }

    void checkOptionalWriteResult()
    {
        const std::optional<WriteResult> none;
        QCOMPARE(ProtocolUtilities::checkOptionalWriteResult("Q::w", none).toString(),
                 QStringLiteral("[Q::w, std::optional is empty, future canceled?]"));
        QVERIFY(ProtocolUtilities::checkOptionalWriteResult("Q::w", std::optional<WriteResult>(std::monostate{})).isOk());
        const auto failed = ProtocolUtilities::checkOptionalWriteResult(
            "Q::r", std::optional<ReadResult>(ReadResult(WriteError::ConfirmationFail)));
        QCOMPARE(failed.code(), std::optional<WriteError>(WriteError::ConfirmationFail));
        QCOMPARE(failed.toString(), QStringLiteral("[Q::r, ConfirmationFail]"));
        QVERIFY(ProtocolUtilities::checkOptionalWriteResult("Q::r", std::optional<ReadResult>(QByteArray("x"))).isOk());
    }

    void splitToChunks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<uint>("chunkSize");
        QTest::addColumn<int>("startOffset");
        QTest::addColumn<QList<int>>("offsets");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("120 in 56s") << 120 << 56u << 10 << QList<int>{10, 66, 122} << QList<int>{56, 56, 8};
        QTest::newRow("112 in 56s: exactly two") << 112 << 56u << 10 << QList<int>{10, 66} << QList<int>{56, 56};
        QTest::newRow("empty: one empty slice") << 0 << 56u << 10 << QList<int>{10} << QList<int>{0};
        QTest::newRow("shorter than a chunk") << 5 << 56u << 0 << QList<int>{0} << QList<int>{5};
        QTest::newRow("chunk of one") << 3 << 1u << 7 << QList<int>{7, 8, 9} << QList<int>{1, 1, 1};
        QTest::newRow("huge chunk size") << 3 << 0xFFFFFFFFu << 0 << QList<int>{0} << QList<int>{3};
    }
    void splitToChunks()
    {
        QFETCH(int, size);
        QFETCH(uint, chunkSize);
        QFETCH(int, startOffset);
        QFETCH(QList<int>, offsets);
        QFETCH(QList<int>, sizes);

        QByteArray data;
        for (int i = 0; i < size; ++i)
            data.append(char(i));
        const std::vector<Chunk> chunks = ProtocolUtilities::splitToChunks(data, chunkSize, startOffset);

        QCOMPARE(int(chunks.size()), offsets.size());
        QByteArray joined;
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            QCOMPARE(chunks[i].first, offsets[int(i)]);
            QCOMPARE(chunks[i].second.size(), sizes[int(i)]);
            joined += chunks[i].second;
        }
        QCOMPARE(joined, data);
    }

    void splitToChunksRefusesChunkSizeZero_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("non-empty") << QByteArray(10, 'x');
        QTest::newRow("empty") << QByteArray();
    }
    void splitToChunksRefusesChunkSizeZero()
    {
        QFETCH(QByteArray, data);
        Log::LogCapture capture;
        QVERIFY(ProtocolUtilities::splitToChunks(data, 0, 4).empty());
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("chunks of size 0")));
    }

    void toBoolFuture()
    {
        QObject context;
        Log::LogCapture capture;

        UtilsQt::Promise<WriteResult> success;
        QFuture<bool> ok = ProtocolUtilities::toBoolFuture(success.future(), &context, "Feature::apply");
        success.finish(WriteResult{std::monostate{}});
        QTRY_VERIFY(ok.isFinished());
        QCOMPARE(UtilsQt::resultOf(ok), std::optional<bool>(true));
        QVERIFY(capture.entries().empty());

        // A failure is logged under the tag and reads as false.
        QFuture<bool> failed = ProtocolUtilities::toBoolFuture(
            UtilsQt::createReadyFuture(ReadResult{WriteError::ConfirmationTimeout}), &context, "Feature::apply");
        QTRY_VERIFY(failed.isFinished());
        QCOMPARE(UtilsQt::resultOf(failed), std::optional<bool>(false));
        QVERIFY(capture.contains(Log::Severity::Error, QStringLiteral("\"\"[Feature::apply, ConfirmationTimeout]")));

        // Cancelled source, null context and a context that dies first all cancel.
        QVERIFY(ProtocolUtilities::toBoolFuture(UtilsQt::createCanceledFuture<WriteResult>(), &context, "t").isCanceled());
        QVERIFY(ProtocolUtilities::toBoolFuture(success.future(), nullptr, "t").isCanceled());
        auto* shortLived = new QObject;
        UtilsQt::Promise<WriteResult> pending;
        QFuture<bool> dropped = ProtocolUtilities::toBoolFuture(pending.future(), shortLived, "t");
        delete shortLived;
        pending.finish(WriteResult{std::monostate{}});
        QTRY_VERIFY(dropped.isFinished());
        QVERIFY(dropped.isCanceled());
    }
};

QTEST_GUILESS_MAIN(tst_ProtocolUtilities)
#include "tst_ProtocolUtilities.moc"
