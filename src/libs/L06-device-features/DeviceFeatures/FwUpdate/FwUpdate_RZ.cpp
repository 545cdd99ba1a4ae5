#include "L06-device-features/DeviceFeatures/FwUpdate/FwUpdate_RZ.h"

#include "L04-protocol/RZ/Commands.h"
#include "L06-device-features/FeatureLibrary/FeatureModuleNames.h"

LOG_MODULE(FeatureModuleNames::kFwUpdate_RZ);

namespace {
constexpr char kContext[] = "FwUpdate_RZ::updateFirmware";
} // namespace

FwUpdate_RZ::FwUpdate_RZ(const std::weak_ptr<DeviceController>& controller, const QJsonValue& config,
                         const QList<std::any>& transports)
    : FwUpdate_RZBase(controller, config, transports, zelModuleLogger)
{
    LOG_DEBUG << "FwUpdate_RZ";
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

QByteArray FwUpdate_RZ::entryPacket() const
{
    return RZ::bootloaderEntryPacket();
}

void FwUpdate_RZ::flash(const QByteArray& image)
{
    LOG_INFO << "Loaded bin firmware file";
    const int bodySize = image.size() - RZ::Bootloader::kClosingBlockSize;
    const QByteArray closingBlock = image.mid(bodySize);
    setFwSize(image.size());
    onFlashed(bootloader().writeFirmware(image.left(bodySize)), kContext, zelModuleLogger, [this, closingBlock] {
        onFlashed(bootloader().finish(closingBlock), kContext, zelModuleLogger, [this] {
            setUpdateActive(false);
            awaitRestart(zelModuleLogger);
        });
    });
}
