#include "desktop/FakeHooks.h"

#include "DeviceKeys/KeyCodeMaps.h"
#include "DeviceKeys/NativeScanCode.h"

#include <Qt>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

enum class Kind { Keyboard, Mouse };

struct Event
{
    quint64 id = 0;
    Desktop::NativeKeyEvent key;
    QPoint pos;
};

// What the test and the hook thread of one kind share.
struct Channel
{
    bool running = false;
    int starts = 0;
    std::deque<Event> queue;
    quint64 lastId = 0;
    quint64 answeredId = 0;
    bool answer = false;
};

} // namespace

struct FakeHooks::State
{
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    Channel keyboard;
    Channel mouse;
    int alive = 0;
    int installsHeld = 0;
    bool hold = false;
    bool fail = false;

    Channel& channel(Kind kind) { return kind == Kind::Keyboard ? keyboard : mouse; }

    std::optional<bool> deliver(Kind kind, Event event)
    {
        std::unique_lock<std::mutex> lock(mutex);
        Channel& c = channel(kind);
        if (!c.running)
            return std::nullopt;
        event.id = ++c.lastId;
        c.queue.push_back(event);
        changed.notify_all();
        changed.wait(lock, [&] { return c.answeredId >= event.id || !c.running; });
        if (c.answeredId >= event.id)
            return c.answer;
        return std::nullopt;
    }
};

namespace {

class FakeSource final : public Desktop::HookSource
{
public:
    FakeSource(Kind kind, std::shared_ptr<FakeHooks::State> state, Desktop::HookEventSink& sink)
        : m_kind(kind), m_state(std::move(state)), m_sink(sink)
    {
    }

    QString install() override
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        ++m_state->alive;
        ++m_state->installsHeld;
        m_state->changed.notify_all();
        m_state->changed.wait(lock, [&] { return !m_state->hold || m_woken; });
        --m_state->installsHeld;
        if (m_state->fail) {
            --m_state->alive;
            m_state->changed.notify_all();
            return QStringLiteral("installing is made to fail");
        }
        return {};
    }

    QString run(const std::atomic_bool& stopRequested) override
    {
        std::unique_lock<std::mutex> lock(m_state->mutex);
        Channel& channel = m_state->channel(m_kind);
        channel.running = true;
        ++channel.starts;
        m_state->changed.notify_all();
        while (!stopRequested.load()) {
            m_state->changed.wait(lock, [&] { return !channel.queue.empty() || m_woken; });
            if (channel.queue.empty())
                continue;
            const Event event = channel.queue.front();
            channel.queue.pop_front();
            lock.unlock();
            bool answer = false;
            if (m_kind == Kind::Keyboard)
                answer = m_sink.keyEvent(event.key);
            else
                m_sink.pointerMoved(event.pos);
            lock.lock();
            channel.answeredId = event.id;
            channel.answer = answer;
            m_state->changed.notify_all();
        }
        channel.running = false;
        channel.queue.clear();
        --m_state->alive;
        m_state->changed.notify_all();
        return {};
    }

    void wake() override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_woken = true;
        m_state->changed.notify_all();
    }

private:
    const Kind m_kind;
    const std::shared_ptr<FakeHooks::State> m_state;
    Desktop::HookEventSink& m_sink;
    bool m_woken = false; // guarded by the state's mutex
};

class FakeBackend final : public Desktop::HookBackend
{
public:
    explicit FakeBackend(std::shared_ptr<FakeHooks::State> state) : m_state(std::move(state)) {}

    std::unique_ptr<Desktop::HookSource> createKeyboardSource(Desktop::HookEventSink& sink) override
    {
        return std::make_unique<FakeSource>(Kind::Keyboard, m_state, sink);
    }
    std::unique_ptr<Desktop::HookSource> createMouseSource(Desktop::HookEventSink& sink) override
    {
        return std::make_unique<FakeSource>(Kind::Mouse, m_state, sink);
    }

private:
    const std::shared_ptr<FakeHooks::State> m_state;
};

} // namespace

FakeHooks::FakeHooks() : m_state(std::make_shared<State>()) {}

FakeHooks::~FakeHooks() = default;

std::unique_ptr<Desktop::HookBackend> FakeHooks::backend()
{
    return std::make_unique<FakeBackend>(m_state);
}

std::optional<bool> FakeHooks::key(quint32 nativeScanCode, bool pressed, bool autoRepeat)
{
    Event event;
    event.key = Desktop::NativeKeyEvent{nativeScanCode, pressed, autoRepeat};
    return m_state->deliver(Kind::Keyboard, event);
}

std::optional<bool> FakeHooks::press(DeviceKeys::Key key, bool autoRepeat)
{
    return this->key(nativeScanCodeOf(key), true, autoRepeat);
}

std::optional<bool> FakeHooks::release(DeviceKeys::Key key)
{
    return this->key(nativeScanCodeOf(key), false);
}

bool FakeHooks::move(const QPoint& pos)
{
    Event event;
    event.pos = pos;
    return m_state->deliver(Kind::Mouse, event).has_value();
}

bool FakeHooks::keyboardRunning() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->keyboard.running;
}

bool FakeHooks::mouseRunning() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->mouse.running;
}

int FakeHooks::keyboardStarts() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->keyboard.starts;
}

int FakeHooks::mouseStarts() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->mouse.starts;
}

int FakeHooks::threadsAlive() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->alive;
}

void FakeHooks::holdInstalls(bool hold)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->hold = hold;
    m_state->changed.notify_all();
}

bool FakeHooks::waitForHeldInstall(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    return m_state->changed.wait_for(lock, timeout, [&] { return m_state->installsHeld > 0; });
}

void FakeHooks::failInstalls(bool fail)
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->fail = fail;
}

quint32 FakeHooks::nativeScanCodeOf(DeviceKeys::Key key)
{
    for (quint32 code = 0; code < 0x300; ++code) {
        if (DeviceKeys::keyFromQtKey(Qt::Key_unknown, DeviceKeys::scanCodeFromNativeScanCode(code)) == key)
            return code;
    }
    return 0;
}
