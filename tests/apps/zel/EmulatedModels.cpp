#include "EmulatedModels.h"

#include "Evision/EvisionMouse.h"
#include "Evision/EvisionKeyEvents.h"
#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"

namespace EmulatedModels {

namespace {

// K75: its configuration interface, raw events after the media keys, boot keyboard.
Emulator plugKeyboard(FakeHid::FakeHidBackend& hid, const QString& container)
{
    constexpr quint16 kProductId = 0x4002;
    constexpr quint16 kReleaseNumber = 0x0105;
    const QByteArray path = "/dev/hidraw-" + container.toLatin1();
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.vendorId = VendorIds::kMaker;
    options.productId = kProductId;
    options.containerId = container;
    options.interfaceNumber = 2;
    options.usagePage = 0xFF13;
    options.usage = 0x0001;
    options.releaseNumber = kReleaseNumber;
    options.formRules = Emu::EvisionTableDevice::sleepTimerFormRules(3);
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

// K87W on its cable: laid out as the K75, with a battery and three hardware profiles.
Emulator plugWirelessKeyboard(FakeHid::FakeHidBackend& hid, const QString& container)
{
    constexpr quint16 kProductId = 0x4012;
    constexpr quint16 kReleaseNumber = 0x0110;
    const QByteArray path = "/dev/hidraw-" + container.toLatin1();
    Emu::EvisionTableDevice::Options options;
    options.vendorId = VendorIds::kMaker;
    options.productId = kProductId;
    options.containerId = container;
    options.interfaceNumber = 2;
    options.usagePage = 0xFF13;
    options.usage = 0x0001;
    options.releaseNumber = kReleaseNumber;
    options.formRules = Emu::EvisionTableDevice::sleepTimerFormRules(3);
    auto keyboard = std::make_shared<Emu::EvisionTableDevice>(hid, path + "-2", options);
    keyboard->setTable(0x05, QByteArray(3 * 64, '\0'));
    keyboard->setBattery(80, 1);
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

// D87, the K87W's dongle: five collections on one interface, the table memory
// third (report 4) and the key events fifth, in 32-byte reports.
Emulator plugDongle(FakeHid::FakeHidBackend& hid, const QString& container)
{
    constexpr quint16 kProductId = 0x4014;
    constexpr quint16 kReleaseNumber = 0x0110;
    const QByteArray path = "/dev/hidraw-" + container.toLatin1();
    const auto info = [&](quint16 page, quint16 usage) {
        return FakeHid::interfaceInfo(path, VendorIds::kMaker, kProductId, 2, page, usage, kReleaseNumber);
    };
    Emu::EvisionTableDevice::Options options;
    options.reportSize = 32;
    options.vendorId = VendorIds::kMaker;
    options.productId = kProductId;
    options.releaseNumber = kReleaseNumber;
    options.containerId = container;
    options.interfaceNumber = 2;
    options.usagePage = 0xFF13;
    auto dongle = std::make_shared<Emu::EvisionTableDevice>(hid, path, options);
    dongle->setTable(0x05, QByteArray(64, '\0'));
    dongle->setBattery(80, 1);
    dongle->node()->insertCollection(0, info(0x000C, 0x0001), {0x03});
    dongle->node()->insertCollection(1, info(0x0001, 0x0080), {0x02});
    hid.addCollection(info(0x0001, 0x0006), {0x01});
    hid.addCollection(info(0xFF13, 0x0001), {Emu::EvisionKeyEvents::kReportId});
    return dongle;
}

void setTableDeviceBattery(const Emulator& device, int level, bool charging)
{
    std::static_pointer_cast<Emu::EvisionTableDevice>(device)->setBattery(quint8(level), charging ? 1 : 0);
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
        {QStringLiteral("K75"), &plugKeyboard, {}},
        {QStringLiteral("K87W"), &plugWirelessKeyboard, &setTableDeviceBattery},
        {QStringLiteral("D87"), &plugDongle, &setTableDeviceBattery},
        {QStringLiteral("M5"),
         [](FakeHid::FakeHidBackend& hid, const QString& container) {
             return plugMouse(hid, container, Emu::EvisionMouse::Firmware::Evision, 0x4030);
         },
         {}},
        {QStringLiteral("M3"),
         [](FakeHid::FakeHidBackend& hid, const QString& container) {
             return plugMouse(hid, container, Emu::EvisionMouse::Firmware::Vorlan, 0x4024);
         },
         {}},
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
