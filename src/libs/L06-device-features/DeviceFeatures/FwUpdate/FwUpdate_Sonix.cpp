#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_Sonix.h"

#include "L04-protocol/Evision/Bootloader.h"
#include "L05-device-features-base/DeviceInfoParameters.h"
#include "L05-device-features-base/IDeviceInfo.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"

#include <stdexcept>

LOG_MODULE(FeatureModuleNames::kFwUpdate_Sonix);

namespace {

std::shared_ptr<Evision::Bootloader> firstBootloader(const QList<std::any>& transports)
{
    for (const std::any& transport : transports) {
        if (const auto* held = std::any_cast<std::shared_ptr<Evision::Bootloader>>(&transport); held && *held)
            return *held;
    }
    return {};
}

} // namespace

FwUpdate_Sonix::FwUpdate_Sonix(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                               const QList<std::any>& transports)
    : IFwUpdate(controller, config), m_bootloader(firstBootloader(transports))
{
    LOG_DEBUG << "FwUpdate_Sonix";
    if (!m_bootloader)
        throw std::runtime_error("FwUpdate_Sonix needs a usb-endpoint-bootloader-sonix transport");
    followBootloader(m_bootloader);
}

FwUpdate_Sonix::~FwUpdate_Sonix() = default;

QStringList FwUpdate_Sonix::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_Sonix")};
}

QString FwUpdate_Sonix::bootloaderType() const
{
    return QStringLiteral("Sonix");
}

bool FwUpdate_Sonix::forceUpdateAvailable() const
{
    if (isForceUpdateAllowed())
        return true;
    const std::shared_ptr<IDeviceInfo> info = deviceInfo();
    return info && info->deviceType() == DeviceInfoParameters::Bootloader;
}

QString FwUpdate_Sonix::imageProblem(const QByteArray& image) const
{
    return image.isEmpty() ? QStringLiteral("the image must not be empty") : QString();
}

void FwUpdate_Sonix::updateFirmware()
{
    LOG_DEBUG << "updateFirmware";
    fetchImageAndWrite(QStringLiteral(".bin"), zelModuleLogger, [this](const QByteArray& image) { flash(image); });
}

void FwUpdate_Sonix::flash(const QByteArray& image)
{
    using Evision::Bootloader;
    LOG_INFO << "Loaded bin firmware file";
    setFwSize(image.size());

    QVector<QFuture<Bootloader::Result>> steps;
    LOG_INFO << "Preboot";
    steps << m_bootloader->writeCommand(Bootloader::kCodeEnter, kPrebootParam, 0);
    LOG_INFO << "Boot to bootloader";
    steps << m_bootloader->writeCommand(Bootloader::kCodeEnter, kBootParam, 0);
    LOG_INFO << "Initializing device";
    steps << m_bootloader->writeCommand(Bootloader::kCodeInit, 0, 0);
    LOG_INFO << "Preparing for flash";
    steps << m_bootloader->writeCommand(Bootloader::kCodePrepare, 0, quint32(fwSize() / kBlockSize));
    LOG_INFO << "Flashing";
    steps << m_bootloader->writeFirmware(image);

    finishWhenAllDone(steps, "FwUpdate_Sonix::updateFirmware", zelModuleLogger,
                      [this] { m_bootloader->writeCommand(Bootloader::kCodeReboot, 0, 0); });
}
