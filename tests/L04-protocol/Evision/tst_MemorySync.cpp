#include "TableRig.h"
#include "kits/log/LogPipeline.h"

#include <QFutureWatcher>
#include <QTest>

using Emu::EvisionTableDevice;
using FakeHid::Fault;
using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace {
const WriteResult kWritten = std::monostate{};
} // namespace

class tst_MemorySync : public QObject
{
    Q_OBJECT

private slots:
    void readInPieces()
    {
        SyncTableRig rig;
        rig.device.setTable(0x05, counting(130));
        QCOMPARE(outcomeOf(rig.memory->readTable(0x05, 120, 4)), std::optional<ReadResult>(counting(130).mid(4, 120)));
        QCOMPARE(rig.device.trace(), (QStringList{"R 05 4+56", "R 05 60+56", "R 05 116+8"}));
    }

    void writeReportsProgressPerPiece()
    {
        SyncTableRig rig;
        // Slower than Qt's limit of 25 progress updates a second, so that none is merged.
        rig.device.setLatency(std::chrono::milliseconds(60));
        const QFuture<WriteResult> write = rig.memory->writeTable(0x06, counting(150), 10);
        QFutureWatcher<WriteResult> watcher;
        QList<int> progress;
        connect(&watcher, &QFutureWatcherBase::progressValueChanged, this, [&progress](int value) { progress << value; });
        watcher.setFuture(write);
        QCOMPARE(outcomeOf(write), std::optional<WriteResult>(kWritten));
        TestSupport::spinFor(20);
        progress.removeAll(0); // the watcher's first look
        QCOMPARE(progress, (QList<int>{33, 66, 100}));
        QCOMPARE(write.progressMaximum(), 100);
        QCOMPARE(rig.device.table(0x06).mid(10), counting(150));
    }

    void writeStopsAtThePacketWithoutReply()
    {
        SyncTableRig rig;
        Log::LogCapture capture;
        rig.device.injectFault(Fault::LoseRequest, 1, [](const QByteArray& report) { return report.at(5) == 56; });
        QCOMPARE(outcomeOf(rig.memory->writeTable(0x06, counting(150))),
                 std::optional<WriteResult>(WriteError::ConfirmationFail));
        // No retry, and the third packet is never sent.
        QCOMPARE(rig.device.trace(), QStringList{"W 06 0+56"});
        QVERIFY(capture.contains(Log::Severity::Error,
                                 "Request finished with error: [MemorySync::writeTableImpl, ConfirmationFail]"));
    }

    void sessionCommandsArePlainEvenWithChecksums()
    {
        Emu::EvisionTableDevice::Options options;
        options.requireChecksum = true;
        SyncTableRig rig(options);
        QCOMPARE(outcomeOf(rig.memory->writeTableWithSession(0x06, counting(3))), std::optional<WriteResult>(kWritten));
        TestSupport::spinFor(300);
        QCOMPARE(rig.device.trace(), (QStringList{"STX", "W 06 0+3", "ETX"}));
        const auto packets = rig.device.packets();
        QCOMPARE(packets[0].checksum, quint16(0));
        QVERIFY(packets[1].checksum != 0 && packets[1].checksumValid);
        QCOMPARE(packets[2].checksum, quint16(0));
    }

    void deviceVanishingMidWrite()
    {
        SyncTableRig rig;
        rig.device.injectFault(Fault::Vanish, 1, [](const QByteArray& report) { return report.at(5) == 56; });
        const auto write = rig.memory->writeTable(0x06, counting(150));
        QVERIFY(TestSupport::waitForFinished(write));
        QVERIFY(write.isCanceled() || write.result() != WriteResult(kWritten));
        QTRY_VERIFY(!rig.memory->isValid());
        const auto later = rig.memory->readTable(0x05, 4, 0);
        QVERIFY(later.isFinished() && later.isCanceled());
        QCOMPARE(rig.device.trace(), QStringList{"W 06 0+56"});
    }
};

QTEST_GUILESS_MAIN(tst_MemorySync)
#include "tst_MemorySync.moc"
