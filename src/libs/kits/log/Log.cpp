#include "kits/log/Log.h"
#include "kits/log/LogPipeline.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>

namespace Log {

const QLatin1String kAttentionPrefix("  !!!  ");

namespace {

using Clock = std::chrono::steady_clock;

struct PipelineState
{
    std::mutex mutex;
    std::vector<std::shared_ptr<Sink>> sinks{std::make_shared<ConsoleSink>()};
    std::vector<std::shared_ptr<Sink>> captures;
    Clock::time_point start = Clock::now();
};

// Never destroyed: records may still arrive from static destructors and late threads.
PipelineState& state()
{
    static auto* s = new PipelineState;
    return *s;
}

std::atomic<int> g_threshold{static_cast<int>(Severity::Info)};
std::atomic<int> g_nextThreadNumber{0};
std::atomic<QtMessageHandler> g_previousHandler{nullptr};
std::atomic<bool> g_handlerInstalled{false};
thread_local int t_threadNumber = -1;
thread_local bool t_inSubmit = false;

int threadNumber()
{
    if (t_threadNumber < 0)
        t_threadNumber = g_nextThreadNumber.fetch_add(1);
    return t_threadNumber;
}

QString baseName(const char* path)
{
    if (!path)
        return {};
    const char* name = path;
    for (const char* p = path; *p; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return QString::fromUtf8(name);
}

QtMsgType qtTypeFor(Severity severity)
{
    switch (severity) {
    case Severity::Verbose:
    case Severity::Debug: return QtDebugMsg;
    case Severity::Info: return QtInfoMsg;
    case Severity::Warning: return QtWarningMsg;
    case Severity::Error: return QtCriticalMsg;
    case Severity::Critical: return QtFatalMsg;
    }
    return QtDebugMsg;
}

Severity severityFor(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return Severity::Debug;
    case QtInfoMsg: return Severity::Info;
    case QtWarningMsg: return Severity::Warning;
    case QtCriticalMsg: return Severity::Error;
    case QtFatalMsg: return Severity::Critical;
    }
    return Severity::Debug;
}

void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const Severity severity = severityFor(type);
    if (!isEnabled(severity))
        return;
    Entry entry;
    entry.severity = severity;
    entry.module = QString::fromUtf8(context.category ? context.category : "");
    entry.file = baseName(context.file);
    entry.function = QString::fromUtf8(context.function ? context.function : "");
    entry.line = context.line;
    entry.message = severity >= Severity::Warning ? kAttentionPrefix + message : message;
    submit(std::move(entry));
}

} // namespace

const char* severityName(Severity severity)
{
    switch (severity) {
    case Severity::Verbose: return "Verb";
    case Severity::Debug: return "Debug";
    case Severity::Info: return "Info";
    case Severity::Warning: return "Warn";
    case Severity::Error: return "Error";
    case Severity::Critical: return "Critical";
    }
    return "?";
}

Severity threshold() { return static_cast<Severity>(g_threshold.load(std::memory_order_relaxed)); }

bool isEnabled(Severity severity)
{
    return static_cast<int>(severity) >= g_threshold.load(std::memory_order_relaxed);
}

void setThreshold(Severity severity) { g_threshold.store(static_cast<int>(severity)); }

Severity thresholdForVerbosity(int verboseCount)
{
    const int level = static_cast<int>(Severity::Info) - qMax(0, verboseCount);
    return static_cast<Severity>(qMax(level, static_cast<int>(Severity::Verbose)));
}

void setSinks(std::vector<std::shared_ptr<Sink>> sinks)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks = std::move(sinks);
    s.start = Clock::now();
}

void resetToDefaults()
{
    setSinks({std::make_shared<ConsoleSink>()});
    setThreshold(Severity::Info);
}

void installQtMessageHandler()
{
    if (g_handlerInstalled.exchange(true))
        return;
    g_previousHandler.store(qInstallMessageHandler(qtMessageHandler));
}

void uninstallQtMessageHandler()
{
    if (!g_handlerInstalled.exchange(false))
        return;
    qInstallMessageHandler(g_previousHandler.exchange(nullptr));
}

QString formatLine(const Entry& entry)
{
    const qint64 ms = entry.elapsedNs / 1000000;
    QString line;
    line.reserve(80 + entry.message.size());
    line += QLatin1Char('[');
    line += QString::number(ms / 1000).rightJustified(5, QLatin1Char(' '));
    line += QLatin1Char('.');
    line += QString::number(ms % 1000).rightJustified(3, QLatin1Char('0'));
    line += QLatin1String("] T#");
    line += QString::number(entry.thread).leftJustified(2, QLatin1Char(' '));
    line += QLatin1String(" [");
    line += QString::fromLatin1(severityName(entry.severity)).leftJustified(8, QLatin1Char(' '));
    line += QLatin1String("] ");
    if (!entry.module.isEmpty()) {
        line += QLatin1Char('[');
        line += entry.module.leftJustified(21, QLatin1Char(' '));
        line += QLatin1String("] ");
    }
    line += QLatin1String("[::");
    line += entry.function;
    line += QLatin1Char(':');
    line += QString::number(entry.line);
    line += QLatin1String("]  ");
    line += entry.message;
    return line;
}

