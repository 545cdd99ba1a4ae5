#pragma once

// The wired N47 mouse of the maker across its two modes, both on the raw HID
// interface 1 (usage page 0x00FF, usage 0x0001, output report 0xF0 of 64
// bytes) under one USB identity:
//
// - running: its release number is the firmware version (0x0120 and up). The
//   64-byte output report F0 08 01 01 01 and zeros restarts it into its
//   bootloader: the interface leaves and, after a gap,
// - bootloader: the same identity with release 0x0FFF. It takes nothing from
//   the program (the vendor's updater flashes it); bootIntoFirmware stands for
//   the updater having written a new version.
//
// Any other report, and the entry report in the bootloader, is ignored.
//
//   Emu::N47Mouse mouse(fake, {});
//   ... the update sends the entry report ...
//   QTRY_VERIFY(mouse.inBootloader());

#include "hid/EmulatedInterface.h"
#include "hid/Reenumerator.h"

#include <QList>

#include <atomic>
#include <memory>

namespace Emu {

class N47Mouse
{
public:
    static constexpr quint16 kProductId = 0x4047;
    static constexpr quint16 kBootloaderRelease = 0x0FFF;
    static constexpr int kReportSize = 64;
    static constexpr quint8 kEntryReportId = 0xF0;

    struct Options
    {
        quint16 release = 0x0120;
        QString containerId = QStringLiteral("n47");
        bool startsInBootloader = false;
        std::chrono::milliseconds restartGap = FakeHid::Reenumerator::kDefaultGap;
    };

    N47Mouse(FakeHid::FakeHidBackend& backend, Options options);
    ~N47Mouse();

    // The raw interface it shows now; none between two modes or once unplugged.
    FakeHid::EmulatedInterface* raw() const;
    bool inBootloader() const;
    quint16 release() const;
    int restarts() const { return m_reenumerator.restarts(); }
    int entryReports() const { return m_entries; }
    int ignoredReports() const { return m_ignored; }

    // The updater has written firmware of this version: the mouse restarts running it.
    void bootIntoFirmware(quint16 release);
    // Unplugged for good.
    void unplug();

private:
    class RawInterface;

    void plug(quint16 release);
    bool leave();

    FakeHid::FakeHidBackend& m_backend;
    const Options m_options;
    FakeHid::Reenumerator m_reenumerator;
    int m_generation = 0;
    std::atomic<int> m_entries{0};
    std::atomic<int> m_ignored{0};
    std::shared_ptr<RawInterface> m_raw;
    QList<std::shared_ptr<void>> m_gone;
};

} // namespace Emu
