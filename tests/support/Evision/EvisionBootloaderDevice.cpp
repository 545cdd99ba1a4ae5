#include "Evision/EvisionBootloaderDevice.h"

#include "firmware/SyntheticImage.h"

#include <QtEndian>

#include <thread>

namespace Emu {

namespace {

constexpr quint32 kEnter = 0x5AA555AA;
constexpr quint32 kEnterBootloader = 0xCC3300FF;
constexpr quint32 kPrepare = 0x55AA05;
constexpr quint32 kReboot = 0x55AA07;
// Kind 1's own codes.
constexpr quint32 kWirelessErase = 0x55AA02;
constexpr quint32 kWirelessPrepare = 0x55AA03;
constexpr quint32 kWirelessVerify = 0x55AA04;
constexpr quint32 kWirelessReboot = 0x55AA05;
constexpr int kDataSize = EvisionBootloaderDevice::kReportSize - 1;
const QByteArray kAck = QByteArray::fromHex("fafafafa");

quint32 word(const QByteArray& data, int offset)
{
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

bool isCommandForm(const QByteArray& data)
{
    return data.mid(12) == QByteArray(kDataSize - 12, '\0');
}

} // namespace

class EvisionBootloaderDevice::BootInterface : public FakeHid::EmulatedInterface
{
public:
    ~BootInterface() override { detach(); }
    BootInterface(EvisionBootloaderDevice& device, FakeHid::FakeHidBackend& backend, const Hid::DeviceInfo& info,
                  const QString& containerId)
        : EmulatedInterface(backend, info, containerId), m_device(device)
    {
    }

protected:
    QList<QByteArray> respond(const QByteArray&) override { return {}; } // no input reports
    QByteArray corrupt(const QByteArray& reply) const override { return reply; }
    void setFeature(const QByteArray& report) override { m_device.onReport(report); }
    QByteArray getFeature(quint8, int) override { return m_device.featureReport(); }

private:
    EvisionBootloaderDevice& m_device;
};

EvisionBootloaderDevice::EvisionBootloaderDevice(FakeHid::FakeHidBackend& backend, Options options)
    : m_backend(backend),
      m_options(std::move(options)),
      m_flash(m_options.model, m_options.release),
      m_reenumerator(backend, m_options.restartGap),
      m_inBootloader(m_options.startsInBootloader)
{
    if (m_options.kind == 1)
        m_ackDelay = kWirelessAckDelay;
    if (m_options.startsInBootloader)
        m_flash.erase();
    plug();
}

EvisionBootloaderDevice::~EvisionBootloaderDevice() = default;

bool EvisionBootloaderDevice::present() const
{
    return m_interface && !m_interface->hasVanished() && m_backend.node(m_info.path);
}

FakeHid::EmulatedInterface* EvisionBootloaderDevice::interface() const
{
    return m_interface.get();
}

void EvisionBootloaderDevice::plug()
{
    const bool runs = m_flash.hasFirmware();
    const QByteArray path = m_generation == 0 ? m_options.path : m_options.path + '.' + QByteArray::number(m_generation);
    m_info = FakeHid::interfaceInfo(path, runs ? m_options.vendorId : m_options.bootloaderVendorId,
                                    runs ? m_options.productId : m_options.bootloaderProductId,
                                    m_options.interfaceNumber, m_options.usagePage, m_options.usage,
                                    runs ? m_flash.release() : m_options.bootloaderRelease);
    m_answer = QByteArray(kDataSize, '\0');
    m_lastAnswer = m_answer;
    m_answerReadyAt = {};
    m_receiving = false;
    m_interface = std::make_unique<BootInterface>(*this, m_backend, m_info, m_options.containerId);
}

void EvisionBootloaderDevice::answer(const QByteArray& data, bool ack)
{
    QByteArray report = data.left(4);
    if (ack)
        report += kAck;
    report.append(QByteArray(kDataSize - report.size(), '\0'));
    m_lastAnswer = m_answer;
    m_answer = report;
    m_answerReadyAt = std::chrono::steady_clock::now() + m_ackDelay;
}

QByteArray EvisionBootloaderDevice::featureReport()
{
    // A feature read is a control transfer: the caller waits for the device.
    if (m_options.latency.count() > 0)
        std::this_thread::sleep_for(m_options.latency);
    if (m_silentAfterPacket && m_imagePackets > *m_silentAfterPacket)
        return {};
    const bool ready = std::chrono::steady_clock::now() >= m_answerReadyAt;
    return QByteArray(1, '\0') + (ready ? m_answer : m_lastAnswer);
}

void EvisionBootloaderDevice::onReport(const QByteArray& report)
{
    if (report.size() != kReportSize || report.at(0) != '\0') {
        ++m_refused;
        return;
    }
    const QByteArray data = report.mid(1);
    const quint32 code = word(data, 0);
    const quint32 imageEnd = m_options.kind == 1 ? kWirelessVerify : kReboot;

    if (m_receiving && !(code == imageEnd && isCommandForm(data))) {
        ++m_imagePackets;
        if (m_vanishAtPacket && m_imagePackets == *m_vanishAtPacket) {
            m_interface->vanish();
            return;
        }
        m_flash.program(data);
        answer(data, true);
        return;
    }
    if (!isCommandForm(data)) {
        ++m_refused; // image data outside an image
        return;
    }
    const Command command{code, word(data, 4), word(data, 8)};
    m_commands.append(command);

    if (!m_inBootloader) {
        // The running firmware knows only the way into its bootloader.
        if (code == kEnter && command.param1 == kEnterBootloader)
            m_inBootloader = true;
        answer(data, false);
        return;
    }
    if (m_options.kind == 1) {
        onWirelessCommand(data, command);
        return;
    }
    switch (code) {
    case kEnter:
        answer(data, false);
        return;
    case kPrepare:
        m_flash.erase();
        m_receiving = true;
        answer(data, !m_noAck.contains(code));
        return;
    case kReboot:
        answer(data, false);
        restart();
        return;
    default:
        answer(data, !m_noAck.contains(code));
        return;
    }
}

void EvisionBootloaderDevice::onWirelessCommand(const QByteArray& data, const Command& command)
{
    switch (command.code) {
    case kWirelessErase:
        m_flash.erase();
        m_verified = false;
        break;
    case kWirelessPrepare:
        m_receiving = true;
        m_verified = false;
        break;
    case kWirelessVerify:
        m_receiving = false;
        m_verified = command.param2 == SyntheticImage::wirelessChecksum(m_flash.image());
        m_checksums.append(command.param2);
        answer(data, m_verified && !m_noAck.contains(command.code));
        return;
    case kWirelessReboot:
        answer(data, false);
        restart();
        return;
    case kEnter:
        answer(data, false);
        return;
    default:
        break;
    }
    answer(data, !m_noAck.contains(command.code));
}

void EvisionBootloaderDevice::restart()
{
    m_receiving = false;
    // The wireless bootloader starts only an image whose checksum it has confirmed.
    const bool boots = (m_options.kind != 1 || m_verified) && m_flash.boot();
    if (m_options.kind == 1 && !m_verified)
        m_flash.erase();
    m_inBootloader = !boots;
    m_reenumerator.reenumerate(m_options.containerId, [this, boots] {
        m_gone.append(std::shared_ptr<BootInterface>(m_interface.release()));
        ++m_generation;
        if (boots && m_options.bootsInto) {
            m_options.bootsInto(m_flash.release());
            return;
        }
        plug();
    });
}

} // namespace Emu
