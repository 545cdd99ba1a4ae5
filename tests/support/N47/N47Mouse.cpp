#include "N47/N47Mouse.h"

#include "L01-base-types/VendorIds.h"

namespace Emu {

class N47Mouse::RawInterface : public FakeHid::EmulatedInterface
{
public:
    ~RawInterface() override { detach(); }
    RawInterface(N47Mouse& mouse, const Hid::DeviceInfo& info)
        : EmulatedInterface(mouse.m_backend, info, mouse.m_options.containerId), m_mouse(mouse), m_release(info.releaseNumber)
    {
        node()->setReportIds(0, {kEntryReportId}, kReportSize);
    }

    quint16 release() const { return m_release; }

protected:
    // Runs under the device's lock on the writing thread; the restart follows on the mouse's thread.
    QList<QByteArray> respond(const QByteArray& report) override
    {
        static const QByteArray entry = padded(QByteArray::fromHex("f008010101"), kReportSize);
        if (m_release == kBootloaderRelease || report != entry || m_entered) {
            ++m_mouse.m_ignored;
            return {};
        }
        m_entered = true;
        ++m_mouse.m_entries;
        N47Mouse* mouse = &m_mouse;
        mouse->m_reenumerator.reenumerateLater(mouse->m_options.containerId, [mouse] { return mouse->leave(); },
                                               [mouse] { mouse->plug(kBootloaderRelease); });
        return {};
    }
    QByteArray corrupt(const QByteArray& reply) const override { return reply; }

private:
    N47Mouse& m_mouse;
    const quint16 m_release;
    bool m_entered = false;
};

N47Mouse::N47Mouse(FakeHid::FakeHidBackend& backend, Options options)
    : m_backend(backend), m_options(std::move(options)), m_reenumerator(backend, m_options.restartGap)
{
    plug(m_options.startsInBootloader ? kBootloaderRelease : m_options.release);
}

N47Mouse::~N47Mouse() = default;

FakeHid::EmulatedInterface* N47Mouse::raw() const
{
    return m_raw.get();
}

bool N47Mouse::inBootloader() const
{
    return m_raw && m_raw->release() == kBootloaderRelease;
}

quint16 N47Mouse::release() const
{
    return m_raw ? m_raw->release() : 0;
}

void N47Mouse::plug(quint16 release)
{
    const QByteArray path = "/dev/hidraw-" + m_options.containerId.toLatin1() + '.' + QByteArray::number(m_generation++);
    m_raw = std::make_shared<RawInterface>(
        *this, FakeHid::interfaceInfo(path, VendorIds::kMaker, kProductId, 1, 0x00FF, 0x0001, release));
}

bool N47Mouse::leave()
{
    if (!m_raw)
        return false;
    m_gone.append(std::move(m_raw));
    return true;
}

void N47Mouse::bootIntoFirmware(quint16 release)
{
    m_reenumerator.reenumerateLater(m_options.containerId, [this] { return leave(); }, [this, release] { plug(release); });
}

void N47Mouse::unplug()
{
    if (m_raw)
        m_raw->vanish();
    leave();
}

} // namespace Emu
