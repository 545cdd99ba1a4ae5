#include "Realtek/RealtekUpdateDevice.h"

#include <QTimer>
#include <QtEndian>

namespace Emu {

namespace {

const QByteArray kStart = QByteArray::fromHex("2d00800f00013000100000000004000000");
constexpr char kData = 0x2A;
constexpr char kReply = 0x2C;
constexpr int kHeader = 5;
constexpr quint8 kFirst = 0x80;
constexpr quint8 kMiddle = 0x00;
constexpr quint8 kLast = 0x40;

bool zeroFrom(const QByteArray& report, int offset)
{
    const QByteArray rest = report.mid(offset);
    return rest.count('\0') == rest.size();
}

} // namespace

class RealtekUpdateDevice::UpdateInterface : public FakeHid::EmulatedInterface
{
public:
    UpdateInterface(RealtekUpdateDevice& device, FakeHid::FakeHidBackend& backend, const Hid::DeviceInfo& info,
                    const QString& containerId)
        : EmulatedInterface(backend, info, containerId), m_device(device)
    {
    }

protected:
    QList<QByteArray> respond(const QByteArray& report) override { return m_device.onReport(report); }
    QByteArray corrupt(const QByteArray& reply) const override
    {
        QByteArray wrong = reply;
        wrong[0] = char(wrong.at(0) + 1); // another report id
        return wrong;
    }

private:
    RealtekUpdateDevice& m_device;
};

RealtekUpdateDevice::RealtekUpdateDevice(FakeHid::FakeHidBackend& backend, Options options)
    : m_backend(backend),
      m_options(std::move(options)),
      m_flash(m_options.model, m_options.release),
      m_reenumerator(backend, m_options.restartGap)
{
    m_restartTimer.setSingleShot(true);
    QObject::connect(&m_restartTimer, &QTimer::timeout, [this] { restart(); });
    plug();
}

RealtekUpdateDevice::~RealtekUpdateDevice() = default;

bool RealtekUpdateDevice::present() const
{
    return m_interface && !m_interface->hasVanished() && m_backend.node(m_info.path);
}

FakeHid::EmulatedInterface* RealtekUpdateDevice::interface() const
{
    return m_interface.get();
}

void RealtekUpdateDevice::plug()
{
    const QByteArray path = m_generation == 0 ? m_options.path : m_options.path + '.' + QByteArray::number(m_generation);
    m_info = FakeHid::interfaceInfo(path, m_options.vendorId, m_options.productId, m_options.interfaceNumber,
                                    m_options.usagePage, m_options.usage, m_flash.release());
    m_open = false;
    m_interface = std::make_unique<UpdateInterface>(*this, m_backend, m_info, m_options.containerId);
    m_interface->setLatency(m_options.latency);
    if (m_options.plugCompanions)
        m_options.plugCompanions(m_flash.release());
}

QList<QByteArray> RealtekUpdateDevice::onReport(const QByteArray& report)
{
    if (report.size() != kReportSize) {
        ++m_refused;
        return {};
    }
    if (report.startsWith(kStart) && zeroFrom(report, kStart.size())) {
        ++m_starts;
        m_flash.erase();
        m_open = true;
        m_nextIndex = 0;
        m_lastIndex.reset();
        return {QByteArray(1, kStart.at(0)) + QByteArray(kReportSize - 1, '\0')};
    }
    if (report.at(0) == kData && report.at(2) == 0 && zeroFrom(report, kHeader + kPacketData))
        return onData(report.left(kHeader + kPacketData));
    ++m_refused;
    return {};
}

QList<QByteArray> RealtekUpdateDevice::onData(const QByteArray& packet)
{
    const quint8 flag = quint8(packet.at(1));
    const int index = qFromLittleEndian<quint16>(packet.constData() + 3);
    const bool repeatOfLast = m_lastIndex && index == *m_lastIndex && flag == kLast;
    const bool firstOk = flag != kFirst || index == 0;
    const bool inOrder = index == m_nextIndex && (flag == kFirst || flag == kLast || (flag == kMiddle && index > 0));
    if (!m_open || !firstOk || (!repeatOfLast && !inOrder)) {
        ++m_refused;
        return {};
    }
    const int n = m_data.size();
    m_data.append(packet);
    if (m_vanishAt && n == *m_vanishAt) {
        m_interface->vanish();
        return {};
    }
    if (repeatOfLast) {
        commit();
    } else {
        m_flash.program(packet.mid(kHeader));
        ++m_nextIndex;
        if (flag == kLast)
            m_lastIndex = index;
    }
    if (m_silentFrom && n >= *m_silentFrom)
        return {};
    const int answered = (m_previousIndexAt && n == *m_previousIndexAt) ? index - 1 : index;
    QByteArray reply(kReportSize, '\0');
    reply[0] = kReply;
    qToLittleEndian(quint16(answered), reply.data() + 1);
    return {reply};
}

void RealtekUpdateDevice::commit()
{
    m_committed = true;
    m_open = false;
    m_flash.boot(); // an image that does not check out leaves the old firmware running
    // After the last answer has reached the host. The timer lives on the
    // emulator owner's thread, whichever thread wrote the report.
    const auto delay = kRestartDelay + std::chrono::duration_cast<std::chrono::milliseconds>(m_options.latency);
    QMetaObject::invokeMethod(&m_restartTimer, [this, delay] { m_restartTimer.start(delay); }, Qt::QueuedConnection);
}

void RealtekUpdateDevice::restart()
{
    m_reenumerator.reenumerate(m_options.containerId, [this] {
        m_gone.append(std::shared_ptr<UpdateInterface>(m_interface.release()));
        ++m_generation;
        plug();
    });
}

} // namespace Emu
