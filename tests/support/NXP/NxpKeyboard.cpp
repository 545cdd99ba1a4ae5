#include "NXP/NxpKeyboard.h"

#include "L01-base-types/VendorIds.h"

namespace Emu {

namespace {

// What the V65 reports in its basic information; above every key index of its layouts.
constexpr int kKeyCount = 96;
constexpr int kHardwareProfiles = 3;

} // namespace

NxpKeyboard::NxpKeyboard(FakeHid::FakeHidBackend& backend, Options options)
    : m_backend(backend),
      m_options(std::move(options)),
      m_reenumerator(backend, m_options.restartGap),
      m_release(m_options.release)
{
    if (m_options.startsInBootloader)
        plugBootloader(false);
    else
        plugRunning();
}

NxpKeyboard::~NxpKeyboard() = default;

QByteArray NxpKeyboard::nextPath()
{
    return m_options.path + '.' + QByteArray::number(m_generation++);
}

void NxpKeyboard::plugRunning()
{
    const QByteArray path = nextPath();
    EvisionTableDevice::Options table;
    table.family = EvisionTableDevice::Family::Vorlan;
    table.requireChecksum = true;
    table.formRules = EvisionTableDevice::sleepTimerFormRules(kHardwareProfiles);
    table.vendorId = VendorIds::kMaker;
    table.productId = m_options.productId;
    table.containerId = m_options.containerId;
    table.interfaceNumber = 3;
    table.usagePage = 0xFF14;
    table.usage = 0x0001;
    table.releaseNumber = m_release;
    m_running = std::make_shared<EvisionTableDevice>(m_backend, path + "-3", table);
    m_running->setTable(0x05, QByteArray(256, '\0'));
    m_running->setKeyCount(kKeyCount);
    // The table write is taken under the device's lock, on the writer's thread:
    // the restart follows on this object's thread.
    m_running->observeWrites(kEnterBootloaderTable, [this](const EvisionTableDevice::Packet& packet) {
        QMetaObject::invokeMethod(
            &m_context,
            [this, payload = packet.payload.left(packet.length)] {
                m_entryWrites << payload;
                if (payload.startsWith('\x01'))
                    enterBootloader();
            },
            Qt::QueuedConnection);
    });
    m_backend.addInterface(
        FakeHid::interfaceInfo(path + "-2", VendorIds::kMaker, m_options.productId, 2, 0xFF13, 0x0001, m_release),
        m_options.containerId);
    const auto raw = m_backend.addInterface(
        FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, m_options.productId, 1, 0x000C, 0x0001, m_release),
        m_options.containerId);
    m_backend.addCollection(
        FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, m_options.productId, 1, 0xFF60, 0x0061, m_release));
    m_running->attachRawEndpoint(raw);
}

void NxpKeyboard::enterBootloader()
{
    if (!m_running)
        return; // a second entry write before the first one took effect
    m_gone.append(std::move(m_running));
    ++m_restarts;
    m_reenumerator.reenumerate(m_options.containerId, [this] { plugBootloader(false); });
}

void NxpKeyboard::plugBootloader(bool blank)
{
    NxpBootloaderDevice::Options boot;
    boot.path = nextPath();
    boot.containerId = m_options.containerId;
    boot.vendorId = VendorIds::kMaker;
    boot.productId = m_options.bootloaderProductId;
    boot.release = m_options.bootloaderRelease;
    boot.model = m_options.model;
    boot.firmwareRelease = m_release;
    boot.blank = blank;
    boot.packetSize = m_options.packetSize;
    boot.restartGap = m_options.restartGap;
    boot.restarted = [this](std::optional<quint16> release) {
        // Called by the bootloader emulator itself: it is kept, not destroyed here.
        m_gone.append(std::move(m_bootloader));
        ++m_restarts;
        if (!release) {
            plugBootloader(true);
            return;
        }
        m_release = *release;
        plugRunning();
    };
    m_bootloader = std::make_shared<NxpBootloaderDevice>(m_backend, boot);
}

} // namespace Emu
