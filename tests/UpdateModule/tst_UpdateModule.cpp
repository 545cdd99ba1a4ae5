#include "UpdateModule/UpdateIndex.h"
#include "UpdateModule/UpdateModule.h"
#include "common/CliArguments.h"
#include "FutureWait.h"
#include "https/LocalHttpsServer.h"
#include "kits/log/LogPipeline.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>

using Knobs = LocalHttpsServer::Knobs;
using namespace std::chrono_literals;

namespace {

const QString kIndexPath = QStringLiteral("updates_v2.json");
const QString kRunningVersion = QStringLiteral("1.2.0-rc1");

QString sha256(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QByteArray swRelease(const QString& version, const QString& os = "linux", const QByteArray& installer = "x",
                     const QString& description = "notes", const QString& architecture = "x86")
{
    return QStringLiteral(R"({"version": "%1", "architecture": "%6", "os": "%2", "fileSize": %3,
                              "checksum": "%4", "timestamp": "", "shortDescription": "%5"})")
        .arg(version, os)
        .arg(installer.size())
        .arg(sha256(installer), description, architecture)
        .toUtf8();
}

QByteArray fwFile(const QString& name, const QByteArray& contents, const QString& checksum = {})
{
    return QStringLiteral(R"({"name": "%1", "fileSize": %2, "checksum": "%3"})")
        .arg(name)
        .arg(contents.size())
        .arg(checksum.isEmpty() ? sha256(contents) : checksum)
        .toUtf8();
}

QByteArray fwRelease(const QString& device, const QString& type, const QString& version, const QByteArray& files = {})
{
    return QStringLiteral(R"({"version": "%1", "device": "%2", "bootloaderType": "%3", "timestamp": "",
                              "shortDescription": "", "files": [%4]})")
        .arg(version, device, type, QString::fromUtf8(files))
        .toUtf8();
}

QByteArray swEntry(const QList<QByteArray>& releases)
{
    return "{\"updateType\": \"sw\", \"releases\": [" + releases.join(',') + "]}";
}

QByteArray fwEntry(const QList<QByteArray>& releases)
{
    return "{\"updateType\": \"fw\", \"devices\": [" + releases.join(',') + "]}";
}

QByteArray swIndex(const QList<QByteArray>& releases) { return "[" + swEntry(releases) + "]"; }
QByteArray fwIndex(const QList<QByteArray>& releases) { return "[" + fwEntry(releases) + "]"; }

// What the tests watch of a module: its dialog signals and the quit request.
struct Watched
{
    explicit Watched(UpdateModule* module)
        : error(module, &UpdateModule::showErrorDialog)
        , fwError(module, &UpdateModule::showFwErrorDialog)
        , offer(module, &UpdateModule::showSwUpdateDialog)
        , upToDate(module, &UpdateModule::showUpToDateDialog)
        , firmwareList(module, &UpdateModule::firmwareListChanged)
        , progress(module, &UpdateModule::updateDownloadProgressChanged)
        , inProgress(module, &UpdateModule::updateInProgressChanged)
    {
    }
    int dialogs() const { return error.count() + fwError.count() + offer.count() + upToDate.count(); }

    QSignalSpy error, fwError, offer, upToDate, firmwareList, progress, inProgress;
};

} // namespace

