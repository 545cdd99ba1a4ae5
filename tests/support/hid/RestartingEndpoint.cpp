#include "hid/RestartingEndpoint.h"

namespace FakeHid {

class RestartingEndpoint::Interface : public EmulatedInterface
{
public:
    ~Interface() override { detach(); }
    Interface(RestartingEndpoint& owner, FakeHidBackend& backend, const Hid::DeviceInfo& info, const QString& containerId)
        : EmulatedInterface(backend, info, containerId), m_owner(owner)
    {
    }

protected:
    QList<QByteArray> respond(const QByteArray& report) override { return m_owner.m_respond(report); }
    QByteArray corrupt(const QByteArray& reply) const override { return m_owner.m_corrupt(reply); }

private:
    RestartingEndpoint& m_owner;
};

RestartingEndpoint::RestartingEndpoint(FakeHidBackend& backend, Options options, Respond respond, Corrupt corrupt)
    : m_backend(backend),
      m_options(std::move(options)),
      m_respond(std::move(respond)),
      m_corrupt(std::move(corrupt)),
      m_reenumerator(backend, m_options.restartGap)
{
    m_restartTimer.setSingleShot(true);
    QObject::connect(&m_restartTimer, &QTimer::timeout, &m_restartTimer, [this] {
        m_reenumerator.reenumerate(m_options.containerId, [this] {
            m_gone.append(std::shared_ptr<Interface>(m_interface.release()));
            ++m_generation;
            plug(m_releaseAfterRestart());
        });
    });
}

RestartingEndpoint::~RestartingEndpoint() = default;

void RestartingEndpoint::plug(quint16 release)
{
    const QByteArray path =
        m_generation == 0 ? m_options.path : m_options.path + '.' + QByteArray::number(m_generation);
    m_info = interfaceInfo(path, m_options.vendorId, m_options.productId, m_options.interfaceNumber,
                           m_options.usagePage, m_options.usage, release);
    m_interface = std::make_unique<Interface>(*this, m_backend, m_info, m_options.containerId);
    m_interface->setLatency(m_options.latency);
    if (m_options.plugCompanions)
        m_options.plugCompanions(release);
}

void RestartingEndpoint::restartSoon(std::function<quint16()> release)
{
    const auto delay = kRestartDelay + std::chrono::duration_cast<std::chrono::milliseconds>(m_options.latency);
    // The timer lives on the emulator owner's thread, whichever thread the firmware answers on.
    QMetaObject::invokeMethod(
        &m_restartTimer,
        [this, delay, release = std::move(release)]() mutable {
            m_releaseAfterRestart = std::move(release);
            if (m_restartHeld)
                m_restartWaiting = true;
            else
                m_restartTimer.start(delay);
        },
        Qt::QueuedConnection);
}

void RestartingEndpoint::holdRestart()
{
    m_restartHeld = true;
}

void RestartingEndpoint::releaseRestart()
{
    m_restartHeld = false;
    if (!m_restartWaiting)
        return;
    m_restartWaiting = false;
    m_restartTimer.start(kRestartDelay);
}

bool RestartingEndpoint::present() const
{
    return m_interface && !m_interface->hasVanished() && m_backend.node(m_info.path);
}

EmulatedInterface* RestartingEndpoint::interface() const
{
    return m_interface.get();
}

} // namespace FakeHid
