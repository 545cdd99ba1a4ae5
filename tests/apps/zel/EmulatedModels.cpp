#include "EmulatedModels.h"

#include "Evision/EvisionMouse.h"
#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"

namespace EmulatedModels {

namespace {

// The table interface of one of the maker's keyboards.
Emu::EvisionTableDevice::Options makerKeyboard(quint16 productId, quint16 releaseNumber, const QString& container,
                                               int interfaceNumber, quint16 usagePage)
{
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.vendorId = VendorIds::kMaker;
    options.productId = productId;
    options.containerId = container;
    options.interfaceNumber = interfaceNumber;
    options.usagePage = usagePage;
    options.usage = 0x0001;
    options.releaseNumber = releaseNumber;
    return options;
}

// K75: its configuration interface, raw events after the media keys, boot keyboard.
Emulator plugKeyboard(FakeHid::FakeHidBackend& hid, const QString& container)
{
    constexpr quint16 kProductId = 0x4002;
    constexpr quint16 kReleaseNumber = 0x0105;
    const QByteArray path = "/dev/hidraw-" + container.toLatin1();
    const auto options = makerKeyboard(kProductId, kReleaseNumber, container, 2, 0xFF13);
    auto keyboard = std::make_shared<Emu::EvisionTableDevice>(hid, path + "-2", options);
    keyboard->setTable(0x05, QByteArray(128, '\0'));
    hid.addInterface(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, kProductId, 1, 0x000C, 0x0001,
                                            kReleaseNumber),
                     container);
    hid.addCollection(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, kProductId, 1, 0xFF60, 0x0061,
                                             kReleaseNumber));
    hid.addInterface(FakeHid::interfaceInfo(path + "-0", VendorIds::kMaker, kProductId, 0, 0x0001, 0x0006,
                                            kReleaseNumber),
                     container);
    return keyboard;
}

// V65: the maker's own firmware, checksummed; its tables answer on the
// synchronous interface 3, interface 2 and the raw events beside it.
Emulator plugV65(FakeHid::FakeHidBackend& hid, const QString& container)
{
    constexpr quint16 kProductId = 0x4020;
    constexpr quint16 kReleaseNumber = 0x0200;
    constexpr int kKeyCount = 96; // above every key index of its layouts
    const QByteArray path = "/dev/hidraw-" + container.toLatin1();
    auto options = makerKeyboard(kProductId, kReleaseNumber, container, 3, 0xFF14);
    options.requireChecksum = true;
    auto keyboard = std::make_shared<Emu::EvisionTableDevice>(hid, path + "-3", options);
    keyboard->setTable(0x05, QByteArray(256, '\0'));
    keyboard->setKeyCount(kKeyCount);
    hid.addInterface(FakeHid::interfaceInfo(path + "-2", VendorIds::kMaker, kProductId, 2, 0xFF13, 0x0001,
                                            kReleaseNumber),
                     container);
    const auto raw = hid.addInterface(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, kProductId, 1, 0x000C,
                                                             0x0001, kReleaseNumber),
                                      container);
    hid.addCollection(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, kProductId, 1, 0xFF60, 0x0061,
                                             kReleaseNumber));
    keyboard->attachRawEndpoint(raw);
    return keyboard;
}

Emulator plugMouse(FakeHid::FakeHidBackend& hid, const QString& container, Emu::EvisionMouse::Firmware firmware,
                   quint16 productId)
{
    Emu::EvisionMouse::Options options;
    options.firmware = firmware;
    options.productId = productId;
    options.containerId = container;
    return std::make_shared<Emu::EvisionMouse>(hid, options);
}

} // namespace

const std::vector<Model>& all()
{
    static const std::vector<Model> models{
        {QStringLiteral("K75"), &plugKeyboard},
        {QStringLiteral("V65"), &plugV65},
        {QStringLiteral("M5"),
         [](FakeHid::FakeHidBackend& hid, const QString& container) {
             return plugMouse(hid, container, Emu::EvisionMouse::Firmware::Evision, 0x4030);
         }},
        {QStringLiteral("M3"),
         [](FakeHid::FakeHidBackend& hid, const QString& container) {
             return plugMouse(hid, container, Emu::EvisionMouse::Firmware::Vorlan, 0x4024);
         }},
        {QStringLiteral("V65"), &plugV65},
    };
    return models;
}

const Model* find(const QString& name)
{
    for (const Model& model : all()) {
        if (model.name == name)
            return &model;
    }
    return nullptr;
}

} // namespace EmulatedModels
