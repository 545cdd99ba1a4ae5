#include "Evision/EvisionWirelessFlashDevice.h"

#include "L01-base-types/VendorIds.h"

namespace Emu {

EvisionWirelessFlashDevice::EvisionWirelessFlashDevice(FakeHid::FakeHidBackend& backend, Options options)
    : m_backend(backend),
      m_options(std::move(options)),
      m_reenumerator(backend, m_options.restartGap),
      m_release(m_options.release)
{
    if (m_options.startsInBootloader)
        plugBootloader();
    else
        plugRunning();
}

EvisionWirelessFlashDevice::~EvisionWirelessFlashDevice() = default;

QByteArray EvisionWirelessFlashDevice::nextPath()
{
    return m_options.path + '.' + QByteArray::number(m_generation++);
}

EvisionWirelessFlashDevice::Options EvisionWirelessFlashDevice::d87()
{
    Options options;
    options.model = QStringLiteral("D87");
    options.productId = EvisionWirelessDevice::kDonglePid;
    options.bootloaderProductId = 0x4015;
    options.containerId = QStringLiteral("d87");
    options.path = "/dev/hidraw-d87";
    options.dongle = true;
    return options;
}

void EvisionWirelessFlashDevice::plugRunning()
{
    const QByteArray path = nextPath();
    if (m_options.dongle) {
        auto dongle = std::make_shared<EvisionWirelessDevice>(m_backend, m_options.containerId,
                                                              EvisionWirelessDevice::Kind::Dongle, m_release, path);
        m_running = std::shared_ptr<EvisionTableDevice>(dongle, &dongle->tables());
    } else {
        EvisionTableDevice::Options table;
        table.family = EvisionTableDevice::Family::Vorlan;
        table.vendorId = VendorIds::kMaker;
        table.productId = m_options.productId;
        table.containerId = m_options.containerId;
        table.interfaceNumber = 2;
        table.usagePage = 0xFF13;
        table.usage = 0x0001;
        table.releaseNumber = m_release;
        m_running = std::make_shared<EvisionTableDevice>(m_backend, path + "-2", table);
        m_running->setTable(0x05, QByteArray(128, '\0'));
        m_backend.addInterface(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, m_options.productId, 1, 0x000C,
                                                      0x0001, m_release),
                               m_options.containerId);
        m_backend.addCollection(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, m_options.productId, 1, 0xFF60,
                                                       0x0061, m_release));
    }
    // The table write is taken under the device's lock, on the writer's thread:
    // the restart follows on this object's thread.
    m_running->observeWrites(kEnterBootloaderTable, [this](const EvisionTableDevice::Packet&) {
        QMetaObject::invokeMethod(&m_context, [this] { enterBootloader(); }, Qt::QueuedConnection);
    });
}

void EvisionWirelessFlashDevice::enterBootloader()
{
    if (!m_running)
        return; // a second 0xEE before the first one took effect
    m_gone.append(std::move(m_running));
    ++m_restarts;
    m_reenumerator.reenumerate(m_options.containerId, [this] { plugBootloader(); });
}

void EvisionWirelessFlashDevice::plugBootloader()
{
    EvisionBootloaderDevice::Options boot;
    boot.kind = 1;
    boot.path = nextPath();
    boot.containerId = m_options.containerId;
    boot.model = m_options.model;
    boot.vendorId = VendorIds::kMaker;
    boot.productId = m_options.productId;
    boot.release = m_release;
    boot.interfaceNumber = -1;
    boot.usagePage = 0x000C;
    boot.usage = 0x0001;
    boot.startsInBootloader = true;
    boot.bootloaderVendorId = VendorIds::kMaker;
    boot.bootloaderProductId = m_options.bootloaderProductId;
    boot.bootloaderRelease = m_options.bootloaderRelease;
    boot.restartGap = m_options.restartGap;
    boot.bootsInto = [this](quint16 release) {
        // Called by the bootloader emulator itself: it is kept, not destroyed here.
        m_gone.append(std::move(m_bootloader));
        ++m_restarts;
        m_release = release;
        plugRunning();
    };
    m_bootloader = std::make_shared<EvisionBootloaderDevice>(m_backend, boot);
}

} // namespace Emu
