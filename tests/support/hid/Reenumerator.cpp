#include "hid/Reenumerator.h"

#include <QTimer>

namespace FakeHid {

void Reenumerator::reenumerate(const QString& containerId, std::function<void()> plug)
{
    ++m_restarts;
    m_backend.unplugContainer(containerId);
    QTimer::singleShot(m_gap, &m_context, std::move(plug));
}

void Reenumerator::reenumerateLater(const QString& containerId, std::function<bool()> leave, std::function<void()> plug)
{
    QMetaObject::invokeMethod(
        &m_context,
        [this, containerId, leave = std::move(leave), plug = std::move(plug)] {
            if (leave())
                reenumerate(containerId, plug);
        },
        Qt::QueuedConnection);
}

} // namespace FakeHid
