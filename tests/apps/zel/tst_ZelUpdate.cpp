// The real program's software update against the local HTTPS test server:
// the offer, the download with its progress, the verified installer started
// and the orderly exit; a manual check that the server's certificate fails;
// a check asked for while one runs; and "Check for Update" on the settings
// page ending in the failure popup, which says why, for every way a check can
// fail.

#include "ZelProcess.h"
#include "dbus/PrivateDBus.h"
#include "https/LocalHttpsServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <memory>

namespace {

// A loopback port that refuses connections while the object lives: bound, so
// that no other test's server can take it, but not listening.
class RefusingPort
{
public:
    RefusingPort() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    // Empty when no port could be bound.
    QString host() const { return m_port ? QStringLiteral("127.0.0.1:%1").arg(m_port) : QString(); }

private:
    int m_fd;
    quint16 m_port = 0;
};

// How long the program may take to come up and fail a check: its first HTTPS
// request has the sanitized program read the system's certificate store, tens
// of seconds of work on a loaded machine.
constexpr int kCheckEndsMs = 180000;

QByteArray release(const QString& version, const QString& os, const QByteArray& installer)
{
    return QStringLiteral(R"({"version": "%1", "architecture": "x64", "os": "%2", "fileSize": %3, "checksum": "%4",
                              "timestamp": "2026-12-01", "shortDescription": "Better lighting."})")
        .arg(version, os)
        .arg(installer.size())
        .arg(QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex()))
        .toUtf8();
}

QByteArray index(const QByteArray& installer)
{
    // The "windows" release is higher, but its installer cannot run here.
    return "[{\"updateType\": \"sw\", \"releases\": [" + release("99.0.0", "windows", installer) + ","
           + release("42.1.0", "linux", installer) + "]}]";
}

} // namespace

class tst_ZelUpdate : public QObject
{
    Q_OBJECT
private slots:
    // Two parts run side by side (CMakeLists.txt): the failures of "Check for
    // Update" (ZEL_UPDATE_PART=failures) and the rest.
    void init()
    {
        const bool failuresPart = qEnvironmentVariable("ZEL_UPDATE_PART") == "failures";
        if (failuresPart != (QByteArray(QTest::currentTestFunction()) == "checkForUpdateFailuresEndInThePopup"))
            QSKIP("runs in the other part");
    }

