#include "Evision/EvisionWirelessDevice.h"

#include "Evision/EvisionKeyEvents.h"

namespace Emu {

namespace {
constexpr quint16 kMaker = 0x3151;
constexpr quint8 kTableReportId = 0x04;
constexpr int kDongleReportSize = 32; // the catalogue's "maxBufferSize" of the dongle's endpoints
} // namespace

EvisionWirelessDevice::EvisionWirelessDevice(FakeHid::FakeHidBackend& hid, const QString& name, Kind kind)
    : m_hid(hid), m_name(name)
{
    const quint16 pid = kind == Kind::Dongle ? kDonglePid : kKeyboardPid;
    const QByteArray base = "/dev/hidraw-" + name.toLatin1();
    auto collection = [&](const QByteArray& path, int interface, quint16 page, quint16 usage) {
        hid.addCollection(FakeHid::interfaceInfo(path, kMaker, pid, interface, page, usage, kRelease));
    };
    EvisionTableDevice::Options options;
    options.vendorId = kMaker;
    options.productId = pid;
    options.releaseNumber = kRelease;
    options.containerId = name;
    options.interfaceNumber = 2;
    if (kind == Kind::Dongle) {
        // Five collections on one interface: configuration third, with the
        // table reports of 32 bytes, events fifth.
        options.usagePage = 0x000C;
        options.reportSize = kDongleReportSize;
        m_tables = std::make_unique<EvisionTableDevice>(hid, base + "-2", options);
        collection(base + "-2", 2, 0x0001, 0x0080);
        collection(base + "-2", 2, 0xFF13, 0x0001);
        collection(base + "-2", 2, 0x0001, 0x0006);
        collection(base + "-2", 2, 0xFF13, 0x0001);
        const auto& node = m_tables->node();
        node->setReportIds(0, {});
        node->setReportIds(2, {kTableReportId}, kDongleReportSize);
        node->setReportIds(4, {EvisionKeyEvents::kReportId});
        m_tables->setDongleState(QByteArray(1, '\0'));
    } else {
        // Configuration on interface 2; the raw endpoint second on interface 1, after the media keys.
        options.usagePage = 0xFF13;
        m_tables = std::make_unique<EvisionTableDevice>(hid, base + "-2", options);
        hid.addInterface(FakeHid::interfaceInfo(base + "-1", kMaker, pid, 1, 0x000C, 0x0001, kRelease), name);
        collection(base + "-1", 1, 0xFF60, 0x0061);
    }
    m_tables->hostPairing(&m_pairing);
}

EvisionWirelessDevice::~EvisionWirelessDevice() { m_tables->hostPairing(nullptr); }

void EvisionWirelessDevice::unplug() { m_hid.unplugContainer(m_name); }

} // namespace Emu
