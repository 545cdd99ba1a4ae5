// The program over emulated hardware: a fake HID backend with chip-vendor
// keyboards of a catalogued model plugged in, for benchmarks and tests that
// need devices without a machine full of them. ZEL_EMULATED_KEYBOARDS says how
// many (default 4).

#include "ZelMain.h"

#include "Evision/EvisionTableDevice.h"
#include "L01-base-types/VendorIds.h"
#include "hid/FakeHidBackend.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace {

constexpr int kDefaultKeyboards = 4;
// A keyboard of the catalogue: its configuration, raw and boot interfaces.
constexpr quint16 kProductId = 0x4002;
constexpr quint16 kReleaseNumber = 0x0105;

std::unique_ptr<Emu::EvisionTableDevice> plugKeyboard(FakeHid::FakeHidBackend& hid, int number)
{
    const QString container = QStringLiteral("emulated-%1").arg(number);
    const QByteArray path = "/dev/hidraw-emulated-" + QByteArray::number(number);
    Emu::EvisionTableDevice::Options options;
    options.family = Emu::EvisionTableDevice::Family::Vorlan;
    options.vendorId = VendorIds::kMaker;
    options.productId = kProductId;
    options.containerId = container;
    options.interfaceNumber = 2;
    options.usagePage = 0xFF13;
    options.usage = 0x0001;
    options.releaseNumber = kReleaseNumber;
    auto keyboard = std::make_unique<Emu::EvisionTableDevice>(hid, path + "-2", options);
    keyboard->setTable(0x05, QByteArray(128, '\0'));
    // The raw endpoint is the second collection of its interface, after the media keys.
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

} // namespace

int main(int argc, char* argv[])
{
    bool ok = false;
    int count = qEnvironmentVariableIntValue("ZEL_EMULATED_KEYBOARDS", &ok);
    if (!ok)
        count = kDefaultKeyboards;
    FakeHid::FakeHidBackend hid;
    std::vector<std::unique_ptr<Emu::EvisionTableDevice>> keyboards;
    for (int i = 0; i < count; ++i)
        keyboards.push_back(plugKeyboard(hid, i));
    const int exitCode = zelMain(argc, argv);
    // The program's transports are gone; the emulators can go.
    keyboards.clear();
    return exitCode;
}
