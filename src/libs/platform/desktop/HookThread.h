#pragma once

// One desktop-wide hook (keyboard or mouse) and the thread that runs it while
// the hook is wanted. Every operation is made on the main thread.
//
// States: off (no thread), starting (thread installing its source), running
// (thread in its event loop), ended (the thread gave up: the source could not
// be installed or its loop failed; the thread is joined at the next change).
// Disabling and destroying request a stop and join the thread in every state
// but off, also while it is still starting, so that no event is reported once
// they have returned.

#include "platform/desktop/HookSource.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Desktop {

class HookThread
{
public:
    enum class State { Off, Starting, Running, Ended };
    using SourceFactory = std::function<std::unique_ptr<HookSource>()>;

    // name: for log lines, e.g. "keyboard hook". The factory makes a fresh source
    // for every thread started.
    HookThread(QString name, SourceFactory factory);
    ~HookThread();
    HookThread(const HookThread&) = delete;
    HookThread& operator=(const HookThread&) = delete;

    // A call that changes nothing does nothing. Enabling an ended hook joins the
    // old thread and starts a new one. A thread that cannot be started raises
    // std::system_error.
    void setEnabled(bool enabled);
    State state() const { return m_state.load(); }

private:
    void body(HookSource* source);
    void stopAndJoin();

    const QString m_name;
    const SourceFactory m_factory;
    std::mutex m_mutex;
    std::unique_ptr<HookSource> m_source;
    std::thread m_thread;
    std::atomic_bool m_stopRequested{false};
    std::atomic<State> m_state{State::Off};
};

} // namespace Desktop
