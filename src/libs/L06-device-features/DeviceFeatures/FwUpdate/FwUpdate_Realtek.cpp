#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Realtek.h"

#include "L04-protocol/Realtek/Bootloader.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"
#include "UpdateModule/UpdateIndex.h"

LOG_MODULE(FeatureModuleNames::kFwUpdate_Realtek);

// The largest image of any family: the update index allows firmware files up to it.
static_assert(Realtek::Bootloader::kMaxImageSize == UpdateIndex::kMaxFirmwareFileSize);

FwUpdate_Realtek::FwUpdate_Realtek(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                                   const QList<std::any>& transports)
    : IFwUpdate(controller, config), m_bootloader(TransportRules::required<Realtek::Bootloader>(transports))
{
    LOG_DEBUG << "FwUpdate_Realtek";
    m_bootloader->propagateInvalidationTo(this);
    connect(m_bootloader.get(), &Realtek::Bootloader::fwDataSent, lifetimeContext(),
            [this](int bytes) { setInstallProgress(bytes); });
}

FwUpdate_Realtek::~FwUpdate_Realtek() = default;

QStringList FwUpdate_Realtek::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_Realtek")};
}

QString FwUpdate_Realtek::bootloaderType() const
{
    return QStringLiteral("Realtek");
}

bool FwUpdate_Realtek::forceUpdateAvailable() const
{
    return false;
}

QString FwUpdate_Realtek::imageProblem(const QByteArray& image) const
{
    return Realtek::Bootloader::imageProblem(image);
}

void FwUpdate_Realtek::updateFirmware()
{
    LOG_DEBUG << "updateFirmware";
    fetchImageAndWrite(QStringLiteral(".bin"), zelModuleLogger, [this](const QByteArray& image) {
        LOG_INFO << "Loaded bin firmware file";
        setFwSize(image.size());
        finishInPlace(m_bootloader->writeFirmware(image), "FwUpdate_Realtek::updateFirmware", zelModuleLogger);
    });
}
