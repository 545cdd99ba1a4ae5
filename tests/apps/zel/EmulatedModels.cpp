#include "EmulatedModels.h"

#include "Brask/BraskMouseFirmware.h"
#include "Evision/EvisionMouse.h"
#include "Evision/EvisionTableDevice.h"
#include "Evision/EvisionWirelessDevice.h"
#include "Evision/EvisionWirelessPair.h"
#include "L01-base-types/VendorIds.h"

namespace EmulatedModels {

namespace {

// The catalogued keyboards' hardware profiles, at most.
constexpr int kProfiles = 3;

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

// A wired keyboard's interfaces: configuration (2), consumer keys with the raw
// events (1), boot keyboard (0). Its mode table holds three hardware profiles.
std::shared_ptr<Emu::EvisionTableDevice> plugTableKeyboard(FakeHid::FakeHidBackend& hid, const QString& container,
                                                           quint16 productId, quint16 releaseNumber,
                                                           Emu::EvisionTableDevice::Family family)
{
    const QByteArray path = "/dev/hidraw-" + container.toLatin1();
    auto options = makerKeyboard(productId, releaseNumber, container, 2, 0xFF13);
    options.family = family;
    options.formRules = Emu::EvisionTableDevice::sleepTimerFormRules(kProfiles);
    auto keyboard = std::make_shared<Emu::EvisionTableDevice>(hid, path + "-2", options);
    keyboard->setTable(0x05, QByteArray(kProfiles * 64, '\0'));
    hid.addInterface(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, productId, 1, 0x000C, 0x0001,
                                            releaseNumber),
                     container);
    hid.addCollection(FakeHid::interfaceInfo(path + "-1", VendorIds::kMaker, productId, 1, 0xFF60, 0x0061,
                                             releaseNumber));
    hid.addInterface(FakeHid::interfaceInfo(path + "-0", VendorIds::kMaker, productId, 0, 0x0001, 0x0006,
                                            releaseNumber),
                     container);
    return keyboard;
}

// K75: its catalogue entry speaks the chip vendor's own command set.
Emulator plugKeyboard(FakeHid::FakeHidBackend& hid, const QString& container)
{
    return plugTableKeyboard(hid, container, 0x4002, 0x0105, Emu::EvisionTableDevice::Family::Evision);
}

using Wireless = Emu::EvisionWirelessDevice;

// K87W on its cable, charging.
Emulator plugWirelessKeyboard(FakeHid::FakeHidBackend& hid, const QString& container)
{
    auto keyboard = std::make_shared<Wireless>(hid, container, Wireless::Kind::Keyboard);
    keyboard->tables().setBattery(80, 1);
    return keyboard;
}

void setWirelessKeyboardBattery(const Emulator& device, int level, bool charging)
{
    std::static_pointer_cast<Wireless>(device)->tables().setBattery(quint8(level), charging ? 1 : 0);
}

using WirelessPair = Emu::EvisionWirelessPair;

// A K87W and its D87, paired; cablePlugged: the keyboard on its cable as well,
// reached on both paths. The keyboard charging.
Emulator plugWirelessPair(FakeHid::FakeHidBackend& hid, const QString& container, bool cablePlugged)
{
    WirelessPair::Options options;
    options.cablePlugged = cablePlugged;
    options.keyboardName = container + QStringLiteral("-keyboard");
    options.dongleName = container;
    auto pair = std::make_shared<WirelessPair>(hid, options);
    pair->memory().setBattery(80, 1);
    return pair;
}

// D87 with a K87W of its own linked over the air, the keyboard's cable out.
Emulator plugDongle(FakeHid::FakeHidBackend& hid, const QString& container)
{
    return plugWirelessPair(hid, container, false);
}

// The K87W on its cable and linked through its D87 at once: the list shows the
// dongle, which serves the keyboard, until the dongle leaves.
Emulator plugKeyboardWithDongle(FakeHid::FakeHidBackend& hid, const QString& container)
{
    return plugWirelessPair(hid, container, true);
}

void setLinkedKeyboardBattery(const Emulator& device, int level, bool charging)
{
    std::static_pointer_cast<WirelessPair>(device)->memory().setBattery(quint8(level), charging ? 1 : 0);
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
    options.formRules = Emu::EvisionTableDevice::sleepTimerFormRules(kProfiles);
    auto keyboard = std::make_shared<Emu::EvisionTableDevice>(hid, path + "-3", options);
    keyboard->setTable(0x05, QByteArray(256, '\0'));
    keyboard->setKeyCount(kKeyCount);
    // Its custom colours reach the LEDs through an index table: position i lights LED i.
    QByteArray ledSlots(126, '\0');
    for (int i = 0; i < ledSlots.size(); ++i)
        ledSlots[i] = char(i);
    keyboard->setIndexTable(ledSlots);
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

// A gaming-brand device: its vendor interface and the firmware behind it.
struct BraskEmulator
{
    explicit BraskEmulator(FakeHid::FakeHidBackend& hid, const Emu::BraskDevice::Options& options)
        : device(hid, "/dev/hidraw-" + options.containerId.toLatin1(), options), firmware(device)
    {
    }

    Emu::BraskDevice device;
    Emu::BraskMouseFirmware firmware;
};

std::shared_ptr<BraskEmulator> plugBrask(FakeHid::FakeHidBackend& hid, const QString& container, quint16 productId,
                                      quint16 releaseNumber)
{
    Emu::BraskDevice::Options options;
    options.vendorId = VendorIds::kMaker;
    options.productId = productId;
    options.usagePage = 0xFFA0;
    options.releaseNumber = releaseNumber;
    options.containerId = container;
    auto device = std::make_shared<BraskEmulator>(hid, options);
    device->firmware.setBattery(70);
    return device;
}

// B7D, the B7's dongle, with its mouse linked: its status record reads the
// wireless mode, and its features reach the mouse through it.
Emulator plugBraskDongle(FakeHid::FakeHidBackend& hid, const QString& container)
{
    auto dongle = plugBrask(hid, container, 0x4041, 0x0103);
    dongle->firmware.setMode(Emu::BraskMouseFirmware::kWifi);
    return dongle;
}

} // namespace

Emulator plugMakerKeyboard(FakeHid::FakeHidBackend& hid, const QString& container, quint16 productId,
                           quint16 releaseNumber)
{
    return plugTableKeyboard(hid, container, productId, releaseNumber, Emu::EvisionTableDevice::Family::Vorlan);
}

Emulator plugBraskMouse(FakeHid::FakeHidBackend& hid, const QString& container, quint16 releaseNumber,
                        std::function<void(const QByteArray& report)> otherReports)
{
    auto mouse = plugBrask(hid, container, 0x4040, releaseNumber);
    if (otherReports)
        mouse->device.setOtherReportHandler(std::move(otherReports));
    return mouse;
}

const std::vector<Model>& all()
{
    static const std::vector<Model> models{
        {QStringLiteral("K75"), &plugKeyboard, {}},
        {QStringLiteral("K87W"), &plugWirelessKeyboard, &setWirelessKeyboardBattery},
        {QStringLiteral("D87"), &plugDongle, &setLinkedKeyboardBattery},
        {QStringLiteral("V65"), &plugV65, {}},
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
        {QStringLiteral("B7"),
         [](FakeHid::FakeHidBackend& hid, const QString& container) {
             return plugBraskMouse(hid, container, 0x0103, {});
         },
         {}},
    };
    return models;
}

const std::vector<Model>& others()
{
    static const std::vector<Model> models{
        {QStringLiteral("B7D"), &plugBraskDongle, {}},
        {QStringLiteral("K87W+D87"), &plugKeyboardWithDongle, &setLinkedKeyboardBattery},
    };
    return models;
}

const Model* find(const QString& name)
{
    for (const std::vector<Model>* models : {&all(), &others()}) {
        for (const Model& model : *models) {
            if (model.name == name)
                return &model;
        }
    }
    return nullptr;
}

} // namespace EmulatedModels
