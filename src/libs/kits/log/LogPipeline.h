#pragma once

// The process-wide log pipeline: filter, attention prefix, line format and sinks.
// The entry point configures it once; tests attach a LogCapture.

#include "kits/log/Log.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace Log {

struct Entry
{
    Severity severity = Severity::Info;
    QString module;      // empty for records without a module
    QString file;        // file name without folders
    QString function;
    int line = 0;
    qint64 elapsedNs = 0; // since the pipeline was started
    int thread = 0;       // small per-thread number, in order of first record
    QString message;      // with the attention prefix for Warning and worse
};

// "  !!!  ": put in front of the message of every Warning and worse.
extern const QLatin1String kAttentionPrefix;

// "[%5llu.%03hu] T#%-2d [%-8s] [%-21s] [::%s:%d]  message"
QString formatLine(const Entry& entry);

class Sink
{
public:
    virtual ~Sink() = default;
    virtual void write(const Entry& entry, const QString& line) = 0;
};

// Writes lines through Qt's message handler that was in place before ours
// (or stderr when ours was never installed).
class ConsoleSink final : public Sink
{
public:
    void write(const Entry& entry, const QString& line) override;
};

// Appends lines, each ended by one line feed, in binary mode; creates the file
// but not its folder. A file that cannot be opened is reported through isOpen()
// and errorString(), and the sink then writes nothing: the owner decides what to tell.
class FileSink final : public Sink
{
public:
    explicit FileSink(const QString& path);
    ~FileSink() override;
    bool isOpen() const;
    QString errorString() const;
    void write(const Entry& entry, const QString& line) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Threshold from the number of -v given: none Info, one Debug, two or more Verbose.
Severity thresholdForVerbosity(int verboseCount);

void setThreshold(Severity severity);

// Replaces the sinks of the pipeline and restarts its clock. Without a call the
// pipeline has one ConsoleSink and threshold Info.
void setSinks(std::vector<std::shared_ptr<Sink>> sinks);
void resetToDefaults();

// Routes Qt and QML messages into the pipeline; the previous handler is kept
// for the console sink. uninstall restores it.
void installQtMessageHandler();
void uninstallQtMessageHandler();

// Hands a finished record to the pipeline (used by Record). Sinks are called
// one record at a time, under one lock, so lines from different threads never
// mix within a line.
void submit(Entry entry);

// Collects every record that passes the threshold while it lives, for tests.
class LogCapture
{
public:
    explicit LogCapture(Severity threshold = Severity::Verbose);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> entries() const;
    QStringList messages() const;
    QStringList lines() const;
    // True when a record of that severity has a message containing the text.
    bool contains(Severity severity, const QString& text) const;
    bool contains(const QString& text) const;
    int count(const QString& text) const;
    void clear();

private:
    class CaptureSink;
    std::shared_ptr<CaptureSink> m_sink;
    Severity m_previousThreshold;
};

} // namespace Log
