// The update index checks against the local HTTPS test server: the offer, manual
// and automatic checks, every way a check fails, and the limits of a check.

#include "UpdateModuleFixture.h"
#include "UpdateModule/UpdateIndex.h"
#include "common/CliArguments.h"
#include "kits/log/LogPipeline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace UpdateTest;
using namespace std::chrono_literals;

class tst_UpdateChecks : public Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void offersTheHighestReleaseAboveTheRunningOne_data()
    {
        QTest::addColumn<QList<QByteArray>>("releases");
        QTest::addColumn<QString>("offered"); // empty: nothing
        QTest::addColumn<QString>("description");
        QTest::newRow("numeric, not textual") << QList<QByteArray>{swRelease("1.9.5"), swRelease("1.10.0")} << "1.10.0" << "notes";
        QTest::newRow("running suffix ignored") << QList<QByteArray>{swRelease("1.2.0")} << "" << "";
        QTest::newRow("first of equal versions")
            << QList<QByteArray>{swRelease("1.3", "linux", "x", "first"), swRelease("1.3", "linux", "x", "second")}
            << "1.3" << "first";
        QTest::newRow("other systems' installers are not offered")
            << QList<QByteArray>{swRelease("1.5.0"), swRelease("9.0.0", "windows")} << "1.5.0" << "notes";
        QTest::newRow("text without a version") << QList<QByteArray>{swRelease("next")} << "" << "";
    }

    void offersTheHighestReleaseAboveTheRunningOne()
    {
        QFETCH(QList<QByteArray>, releases);
        QFETCH(QString, offered);
        QFETCH(QString, description);

        m_server->putFile(kIndexPath, swIndex(releases));
        UpdateModule module(options(m_server->host()));
        Watched watched(&module);
        QVERIFY(module.updatesCheckInProgress()); // the first check leaves from the constructor
        waitForCheck(module);

        QCOMPARE(module.updateAvailable(), !offered.isEmpty());
        QCOMPARE(module.newSwVersion(), offered);
        QCOMPARE(module.description(), description);
        // An automatic check offers without being asked, and never says "up to date".
        QCOMPARE(watched.offer.count(), offered.isEmpty() ? 0 : 1);
        if (!offered.isEmpty())
            QCOMPARE(watched.offer.at(0).at(0).toBool(), false);
        QCOMPARE(watched.upToDate.count(), 0);
        QCOMPARE(m_server->requests(), QStringList{"GET /updates_v2.json"});
    }

    void manualChecks()
    {
        auto module = startModule("[]");
        Watched watched(module.get());
        QSignalSpy running(module.get(), &UpdateModule::showCheckRunningDialog);

        // Asked for while an automatic check runs: no second request, but the
        // user is told, and the running check's outcome shows.
        m_server->setKnobs("/" + kIndexPath, Knobs::withDelay(300));
        module->checkUpdates(false);
        module->checkUpdates(true);
        module->checkUpdates(false); // an automatic one says nothing
        QCOMPARE(running.count(), 1);
        waitForCheck(*module);
        QCOMPARE(watched.upToDate.count(), 1);
        QCOMPARE(m_server->requests().size(), 2);

        // A manual check asked for again: told again, its outcome shown once.
        m_server->setKnobs("/" + kIndexPath, {});
        module->checkUpdates(true);
        module->checkUpdates(true);
        QCOMPARE(running.count(), 2);
        waitForCheck(*module);
        QCOMPARE(watched.upToDate.count(), 2);
        QCOMPARE(watched.offer.count(), 0);
        // And the next automatic check is automatic again.
        module->checkUpdates(false);
        waitForCheck(*module);
        QCOMPARE(watched.upToDate.count(), 2);

        // An offer stays, and every later check offers it again, even when the
        // index no longer lists it.
        m_server->putFile(kIndexPath, swIndex({swRelease("2.0.0")}));
        module->checkUpdates(true);
        waitForCheck(*module);
        m_server->putFile(kIndexPath, "[]");
        module->checkUpdates(false);
        waitForCheck(*module);
        QCOMPARE(watched.offer.count(), 2);
        QCOMPARE(watched.offer.at(0).at(0).toBool(), true);
        QCOMPARE(watched.offer.at(1).at(0).toBool(), false);
        QCOMPARE(module->newSwVersion(), QString("2.0.0"));
        QCOMPARE(watched.upToDate.count(), 2);
        QCOMPARE(m_server->requests().size(), 6);
        // Every request asked for the body as the server holds it.
        QCOMPARE(m_server->acceptEncodings("/" + kIndexPath), identityRequests(6));
    }

    void markerFileSwitchesTheOfferOff()
    {
        QFile(QDir(m_appDir->path()).filePath("disableSWUpdate.txt")).open(QIODevice::WriteOnly);
        Log::LogCapture log;
        auto module = startModule(swIndex({swRelease("2.0.0")}));
        Watched watched(module.get());
        QVERIFY(module->swUpdateIsDisabled());
        QVERIFY(log.contains(Log::Severity::Info, "found disableSWUpdate.txt => disable online SW update"));
        QVERIFY(!module->updateAvailable());

        module->checkUpdates(true);
        waitForCheck(*module);
        QCOMPARE(watched.dialogs(), 0);

        // A failing manual check still says so.
        m_server->setKnobs("/" + kIndexPath, Knobs::withStatus(500));
        module->checkUpdates(true);
        waitForCheck(*module);
        QCOMPARE(watched.error.count(), 1);
    }

    void anUnreadableIndexFailsTheCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("why");
        QTest::newRow("not JSON") << QByteArray("<html>oops</html>") << "(not JSON: ";
        // An error page served with 200 is no empty index.
        QTest::newRow("not an array") << QByteArray("{}") << "(not a list of entries)";
        QTest::newRow("both members") << QByteArray(R"([{"updateType": "sw", "releases": [], "devices": []}])")
                                      << "$[0]: passes 2 of the alternatives";
        QTest::newRow("other update type") << QByteArray(R"([{"updateType": "app", "releases": []}])") << "$[0]";
        QTest::newRow("architecture leaving the installer's folder")
            << swIndex({swRelease("9.0.0", "linux", "x", "", "x86_64/../../../../fw/K1/9.9.9/NXP/fw.bin#")})
            << "$[0].releases[0].architecture: \"x86_64/../../../../fw/K1/9.9.9/NXP/fw.bin#\" is no plain name";
        QTest::newRow("model climbing up") << fwIndex({fwRelease("..", "Sonix", "0102")}) << "$[0].devices[0].device";
        QTest::newRow("file name with a query")
            << fwIndex({fwRelease("m1", "Sonix", "0102", fwFile("0102.bin?x=1", "x"))}) << "$[0].devices[0].files[0].name";
        QTest::newRow("installer over the cap")
            << swIndex({swReleaseDeclaring("9.0.0", UpdateIndex::kMaxInstallerSize + 1)})
            << "$[0].releases[0].fileSize: 268435457 is above the maximum 268435456";
    }

    void anUnreadableIndexFailsTheCheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, why);
        auto module = startModule(swIndex({swRelease("2.0.0")}));
        Watched watched(module.get());
        QSignalSpy firmware(module.get(), &UpdateModule::firmwareListChanged);
        Log::LogCapture log;

        m_server->putFile(kIndexPath, body);
        module->checkUpdates(true);
        waitForCheck(*module);
        const QString failure = "Error occurred while checking for app updates: Unsupported file format";
        const QStringList errors = log.messages().filter(failure);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(why), qPrintable(errors.first()));
        QCOMPARE(watched.error.count(), 1);
        QCOMPARE(watched.dialogs(), 1);
        QCOMPARE(module->failureReason(), UpdateModule::FailureReason::kDamagedList);
        QCOMPARE(firmware.count(), 0);
        QCOMPARE(module->newSwVersion(), QString("2.0.0"));

        // An automatic check says nothing on screen.
        module->checkUpdates(false);
        waitForCheck(*module);
        QCOMPARE(watched.dialogs(), 1);
        QCOMPARE(log.messages().filter(failure).size(), 2);
    }

    void theFirstReadIndexMakesTheStateKnown()
    {
        m_server->setKnobs("/" + kIndexPath, Knobs::withStatus(500));
        auto module = startModule("[]");
        QSignalSpy checked(module.get(), &UpdateModule::updatesCheckedChanged);
        QVERIFY(!module->updatesChecked());

        m_server->setKnobs("/" + kIndexPath, {});
        module->checkUpdates(true);
        waitForCheck(*module);
        QVERIFY(module->updatesChecked());
        QCOMPARE(checked.count(), 1);

        // A later failure does not forget what was read.
        m_server->putFile(kIndexPath, "{}");
        module->checkUpdates(true);
        waitForCheck(*module);
        QVERIFY(module->updatesChecked());
        QCOMPARE(checked.count(), 1);
    }

    // The index is read off the main thread: a large one does not stop the
    // event loop, and the check stays in progress until it has been applied.
    void theIndexIsReadOffTheMainThread()
    {
        Log::LogCapture log;
        auto module = startModule(swIndex({swRelease("2.0.0")}));
        QVERIFY(module->updateAvailable());
        int mainThread = -1;
        int readerThread = -1;
        for (const Log::Entry& entry : log.entries()) {
            if (entry.message.startsWith("Requesting updates file from: "))
                mainThread = entry.thread;
            if (entry.message == "Going to build validator...")
                readerThread = entry.thread;
        }
        QVERIFY(mainThread >= 0 && readerThread >= 0);
        QVERIFY(mainThread != readerThread);
    }

    void failedChecksChangeNothing_data()
    {
        QTest::addColumn<int>("identity");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unrelated authority") << int(LocalHttpsServer::Identity::UnrelatedCa) << 0
                                             << UpdateModule::FailureReason::kUntrusted;
        QTest::newRow("certificate of another host") << int(LocalHttpsServer::Identity::OtherHost) << 0
                                                     << UpdateModule::FailureReason::kUntrusted;
        QTest::newRow("HTTP error") << int(LocalHttpsServer::Identity::Localhost) << 404
                                    << UpdateModule::FailureReason::kServerError;
    }

    void failedChecksChangeNothing()
    {
        QFETCH(int, identity);
        QFETCH(int, status);
        QFETCH(QString, reason);
        LocalHttpsServer server{LocalHttpsServer::Identity(identity)};
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        if (status)
            server.setKnobs("/" + kIndexPath, Knobs::withStatus(status));
        const QByteArray index = swIndex({swRelease("2.0.0")});

        Log::LogCapture log;
        auto module = startModule(index, &server);
        Watched watched(module.get());
        QVERIFY(log.contains(Log::Severity::Error, "Error occurred while checking for app updates: "));
        QVERIFY(!module->updateAvailable());

        module->checkUpdates(true);
        waitForCheck(*module);
        QCOMPARE(watched.error.count(), 1);
        QCOMPARE(watched.dialogs(), 1);
        QCOMPARE(module->failureReason(), reason);
        QVERIFY(!module->updateAvailable());
        QCOMPARE(module->newSwVersion(), QString());
    }

    // A stalled server, an endless body, one announced too large, one that
    // comes encoded (a gzip bomb within the limit on the wire) or one that
    // drips past the deadline ends the check with its reason; the transfer
    // stops at the limit; the next manual check sends a new request and succeeds.
    // Whatever the body of a redirect or an error page holds, even a valid
    // index, it is not the server's index: the check fails and says the status.
    void onlyASuccessStatusAnswersTheCheck_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("moved") << 301;
        QTest::newRow("not found") << 404;
        QTest::newRow("server error") << 500;
    }

    void onlyASuccessStatusAnswersTheCheck()
    {
        QFETCH(int, status);
        m_server->setKnobs("/" + kIndexPath, Knobs::withStatus(status));
        Log::LogCapture log;
        auto module = startModule("[" + swEntry({swRelease("2.0.0")}) + "," +
                                  fwEntry({fwRelease("m1", "Sonix", "0102")}) + "]");
        Watched watched(module.get());
        const QString failure =
            QStringLiteral("Error occurred while checking for app updates: the server answered with HTTP status %1")
                .arg(status);
        QVERIFY2(log.contains(Log::Severity::Error, failure), qPrintable(log.lines().join('\n')));
        QVERIFY(!module->updatesChecked());
        QVERIFY(!module->updateAvailable());
        QCOMPARE(module->getLatestFwVersion("m1", "Sonix"), std::nullopt);

        module->checkUpdates(true);
        waitForCheck(*module);
        QCOMPARE(watched.error.count(), 1);
        QCOMPARE(watched.firmwareList.count(), 0);
        QCOMPARE(module->failureReason(), UpdateModule::FailureReason::kServerError);
    }

    void boundedChecks_data()
    {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("reason");
        QTest::newRow("stalled") << "stall" << QByteArray("[]") << "the server sent nothing for 2000 ms"
                                 << UpdateModule::FailureReason::kNoAnswer;
        QTest::newRow("endless") << "endless" << QByteArray() << "the body is larger than the 1048576 bytes allowed"
                                 << UpdateModule::FailureReason::kDamagedList;
        QTest::newRow("announced too large") << "" << QByteArray(UpdateIndex::kMaxSize + 1, ' ')
                                             << "the server announced 1048577 bytes, more than the 1048576 allowed"
                                             << UpdateModule::FailureReason::kDamagedList;
        QTest::newRow("gzip bomb") << "gzip" << QByteArray()
                                   << "the server sent the body encoded (gzip), though asked for it as it is"
                                   << UpdateModule::FailureReason::kDamagedList;
        // A byte every 250 ms never stalls, but 200 of them outlast the deadline.
        QTest::newRow("dripping") << "drip" << "[" + QByteArray(198, ' ') + "]" << "the transfer took longer than its 3 s"
                                  << UpdateModule::FailureReason::kNoAnswer;
    }

    void boundedChecks()
    {
        QFETCH(QString, knob);
        QFETCH(QByteArray, body);
        QFETCH(QString, why);
        QFETCH(QString, reason);
        if (knob == "drip")
            m_tune = [](UpdateModule::Options& options) { options.indexDeadline = 3s; };
        auto module = startModule("[]");
        Watched watched(module.get());

        m_server->putFile(kIndexPath, body);
        if (!knob.isEmpty())
            m_server->setKnobs("/" + kIndexPath, knobsNamed(knob));
        // Only the check meant to stall waits less than the default.
        if (knob == "stall")
            module->setStallTimeout(2s);
        Log::LogCapture log;
        module->checkUpdates(true);
        QTRY_VERIFY_WITH_TIMEOUT(!module->updatesCheckInProgress(), kExchangeMs);
        QVERIFY2(log.contains(Log::Severity::Error, "Error occurred while checking for app updates: " + why),
                 qPrintable(log.lines().join('\n')));
        QCOMPARE(watched.error.count(), 1);
        QCOMPARE(module->failureReason(), reason);
        if (knob == "endless") {
            // Stopped within the socket buffers of the limit, not at the server's 1 GiB.
            QTRY_COMPARE_WITH_TIMEOUT(m_server->transfers("/" + kIndexPath).size(), 2, kExchangeMs);
            QVERIFY(m_server->transfers("/" + kIndexPath).last() < 32 * 1024 * 1024);
        }

        m_server->setKnobs("/" + kIndexPath, {});
        m_server->putFile(kIndexPath, "[]");
        module->setStallTimeout(UpdateModule::kStallTimeout);
        module->checkUpdates(true);
        waitForCheck(*module);
        QCOMPARE(watched.upToDate.count(), 1);
        QCOMPARE(m_server->requests().size(), 3);
        QCOMPARE(m_server->acceptEncodings("/" + kIndexPath), identityRequests(3));
        QCOMPARE(UpdateModule::kStallTimeout, std::chrono::milliseconds(30'000));
        QCOMPARE(UpdateModule::kIndexDeadline, std::chrono::milliseconds(120'000));
    }

    // A program busy starting is no stalled server: the time-out runs from
    // when the request leaves. The server keeps the rest of the time-out to
    // answer, ample on a loaded machine.
    void aBusyStartIsNoStall()
    {
        m_server->putFile(kIndexPath, swIndex({swRelease("2.0.0")}));
        auto opts = options(m_server->host());
        opts.stallTimeout = 5s;
        UpdateModule module(opts);
        QThread::msleep(6000);
        waitForCheck(module);
        QVERIFY(module.updateAvailable());
    }

    // The default at real time: a run of its own (tst_UpdateChecks_stallDefault)
    // so that the other cases need not wait for it.
    void aStallEndsAtTheDefaultTimeOut()
    {
        if (qEnvironmentVariable("ZEL_UPDATE_REAL_TIME") != "1")
            QSKIP("runs as tst_UpdateChecks_stallDefault");
        auto module = startModule("[]");
        Watched watched(module.get());
        m_server->setKnobs("/" + kIndexPath, Knobs::stalled());
        Log::LogCapture log;
        QElapsedTimer elapsed;
        elapsed.start();
        module->checkUpdates(true);
        QTRY_VERIFY_WITH_TIMEOUT(!module->updatesCheckInProgress(), 120000);
        QVERIFY(elapsed.elapsed() >= 28400); // a coarse timer may end up to 5 % early, counted in whole ms
        QCOMPARE(watched.error.count(), 1);
        QVERIFY(log.contains(Log::Severity::Error,
                             "Error occurred while checking for app updates: the server sent nothing for 30000 ms"));
    }

    // The deadline's default at real time, against a server that sends a byte
    // every 20 s: never silent long enough to stall, done only at the deadline.
    // A run of its own (tst_UpdateChecks_deadlineDefault).
    void aDripEndsAtTheDefaultDeadline()
    {
        if (qEnvironmentVariable("ZEL_UPDATE_REAL_TIME") != "1")
            QSKIP("runs as tst_UpdateChecks_deadlineDefault");
        auto module = startModule("[]");
        Watched watched(module.get());
        m_server->putFile(kIndexPath, "[" + QByteArray(98, ' ') + "]");
        m_server->setKnobs("/" + kIndexPath, Knobs::dripping(20'000));
        Log::LogCapture log;
        QElapsedTimer elapsed;
        elapsed.start();
        module->checkUpdates(true);
        QTRY_VERIFY_WITH_TIMEOUT(!module->updatesCheckInProgress(), 300'000);
        QVERIFY(elapsed.elapsed() >= 113'900); // a coarse timer may end up to 5 % early, counted in whole ms
        QCOMPARE(watched.error.count(), 1);
        QVERIFY2(log.contains(Log::Severity::Error,
                              "Error occurred while checking for app updates: the transfer took longer than its 120 s"),
                 qPrintable(log.lines().join('\n')));
    }

    void checksAgainAfterTheInterval()
    {
        auto opts = options(m_server->host());
        opts.checkInterval = 200ms;
        m_server->putFile(kIndexPath, "[]");
        UpdateModule module(opts);
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requests().size() >= 3, kExchangeMs);
        QCOMPARE(UpdateModule::kCheckInterval, std::chrono::milliseconds(86'400'000));
    }

    void testingServerSwitchesTheIndex()
    {
        CliArguments cli({"zel", "--testing-server"});
        m_server->putFile("updates_v2_testing.json", swIndex({swRelease("5.0.0")}));
        auto module = startModule("[]");
        QCOMPARE(module->newSwVersion(), QString("5.0.0"));
        QCOMPARE(m_server->requests(), QStringList{"GET /updates_v2_testing.json"});
    }

    void withoutAServerNothingIsSent()
    {
        Log::LogCapture log;
        UpdateModule module(options(QString()));
        Watched watched(&module);
        QCOMPARE(log.count("no update server configured"), 1);
        QVERIFY(!module.updatesCheckInProgress());

        module.checkUpdates(false);
        QCOMPARE(watched.dialogs(), 0);
        module.checkUpdates(true);
        QCOMPARE(watched.error.count(), 1);
        QCOMPARE(module.failureReason(), UpdateModule::FailureReason::kNoServer);
        QVERIFY(log.contains(Log::Severity::Error,
                             "Error occurred while checking for app updates: no update server is configured"));
        QVERIFY(!module.updatesChecked());
        const auto firmware = module.downloadFwFile("m1/0102/Sonix/0102.bin", "m1", "Sonix");
        QVERIFY(firmware.isFinished());
        QVERIFY(std::holds_alternative<std::monostate>(firmware.result()));
        QCOMPARE(watched.fwError.count(), 1);
    }

};

QTEST_GUILESS_MAIN(tst_UpdateChecks)
#include "tst_UpdateChecks.moc"
