#include "hid/Reenumerator.h"

#include <QTimer>

namespace FakeHid {

void Reenumerator::reenumerate(const QString& containerId, std::function<void()> plug)
{
    ++m_restarts;
    m_backend.unplugContainer(containerId);
    QTimer::singleShot(m_gap, &m_context, std::move(plug));
}

} // namespace FakeHid
