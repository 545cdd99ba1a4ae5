// The firmware catalogue of the update index and the verified, cached firmware
// downloads, against the local HTTPS test server.

#include "UpdateModuleFixture.h"
#include "FutureWait.h"
#include "UpdateModule/UpdateIndex.h"
#include "kits/log/LogPipeline.h"

using namespace UpdateTest;
using namespace std::chrono_literals;

class tst_FirmwareDownloads : public Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void firmwareCatalogue()
    {
        // Two firmware entries around a software one: the list is announced once per entry.
        m_server->putFile(kIndexPath, "[" + fwEntry({fwRelease("C", "Sonix", "0101"), fwRelease("B", "NXP", "0200"),
                                                     fwRelease("A", "Sonix", "0101"), fwRelease("A", "Sonix", "0100")})
                                              + "," + swEntry({}) + ","
                                              + fwEntry({fwRelease("B", "NXP", "0100"), fwRelease("B", "NXP", "0201")})
                                              + "]");
        auto module = std::make_unique<UpdateModule>(options(m_server->host()));
        Watched watched(module.get());
        waitForCheck(*module);
        QCOMPARE(watched.firmwareList.count(), 2);
        QCOMPARE(module->getCodeNamesForBootloaderType("Sonix"), (QStringList{"A", "C"}));
        QCOMPARE(module->getCodeNamesForBootloaderType("sonix"), QStringList());
        QCOMPARE(module->getLatestFwVersion("A", "Sonix"), std::optional<Version>(0x0101));
        QCOMPARE(module->getLatestFwVersion("B", "NXP"), std::optional<Version>(0x0201));
        QCOMPARE(module->getLatestFwVersion("A", "NXP"), std::nullopt);
    }

    void firmwareDownloads()
    {
        const QByteArray contents("\x01\x02\x03\x04firmware", 12);
        auto module = startModule(fwIndex({fwRelease("m1", "Sonix", "0102", fwFile("0102.bin", contents))}));
        Watched watched(module.get());
        m_server->putFile("fw/m1/0102/Sonix/0102.bin", contents);

        const auto first = module->downloadFwFile("m1/0102/Sonix/0102.bin", "m1", "Sonix");
        QVERIFY(!first.isFinished());
        const auto data = TestSupport::outcomeOf(first, 10000);
        QVERIFY(data);
        QCOMPARE(std::get<QByteArray>(*data), contents);

        // A repeat comes from memory, whatever the server holds now.
        m_server->putFile("fw/m1/0102/Sonix/0102.bin", "changed");
        Log::LogCapture log;
        const auto second = module->downloadFwFile("m1/0102/Sonix/0102.bin", "m1", "Sonix");
        QVERIFY(second.isFinished());
        QCOMPARE(std::get<QByteArray>(second.result()), contents);
        QVERIFY(log.contains(Log::Severity::Info, "Fw-File is already available: 0102.bin for m1"));
        QCOMPARE(m_server->requests().filter("/fw/"), QStringList{"GET /fw/m1/0102/Sonix/0102.bin"});
        QCOMPARE(watched.fwError.count(), 0);
    }

    void firmwareFailures_data()
    {
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QString>("knob");
        QTest::addColumn<QString>("warning");
        const QByteArray contents("firmware");
        QTest::newRow("one byte longer") << fwFile("f.bin", contents) << contents + "!" << ""
                                         << "the server announced 9 bytes, more than the 8 allowed";
        QTest::newRow("one byte shorter") << fwFile("f.bin", contents) << contents.left(7) << ""
                                          << "File size validation failed! Expected: 8, but got: 7";
        QTest::newRow("other contents") << fwFile("f.bin", contents) << QByteArray("FIRMWARE") << ""
                                        << "Data validation was failed!";
        QTest::newRow("upper-case checksum") << fwFile("f.bin", contents, sha256(contents).toUpper()) << contents << ""
                                             << "Data validation was failed!";
        // The file itself as the body of a redirect or an error page is still not the server's file.
        for (const int status : {301, 404, 500})
            QTest::addRow("HTTP status %d", status)
                << fwFile("f.bin", contents) << contents << QString::number(status)
                << QStringLiteral("Firmware download of f.bin failed: the server answered with HTTP status %1").arg(status);
        QTest::newRow("stalled") << fwFile("f.bin", contents) << contents << "stall"
                                 << "Firmware download of f.bin failed: the server sent nothing for 2000 ms";
        // 960 bytes listed, a body that never ends: stopped at the first byte beyond.
        QTest::newRow("endless") << fwFile("f.bin", QByteArray(960, 'f')) << contents << "endless"
                                 << "Firmware download of f.bin failed: the body is larger than the 960 bytes allowed";
        QTest::newRow("not listed") << fwFile("g.bin", contents) << contents << "" << "No File info found for f.bin";
        // Listed at 3 MiB, sent as 64 KiB that would inflate to 64 MiB.
        QTest::newRow("gzip bomb")
            << fwFile("f.bin", QByteArray(3 << 20, 'f')) << contents << "gzip"
            << "Firmware download of f.bin failed: the server sent the body encoded (gzip), though asked for it as it is";
        // A byte every 250 ms: never a stall, but past the deadline.
        QTest::newRow("dripping") << fwFile("f.bin", QByteArray(200, 'f')) << QByteArray(200, 'f') << "drip"
                                  << "Firmware download of f.bin failed: the transfer took longer than its 2 s";
    }

    void firmwareFailures()
    {
        QFETCH(QByteArray, listed);
        QFETCH(QByteArray, served);
        QFETCH(QString, knob);
        QFETCH(QString, warning);

        if (knob == "drip")
            m_tune = [](UpdateModule::Options& options) { options.shortestDownloadDeadline = 2s; };
        auto module = startModule(fwIndex({fwRelease("m1", "Sonix", "0102", listed)}));
        Watched watched(module.get());
        m_server->putFile("fw/m1/0102/Sonix/f.bin", served);
        if (!knob.isEmpty())
            m_server->setKnobs("/fw/m1/0102/Sonix/f.bin", knobsNamed(knob));
        // Only the download meant to stall waits less than the default.
        if (knob == "stall")
            module->setStallTimeout(2s);

        Log::LogCapture log;
        const auto future = module->downloadFwFile("m1/0102/Sonix/f.bin", "m1", "Sonix");
        const auto result = TestSupport::outcomeOf(future, 20000);
        QVERIFY(result);
        QVERIFY(std::holds_alternative<std::monostate>(*result));
        QCOMPARE(watched.fwError.count(), 1);
        if (!warning.isEmpty())
            QVERIFY2(log.contains(Log::Severity::Warning, warning), qPrintable(log.lines().join('\n')));
        if (knob == "endless") {
            QTRY_COMPARE_WITH_TIMEOUT(m_server->transfers("/fw/m1/0102/Sonix/f.bin").size(), 1, kExchangeMs);
            QVERIFY(m_server->transfers("/fw/m1/0102/Sonix/f.bin").first() < 32 * 1024 * 1024);
        }
        const QStringList encodings = m_server->acceptEncodings("/fw/m1/0102/Sonix/f.bin");
        QCOMPARE(encodings, identityRequests(encodings.size()));
    }

    // The deadline follows the listed size at the slowest rate allowed, and is
    // never shorter than its floor.
    void downloadDeadlines()
    {
        const UpdateModule::Options defaults;
        QCOMPARE(UpdateModule::downloadDeadline(0, defaults), std::chrono::milliseconds(120'000));
        QCOMPARE(UpdateModule::downloadDeadline(120 * 16 * 1024, defaults), std::chrono::milliseconds(120'000));
        QCOMPARE(UpdateModule::downloadDeadline(UpdateIndex::kMaxFirmwareFileSize, defaults),
                 std::chrono::milliseconds(224'000));
        QCOMPARE(UpdateModule::downloadDeadline(UpdateIndex::kMaxInstallerSize, defaults),
                 std::chrono::milliseconds(16'384'000));
    }

    // A path that would leave the firmware folder is refused before anything is sent.
    void hostileFirmwarePaths()
    {
        auto module = startModule(fwIndex({fwRelease("m1", "Sonix", "0102", fwFile("0102.bin", "x"))}));
        Watched watched(module.get());
        const QStringList paths{
            "m1/0102/Sonix/../../../sw/3_0_0/linux/x86/0102.bin", // climbing up
            "/m1/0102/Sonix/0102.bin",                            // from the root
            "m1/0102/Sonix/x#/0102.bin",                          // a fragment
            "m1/%2e%2e/Sonix/0102.bin",                           // escaped
            "m 1/0102/Sonix/0102.bin",                            // a space
        };
        for (const QString& path : paths) {
            Log::LogCapture log;
            const auto future = module->downloadFwFile(path, "m1", "Sonix");
            QVERIFY2(future.isFinished(), qPrintable(path));
            QVERIFY(std::holds_alternative<std::monostate>(future.result()));
            QVERIFY2(log.contains(Log::Severity::Warning, "Refused firmware path"), qPrintable(path));
        }
        QCOMPARE(watched.fwError.count(), paths.size());
        QTest::qWait(100);
        QCOMPARE(m_server->requests(), QStringList{"GET /updates_v2.json"});
    }

    void anEmptyListedFileIsNeverCached()
    {
        auto module = startModule(fwIndex({fwRelease("m1", "Sonix", "0102", fwFile("e.bin", {}))}));
        m_server->putFile("fw/m1/0102/Sonix/e.bin", {});
        for (int i = 0; i < 2; ++i) {
            const auto result = TestSupport::outcomeOf(module->downloadFwFile("m1/0102/Sonix/e.bin", "m1", "Sonix"), 10000);
            QVERIFY(result && std::holds_alternative<QByteArray>(*result));
        }
        QCOMPARE(m_server->requests().filter("/fw/").size(), 2);
    }

    void aNewerReleaseDropsTheCache()
    {
        const QByteArray contents("old");
        auto module = startModule(fwIndex({fwRelease("m1", "Sonix", "0100", fwFile("f.bin", contents))}));
        m_server->putFile("fw/m1/0100/Sonix/f.bin", contents);
        QVERIFY(TestSupport::outcomeOf(module->downloadFwFile("m1/0100/Sonix/f.bin", "m1", "Sonix"), 10000));

        // An equal version keeps the cached entry; a higher one replaces it.
        m_server->putFile(kIndexPath, fwIndex({fwRelease("m1", "Sonix", "0100", fwFile("f.bin", "other"))}));
        module->checkUpdates();
        waitForCheck(*module);
        QVERIFY(module->downloadFwFile("m1/0100/Sonix/f.bin", "m1", "Sonix").isFinished());

        m_server->putFile(kIndexPath, fwIndex({fwRelease("m1", "Sonix", "0101", fwFile("f.bin", contents))}));
        module->checkUpdates();
        waitForCheck(*module);
        QVERIFY(!module->downloadFwFile("m1/0101/Sonix/f.bin", "m1", "Sonix").isFinished());
    }

    void aModuleGoneMidDownloadCancelsTheFuture()
    {
        auto module = startModule(fwIndex({fwRelease("m1", "Sonix", "0102", fwFile("f.bin", "contents"))}));
        m_server->putFile("fw/m1/0102/Sonix/f.bin", "contents");
        m_server->setKnobs("/fw/m1/0102/Sonix/f.bin", Knobs::stalled());
        const auto future = module->downloadFwFile("m1/0102/Sonix/f.bin", "m1", "Sonix");
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests().size(), 2, kExchangeMs);
        module.reset();
        QVERIFY(future.isFinished());
        QVERIFY(future.isCanceled());
    }

};

QTEST_GUILESS_MAIN(tst_FirmwareDownloads)
#include "tst_FirmwareDownloads.moc"
