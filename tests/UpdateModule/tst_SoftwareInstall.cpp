// The software installer: downloaded within its limits, verified, started, and
// cancelled, against the local HTTPS test server.

#include "ResidentMemory.h"
#include "UpdateModuleFixture.h"
#include "kits/log/LogPipeline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

using namespace UpdateTest;
using namespace std::chrono_literals;

using TestSupport::residentBytes;

class tst_SoftwareInstall : public Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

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
        QTRY_COMPARE_WITH_TIMEOUT(m_quits, 1, kExchangeMs);
        QVERIFY(!module->updateInProgress());
        QCOMPARE(module->updateDownloadProgress(), 100);
        QCOMPARE(watched.progress.last().at(0).toInt(), 100);
        QCOMPARE(watched.dialogs(), 0);
        QCOMPARE(m_server->requests().size(), 2);

        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), kExchangeMs);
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
        using Reason = UpdateModule::FailureReason;
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QString>("knob");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("reason");
        const QByteArray x("x");
        QTest::newRow("digest") << x << QByteArray("y") << "" << "Data validation was failed!" << Reason::kDamagedDownload;
        QTest::newRow("announced past the listed size")
            << x << QByteArray(1 << 20, 'x') << "" << "the server announced 1048576 bytes, more than the 1 allowed"
            << Reason::kDamagedDownload;
        QTest::newRow("endless") << x << x << "endless" << "the body is larger than the 1 bytes allowed"
                                 << Reason::kDamagedDownload;
        QTest::newRow("stalled") << x << x << "stall" << "the server sent nothing for 2000 ms" << Reason::kNoAnswer;
        // The installer itself as the body of a redirect or an error page is still not the server's.
        for (const int status : {301, 404, 500})
            QTest::addRow("HTTP status %d", status)
                << x << x << QString::number(status)
                << QStringLiteral("Error occurred during update downloading: the server answered with HTTP status %1")
                       .arg(status)
                << Reason::kServerError;
        QTest::newRow("cannot start") << x << x << "" << "Failed to start the installer" << Reason::kNotStarted;
        // Listed at 1 MiB, sent as 64 KiB that would inflate to 64 MiB.
        QTest::newRow("gzip bomb") << QByteArray(1 << 20, 'x') << x << "gzip"
                                   << "the server sent the body encoded (gzip), though asked for it as it is"
                                   << Reason::kDamagedDownload;
        // A byte every 250 ms: never a stall, but past the deadline.
        QTest::newRow("dripping") << QByteArray(200, 'x') << QByteArray(200, 'x') << "drip"
                                  << "the transfer took longer than its 2 s" << Reason::kNoAnswer;
    }

    void downloadFailures()
    {
        QFETCH(QByteArray, listed);
        QFETCH(QByteArray, served);
        QFETCH(QString, knob);
        QFETCH(QString, warning);
        QFETCH(QString, reason);

        if (knob == "drip")
            m_tune = [](UpdateModule::Options& options) { options.shortestDownloadDeadline = 2s; };
        auto module = startModule(swIndex({swRelease("3.0.0", "linux", listed)}));
        Watched watched(module.get());
        m_server->putFile("sw/3_0_0/linux/x86/Zelmar.exe", served);
        if (!knob.isEmpty())
            m_server->setKnobs("/sw/3_0_0/linux/x86/Zelmar.exe", knobsNamed(knob));
        // Only the download meant to stall waits less than the default.
        if (knob == "stall")
            module->setStallTimeout(2s);

        Log::LogCapture log;
        module->startUpdate();
        const QString folder = QFileInfo(module->installerPath()).path();
        QVERIFY(QFileInfo(folder).isDir());
        QTRY_COMPARE_WITH_TIMEOUT(watched.error.count(), 1, kExchangeMs);
        QVERIFY2(log.contains(Log::Severity::Warning, warning), qPrintable(log.lines().join('\n')));
        QCOMPARE(m_quits, 0);
        QVERIFY(!module->updateInProgress());
        QCOMPARE(module->updateDownloadProgress(), 0);
        QCOMPARE(module->failureReason(), reason);
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(m_server->acceptEncodings("/sw/3_0_0/linux/x86/Zelmar.exe"), QStringList{"identity"});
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
        QTRY_COMPARE_WITH_TIMEOUT(module->updateDownloadProgress(), 47, kExchangeMs);
        module->rejectUpdate();
        QCOMPARE(watched.error.count(), 1); // the aborted download reports, and the dialog closes it
        QCOMPARE(module->failureReason(), QString()); // the user knows why
        QVERIFY(!module->updateInProgress());
        QCOMPARE(module->updateDownloadProgress(), 0);
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(m_quits, 0);
    }

    // An index may declare a large installer, and the server send without end:
    // the body goes to the installer's file as it arrives, so memory hardly
    // grows, and the transfer ends at the first byte beyond the declared size.
    void aLargeEndlessBodyGoesToTheFile()
    {
        constexpr qint64 kDeclared = 96 * 1024 * 1024;
        auto module = startModule(swIndex({swReleaseDeclaring("3.0.0", kDeclared)}));
        Watched watched(module.get());
        // Served with 200: the filler takes the place of the file's contents.
        m_server->putFile("sw/3_0_0/linux/x86/Zelmar.exe", "x");
        m_server->setKnobs("/sw/3_0_0/linux/x86/Zelmar.exe", Knobs::endlessBody());

        const qint64 before = residentBytes();
        qint64 peak = before;
        qint64 written = 0;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, this, [&] {
            peak = std::max(peak, residentBytes());
            written = std::max(written, QFileInfo(module->installerPath()).size());
        });
        sampler.start(10);
        Log::LogCapture log;
        module->startUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(watched.error.count(), 1, 240000);
        sampler.stop();
        QVERIFY2(log.contains(Log::Severity::Warning, "the body is larger than the 100663296 bytes allowed"),
                 qPrintable(log.lines().join('\n')));
        qInfo("resident memory grew by %lld KiB", (peak - before) >> 10);
        QVERIFY2(peak - before < 50 * 1024 * 1024, qPrintable(QStringLiteral("%1 MiB more").arg((peak - before) >> 20)));
        QVERIFY2(written > 8 * 1024 * 1024, qPrintable(QString::number(written)));
    }

    void progressWithoutContentLength()
    {
        const QByteArray installer(64 * 1024, 'x');
        auto module = startModule(swIndex({swRelease("3.0.0", "linux", installer)}));
        Watched watched(module.get());
        m_server->putFile("sw/3_0_0/linux/x86/Zelmar.exe", installer);
        m_server->setKnobs("/sw/3_0_0/linux/x86/Zelmar.exe", Knobs::withoutContentLength());
        module->startUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(watched.error.count(), 1, kExchangeMs); // the body is no program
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

QTEST_GUILESS_MAIN(tst_SoftwareInstall)
#include "tst_SoftwareInstall.moc"
