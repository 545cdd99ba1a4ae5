#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_RZ.h"

#include "L03-transport/TransportUsbHidFeature.h"
#include "L04-protocol/RZ/Bootloader.h"
#include "L04-protocol/RZ/Commands.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"

LOG_MODULE(FeatureModuleNames::kFwUpdate_RZ);

namespace {
constexpr char kContext[] = "FwUpdate_RZ::updateFirmware";
} // namespace

FwUpdate_RZ::FwUpdate_RZ(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                         const QList<std::any>& transports)
    : IFwUpdate(controller, config)
{
    LOG_DEBUG << "FwUpdate_RZ";
    if (bootloaderModeActive()) {
        m_bootloader = TransportRules::required<RZ::Bootloader>(transports);
        m_bootloader->propagateInvalidationTo(this);
        connect(m_bootloader.get(), &RZ::Bootloader::fwDataSent, lifetimeContext(),
                [this](int bytes) { setInstallProgress(bytes); });
    } else {
        m_transport = TransportRules::required<TransportUsbHidFeature>(transports);
        m_transport->propagateInvalidationTo(this);
    }
}

FwUpdate_RZ::~FwUpdate_RZ() = default;

QStringList FwUpdate_RZ::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_RZ")};
}

QString FwUpdate_RZ::bootloaderType() const
{
    return QStringLiteral("RZ");
}

bool FwUpdate_RZ::bootloaderModeNeeded() const
{
    return true;
}

bool FwUpdate_RZ::inoperableInBootloaderMode() const
{
    return true;
}

bool FwUpdate_RZ::forceUpdateAvailable() const
{
    return false;
}

QString FwUpdate_RZ::imageProblem(const QByteArray& image) const
{
    return RZ::Bootloader::imageProblem(image);
}

void FwUpdate_RZ::updateFirmware()
{
    LOG_DEBUG << "updateFirmware";
    fetchImageAndWrite(QStringLiteral(".bin"), zelModuleLogger, [this](const QByteArray& image) {
        if (bootloaderModeActive())
            flash(image);
        else
            sendBootloaderEntry(*m_transport, RZ::bootloaderEntryPacket(), zelModuleLogger);
    });
}

void FwUpdate_RZ::flash(const QByteArray& image)
{
    LOG_INFO << "Loaded bin firmware file";
    const int bodySize = image.size() - RZ::Bootloader::kClosingBlockSize;
    const QByteArray closingBlock = image.mid(bodySize);
    setFwSize(image.size());
    onFlashed(m_bootloader->writeFirmware(image.left(bodySize)), kContext, zelModuleLogger, [this, closingBlock] {
        onFlashed(m_bootloader->finish(closingBlock), kContext, zelModuleLogger, [this] { setUpdateActive(false); });
    });
}
