#include "ZelProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <csignal>

ZelSandbox::ZelSandbox()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("config"));
    QDir(m_dir.path()).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment ZelSandbox::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.remove(QStringLiteral("ZEL_USE_VIRTUAL_DEVICES"));
    return env;
}

ZelProcess::ZelProcess(const ZelSandbox& sandbox, const QString& program)
{
    m_process.setProgram(program.isEmpty() ? QStringLiteral(ZEL_BINARY) : program);
    m_process.setProcessEnvironment(sandbox.environment());
    m_process.setWorkingDirectory(sandbox.path());
}

ZelProcess::~ZelProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ZelProcess::setEnvironmentVariable(const QString& name, const QString& value)
{
    QProcessEnvironment env = m_process.processEnvironment();
    env.insert(name, value);
    m_process.setProcessEnvironment(env);
}

void ZelProcess::unsetEnvironmentVariable(const QString& name)
{
    QProcessEnvironment env = m_process.processEnvironment();
    env.remove(name);
    m_process.setProcessEnvironment(env);
}

void ZelProcess::runWithoutDisplay()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        unsetEnvironmentVariable(QString::fromLatin1(name));
}

void ZelProcess::start(const QStringList& arguments)
{
    m_process.setArguments(arguments);
    m_process.start();
    m_process.waitForStarted(10000);
}

bool ZelProcess::run(const QStringList& arguments, int timeoutMs)
{
    start(arguments);
    return waitForFinished(timeoutMs);
}

void ZelProcess::collect()
{
    m_out += m_process.readAllStandardOutput();
    m_err += m_process.readAllStandardError();
}

bool ZelProcess::waitForOutput(const QString& text, int timeoutMs)
{
    const QByteArray wanted = text.toUtf8();
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        collect();
        if (m_err.contains(wanted) || m_out.contains(wanted))
            return true;
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        m_process.waitForReadyRead(50);
    }
}

bool ZelProcess::waitForFinished(int timeoutMs)
{
    const bool finished = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
    collect();
    return finished;
}

void ZelProcess::signal(int signalNumber) { ::kill(pid_t(m_process.processId()), signalNumber); }

void ZelProcess::write(const QByteArray& data)
{
    m_process.write(data);
    m_process.waitForBytesWritten(5000);
}

QString ZelProcess::standardOutput()
{
    collect();
    return QString::fromUtf8(m_out);
}

QString ZelProcess::standardError()
{
    collect();
    return QString::fromUtf8(m_err);
}

QStringList ZelProcess::logLines()
{
    static const QRegularExpression logLine(QStringLiteral("^\\[ *\\d+\\.\\d{3}\\] T#"));
    return standardError().split(QLatin1Char('\n')).filter(logLine);
}
