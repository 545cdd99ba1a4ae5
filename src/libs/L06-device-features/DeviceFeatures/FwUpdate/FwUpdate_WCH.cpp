#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_WCH.h"

#include "L04-protocol/WCH/Commands.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"
#include "UpdateModule/UpdateIndex.h"

LOG_MODULE(FeatureModuleNames::kFwUpdate_WCH);

// Every image the protocol takes can come from the update server.
static_assert(WCH::kMaxImageSize <= UpdateIndex::kMaxFirmwareFileSize);

FwUpdate_WCH::FwUpdate_WCH(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                           const QList<std::any>& transports)
    : FwUpdate_WCHBase(controller, config, transports, zelModuleLogger)
{
    LOG_DEBUG << "FwUpdate_WCH";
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

QByteArray FwUpdate_WCH::entryPacket() const
{
    return WCH::bootloaderEntryCmd();
}

void FwUpdate_WCH::flash(const QByteArray& image)
{
    LOG_INFO << "Loaded firmware file";
    setFwSize(image.size());
    // On success the device restarts into the new image and this entry goes with it.
    onFlashed(bootloader().writeFirmware(image), "FwUpdate_WCH::updateFirmware", zelModuleLogger,
              [this] { awaitRestart(zelModuleLogger); });
}
