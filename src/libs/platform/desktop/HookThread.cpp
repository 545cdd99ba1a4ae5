#include "platform/desktop/HookThread.h"

#include "kits/log/Log.h"

#include <utility>

LOG_MODULE("DesktopHooks");

namespace Desktop {

HookThread::HookThread(QString name, SourceFactory factory) : m_name(std::move(name)), m_factory(std::move(factory))
{
}

HookThread::~HookThread()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_thread.joinable())
        return;
    if (m_state.load() != State::Ended) {
        LOG_INFO << Log::raw(m_name) << " enabled during shutdown";
    }
    stopAndJoin();
}

void HookThread::setEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const State state = m_state.load();
    if (enabled) {
        if (state == State::Starting || state == State::Running)
            return;
        if (m_thread.joinable()) // ended: try again with a fresh source
            stopAndJoin();
        m_source = m_factory();
        if (!m_source) {
            LOG_ERROR << "No source for the " << Log::raw(m_name);
            return;
        }
        m_stopRequested.store(false);
        m_state.store(State::Starting);
        try {
            m_thread = std::thread(&HookThread::body, this, m_source.get());
        } catch (...) {
            m_state.store(State::Off);
            m_source.reset();
            throw;
        }
        LOG_DEBUG << Log::raw(m_name) << " enabled";
        return;
    }
    if (!m_thread.joinable())
        return;
    stopAndJoin();
    LOG_DEBUG << Log::raw(m_name) << " disabled";
}

void HookThread::stopAndJoin()
{
    m_stopRequested.store(true);
    m_source->wake();
    m_thread.join();
    m_source.reset();
    m_state.store(State::Off);
}

void HookThread::body(HookSource* source)
{
    const QString installError = source->install();
    if (!installError.isEmpty()) {
        LOG_ERROR << "Cannot install the " << Log::raw(m_name) << ": " << Log::raw(installError);
        m_state.store(State::Ended);
        return;
    }
    m_state.store(State::Running);
    LOG_INFO << "Start " << Log::raw(m_name);
    const QString runError = source->run(m_stopRequested);
    if (runError.isEmpty()) {
        LOG_INFO << "End " << Log::raw(m_name);
    } else {
        LOG_ERROR << "The " << Log::raw(m_name) << " stopped: " << Log::raw(runError);
    }
    m_state.store(State::Ended);
}

} // namespace Desktop
