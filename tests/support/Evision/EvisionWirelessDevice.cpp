#include "Evision/EvisionWirelessDevice.h"

#include "Evision/EvisionKeyEvents.h"

namespace Emu {

namespace {
constexpr quint16 kMaker = 0x3151;
constexpr quint8 kTableReportId = 0x04;
constexpr quint8 kModeTable = 0x05;
constexpr int kModeBlockSize = 64;
} // namespace

EvisionWirelessDevice::EvisionWirelessDevice(FakeHid::FakeHidBackend& hid, const QString& name, Kind kind,
                                             quint16 release, const QByteArray& path)
    : m_hid(hid), m_name(name)
{
    const quint16 pid = kind == Kind::Dongle ? kDonglePid : kKeyboardPid;
    const QByteArray base = path.isEmpty() ? "/dev/hidraw-" + name.toLatin1() : path;
    auto collection = [&](const QByteArray& path, int interface, quint16 page, quint16 usage) {
        hid.addCollection(FakeHid::interfaceInfo(path, kMaker, pid, interface, page, usage, release));
    };
    EvisionTableDevice::Options options;
    options.vendorId = kMaker;
    options.productId = pid;
    options.releaseNumber = release;
    options.containerId = name;
    options.interfaceNumber = 2;
    if (kind == Kind::Dongle) {
        // Five collections on one interface: configuration third, with the
        // table reports of 32 bytes, events fifth.
        options.usagePage = 0x000C;
        options.reportSize = kDongleReportSize;
        options.dongle = true;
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
        // Configuration on interface 2; the raw endpoint second on interface 1,
        // after the media keys; the boot keyboard on interface 0. The sleep
        // timers of each hardware profile are written with offset bits 16-23.
        options.usagePage = 0xFF13;
        options.formRules = EvisionTableDevice::sleepTimerFormRules(kProfiles);
        m_tables = std::make_unique<EvisionTableDevice>(hid, base + "-2", options);
        m_tables->setTable(kModeTable, QByteArray(kProfiles * kModeBlockSize, '\0'));
        const auto raw = hid.addInterface(FakeHid::interfaceInfo(base + "-1", kMaker, pid, 1, 0x000C, 0x0001, release),
                                          name);
        collection(base + "-1", 1, 0xFF60, 0x0061);
        m_tables->attachRawEndpoint(raw);
        m_otherInterfaces << raw
                          << hid.addInterface(
                                 FakeHid::interfaceInfo(base + "-0", kMaker, pid, 0, 0x0001, 0x0006, release), name);
    }
    m_tables->hostPairing(&m_pairing);
}

EvisionWirelessDevice::~EvisionWirelessDevice()
{
    m_tables->linkKeyboard(nullptr);
    m_tables->hostPairing(nullptr);
}

void EvisionWirelessDevice::unplug() { m_hid.unplugContainer(m_name); }

void EvisionWirelessDevice::unplugCable()
{
    if (!m_cablePlugged)
        return;
    m_cablePlugged = false;
    unplug();
}

void EvisionWirelessDevice::plugCable()
{
    if (m_cablePlugged)
        return;
    m_cablePlugged = true;
    m_tables->replug();
    for (auto& node : m_otherInterfaces) {
        const bool raw = node->indexOf(0xFF60, 0x0061) >= 0;
        node = m_hid.replug(node);
        if (raw)
            m_tables->attachRawEndpoint(node);
    }
}

void EvisionWirelessDevice::link(EvisionWirelessDevice* keyboard)
{
    m_tables->linkKeyboard(keyboard ? &keyboard->tables() : nullptr);
}

} // namespace Emu
