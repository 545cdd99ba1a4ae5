#include "Nordic/NordicFlashDevice.h"

#include "serial/FakeSerialPortEnumerator.h"

namespace Emu {

namespace {

constexpr quint16 kMakerVendorId = 0x3151;
constexpr quint16 kRawUsagePage = 0xFFA0;
constexpr int kWatchIntervalMs = 20;

} // namespace

NordicFlashDevice::NordicFlashDevice(FakeHid::FakeHidBackend& backend, FakeSerialPortEnumerator& ports, Options options)
    : m_backend(backend),
      m_ports(ports),
      m_options(std::move(options)),
      m_reenumerator(backend, m_options.restartGap),
      m_release(m_options.release)
{
    m_watch.setInterval(kWatchIntervalMs);
    QObject::connect(&m_watch, &QTimer::timeout, [this] { watchBootloader(); });
    plugRunning();
}

NordicFlashDevice::~NordicFlashDevice()
{
    if (m_bootloader)
        m_ports.removePort(m_bootloader->hostPath());
}

void NordicFlashDevice::plugRunning()
{
    const ReportSink sink = [this](const QByteArray& report) {
        QByteArray entry = m_options.entryPacket;
        entry.append(QByteArray(qMax(0, m_options.reportSize - entry.size()), '\0'));
        if (report != entry || !m_running) {
            ++m_ignoredReports;
            return;
        }
        m_reenumerator.reenumerateLater(m_options.containerId, [this] { return m_running.exchange(false); },
                                        [this] { plugBootloader(); });
    };
    m_running = true;
    if (m_options.plugRunning) {
        m_options.plugRunning(m_release, sink);
        return;
    }
    const QByteArray path = "/dev/hidraw-" + m_options.containerId.toLatin1() + "-nordic."
                            + QByteArray::number(m_generation++);
    const auto node = m_backend.addInterface(FakeHid::interfaceInfo(path, kMakerVendorId, m_options.productId,
                                                                    m_options.interfaceNumber, kRawUsagePage,
                                                                    m_options.usage, m_release),
                                             m_options.containerId);
    node->setOutputHandler(sink);
    if (m_options.plugCompanions)
        m_options.plugCompanions(m_release);
}

void NordicFlashDevice::plugBootloader()
{
    m_bootloader = std::make_unique<NordicDfuDevice>(m_options.bootloader);
    if (!m_bootloader->isReady()) {
        qWarning("The emulated Nordic bootloader did not start");
        return;
    }
    m_ports.addPort(m_bootloader->hostPath(), kMakerVendorId, m_options.serialProductId);
    m_watch.start();
}

void NordicFlashDevice::watchBootloader()
{
    if (!m_bootloader || !m_bootloader->hasEnded())
        return;
    m_watch.stop();
    m_ports.removePort(m_bootloader->hostPath());
    const std::optional<quint16> activated = m_bootloader->activatedVersion();
    m_gone.append(std::shared_ptr<NordicDfuDevice>(m_bootloader.release()));
    if (!activated)
        return;
    m_release = *activated;
    QTimer::singleShot(m_options.restartGap, &m_watch, [this] { plugRunning(); });
}

} // namespace Emu
