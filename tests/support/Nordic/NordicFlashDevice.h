#pragma once

// A device with Nordic's serial bootloader, across its two identities:
//
// - running: its USB identity. The raw Nordic endpoint takes the entry packet
//   (padded to the report size; any other report is ignored) and the device
//   restarts: every interface of its container leaves and, after a gap,
// - bootloader: a USB serial port under the maker's vendor id and the serial
//   product id, listed by the serial-port enumerator: the emulated Secure DFU
//   bootloader (NordicDfuDevice) on a socat pseudo-terminal pair. Once it
//   activates an image the port goes, and the running identity comes back
//   with the image's version. A bootloader that vanishes takes its port along.
//
// By default the raw endpoint is a bare interface of its own (the maker's
// devices: interface 3, usage page 0xFFA0, usage 1, 8-byte reports). Where the
// endpoint shares an interface with the device's other protocol (the gaming
// brand's), plugRunning plugs the running identity and hands the reports of
// that interface to the given function.
//
// Lives on the thread that runs the event loop, which it needs.

#include "Nordic/NordicDfuDevice.h"
#include "hid/Reenumerator.h"

#include <QTimer>

#include <functional>
#include <memory>

class FakeSerialPortEnumerator;

namespace Emu {

class NordicFlashDevice
{
public:
    using ReportSink = std::function<void(const QByteArray& report)>;

    struct Options
    {
        QString containerId = QStringLiteral("nordic");
        quint16 productId = 0x4026;
        quint16 serialProductId = 0x4026;
        quint16 release = 0x0120;
        QByteArray entryPacket = QByteArray::fromHex("2441391873C97369");
        int reportSize = 8;
        int interfaceNumber = 3;
        quint16 usage = 0x0001;
        NordicDfuDevice::Options bootloader;
        // The running identity's other interfaces, plugged with the raw one in its container.
        std::function<void(quint16 release)> plugCompanions;
        // In place of the raw interface and its companions: plugs the running
        // identity and sends every output report of the raw endpoint's
        // interface to the sink.
        std::function<void(quint16 release, ReportSink sink)> plugRunning;
        std::chrono::milliseconds restartGap = FakeHid::Reenumerator::kDefaultGap;
    };

    NordicFlashDevice(FakeHid::FakeHidBackend& backend, FakeSerialPortEnumerator& ports, Options options);
    ~NordicFlashDevice();

    bool running() const { return m_running; }
    // The bootloader while its port is listed.
    NordicDfuDevice* bootloader() const { return m_bootloader.get(); }
    quint16 release() const { return m_release; }
    int ignoredReports() const { return m_ignoredReports; }

private:
    void plugRunning();
    void plugBootloader();
    void watchBootloader();

    FakeHid::FakeHidBackend& m_backend;
    FakeSerialPortEnumerator& m_ports;
    const Options m_options;
    FakeHid::Reenumerator m_reenumerator;
    QTimer m_watch;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_ignoredReports{0};
    quint16 m_release;
    int m_generation = 0;
    std::unique_ptr<NordicDfuDevice> m_bootloader;
    QList<std::shared_ptr<NordicDfuDevice>> m_gone;
};

} // namespace Emu
