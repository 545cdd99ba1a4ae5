#include "kits/futures/PromiseHooks.h"

#include <unordered_map>

namespace UtilsQt::detail {

namespace {

// The futures' shared states are told apart by the address of their mutex, which
// lives as long as the state and is unique to it.
const void* keyOf(const QFutureInterfaceBase& future)
{
    return future.mutex();
}

struct Registry
{
    std::mutex mutex;
    std::unordered_map<const void*, PromiseHooks*> hooks;
};

// Never destroyed: promises held by static objects may go after it would have.
Registry& registry()
{
    static auto* instance = new Registry;
    return *instance;
}

} // namespace

PromiseHooks::PromiseHooks(const QFutureInterfaceBase& future) : m_key(keyOf(future))
{
    Registry& all = registry();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.hooks[m_key] = this;
}

PromiseHooks::~PromiseHooks()
{
    Registry& all = registry();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.hooks.erase(m_key);
}

PromiseHooks::Attach PromiseHooks::attach(const QFutureInterfaceBase& future,
                                          const std::shared_ptr<PendingContinuation>& continuation)
{
    Registry& all = registry();
    // The registry's lock keeps the hooks alive while they are reached: a
    // promise unregisters before it goes. Order: registry, then hooks.
    std::lock_guard<std::mutex> lock(all.mutex);
    const auto found = all.hooks.find(keyOf(future));
    if (found == all.hooks.end())
        return Attach::Unknown;
    PromiseHooks& hooks = *found->second;
    std::lock_guard<std::mutex> hooksLock(hooks.mutex);
    if (hooks.m_fired)
        return Attach::Finished;
    hooks.m_waiting.push_back(continuation);
    return Attach::Waiting;
}

int PromiseHooks::registeredCount()
{
    Registry& all = registry();
    std::lock_guard<std::mutex> lock(all.mutex);
    return int(all.hooks.size());
}

} // namespace UtilsQt::detail
