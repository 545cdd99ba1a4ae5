// The software update end to end, as a user of the Linux release meets it: the
// release installer made from this build (tests/dist) is on the local HTTPS
// server as a release above the running program; the real program finds it,
// downloads and verifies it, starts it and quits; the installer installs into
// the sandbox's home and starts the new program, and the menu entry it wrote
// starts the new release. A tampered installer is never started.

#include "ZelProcess.h"
#include "https/LocalHttpsServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>

#include <sys/utsname.h>

namespace {

// The running program counts itself as this, so that this build is the newer release.
const QString kRunningVersion = QStringLiteral("0.0.1-test");
const QString kRelease = QStringLiteral(ZEL_RELEASE_VERSION);

// As the installer names it (uname -m).
QString architecture()
{
    utsname names{};
    ::uname(&names);
    return QString::fromLatin1(names.machine);
}

QString installerUrlPath()
{
    return QStringLiteral("sw/%1/linux/%2/Zelmar.exe").arg(QString(kRelease).replace('.', '_'), architecture());
}

QByteArray index(const QByteArray& installer)
{
    return QStringLiteral(R"([{"updateType": "sw", "releases": [{"version": "%1", "architecture": "%2", "os": "linux",
                              "fileSize": %3, "checksum": "%4", "timestamp": "2026-12-01",
                              "shortDescription": "The release this build makes."}]}])")
        .arg(kRelease, architecture())
        .arg(installer.size())
        .arg(QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex()))
        .toUtf8();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<qint64> pids()
{
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok)
            found.append(pid);
    }
    return found;
}

QList<qint64> processesRunning(const QString& program)
{
    QList<qint64> found;
    for (qint64 pid : pids()) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget() == program)
            found.append(pid);
    }
    return found;
}

// A sandbox whose home the installer installs into. Whatever still runs from
// it when a test ends (the installer, the program it started) is ended.
class HomeSandbox : public ZelSandbox
{
public:
    HomeSandbox()
    {
        // The udev rules are in place: nothing is offered to a test.
        QDir().mkpath(rulesDir());
        QFile::copy(QStringLiteral(ZEL_UDEV_RULES), rulesDir() + QStringLiteral("/70-zelmar-hid.rules"));
    }

    ~HomeSandbox()
    {
        for (qint64 pid : pids()) {
            const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
            const QByteArray commandLine = readFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (pid != QCoreApplication::applicationPid()
                && (exe.startsWith(path() + '/') || commandLine.contains((path() + '/').toUtf8())))
                ::kill(pid_t(pid), SIGKILL);
        }
    }

    QString home() const { return filePath(QStringLiteral("home")); }
    QString rulesDir() const { return filePath(QStringLiteral("rules")); }
    QString installedProgram() const { return home() + QStringLiteral("/.local/lib/zelmar/zelmar"); }
    QString installLog() const { return home() + QStringLiteral("/.local/state/zelmar/install.log"); }
    QStringList downloadFolders() const
    {
        return QDir(path()).entryList({QStringLiteral("zelmar-update-*")}, QDir::Dirs);
    }

    void prepare(ZelProcess& process) const
    {
        process.setEnvironmentVariable(QStringLiteral("HOME"), home());
        process.setEnvironmentVariable(QStringLiteral("ZELMAR_UDEV_RULES_DIRS"), rulesDir());
        process.unsetEnvironmentVariable(QStringLiteral("XDG_DATA_HOME"));
        process.unsetEnvironmentVariable(QStringLiteral("XDG_STATE_HOME"));
    }
};

// The server offering the release, listed with the installer's size and
// digest and serving what it is given, and the real program pointed at it in a
// home sandbox, about to press "Update now".
struct UpdateChain
{
    UpdateChain(const QByteArray& listed, const QByteArray& served)
        : zel(sandbox, QStringLiteral(ZEL_UPDATE_BINARY))
    {
        server.putFile("updates_v2.json", index(listed));
        server.putFile(installerUrlPath(), served);
        sandbox.prepare(zel);
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_HOST", server.host());
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_CA", LocalHttpsServer::caCertificatePath());
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_PRESS", "updateNow");
        zel.setEnvironmentVariable("ZEL_UPDATE_TEST_RUNNING_VERSION", kRunningVersion);
    }

    LocalHttpsServer server;
    HomeSandbox sandbox;
    ZelProcess zel;
};

