#include "WCH/WchMouse.h"

#include <atomic>

namespace Emu {

namespace {

constexpr int kEntrySize = 64;
constexpr char kEntryReportId = 0x04;
constexpr char kEntryCommand = 0x06;

} // namespace

WchMouse::WchMouse(FakeHid::FakeHidBackend& backend, Options options)
    : m_backend(backend),
      m_options(std::move(options)),
      m_flash(QStringLiteral("M3"), m_options.release),
      m_reenumerator(backend, m_options.restartGap)
{
    if (m_options.startsInBootloader) {
        m_flash.erase();
        plugBootloader();
    } else {
        plugRunning();
    }
}

WchMouse::~WchMouse()
{
    if (m_running)
        m_running->rawNode()->setOutputHandler({});
}

void WchMouse::plugRunning()
{
    EvisionMouse::Options mouse;
    mouse.firmware = EvisionMouse::Firmware::Vorlan;
    mouse.productId = m_options.productId;
    mouse.containerId = m_options.containerId;
    mouse.releaseNumber = m_flash.release();
    m_running = std::make_shared<EvisionMouse>(m_backend, mouse);
    m_running->rawNode()->setOutputHandler([this](const QByteArray& report) {
        m_reenumerator.reenumerateLater(m_options.containerId, [this, report] { return takeEntry(report); },
                                        [this] { plugBootloader(); });
    });
}

bool WchMouse::takeEntry(const QByteArray& report)
{
    const bool entry = report.size() == kEntrySize && report.at(0) == kEntryReportId && report.at(1) == kEntryCommand
                       && report.mid(2, 2) == m_options.guard && report.mid(4) == QByteArray(kEntrySize - 4, '\0');
    if (!entry || !m_running) {
        ++m_ignoredEntries;
        return false;
    }
    m_running->rawNode()->setOutputHandler({});
    m_gone.append(std::move(m_running));
    return true;
}

void WchMouse::plugBootloader()
{
    const QByteArray path =
        "/dev/hidraw-" + m_options.containerId.toLatin1() + "-wch." + QByteArray::number(m_generation++);
    const Hid::DeviceInfo info =
        FakeHid::interfaceInfo(path, kBootloaderVendorId, kBootloaderProductId, -1, 0xFF00, 0x0001, 0x0100);
    m_bootloader = std::make_shared<WchBootloaderDevice>(m_backend, info, m_options.containerId, m_flash, [this](bool boots) {
        m_reenumerator.reenumerateLater(m_options.containerId, [this] { return leaveBootloader(); },
                                        [this, boots] { boots ? plugRunning() : plugBootloader(); });
    });
    m_bootloader->setLatency(m_options.bootloaderLatency);
}

bool WchMouse::leaveBootloader()
{
    if (!m_bootloader)
        return false;
    m_gone.append(std::move(m_bootloader));
    return true;
}

} // namespace Emu
