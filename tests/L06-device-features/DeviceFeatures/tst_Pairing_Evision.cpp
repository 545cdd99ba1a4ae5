// The chip-vendor pairing features and their context against an emulated
// keyboard and dongle: the dongle's link-state polling, the pairing commands
// byte for byte, the five steps and how they fail.

#include "PairingRig.h"

#include "L06-device-features/DeviceFeatures/Pairing/PairingContext_Evision.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Dongle_Evision.h"
#include "L06-device-features/DeviceFeatures/Pairing/Pairing_Wireless_Evision.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using Log::Severity;
using TestSupport::outcomeOf;

namespace {

const QString kReadFailed = QStringLiteral("[Pairing_Dongle_Evision::readDongleState, Failed]");

// Error records whose text contains text (any, when empty).
int errors(const Log::LogCapture& capture, const QString& text = {})
{
    const auto entries = capture.entries();
    return int(std::count_if(entries.begin(), entries.end(), [&](const Log::Entry& entry) {
        return entry.severity == Severity::Error && entry.message.contains(text);
    }));
}

bool isStateRead(const QByteArray& report)
{
    return report.size() > 3 && quint8(report.at(3)) == Pairing_Dongle_Evision::kReadDongleState;
}

// Both sides with their features, complete, as the devices factory leaves them.
struct Couple
{
    Couple()
    {
        wireless = rig.keyboard.add<Pairing_Wireless_Evision>(partner("0x4014"));
        dongle = rig.dongle.add<Pairing_Dongle_Evision>(partner("0x4012"), PairingRig::kPoll);
        rig.keyboard.device.complete();
        rig.dongle.device.complete();
    }

    std::unique_ptr<PairingContext_Evision> couple(bool keyboardFirst = true)
    {
        auto context = keyboardFirst
                           ? std::make_unique<PairingContext_Evision>(rig.keyboard.device.controller(),
                                                                      rig.dongle.device.controller())
                           : std::make_unique<PairingContext_Evision>(rig.dongle.device.controller(),
                                                                      rig.keyboard.device.controller());
        context->initialize();
        return context;
    }

    PairingRig rig;
    std::shared_ptr<Pairing_Wireless_Evision> wireless;
    std::shared_ptr<Pairing_Dongle_Evision> dongle;
};

} // namespace

