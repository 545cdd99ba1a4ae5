#include "BraskRig.h"
#include "kits/log/LogPipeline.h"

#include <QTest>

using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;
using TestSupport::outcomeOf;

namespace {
const WriteResult kWritten = std::monostate{};

QByteArray table(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(0x80 + i);
    return bytes;
}
} // namespace

class tst_ActionsCtrl : public QObject
{
    Q_OBJECT

private slots:
    void tableGoesOutInChunks()
    {
        Emu::BraskDevice::Options options;
        options.actionsHeaderSize = 1;
        BraskRig rig(options);
        QCOMPARE(outcomeOf(rig.actions->setData(0x4A, QByteArray::fromHex("02"), table(120))),
                 std::optional<WriteResult>(kWritten));
        const auto reports = rig.device.outputReports();
        QCOMPARE(reports.size(), 3);
        QCOMPARE(reports[0].left(5), QByteArray::fromHex("A04A020078"));
        QCOMPARE(reports[1].left(5), QByteArray::fromHex("A04A023778"));
        QCOMPARE(reports[2].left(5), QByteArray::fromHex("A04A026E78"));
        QCOMPARE(reports[2].mid(5, 10), table(120).mid(110));
        QCOMPARE(rig.device.actionTables(), QList<QByteArray>{table(120)});
    }

    void emptyTableIsOneChunk()
    {
        BraskRig rig;
        QCOMPARE(outcomeOf(rig.actions->setData(0x4A, {}, {})), std::optional<WriteResult>(kWritten));
        QCOMPARE(rig.device.outputReports().size(), 1);
        QCOMPARE(rig.device.outputReports()[0].left(4), QByteArray::fromHex("A04A0000"));
        QCOMPARE(rig.device.actionTables(), QList<QByteArray>{QByteArray()});
    }

    void otherCommandsGoOutWhole()
    {
        BraskRig rig;
        QCOMPARE(outcomeOf(rig.actions->setData(0x07, QByteArray::fromHex("0301"), table(60))),
                 std::optional<WriteResult>(kWritten));
        QCOMPARE(rig.device.outputReports().size(), 1);
        QCOMPARE(rig.device.outputReports()[0].mid(4), table(60));
    }

    void requestsThatCannotBeAddressedAreRefused_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("reason");
        QTest::newRow("table beyond one-byte offsets") << 0x4A << 300
            << "Action table of 300 bytes exceeds the 255 bytes its one-byte offset and length address";
        QTest::newRow("unchunked data beyond one report") << 0x07 << 63 << "Report of 65 bytes exceeds the 64 bytes of one report";
    }
    void requestsThatCannotBeAddressedAreRefused()
    {
        QFETCH(int, command);
        QFETCH(int, size);
        QFETCH(QString, reason);
        BraskRig rig;
        Log::LogCapture capture;
        QCOMPARE(outcomeOf(rig.actions->setData(quint8(command), {}, table(size))),
                 std::optional<WriteResult>(WriteError::ErrorOnWrite));
        QVERIFY2(capture.contains(Log::Severity::Error, "[Brask::ActionsCtrl::setData, " + reason + "]"),
                 qPrintable(capture.messages().join('\n')));
        TestSupport::spinFor(20);
        QVERIFY(rig.device.outputReports().isEmpty());
    }

    void largestTableFits()
    {
        BraskRig rig;
        QCOMPARE(outcomeOf(rig.actions->setData(0x4A, {}, table(255))), std::optional<WriteResult>(kWritten));
        QCOMPARE(rig.device.actionTables(), QList<QByteArray>{table(255)});
    }

    void failedChunkFailsTheWrite()
    {
        BraskRig rig;
        Log::LogCapture capture;
        rig.device.injectFault(FakeHid::Fault::LoseRequest, 1,
                               [](const QByteArray& report) { return quint8(report.at(2)) == 55; });
        QCOMPARE(outcomeOf(rig.actions->setData(0x4A, {}, table(120))),
                 std::optional<WriteResult>(WriteError::ConfirmationTimeout));
        // The chunk after the failed one is still sent.
        QCOMPARE(rig.device.actionsChunks().size(), 2);
        QCOMPARE(rig.device.actionsChunks().last().offset, 110);
        QVERIFY(capture.contains(Log::Severity::Warning,
                                 "Request finished with error: [Brask::ActionsCtrl::setData, (Item #1: ConfirmationTimeout)]"));
    }

    void afterInvalidation()
    {
        BraskRig rig;
        rig.device.setLatency(std::chrono::milliseconds(30));
        const auto pending = rig.actions->setData(0x4A, {}, table(10));
        rig.actions->invalidate();
        QVERIFY(pending.isFinished() && pending.isCanceled());
        const auto later = rig.actions->setData(0x4A, {}, table(10));
        QVERIFY(later.isFinished() && later.isCanceled());
        // Its requests were still handed to the queue.
        QTRY_COMPARE(rig.device.actionTables().size(), 2);
        // It does not follow its queue by itself.
        QVERIFY(rig.queue->isValid());
    }
};

QTEST_GUILESS_MAIN(tst_ActionsCtrl)
#include "tst_ActionsCtrl.moc"
