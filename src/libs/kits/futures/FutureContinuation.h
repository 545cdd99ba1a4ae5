#pragma once

#include "kits/futures/ContextBinding.h"
#include "kits/futures/PromiseHooks.h"

#include <QFuture>
#include <QFutureWatcher>

#include <optional>
#include <type_traits>
#include <utility>

namespace UtilsQt::detail {

// Handlers may take the finished future or nothing at all.
template <class Handler, class T>
void invokeContinuation(Handler& handler, const QFuture<T>& future)
{
    if constexpr (std::is_invocable_v<Handler&, const QFuture<T>&>)
        handler(future);
    else
        handler();
}

// Runs a handler once, on the main thread, when a future fed by one of our
// promises finishes (normally or cancelled); never after the context died.
template <class T, class Handler>
class PendingFuture final : public PendingContinuation
{
public:
    PendingFuture(QObject* context, const QFuture<T>& source, Handler handler)
        : PendingContinuation(context)
        , m_source(source)
        , m_handler(std::move(handler))
    {
    }

    // No promise of ours feeds the source: the handler goes to a watcher instead.
    Handler takeBack()
    {
        withdraw();
        Handler handler = std::move(*m_handler);
        m_handler.reset();
        return handler;
    }

private:
    void invoke() override
    {
        Handler handler = std::move(*m_handler);
        m_handler.reset();
        invokeContinuation(handler, m_source);
    }

    void dropWork() override { m_handler.reset(); }

    QFuture<T> m_source;
    std::optional<Handler> m_handler;
};

// Runs a handler once, on the context's thread, when the watched future
// finishes (normally or cancelled); never after the context died. For futures
// that no promise of ours feeds, and contexts off the main thread.
template <class T, class Handler>
class FutureContinuation final : public ContextBinding
{
public:
    FutureContinuation(QObject* context, Handler handler)
        : ContextBinding(context)
        , m_handler(std::move(handler))
    {
        connect(&m_watcher, &QFutureWatcherBase::finished, this, [this] { run(); });
    }

    void watch(const QFuture<T>& future) { m_watcher.setFuture(future); }

private:
    void run()
    {
        if (!m_handler || !isActive()) {
            release();
            return;
        }
        Handler handler = std::move(*m_handler);
        m_handler.reset();
        const QFuture<T> source = m_watcher.future();
        release();
        // The handler may delete the context or spin an event loop: only locals
        // are touched from here on.
        invokeContinuation(handler, source);
    }

    void dropWork() override { m_handler.reset(); }

    QFutureWatcher<T> m_watcher;
    std::optional<Handler> m_handler;
};

} // namespace UtilsQt::detail
