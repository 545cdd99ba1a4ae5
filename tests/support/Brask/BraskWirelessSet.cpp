#include "Brask/BraskWirelessSet.h"

#include "L01-base-types/VendorIds.h"

namespace Emu {

BraskWirelessSet::BraskWirelessSet(FakeHid::FakeHidBackend& hid, quint8 mouseMode)
    : mouseDevice(hid, "/dev/hidraw-b7", options(kMousePid, QStringLiteral("b7"))),
      dongleDevice(hid, "/dev/hidraw-b7d", options(kDonglePid, QStringLiteral("b7d")))
{
    mouse.setMode(mouseMode);
    dongle.setMode(BraskMouseFirmware::kUsb);
}

BraskDevice::Options BraskWirelessSet::options(quint16 productId, const QString& container)
{
    BraskDevice::Options options;
    options.vendorId = VendorIds::kMaker;
    options.productId = productId;
    options.containerId = container;
    options.usagePage = 0xFFA0;
    options.releaseNumber = kRelease;
    return options;
}

} // namespace Emu
