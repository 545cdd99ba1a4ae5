#pragma once

// The logging kit: module loggers, one process-wide pipeline, streaming records.
//
//   LOG_MODULE("DeviceId");          // once per source file
//   LOG_INFO << "Loading " << path;  // QString values are written in double quotes
//   LOG_ERROR << "Raw: " << Log::raw(text);
//
// The severity check happens before a record is built, so a suppressed record
// costs one atomic load and formats nothing.

#include <QByteArray>
#include <QLatin1String>
#include <QMetaEnum>
#include <QString>
#include <QStringView>

#include <atomic>
#include <type_traits>

namespace Log {

enum class Severity : int { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

const char* severityName(Severity severity);

// The threshold of the process-wide pipeline; records below it are dropped.
Severity threshold();
bool isEnabled(Severity severity);

class ModuleLogger
{
public:
    constexpr explicit ModuleLogger(const char* name) : m_name(name) {}
    const char* name() const { return m_name; }

private:
    const char* m_name;
};

// A text written without the double quotes that QString values get.
struct Raw
{
    QString text;
};
inline Raw raw(const QString& text) { return Raw{text}; }

// One record being built. It is handed to the pipeline when it goes out of scope.
class Record
{
public:
    Record(Severity severity, const char* module, const char* file, const char* function, int line);
    ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    Record& operator<<(const QString& text);
    Record& operator<<(QStringView text);
    Record& operator<<(QLatin1String text);
    Record& operator<<(const Raw& text);
    Record& operator<<(const char* text);
    Record& operator<<(const QByteArray& bytes);
    Record& operator<<(char c);
    Record& operator<<(bool value);
    Record& operator<<(const void* pointer);
    Record& operator<<(double value);
    Record& operator<<(float value) { return *this << double(value); }

    template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    Record& operator<<(T value)
    {
        if constexpr (std::is_signed_v<T>)
            m_message += QString::number(static_cast<qlonglong>(value));
        else
            m_message += QString::number(static_cast<qulonglong>(value));
        return *this;
    }

    // Registered enumerations (Q_ENUM, Q_ENUM_NS) are written as Name(value, Key).
    template <typename T, std::enable_if_t<std::is_enum_v<T> && QtPrivate::IsQEnumHelper<T>::Value, int> = 0>
    Record& operator<<(T value)
    {
        const QMetaEnum metaEnum = QMetaEnum::fromType<T>();
        appendEnum(metaEnum.enumName(), static_cast<qlonglong>(value), metaEnum.valueToKey(static_cast<int>(value)));
        return *this;
    }

    // Plain enumerations are written as their number.
    template <typename T, std::enable_if_t<std::is_enum_v<T> && !QtPrivate::IsQEnumHelper<T>::Value, int> = 0>
    Record& operator<<(T value)
    {
        return *this << static_cast<std::underlying_type_t<T>>(value);
    }

    // Lets free operator<< overloads of other types bind to a temporary record.
    Record& ref() { return *this; }
    QString& message() { return m_message; }

private:
    void appendEnum(const char* enumName, qlonglong value, const char* key);

    Severity m_severity;
    const char* m_module;
    const char* m_file;
    const char* m_function;
    int m_line;
    QString m_message;
};

// Builds a record only when its severity passes; "if-else" keeps the macro one statement.
#define ZEL_LOG_AT(logger, severity)                                                                   \
    if (!::Log::isEnabled(severity)) {                                                                 \
    } else                                                                                             \
        ::Log::Record(severity, (logger).name(), __FILE__, __func__, __LINE__).ref()

#define LOG_MODULE(name) [[maybe_unused]] static const ::Log::ModuleLogger zelModuleLogger{name}

#define LOG_VERBOSE_TO(logger) ZEL_LOG_AT(logger, ::Log::Severity::Verbose)
#define LOG_DEBUG_TO(logger) ZEL_LOG_AT(logger, ::Log::Severity::Debug)
#define LOG_INFO_TO(logger) ZEL_LOG_AT(logger, ::Log::Severity::Info)
#define LOG_WARNING_TO(logger) ZEL_LOG_AT(logger, ::Log::Severity::Warning)
#define LOG_ERROR_TO(logger) ZEL_LOG_AT(logger, ::Log::Severity::Error)
#define LOG_CRITICAL_TO(logger) ZEL_LOG_AT(logger, ::Log::Severity::Critical)

#define LOG_VERBOSE LOG_VERBOSE_TO(zelModuleLogger)
#define LOG_DEBUG LOG_DEBUG_TO(zelModuleLogger)
#define LOG_INFO LOG_INFO_TO(zelModuleLogger)
#define LOG_WARNING LOG_WARNING_TO(zelModuleLogger)
#define LOG_ERROR LOG_ERROR_TO(zelModuleLogger)
#define LOG_CRITICAL LOG_CRITICAL_TO(zelModuleLogger)

} // namespace Log
