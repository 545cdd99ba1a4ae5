#pragma once

// A mouse of the chip vendor's table family, as hidraw shows it: the pointer
// on interface 0, the table device on its configuration collection, and a raw
// collection (second of its interface, after the consumer keys) on which the
// mouse reports events.
//
//   Emu::EvisionMouse mouse(hid, {Emu::EvisionMouse::Firmware::Vorlan, 0x4024, "m3"});
//   ... the program writes its DPI header ...
//   mouse.pressDpiButton(3);   // the mouse switches its slot, then says so
//
// The firmware keeps the active DPI slot in the mode table: the chip vendor's
// own firmware as the last byte of its 10-byte mouse record at offset 14, the
// maker's firmware at offset 22, next to its DPI header in table 0x7F.
//
// The chip vendor's firmware also drives a haptic scroll wheel: one 7-byte
// record per preset in table 0x7D, the selected preset in byte 23 of the mode
// table, both taken only in the checksummed form.
//
//   mouse.switchHapticsPreset(3);   // the wheel's preset button
//   QCOMPARE(mouse.hapticsPreset(3), QByteArray::fromHex("02070e0e030006"));

#include "Evision/EvisionTableDevice.h"

#include <memory>
#include <utility>

namespace Emu {

class EvisionMouse
{
public:
    enum class Firmware { Evision, Vorlan };

    struct Options
    {
        Firmware firmware = Firmware::Evision;
        quint16 productId = 0x4030;
        QString containerId = QStringLiteral("mouse");
        quint16 vendorId = 0x3151;
        quint16 releaseNumber = 0x0102;
    };

    // The mode table's size: two 64-byte blocks.
    static constexpr int kModeTableSize = 128;
    static constexpr quint8 kModeRead = 0x05;
    static constexpr quint8 kDpiTable = 0x7F;
    // The maker-firmware mouse takes its DPI header, active slot and scrolling
    // bytes checksummed only, whatever the form of its other requests.
    static QList<EvisionTableDevice::FormRule> makerFormRules();
    // The chip vendor's mouse takes its haptics records and preset byte checksummed only.
    static QList<EvisionTableDevice::FormRule> chipVendorFormRules();

    static constexpr quint8 kHapticsTable = 0x7D;
    static constexpr int kHapticsRecordSize = 7;
    static constexpr int kHapticsPresetCount = 4;
    static constexpr int kHapticsPresetOffset = 23;

    EvisionMouse(FakeHid::FakeHidBackend& backend, Options options);

    EvisionTableDevice& table() { return *m_table; }
    const std::shared_ptr<FakeHid::Node>& rawNode() const { return m_raw; }
    // The raw collection as plugged now: a mouse unplugged and plugged in again
    // (FakeHidBackend::replug gives a new node) reports its events there.
    void setRawNode(std::shared_ptr<FakeHid::Node> node) { m_raw = std::move(node); }

    quint8 activeSlot() const;
    QByteArray modeTable() const { return m_table->table(kModeRead); }
    // The maker firmware's DPI header (table 0x7F, 8 bytes).
    QByteArray dpiTable() const { return m_table->table(kDpiTable); }

    // One preset record of table 0x7D, as the firmware holds it.
    QByteArray hapticsPreset(int index) const;
    quint8 hapticsPresetIndex() const { return quint8(modeTable().at(kHapticsPresetOffset)); }
    // The wheel's preset button: the index changes in the mode table, then the
    // mouse reports a settings change.
    void switchHapticsPreset(quint8 index);

    // The DPI button on the mouse: the slot changes in the mode table, then the
    // mouse reports a settings change (an Fn release) on its raw collection.
    void pressDpiButton(quint8 slot);

private:
    int activeSlotOffset() const;
    // A mode-table byte changed with a button of the mouse, then the settings-change report.
    void changeOnMouse(int offset, quint8 value);

    const Options m_options;
    std::unique_ptr<EvisionTableDevice> m_table;
    std::shared_ptr<FakeHid::Node> m_raw;
};

} // namespace Emu
