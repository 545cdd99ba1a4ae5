#include "Evision/EvisionMouse.h"

#include "Evision/EvisionKeyEvents.h"

namespace Emu {

namespace {

constexpr int kEvisionSlotOffset = 14 + 9;
constexpr int kVorlanSlotOffset = 22;
constexpr int kDpiTableSize = 8;
constexpr int kInterface = 1;
// The index the firmware reports its Fn events under: no key of a mouse's layout, no consumer usage.
constexpr quint8 kFnIndex = 0x01;

} // namespace

QList<EvisionTableDevice::FormRule> EvisionMouse::makerFormRules()
{
    constexpr quint8 kModeWrite = 0x06;
    constexpr int kActiveSlot = 22;
    constexpr int kHorizontalScroll = 38;
    return {{kDpiTable, 0, 1 << 24, true, std::nullopt},
            {kModeWrite, kActiveSlot, kActiveSlot + 1, true, std::nullopt},
            {kModeWrite, kHorizontalScroll, kHorizontalScroll + 1, true, std::nullopt},
            {kModeRead, kActiveSlot, kActiveSlot + 1, true, std::nullopt}};
}

QList<EvisionTableDevice::FormRule> EvisionMouse::chipVendorFormRules()
{
    constexpr quint8 kModeWrite = 0x06;
    return {{kHapticsTable, 0, 1 << 24, true, std::nullopt},
            {kModeWrite, kHapticsPresetOffset, kHapticsPresetOffset + 1, true, std::nullopt},
            {kModeRead, kHapticsPresetOffset, kHapticsPresetOffset + 1, true, std::nullopt}};
}

EvisionMouse::EvisionMouse(FakeHid::FakeHidBackend& backend, Options options)
    : m_options(std::move(options))
{
    const QByteArray base = "/dev/hidraw-" + m_options.containerId.toLatin1();
    EvisionTableDevice::Options tableOptions;
    tableOptions.family =
        m_options.firmware == Firmware::Vorlan ? EvisionTableDevice::Family::Vorlan : EvisionTableDevice::Family::Evision;
    tableOptions.vendorId = m_options.vendorId;
    tableOptions.productId = m_options.productId;
    tableOptions.containerId = m_options.containerId;
    tableOptions.interfaceNumber = kInterface;
    tableOptions.usagePage = 0xFF13;
    tableOptions.usage = 0x0001;
    tableOptions.releaseNumber = m_options.releaseNumber;
    tableOptions.formRules = m_options.firmware == Firmware::Vorlan ? makerFormRules() : chipVendorFormRules();
    m_table = std::make_unique<EvisionTableDevice>(backend, base + "-cfg", tableOptions);
    m_table->setTable(kModeRead, QByteArray(kModeTableSize, '\0'));
    if (m_options.firmware == Firmware::Vorlan) {
        m_table->defineTable(std::nullopt, kDpiTable);
        m_table->setTable(kDpiTable, QByteArray(kDpiTableSize, '\0'));
    } else {
        m_table->defineTable(std::nullopt, kHapticsTable);
        m_table->setTable(kHapticsTable, QByteArray(kHapticsPresetCount * kHapticsRecordSize, '\0'));
    }

    // Consumer keys first, then the raw collection the events come on.
    const QByteArray rawPath = base + "-raw";
    m_raw = backend.addInterface(FakeHid::interfaceInfo(rawPath, m_options.vendorId, m_options.productId, kInterface,
                                                        0x000C, 0x0001, m_options.releaseNumber),
                                 m_options.containerId);
    backend.addCollection(FakeHid::interfaceInfo(rawPath, m_options.vendorId, m_options.productId, kInterface, 0xFF60,
                                                 0x0061, m_options.releaseNumber));
    // The pointer itself, on interface 0.
    backend.addInterface(FakeHid::interfaceInfo(base + "-0", m_options.vendorId, m_options.productId, 0, 0x0001, 0x0002,
                                                m_options.releaseNumber),
                         m_options.containerId);
}

int EvisionMouse::activeSlotOffset() const
{
    return m_options.firmware == Firmware::Vorlan ? kVorlanSlotOffset : kEvisionSlotOffset;
}

quint8 EvisionMouse::activeSlot() const
{
    return quint8(modeTable().at(activeSlotOffset()));
}

QByteArray EvisionMouse::hapticsPreset(int index) const
{
    return m_table->table(kHapticsTable).mid(index * kHapticsRecordSize, kHapticsRecordSize);
}

void EvisionMouse::switchHapticsPreset(quint8 index)
{
    changeOnMouse(kHapticsPresetOffset, index);
}

void EvisionMouse::pressDpiButton(quint8 slot)
{
    changeOnMouse(activeSlotOffset(), slot);
}

void EvisionMouse::changeOnMouse(int offset, quint8 value)
{
    QByteArray mode = modeTable();
    mode[offset] = char(value);
    m_table->setTable(kModeRead, mode);
    m_raw->pushInput(EvisionKeyEvents::shortReport(kFnIndex, EvisionKeyEvents::kFnRelease));
}

} // namespace Emu
