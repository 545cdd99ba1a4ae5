#include "Evision/EvisionKeyEvents.h"
#include "TableRig.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

using Emu::EvisionTableDevice;
using ProtocolUtilities::ReadResult;
using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

class tst_Ctrl : public QObject
{
    Q_OBJECT

private slots:
    void readOfLengthZero()
    {
        TableRig rig;
        QCOMPARE(outcomeOf(rig.ctrl->read(0x05, 0, 0, false)), std::optional<ReadResult>(QByteArray()));
        QCOMPARE(rig.device.trace(), QStringList{"R 05 0+0"});
    }

    void readFormFollowsItsArgumentAlone()
    {
        EvisionTableDevice::Options options;
        options.requireChecksum = true;
        TableRig rig(options);
        rig.device.setTable(0x05, counting(8));
        QCOMPARE(outcomeOf(rig.ctrl->read(0x05, 2, 3, true)), std::optional<ReadResult>(counting(8).mid(2, 3)));
        // A plain read to a device that wants checksums is ignored by it.
        QCOMPARE(outcomeOf(rig.ctrl->read(0x05, 2, 3, false)), std::optional<ReadResult>(WriteError::ConfirmationTimeout));
        QCOMPARE(rig.device.checksumErrors(), 1);
    }

    void wrongReplyFailsValidation()
    {
        TableRig rig;
        Log::LogCapture capture;
        rig.device.injectFault(FakeHid::Fault::WrongReply);
        QCOMPARE(outcomeOf(rig.ctrl->write(0x06, 0, counting(2), false, false)),
                 std::optional<WriteResult>(WriteError::ValidationFailed));
        QVERIFY(capture.contains(Log::Severity::Warning, "'offset' field in reply doesn't match request!"));
        QVERIFY(capture.contains(Log::Severity::Error, "[Ctrl::write, ValidationFailed]"));
    }

    // Keyboards whose key events share the table's collection: a key event
    // that arrives while a read waits for its reply leaves the read alone.
    void deviceEventsPassByAPendingRequest_data()
    {
        QTest::addColumn<QByteArray>("event");
        QTest::newRow("short") << Emu::EvisionKeyEvents::shortReport(5, Emu::EvisionKeyEvents::kPress);
        // Byte 4 (the length field of a table packet) 0 or 1 made it look like a whole table packet.
        QTest::newRow("long, Fn released") << Emu::EvisionKeyEvents::longReport(5, Emu::EvisionKeyEvents::kFnRelease);
        QTest::newRow("long, press") << Emu::EvisionKeyEvents::longReport(5, Emu::EvisionKeyEvents::kPressOld);
    }
    void deviceEventsPassByAPendingRequest()
    {
        QFETCH(QByteArray, event);
        EvisionTableDevice::Options options;
        options.eventReportIds = {quint8(event.at(0))};
        TableRig rig(options);
        rig.device.setTable(0x05, counting(8));
        rig.device.setCommandHandler(0x05, [&](const EvisionTableDevice::Packet& request) -> std::optional<QByteArray> {
            rig.device.sendInput(event); // before the reply
            return counting(8).mid(request.offset, request.length);
        });
        Log::LogCapture capture;
        QCOMPARE(outcomeOf(rig.ctrl->read(0x05, 2, 3, false)), std::optional<ReadResult>(counting(8).mid(2, 3)));
        QVERIFY(capture.contains(Log::Severity::Debug, "Device event report passed over"));
    }

    // Behind a dongle, a keyboard read whose reply comes after its time-out
    // keeps that reply although the dongle answered its own state meanwhile:
    // the dongle's answer says nothing of the replies still in the air, and
    // the next read of the same table gets its own, newer reply.
    void aDongleAnswerLeavesALateReplyToItsRead()
    {
        EvisionTableDevice::Options options;
        options.dongle = true;
        TableRig rig(options);
        EvisionTableDevice keyboard(rig.fake, "/dev/hidraw-keyboard");
        rig.device.linkKeyboard(&keyboard);
        keyboard.setTable(0x05, counting(8));
        rig.device.injectFault(FakeHid::Fault::DelayReply, 1, [](const QByteArray& report) {
            return report.size() > 3 && quint8(report.at(3)) == 0x05;
        });
        QCOMPARE(outcomeOf(rig.ctrl->read(0x05, 0, 4, false)),
                 std::optional<ReadResult>(WriteError::ConfirmationTimeout));
        const std::optional<ReadResult> state = outcomeOf(rig.ctrl->read(0xAA, 0, 1, false));
        QVERIFY(state && std::holds_alternative<QByteArray>(*state));
        QByteArray changed = counting(8);
        changed[1] = char(0x42); // changed on the keyboard
        keyboard.setTable(0x05, changed);
        QCOMPARE(outcomeOf(rig.ctrl->read(0x05, 0, 4, false)), std::optional<ReadResult>(changed.left(4)));
    }

    void protocolContextReachesTheQueue()
    {
        EvisionTableDevice::Options options;
        options.family = EvisionTableDevice::Family::Vorlan;
        TableRig rig(options);
        // The Vorlan STX reply differs in byte 7: it matches only as a session command of the queue's set.
        QCOMPARE(outcomeOf(rig.ctrl->write(0x81, 0, {}, false, false)), std::optional<WriteResult>(std::monostate{}));
        QCOMPARE(outcomeOf(rig.ctrl->write(0x82, 0, {}, false, false)), std::optional<WriteResult>(std::monostate{}));
        ProtocolContext evision;
        rig.ctrl->setProtocolContext(evision);
        QCOMPARE(outcomeOf(rig.ctrl->write(0x81, 0, {}, false, false)),
                 std::optional<WriteResult>(WriteError::ValidationFailed));
    }

    void payloadLongerThanOnePacketIsRefused()
    {
        TableRig rig({}, 32);
        QCOMPARE(rig.ctrl->payloadCapacity(), 24);
        Log::LogCapture capture;
        QCOMPARE(outcomeOf(rig.ctrl->write(0x06, 0, counting(25), false, false)),
                 std::optional<WriteResult>(WriteError::ErrorOnWrite));
        QVERIFY(capture.contains(Log::Severity::Error,
                                 "Request refused: [Ctrl::write, Payload of 25 bytes exceeds the 24 bytes of one packet]"));
        TestSupport::spinFor(20);
        QVERIFY(rig.device.outputReports().isEmpty());
    }

    void afterInvalidationPacketsStillGoOut()
    {
        TableRig rig;
        rig.device.setLatency(std::chrono::milliseconds(30));
        const auto pending = rig.ctrl->read(0x05, 0, 4, false);
        rig.ctrl->invalidate();
        QVERIFY(pending.isFinished() && pending.isCanceled());
        const auto later = rig.ctrl->write(0x06, 0, counting(1), false, false);
        QVERIFY(later.isFinished() && later.isCanceled());
        QTRY_COMPARE(rig.device.trace(), (QStringList{"R 05 0+4", "W 06 0+1"}));
    }

    void followsItsQueue()
    {
        TableRig rig;
        QSignalSpy invalidated(rig.memory.get(), &IInvalidatable::invalidated);
        rig.transport->invalidate();
        QVERIFY(!rig.queue->isValid());
        QVERIFY(!rig.ctrl->isValid());
        QCOMPARE(invalidated.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_Ctrl)
#include "tst_Ctrl.moc"