class tst_UpdateModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalHttpsServer> m_server;
    std::unique_ptr<QTemporaryDir> m_appDir;
    int m_quits = 0;

    UpdateModule::Options options(const QString& host)
    {
        UpdateModule::Options options;
        options.server = {host, LocalHttpsServer::caCertificates()};
        options.markerFolder = m_appDir->path();
        options.quit = [this] { ++m_quits; };
        return options;
    }

    // A module over the server, once its first check has been answered.
    std::unique_ptr<UpdateModule> startModule(const QByteArray& index, LocalHttpsServer* server = nullptr,
                                              std::chrono::milliseconds stallTimeout = UpdateModule::kStallTimeout)
    {
        server = server ? server : m_server.get();
        server->putFile(kIndexPath, index);
        auto opts = options(server->host());
        opts.stallTimeout = stallTimeout;
        auto module = std::make_unique<UpdateModule>(opts);
        waitForCheck(*module);
        return module;
    }

    // What a test knob name stands for; "" leaves the path as it is.
    static Knobs knobsNamed(const QString& name)
    {
        if (name == "stall")
            return stalledAfterAPause();
        if (name == "endless")
            return Knobs::endlessBody();
        return Knobs::withStatus(name.toInt());
    }

    // Qt reports download progress at most every few milliseconds from the
    // request on: a pause first lets the half body that arrives be reported.
    static Knobs stalledAfterAPause()
    {
        Knobs knobs = Knobs::stalled();
        knobs.delayMs = 100;
        return knobs;
    }

    static void waitForCheck(UpdateModule& module)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!module.updatesCheckInProgress(), 10000);
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(kRunningVersion);
    }

    void init()
    {
        m_server = std::make_unique<LocalHttpsServer>();
        QVERIFY2(m_server->error().isEmpty(), qPrintable(m_server->error()));
        m_appDir = std::make_unique<QTemporaryDir>();
        m_quits = 0;
    }

    void cleanup()
    {
        m_server.reset();
    }

    // ---- Index checks ----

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

        module->checkUpdates(true);
        module->checkUpdates(true); // ignored while the first runs
        waitForCheck(*module);
        QCOMPARE(watched.upToDate.count(), 1);
        QCOMPARE(watched.offer.count(), 0);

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
        QCOMPARE(watched.upToDate.count(), 1);
        QCOMPARE(m_server->requests().size(), 4);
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
        QTest::newRow("unrelated authority") << int(LocalHttpsServer::Identity::UnrelatedCa) << 0;
        QTest::newRow("certificate of another host") << int(LocalHttpsServer::Identity::OtherHost) << 0;
        QTest::newRow("HTTP error") << int(LocalHttpsServer::Identity::Localhost) << 404;
    }

    void failedChecksChangeNothing()
    {
        QFETCH(int, identity);
        QFETCH(int, status);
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
        QVERIFY(!module->updateAvailable());
        QCOMPARE(module->newSwVersion(), QString());
    }

    // A stalled server, an endless body or one announced too large ends the
    // check with its reason; the transfer stops at the limit; the next manual
    // check sends a new request and succeeds.
    void boundedChecks_data()
    {
        QTest::addColumn<QString>("knob");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("why");
        QTest::newRow("stalled") << "stall" << QByteArray("[]") << "the server sent nothing for 2000 ms";
        QTest::newRow("endless") << "endless" << QByteArray() << "the body is larger than the 1048576 bytes allowed";
        QTest::newRow("announced too large") << "" << QByteArray(UpdateIndex::kMaxSize + 1, ' ')
                                             << "the server announced 1048577 bytes, more than the 1048576 allowed";
    }

    void boundedChecks()
    {
        QFETCH(QString, knob);
        QFETCH(QByteArray, body);
        QFETCH(QString, why);
        auto module = startModule("[]", nullptr, 2s);
        Watched watched(module.get());

        m_server->putFile(kIndexPath, body);
        if (!knob.isEmpty())
            m_server->setKnobs("/" + kIndexPath, knobsNamed(knob));
        Log::LogCapture log;
        module->checkUpdates(true);
        QTRY_VERIFY_WITH_TIMEOUT(!module->updatesCheckInProgress(), 20000);
        QVERIFY2(log.contains(Log::Severity::Error, "Error occurred while checking for app updates: " + why),
                 qPrintable(log.lines().join('\n')));
        QCOMPARE(watched.error.count(), 1);
        if (knob == "endless") {
            // Stopped within the socket buffers of the limit, not at the server's 1 GiB.
            QTRY_COMPARE_WITH_TIMEOUT(m_server->transfers("/" + kIndexPath).size(), 2, 10000);
            QVERIFY(m_server->transfers("/" + kIndexPath).last() < 32 * 1024 * 1024);
        }

        m_server->setKnobs("/" + kIndexPath, {});
        m_server->putFile(kIndexPath, "[]");
        module->checkUpdates(true);
        waitForCheck(*module);
        QCOMPARE(watched.upToDate.count(), 1);
        QCOMPARE(m_server->requests().size(), 3);
        QCOMPARE(UpdateModule::kStallTimeout, std::chrono::milliseconds(30'000));
    }

    // The default at real time: a run of its own (tst_UpdateModule_stallDefault)
    // so that the other cases need not wait for it.
    void aStallEndsAtTheDefaultTimeOut()
    {
        if (qEnvironmentVariable("ZEL_UPDATE_REAL_TIME") != "1")
            QSKIP("runs as tst_UpdateModule_stallDefault");
        auto module = startModule("[]");
        Watched watched(module.get());
        m_server->setKnobs("/" + kIndexPath, Knobs::stalled());
        Log::LogCapture log;
        QElapsedTimer elapsed;
        elapsed.start();
        module->checkUpdates(true);
        QTRY_VERIFY_WITH_TIMEOUT(!module->updatesCheckInProgress(), 120000);
        QVERIFY(elapsed.elapsed() >= 30000);
        QCOMPARE(watched.error.count(), 1);
        QVERIFY(log.contains(Log::Severity::Error,
                             "Error occurred while checking for app updates: the server sent nothing for 30000 ms"));
    }

    void checksAgainAfterTheInterval()
    {
        auto opts = options(m_server->host());
        opts.checkInterval = 200ms;
        m_server->putFile(kIndexPath, "[]");
        UpdateModule module(opts);
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requests().size() >= 3, 10000);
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
        QVERIFY(log.contains(Log::Severity::Error,
                             "Error occurred while checking for app updates: no update server is configured"));
        QVERIFY(!module.updatesChecked());
        const auto firmware = module.downloadFwFile("m1/0102/Sonix/0102.bin", "m1", "Sonix");
        QVERIFY(firmware.isFinished());
        QVERIFY(std::holds_alternative<std::monostate>(firmware.result()));
        QCOMPARE(watched.fwError.count(), 1);
    }

    // ---- Firmware catalogue and files ----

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
        QTest::newRow("server error") << fwFile("f.bin", contents) << contents << "500" << "";
        QTest::newRow("stalled") << fwFile("f.bin", contents) << contents << "stall"
                                 << "Firmware download of f.bin failed: the server sent nothing for 2000 ms";
        // 960 bytes listed, a body that never ends: stopped at the first byte beyond.
        QTest::newRow("endless") << fwFile("f.bin", QByteArray(960, 'f')) << contents << "endless"
                                 << "Firmware download of f.bin failed: the body is larger than the 960 bytes allowed";
        QTest::newRow("not listed") << fwFile("g.bin", contents) << contents << "" << "No File info found for f.bin";
    }

    void firmwareFailures()
    {
        QFETCH(QByteArray, listed);
        QFETCH(QByteArray, served);
        QFETCH(QString, knob);
        QFETCH(QString, warning);

        auto module = startModule(fwIndex({fwRelease("m1", "Sonix", "0102", listed)}), nullptr, 2s);
        Watched watched(module.get());
        m_server->putFile("fw/m1/0102/Sonix/f.bin", served);
        if (!knob.isEmpty())
            m_server->setKnobs("/fw/m1/0102/Sonix/f.bin", knobsNamed(knob));

        Log::LogCapture log;
        const auto future = module->downloadFwFile("m1/0102/Sonix/f.bin", "m1", "Sonix");
        const auto result = TestSupport::outcomeOf(future, 20000);
        QVERIFY(result);
        QVERIFY(std::holds_alternative<std::monostate>(*result));
        QCOMPARE(watched.fwError.count(), 1);
        if (!warning.isEmpty())
            QVERIFY2(log.contains(Log::Severity::Warning, warning), qPrintable(log.lines().join('\n')));
        if (knob == "endless") {
            QTRY_COMPARE_WITH_TIMEOUT(m_server->transfers("/fw/m1/0102/Sonix/f.bin").size(), 1, 10000);
            QVERIFY(m_server->transfers("/fw/m1/0102/Sonix/f.bin").first() < 32 * 1024 * 1024);
        }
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
        QTRY_COMPARE_WITH_TIMEOUT(m_server->requests().size(), 2, 10000);
        module.reset();
        QVERIFY(future.isFinished());
        QVERIFY(future.isCanceled());
    }

    // ---- Software installer ----

    void installsAVerifiedRelease()
    {
        const QByteArray installer = LocalHttpsServer::standInInstaller();
        QVERIFY(!installer.isEmpty());
        const QString record = QDir(m_appDir->path()).filePath("installer-record");
        qputenv("ZEL_STAND_IN_RECORD", record.toLocal8Bit());

        auto module = startModule(swIndex({swRelease("3.12.1", "linux", installer)}));
        Watched watched(module.get());
        QCOMPARE(module->downloadUpdateUrl().path(), QString("/sw/3_12_1/linux/x86/Zelmar.exe"));
        m_server->putFile("sw/3_12_1/linux/x86/Zelmar.exe", installer);

        module->startUpdate();
        QVERIFY(module->updateInProgress());
        module->startUpdate(); // ignored while downloading
        module->checkUpdates(true); // so are checks
        QTRY_COMPARE_WITH_TIMEOUT(m_quits, 1, 10000);
        QVERIFY(!module->updateInProgress());
        QCOMPARE(module->updateDownloadProgress(), 100);
        QCOMPARE(watched.progress.last().at(0).toInt(), 100);
        QCOMPARE(watched.dialogs(), 0);
        QCOMPARE(m_server->requests().size(), 2);

        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString started = QString::fromUtf8(file.readAll());
        QVERIFY2(started.contains("path=" + module->installerPath()), qPrintable(started));
        QVERIFY(module->installerPath().endsWith("/Zelmar.exe"));
        QVERIFY(started.contains("arguments=0\n"));
        QVERIFY(started.contains("mode=700\n"));
        QVERIFY(started.contains("folderMode=700\n"));
        // The installer's folder stays for it.
        const QString folder = QFileInfo(module->installerPath()).path();
        module.reset();
        QVERIFY(QFile::exists(folder + "/Zelmar.exe"));
        QDir(folder).removeRecursively();
    }

    void downloadFailures_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QString>("knob");
        QTest::addColumn<QString>("warning");
        QTest::newRow("digest") << QByteArray("y") << "" << "Data validation was failed!";
        QTest::newRow("announced past the listed size") << QByteArray(1 << 20, 'x') << ""
                                                       << "the server announced 1048576 bytes, more than the 1 allowed";
        QTest::newRow("endless") << QByteArray("x") << "endless" << "the body is larger than the 1 bytes allowed";
        QTest::newRow("stalled") << QByteArray("x") << "stall" << "the server sent nothing for 2000 ms";
        QTest::newRow("server error") << QByteArray("x") << "404" << "Error occurred during update downloading: ";
        QTest::newRow("cannot start") << QByteArray("x") << "" << "Failed to start the installer";
    }

    void downloadFailures()
    {
        QFETCH(QByteArray, served);
        QFETCH(QString, knob);
        QFETCH(QString, warning);

        auto module = startModule(swIndex({swRelease("3.0.0", "linux", "x")}), nullptr, 2s);
        Watched watched(module.get());
        m_server->putFile("sw/3_0_0/linux/x86/Zelmar.exe", served);
        if (!knob.isEmpty())
            m_server->setKnobs("/sw/3_0_0/linux/x86/Zelmar.exe", knobsNamed(knob));

        Log::LogCapture log;
        module->startUpdate();
        const QString folder = QFileInfo(module->installerPath()).path();
        QVERIFY(QFileInfo(folder).isDir());
        QTRY_COMPARE_WITH_TIMEOUT(watched.error.count(), 1, 20000);
        QVERIFY2(log.contains(Log::Severity::Warning, warning), qPrintable(log.lines().join('\n')));
        QCOMPARE(m_quits, 0);
        QVERIFY(!module->updateInProgress());
        QCOMPARE(module->updateDownloadProgress(), 0);
        QVERIFY(!QFileInfo::exists(folder));
    }

    void cancellingADownload()
    {
        const QByteArray installer(200, 'x');
        auto module = startModule(swIndex({swRelease("3.0.0", "linux", installer)}));
        Watched watched(module.get());
        m_server->putFile("sw/3_0_0/linux/x86/Zelmar.exe", installer);
        m_server->setKnobs("/sw/3_0_0/linux/x86/Zelmar.exe", stalledAfterAPause());

        module->rejectUpdate(); // nothing to cancel yet
        QCOMPARE(watched.inProgress.count(), 0);

        module->startUpdate();
        const QString folder = QFileInfo(module->installerPath()).path();
        // Half the body has arrived: 100 of 200 bytes fill 47 of the 95 percent.
        QTRY_COMPARE_WITH_TIMEOUT(module->updateDownloadProgress(), 47, 10000);
        module->rejectUpdate();
        QCOMPARE(watched.error.count(), 1); // the aborted download reports, and the dialog closes it
        QVERIFY(!module->updateInProgress());
        QCOMPARE(module->updateDownloadProgress(), 0);
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(m_quits, 0);
    }

    void progressWithoutContentLength()
    {
        const QByteArray installer(64 * 1024, 'x');
        auto module = startModule(swIndex({swRelease("3.0.0", "linux", installer)}));
        Watched watched(module.get());
        m_server->putFile("sw/3_0_0/linux/x86/Zelmar.exe", installer);
        m_server->setKnobs("/sw/3_0_0/linux/x86/Zelmar.exe", Knobs::withoutContentLength());
        module->startUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(watched.error.count(), 1, 10000); // the body is no program
        QCOMPARE(watched.progress.count(), 2);
        QCOMPARE(watched.progress.at(0).at(0).toInt(), 100);
        QCOMPARE(watched.progress.at(1).at(0).toInt(), 0);
    }

    void startUpdateWaitsForTheCheck()
    {
        auto module = startModule(swIndex({swRelease("3.0.0")}));
        m_server->setKnobs("/" + kIndexPath, Knobs::withDelay(500));
        module->checkUpdates(false);
        module->startUpdate();
        QVERIFY(!module->updateInProgress());
        QVERIFY(module->installerPath().isEmpty());
        waitForCheck(*module);
    }
};

QTEST_GUILESS_MAIN(tst_UpdateModule)
#include "tst_UpdateModule.moc"