QString execLine(const QString& desktopFile)
{
    for (const QString& line : QString::fromUtf8(readFile(desktopFile)).split('\n')) {
        if (line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return {};
}

} // namespace

class tst_ZelUpdateChain : public QObject
{
    Q_OBJECT
private:
    QByteArray m_installer;

private slots:
    void initTestCase()
    {
        m_installer = readFile(QStringLiteral(ZEL_TEST_INSTALLER));
        QVERIFY2(!m_installer.isEmpty(), "no installer made from this build (the test dist_make_installer)");
    }

    void updateInstallsAndStartsTheNewRelease()
    {
        UpdateChain chain(m_installer, m_installer);
        auto& [server, sandbox, zel] = chain;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        QVERIFY(zel.run({"-v"}, 300000));
        QCOMPARE(zel.exitCode(), 0);
        const QString out = zel.standardOutput();
        QVERIFY2(out.contains(QStringLiteral("Offer shown: version=%1 ").arg(kRelease)), qPrintable(out));
        QCOMPARE(server.requests(), (QStringList{"GET /updates_v2.json", "GET /" + installerUrlPath()}));

        // The installer waits for the program to quit, installs and starts the new one.
        const QString program = sandbox.installedProgram();
        QVERIFY2(QTest::qWaitFor([&] { return !processesRunning(program).isEmpty(); }, 120000),
                 readFile(sandbox.installLog()).constData());
        const QString log = QString::fromUtf8(readFile(sandbox.installLog()));
        QVERIFY2(log.contains(QStringLiteral("Zelmar %1 is installed: %2/.local/bin/zelmar").arg(QStringLiteral(ZEL_VERSION_STRING), sandbox.home())),
                 qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("still running")), qPrintable(log));
        // It leaves no download behind.
        QVERIFY(QTest::qWaitFor([&] { return sandbox.downloadFolders().isEmpty(); }, 30000));

        for (qint64 pid : processesRunning(program))
            ::kill(pid_t(pid), SIGTERM);
        QVERIFY(QTest::qWaitFor([&] { return processesRunning(program).isEmpty(); }, 60000));

        // The menu entry starts the new release, which finds its files beside itself.
        const QString command = execLine(sandbox.home() + QStringLiteral("/.local/share/applications/com.vorlan.Zelmar.desktop"));
        QCOMPARE(command, sandbox.home() + QStringLiteral("/.local/bin/zelmar"));
        ZelProcess installed(sandbox, command);
        sandbox.prepare(installed);
        installed.start({});
        QVERIFY2(installed.waitForRunning(120000), qPrintable(installed.standardError()));
        installed.signal(SIGTERM);
        QVERIFY(installed.waitForFinished(60000));
        QCOMPARE(installed.exitCode(), 0);
        const QStringList lines = installed.logLines();
        QCOMPARE(lines.filter(QStringLiteral("  Version: ") + QStringLiteral(ZEL_VERSION_STRING)).size(), 1);
        QVERIFY2(!lines.filter(QStringLiteral("Loading translation from: \"%1/.local/lib/zelmar/Translations/").arg(sandbox.home()))
                      .isEmpty(),
                 qPrintable(lines.join('\n')));
    }

    void tamperedInstallerIsNeverStarted()
    {
        QByteArray tampered = m_installer;
        tampered[tampered.size() / 2] = char(tampered.at(tampered.size() / 2) ^ 0x01);
        UpdateChain chain(m_installer, tampered);
        auto& [server, sandbox, zel] = chain;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        zel.start({"-v"});
        QVERIFY2(zel.waitForOutput("Status dialog: 2", 120000), qPrintable(zel.standardError())); // Fail
        zel.signal(SIGTERM);
        QVERIFY(zel.waitForFinished(60000));
        QCOMPARE(zel.exitCode(), 0);

        QCOMPARE(server.requests(), (QStringList{"GET /updates_v2.json", "GET /" + installerUrlPath()}));
        QVERIFY(!zel.logLines().filter(QStringLiteral("Data validation was failed!")).isEmpty());
        QVERIFY(sandbox.downloadFolders().isEmpty());
        QVERIFY(!QFile::exists(sandbox.installLog()));
        QVERIFY(!QFileInfo::exists(sandbox.home() + QStringLiteral("/.local")));
    }
};

QTEST_GUILESS_MAIN(tst_ZelUpdateChain)
#include "tst_ZelUpdateChain.moc"
