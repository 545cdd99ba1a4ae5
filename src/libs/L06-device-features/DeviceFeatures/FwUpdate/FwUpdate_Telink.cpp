#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Telink.h"

#include "L04-protocol/Telink/Bootloader.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "UpdateModule/UpdateIndex.h"

LOG_MODULE(FeatureModuleNames::kFwUpdate_Telink);

// Every image the protocol takes can come from the update server.
static_assert(Telink::Bootloader::kMaxImageSize <= UpdateIndex::kMaxFirmwareFileSize);

FwUpdate_Telink::FwUpdate_Telink(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                 const QList<std::any>& transports)
    : IFwUpdate(controller, config), m_bootloader(TransportRules::required<Telink::Bootloader>(transports))
{
    LOG_DEBUG << "FwUpdate_Telink";
    m_bootloader->propagateInvalidationTo(this);
    // The last record is padded to 16 bytes: its offset may pass the image's end.
    connect(m_bootloader.get(), &Telink::Bootloader::fwDataSent, lifetimeContext(),
            [this](int bytes) { setInstallProgress(qMin(bytes, fwSize())); });
}

FwUpdate_Telink::~FwUpdate_Telink() = default;

QStringList FwUpdate_Telink::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_Telink")};
}

QString FwUpdate_Telink::bootloaderType() const
{
    return QStringLiteral("Telink");
}

bool FwUpdate_Telink::forceUpdateAvailable() const
{
    return false;
}

QString FwUpdate_Telink::imageProblem(const QByteArray& image) const
{
    return Telink::Bootloader::imageProblem(image);
}

void FwUpdate_Telink::updateFirmware()
{
    LOG_DEBUG << "updateFirmware";
    fetchImageAndWrite(QStringLiteral(".bin"), zelModuleLogger, [this](const QByteArray& image) {
        LOG_INFO << "Loaded bin firmware file";
        setFwSize(image.size());
        finishInPlace(m_bootloader->writeFirmware(image), "FwUpdate_Telink::updateFirmware", zelModuleLogger);
    });
}
