#include "kits/futures/ContextBinding.h"

#include <atomic>

namespace UtilsQt::detail {

namespace {
std::atomic<int> g_liveBindings{0};
}

ContextBinding::ContextBinding(QObject* context)
    : m_context(context)
{
    ++g_liveBindings;
    // Direct: the binding is created on the context's thread, so the work is
    // dropped inside the context's destruction, before anything else can run it.
    connect(context, &QObject::destroyed, this, [this] { release(); });
}

ContextBinding::~ContextBinding()
{
    --g_liveBindings;
}

bool ContextBinding::isActive() const
{
    return !m_released && m_context;
}

int ContextBinding::liveCount()
{
    return g_liveBindings.load();
}

void ContextBinding::release()
{
    if (m_released)
        return;
    m_released = true;
    dropWork();
    deleteLater();
}

} // namespace UtilsQt::detail
