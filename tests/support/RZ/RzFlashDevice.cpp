#include "RZ/RzFlashDevice.h"

#include "L01-base-types/VendorIds.h"

#include <QMutexLocker>

namespace Emu {

namespace {

constexpr int kEntrySize = 8;
constexpr char kEntryCommand = 0x7F;

} // namespace

// The running firmware's raw feature endpoint: it knows only the way into the bootloader.
class RzFlashDevice::EntryEndpoint : public FakeHid::EmulatedInterface
{
public:
    ~EntryEndpoint() override { detach(); }
    EntryEndpoint(RzFlashDevice& device, FakeHid::FakeHidBackend& backend, const Hid::DeviceInfo& info)
        : EmulatedInterface(backend, info, device.m_options.containerId), m_device(device)
    {
    }

    int ignored() const
    {
        QMutexLocker lock(&deviceMutex());
        return m_ignored;
    }

protected:
    QList<QByteArray> respond(const QByteArray&) override { return {}; }
    QByteArray corrupt(const QByteArray& reply) const override { return reply; }
    void setFeature(const QByteArray& report) override
    {
        const Options& options = m_device.m_options;
        QByteArray expected(1 + kEntrySize, '\0');
        expected[1] = kEntryCommand;
        expected.replace(2, 4, options.guard);
        expected[8] = char(options.checkByte);
        expected.append(QByteArray(RzBootloaderDevice::kReportSize - expected.size(), '\0'));
        if (report != expected || m_entered) {
            ++m_ignored;
            return;
        }
        m_entered = true;
        m_device.m_reenumerator.reenumerateLater(options.containerId, [device = &m_device] { return device->leaveRunning(); },
                                                 [device = &m_device] { device->plugBootloader(); });
    }

private:
    RzFlashDevice& m_device;
    int m_ignored = 0;
    bool m_entered = false;
};

RzFlashDevice::RzFlashDevice(FakeHid::FakeHidBackend& backend, Options options)
    : m_backend(backend),
      m_options(std::move(options)),
      m_flash(m_options.model, m_options.release),
      m_reenumerator(backend, m_options.restartGap)
{
    if (m_options.startsInBootloader) {
        m_flash.erase();
        plugBootloader();
    } else {
        plugRunning();
    }
}

RzFlashDevice::~RzFlashDevice() = default;

FakeHid::EmulatedInterface* RzFlashDevice::runningEndpoint() const
{
    return m_entry.get();
}

int RzFlashDevice::ignoredEntryPackets() const
{
    return m_entry ? m_entry->ignored() : 0;
}

QByteArray RzFlashDevice::nextPath()
{
    return "/dev/hidraw-" + m_options.containerId.toLatin1() + '.' + QByteArray::number(m_generation++);
}

void RzFlashDevice::plugRunning()
{
    const QByteArray path = nextPath();
    EvisionTableDevice::Options table;
    table.family = EvisionTableDevice::Family::Vorlan;
    table.vendorId = VendorIds::kMaker;
    table.productId = m_options.productId;
    table.containerId = m_options.containerId;
    table.interfaceNumber = 1;
    table.usagePage = 0xFF13;
    table.usage = 0x0001;
    table.releaseNumber = m_flash.release();
    m_running = std::make_shared<EvisionTableDevice>(m_backend, path + "-1", table);
    m_running->setTable(0x05, QByteArray(128, '\0'));
    m_entry = std::make_shared<EntryEndpoint>(
        *this, m_backend,
        FakeHid::interfaceInfo(path + "-2", VendorIds::kMaker, m_options.productId, 2, 0xFFFF, 0x0002,
                               m_flash.release()));
}

bool RzFlashDevice::leaveRunning()
{
    if (!m_running)
        return false;
    m_gone.append(std::move(m_running));
    m_gone.append(std::move(m_entry));
    return true;
}

void RzFlashDevice::plugBootloader()
{
    const Hid::DeviceInfo info = FakeHid::interfaceInfo(nextPath() + "-boot", VendorIds::kMaker,
                                                        m_options.bootloaderProductId, -1, 0xFF01, 0x0001, 0x0100);
    m_bootloader = std::make_shared<RzBootloaderDevice>(m_backend, info, m_options.containerId, m_flash, [this](bool boots) {
        m_reenumerator.reenumerateLater(m_options.containerId, [this] { return leaveBootloader(); },
                                        [this, boots] { boots ? plugRunning() : plugBootloader(); });
    });
}

bool RzFlashDevice::leaveBootloader()
{
    if (!m_bootloader)
        return false;
    m_gone.append(std::move(m_bootloader));
    return true;
}

} // namespace Emu
