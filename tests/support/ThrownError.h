#pragma once

// Names what a call raised, for comparing against the two JSON errors:
// an empty text when it raised nothing, else the exception's kind and message.

#include <QString>

#include <stdexcept>
#include <utility>

namespace TestSupport {

inline const QString kIntegrityCheckFailed = QStringLiteral("runtime_error: Integrity check failed!");
inline const QString kOutOfRange = QStringLiteral("out_of_range: Out of range");

template <typename F>
QString thrownBy(F&& call)
{
    try {
        call();
        return QString();
    } catch (const std::out_of_range& e) {
        return QStringLiteral("out_of_range: ") + QString::fromUtf8(e.what());
    } catch (const std::runtime_error& e) {
        return QStringLiteral("runtime_error: ") + QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QStringLiteral("exception: ") + QString::fromUtf8(e.what());
    }
}

// The message of the std::runtime_error that call raised; empty when it raised
// nothing. Other exceptions are named as thrownBy names them.
template <typename F>
QString runtimeErrorOf(F&& call)
{
    return thrownBy(std::forward<F>(call)).remove(QStringLiteral("runtime_error: "));
}

} // namespace TestSupport
