#pragma once

// The outcome of one device operation: Ok, Canceled (note) or Failed (text, code),
// under a context tag such as "Memory::readTable". Outcomes are made from request
// results, several are combined into one, and the text form goes into the log:
//
//   [Memory::writeTableImpl, (Item #1: ConfirmationTimeout)]

#include "L04-protocol/Common/WriteError.h"
#include "kits/log/Log.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <tuple>
#include <type_traits>
#include <variant>

template <typename Code>
class OperationResult
{
public:
    struct Ok
    {
    };
    struct Canceled
    {
        QString note;
    };
    struct Failed
    {
        QString text;
        Code code{};
    };
    using Outcome = std::variant<Ok, Canceled, Failed>;

    // Folds several outcomes into one; see combine().
    struct Combiner
    {
        int count = 0;
        QStringList items;             // one text per item that was not Ok
        std::optional<Code> firstError; // code of the failure recorded first
        bool canceled = false;

        void add(const OperationResult& item)
        {
            if (!item.isOk()) {
                if (item.isCanceled())
                    canceled = true;
                if (items.isEmpty() && !canceled)
                    firstError = item.code();
                items << QStringLiteral("(Item #%1: %2)").arg(count).arg(item.toString());
            }
            ++count;
        }

        OperationResult result(const char* context) const
        {
            if (items.isEmpty())
                return ok();
            const QString joined = items.join(QLatin1String(", "));
            if (canceled)
                return OperationResult::canceled(context, joined);
            return OperationResult::failed(context, joined, firstError.value_or(Code{}));
        }
    };

    OperationResult() = default;
    OperationResult(QString context, Outcome outcome) : m_context(std::move(context)), m_outcome(std::move(outcome)) {}

    static OperationResult ok() { return {}; }
    static OperationResult canceled(const char* context, const QString& note = {})
    {
        return {QString::fromLatin1(context), Canceled{note}};
    }
    static OperationResult failed(const char* context, const QString& text, Code code)
    {
        return {QString::fromLatin1(context), Failed{text, code}};
    }

    const QString& context() const { return m_context; }
    const Outcome& outcome() const { return m_outcome; }
    bool isOk() const { return std::holds_alternative<Ok>(m_outcome); }
    bool isCanceled() const { return std::holds_alternative<Canceled>(m_outcome); }
    bool isFailed() const { return std::holds_alternative<Failed>(m_outcome); }
    // The failure code; empty unless Failed.
    std::optional<Code> code() const
    {
        if (const Failed* failure = std::get_if<Failed>(&m_outcome))
            return failure->code;
        return std::nullopt;
    }

    // "[context, message]", or the message alone without a context.
    QString describe(const QString& message) const
    {
        if (m_context.isEmpty())
            return message;
        return QLatin1Char('[') + m_context + QLatin1String(", ") + message + QLatin1Char(']');
    }

    QString toString() const
    {
        if (const Canceled* cancel = std::get_if<Canceled>(&m_outcome))
            return describe(cancel->note.isEmpty() ? QStringLiteral("std::optional is empty, future canceled?")
                                                   : cancel->note);
        if (const Failed* failure = std::get_if<Failed>(&m_outcome))
            return describe(failure->text);
        return describe(QStringLiteral("Everything is fine!"));
    }

    // true: Ok without context; false: Failed "Result is negative"; empty: Canceled.
    static OperationResult fromOptionalBool(const char* context, const std::optional<bool>& result)
    {
        static_assert(std::is_same_v<Code, quint8>, "boolean outcomes carry an 8-bit code");
        if (!result)
            return canceled(context);
        return *result ? ok() : failed(context, QStringLiteral("Result is negative"), 0);
    }

    // The outcome of the futures kit's retrying operation: success, failure or none.
    static OperationResult fromRetryingResult(const char* context, const std::optional<bool>& result)
    {
        static_assert(std::is_same_v<Code, quint8>, "retrying outcomes carry an 8-bit code");
        if (!result)
            return canceled(context);
        return *result ? ok() : failed(context, QStringLiteral("Failed"), 0);
    }

    // Success (bytes or nothing) gives Ok without context; an error gives Failed
    // with the error's key as text.
    template <typename Success>
    static OperationResult fromWriteResult(const char* context,
                                           const std::variant<Success, ProtocolUtilities::WriteError>& result)
    {
        static_assert(std::is_same_v<Code, ProtocolUtilities::WriteError>, "request outcomes carry a WriteError");
        if (const auto* error = std::get_if<ProtocolUtilities::WriteError>(&result))
            return failed(context, ProtocolUtilities::writeErrorKey(*error), *error);
        return ok();
    }

    // An empty item (a cancelled future) gives Canceled; otherwise fromWriteResult.
    template <typename Success>
    static OperationResult fromOptionalWriteResult(
        const char* context, const std::optional<std::variant<Success, ProtocolUtilities::WriteError>>& item)
    {
        if (!item)
            return canceled(context);
        return fromWriteResult(context, *item);
    }

    // Items are numbered from 0 in collection order; each that is not Ok adds
    // "(Item #n: text)". Any cancelled item makes the whole Canceled; otherwise
    // any failure makes it Failed with the code of the first failure.
    template <typename... Items>
    static OperationResult combine(const char* context, const std::tuple<Items...>& items)
    {
        Combiner combiner;
        std::apply([&combiner](const auto&... item) { (combiner.add(fromItem(item)), ...); }, items);
        return combiner.result(context);
    }
    template <typename Item>
    static OperationResult combine(const char* context, const QList<Item>& items)
    {
        return combineRange(context, items);
    }
    template <typename Item>
    static OperationResult combine(const char* context, const QVector<Item>& items)
    {
        return combineRange(context, items);
    }

    static OperationResult fromBoolList(const char* context, const QList<std::optional<bool>>& items)
    {
        return combine(context, items);
    }

private:
    template <typename Range>
    static OperationResult combineRange(const char* context, const Range& items)
    {
        Combiner combiner;
        for (const auto& item : items)
            combiner.add(fromItem(item));
        return combiner.result(context);
    }

    static OperationResult fromItem(const std::optional<bool>& item) { return fromOptionalBool("", item); }
    template <typename Success>
    static OperationResult fromItem(const std::optional<std::variant<Success, ProtocolUtilities::WriteError>>& item)
    {
        return fromOptionalWriteResult("", item);
    }

    QString m_context;
    Outcome m_outcome;
};

// Outcomes of requests: read and write results.
using WriteOperationResult = OperationResult<ProtocolUtilities::WriteError>;
// Outcomes of boolean results and of retried operations; the code is always 0.
using BoolOperationResult = OperationResult<quint8>;

template <typename Code>
Log::Record& operator<<(Log::Record& record, const OperationResult<Code>& result)
{
    return record << Log::raw(result.toString());
}
