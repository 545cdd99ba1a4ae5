#pragma once

// A wireless keyboard (or its dongle) of the maker with the chip vendor's
// configuration protocol, across its two identities:
//
// - running: its configuration interface (an EvisionTableDevice, the version in
//   its release number) and its key-event interface; the dongle's five
//   collections of one interface (EvisionWirelessDevice), no keyboard linked,
//   with 32-byte reports on the third. A write of table 0xEE
//   restarts it into its bootloader: every interface leaves, and after a gap
// - bootloader: the kind-1 bootloader (EvisionBootloaderDevice) under the
//   bootloader product id, usage page 0x000C, usage 0x0001, a low release.
//   Once an image whose checksum it confirmed is written, 0x55AA05 brings the
//   running firmware back with the image's version; otherwise the device stays
//   in its bootloader.
//
//   Emu::EvisionWirelessFlashDevice keyboard(fake, {});   // a K87W running 0x0110
//   Emu::EvisionWirelessFlashDevice dongle(fake, Emu::EvisionWirelessFlashDevice::d87());
//   ... table 0xEE through the real transport ...
//   QTRY_VERIFY(keyboard.bootloader());
//
// Emulators of a left identity are kept until the end, as their transports may
// still hold them.

#include "Evision/EvisionBootloaderDevice.h"
#include "Evision/EvisionTableDevice.h"
#include "Evision/EvisionWirelessDevice.h"
#include "hid/Reenumerator.h"

#include <QObject>

#include <memory>

namespace Emu {

class EvisionWirelessFlashDevice
{
public:
    static constexpr quint8 kEnterBootloaderTable = 0xEE;

    struct Options
    {
        QString model = QStringLiteral("K87W");
        quint16 productId = 0x4012;
        quint16 bootloaderProductId = 0x4013;
        quint16 release = 0x0110;
        quint16 bootloaderRelease = 0x0001;
        QString containerId = QStringLiteral("wireless");
        QByteArray path = "/dev/hidraw-wireless";
        bool startsInBootloader = false;
        std::chrono::milliseconds restartGap = FakeHid::Reenumerator::kDefaultGap;
        bool dongle = false; // runs as the dongle (EvisionWirelessDevice::Kind::Dongle)
    };

    // The K87W's dongle: 0x4014 running, 0x4015 in its bootloader.
    static Options d87();

    EvisionWirelessFlashDevice(FakeHid::FakeHidBackend& backend, Options options);
    ~EvisionWirelessFlashDevice();

    // The identity it shows now: one of the two, or neither between them.
    EvisionTableDevice* running() const { return m_running.get(); }
    EvisionBootloaderDevice* bootloader() const { return m_bootloader.get(); }
    quint16 release() const { return m_release; }
    int restarts() const { return m_restarts; }

private:
    void plugRunning();
    void plugBootloader();
    void enterBootloader();
    QByteArray nextPath();

    FakeHid::FakeHidBackend& m_backend;
    const Options m_options;
    FakeHid::Reenumerator m_reenumerator;
    QObject m_context;
    quint16 m_release;
    int m_generation = 0;
    int m_restarts = 0;
    std::shared_ptr<EvisionTableDevice> m_running; // the dongle's tables share its ownership
    std::shared_ptr<EvisionBootloaderDevice> m_bootloader;
    QList<std::shared_ptr<void>> m_gone;
};

} // namespace Emu