class tst_Pairing_Evision : public QObject
{
    Q_OBJECT

private slots:
    void dongleStateByteSetsTheLink_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("linked");
        QTest::newRow("FF") << QByteArray::fromHex("ff") << true;
        QTest::newRow("00") << QByteArray::fromHex("00") << false;
        QTest::newRow("01") << QByteArray::fromHex("01") << false;
        QTest::newRow("FE") << QByteArray::fromHex("fe") << false;
    }
    void dongleStateByteSetsTheLink()
    {
        QFETCH(QByteArray, state);
        QFETCH(bool, linked);
        PairingRig rig;
        rig.dongle.emulated.setDongleState(QByteArray::fromHex("ff"));
        auto dongle = rig.dongle.add<Pairing_Dongle_Evision>(partner("0x4012"), PairingRig::kPoll);
        QVERIFY(!dongle->available());
        rig.dongle.device.complete();
        QTRY_VERIFY(dongle->available() && dongle->isConnected());

        rig.dongle.emulated.setDongleState(state);
        QTRY_COMPARE(dongle->isConnected(), linked);
        // Polling goes on, about one read per interval.
        const int reads = stateReads(rig.dongle.emulated);
        QTRY_VERIFY(stateReads(rig.dongle.emulated) >= reads + 2);
        QCOMPARE(rig.dongle.emulated.packets().constLast().command, Pairing_Dongle_Evision::kReadDongleState);
        QCOMPARE(rig.dongle.emulated.packets().constLast().length, 1);
    }

    // A cycle tries three reads; only the third failure is reported, and the link keeps its last value.
    void failedStateReads_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<bool>("available");
        QTest::newRow("two failures, then a reply") << 2 << true;
        QTest::newRow("three failures") << 3 << false;
    }
    void failedStateReads()
    {
        QFETCH(int, failures);
        QFETCH(bool, available);
        Log::LogCapture capture;
        PairingRig rig;
        rig.dongle.emulated.setDongleState(QByteArray::fromHex("ff"));
        auto dongle = rig.dongle.add<Pairing_Dongle_Evision>(partner("0x4012"), PairingRig::kPoll);
        rig.dongle.device.complete();
        QTRY_VERIFY(dongle->available() && dongle->isConnected());
        QSignalSpy availability(dongle.get(), &IDeviceFeature::availableChanged);
        QSignalSpy link(dongle.get(), &IPairing::isConnectedChanged);

        rig.dongle.emulated.injectFault(FakeHid::Fault::DropReply, failures, isStateRead);
        QTRY_VERIFY_WITH_TIMEOUT(rig.dongle.emulated.droppedReplies() == failures, 3000);
        // The cycle after the failed one reads again.
        const int reads = stateReads(rig.dongle.emulated);
        QTRY_VERIFY_WITH_TIMEOUT(stateReads(rig.dongle.emulated) > reads, 3000);
        QTRY_VERIFY(dongle->available());
        QCOMPARE(availability.count(), available ? 0 : 2);
        // (The cycle after a failed one may fail as well: its replies may go to the reads lost before.)
        if (available)
            QCOMPARE(errors(capture, kReadFailed), 0);
        else
            QVERIFY(errors(capture, kReadFailed) >= 1);
        QVERIFY(link.isEmpty());
        QVERIFY(dongle->isConnected());
    }

    // A write the keyboard never answered stands for a link drop the state
    // read missed: the feature turns unavailable and reads the link at once, so
    // that the dongle's features write again. Only an answered write makes the
    // next lost one count, so that a keyboard answering nothing is not written
    // to over and over.
    void unansweredWriteReadsTheLinkAgain()
    {
        Log::LogCapture capture;
        PairingRig rig;
        rig.dongle.emulated.setDongleState(QByteArray::fromHex("ff"));
        auto dongle = rig.dongle.add<Pairing_Dongle_Evision>(partner("0x4012"), PairingRig::kPoll);
        rig.dongle.device.complete();
        QTRY_VERIFY(dongle->available() && dongle->isConnected());
        QSignalSpy availability(dongle.get(), &IDeviceFeature::availableChanged);
        const auto write = [&rig](bool lost) {
            if (lost) {
                rig.dongle.emulated.injectFault(FakeHid::Fault::LoseRequest, Evision::Memory::kWriteAttempts,
                                                [](const QByteArray& report) { return !isStateRead(report); });
            }
            const auto result = outcomeOf(rig.dongle.memory->writeTable(0x06, QByteArray(1, '\1'), 0));
            return result && std::holds_alternative<std::monostate>(*result);
        };
        const auto resyncs = [&capture] { return capture.count(QStringLiteral("A write went unanswered")); };

        QVERIFY(!write(true));
        QCOMPARE(resyncs(), 1);
        QTRY_VERIFY(dongle->available());
        QCOMPARE(availability.count(), 2);
        QVERIFY(dongle->isConnected());

        QVERIFY(!write(true));
        QVERIFY(write(false));
        QCOMPARE(resyncs(), 1);
        QVERIFY(!write(true));
        QCOMPARE(resyncs(), 2);
        QTRY_VERIFY(dongle->available());
    }

    // A pairing command's echo reaches every handle of the interface, the table
    // memory's too: a state read waiting there for its reply lets it pass.
    void pairingEchoPassesAStateReadBy()
    {
        Log::LogCapture capture;
        PairingRig rig;
        rig.dongle.emulated.setDongleState(QByteArray::fromHex("ff"));
        rig.dongle.emulated.holdReplies(isStateRead);
        const auto read = rig.dongle.memory->readTable(Pairing_Dongle_Evision::kReadDongleState, 1, 0, false);
        QTRY_COMPARE(rig.dongle.emulated.heldRequests(), 1);
        for (const quint8 command : {Evision::PairingCtrl::kPrepareCommand, Evision::PairingCtrl::kStartPairingCommand}) {
            const auto echoed = outcomeOf(rig.dongle.pairingCtrl->writeCmd(command));
            QVERIFY(echoed && std::holds_alternative<std::monostate>(*echoed));
        }
        rig.dongle.emulated.releaseHeld();
        const auto state = outcomeOf(read);
        QVERIFY(state && std::holds_alternative<QByteArray>(*state));
        QCOMPARE(std::get<QByteArray>(*state), QByteArray::fromHex("ff"));
        QCOMPARE(errors(capture), 0);
    }

    void commandsGoOutAsThePairingEndpointTakesThem()
    {
        Log::LogCapture capture;
        Couple couple;
        auto& dongle = *couple.dongle;
        QCOMPARE(outcomeOf(dongle.init()), std::optional<bool>(true));
        QCOMPARE(outcomeOf(dongle.prepare()), std::optional<bool>(true));
        QCOMPARE(outcomeOf(dongle.startPairing()), std::optional<bool>(true));
        QCOMPARE(outcomeOf(couple.wireless->init()), std::optional<bool>(true));
        QCOMPARE(outcomeOf(couple.wireless->prepare()), std::optional<bool>(true));
        QCOMPARE(couple.rig.dongle.firmware.commands(), (QStringList{"EP 01", "N 20", "N 21"}));
        QCOMPARE(couple.rig.keyboard.firmware.commands(), (QStringList{"EP 01", "N 21"}));

        QList<QByteArray> sent;
        for (const QByteArray& report : couple.rig.dongle.emulated.outputReports()) {
            if (!isStateRead(report))
                sent << report.left(8).toHex(' ');
        }
        QCOMPARE(sent, (QList<QByteArray>{"08 01 00 00 00 00 00 00", "04 00 00 20 00 00 00 00",
                                          "04 00 00 21 00 00 00 00"}));

        // A lost echo fails the command after its time-out, and says why.
        couple.rig.dongle.emulated.injectFault(FakeHid::Fault::DropReply, 1,
                                               [](const QByteArray& r) { return Emu::EvisionPairingFirmware::isNormalCommand(r, 0x20); });
        QCOMPARE(outcomeOf(dongle.prepare()), std::optional<bool>(false));
        QVERIFY(capture.contains(Severity::Error, "[Pairing_Dongle_Evision::prepare, ConfirmationTimeout]"));
    }

    void entryWithoutItsControllersIsRefused()
    {
        PairingRig rig;
        FakeDevice device;
        const QList<std::any> memoryOnly{std::any(rig.dongle.memory)};
        const QList<std::any> pairingOnly{std::any(rig.dongle.pairingCtrl)};
        auto throws = [](auto create) {
            try {
                create();
            } catch (const std::exception&) {
                return true;
            }
            return false;
        };
        QVERIFY(throws([&] { device.add<Pairing_Dongle_Evision>(QJsonValue(), memoryOnly); }));
        QVERIFY(throws([&] { device.add<Pairing_Dongle_Evision>(QJsonValue(), pairingOnly); }));
        QVERIFY(throws([&] { device.add<Pairing_Wireless_Evision>(QJsonValue(), memoryOnly); }));
        QVERIFY(device.add<Pairing_Wireless_Evision>(QJsonValue(), pairingOnly));
    }

    void unpluggedDongleStopsPolling()
    {
        PairingRig rig;
        auto dongle = rig.dongle.add<Pairing_Dongle_Evision>(partner("0x4012"), PairingRig::kPoll);
        rig.dongle.device.complete();
        QTRY_VERIFY(dongle->available());
        rig.dongle.emulated.vanish();
        QTRY_VERIFY(!dongle->isValid());
        QVERIFY(!dongle->available());
        const int reads = rig.dongle.emulated.outputReports().size();
        QTest::qWait(int(PairingRig::kPoll.count()) * 4);
        QCOMPARE(rig.dongle.emulated.outputReports().size(), reads);
    }

    void coupleMirrorsTheDonglesLink_data()
    {
        QTest::addColumn<bool>("keyboardFirst");
        QTest::newRow("keyboard first") << true;
        QTest::newRow("dongle first") << false;
    }
    void coupleMirrorsTheDonglesLink()
    {
        QFETCH(bool, keyboardFirst);
        Couple couple;
        couple.rig.dongle.emulated.setDongleState(QByteArray::fromHex("ff"));
        QTRY_VERIFY(couple.dongle->isConnected());
        QVERIFY(!couple.wireless->isConnected());
        {
            auto context = couple.couple(keyboardFirst);
            QVERIFY(couple.wireless->isConnected());
            QVERIFY(couple.wireless->isReadyToPair() && couple.dongle->isReadyToPair());
            using Pids = std::pair<quint16, quint16>;
            const Pids expected = keyboardFirst ? Pids(0x4014, 0x4012) : Pids(0x4012, 0x4014);
            QVERIFY(context->pairingDevicePids() == expected);
            couple.rig.dongle.emulated.setDongleState(QByteArray::fromHex("00"));
            QTRY_VERIFY(!couple.dongle->isConnected());
            QVERIFY(!couple.wireless->isConnected());
        }
        // The dropped couple stops offering "Pair".
        QVERIFY(!couple.wireless->isReadyToPair() && !couple.dongle->isReadyToPair());
    }

    // What still holds the unplugged dongle's feature (the interface's panel,
    // a pairing not yet dropped) does not keep its keyboard shown as linked.
    void unpluggedDongleDropsTheLinkAtOnce()
    {
        Couple couple;
        couple.rig.dongle.emulated.setDongleState(QByteArray::fromHex("ff"));
        QTRY_VERIFY(couple.dongle->isConnected());
        auto context = couple.couple();
        QVERIFY(couple.wireless->isConnected());
        QSignalSpy link(couple.wireless.get(), &IPairing::isConnectedChanged);
        couple.rig.dongle.emulated.vanish();
        QTRY_VERIFY(!couple.dongle->isValid());
        QVERIFY(!couple.dongle->isConnected() && !couple.wireless->isConnected());
        QCOMPARE(link.count(), 1);
    }

    void fiveStepsLinkTheCouple()
    {
        Log::LogCapture capture;
        Couple couple;
        auto context = couple.couple();
        QSignalSpy progress(context.get(), &IPairingContext::pairInProgressChanged);
        const QFuture<bool> paired = context->pair();
        QVERIFY(context->pairInProgress());
        QCOMPARE(outcomeOf(paired), std::optional<bool>(true));
        QVERIFY(!context->pairInProgress());
        QCOMPARE(progress.count(), 2);
        QCOMPARE(couple.rig.keyboard.firmware.commands(), (QStringList{"EP 01", "N 21"}));
        QCOMPARE(couple.rig.dongle.firmware.commands(), (QStringList{"EP 01", "N 20", "N 21"}));
        QCOMPARE(errors(capture), 0);
        // The link shows at the dongle's next read, and reaches the keyboard.
        QTRY_VERIFY(couple.dongle->isConnected());
        QVERIFY(couple.wireless->isConnected());
    }

    // Both devices take every command, but the keyboard is out of the dongle's reach.
    void keyboardOutOfRangeStaysUnlinked()
    {
        Couple couple;
        couple.rig.radio.setKeyboardInRange(false);
        auto context = couple.couple();
        QCOMPARE(outcomeOf(context->pair()), std::optional<bool>(true));
        const int reads = stateReads(couple.rig.dongle.emulated);
        QTRY_VERIFY(stateReads(couple.rig.dongle.emulated) >= reads + 2);
        QVERIFY(!couple.rig.radio.isLinked());
        QVERIFY(!couple.dongle->isConnected() && !couple.wireless->isConnected());
    }

    // Only the first failure in step order is reported.
    void failedSteps_data()
    {
        QTest::addColumn<QList<int>>("lostOnKeyboard");
        QTest::addColumn<QList<int>>("lostOnDongle");
        QTest::addColumn<QString>("text");
        QTest::newRow("keyboard prepare") << QList<int>{0x21} << QList<int>{} << "Prepare kb for pairing failed";
        QTest::newRow("dongle prepare") << QList<int>{} << QList<int>{0x20} << "Prepare dongle for pairing failed";
        QTest::newRow("dongle start") << QList<int>{} << QList<int>{0x21} << "Pairing failed";
        QTest::newRow("keyboard prepare and dongle start")
            << QList<int>{0x21} << QList<int>{0x21} << "Prepare kb for pairing failed";
    }
    void failedSteps()
    {
        QFETCH(QList<int>, lostOnKeyboard);
        QFETCH(QList<int>, lostOnDongle);
        QFETCH(QString, text);
        Log::LogCapture capture;
        Couple couple;
        auto context = couple.couple();
        for (int command : lostOnKeyboard)
            couple.rig.keyboard.emulated.injectFault(FakeHid::Fault::DropReply, 1, [command](const QByteArray& r) {
                return Emu::EvisionPairingFirmware::isNormalCommand(r, quint8(command));
            });
        for (int command : lostOnDongle)
            couple.rig.dongle.emulated.injectFault(FakeHid::Fault::DropReply, 1, [command](const QByteArray& r) {
                return Emu::EvisionPairingFirmware::isNormalCommand(r, quint8(command));
            });
        QCOMPARE(outcomeOf(context->pair()), std::optional<bool>(false));
        QVERIFY(!context->pairInProgress());
        const auto texts = {"Init kb for pairing failed", "Init dongle for pairing failed",
                            "Prepare kb for pairing failed", "Prepare dongle for pairing failed", "Pairing failed"};
        int reported = 0;
        for (const char* each : texts)
            reported += errors(capture, QString::fromLatin1(each)) > 0 ? 1 : 0;
        QCOMPARE(reported, 1);
        QVERIFY(capture.contains(Severity::Error, text));
    }

    void unpluggedKeyboardCancelsThePairing()
    {
        Log::LogCapture capture;
        Couple couple;
        auto context = couple.couple();
        // The keyboard takes the requests but is unplugged before it answers any:
        // its answers wait, so that none can finish a request first.
        couple.rig.keyboard.emulated.holdReplies({}, 1000);
        const QFuture<bool> pending = couple.wireless->prepare();
        const QFuture<bool> paired = context->pair();
        QTRY_VERIFY(couple.rig.keyboard.emulated.heldRequests() > 0);
        couple.rig.keyboard.emulated.vanish();
        QVERIFY(TestSupport::waitForFinished(paired));
        QVERIFY(paired.isCanceled());
        QVERIFY(pending.isCanceled());
        QVERIFY(!context->pairInProgress());
        QVERIFY(!capture.contains(Severity::Error, "for pairing failed"));
    }

    void destroyedContextCancelsItsPairing()
    {
        Couple couple;
        auto context = couple.couple();
        const QFuture<bool> paired = context->pair();
        context.reset();
        QVERIFY(paired.isFinished() && paired.isCanceled());
    }

    void coupleWithoutBothRolesStaysUncoupled()
    {
        PairingRig rig;
        auto first = rig.keyboard.add<Pairing_Wireless_Evision>(partner("0x4012"));
        auto second = rig.dongle.add<Pairing_Wireless_Evision>(partner("0x4012"));
        PairingContext_Evision context(rig.keyboard.device.controller(), rig.dongle.device.controller());
        context.initialize();
        QVERIFY(!first->isReadyToPair() && !second->isReadyToPair());
        QCOMPARE(outcomeOf(context.pair()), std::optional<bool>(false));
        QVERIFY(rig.keyboard.firmware.commands().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_Pairing_Evision)
#include "tst_Pairing_Evision.moc"
