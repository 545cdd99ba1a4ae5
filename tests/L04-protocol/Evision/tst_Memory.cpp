#include "TableRig.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using Emu::EvisionTableDevice;
using FakeHid::Fault;
using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

Q_DECLARE_METATYPE(Fault)

namespace {
const WriteResult kWritten = std::monostate{};

std::function<bool(const QByteArray&)> offsetIs(int offset)
{
    return [offset](const QByteArray& report) {
        return report.size() > 7 && (quint8(report[5]) | quint8(report[6]) << 8) == offset;
    };
}
} // namespace

class tst_Memory : public QObject
{
    Q_OBJECT

private slots:
    void readArrivesInPacketSizedPieces()
    {
        TableRig rig;
        rig.device.setTable(0x05, counting(200));
        QCOMPARE(outcomeOf(rig.memory->readTable(0x05, 120, 0)), std::optional<ReadResult>(counting(120)));
        QCOMPARE(rig.device.trace(), (QStringList{"R 05 0+56", "R 05 56+56", "R 05 112+8"}));
        // Plain reads carry 0x55 in byte 7.
        for (const auto& packet : rig.device.packets())
            QCOMPARE(packet.offsetHigh, quint8(0x55));
    }

    void writeLandsAtItsAddresses()
    {
        TableRig rig;
        const QByteArray data = counting(57, 0x40);
        QCOMPARE(outcomeOf(rig.memory->writeTable(0x06, data, 10)), std::optional<WriteResult>(kWritten));
        QCOMPARE(rig.device.trace(), (QStringList{"W 06 10+56", "W 06 66+1"}));
        QCOMPARE(rig.device.table(0x06), QByteArray(10, '\0') + data);
    }

    void emptyOperations()
    {
        TableRig rig;
        // An empty write is still one packet with length 0; an empty read sends nothing.
        QCOMPARE(outcomeOf(rig.memory->writeTable(0x06, {}, 4)), std::optional<WriteResult>(kWritten));
        QCOMPARE(outcomeOf(rig.memory->readTable(0x05, 0, 0)), std::optional<ReadResult>(QByteArray()));
        QCOMPARE(rig.device.trace(), QStringList{"W 06 4+0"});
    }

    void sessionBracketsWritesInARow()
    {
        TableRig rig;
        const auto first = rig.memory->writeTableWithSession(0x06, counting(60));
        const auto second = rig.memory->writeTableWithSession(0x09, counting(3), 64);
        QCOMPARE(outcomeOf(second), std::optional<WriteResult>(kWritten));
        QCOMPARE(outcomeOf(first), std::optional<WriteResult>(kWritten));
        TestSupport::spinFor(50);
        QCOMPARE(rig.device.trace(), (QStringList{"STX", "W 06 0+56", "W 06 56+4", "W 09 64+3", "ETX"}));
        QCOMPARE(rig.device.packets().at(1).inSession, true);
        QVERIFY(!rig.device.inSession());
    }

    void readAndPlainWriteEndASession_data()
    {
        QTest::addColumn<bool>("read");
        QTest::newRow("read") << true;
        QTest::newRow("plain write") << false;
    }
    void readAndPlainWriteEndASession()
    {
        QFETCH(bool, read);
        TableRig rig;
        Log::LogCapture capture;
        rig.memory->writeTableWithSession(0x06, counting(2));
        const QString between = read ? QStringLiteral("R 05 0+4") : QStringLiteral("W 09 0+1");
        if (read)
            rig.memory->readTable(0x05, 4, 0);
        else
            rig.memory->writeTable(0x09, counting(1));
        QVERIFY(capture.contains(Log::Severity::Debug, "Closing write session before read"));
        QCOMPARE(outcomeOf(rig.memory->writeTableWithSession(0x06, counting(2), 2)), std::optional<WriteResult>(kWritten));
        TestSupport::spinFor(50);
        QCOMPARE(rig.device.trace(), (QStringList{"STX", "W 06 0+2", "ETX", between, "STX", "W 06 2+2", "ETX"}));
    }

