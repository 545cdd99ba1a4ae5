// The gaming-brand pairing features and their context against an emulated mouse
// and dongle: readiness from the mouse's mode, the link from the dongle's events
// and mode, the two pairing steps byte for byte, and how they fail.

#include "BraskPairingRig.h"

#include "FutureWait.h"
#include "kits/log/LogPipeline.h"

#include <QSignalSpy>
#include <QTest>

#include <typeinfo>

using Log::Severity;
using TestSupport::outcomeOf;
using Emu::BraskMouseFirmware;

namespace {

const QByteArray kPairingCommand = QByteArray::fromHex("A0FB030101");

bool isPairingCommand(const QByteArray& report)
{
    return report.size() > 1 && quint8(report.at(1)) == 0xFB;
}

} // namespace

class tst_Pairing_Brask : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { BraskDeviceMode::registerMetaTypes(); }

    void namesAndCatalogueValues()
    {
        BraskPairingRig rig;
        QCOMPARE(rig.dongle.pairing->names(), (QStringList{"IPairing", "IPairing_Dongle", "Pairing_Dongle_Brask"}));
        QCOMPARE(rig.mouse.pairing->names(), (QStringList{"IPairing", "IPairing_Wireless", "Pairing_Wireless_Brask"}));
        QCOMPARE(rig.dongle.pairing->pairingDevicePid(), quint16(0x4040));
        QCOMPARE(rig.mouse.pairing->pairingDevicePid(), quint16(0x4041));
        QVERIFY(!rig.dongle.pairing->available());
        rig.complete();
        QTRY_VERIFY(rig.dongle.pairing->available());
        QTRY_VERIFY(rig.mouse.pairing->available());
    }

    void aTransportOtherThanTheQueueIsRefused()
    {
        FakeDevice device;
        QVERIFY_EXCEPTION_THROWN(device.add<Pairing_Dongle_Brask>(QJsonValue(), QList<std::any>{std::any(42)}),
                                 std::bad_any_cast);
        QVERIFY_EXCEPTION_THROWN(device.add<Pairing_Wireless_Brask>(QJsonValue(), QList<std::any>{}),
                                 std::bad_any_cast);
    }

    // The mouse is ready while it reads Wifi; through the couple, so is the dongle.
    void readinessFollowsTheMouseMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("ready");
        QTest::newRow("USB") << int(BraskMouseFirmware::kUsb) << false;
        QTest::newRow("Wifi") << int(BraskMouseFirmware::kWifi) << true;
        QTest::newRow("Bluetooth") << int(BraskMouseFirmware::kBluetooth) << false;
        QTest::newRow("Unknown") << 255 << false;
    }
    void readinessFollowsTheMouseMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, ready);
        BraskPairingRig rig;
        rig.mouse.firmware.setMode(BraskMouseFirmware::kWifi);
        rig.complete();
        auto couple = rig.couple(false);
        QTRY_VERIFY(rig.dongle.pairing->isReadyToPair());

        rig.mouse.firmware.setMode(quint8(mode));
        QTRY_COMPARE(rig.mouse.mode->currentMode(), BraskDeviceMode::DeviceMode(mode));
        QCOMPARE(rig.mouse.pairing->isReadyToPair(), ready);
        QCOMPARE(rig.dongle.pairing->isReadyToPair(), ready);

        // The dropped couple clears both.
        rig.mouse.firmware.setMode(BraskMouseFirmware::kWifi);
        QTRY_VERIFY(rig.dongle.pairing->isReadyToPair());
        couple.reset();
        QVERIFY(!rig.dongle.pairing->isReadyToPair());
        QVERIFY(!rig.mouse.pairing->isReadyToPair());
    }

    // The dongle's 'P' event and its mode both set the link; the mouse mirrors it at once.
    void linkFollowsTheDongle()
    {
        BraskPairingRig rig;
        rig.complete();
        auto couple = rig.couple();
        QTRY_VERIFY(rig.dongle.mode->available());
        QVERIFY(!rig.dongle.pairing->isConnected());
        QVERIFY(!rig.mouse.pairing->isConnected());
        QSignalSpy mirrored(rig.mouse.pairing.get(), &IPairing::isConnectedChanged);

        rig.dongle.firmware.reportConnection(true);
        QTRY_VERIFY(rig.dongle.pairing->isConnected());
        QVERIFY(rig.mouse.pairing->isConnected());
        rig.dongle.firmware.reportConnection(false);
        QTRY_VERIFY(!rig.dongle.pairing->isConnected());
        QVERIFY(!rig.mouse.pairing->isConnected());

        // The mode speaks too: Wifi is linked, anything else is not.
        rig.dongle.firmware.setMode(BraskMouseFirmware::kWifi);
        QTRY_VERIFY(rig.mouse.pairing->isConnected());
        QCOMPARE(mirrored.count(), 3);

        // The mirror belongs to the features and outlives the couple.
        couple.reset();
        rig.dongle.firmware.setMode(BraskMouseFirmware::kUsb);
        QTRY_VERIFY(!rig.mouse.pairing->isConnected());
    }

    void pairingSendsTheCommandToTheMouseThenTheDongle_data()
    {
        QTest::addColumn<bool>("dongleFirst");
        QTest::newRow("dongle listed first") << true;
        QTest::newRow("mouse listed first") << false;
    }
    void pairingSendsTheCommandToTheMouseThenTheDongle()
    {
        QFETCH(bool, dongleFirst);
        Log::LogCapture capture;
        BraskPairingRig rig;
        rig.mouse.firmware.setMode(BraskMouseFirmware::kWifi);
        rig.complete();
        auto couple = rig.couple(dongleFirst);
        QSignalSpy progress(couple.get(), &IPairingContext::pairInProgressChanged);

        const QFuture<bool> paired = couple->pair();
        QVERIFY(couple->pairInProgress());
        // A second request while it runs is the same pairing.
        QCOMPARE(couple->pair(), paired);
        QCOMPARE(outcomeOf(paired), std::optional<bool>(true));
        QVERIFY(!couple->pairInProgress());
        QCOMPARE(progress.count(), 2);
        QVERIFY(capture.contains(Severity::Debug, QStringLiteral("Pairing completed")));

        QCOMPARE(rig.mouse.pairingReports(), QList<QByteArray>{kPairingCommand});
        QCOMPARE(rig.dongle.pairingReports(), QList<QByteArray>{kPairingCommand});
        QCOMPARE(rig.mouse.firmware.pairingCommands(), 1);
        QVERIFY(rig.radio.isLinked());
        QTRY_VERIFY(rig.dongle.pairing->isConnected());
        QVERIFY(rig.mouse.pairing->isConnected());
        QTRY_COMPARE(rig.dongle.mode->currentMode(), BraskDeviceMode::DeviceMode::Wifi);
    }

    // A step that is not acknowledged ends the pairing false; after a failed
    // mouse step the dongle hears nothing.
    void failedSteps_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("dongleCommands");
        QTest::addColumn<QString>("queueError");
        QTest::addColumn<QString>("pairingError");
        QTest::newRow("mouse silent") << "mouse silent" << 0 << "[Pairing_Wireless_Brask::startPairing"
                                      << "Pairing failed: [PairingContext_Brask::pairWireless, Result is negative]";
        // Unplugged: whether the write fails or the feature is invalidated first, the mouse step fails.
        QTest::newRow("mouse gone") << "mouse gone" << 0 << "Pairing failed"
                                    << "Pairing failed: [PairingContext_Brask::pairWireless, ";
        QTest::newRow("dongle silent") << "dongle silent" << 1 << "[Pairing_Dongle_Brask::startPairing"
                                       << "Pairing failed: [PairingContext_Brask::pairDongle, Result is negative]";
    }
    void failedSteps()
    {
        QFETCH(QString, failure);
        QFETCH(int, dongleCommands);
        QFETCH(QString, queueError);
        QFETCH(QString, pairingError);
        Log::LogCapture capture;
        BraskPairingRig rig;
        rig.mouse.firmware.setMode(BraskMouseFirmware::kWifi);
        rig.complete();
        auto couple = rig.couple();
        if (failure == "mouse silent")
            rig.mouse.firmware.setAcknowledgesPairing(false);
        else if (failure == "mouse gone")
            rig.mouse.rig.device.injectFault(FakeHid::Fault::Vanish, 1, isPairingCommand);
        else
            rig.dongle.firmware.setAcknowledgesPairing(false);

        QCOMPARE(outcomeOf(couple->pair()), std::optional<bool>(false));
        QVERIFY(!couple->pairInProgress());
        QCOMPARE(rig.dongle.pairingReports().size(), dongleCommands);
        QVERIFY(!rig.radio.isLinked());
        QVERIFY2(capture.contains(Severity::Error, queueError), qPrintable(capture.lines().join('\n')));
        QVERIFY2(capture.contains(Severity::Error, pairingError), qPrintable(capture.lines().join('\n')));
    }

    // Only a mouse in its Wifi mode listens: both acknowledge, no link forms.
    void aMouseOnItsCableAcknowledgesButDoesNotLink()
    {
        BraskPairingRig rig;
        rig.mouse.firmware.setMode(BraskMouseFirmware::kUsb);
        rig.complete();
        auto couple = rig.couple();
        QCOMPARE(outcomeOf(couple->pair()), std::optional<bool>(true));
        QCOMPARE(rig.dongle.pairingReports().size(), 1);
        QVERIFY(!rig.radio.isLinked());
        QTest::qWait(100);
        QVERIFY(!rig.dongle.pairing->isConnected());
    }

    // A couple dropped during a step (a device left) leaves the future cancelled.
    void destroyingTheCoupleCancelsThePairing()
    {
        BraskPairingRig rig;
        rig.complete();
        auto couple = rig.couple();
        rig.mouse.rig.device.setLatency(std::chrono::milliseconds(100));
        const QFuture<bool> paired = couple->pair();
        couple.reset();
        QVERIFY(TestSupport::waitForFinished(paired));
        QVERIFY(paired.isCanceled());
        // The mouse's acknowledgement, when it comes, goes nowhere.
        QTest::qWait(200);
        QCOMPARE(rig.dongle.pairingReports().size(), 0);
    }

    // An invalidated feature cancels its step: the pairing ends false.
    void anInvalidatedStepFailsThePairing()
    {
        Log::LogCapture capture;
        BraskPairingRig rig;
        rig.complete();
        auto couple = rig.couple();
        rig.mouse.rig.queue->invalidate();
        QCOMPARE(outcomeOf(couple->pair()), std::optional<bool>(false));
        QVERIFY(capture.contains(
            Severity::Error,
            QStringLiteral("Pairing failed: [PairingContext_Brask::pairWireless, std::optional is empty, future canceled?]")));
        QVERIFY(!couple->pairInProgress());
    }

    // Two dongles cannot pair: nothing is bound and pair() gives false.
    void aCoupleWithoutBothRolesBindsNothing()
    {
        Log::LogCapture capture;
        BraskPairingRig rig;
        BraskPairingSide<Pairing_Dongle_Brask> other("0x4040", true);
        rig.complete();
        other.device.complete();
        PairingContext_Brask couple(rig.dongle.device.controller(), other.device.controller());
        couple.initialize();
        QVERIFY(capture.contains(Severity::Warning, QStringLiteral("left uncoupled")));
        QCOMPARE(outcomeOf(couple.pair()), std::optional<bool>(false));
        QVERIFY(!couple.pairInProgress());
        QCOMPARE(rig.dongle.pairingReports().size(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_Pairing_Brask)
#include "tst_Pairing_Brask.moc"
