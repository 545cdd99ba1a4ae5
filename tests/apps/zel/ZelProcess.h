#pragma once

// The real program started as a child process in a sandbox of its own: its
// own temporary folder (instance lock and socket), configuration folder and
// runtime folder, so runs never meet the user's instance or each other's
// unless they share a sandbox on purpose.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class ZelSandbox
{
public:
    ZelSandbox();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QProcessEnvironment environment() const;

private:
    QTemporaryDir m_dir;
};

class ZelProcess
{
public:
    // The time-outs of the waits below count only while the program could run:
    // time its threads spend ready but waiting for a CPU on a loaded machine
    // does not run them down, so a starved program makes a test slower, while
    // a program that hangs still fails the wait. The default is ample for a
    // sanitized program to start or to end; a wait ends as soon as it has.
    static constexpr int kDefaultWaitMs = 120000;

    explicit ZelProcess(const ZelSandbox& sandbox, const QString& program = QString());
    ~ZelProcess();

    void setEnvironmentVariable(const QString& name, const QString& value);
    void unsetEnvironmentVariable(const QString& name);
    // As in a shell over SSH: no display and no platform chosen.
    void runWithoutDisplay();
    void start(const QStringList& arguments);
    // Runs to the end; false when it did not end in time.
    bool run(const QStringList& arguments, int timeoutMs = kDefaultWaitMs);

    // Waits until the console output holds the text.
    bool waitForOutput(const QString& text, int timeoutMs = kDefaultWaitMs);
    // Waits, handling the test's events, until the condition holds.
    bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kDefaultWaitMs);
    bool waitForRunning(int timeoutMs = kDefaultWaitMs)
    {
        return waitForOutput(QStringLiteral("Start event loop"), timeoutMs);
    }
    bool waitForFinished(int timeoutMs = kDefaultWaitMs);
    // Gives the program time of its own, as for a poll it repeats on a timer:
    // a starved program gets longer.
    void letRun(int ms)
    {
        waitUntil([] { return false; }, ms);
    }
    void signal(int signalNumber);
    // To the program's standard input.
    void write(const QByteArray& data);
    qint64 pid() const { return m_process.processId(); }

    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QString standardOutput();
    QString standardError();
    // The log lines of the console output, without the other lines of stderr.
    QStringList logLines();

private:
    void collect();

    QProcess m_process;
    QByteArray m_out;
    QByteArray m_err;
};
