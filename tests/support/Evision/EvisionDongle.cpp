#include "Evision/EvisionDongle.h"

#include "Evision/EvisionKeyEvents.h"
#include "L01-base-types/VendorIds.h"

namespace Emu {

std::shared_ptr<EvisionTableDevice> plugDongle(FakeHid::FakeHidBackend& hid, const QByteArray& path,
                                               const QString& container)
{
    constexpr quint16 kProductId = 0x4014;
    constexpr quint16 kRelease = 0x0110;
    constexpr int kInterface = 2;
    const auto info = [&](quint16 page, quint16 usage) {
        return FakeHid::interfaceInfo(path, VendorIds::kMaker, kProductId, kInterface, page, usage, kRelease);
    };
    EvisionTableDevice::Options options;
    options.reportSize = 32;
    options.vendorId = VendorIds::kMaker;
    options.productId = kProductId;
    options.releaseNumber = kRelease;
    options.containerId = container;
    options.interfaceNumber = kInterface;
    options.usagePage = 0xFF13;
    auto dongle = std::make_shared<EvisionTableDevice>(hid, path, options);
    dongle->setTable(0x05, QByteArray(64, '\0'));
    dongle->node()->insertCollection(0, info(0x000C, 0x0001), {0x03});
    dongle->node()->insertCollection(1, info(0x0001, 0x0080), {0x02});
    hid.addCollection(info(0x0001, 0x0006), {0x01});
    hid.addCollection(info(0xFF13, 0x0001), {EvisionKeyEvents::kReportId});
    // A keyboard linked: the features that follow the link start at once.
    dongle->setDongleState(QByteArray(1, char(0xFF)));
    return dongle;
}

} // namespace Emu