    void failedSessionWriteStillEndsTheSession()
    {
        TableRig rig;
        rig.device.injectFault(Fault::LoseRequest, 2, offsetIs(8));
        const auto write = rig.memory->writeTableWithSession(0x06, counting(2), 8);
        QCOMPARE(outcomeOf(write), std::optional<WriteResult>(WriteError::ConfirmationTimeout));
        TestSupport::spinFor(50);
        QCOMPARE(rig.device.trace(), (QStringList{"STX", "ETX"}));
    }

    // The keyboard took a session's bracket, but its answer was lost. The next
    // session's, whose answer the queue hands to the first, is not sent again:
    // a second STX would come inside the session it opened, a second ETX with
    // none open, which the keyboard refuses without an answer. Nor is a bracket
    // written as a plain table write sent once more after its time-out.
    void aSessionBracketWhoseAnswerWasLostIsNotSentAgain_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("start");
        QTest::newRow("session writes, STX") << false << true;
        QTest::newRow("session writes, ETX") << false << false;
        QTest::newRow("STX as a table write") << true << true;
        QTest::newRow("ETX as a table write") << true << false;
    }

    void aSessionBracketWhoseAnswerWasLostIsNotSentAgain()
    {
        QFETCH(bool, plain);
        QFETCH(bool, start);
        TableRig rig;
        Log::LogCapture capture;
        const quint8 stx = rig.device.stxCommand();
        const quint8 etx = rig.device.etxCommand();
        const quint8 lost = start ? stx : etx;
        rig.device.injectFault(Fault::DropReply, 1, [lost](const QByteArray& report) {
            return report.size() > 3 && quint8(report.at(3)) == lost;
        });
        if (plain) {
            const auto lostOutcome = std::optional<WriteResult>(WriteError::ConfirmationTimeout);
            QCOMPARE(outcomeOf(rig.memory->writeTable(stx, {})), start ? lostOutcome : std::optional<WriteResult>(kWritten));
            QCOMPARE(outcomeOf(rig.memory->writeTable(etx, {})), start ? std::optional<WriteResult>(kWritten) : lostOutcome);
            QVERIFY(!capture.contains(Log::Severity::Error, "Retrying"));
            QCOMPARE(rig.device.trace(), (QStringList{"STX", "ETX"}));
        } else {
            outcomeOf(rig.memory->writeTableWithSession(0x06, counting(2)));
            QTRY_VERIFY(!rig.device.inSession());
            QCOMPARE(outcomeOf(rig.memory->writeTableWithSession(0x06, counting(2), 2)),
                     std::optional<WriteResult>(kWritten));
            QTRY_COMPARE(rig.device.etxCount(), 2);
            QCOMPARE(rig.device.trace(), (QStringList{"STX", "W 06 0+2", "ETX", "STX", "W 06 2+2", "ETX"}));
        }
        QCOMPARE(rig.device.bracketsRefused(), 0);
    }

    void timedOutChunkIsSentOnceMore()
    {
        TableRig rig;
        Log::LogCapture capture;
        rig.device.injectFault(Fault::DropReply, 1, offsetIs(0));
        QCOMPARE(outcomeOf(rig.memory->writeTable(0x06, counting(120))), std::optional<WriteResult>(kWritten));
        // The second attempt goes out at once, ahead of the chunks that follow.
        QCOMPARE(rig.device.trace(), (QStringList{"W 06 0+56", "W 06 0+56", "W 06 56+56", "W 06 112+8"}));
        QCOMPARE(rig.device.table(0x06), counting(120));
        QVERIFY(capture.contains(Log::Severity::Error,
                                 "Request failed: [Memory::writeWithRetry, ConfirmationTimeout]. Retrying (1 attempts left)..."));
    }

    void chunkFailingTwiceFailsTheWrite()
    {
        TableRig rig;
        Log::LogCapture capture;
        rig.device.injectFault(Fault::LoseRequest, 2, offsetIs(56));
        QCOMPARE(outcomeOf(rig.memory->writeTable(0x06, counting(120))),
                 std::optional<WriteResult>(WriteError::ConfirmationTimeout));
        QCOMPARE(capture.count("Retrying ("), 1);
        QVERIFY(capture.contains(Log::Severity::Error, "Request finished with error: [Memory::writeTableImpl, (Item #1: ConfirmationTimeout)]"));
        // Partly written: the chunks around the failed one landed.
        QCOMPARE(rig.device.table(0x06).left(56), counting(56));
    }

    void wrongReplyIsRetriedToo()
    {
        TableRig rig;
        rig.device.injectFault(Fault::WrongReply, 1, offsetIs(0));
        QCOMPARE(outcomeOf(rig.memory->writeTable(0x06, counting(4))), std::optional<WriteResult>(kWritten));
        QCOMPARE(rig.device.trace(), (QStringList{"W 06 0+4", "W 06 0+4"}));
    }

    // A retried packet still reaches the device before a later write of the
    // same bytes: the newer value is the one that stays. After a time-out the
    // first send's reply is still owed, so the newer write's first reply may be
    // that one: it is sent once more and takes the next.
    void retryKeepsLaterWritesLater_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("sends");
        QTest::newRow("time-out") << Fault::DropReply << 4;
        QTest::newRow("wrong reply") << Fault::WrongReply << 3;
    }

    void retryKeepsLaterWritesLater()
    {
        QFETCH(Fault, fault);
        QFETCH(int, sends);
        TableRig rig;
        rig.device.injectFault(fault, 1, offsetIs(0));
        const auto older = rig.memory->writeTable(0x06, QByteArray(4, '\x01'));
        const auto newer = rig.memory->writeTable(0x06, QByteArray(4, '\x02'));
        QCOMPARE(outcomeOf(older), std::optional<WriteResult>(kWritten));
        QCOMPARE(outcomeOf(newer), std::optional<WriteResult>(kWritten));
        QStringList expected;
        for (int k = 0; k < sends; ++k)
            expected << QStringLiteral("W 06 0+4");
        QCOMPARE(rig.device.trace(), expected);
        QCOMPARE(rig.device.table(0x06), QByteArray(4, '\x02'));
    }

    void failedReadPieceFailsTheRead()
    {
        TableRig rig;
        Log::LogCapture capture;
        rig.device.injectFault(Fault::LoseRequest, 1, offsetIs(112));
        QCOMPARE(outcomeOf(rig.memory->readTable(0x05, 120, 0)),
                 std::optional<ReadResult>(WriteError::ConfirmationTimeout));
        QVERIFY(capture.contains(Log::Severity::Error, "[Memory::readTable, (Item #2: ConfirmationTimeout)]"));
        QVERIFY(capture.contains(Log::Severity::Error, "[Ctrl::read, ConfirmationTimeout]"));
        // Reads are not retried.
        QCOMPARE(rig.device.trace().size(), 2);
    }

    void vanishingMidWrite()
    {
        TableRig rig;
        QSignalSpy invalidated(rig.memory.get(), &IInvalidatable::invalidated);
        rig.device.injectFault(Fault::Vanish, 1, offsetIs(56));
        const auto write = rig.memory->writeTable(0x06, counting(170));
        QVERIFY(TestSupport::waitForFinished(write));
        QVERIFY(write.isCanceled() || write.result() != WriteResult(kWritten));
        QTRY_COMPARE(invalidated.count(), 1);
        QVERIFY(!rig.transport->isValid());
        // After invalidation new operations return cancelled futures at once.
        const auto later = rig.memory->readTable(0x05, 4, 0);
        QVERIFY(later.isFinished() && later.isCanceled());
    }

    void invalidationCancelsPendingOperations()
    {
        TableRig rig;
        rig.device.setLatency(std::chrono::milliseconds(40));
        const auto read = rig.memory->readTable(0x05, 120, 0);
        const auto write = rig.memory->writeTableWithSession(0x06, counting(4));
        rig.memory->invalidate();
        QVERIFY(read.isFinished() && read.isCanceled());
        QVERIFY(write.isFinished() && write.isCanceled());
        const auto later = rig.memory->writeTableWithSession(0x06, counting(4));
        QVERIFY(later.isFinished() && later.isCanceled());
        TestSupport::spinFor(300);
        // No ETX after invalidation.
        QVERIFY(!rig.device.trace().contains("ETX"));
    }

    void checksummedAndVorlanDevices()
    {
        EvisionTableDevice::Options options;
        options.family = EvisionTableDevice::Family::Vorlan;
        options.requireChecksum = true;
        options.offsets24 = true;
        TableRig rig(options);
        QCOMPARE(outcomeOf(rig.memory->writeTableWithSession(0x89, counting(3), 0x10040)),
                 std::optional<WriteResult>(kWritten));
        QCOMPARE(outcomeOf(rig.memory->readTable(0x88, 3, 0x10040)), std::optional<ReadResult>(counting(3)));
        QCOMPARE(rig.device.trace(), (QStringList{"STX", "W 89 65600+3", "ETX", "R 88 65600+3"}));
        QCOMPARE(rig.device.checksumErrors(), 0);
    }

    void extendedAddressingOnPlainPackets()
    {
        EvisionTableDevice::Options options;
        options.offsets24 = true;
        TableRig rig(options);
        QCOMPARE(outcomeOf(rig.memory->writeTable(0x32, counting(2), 0x10040, true)), std::optional<WriteResult>(kWritten));
        QCOMPARE(rig.device.table(0x32).mid(0x10040), counting(2));
    }

    void commandTheSetLacksSendsNothing()
    {
        TableRig rig;
        Log::LogCapture capture;
        QCOMPARE(outcomeOf(rig.memory->writeTable(Protocol::CmdId::LightingsStream, counting(4))),
                 std::optional<WriteResult>(WriteError::ErrorOnWrite));
        QCOMPARE(outcomeOf(rig.memory->readTable(Protocol::CmdId::CustomColorsTableRead, 4, 0)),
                 std::optional<ReadResult>(WriteError::ErrorOnWrite));
        QCOMPARE(outcomeOf(rig.memory->writeTableWithSession(Protocol::CmdId::SetAppConnectionStatus, counting(1))),
                 std::optional<WriteResult>(WriteError::ErrorOnWrite));
        QVERIFY(capture.contains(Log::Severity::Error, "Command not supported: CmdId(10, LightingsStream)"));
        // Commands the set has go out by their byte.
        QCOMPARE(outcomeOf(rig.memory->writeTable(Protocol::CmdId::ModeTableWrite, counting(1))),
                 std::optional<WriteResult>(kWritten));
        TestSupport::spinFor(20);
        QCOMPARE(rig.device.trace(), QStringList{"W 06 0+1"});
    }

    void unaddressableRequestsAreRefused_data()
    {
        QTest::addColumn<int>("reportSize");
        QTest::addColumn<int>("offset");
        QTest::newRow("report of 8 bytes leaves no payload") << 8 << 0;
        QTest::newRow("offset beyond 16 bits in plain packets") << 64 << 0x10000;
        QTest::newRow("range crossing 16 bits") << 64 << 0xFFF0;
    }
    void unaddressableRequestsAreRefused()
    {
        QFETCH(int, reportSize);
        QFETCH(int, offset);
        TableRig rig({}, reportSize);
        Log::LogCapture capture;
        QCOMPARE(outcomeOf(rig.memory->writeTable(0x06, counting(32), offset)),
                 std::optional<WriteResult>(WriteError::ErrorOnWrite));
        QCOMPARE(outcomeOf(rig.memory->readTable(0x05, 32, offset)), std::optional<ReadResult>(WriteError::ErrorOnWrite));
        QCOMPARE(capture.count("Request refused: "), 2);
        TestSupport::spinFor(20);
        QVERIFY(rig.device.outputReports().isEmpty());
    }

    void dongleStateThroughTheController()
    {
        TableRig rig;
        rig.device.setDongleState(QByteArray::fromHex("0102030405060708"));
        // The reply's length and offset-high bytes hold state; the request's length counts.
        QCOMPARE(outcomeOf(rig.ctrl->read(0xAA, 0, 4, false)), std::optional<ReadResult>(QByteArray::fromHex("01020304")));
    }
};

QTEST_GUILESS_MAIN(tst_Memory)
#include "tst_Memory.moc"
