#include "ZelProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <csignal>

namespace {

// Nanoseconds the threads of a process have spent ready to run but waiting for
// a CPU (Linux schedstat), summed; 0 where the system does not tell.
qint64 runQueueWaitNs(qint64 pid)
{
    if (pid <= 0)
        return 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    qint64 total = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> fields = stat.readAll().split(' ');
        if (fields.size() >= 2)
            total += fields.at(1).toLongLong();
    }
    return total;
}

// A time budget for a wait on the program that runs down only while the
// program is not starved: of each slice of wall time, the part its threads
// spent waiting for a CPU is not counted.
class ProgramDeadline
{
public:
    ProgramDeadline(qint64 pid, int budgetMs)
        : m_pid(pid)
        , m_budgetNs(qint64(budgetMs) * 1000000)
        , m_lastWaitNs(runQueueWaitNs(pid))
    {
        m_clock.start();
    }

    bool hasExpired()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 slice = now - m_lastNs;
        const qint64 waited = runQueueWaitNs(m_pid);
        // A thread that ended takes its figure along: never a negative wait.
        const qint64 starved = std::clamp<qint64>(waited - m_lastWaitNs, 0, slice);
        m_lastNs = now;
        m_lastWaitNs = waited;
        m_countedNs += slice - starved;
        return m_countedNs >= m_budgetNs;
    }

private:
    QElapsedTimer m_clock;
    qint64 m_pid;
    qint64 m_budgetNs;
    qint64 m_lastNs = 0;
    qint64 m_lastWaitNs;
    qint64 m_countedNs = 0;
};

constexpr int kPollMs = 50;

} // namespace

ZelSandbox::ZelSandbox()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("config"));
    QDir(m_dir.path()).mkdir(QStringLiteral("cache"));
    QDir(m_dir.path()).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(m_dir.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QProcessEnvironment ZelSandbox::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), m_dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    // Qt keeps the compiled QML of the files the program loads from its
    // resources there, under their path and time stamp alone: a variant whose
    // main.qml bears the same time stamp (an exported source tree gives every
    // file the commit's) would otherwise start with another binary's window.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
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
    ProgramDeadline deadline(pid(), timeoutMs);
    for (;;) {
        collect();
        if (m_err.contains(wanted) || m_out.contains(wanted))
            return true;
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        m_process.waitForReadyRead(kPollMs);
    }
}

bool ZelProcess::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    ProgramDeadline deadline(pid(), timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, kPollMs);
        QThread::msleep(kPollMs);
    }
}

bool ZelProcess::waitForFinished(int timeoutMs)
{
    ProgramDeadline deadline(pid(), timeoutMs);
    while (m_process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        m_process.waitForFinished(kPollMs);
        collect();
    }
    collect();
    return m_process.state() == QProcess::NotRunning;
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
