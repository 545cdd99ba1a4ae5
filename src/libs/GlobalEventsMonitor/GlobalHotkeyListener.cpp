#include "GlobalEventsMonitor/GlobalHotkeyListener.h"

namespace {

GlobalHotkeyListener::KeySet toSet(const QList<DeviceKeys::Key>& keys)
{
    return GlobalHotkeyListener::KeySet(keys.cbegin(), keys.cend());
}

} // namespace

GlobalHotkeyListener::GlobalHotkeyListener(const QList<DeviceKeys::Key>& keys, bool suppress)
    : m_keys(toSet(keys)), m_suppress(suppress)
{
}

void GlobalHotkeyListener::setKeys(const QList<DeviceKeys::Key>& keys)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keys = toSet(keys);
}

GlobalHotkeyListener::KeySet GlobalHotkeyListener::keys() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_keys;
}

bool GlobalHotkeyListener::onKeyPressed(DeviceKeys::Key key)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_keys.empty())
        return false;
    m_held.insert(key);
    if (m_held == m_keys) {
        m_trigger = key;
        lock.unlock();
        emit pressed();
        return m_suppress;
    }
    return m_suppress && m_trigger == key;
}

bool GlobalHotkeyListener::onKeyReleased(DeviceKeys::Key key)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_keys.empty())
        return false;
    const bool wasComplete = m_held == m_keys;
    m_held.erase(key);
    bool keep = false;
    // The trigger is settled before the signal, so that the answer belongs to
    // this release whatever setKeys does meanwhile.
    if (m_trigger == key) {
        m_trigger.reset();
        keep = m_suppress;
    }
    const bool broken = wasComplete && m_held != m_keys;
    lock.unlock();
    if (broken)
        emit released();
    return keep;
}