    void updateNowInstallsAndExits()
    {
        LocalHttpsServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        const QByteArray installer = LocalHttpsServer::standInInstaller();
        server.putFile("updates_v2.json", index(installer));
        server.putFile("sw/42_1_0/linux/x64/Zelmar.exe", installer);
        // A download that lasts, as a real one does: from this machine's own server an
        // optimised program would be done before the downloading dialog is looked at.
        server.setKnobs("/sw/42_1_0/linux/x64/Zelmar.exe", LocalHttpsServer::Knobs::withDelay(1500));

        ZelSandbox sandbox;
        const QString record = sandbox.filePath("installer-record");
        ZelProcess zel(sandbox, QStringLiteral(ZEL_UPDATE_BINARY));
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_HOST", server.host());
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_CA", LocalHttpsServer::caCertificatePath());
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_PRESS", "updateNow");
        zel.setEnvironmentVariable("ZEL_STAND_IN_RECORD", record);
        QVERIFY(zel.run({"-vv"}, kCheckEndsMs));
        QCOMPARE(zel.exitStatus(), QProcess::NormalExit);
        QCOMPARE(zel.exitCode(), 0);

        const QString out = zel.standardOutput();
        QVERIFY2(out.contains("Offer shown: version=42.1.0 manual=false dot=true tray=true\n"), qPrintable(out));
        QVERIFY2(out.contains("Status dialog: 1\n"), qPrintable(out)); // downloading
        const QStringList lines = zel.logLines();
        QVERIFY(!lines.filter("Download progress: ").isEmpty());
        QVERIFY(!lines.filter("Update data saved to a temporary file: ").isEmpty());
        QCOMPARE(lines.filter("[Warn    ] [qml").size(), 0);
        QCOMPARE(lines.filter("[Warn    ] [default").size(), 0);
        QVERIFY(lines.size() >= 2);
        QVERIFY2(lines.at(lines.size() - 2).endsWith("  Run temporary event loop"), qPrintable(lines.join('\n')));
        QVERIFY(lines.last().endsWith("  Exit"));
        QCOMPARE(server.requests(), (QStringList{"GET /updates_v2.json", "GET /sw/42_1_0/linux/x64/Zelmar.exe"}));

        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(record); }, 10000));
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString started = QString::fromUtf8(file.readAll());
        QVERIFY2(started.contains("/Zelmar.exe\n") && started.contains("path=" + sandbox.path()), qPrintable(started));
        QVERIFY(started.contains("arguments=0\n"));
    }

    // A check asked for while the first one still runs: the user is told at
    // once, and that check's outcome shows when it ends.
    void aCheckAskedForWhileOneRunsSaysSo()
    {
        LocalHttpsServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        server.putFile("updates_v2.json", "[]");
        server.setKnobs("/updates_v2.json", LocalHttpsServer::Knobs::withDelay(3000));

        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_UPDATE_BINARY));
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_HOST", server.host());
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_CA", LocalHttpsServer::caCertificatePath());
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_PRESS", "checkWhileRunning");
        zel.start({});
        QVERIFY2(zel.waitForOutput("Asked while a check runs: true", kCheckEndsMs), qPrintable(zel.standardOutput()));
        QVERIFY2(zel.waitForOutput("Status dialog: 3", kCheckEndsMs), qPrintable(zel.standardOutput())); // Checking
        QVERIFY2(zel.waitForOutput("Status dialog: 0", kCheckEndsMs), qPrintable(zel.standardOutput())); // UpToDate
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QCOMPARE(zel.exitCode(), 0);
        QCOMPARE(server.requests(), QStringList{"GET /updates_v2.json"});
        QCOMPARE(zel.logLines().filter("A check for updates is already running: its outcome will be shown").size(), 1);
    }

    void checkForUpdateFailuresEndInThePopup_data()
    {
        QTest::addColumn<QString>("served"); // "none": no server configured; "closed": nobody listens
        QTest::addColumn<QString>("knob");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("reason"); // under the popup's text
        const QString noAnswer = "The update server did not answer.";
        const QString damaged = "The update list is damaged.";
        QTest::newRow("no server configured") << "none" << "" << "no update server is configured"
                                              << "No update server is configured.";
        QTest::newRow("network failure") << "closed" << "" << "Connection refused" << noAnswer;
        QTest::newRow("stalled server") << "[]" << "stall" << "the server sent nothing for 4000 ms" << noAnswer;
        // A byte a second never stalls; the deadline ends it.
        QTest::newRow("dripping server") << "[" + QString(98, ' ') + "]" << "drip"
                                         << "the transfer took longer than its 6 s" << noAnswer;
        QTest::newRow("not JSON") << "<html>Bad gateway</html>" << "" << "Unsupported file format (not JSON: " << damaged;
        QTest::newRow("not an array") << "{}" << "" << "Unsupported file format (not a list of entries)" << damaged;
        QTest::newRow("failing validation") << R"([{"updateType": "sw", "releases": [{"version": "2.0"}]}])" << ""
                                            << "Unsupported file format ($[0]: passes none of the alternatives"
                                            << damaged;
        QTest::newRow("installer over the cap")
            << QString::fromUtf8("[{\"updateType\": \"sw\", \"releases\": [" + release("42.1.0", "linux", "x") + "]}]")
                   .replace("\"fileSize\": 1,", "\"fileSize\": 268435457,")
            << ""
            << "Unsupported file format ($[0]: passes none of the alternatives ($[0].releases[0].fileSize: 268435457 "
               "is above the maximum 268435456"
            << damaged;
        // 64 KiB on the wire that would inflate to 64 MiB.
        QTest::newRow("gzip bomb") << "" << "gzip"
                                   << "the server sent the body encoded (gzip), though asked for it as it is" << damaged;
    }

    void checkForUpdateFailuresEndInThePopup()
    {
        QFETCH(QString, served);
        QFETCH(QString, knob);
        QFETCH(QString, why);
        QFETCH(QString, reason);

        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_UPDATE_BINARY));
        std::unique_ptr<LocalHttpsServer> server;
        RefusingPort refusing;
        if (served == "closed") {
            QVERIFY(!refusing.host().isEmpty());
            zel.setEnvironmentVariable("ZEL_UPDATE_TEST_HOST", refusing.host());
            zel.setEnvironmentVariable("ZEL_UPDATE_TEST_CA", LocalHttpsServer::caCertificatePath());
        } else if (served != "none") {
            server = std::make_unique<LocalHttpsServer>();
            QVERIFY2(server->error().isEmpty(), qPrintable(server->error()));
            zel.setEnvironmentVariable("ZEL_UPDATE_TEST_HOST", server->host());
            zel.setEnvironmentVariable("ZEL_UPDATE_TEST_CA", LocalHttpsServer::caCertificatePath());
            server->putFile("updates_v2.json", served.toUtf8());
            if (knob == "stall")
                server->setKnobs("/updates_v2.json", LocalHttpsServer::Knobs::stalled());
            if (knob == "drip") {
                server->setKnobs("/updates_v2.json", LocalHttpsServer::Knobs::dripping(1000));
                zel.setEnvironmentVariable("ZEL_UPDATE_TEST_DEADLINE_MS", "6000");
            }
            if (knob == "gzip")
                server->setKnobs("/updates_v2.json", LocalHttpsServer::Knobs::gzipBomb(64 * 1024 * 1024));
        }
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_STALL_MS", "4000");
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_PRESS", "checkButton");
        // On the test's X server, with a session bus of the test's own.
        std::unique_ptr<PrivateDBus> bus;
        if (qEnvironmentVariableIsSet("ZEL_TEST_XVFB")) {
            bus = std::make_unique<PrivateDBus>();
            QVERIFY2(!bus->address().isEmpty(), qPrintable(bus->error()));
            zel.setEnvironmentVariable("QT_QPA_PLATFORM", "xcb");
            zel.setEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS", bus->address());
            zel.unsetEnvironmentVariable("XDG_CURRENT_DESKTOP");
        }
        const QString shots = qEnvironmentVariable("ZEL_UPDATE_SCREENSHOTS");
        if (!shots.isEmpty())
            zel.setEnvironmentVariable("ZEL_SCREENSHOT_DIR", shots + "/" + QTest::currentDataTag());
        zel.start({});
        // Nothing has been read yet: the page does not claim the program is up to date.
        QVERIFY2(zel.waitForOutput("SW Version page: not checked yet", kCheckEndsMs), qPrintable(zel.standardOutput()));
        QVERIFY2(zel.waitForOutput("Status dialog: 2", kCheckEndsMs), qPrintable(zel.standardOutput())); // Fail
        // The popup says why, in a line of its own.
        QVERIFY2(zel.waitForOutput("Failure reason: " + reason, 10000), qPrintable(zel.standardOutput()));
        QTest::qWait(1500); // the screenshot, when asked for
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QVERIFY2(zel.exitCode() == 0, qPrintable(zel.standardError().right(6000)));

        const QString out = zel.standardOutput();
        QVERIFY2(!out.contains("Offer shown") && !out.contains("Status dialog: 0"), qPrintable(out));
        // The manual check's failure, and for a server the automatic one's before it, each say why.
        const QStringList failures =
            zel.logLines().filter("[Error   ]").filter("Error occurred while checking for app updates: ");
        QVERIFY2(failures.size() == (served == "none" ? 1 : 2), qPrintable(failures.join('\n')));
        for (const QString& failure : failures)
            QVERIFY2(failure.contains("Error occurred while checking for app updates: " + why), qPrintable(failure));
        if (server)
            QCOMPARE(server->requests().size(), 2);
    }

    void untrustedCertificateFailsAManualCheck_data()
    {
        QTest::addColumn<int>("identity");
        QTest::newRow("unrelated authority") << int(LocalHttpsServer::Identity::UnrelatedCa);
        QTest::newRow("another host") << int(LocalHttpsServer::Identity::OtherHost);
    }

    void untrustedCertificateFailsAManualCheck()
    {
        QFETCH(int, identity);
        LocalHttpsServer server{LocalHttpsServer::Identity(identity)};
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        server.putFile("updates_v2.json", index("x"));

        ZelSandbox sandbox;
        ZelProcess zel(sandbox, QStringLiteral(ZEL_UPDATE_BINARY));
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_HOST", server.host());
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_CA", LocalHttpsServer::caCertificatePath());
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_PRESS", "check");
        zel.start({"-v"});
        QVERIFY(zel.waitForOutput("Status dialog: 2", kCheckEndsMs)); // Fail
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished());
        QCOMPARE(zel.exitCode(), 0);
        const QString out = zel.standardOutput();
        QVERIFY2(!out.contains("Offer shown"), qPrintable(out));
        QCOMPARE(zel.logLines().filter("Error occurred while checking for app updates: ").size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_ZelUpdate)
#include "tst_ZelUpdate.moc"