void submit(Entry entry)
{
    if (t_inSubmit) {
        // A sink logged while writing; never re-enter the pipeline.
        std::fprintf(stderr, "%s\n", qUtf8Printable(entry.message));
        return;
    }
    t_inSubmit = true;
    auto& s = state();
    entry.thread = threadNumber();
    {
        std::lock_guard lock(s.mutex);
        entry.elapsedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - s.start).count();
        if (!s.sinks.empty() || !s.captures.empty()) {
            const QString line = formatLine(entry);
            for (const auto& sink : s.sinks)
                sink->write(entry, line);
            for (const auto& sink : s.captures)
                sink->write(entry, line);
        }
    }
    t_inSubmit = false;
}

// --- Record -----------------------------------------------------------------

Record::Record(Severity severity, const char* module, const char* file, const char* function, int line)
    : m_severity(severity), m_module(module), m_file(file), m_function(function), m_line(line)
{
    if (severity >= Severity::Warning)
        m_message = kAttentionPrefix;
}

Record::~Record()
{
    Entry entry;
    entry.severity = m_severity;
    entry.module = QString::fromUtf8(m_module ? m_module : "");
    entry.file = baseName(m_file);
    entry.function = QString::fromUtf8(m_function ? m_function : "");
    entry.line = m_line;
    entry.message = std::move(m_message);
    submit(std::move(entry));
}

Record& Record::operator<<(const QString& text)
{
    m_message += QLatin1Char('"');
    m_message += text;
    m_message += QLatin1Char('"');
    return *this;
}

Record& Record::operator<<(QStringView text)
{
    m_message += QLatin1Char('"');
    m_message += text;
    m_message += QLatin1Char('"');
    return *this;
}

Record& Record::operator<<(QLatin1String text)
{
    m_message += text;
    return *this;
}

Record& Record::operator<<(const Raw& text)
{
    m_message += text.text;
    return *this;
}

Record& Record::operator<<(const char* text)
{
    m_message += QString::fromUtf8(text ? text : "(null)");
    return *this;
}

Record& Record::operator<<(const QByteArray& bytes)
{
    m_message += QString::fromLatin1(bytes);
    return *this;
}

Record& Record::operator<<(char c)
{
    m_message += QLatin1Char(c);
    return *this;
}

Record& Record::operator<<(bool value)
{
    m_message += value ? QLatin1String("true") : QLatin1String("false");
    return *this;
}

Record& Record::operator<<(const void* pointer)
{
    m_message += QLatin1String("0x") + QString::number(reinterpret_cast<quintptr>(pointer), 16);
    return *this;
}

Record& Record::operator<<(double value)
{
    m_message += QString::number(value);
    return *this;
}

void Record::appendEnum(const char* enumName, qlonglong value, const char* key)
{
    m_message += QString::fromLatin1(enumName ? enumName : "");
    m_message += QLatin1Char('(');
    m_message += QString::number(value);
    m_message += QLatin1String(", ");
    m_message += key ? QString::fromLatin1(key) : QStringLiteral("out-of-range");
    m_message += QLatin1Char(')');
}

// --- Sinks ------------------------------------------------------------------

void ConsoleSink::write(const Entry& entry, const QString& line)
{
    if (QtMessageHandler previous = g_previousHandler.load()) {
        previous(qtTypeFor(entry.severity), QMessageLogContext(), line);
        return;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(line));
}

struct FileSink::Impl
{
    QFile file;
};

FileSink::FileSink(const QString& path) : m_impl(std::make_unique<Impl>())
{
    m_impl->file.setFileName(path);
    m_impl->file.open(QIODevice::WriteOnly | QIODevice::Append);
}

FileSink::~FileSink() = default;

bool FileSink::isOpen() const { return m_impl->file.isOpen(); }

QString FileSink::errorString() const { return m_impl->file.isOpen() ? QString() : m_impl->file.errorString(); }

void FileSink::write(const Entry&, const QString& line)
{
    if (!m_impl->file.isOpen())
        return;
    m_impl->file.write(line.toUtf8() + '\n');
    m_impl->file.flush();
}

// --- Capture ----------------------------------------------------------------

class LogCapture::CaptureSink final : public Sink
{
public:
    void write(const Entry& entry, const QString& line) override
    {
        std::lock_guard lock(mutex);
        entries.push_back(entry);
        lines.push_back(line);
    }
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    QStringList lines;
};

LogCapture::LogCapture(Severity threshold)
    : m_sink(std::make_shared<CaptureSink>()), m_previousThreshold(Log::threshold())
{
    setThreshold(threshold);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(m_sink);
}

LogCapture::~LogCapture()
{
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), m_sink), s.captures.end());
    }
    setThreshold(m_previousThreshold);
}

std::vector<Entry> LogCapture::entries() const
{
    std::lock_guard lock(m_sink->mutex);
    return m_sink->entries;
}

QStringList LogCapture::messages() const
{
    QStringList result;
    for (const Entry& entry : entries())
        result << entry.message;
    return result;
}

QStringList LogCapture::lines() const
{
    std::lock_guard lock(m_sink->mutex);
    return m_sink->lines;
}

bool LogCapture::contains(Severity severity, const QString& text) const
{
    for (const Entry& entry : entries()) {
        if (entry.severity == severity && entry.message.contains(text))
            return true;
    }
    return false;
}

bool LogCapture::contains(const QString& text) const { return count(text) > 0; }

int LogCapture::count(const QString& text) const
{
    int n = 0;
    for (const Entry& entry : entries())
        n += entry.message.contains(text) ? 1 : 0;
    return n;
}

void LogCapture::clear()
{
    std::lock_guard lock(m_sink->mutex);
    m_sink->entries.clear();
    m_sink->lines.clear();
}

} // namespace Log
