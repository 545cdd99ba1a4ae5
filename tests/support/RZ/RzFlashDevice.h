#pragma once

// An RZ device of the maker (the R8) across its two identities:
//
// - running: the chip vendor's table protocol on interface 1 (usage page
//   0xFF13) and the raw feature endpoint on interface 2 (usage page 0xFFFF,
//   usage 0x0002), the version in its release number. On the raw feature
//   endpoint it takes the entry packet 7F G0 G1 G2 G3 00 00 C (report id 0x00,
//   56 zeros after it) with the guard and check byte it was built with, and
//   restarts into its bootloader: every interface leaves and, after a gap,
// - bootloader: RzBootloaderDevice under its own product id, usage page 0xFF01,
//   usage 0x0001. A closing block that makes a valid image brings the device
//   back running it, with the image's version; otherwise it restarts into its
//   bootloader again.
//
// An entry packet with another guard, check byte or form is ignored.
//
//   Emu::RzFlashDevice r8(fake, {});
//   ... the update sends the entry packet ...
//   QTRY_VERIFY(r8.bootloader());
//
// Emulators of a left identity are kept until the end, as their transports may
// still hold them.

#include "Evision/EvisionTableDevice.h"
#include "RZ/RzBootloaderDevice.h"
#include "firmware/EmulatedFlash.h"
#include "hid/Reenumerator.h"

#include <memory>

namespace Emu {

class RzFlashDevice
{
public:
    struct Options
    {
        QString model = QStringLiteral("R8");
        quint16 productId = 0x4070;
        quint16 bootloaderProductId = 0x4071;
        quint16 release = 0x0104;
        QString containerId = QStringLiteral("r8");
        // The values the program sends until the real ones are known.
        QByteArray guard = QByteArray(4, '\0');
        quint8 checkByte = 0x00;
        bool startsInBootloader = false;
        std::chrono::milliseconds restartGap = FakeHid::Reenumerator::kDefaultGap;
    };

    RzFlashDevice(FakeHid::FakeHidBackend& backend, Options options);
    ~RzFlashDevice();

    // The identity it shows now: one of the two, or neither between them.
    EvisionTableDevice* running() const { return m_running.get(); }
    RzBootloaderDevice* bootloader() const { return m_bootloader.get(); }
    // The raw feature endpoint of the running firmware.
    FakeHid::EmulatedInterface* runningEndpoint() const;
    const EmulatedFlash& flash() const { return m_flash; }
    quint16 release() const { return m_flash.release(); }
    int restarts() const { return m_reenumerator.restarts(); }
    int ignoredEntryPackets() const;

private:
    class EntryEndpoint;

    void plugRunning();
    void plugBootloader();
    // The identity that leaves at a restart; false when it already left.
    bool leaveRunning();
    bool leaveBootloader();
    QByteArray nextPath();

    FakeHid::FakeHidBackend& m_backend;
    const Options m_options;
    EmulatedFlash m_flash;
    FakeHid::Reenumerator m_reenumerator;
    int m_generation = 0;
    std::shared_ptr<EvisionTableDevice> m_running;
    std::shared_ptr<EntryEndpoint> m_entry;
    std::shared_ptr<RzBootloaderDevice> m_bootloader;
    QList<std::shared_ptr<void>> m_gone;
};

} // namespace Emu
