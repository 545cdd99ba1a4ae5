#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_WCH.h"

#include "L03-transport/TransportUsbHid.h"
#include "L04-protocol/WCH/Bootloader.h"
#include "L04-protocol/WCH/Commands.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "L06-device-features/FeatureLibrary/TransportRules.h"

LOG_MODULE(FeatureModuleNames::kFwUpdate_WCH);

FwUpdate_WCH::FwUpdate_WCH(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                           const QList<std::any>& transports)
    : IFwUpdate(controller, config)
{
    LOG_DEBUG << "FwUpdate_WCH";
    if (bootloaderModeActive()) {
        m_bootloader = TransportRules::required<WCH::Bootloader>(transports);
        m_bootloader->propagateInvalidationTo(this);
        connect(m_bootloader.get(), &WCH::Bootloader::fwDataSent, lifetimeContext(),
                [this](int bytes) { setInstallProgress(bytes); });
    } else {
        m_transport = TransportRules::required<TransportUsbHid>(transports);
        m_transport->propagateInvalidationTo(this);
    }
}

FwUpdate_WCH::~FwUpdate_WCH() = default;

QStringList FwUpdate_WCH::names() const
{
    return {QStringLiteral("IFwUpdate"), QStringLiteral("FwUpdate_WCH")};
}

QString FwUpdate_WCH::bootloaderType() const
{
    return QStringLiteral("WCH");
}

bool FwUpdate_WCH::bootloaderModeNeeded() const
{
    return true;
}

bool FwUpdate_WCH::inoperableInBootloaderMode() const
{
    return true;
}

bool FwUpdate_WCH::forceUpdateAvailable() const
{
    return false;
}

QString FwUpdate_WCH::imageProblem(const QByteArray& image) const
{
    return WCH::Bootloader::imageProblem(image);
}

void FwUpdate_WCH::updateFirmware()
{
    LOG_DEBUG << "updateFirmware";
    fetchImageAndWrite(QStringLiteral(".bin"), zelModuleLogger, [this](const QByteArray& image) {
        if (bootloaderModeActive())
            flash(image);
        else
            sendBootloaderEntry(*m_transport, WCH::bootloaderEntryCmd(), zelModuleLogger);
    });
}

void FwUpdate_WCH::flash(const QByteArray& image)
{
    LOG_INFO << "Loaded firmware file";
    setFwSize(image.size());
    // On success the device restarts into the new image and this entry goes with it.
    onFlashed(m_bootloader->writeFirmware(image), "FwUpdate_WCH::updateFirmware", zelModuleLogger, [] {});
}
