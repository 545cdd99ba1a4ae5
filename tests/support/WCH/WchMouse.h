#pragma once

// The M3 mouse across its two identities:
//
// - running: the maker's firmware on the chip vendor's table protocol
//   (EvisionMouse, the version in its release number). On its raw collection
//   (interface 1, usage page 0xFF60) it takes the 64-byte output report
//   04 06 G0 G1 and zeros, with the guard it was built with, and restarts into
//   its bootloader: every interface leaves and, after a gap,
// - bootloader: the WCH bootloader (WchBootloaderDevice) as 0x1A86:0xE0E4,
//   usage page 0xFF00, usage 0x0001. A reset that starts a valid image brings
//   the mouse back running it, with the image's version; any other reset brings
//   the bootloader back.
//
// An entry report with another guard, or of another form, is ignored.
//
//   Emu::WchMouse mouse(fake, {});
//   ... the update sends 04 06 ...
//   QTRY_VERIFY(mouse.bootloader());
//
// Emulators of a left identity are kept until the end, as their transports may
// still hold them.

#include "Evision/EvisionMouse.h"
#include "WCH/WchBootloaderDevice.h"
#include "firmware/EmulatedFlash.h"
#include "hid/Reenumerator.h"

#include <atomic>

#include <memory>

namespace Emu {

class WchMouse
{
public:
    static constexpr quint16 kBootloaderVendorId = 0x1A86;
    static constexpr quint16 kBootloaderProductId = 0xE0E4;

    struct Options
    {
        quint16 productId = 0x4024;
        quint16 release = 0x0102;
        QString containerId = QStringLiteral("m3");
        QByteArray guard = QByteArray(2, '\0'); // the value the program sends until the real one is known
        bool startsInBootloader = false;
        std::chrono::microseconds bootloaderLatency{0}; // of each acknowledgement
        std::chrono::milliseconds restartGap = FakeHid::Reenumerator::kDefaultGap;
    };

    WchMouse(FakeHid::FakeHidBackend& backend, Options options);
    ~WchMouse();

    // The identity it shows now: one of the two, or neither between them.
    EvisionMouse* running() const { return m_running.get(); }
    WchBootloaderDevice* bootloader() const { return m_bootloader.get(); }
    const EmulatedFlash& flash() const { return m_flash; }
    quint16 release() const { return m_flash.release(); }
    int restarts() const { return m_reenumerator.restarts(); }
    int ignoredEntryReports() const { return m_ignoredEntries; }

private:
    void plugRunning();
    void plugBootloader();
    // The identity that leaves at a restart; false when it already left.
    bool takeEntry(const QByteArray& report);
    bool leaveBootloader();

    FakeHid::FakeHidBackend& m_backend;
    const Options m_options;
    EmulatedFlash m_flash;
    FakeHid::Reenumerator m_reenumerator;
    int m_generation = 0;
    std::atomic<int> m_ignoredEntries{0};
    std::shared_ptr<EvisionMouse> m_running;
    std::shared_ptr<WchBootloaderDevice> m_bootloader;
    QList<std::shared_ptr<void>> m_gone;
};

} // namespace Emu
