#include "TableRig.h"

#include "Evision/EvisionPairingEndpoint.h"
#include "FutureWait.h"
#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/Evision/PairingCtrl.h"
#include "L04-protocol/Evision/QueuePairing.h"
#include "hid/FakeEndpoint.h"
#include "kits/log/LogPipeline.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using ProtocolUtilities::WriteError;
using ProtocolUtilities::WriteResult;

namespace {
const WriteResult kDone = std::monostate{};
const QByteArray kPath = "/dev/hidraw-pair";
} // namespace

class tst_PairingCtrl : public QObject
{
    Q_OBJECT

    static constexpr int kShortTimeoutMs = 150;

private slots:
    void pairingEndpointCommandSucceedsAtItsTimeout()
    {
        // The real 3000 ms: the command is never answered.
        FakeHid::FakeHidBackend fake;
        Emu::EvisionPairingEndpoint dongle(fake, kPath);
        Evision::PairingCtrl ctrl(FakeHid::endpointOf(dongle.node()->info(), 64));
        QElapsedTimer clock;
        clock.start();
        const auto enter = ctrl.writeCmd(0x01);
        QCOMPARE(TestSupport::outcomeOf(enter, 6000), std::optional<WriteResult>(kDone));
        // Coarse timers may fire up to 5 % early; both clocks count whole milliseconds.
        QVERIFY2(clock.elapsed() >= 2800, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(dongle.commands(), QStringList{"EP 01"});
        QCOMPARE(dongle.outputReports().at(0).left(2), QByteArray::fromHex("0801"));
    }

    // The pairing endpoint on the table endpoint's interface (a dongle's, a
    // wireless keyboard's): hidraw hands the pairing queue's handle every reply
    // the table queue gets. They are that endpoint's traffic, passed over
    // without a word, not unexpected input of this one.
    void theTableEndpointsRepliesAreNotUnexpectedHere()
    {
        TableRig rig;
        rig.device.setTable(0x05, counting(64));
        Evision::PairingCtrl pairing(FakeHid::endpointOf(rig.device.node()->info(), 64), kShortTimeoutMs);
        Log::LogCapture capture;
        QCOMPARE(TestSupport::outcomeOf(rig.memory->readTable(0x05, 8, 0)),
                 std::optional<ProtocolUtilities::ReadResult>(counting(8)));
        QCOMPARE(TestSupport::outcomeOf(rig.memory->writeTable(0x06, counting(4))), std::optional<WriteResult>(kDone));
        QTRY_COMPARE(rig.device.node()->inputsTaken(), 4); // each reply, by both handles
        QVERIFY(!capture.contains(Log::Severity::Debug, "Unexpected valid buffer received"));
    }

    void normalCommandsNeedTheExactEcho()
    {
        FakeHid::FakeHidBackend fake;
        Emu::EvisionPairingEndpoint dongle(fake, kPath);
        Evision::PairingCtrl ctrl(FakeHid::endpointOf(dongle.node()->info(), 64), kShortTimeoutMs);
        QCOMPARE(TestSupport::outcomeOf(ctrl.writeCmd(0x20)), std::optional<WriteResult>(kDone));
        QCOMPARE(TestSupport::outcomeOf(ctrl.writeCmd(0x21)), std::optional<WriteResult>(kDone));

        // 64 bytes that begin with the same 8 are not the reply.
        Log::LogCapture capture;
        dongle.setPaddedEcho(true);
        QCOMPARE(TestSupport::outcomeOf(ctrl.writeCmd(0x20)), std::optional<WriteResult>(WriteError::ConfirmationTimeout));
        QVERIFY(capture.contains(Log::Severity::Warning,
                                 "Request finished with error: [PairingCtrl::writeNormalCmd, ConfirmationTimeout]"));
        dongle.setPaddedEcho(false);
        dongle.injectFault(FakeHid::Fault::WrongReply);
        QCOMPARE(TestSupport::outcomeOf(ctrl.writeCmd(0x21)), std::optional<WriteResult>(WriteError::ConfirmationTimeout));
    }

    void normalCommandWaitsForThePairingEndpointCommand()
    {
        FakeHid::FakeHidBackend fake;
        Emu::EvisionPairingEndpoint dongle(fake, kPath);
        Evision::PairingCtrl ctrl(FakeHid::endpointOf(dongle.node()->info(), 64), kShortTimeoutMs);
        QElapsedTimer clock;
        clock.start();
        const auto enter = ctrl.writeCmd(0x01);
        const auto prepare = ctrl.writeCmd(0x20);
        TestSupport::spinFor(kShortTimeoutMs / 2);
        QCOMPARE(dongle.commands(), QStringList{"EP 01"});
        QCOMPARE(TestSupport::outcomeOf(prepare), std::optional<WriteResult>(kDone));
        QVERIFY(enter.isFinished());
        QVERIFY(clock.elapsed() >= kShortTimeoutMs * 9 / 10); // timers may fire a little early
        QCOMPARE(dongle.commands(), (QStringList{"EP 01", "N 20"}));
    }

    void unknownCommandSendsNothing()
    {
        FakeHid::FakeHidBackend fake;
        Emu::EvisionPairingEndpoint dongle(fake, kPath);
        Evision::PairingCtrl ctrl(FakeHid::endpointOf(dongle.node()->info(), 64), kShortTimeoutMs);
        const auto unknown = ctrl.writeCmd(0x02);
        QVERIFY(unknown.isFinished() && unknown.isCanceled());
        TestSupport::spinFor(50);
        QVERIFY(dongle.outputReports().isEmpty());
    }

    void afterInvalidation()
    {
        FakeHid::FakeHidBackend fake;
        Emu::EvisionPairingEndpoint dongle(fake, kPath);
        Evision::PairingCtrl ctrl(FakeHid::endpointOf(dongle.node()->info(), 64), kShortTimeoutMs);
        const auto pending = ctrl.writeCmd(0x20);
        ctrl.invalidate();
        QVERIFY(pending.isFinished() && pending.isCanceled());
        const auto later = ctrl.writeCmd(0x21);
        QVERIFY(later.isFinished() && later.isCanceled());
    }

    void followsItsTransport()
    {
        FakeHid::FakeHidBackend fake;
        Emu::EvisionPairingEndpoint dongle(fake, kPath);
        Evision::PairingCtrl ctrl(FakeHid::endpointOf(dongle.node()->info(), 64), kShortTimeoutMs);
        QSignalSpy invalidated(&ctrl, &IInvalidatable::invalidated);
        dongle.vanish();
        QTRY_COMPARE(invalidated.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_PairingCtrl)
#include "tst_PairingCtrl.moc"
