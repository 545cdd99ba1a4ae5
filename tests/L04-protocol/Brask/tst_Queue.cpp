#include "BraskRig.h"
#include "L04-protocol/Brask/SubHeaders.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

#include <utility>

using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;
using TestSupport::outcomeOf;

namespace {
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
QByteArray report(const char* text) { return hex(text) + QByteArray(64 - int(qstrlen(text)) / 2, '\0'); }
} // namespace

class tst_Queue : public QObject
{
    Q_OBJECT

private slots:
    void replyCompletesItsRequestWhole()
    {
        BraskRig rig;
        rig.device.setCommandHandler(0x62, [](const QByteArray&) { return std::optional<QByteArray>(hex("0002")); });
        const auto profile = rig.queue->getData(0x62, Brask::SubHeaders::kHwProfileIndex, {});
        QCOMPARE(outcomeOf(profile), std::optional<ReadResult>(report("A1620002")));
        QCOMPARE(rig.device.outputReports(), QList<QByteArray>{report("A062010000")});
    }

    void replyOfAnotherCommandIsPassedOver()
    {
        BraskRig rig;
        Log::LogCapture capture;
        rig.device.setCommandHandler(0x62, [&rig](const QByteArray&) -> std::optional<QByteArray> {
            rig.device.sendInput(report("A16101"));
            return std::nullopt;
        });
        QCOMPARE(outcomeOf(rig.queue->getData(0x62, {}, {})), std::optional<ReadResult>(WriteError::ConfirmationTimeout));
        QVERIFY(capture.contains(Log::Severity::Warning, "'cmd' field in reply doesn't doesn't match request!"));
    }

    // A read that timed out is remembered for its late reply, and every later
    // reply is tried on it first: its late reply, and replies that answer
    // their own request, are no news to the log; reads of one command with
    // other arguments are.
    void onlyAReplyThatMatchesNothingIsWarnedOf()
    {
        BraskRig rig;
        rig.device.setCommandHandler(0x62, [](const QByteArray&) { return std::optional<QByteArray>(); });
        bool lateReplySent = false;
        rig.device.setCommandHandler(0x02, [&rig, &lateReplySent](const QByteArray&) {
            if (!std::exchange(lateReplySent, true))
                rig.device.sendInput(report("A162010002")); // the index read's, late
            return std::optional<QByteArray>(hex("64"));
        });
        QCOMPARE(outcomeOf(rig.queue->getData(0x62, Brask::SubHeaders::kHwProfileIndex, {})),
                 std::optional<ReadResult>(WriteError::ConfirmationTimeout));
        Log::LogCapture capture;
        for (int k = 0; k < 3; ++k)
            QCOMPARE(outcomeOf(rig.queue->getData(0x02, {}, {})), std::optional<ReadResult>(report("A10264")));
        QCOMPARE(capture.count("doesn't match request"), 0);
        QVERIFY(!capture.contains(Log::Severity::Error, "with other arguments"));

        rig.queue->getData(0x62, hex("02"), {});
        QVERIFY(capture.contains(Log::Severity::Error, "Reads of command 62 with other arguments"));
    }

    void notificationWhileARequestWaits()
    {
        BraskRig rig;
        QSignalSpy notifications(rig.queue.get(), &Brask::Queue::notification);
        Log::LogCapture capture;
        rig.device.setCommandHandler(0x02, [&rig](const QByteArray&) {
            rig.device.notify('P', hex("0101"));
            return std::optional<QByteArray>(hex("64"));
        });
        const auto status = rig.queue->getData(0x02, {}, {});
        QCOMPARE(outcomeOf(status), std::optional<ReadResult>(report("A10264")));
        QCOMPARE(notifications.count(), 1);
        QCOMPARE(notifications.at(0).at(0).toByteArray(), report("A1500101"));
        QVERIFY(capture.contains(Log::Severity::Warning, "'cmd' field in reply doesn't doesn't match request!"));
    }

    void notificationWithNothingPending()
    {
        BraskRig rig;
        QSignalSpy notifications(rig.queue.get(), &Brask::Queue::notification);
        rig.device.notify('Q', hex("04"));
        QTRY_COMPARE(notifications.count(), 1);
        QCOMPARE(notifications.at(0).at(0).toByteArray(), report("A15104"));
    }

    void malformedInputsCompleteNothing_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("warning");
        QTest::newRow("one byte") << hex("A1") << "Received packet smaller than PacketHeader size!";
        QTest::newRow("output report id") << report("A00201") << "Received packet with unexpected report id!";
    }
    void malformedInputsCompleteNothing()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, warning);
        BraskRig rig;
        QSignalSpy notifications(rig.queue.get(), &Brask::Queue::notification);
        Log::LogCapture capture;
        rig.device.setCommandHandler(0x02, [&rig, input](const QByteArray&) -> std::optional<QByteArray> {
            rig.device.sendInput(input);
            return std::nullopt;
        });
        QCOMPARE(outcomeOf(rig.queue->getData(0x02, {}, {})), std::optional<ReadResult>(WriteError::ConfirmationTimeout));
        QVERIFY(capture.contains(Log::Severity::Warning, warning));
        QCOMPARE(notifications.count(), 0);
    }

    void setDataDropsTheReply()
    {
        BraskRig rig;
        QCOMPARE(outcomeOf(rig.queue->setData(0x07, Brask::SubHeaders::kLightingColor, hex("FF0000"))),
                 std::optional<WriteResult>(std::monostate{}));
        Log::LogCapture capture;
        rig.device.injectFault(FakeHid::Fault::DropReply);
        QCOMPARE(outcomeOf(rig.queue->setData(0x07, {}, {})), std::optional<WriteResult>(WriteError::ConfirmationTimeout));
        QVERIFY(capture.contains(Log::Severity::Error, "Error returned: [Brask_Queue::setData, ConfirmationTimeout]"));
    }

    void reportLongerThanTheEndpointsIsRefused()
    {
        BraskRig rig;
        const auto first = rig.queue->getData(0x42, {}, {});
        QCOMPARE(outcomeOf(rig.queue->getData(0x42, {}, QByteArray(63, 'x'))),
                 std::optional<ReadResult>(WriteError::ErrorOnWrite));
        // What was queued before is not harmed.
        QCOMPARE(outcomeOf(first).has_value() && std::holds_alternative<QByteArray>(*outcomeOf(first)), true);
        QCOMPARE(rig.device.commands(), QList<quint8>{0x42});
    }

    void deviceGone()
    {
        BraskRig rig;
        QSignalSpy invalidated(rig.queue.get(), &IInvalidatable::invalidated);
        rig.device.vanish();
        QTRY_COMPARE(invalidated.count(), 1);
        QCOMPARE(outcomeOf(rig.queue->getData(0x02, {}, {})), std::optional<ReadResult>(WriteError::TransportInvalidated));
    }
};

QTEST_GUILESS_MAIN(tst_Queue)
#include "tst_Queue.moc"
