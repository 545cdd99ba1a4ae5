#include "desktop/WestonServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

namespace TestSupport {

namespace {

constexpr int kStartTimeoutMs = 60000; // ample on a loaded machine
const QString kSocketName = QStringLiteral("wayland-zel");
// Where X servers put their sockets; XWayland cannot listen without it.
const char kX11SocketFolder[] = "/tmp/.X11-unix";

QProcessEnvironment clientEnvironment(const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocketName);
    env.remove(QStringLiteral("DISPLAY"));
    return env;
}

} // namespace

QString WestonServer::missingPrograms()
{
    QStringList missing;
    for (const char* program : {"weston", "Xwayland", "weston-screenshooter"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            missing << QString::fromLatin1(program);
    }
    return missing.isEmpty() ? QString() : QStringLiteral("not installed: ") + missing.join(QStringLiteral(", "));
}

WestonServer::WestonServer(Backend backend, const QSize& size)
{
    if (const QString missing = missingPrograms(); !missing.isEmpty()) {
        m_error = missing;
        return;
    }
    if (!m_runtime.isValid()) {
        m_error = QStringLiteral("no runtime folder");
        return;
    }
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // As an X server makes it: world-writable with the sticky bit.
    if (!QFileInfo::exists(QString::fromLatin1(kX11SocketFolder)) && ::mkdir(kX11SocketFolder, 01777) == 0)
        ::chmod(kX11SocketFolder, 01777);

    QProcessEnvironment env = clientEnvironment(m_runtime.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const bool nested = backend == Backend::NestedInX11;
    if (nested)
        env.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("DISPLAY"));
    m_weston.setProcessEnvironment(env);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    // --debug offers the screenshot protocol; --idle-time=0 keeps the screen from locking.
    m_weston.start(QStringLiteral("weston"),
                   {nested ? QStringLiteral("--backend=x11-backend.so") : QStringLiteral("--backend=headless-backend.so"),
                    QStringLiteral("--use-pixman"),
                    QStringLiteral("--xwayland"), QStringLiteral("--no-config"), QStringLiteral("--debug"),
                    QStringLiteral("--idle-time=0"), QStringLiteral("--socket=") + kSocketName,
                    QStringLiteral("--width=%1").arg(size.width()), QStringLiteral("--height=%1").arg(size.height()),
                    QStringLiteral("--log=") + m_runtime.filePath(QStringLiteral("weston.log"))});
    if (!m_weston.waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("weston: ") + m_weston.errorString();
        return;
    }
    static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    QDeadlineTimer deadline(kStartTimeoutMs);
    while (!deadline.hasExpired() && m_weston.state() == QProcess::Running) {
        const QRegularExpressionMatch match = listening.match(log());
        if (match.hasMatch() && QFileInfo::exists(m_runtime.filePath(kSocketName))) {
            m_x11Display = match.captured(1);
            return;
        }
        m_weston.waitForFinished(50);
    }
    m_error = QStringLiteral("weston did not offer XWayland: ") + log().right(2000)
              + QString::fromLocal8Bit(m_weston.readAll()).right(1000);
}

WestonServer::~WestonServer()
{
    if (m_weston.state() == QProcess::NotRunning)
        return;
    // Weston ends its XWayland and shell clients itself.
    m_weston.terminate();
    if (!m_weston.waitForFinished(kStartTimeoutMs))
        m_weston.kill();
    m_weston.waitForFinished(kStartTimeoutMs);
}

QString WestonServer::waylandDisplay() const
{
    return m_runtime.filePath(kSocketName);
}

QString WestonServer::screenshot(const QString& path)
{
    // The shooter writes a file named after the time into its working folder.
    QTemporaryDir shots;
    QProcess shooter;
    shooter.setProcessEnvironment(clientEnvironment(m_runtime.path()));
    shooter.setWorkingDirectory(shots.path());
    shooter.setProcessChannelMode(QProcess::MergedChannels);
    shooter.start(QStringLiteral("weston-screenshooter"), QStringList());
    if (!shooter.waitForFinished(kStartTimeoutMs) || shooter.exitCode() != 0)
        return QStringLiteral("weston-screenshooter: ") + QString::fromLocal8Bit(shooter.readAll());
    const QStringList taken = QDir(shots.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    if (taken.size() != 1)
        return QStringLiteral("weston-screenshooter wrote %1 pictures").arg(taken.size());
    QFile::remove(path);
    if (!QFile::copy(QDir(shots.path()).filePath(taken.constFirst()), path))
        return QStringLiteral("cannot write ") + path;
    return {};
}

QString WestonServer::log() const
{
    QFile file(m_runtime.filePath(QStringLiteral("weston.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace TestSupport
